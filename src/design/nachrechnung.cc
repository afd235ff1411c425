#include "design/nachrechnung.h"

#include "area/allgemein.h"
#include "design/bemessung.h"
#include "design/netzentwurf.h"
#include "files/arbeitsdateien.h"
#include "files/felder.h"
#include "network/netz.h"
#include "network/pruefung.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::entwurf {

Nachrechnung Nachrechnen(bool bemessen) {
  Nachrechnung ergebnis;
  ergebnis.fehler = plan::Zuflussbefunde();
  // The area dialogue takes no qhh and no rain frequency that is not above
  // 0: qsh and Phi have no value then.
  for (std::string& zeile : AbgelehnteGebietswerte(false))
    ergebnis.fehler.push_back(std::move(zeile));
  if (!ergebnis.fehler.empty()) return ergebnis;
  GebietswerteAbleiten();

  // Every inflow names another entered reach now, and there is no loop.
  const plan::Zuflussgraph graph = plan::Graph(plan::Erfassung());

  std::string aenderungen, neueNennweiten;
  for (int i : plan::Flussfolge(graph)) {
    Kanal& k = Kanaele(i);
    const Kanal vorher = k;
    // ln 10 is taken anew for every reach, as the dialogue does.
    const Float48 ln10 = Ln10();
    KanalNachrechnen(k, ln10);
    bool neu = false;
    if (bemessen && Ueberlastet(k) && NennweiteVergroessern(k, ln10)) {
      neu = true;
      ++ergebnis.bemessen;
      neueNennweiten += std::string(neueNennweiten.empty() ? "" : ", ") + "Kanal " + Ganz(i) +
                        " DN " + Fest(k.DN * Tausend, 0, 0) + " mm";
    }
    ++ergebnis.kanaele;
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
      if (neu && f.name == "DN") zeilen += ", neu bemessen";
      zeilen += '\n';
    }
    if (zeilen.empty()) continue;
    ++ergebnis.geaendert;
    aenderungen += "Kanal " + Ganz(i) + ":\n" + zeilen;
  }

  ergebnis.text = aenderungen;
  if (!neueNennweiten.empty()) ergebnis.text += "Neu bemessen: " + neueNennweiten + ".\n";
  ergebnis.text += "Nachgerechnet: " + Kanalanzahl(ergebnis.kanaele) + ", " +
                   KeinerOder(ergebnis.geaendert) + " geändert, " +
                   KeinerOder(ergebnis.ueberlastet) + " überlastet.\n";
  return ergebnis;
}

}  // namespace kanalnetz::entwurf
