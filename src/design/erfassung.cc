// Entry of one reach and the accumulation of its flows.
//
// A reach carries the flows of its own area plus what its inflowing reaches
// carry, taken from their records as they stand when this reach is entered.
// Nothing is pushed downstream: a network is entered from its upper ends
// downwards, and a reach below a changed one changes only when it is entered
// again itself.
#include <cmath>
#include <cstdint>
#include <string>

#include "console/eingabe.h"
#include "console/fehler.h"
#include "design/phasen.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::entwurf {

namespace {

constexpr std::int16_t ZufluesseNeu = 1;        // inflow count proposed for a new reach
constexpr long double LaengeNeu = 50.0L;        // length proposed for a new reach (m)
constexpr long double UeberdeckungOben = 2.2L;  // cover at the upper end without inflows (m)
constexpr long double Tausend = 1000.0L;        // m³/s to l/s, m to mm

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
    SchreibeZeile(Ganz(i) + ". Zufluß:");
    EingabeIntBis("Von Kanal", k.Zufluss[static_cast<std::size_t>(i)], GueltigeKanalnummer,
                  "Nur Kanalnummern von 1 bis 200!");
  }
  for (int j = k.AnzZufluesse + 1; j <= MaxZufluesse; ++j) {
    k.Zufluss[static_cast<std::size_t>(j)] = 0;
  }
}

// The area sum divides the time coefficient in maxQr, so it must be above
// zero; a single area may be negative.
void FrageFlaechen(Kanal& k) {
  for (;;) {
    EingabeReal("Abflußklasse II:   Fläche (ha)", k.Fl2);
    EingabeReal("Abflußklasse III:  Fläche (ha)", k.Fl3);
    EingabeReal("Abflußklasse IV:   Fläche (ha)", k.Fl4);
    if (k.Fl2 + k.Fl3 + k.Fl4 > 0.0L) return;
    Schreibe("\a\n");
    SchreibeZeile("Das geht leider nicht. Ich muß gleich durch die Flächensumme");
    SchreibeZeile("dividieren. Sie muß daher größer als null sein!\n");
  }
}

// The upper end and the accumulated values of a reach with inflows. The
// upper ground level is that of the first inflow's lower end; the upper pipe
// level is the lowest of the inflows' lower pipe levels. Line 4 of the block
// stays open: the line of the design storm runoff follows on it.
void VonZufluessen(Kanal& k) {
  const Kanal& erster = Kanaele(k.Zufluss[1]);
  k.Gel_o = erster.Gel_u;
  k.Rohr_o = erster.Rohr_u;
  for (int i = 1; i <= k.AnzZufluesse; ++i) {
    const Kanal& z = Kanaele(k.Zufluss[static_cast<std::size_t>(i)]);
    if (z.Rohr_u < k.Rohr_o) k.Rohr_o = z.Rohr_u;
    k.l_ges = k.l_ges + z.l_ges;
    k.EWges = k.EWges + z.EWges;
    k.Qsh_ges = k.Qsh_ges + z.Qsh_ges;
    k.Qsg_ges = k.Qsg_ges + z.Qsg_ges;
    k.Qr_ges = k.Qr_ges + z.Qr_ges;
  }
  SchreibeZeile();
  SchreibeZeile("Geländehöhe oben     = " + Fest(k.Gel_o, 8, 2) +
                "     Rohrhöhe oben      = " + Fest(k.Rohr_o, 8, 2));
  SchreibeZeile("Bisher Gesamtlänge   = " + Fest(k.l_ges, 8, 2) +
                "     Bisher Gesamteinw. = " + Fest(k.EWges, 5, 0));
  SchreibeZeile("Bisher Gesamt Qsh    = " + Fest(k.Qsh_ges * Tausend, 8, 2) +
                "     Bisher Gesamt Qsg  = " + Fest(k.Qsg_ges * Tausend, 8, 2));
  Schreibe("Bisher Gesamt Qr     = " + Fest(k.Qr_ges * Tausend, 8, 2) + "     ");
}

// The upper end of a reach without inflows: asked, the pipe level proposed
// at 2.2 m cover below the ground level just entered.
void ObenFragen(Kanal& k) {
  SchreibeZeile();
  SchreibeZeile();
  EingabeReal("Geländehöhe oben", k.Gel_o);
  k.Rohr_o = k.Gel_o - UeberdeckungOben;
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
    k.AnzZufluesse = ZufluesseNeu;
    k.Laenge = LaengeNeu;
    k.kb = kbGebiet;
    k.Fl2 = k.Fl3 = k.Fl4 = 0.0L;
    k.Gel_o = k.Gel_u = 0.0L;
  }

  FrageZufluesse(k);

  // Both later divisions by the length (proposed slope, topographic slope)
  // need a length above zero.
  EingabeRealBis(
      "Kanallänge", k.Laenge, [](long double x) { return x > 0.0L; },
      "Die Länge muß größer als null sein!");
  k.l_ges = k.Laenge;

  if (EinKbWert) {
    k.kb = kbGebiet;
  } else {
    k.kb = k.kb * Tausend;  // asked in mm
    EingabeRealBis(
        "kb-Wert", k.kb, [](long double x) { return x >= 0.0L; },
        "Der kb-Wert darf nicht negativ sein!");
    k.kb = k.kb / Tausend;
  }

  FrageFlaechen(k);

  // Proposed from the areas every time, a stored number is not offered;
  // nearbyint rounds a half to the even neighbour.
  k.EW = std::nearbyint(k.Fl2 * Siedlungsdichte[2] + k.Fl3 * Siedlungsdichte[3] +
                        k.Fl4 * Siedlungsdichte[4]);
  EingabeReal("Einwohnerzahl", k.EW);
  k.EWges = k.EW;

  // Stored in l/s for the line, then back in m³/s: two roundings, as shown.
  k.Qsh = k.EW * qsh * Tausend;
  SchreibeZeile("Häusl. Schmutzw. Qsh = " + Fest(k.Qsh, 8, 2));
  k.Qsh = k.Qsh / Tausend;
  k.Qsh_ges = k.Qsh;

  k.Qsg = 0.0L;  // always proposed as 0, also for an existing reach
  EingabeReal("Gewerbl. Schmutzw. Qsg", k.Qsg);
  k.Qsg = k.Qsg / Tausend;
  k.Qsg_ges = k.Qsg;

  k.Qr = r15 * (Psi[2] * k.Fl2 + Psi[3] * k.Fl3 + Psi[4] * k.Fl4) / Tausend;
  SchreibeZeile("Regenabfluß       Qr = " + Fest(k.Qr * Tausend, 8, 2));
  k.Qr_ges = k.Qr;

  if (k.AnzZufluesse > 0) {
    VonZufluessen(k);
  } else {
    ObenFragen(k);
  }

  // The time coefficient is averaged over the reach's own areas only; the
  // product is formed before the division by the area sum.
  k.Qtr = k.Qsh_ges + k.Qsg_ges;
  k.maxQr = k.Qr_ges * (Phi[2] * k.Fl2 + Phi[3] * k.Fl3 + Phi[4] * k.Fl4) / (k.Fl2 + k.Fl3 + k.Fl4);
  k.Qgesamt = k.Qtr + k.maxQr;

  SchreibeZeile("Bisher max Qr      = " + Fest(k.maxQr * Tausend, 8, 2));
  SchreibeZeile("Bisher Trockenw.abfl.= " + Fest(k.Qtr * Tausend, 8, 2) +
                "     Bisher Gesamt Q    = " + Fest(k.Qgesamt * Tausend, 8, 2));
  SchreibeZeile();

  EingabeReal("Geländehöhe unten", k.Gel_u);
  return true;
}

}  // namespace kanalnetz::entwurf
