#include "design/nachrechnung.h"

#include <algorithm>
#include <cmath>

#include "area/allgemein.h"
#include "design/bemessung.h"
#include "design/fliesszeit.h"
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
std::vector<Rechenschritt> Durchrechnen(Projekt& p, bool bemessen,
                                        std::vector<std::string>& fehler) {
  fehler = plan::Zuflussbefunde(p);
  // The area dialogue takes no qhh and no rain frequency that is not above
  // 0: qsh and Phi have no value then.
  for (std::string& zeile : AbgelehnteGebietswerte(p, false)) fehler.push_back(std::move(zeile));
  if (!fehler.empty()) return {};
  GebietswerteAbleiten(p);

  // Every inflow names another entered reach now, and there is no loop.
  const plan::Zuflussgraph graph = plan::Graph(plan::Erfassung(p));
  std::vector<Rechenschritt> schritte;
  schritte.reserve(static_cast<std::size_t>(p.Kanalzahl()));
  // A flow-time project whose rain does not reach a reach's duration is
  // left as it was.
  const std::optional<Projekt> vorher =
      p.fliesszeit ? std::optional<Projekt>(p) : std::optional<Projekt>();
  Fliesstabelle fliesswerte;
  for (int i : plan::Flussfolge(graph)) {
    Kanal& k = p.Kanaele(i);
    Rechenschritt schritt{i, k, false};
    // ln 10 is taken anew for every reach, as the dialogue does.
    const Float48 ln10 = Ln10();
    if (p.fliesszeit) {
      Verlauf verlauf;
      std::string zeile;
      if (!KanalFliesszeitNachrechnen(p, k, i, ln10, bemessen, fliesswerte, verlauf,
                                      schritt.neuBemessen, zeile)) {
        p = *vorher;
        fehler.push_back(zeile);
        return {};
      }
      schritte.push_back(schritt);
      continue;
    }
    KanalNachrechnen(p, k, ln10);
    if (bemessen) {
      const Float48 ab = GroessteZuflussnennweite(p, k);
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
         Befundanzahl(pruefung) + ".\n";
}

Nachrechnung Nachrechnen(Projekt& p, bool bemessen) {
  Nachrechnung ergebnis;
  const std::vector<Rechenschritt> schritte = Durchrechnen(p, bemessen, ergebnis.fehler);
  if (!ergebnis.fehler.empty()) return ergebnis;

  std::string aenderungen, neueNennweiten;
  for (const Rechenschritt& s : schritte) {
    const int i = s.kanal;
    const Kanal& k = p.Kanaele(i);
    if (s.neuBemessen) {
      ++ergebnis.bemessen;
      neueNennweiten += std::string(neueNennweiten.empty() ? "" : ", ") + "Kanal " + Ganz(i) +
                        " DN " + Fest(k.DN * Tausend, 0, 0) + " mm";
    }
    ++ergebnis.kanaele;
    if (Ueberlastet(k)) ergebnis.ueberlastete.push_back(i);

    std::string zeilen;
    for (const GeaendertesFeld& f : GeaenderteFelder(p, i, s.vorher, k, true)) {
      zeilen += "  ";
      GeaendertesFeldAnhaengen(zeilen, f, Konsolenform);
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

Nachrechnungsstand Stand(const Projekt& p) {
  Nachrechnungsstand stand;
  // The recompute runs on a copy: the project stays as it was saved.
  Projekt neu = p;
  std::vector<std::string> fehler;
  const std::vector<Rechenschritt> schritte = Durchrechnen(neu, false, fehler);
  if (fehler.empty()) {
    for (const Rechenschritt& s : schritte) {
      std::vector<GeaendertesFeld> felder =
          GeaenderteFelder(neu, s.kanal, s.vorher, neu.Kanaele(s.kanal));
      if (!felder.empty()) stand.veraltet.push_back({s.kanal, std::move(felder)});
    }
  } else {
    stand.gebietswerte = AbgelehnteGebietswerte(p, false);
  }
  return stand;
}

void SzenarioSetzen(Projekt& p, std::optional<Float48> r15Szenario,
                    std::optional<Float48> nSzenario) {
  if (r15Szenario) p.r15 = *r15Szenario;
  if (nSzenario)
    for (std::size_t k = 2; k <= 4; ++k) p.n[k] = *nSzenario;
  GebietswerteAbleiten(p);
}

void SzenarioSetzen(Projekt& p, const plan::KostraReihe& regen) {
  p.fliesszeit->regen = regen;
  GebietswerteAbleiten(p);
}

namespace {

// The scenario set in `szenario`, a second project value, computed again.
Szenarioergebnis Durchgerechnet(Projekt& szenario) {
  Szenarioergebnis e;
  const std::vector<Rechenschritt> schritte = Durchrechnen(szenario, false, e.fehler);
  if (e.fehler.empty())
    for (const Rechenschritt& s : schritte)
      e.kanaele.push_back({s.kanal, szenario.Kanaele(s.kanal).Qgesamt.wert(),
                           szenario.Kanaele(s.kanal).Qvoll.wert()});
  return e;
}

}  // namespace

Szenarioergebnis Szenario(const Projekt& p, std::optional<Float48> r15Szenario,
                          std::optional<Float48> nSzenario) {
  // The scenario is a second project: the one given stays as it is.
  Projekt szenario = p;
  SzenarioSetzen(szenario, r15Szenario, nSzenario);
  return Durchgerechnet(szenario);
}

Szenarioergebnis Szenario(const Projekt& p, const plan::KostraReihe& regen) {
  Projekt szenario = p;
  SzenarioSetzen(szenario, regen);
  return Durchgerechnet(szenario);
}

Szenariovergleich SzenarienVergleichen(const std::vector<std::vector<Szenarioabfluss>>& szenarien) {
  Szenariovergleich v;
  v.ueberlastet.resize(szenarien.size());
  if (szenarien.empty()) return v;
  for (std::size_t k = 0; k < szenarien.front().size(); ++k) {
    Vergleichszeile z{szenarien.front()[k].kanal, {}, -1};
    for (std::size_t s = 0; s < szenarien.size(); ++s) {
      const Szenarioabfluss& q = szenarien[s][k];
      const long double grad = q.qvoll > 0 ? q.qgesamt / q.qvoll : 0;
      const bool ueber = grad > 1;
      z.werte.push_back({q.qgesamt, grad, ueber});
      v.groesste = std::max(v.groesste, grad);
      if (!ueber) continue;
      v.ueberlastet[s].push_back(z.kanal);
      if (z.erstmals < 0) z.erstmals = static_cast<int>(s);
    }
    v.zeilen.push_back(std::move(z));
  }
  return v;
}

plan::Pruefbericht NetzPruefen(const Projekt& p, const plan::Regeln& regeln,
                               std::span<const plan::Befund> weitere,
                               std::span<const plan::Begruendet> begruendet,
                               const plan::Kanalnamen& namen) {
  const Nachrechnungsstand stand = Stand(p);
  return plan::Pruefen(p, regeln, stand.veraltet, stand.gebietswerte, weitere, begruendet, namen);
}

}  // namespace kanalnetz::entwurf
