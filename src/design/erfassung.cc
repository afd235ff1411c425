// Entry of one reach and the accumulation of its flows.
//
// A reach carries the flows of its own area plus what its inflowing reaches
// carry, taken from their records as they stand when this reach is entered.
// Nothing is pushed downstream: a network is entered from its upper ends
// downwards, and a reach below a changed one changes only when it is entered
// again itself. The formulas are those of bemessung.h; this file asks and
// shows.
#include <cstdint>
#include <string>

#include "area/allgemein.h"
#include "console/eingabe.h"
#include "console/fehler.h"
#include "design/bemessung.h"
#include "design/phasen.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::entwurf {

namespace {

constexpr int MaxZufluesse = 3;

// A reach number, a count of inflows and an inflow number can be typed
// freely; the table has records 1..200 only and a record three inflow slots.
// The prompts ask again until the answer fits.
void FrageKanalnummer() {
  Kanalnummer = static_cast<std::int16_t>(AnzahlKanaele + 1);
  EingabeIntBis(
      "Kanalnummer, 0 fuer Ende", Kanalnummer, [](int i) { return i >= 0 && i <= MaxKanaele; },
      "Nur Kanalnummern von 0 bis 200!");
}

void FrageZufluesse(Kanal& k) {
  EingabeIntBis(
      "Anzahl Zufluesse (0..3)", k.AnzZufluesse, [](int i) { return i >= 0 && i <= MaxZufluesse; },
      "Nur 0 bis 3 Zuflüsse!");
  for (int i = 1; i <= k.AnzZufluesse; ++i) {
    // The proposals are the numbers just below the reach's own, ascending.
    // For reach 1 that is 0, which the check below refuses when confirmed.
    if (NeuerKanal) {
      k.Zufluss[static_cast<std::size_t>(i)] =
          static_cast<std::int16_t>(Kanalnummer - 1 - k.AnzZufluesse + i);
    }
    SchreibeZeile({Ganz(i), ". Zufluß:"});
    EingabeIntBis("Von Kanal", k.Zufluss[static_cast<std::size_t>(i)], GueltigeKanalnummer,
                  "Nur Kanalnummern von 1 bis 200!");
  }
  FreieZuflussplaetzeLeeren(k);
}

// A single area may be negative as long as the sum is above 0.
void FrageFlaechen(Kanal& k) {
  for (;;) {
    EingabeReal("Abflußklasse II:   Fläche (ha)", k.Fl2);
    EingabeReal("Abflußklasse III:  Fläche (ha)", k.Fl3);
    EingabeReal("Abflußklasse IV:   Fläche (ha)", k.Fl4);
    if (FlaechenZulaessig(k)) return;
    Schreibe("\a\n");
    SchreibeZeile("Das geht leider nicht. Ich muß gleich durch die Flächensumme");
    SchreibeZeile("dividieren. Sie muß daher größer als null sein!\n");
  }
}

// The block of the upper end and the accumulated values of a reach with
// inflows. Line 4 stays open: the line of the design storm runoff follows
// on it.
void ZufluesseZeigen(const Kanal& k) {
  SchreibeZeile();
  SchreibeZeile({"Geländehöhe oben     = ", Fest(k.Gel_o, 8, 2),
                 "     Rohrhöhe oben      = ", Fest(k.Rohr_o, 8, 2)});
  SchreibeZeile({"Bisher Gesamtlänge   = ", Fest(k.l_ges, 8, 2),
                 "     Bisher Gesamteinw. = ", Fest(k.EWges, 5, 0)});
  SchreibeZeile({"Bisher Gesamt Qsh    = ", Fest(k.Qsh_ges * Tausend, 8, 2),
                 "     Bisher Gesamt Qsg  = ", Fest(k.Qsg_ges * Tausend, 8, 2)});
  Schreibe({"Bisher Gesamt Qr     = ", Fest(k.Qr_ges * Tausend, 8, 2), "     "});
}

// The upper end of a reach without inflows: asked, the pipe level proposed
// at 2.2 m cover below the ground level just entered.
void ObenFragen(Kanal& k) {
  SchreibeZeile();
  SchreibeZeile();
  EingabeReal("Geländehöhe oben", k.Gel_o);
  k.Rohr_o = RohrObenVorschlag(k);
  EingabeReal("Rohrhöhe    oben", k.Rohr_o);
}

}  // namespace

bool KanalErfassen() {
  BildschirmLoeschen();
  FrageKanalnummer();
  Ende = Kanalnummer == 0;
  if (Ende) return false;
  NeuerKanal = Kanalnummer > AnzahlKanaele;
  Kanal& k = Kanaele(Kanalnummer);
  if (NeuerKanal) {
    // Numbers skipped on the way stay all-zero records of the project.
    AnzahlKanaele = Kanalnummer;
    NeuerKanalVorgaben(Dialogprojekt(), k);
  }

  FrageZufluesse(k);

  EingabeRealBis("Kanallänge", k.Laenge, LaengeZulaessig, "Die Länge muß größer als null sein!");
  EigeneLaenge(k);

  if (EinKbWert) {
    GebietsRauheit(Dialogprojekt(), k);
  } else {
    k.kb = InAnzeige(k.kb);
    EingabeRealBis("kb-Wert", k.kb, RauheitZulaessig, KbNegativ);
    k.kb = AusAnzeige(k.kb);
  }

  FrageFlaechen(k);

  // Proposed from the areas every time, a stored number is not offered.
  k.EW = EinwohnerVorschlag(k, Dialogprojekt());
  EingabeReal("Einwohnerzahl", k.EW);
  EigeneEinwohner(k);

  const Float48 qshLiter = HaeuslichesSchmutzwasser(Dialogprojekt(), k);
  SchreibeZeile({"Häusl. Schmutzw. Qsh = ", Fest(qshLiter, 8, 2)});

  k.Qsg = 0.0L;  // always proposed as 0, also for an existing reach
  EingabeReal("Gewerbl. Schmutzw. Qsg", k.Qsg);
  GewerblichesSchmutzwasser(k);

  Regenabfluss(Dialogprojekt(), k);
  SchreibeZeile({"Regenabfluß       Qr = ", Fest(k.Qr * Tausend, 8, 2)});

  if (k.AnzZufluesse > 0) {
    VonZufluessen(Dialogprojekt(), k);
    ZufluesseZeigen(k);
  } else {
    ObenFragen(k);
  }

  Bemessungsabfluesse(Dialogprojekt(), k);
  SchreibeZeile({"Bisher max Qr      = ", Fest(k.maxQr * Tausend, 8, 2)});
  SchreibeZeile({"Bisher Trockenw.abfl.= ", Fest(k.Qtr * Tausend, 8, 2),
                 "     Bisher Gesamt Q    = ", Fest(k.Qgesamt * Tausend, 8, 2)});
  SchreibeZeile();

  EingabeReal("Geländehöhe unten", k.Gel_u);
  return true;
}

}  // namespace kanalnetz::entwurf
