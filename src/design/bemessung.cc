#include "design/bemessung.h"

#include <algorithm>
#include <cmath>

#include "area/allgemein.h"
#include "hydraulics/hydraulik.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::entwurf {

namespace {

constexpr std::int16_t ZufluesseNeu = 1;        // inflow count proposed for a new reach
constexpr long double LaengeNeu = 50.0L;        // length proposed for a new reach (m)
constexpr long double UeberdeckungOben = 2.2L;  // cover at the upper end without inflows (m)
constexpr int MaxZufluesse = 3;

constexpr long double UeberdeckungUnten = 2.2L;  // cover of the first proposed lower level (m)
constexpr long double Grabentiefe = 2.5L;        // trench depth at the lower end (m)
constexpr long double DNStart = 0.3L;            // diameter before the inflows are looked at (m)
// The least slope, 0.05 per mille, compared as the stored values are: the
// floor proposal and a typed 0.05 are both accepted at the prompt.
const Float48 MinGefaelle = 0.00005L;       // m/m
const Float48 MinGefaellePromille = 0.05L;  // per mille
constexpr long double SucheStart = 0.25L;   // one step below the first candidate (m)
constexpr long double SucheEnde = 2.0L;     // the last candidate (m)
constexpr long double SucheEndeMm = 2000.0L;

const Kanal& Zufluss(const Projekt& p, const Kanal& k, int j) {
  return p.Kanaele(k.Zufluss[static_cast<std::size_t>(j)]);
}

// One step up the ladder from `dn`, whose whole millimetres are `mm`:
// 50 mm up to 500, 100 mm up to 1000, 200 mm beyond; the sum rounded as it
// is stored.
Float48 NaechsteNennweite(Float48 dn, long double mm) {
  if (mm >= 150.0L && mm <= 450.0L) return dn + 0.05L;
  if (mm >= 500.0L && mm <= 900.0L) return dn + 0.1L;
  return dn + 0.2L;
}

// The slope of a diameter of `mm` on the terrain rule: the proposal, but at
// least the diameter's least slope of the rules as if typed at the slope
// prompt (in per mille, then in m/m).
Float48 Gelaendegefaelle(Float48 vorschlag, const plan::Regeln& regeln, long double mm) {
  const Float48 mindest = AusAnzeige(Float48(regeln.Mindestgefaelle(mm)));
  return vorschlag < mindest ? mindest : vorschlag;
}

}  // namespace

Float48 InAnzeige(Float48 gehalten) {
  return gehalten * Tausend;
}

Float48 AusAnzeige(Float48 angezeigt) {
  return angezeigt / Tausend;
}

Float48 Ln10() {
  return std::log(10.0L);
}

void NeuerKanalVorgaben(const Projekt& p, Kanal& k) {
  k.AnzZufluesse = ZufluesseNeu;
  k.Laenge = LaengeNeu;
  k.kb = p.kbGebiet;
  k.Fl2 = k.Fl3 = k.Fl4 = 0.0L;
  k.Gel_o = k.Gel_u = 0.0L;
}

void FreieZuflussplaetzeLeeren(Kanal& k) {
  for (int j = k.AnzZufluesse + 1; j <= MaxZufluesse; ++j) {
    k.Zufluss[static_cast<std::size_t>(j)] = 0;
  }
}

bool LaengeZulaessig(long double laenge) {
  return laenge > 0.0L;
}

void EigeneLaenge(Kanal& k) {
  k.l_ges = k.Laenge;
}

void GebietsRauheit(const Projekt& p, Kanal& k) {
  k.kb = p.kbGebiet;
}

bool FlaechenZulaessig(const Kanal& k) {
  return k.Fl2 + k.Fl3 + k.Fl4 > 0.0L;
}

void EigeneEinwohner(Kanal& k) {
  k.EWges = k.EW;
}

Float48 HaeuslichesSchmutzwasser(const Projekt& p, Kanal& k) {
  // Stored in l/s for the line, then back in m³/s: two roundings, as shown.
  const Float48 liter = k.EW * p.qsh * Tausend;
  k.Qsh = AusAnzeige(liter);
  k.Qsh_ges = k.Qsh;
  return liter;
}

void GewerblichesSchmutzwasser(Kanal& k) {
  k.Qsg = AusAnzeige(k.Qsg);
  EigenesGewerbe(k);
}

void EigenesGewerbe(Kanal& k) {
  k.Qsg_ges = k.Qsg;
}

void Regenabfluss(const Projekt& p, Kanal& k) {
  k.Qr = p.r15 * (p.Psi[2] * k.Fl2 + p.Psi[3] * k.Fl3 + p.Psi[4] * k.Fl4) / Tausend;
  k.Qr_ges = k.Qr;
}

void VonZufluessen(const Projekt& p, Kanal& k) {
  const Kanal& erster = Zufluss(p, k, 1);
  k.Gel_o = erster.Gel_u;
  k.Rohr_o = erster.Rohr_u;
  for (int i = 1; i <= k.AnzZufluesse; ++i) {
    const Kanal& z = Zufluss(p, k, i);
    if (z.Rohr_u < k.Rohr_o) k.Rohr_o = z.Rohr_u;
    k.l_ges = k.l_ges + z.l_ges;
    k.EWges = k.EWges + z.EWges;
    k.Qsh_ges = k.Qsh_ges + z.Qsh_ges;
    k.Qsg_ges = k.Qsg_ges + z.Qsg_ges;
    k.Qr_ges = k.Qr_ges + z.Qr_ges;
  }
}

Float48 RohrObenVorschlag(const Kanal& k) {
  return k.Gel_o - UeberdeckungOben;
}

bool UeberDenZufluessen(const Projekt& p, const Kanal& k) {
  if (k.AnzZufluesse < 1) return false;
  long double krone = Zufluss(p, k, 1).Rohr_u.wert(), sohle = krone - Zufluss(p, k, 1).DN.wert();
  for (int i = 2; i <= k.AnzZufluesse; ++i) {
    const Kanal& z = Zufluss(p, k, i);
    krone = std::min(krone, z.Rohr_u.wert());
    sohle = std::min(sohle, z.Rohr_u.wert() - z.DN.wert());
  }
  // Above by more than the half millimetre to which levels are written: a
  // level computed in the stored reals and one given in decimals are one.
  constexpr long double Spiel = 0.0005L;
  return k.Rohr_o.wert() > krone + Spiel && k.Rohr_o.wert() - k.DN.wert() > sohle + Spiel;
}

void Bemessungsabfluesse(const Projekt& p, Kanal& k) {
  // The time coefficient is averaged over the reach's own areas only; the
  // product is formed before the division by the area sum.
  k.Qtr = k.Qsh_ges + k.Qsg_ges;
  k.maxQr =
      k.Qr_ges * (p.Phi[2] * k.Fl2 + p.Phi[3] * k.Fl3 + p.Phi[4] * k.Fl4) / (k.Fl2 + k.Fl3 + k.Fl4);
  k.Qgesamt = k.Qtr + k.maxQr;
}

void GefaelleVorschlag(const Projekt& p, Kanal& k) {
  k.Rohr_u = k.Gel_u - UeberdeckungUnten;
  k.DN = DNStart;
  for (int j = 1; j <= k.AnzZufluesse; ++j) {
    const Kanal& z = Zufluss(p, k, j);
    if (k.DN < z.DN) k.DN = z.DN;
    const Float48 t = k.Gel_u - Grabentiefe + k.DN;
    if (t > k.Rohr_u) k.Rohr_u = t;
  }
  // The length is above zero (refused otherwise at its prompt).
  k.Js = (k.Rohr_o - k.Rohr_u) / k.Laenge;
  if (k.Js < MinGefaelle) k.Js = MinGefaelle;
}

bool GefaelleZulaessig(long double promille) {
  return promille >= MinGefaellePromille;
}

bool NennweiteZulaessig(long double meter) {
  return meter > 0.0L;
}

namespace {

// The ladder's search from `ab`: each candidate in turn is laid by `legen`
// (its full-flow values at the slope it takes) until one carries Qgesamt.
// The sum is rounded to Float48 after each step, so the 2000 mm candidate
// lies a little above 2.0 m; the test in whole millimetres stops there in
// any precision, so 2200 mm is never tried. A start above the ladder is
// laid itself.
template <typename Legen>
void LeiterSuchen(Kanal& k, Float48 ab, Legen legen) {
  const long double abMm = std::rint(ab * Tausend);
  k.DN = SucheStart;
  // The diameter in whole millimetres, to the nearest (rint rounds as
  // nearbyint does, without saving the floating-point environment each time).
  long double mm = std::rint(k.DN * Tausend);
  for (;;) {
    k.DN = NaechsteNennweite(k.DN, mm);
    mm = std::rint(k.DN * Tausend);
    if (mm >= abMm) {
      legen(mm);
      if (k.Qgesamt <= k.Qvoll) return;
    }
    if (k.DN >= SucheEnde || mm >= SucheEndeMm) break;
  }
  if (mm < abMm) {
    k.DN = ab;
    legen(abMm);
  }
}

}  // namespace

void NennweiteSuchen(Kanal& k, Float48 Ln10, Float48 ab) {
  LeiterSuchen(k, ab, [&](long double) {
    Vollfuellung(k.DN, TragendesGefaelle(k.Js), k.kb, k.Qvoll, k.vvoll, Ln10);
  });
}

void NennweiteImGelaendeSuchen(Kanal& k, Float48 Ln10, const plan::Regeln& regeln, Float48 ab) {
  const Float48 vorschlag = k.Js;
  LeiterSuchen(k, ab, [&](long double dnMm) {
    k.Js = Gelaendegefaelle(vorschlag, regeln, dnMm);
    Vollfuellung(k.DN, k.Js, k.kb, k.Qvoll, k.vvoll, Ln10);
  });
}

Float48 GroessteZuflussnennweite(const Projekt& p, const Kanal& k) {
  Float48 groesste = 0.0L;
  for (int j = 1; j <= k.AnzZufluesse; ++j)
    if (groesste < Zufluss(p, k, j).DN) groesste = Zufluss(p, k, j).DN;
  return groesste;
}

long double TopografischesGefaelle(const Kanal& k) {
  return (k.Rohr_o - k.Gel_u + Grabentiefe - k.DN) / k.Laenge * Tausend;
}

bool PaarRechnen(Kanal& k, Float48 Ln10) {
  Vollfuellung(k.DN, TragendesGefaelle(k.Js), k.kb, k.Qvoll, k.vvoll, Ln10);
  return Teilfuellung(k.DN, k.Qtr, k.vvoll, k.vtr, k.htr);
}

bool Endwerte(Kanal& k) {
  k.Rohr_u = k.Rohr_o - k.Laenge * k.Js;
  return Teilfuellung(k.DN, k.Qgesamt, k.vvoll, k.vges, k.hges);
}

Kanal& KanalVorbereiten(Projekt& p, const Antworten& a, bool einKbWert) {
  const bool neu = a.Kanalnummer > p.AnzahlKanaele;
  Kanal& k = p.Kanaele(a.Kanalnummer);
  if (neu) {
    p.AnzahlKanaele = a.Kanalnummer;
    NeuerKanalVorgaben(p, k);
  }

  k.AnzZufluesse = a.AnzZufluesse;
  for (int i = 1; i <= k.AnzZufluesse; ++i) {
    k.Zufluss[static_cast<std::size_t>(i)] = a.Zufluss[static_cast<std::size_t>(i)];
  }
  FreieZuflussplaetzeLeeren(k);

  k.Laenge = a.Laenge;
  EigeneLaenge(k);

  if (einKbWert) {
    GebietsRauheit(p, k);
  } else {
    k.kb = InAnzeige(k.kb);
    if (a.kb) k.kb = *a.kb;
    k.kb = AusAnzeige(k.kb);
  }

  k.Fl2 = a.Fl2;
  k.Fl3 = a.Fl3;
  k.Fl4 = a.Fl4;

  // The dialogue's proposal, but never below 0: a table refuses fewer
  // than no inhabitants, so its own export of a reach whose withdrawn area
  // outweighs the others' (a proposal of -25) would not read back.
  k.EW = EinwohnerVorschlag(k, p);
  if (k.EW < 0.0L) k.EW = 0.0L;
  if (a.EW) k.EW = *a.EW;
  EigeneEinwohner(k);

  HaeuslichesSchmutzwasser(p, k);

  k.Qsg = 0.0L;
  if (a.Qsg) k.Qsg = *a.Qsg;
  GewerblichesSchmutzwasser(k);

  Regenabfluss(p, k);

  if (k.AnzZufluesse > 0) {
    VonZufluessen(p, k);
    // A level given for the upper end stands where it is not the join as
    // far as its decimals tell.
    if (a.Rohr_o && Fest(*a.Rohr_o, 0, a.Rohr_oStellen) != Fest(k.Rohr_o, 0, a.Rohr_oStellen))
      k.Rohr_o = *a.Rohr_o;
  } else {
    k.Gel_o = a.Gel_o;
    k.Rohr_o = RohrObenVorschlag(k);
    if (a.Rohr_o) k.Rohr_o = *a.Rohr_o;
  }

  Bemessungsabfluesse(p, k);
  k.Gel_u = a.Gel_u;

  GefaelleVorschlag(p, k);
  k.Js = InAnzeige(k.Js);
  if (a.Js) k.Js = *a.Js;
  k.Js = AusAnzeige(k.Js);
  return k;
}

Verlauf NennweiteBemessen(const Projekt& p, Kanal& k, const Antworten& a, Float48 Ln10,
                          bool regeltreu, const plan::Regeln& regeln) {
  Verlauf verlauf;
  if (regeltreu && !a.DN) {
    // From 300 mm and from the largest inflow's diameter, each diameter on
    // the terrain rule where the slope is the proposal, at the given slope
    // where one is given.
    auto suchen = [&](Kanal& kanal, Float48 ab) {
      if (a.Js) {
        NennweiteSuchen(kanal, Ln10, ab);
      } else {
        NennweiteImGelaendeSuchen(kanal, Ln10, regeln, ab);
      }
    };
    Kanal vomAnfang = k;
    suchen(vomAnfang, 0.0L);
    suchen(k, GroessteZuflussnennweite(p, k));
    verlauf.vergroessert = std::rint(k.DN * Tausend) > std::rint(vomAnfang.DN * Tausend);
  } else {
    NennweiteSuchen(k, Ln10);
  }
  k.DN = InAnzeige(k.DN);
  if (a.DN) k.DN = *a.DN;
  k.DN = AusAnzeige(k.DN);
  // A given diameter with the proposed slope: the slope at least the
  // diameter's least one.
  if (regeltreu && a.DN && !a.Js) k.Js = Gelaendegefaelle(k.Js, regeln, std::rint(k.DN * Tausend));

  verlauf.trockenGefunden = PaarRechnen(k, Ln10);
  verlauf.gesamtGefunden = Endwerte(k);
  return verlauf;
}

Verlauf KanalBemessen(Projekt& p, const Antworten& a, bool einKbWert, Float48 Ln10, bool regeltreu,
                      const plan::Regeln& regeln) {
  Kanal& k = KanalVorbereiten(p, a, einKbWert);
  return NennweiteBemessen(p, k, a, Ln10, regeltreu, regeln);
}

Verlauf KanalNachrechnen(const Projekt& p, Kanal& k, Float48 Ln10) {
  EigeneLaenge(k);
  EigeneEinwohner(k);
  HaeuslichesSchmutzwasser(p, k);
  EigenesGewerbe(k);
  Regenabfluss(p, k);
  if (k.AnzZufluesse > 0) {
    Kanal gehalten = k;
    VonZufluessen(p, k);
    // A drop or an invert join stored stands; an upper end above its
    // inflows (one moved since) joins their crowns again.
    if (!UeberDenZufluessen(p, gehalten)) k.Rohr_o = gehalten.Rohr_o;
  }
  Bemessungsabfluesse(p, k);
  Verlauf verlauf;
  verlauf.trockenGefunden = PaarRechnen(k, Ln10);
  verlauf.gesamtGefunden = Endwerte(k);
  return verlauf;
}

bool NennweiteVergroessern(Kanal& k, Float48 Ln10, Float48 ab) {
  Kanal probe = k;
  NennweiteSuchen(probe, Ln10, ab);
  if (!(probe.DN > k.DN)) return false;
  k.DN = probe.DN;
  PaarRechnen(k, Ln10);
  Endwerte(k);
  return true;
}

// A rising reach (a stock's, Js below 0, which a table may give, never the
// prompt) carries nothing by gravity; its full-flow values are those of the
// least slope, so that its diameter and depths stay finite and the check
// names the rise. Every slope the prompt takes is its own.
Float48 TragendesGefaelle(Float48 js) {
  return js < 0.0L ? MinGefaelle : js;
}

}  // namespace kanalnetz::entwurf
