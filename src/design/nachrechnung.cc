#include "design/nachrechnung.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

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

namespace {

// What a recompute did to one reach.
struct Rechenschritt {
  int kanal;
  Kanal vorher;
  bool neuBemessen;
};

// The recompute of every entered reach in flow order, in place; the reasons
// it cannot run in `fehler` (then nothing changed). The reaches in the
// order computed, each with its record before.
std::vector<Rechenschritt> Durchrechnen(bool bemessen, std::vector<std::string>& fehler) {
  fehler = plan::Zuflussbefunde();
  // The area dialogue takes no qhh and no rain frequency that is not above
  // 0: qsh and Phi have no value then.
  for (std::string& zeile : AbgelehnteGebietswerte(false)) fehler.push_back(std::move(zeile));
  if (!fehler.empty()) return {};
  GebietswerteAbleiten();

  // Every inflow names another entered reach now, and there is no loop.
  const plan::Zuflussgraph graph = plan::Graph(plan::Erfassung());
  std::vector<Rechenschritt> schritte;
  for (int i : plan::Flussfolge(graph)) {
    Kanal& k = Kanaele(i);
    Rechenschritt schritt{i, k, false};
    // ln 10 is taken anew for every reach, as the dialogue does.
    const Float48 ln10 = Ln10();
    KanalNachrechnen(k, ln10);
    if (bemessen) {
      const Float48 ab = GroessteZuflussnennweite(k);
      if ((Ueberlastet(k) || std::rint(k.DN * Tausend) < std::rint(ab * Tausend)) &&
          NennweiteVergroessern(k, ln10, ab))
        schritt.neuBemessen = true;
    }
    schritte.push_back(schritt);
  }
  return schritte;
}

}  // namespace

std::string Nachrechnungsbericht(const Nachrechnung& n, const plan::Pruefbericht& pruefung) {
  return n.text + Befundzeilen(pruefung) + "Nachgerechnet: " + Kanalanzahl(n.kanaele) + ", " +
         KeinerOder(n.geaendert) + " geändert, " + Ueberlastete(n.ueberlastete) + "; " +
         Befundanzahl(pruefung.befunde()) + ".\n";
}

Nachrechnung Nachrechnen(bool bemessen) {
  Nachrechnung ergebnis;
  const std::vector<Rechenschritt> schritte = Durchrechnen(bemessen, ergebnis.fehler);
  if (!ergebnis.fehler.empty()) return ergebnis;

  std::string aenderungen, neueNennweiten;
  for (const Rechenschritt& s : schritte) {
    const int i = s.kanal;
    const Kanal& k = Kanaele(i);
    if (s.neuBemessen) {
      ++ergebnis.bemessen;
      neueNennweiten += std::string(neueNennweiten.empty() ? "" : ", ") + "Kanal " + Ganz(i) +
                        " DN " + Fest(k.DN * Tausend, 0, 0) + " mm";
    }
    ++ergebnis.kanaele;
    if (Ueberlastet(k)) ergebnis.ueberlastete.push_back(i);

    std::string zeilen;
    for (const GeaendertesFeld& f : GeaenderteFelder(i, s.vorher, k, true)) {
      zeilen += "  ";
      GeaendertesFeldAnhaengen(zeilen, f);
      if (s.neuBemessen && f.name == "DN") zeilen += ", neu bemessen";
      zeilen += '\n';
    }
    if (zeilen.empty()) continue;
    ++ergebnis.geaendert;
    aenderungen += "Kanal " + Ganz(i) + ":\n" + zeilen;
  }
  std::sort(ergebnis.ueberlastete.begin(), ergebnis.ueberlastete.end());

  ergebnis.text = aenderungen;
  if (!neueNennweiten.empty()) ergebnis.text += "Neu bemessen: " + neueNennweiten + ".\n";
  return ergebnis;
}

Nachrechnungsstand Stand() {
  Nachrechnungsstand stand;
  // The records and the derived area values as they stand, put back after.
  const auto gespeichert = std::make_unique<std::array<Kanal, MaxKanaele + 1>>();
  for (int i = 1; i <= MaxKanaele; ++i) (*gespeichert)[static_cast<std::size_t>(i)] = Kanaele(i);
  const Float48 qshVorher = qsh;
  const auto phiVorher = Phi;

  std::vector<std::string> fehler;
  const std::vector<Rechenschritt> schritte = Durchrechnen(false, fehler);
  if (fehler.empty()) {
    for (const Rechenschritt& s : schritte) {
      std::vector<GeaendertesFeld> felder = GeaenderteFelder(s.kanal, s.vorher, Kanaele(s.kanal));
      if (!felder.empty()) stand.veraltet.push_back({s.kanal, std::move(felder)});
    }
  } else {
    stand.gebietswerte = AbgelehnteGebietswerte(false);
  }

  for (int i = 1; i <= MaxKanaele; ++i) Kanaele(i) = (*gespeichert)[static_cast<std::size_t>(i)];
  qsh = qshVorher;
  Phi = phiVorher;
  return stand;
}

void SzenarioSetzen(std::optional<Float48> r15Szenario, std::optional<Float48> nSzenario) {
  if (r15Szenario) r15 = *r15Szenario;
  if (nSzenario)
    for (std::size_t k = 2; k <= 4; ++k) n[k] = *nSzenario;
  GebietswerteAbleiten();
}

Szenarioergebnis Szenario(std::optional<Float48> r15Szenario, std::optional<Float48> nSzenario) {
  Szenarioergebnis e;
  // The records and the area values as they stand, put back after.
  const auto gespeichert = std::make_unique<std::array<Kanal, MaxKanaele + 1>>();
  for (int i = 1; i <= MaxKanaele; ++i) (*gespeichert)[static_cast<std::size_t>(i)] = Kanaele(i);
  const Float48 r15Vorher = r15, qshVorher = qsh;
  const auto nVorher = n;
  const auto phiVorher = Phi;

  SzenarioSetzen(r15Szenario, nSzenario);
  const std::vector<Rechenschritt> schritte = Durchrechnen(false, e.fehler);
  if (e.fehler.empty())
    for (const Rechenschritt& s : schritte)
      e.kanaele.push_back(
          {s.kanal, Kanaele(s.kanal).Qgesamt.wert(), Kanaele(s.kanal).Qvoll.wert()});

  for (int i = 1; i <= MaxKanaele; ++i) Kanaele(i) = (*gespeichert)[static_cast<std::size_t>(i)];
  r15 = r15Vorher;
  n = nVorher;
  qsh = qshVorher;
  Phi = phiVorher;
  return e;
}

plan::Pruefbericht NetzPruefen(const plan::Regeln& regeln, std::span<const plan::Befund> weitere) {
  const Nachrechnungsstand stand = Stand();
  return plan::Pruefen(regeln, stand.veraltet, stand.gebietswerte, weitere);
}

}  // namespace kanalnetz::entwurf
