/*
 * Recomputes the entered reaches in place, in the order Flussfolge gives, and reports as text what
 * changed. Unusable inflows or area values end the run first, with their messages and no reach
 * touched. Otherwise qsh and Phi are set before the loop; each reach is computed, given a larger
 * diameter if that is asked for and it is overloaded, and compared with a copy of its old state.
 */
#include "plan/nachrechnen.h"

#include <array>

#include "area/allgemein.h"
#include "design/bemessung.h"
#include "plan/entwurfstabelle.h"
#include "plan/netz.h"
#include "plan/pruefung.h"
#include "plan/tabelle.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

std::string Anzahl(int n, std::string_view eins, std::string_view mehrere) {
  return Ganz(n) + " " + std::string(n == 1 ? eins : mehrere);
}

// Equal flows are no overload; with Qvoll 0 any Qgesamt above 0 is one.
bool Ueberlastet(const Kanal& k) {
  return k.Qgesamt.wert() > k.Qvoll.wert();
}

}  // namespace

Nachrechnung Nachrechnen(bool bemessen) {
  Nachrechnung ergebnis;
  ergebnis.fehler = Zuflussbefunde();
  // The area dialogue takes no qhh and no rain frequency that is not above
  // 0: qsh and Phi have no value then.
  if (!(qhh > 0.0L))
    ergebnis.fehler.push_back("Gebietswert qhh " + Fest(qhh, 0, 2) + " ist nicht größer als 0.");
  for (std::size_t k = 2; k <= 4; ++k)
    if (!(n[k] > 0.0L))
      ergebnis.fehler.push_back("Gebietswert n der Klasse " + Ganz(static_cast<long long>(k)) +
                                " " + Fest(n[k], 0, 2) + " ist nicht größer als 0.");
  // Inflow and area errors are gathered first, so one call names them together; returning here
  // leaves qsh, Phi and the reaches as they were.
  if (!ergebnis.fehler.empty()) return ergebnis;

  qsh = Schmutzwasserabfluss(ws, qhh);
  for (std::size_t k = 2; k <= 4; ++k) Phi[k] = Zeitbeiwert(n[k]);

  // Every inflow names another entered reach now, and there is no loop.
  std::array<std::vector<int>, MaxKanaele + 1> zufluesse;
  std::vector<bool> erfasst(MaxKanaele + 1, false);
  for (int i = 1; i <= Kanalzahl(); ++i) {
    if (!Erfasst(i)) continue;
    erfasst[static_cast<std::size_t>(i)] = true;
    zufluesse[static_cast<std::size_t>(i)] = GenannteZufluesse(i).Liste();
  }

  std::string aenderungen, neueNennweiten;
  for (int i : Flussfolge(zufluesse, erfasst)) {
    Kanal& k = Kanaele(i);
    // k refers to the stored reach and is overwritten below, so the comparison needs this copy.
    const Kanal vorher = k;
    // ln 10 is taken anew for every reach, as the dialogue does.
    const Float48 Ln10 = entwurf::Ln10();
    entwurf::KanalNachrechnen(k, Ln10);
    bool neu = false;
    if (bemessen && Ueberlastet(k) && entwurf::NennweiteVergroessern(k, Ln10)) {
      neu = true;
      ++ergebnis.bemessen;
      neueNennweiten += std::string(neueNennweiten.empty() ? "" : ", ") + "Kanal " + Ganz(i) +
                        " DN " + Fest(k.DN * 1000.0L, 0, 0) + " mm";
    }
    ++ergebnis.kanaele;
    // Tested after a possible enlargement: a reach counts only if it is still above Qvoll.
    if (Ueberlastet(k)) ++ergebnis.ueberlastet;

    std::string zeilen;
    for (const GeaendertesFeld& f : GeaenderteFelder(i, vorher, k)) {
      zeilen += "  ";
      zeilen += f.name;
      zeilen += ' ';
      zeilen += f.alt;
      zeilen += " → ";
      zeilen += f.neu;
      if (!f.einheit.empty()) {
        zeilen += ' ';
        zeilen += f.einheit;
      }
      // A DN going from 0.3 to 0.4 m reads "DN 300 → 400 mm, neu bemessen".
      if (neu && f.name == "DN") zeilen += ", neu bemessen";
      zeilen += '\n';
    }
    // A change hidden by the shown decimals gives no line, and the reach does not count as
    // changed.
    if (zeilen.empty()) continue;
    ++ergebnis.geaendert;
    aenderungen += "Kanal " + Ganz(i) + ":\n" + zeilen;
  }

  ergebnis.text = aenderungen;
  if (!neueNennweiten.empty()) ergebnis.text += "Neu bemessen: " + neueNennweiten + ".\n";
  ergebnis.text +=
      "Nachgerechnet: " + Anzahl(ergebnis.kanaele, "Kanal", "Kanäle") + ", " +
      (ergebnis.geaendert == 0 ? std::string("keiner") : Ganz(ergebnis.geaendert)) + " geändert, " +
      (ergebnis.ueberlastet == 0 ? std::string("keiner") : Ganz(ergebnis.ueberlastet)) +
      " überlastet.\n";
  return ergebnis;
}

}  // namespace kanalnetz::plan
