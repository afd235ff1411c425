/*
 * Fills the project held in globals with known networks for tests. Each network starts from
 * LeeresProjekt, so nothing set by an earlier test is meant to matter, and Speichern then writes
 * whatever state the globals hold. EinSaubererKanal narrows the example to its first reach and
 * recalculates it, whereas the example itself keeps figures entered by hand.
 */
#include "support/netzfixture.h"

#include "area/allgemein.h"
#include "design/bemessung.h"
#include "files/arbeitsdateien.h"
#include "project/dialogprojekt.h"
#include "support/lauf.h"

namespace kanalnetz::test {

void LeeresProjekt() {
  // The reset goes first, so the default values stand whatever it leaves behind.
  ProjektZuruecksetzen();
  Vorgabewerte();
}

void BeispielNetz() {
  LeeresProjekt();
  AnzahlKanaele = 5;

  Kanal& k1 = Kanaele(1);
  k1.AnzZufluesse = 0;
  k1.Laenge = 100.0L;
  k1.l_ges = 100.0L;
  k1.Fl2 = 1.0L;
  k1.EW = 300.0L;
  k1.EWges = 300.0L;
  k1.Qsh = 0.00390625L;
  k1.Qsh_ges = 0.00390625L;
  k1.Qr = 0.0625L;
  k1.Qr_ges = 0.0625L;
  k1.maxQr = 0.078125L;
  k1.Qtr = 0.00390625L;
  // Sum of maxQr and Qtr: 0.078125 + 0.00390625. Reaches 2 and 3 keep the same relation.
  k1.Qgesamt = 0.08203125L;
  k1.Qvoll = 0.125L;
  k1.vvoll = 1.75L;
  k1.DN = 0.3L;
  k1.htr = 0.02L;
  k1.vtr = 0.5L;
  k1.hges = 0.15L;
  k1.vges = 1.5L;
  k1.Gel_o = 105.0L;
  k1.Gel_u = 104.0L;
  k1.Rohr_o = 103.0L;
  k1.Rohr_u = 102.0L;
  k1.Js = 0.01L;
  k1.kb = 0.0015L;

  Kanal& k2 = Kanaele(2);
  k2.AnzZufluesse = 1;
  k2.Zufluss[1] = 1;
  k2.Laenge = 50.0L;
  k2.l_ges = 150.0L;
  k2.Fl3 = 2.0L;
  k2.EW = 300.0L;
  k2.EWges = 600.0L;
  k2.Qsh = 0.00390625L;
  k2.Qsh_ges = 0.0078125L;
  k2.Qr = 0.0625L;
  k2.Qr_ges = 0.125L;
  k2.maxQr = 0.1421875L;
  k2.Qtr = 0.0078125L;
  // Above Qvoll, 0.15 against 0.125, so this reach is overloaded while reach 1 is not.
  k2.Qgesamt = 0.15L;
  k2.Qvoll = 0.125L;
  k2.vvoll = 1.75L;
  k2.DN = 0.3L;
  k2.htr = 0.03L;
  k2.vtr = 0.6L;
  k2.hges = 0.3L;
  k2.vges = 1.7L;
  k2.Gel_o = 104.0L;
  k2.Gel_u = 103.5L;
  k2.Rohr_o = 102.0L;
  k2.Rohr_u = 101.5L;
  k2.Js = 0.01L;
  k2.kb = 0.0015L;

  Kanal& k3 = Kanaele(3);
  k3.AnzZufluesse = 1;
  k3.Zufluss[1] = 2;
  k3.Laenge = 50.0L;
  k3.l_ges = 180.0L;  // stale: 50 + 150
  k3.Fl4 = 1.0L;
  k3.EW = 100.0L;
  k3.EWges = 700.0L;
  k3.Qsh = 0.001953125L;
  k3.Qsh_ges = 0.009765625L;
  k3.Qr = 0.03125L;
  k3.Qr_ges = 0.15625L;
  k3.maxQr = 0.09L;
  k3.Qtr = 0.01L;
  k3.Qgesamt = 0.1L;
  k3.Qvoll = 0.2L;
  k3.vvoll = 2.0L;
  // Smaller than the 0.3 of reach 2, which flows into this one; its upper pipe level 101.4 also
  // lies 0.1 below the lower end of reach 2.
  k3.DN = 0.25L;
  k3.htr = 0.04L;
  k3.vtr = 0.7L;
  k3.hges = 0.12L;
  k3.vges = 1.9L;
  k3.Gel_o = 103.5L;
  k3.Gel_u = 103.0L;
  k3.Rohr_o = 101.4L;
  k3.Rohr_u = 100.9L;
  k3.Js = 0.01L;
  k3.kb = 0.0015L;

  for (int i : {4, 5}) {
    Kanal& k = Kanaele(i);
    k.AnzZufluesse = 1;
    // 9 - i makes 5 the inflow of 4 and 4 the inflow of 5: a closed loop, apart from the chain 1,
    // 2, 3.
    k.Zufluss[1] = static_cast<std::int16_t>(9 - i);
    k.Laenge = 40.0L;
    k.l_ges = i == 4 ? 40.0L : 80.0L;
    k.Fl2 = 0.5L;
    k.EW = 150.0L;
    k.EWges = i == 4 ? 150.0L : 300.0L;
    k.Qgesamt = 0.05L;
    k.Qvoll = 0.2L;
    k.DN = 0.4L;
    k.Gel_o = 101.0L;
    k.Gel_u = 101.0L;
    k.Rohr_o = 99.0L;
    k.Rohr_u = 99.0L;
    k.kb = 0.0015L;
  }
}

void Speichern(const std::string& name) {
  // The name is relative to the current directory, and existing files are overwritten. Both
  // contents come from the same project state.
  SchreibeDatei(name + ".SEQ", SeqInhalt(Dialogprojekt()));
  SchreibeDatei(name + ".DAT", DatInhalt(Dialogprojekt()));
}

void EinSaubererKanal() {
  BeispielNetz();
  // Reaches 2 to 5 keep their data and are merely no longer counted. The slope has to be set
  // before the recalculation, which replaces hand-entered results.
  AnzahlKanaele = 1;
  Kanaele(1).Js = 0.02L;
  GebietswerteAbleiten(Dialogprojekt());
  entwurf::KanalNachrechnen(Dialogprojekt(), Kanaele(1), entwurf::Ln10());
}

plan::Regeln OhneGrenzen() {
  plan::Regeln r;
  r.mindestueberdeckung = 0.0L;
  r.hoechstueberdeckung = 1e9L;
  r.mindestgefaelle = 0.0L;
  r.hoechstgeschwindigkeit = 1e9L;
  // A single row holds for every diameter, since outside the table the nearest end applies: the
  // required velocity is 0 throughout.
  r.selbstreinigung = {{1.0L, 0.0L}};
  return r;
}

}  // namespace kanalnetz::test
