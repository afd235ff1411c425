#include "exchange/swmm.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "design/bemessung.h"
#include "files/dateisystem.h"
#include "files/fremdprogramm.h"
#include "network/netz.h"
#include "project/zahlen.h"
#include "register/schachtnetz.h"

namespace kanalnetz::plan {

namespace {

constexpr long double Erdbeschleunigung = 9.81L;  // m/s²

// Names as SWMM compares them: without case.
std::string Gross(std::string_view s) {
  std::string g(s);
  for (char& c : g) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return g;
}

// Safe and unique names of one kind of object (nodes, links).
class Namensraum {
 public:
  std::string Vergeben(const std::string& name) {
    std::string sicher = SwmmName(name);
    std::string kandidat = sicher;
    for (int n = 2; !belegt_.insert(Gross(kandidat)).second; ++n)
      kandidat = sicher + "_" + std::to_string(n);
    return kandidat;
  }

 private:
  std::set<std::string> belegt_;
};

// The lines of a section: its rows as columns, each column as wide as its
// widest entry and two blanks apart, with comment lines between the rows
// where they stand.
class Zeilen {
 public:
  void Zeile(std::vector<std::string> felder) { zeilen_.push_back({std::move(felder), {}}); }
  void Kommentar(std::string text) { zeilen_.push_back({{}, std::move(text)}); }
  void Schreiben(std::string& s) const {
    std::vector<std::size_t> breite;
    for (const auto& z : zeilen_)
      for (std::size_t i = 0; i < z.felder.size(); ++i) {
        if (breite.size() <= i) breite.push_back(0);
        breite[i] = std::max(breite[i], Zeichenzahl(z.felder[i]));
      }
    for (const auto& z : zeilen_) {
      if (z.felder.empty()) {
        s += ";" + SwmmZeile(z.kommentar) + "\n";
        continue;
      }
      for (std::size_t i = 0; i < z.felder.size(); ++i) {
        s += z.felder[i];
        if (i + 1 < z.felder.size()) s.append(breite[i] - Zeichenzahl(z.felder[i]) + 2, ' ');
      }
      s += '\n';
    }
  }

 private:
  struct Eintrag {
    std::vector<std::string> felder;
    std::string kommentar;
  };
  std::vector<Eintrag> zeilen_;
};

std::string Zahl(long double x, int stellen) {
  return Fest(x, 0, stellen);
}

// A line of [TITLE]: on its one line, and no section heading (the engine
// takes a line whose first word begins with "[" for one, wherever it
// stands).
std::string Titelzeile(std::string_view text) {
  std::string s = SwmmZeile(text);
  const std::size_t erstes = s.find_first_not_of(' ');
  if (erstes != std::string::npos && s[erstes] == '[') s[erstes] = '_';
  return s;
}

// The date and time of the run's clock `sekunden` after its start, the
// first of January 2000 at midnight: "MM/DD/2000" and "hh:mm:ss".
std::pair<std::string, std::string> Zeitpunkt(long long sekunden) {
  constexpr int Monatstage[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};  // 2000
  long long tag = sekunden / 86400;
  const long long rest = sekunden % 86400;
  int monat = 0;
  while (monat < 11 && tag >= Monatstage[monat]) tag -= Monatstage[monat++];
  auto zwei = [](long long x) { return (x < 10 ? "0" : "") + std::to_string(x); };
  const std::string datum = zwei(monat + 1) + "/" + zwei(tag + 1) + "/2000";
  const std::string zeit = zwei(rest / 3600) + ":" + zwei(rest / 60 % 60) + ":" + zwei(rest % 60);
  return {datum, zeit};
}

}  // namespace

std::string SwmmZeile(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) c = ' ';
  return s;
}

std::string SwmmName(std::string_view name) {
  std::string s;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    s += (u <= ' ' || c == '"' || c == ';' || u == 0x7F) ? '_' : c;
  }
  if (s.empty()) s = "_";
  if (s.front() == '[') s.front() = '_';
  return s;
}

// ---- the model, section by section ---------------------------------------

namespace {

// The names of the model: every manhole's node and every reach's conduit,
// safe and unique among their kind; the inverts of every conduit as
// written, and the invert of every node: the lowest written invert of its
// conduits, in the same text.
struct Modellnamen {
  std::map<std::string, std::string> knoten;  // our manhole -> its node
  std::map<int, std::string> leitung;         // reach number -> its conduit
  struct Sohlen {
    std::string oben, unten;  // the conduit's inverts as written
    long double fall = 0;     // the fall they give
  };
  std::map<int, Sohlen> sohlen;  // reach number -> its inverts
  struct Knotensohle {
    long double wert = 0;
    std::string text;
  };
  std::map<std::string, Knotensohle> knotensohle;  // our manhole -> its invert

  const std::string& Knoten(const std::string& schacht) const { return Name(knoten, schacht); }
  const std::string& Leitung(int kanal) const { return Name(leitung, kanal); }

 private:
  template <typename Schluessel>
  static const std::string& Name(const std::map<Schluessel, std::string>& namen,
                                 const Schluessel& s) {
    static const std::string keiner;
    auto it = namen.find(s);
    return it == namen.end() ? keiner : it->second;
  }
};

long double Gelesen(const std::string& text) {
  return LiesReal(text).value_or(0);
}

// A conduit's inverts with the fewest decimals, 3 to 6, whose fall lies
// within 1 % of the design's Js · L (the full flow within 0.5 %): a flat
// reach of a few millimetres' fall keeps its fall; the finest where none
// does (levels that differ from Js · L themselves).
Modellnamen::Sohlen SohlenSchreiben(const Netzhaltung& h, const Kanal& k) {
  const long double soll = k.Js.wert() * k.Laenge.wert();
  Modellnamen::Sohlen s;
  for (int stellen = 3; stellen <= 6; ++stellen) {
    s.oben = Zahl(h.sohleOben, stellen);
    s.unten = Zahl(h.sohleUnten, stellen);
    s.fall = Gelesen(s.oben) - Gelesen(s.unten);
    if (std::fabs(s.fall - soll) <= 0.01L * std::fabs(soll)) break;
  }
  return s;
}

// The names of the model, the written inverts, and every reach with the
// Manning n of its full-flow capacity over its written fall (over Js where
// the written fall is not above 0, over the slope its capacity was
// computed at for a reach that rises, whose written inverts keep the rise
// for the engine); false with a line in `m.fehler` for each reach not
// designed (no n without DN, a slope and vvoll).
bool Benennen(const Projekt& p, const Schachtnetz& netz, Modellnamen& namen, SwmmModell& m) {
  Namensraum knotenNamen, leitungNamen;
  for (const Netzschacht& s : netz.schaechte) namen.knoten[s.name] = knotenNamen.Vergeben(s.name);
  for (const Netzhaltung& h : netz.haltungen) {
    namen.leitung[h.kanal] = leitungNamen.Vergeben(h.haltung);
    const Kanal& k = p.Kanaele(h.kanal);
    SwmmHaltung sh{h.kanal,           h.haltung, namen.Leitung(h.kanal), h.oben,
                   namen.Knoten(h.oben), 0,      h.unten,                namen.Knoten(h.unten)};
    if (!(k.vvoll > 0) || !(k.Js > 0 || k.Js < 0) || !(k.DN > 0)) {
      m.fehler.push_back("Kanal " + std::to_string(h.kanal) +
                         " ist nicht bemessen (DN oder vvoll nicht über 0, oder Js 0); kein "
                         "Manning-Beiwert.");
      continue;
    }
    const Modellnamen::Sohlen sohlen = SohlenSchreiben(h, k);
    namen.sohlen[h.kanal] = sohlen;
    for (const auto& [schacht, text] : {std::pair{h.oben, sohlen.oben}, std::pair{h.unten, sohlen.unten}}) {
      auto [wo, neu] = namen.knotensohle.try_emplace(schacht, Modellnamen::Knotensohle{Gelesen(text), text});
      if (!neu && Gelesen(text) < wo->second.wert) wo->second = {Gelesen(text), text};
    }
    const long double gefaelle = k.Js < 0.0L       ? entwurf::TragendesGefaelle(k.Js).wert()
                                 : sohlen.fall > 0 ? sohlen.fall / k.Laenge.wert()
                                                   : k.Js.wert();
    sh.manning = std::pow(k.DN.wert() / 4, 2.0L / 3) * std::sqrt(gefaelle) / k.vvoll.wert();
    m.haltungen.push_back(std::move(sh));
  }
  return m.fehler.empty();
}

// The manholes of the model for the verdict: ground, written invert and
// the highest crown of the pipes at each.
void SchaechteErfassen(const Projekt& p, const Schachtnetz& netz, const Modellnamen& namen,
                       SwmmModell& m) {
  std::map<std::string, long double> krone;
  for (const Netzhaltung& h : netz.haltungen) {
    const long double dn = p.Kanaele(h.kanal).DN.wert();
    for (auto [name, sohle] : {std::pair{h.oben, h.sohleOben}, std::pair{h.unten, h.sohleUnten}}) {
      auto [wo, neu] = krone.try_emplace(name, sohle + dn);
      if (!neu) wo->second = std::max(wo->second, sohle + dn);
    }
  }
  for (const Netzschacht& sch : netz.schaechte) {
    auto it = namen.knotensohle.find(sch.name);
    m.schaechte.push_back({sch.name, namen.Knoten(sch.name), sch.gelaende,
                           it == namen.knotensohle.end() ? sch.tiefsteSohle : it->second.wert,
                           krone[sch.name], sch.auslass});
  }
}

// The simulated time. The steady re-check: twice the longest flow time at
// full-flow velocity from an upper end to an outlet, in whole hours, at
// least one, of which the second half is reported (the filling of the
// empty pipes before it is no part of the steady state the design is
// compared with). The storm: its duration and after it the larger of one
// hour and twice the longest flow time, in whole hours, reported whole (the
// network fills with the rain and drains after it). The routing step: the
// shortest time a wave needs through a conduit, L / (vvoll + √(g·DN)),
// within 0.5 and 1 s, rounded down to 0.1 s (a flat network of 0.05 ‰
// run steady overshoots its inflows by 16 % at 5 s, by 3.5 % at 1 s).
void ZeitenBestimmen(const Erfassung& erfassung, const SwmmModellregen* regen, SwmmModell& m) {
  const Projekt& p = erfassung.projekt();
  const auto fliesszeit = Vollfliesszeiten(erfassung);
  long double laengste = 0, schritt = 1;
  for (int i : Flussfolge(Graph(erfassung))) {
    const Kanal& k = p.Kanaele(i);
    laengste = std::max(laengste, fliesszeit[static_cast<std::size_t>(i)]);
    schritt = std::min(
        schritt, k.Laenge.wert() / (k.vvoll.wert() + std::sqrt(Erdbeschleunigung * k.DN.wert())));
  }
  m.dauerStunden =
      regen ? std::ceil((regen->dauer * 60.0L + std::max(3600.0L, 2 * laengste)) / 3600)
            : std::max(1.0L, std::ceil(2 * laengste / 3600));
  m.schrittSekunden = std::clamp(std::floor(schritt * 10) / 10, 0.5L, 1.0L);
}

void TitelSchreiben(std::string& s, const SwmmOptionen& o) {
  s += "[TITLE]\n";
  s += ";;" + std::string("Hydraulische Nachprüfung des Entwurfs") + "\n";
  s += Titelzeile("Projekt " + o.projekt) + "\n";
  if (!o.titel.empty()) s += Titelzeile(o.titel) + "\n";
}

// The options of the model; every other stays at the engine's own
// default. Flows in l/s, the dynamic wave, pipe ends as elevations, no
// ponding (water that leaves a manhole is lost and counted as flooding),
// the routing step of the model, which the engine shortens where the
// Courant condition asks (factor 0.75), down to 0.5 s. The steady run is
// reported in its second half; the storm's run whole, with Horton
// infiltration for the pervious parts and the runoff computed every minute
// while it rains. Chosen against a flat network's oscillation, each as the
// engine would take it but written so that the model states it:
// NORMAL_FLOW_LIMITED BOTH (a conduit carries no more than at normal depth
// where its water surface falls as its bed or the flow at its upper end is
// supercritical: the design's own assumption, and no surge at a flat
// reach's upper end), INERTIAL_DAMPING PARTIAL (the inertial terms fade as
// the flow nears critical, so that a millimetre's fall does not swing),
// SURCHARGE_METHOD EXTRAN (a surcharged manhole's head from its continuity,
// so that a full pipe neither loses nor gains water), HEAD_TOLERANCE
// 0.0005 m with MAX_TRIALS 20 (the heads of a flat run settle within half a
// millimetre at every step instead of the default 1.5 mm of 8 trials).
void OptionenSchreiben(std::string& s, const SwmmModell& m) {
  s += "\n[OPTIONS]\n";
  const auto dauer = static_cast<long long>(m.dauerStunden * 3600);
  const auto [anfangDatum, anfangZeit] = Zeitpunkt(0);
  const auto [berichtDatum, berichtZeit] = Zeitpunkt(m.modellregen ? 0 : dauer / 2);
  const auto [endeDatum, endeZeit] = Zeitpunkt(dauer);
  std::vector<std::pair<const char*, std::string>> optionen = {
      {"FLOW_UNITS", "LPS"},
      {"FLOW_ROUTING", "DYNWAVE"},
      {"LINK_OFFSETS", "ELEVATION"},
      {"ALLOW_PONDING", "NO"},
      {"START_DATE", anfangDatum},
      {"START_TIME", anfangZeit},
      {"REPORT_START_DATE", berichtDatum},
      {"REPORT_START_TIME", berichtZeit},
      {"END_DATE", endeDatum},
      {"END_TIME", endeZeit},
      {"REPORT_STEP", "00:05:00"},
      {"ROUTING_STEP", Zahl(m.schrittSekunden, 1)},
      {"VARIABLE_STEP", "0.75"},
      {"MINIMUM_STEP", "0.5"},
      {"NORMAL_FLOW_LIMITED", "BOTH"},
      {"INERTIAL_DAMPING", "PARTIAL"},
      {"SURCHARGE_METHOD", "EXTRAN"},
      {"HEAD_TOLERANCE", "0.0005"},
      {"MAX_TRIALS", "20"},
  };
  if (m.modellregen) {
    optionen.insert(optionen.begin() + 1, {"INFILTRATION", "HORTON"});
    optionen.push_back({"WET_STEP", "00:01:00"});
    optionen.push_back({"DRY_STEP", "00:05:00"});
  }
  Zeilen zeilen;
  for (const auto& [name, wert] : optionen) zeilen.Zeile({name, wert});
  zeilen.Schreiben(s);
}

// What the engine's report holds: the input, continuity and flow
// statistics, and the summaries of every node and link.
void BerichtSchreiben(std::string& s) {
  s += "\n[REPORT]\n";
  Zeilen zeilen;
  for (const char* was : {"INPUT", "CONTINUITY", "FLOWSTATS"}) zeilen.Zeile({was, "YES"});
  zeilen.Zeile({"CONTROLS", "NO"});
  for (const char* was : {"SUBCATCHMENTS", "NODES", "LINKS"}) zeilen.Zeile({was, "NONE"});
  zeilen.Schreiben(s);
}

// Our name before an object the model had to name otherwise.
void Beschreibung(Zeilen& z, const std::string& unser, const std::string& modell, const char* was) {
  if (unser != modell) z.Kommentar(std::string(was) + " " + unser);
}

// Every manhole but the outlets a junction at its lowest invert, as deep as
// its ground level or the crown of the highest pipe at it, where that lies
// above the ground.
void SchaechteSchreiben(std::string& s, const SwmmModell& m, const Modellnamen& namen) {
  s += "\n[JUNCTIONS]\n;;Schacht, tiefste Sohle [m], Tiefe bis zum Gelände [m], 0, 0, 0\n";
  Zeilen zeilen;
  for (const SwmmSchacht& sch : m.schaechte) {
    if (sch.auslass) continue;
    const long double tiefe = std::max(sch.gelaende, sch.krone) - sch.sohle;
    Beschreibung(zeilen, sch.schacht, sch.knoten, "Schacht");
    zeilen.Zeile({sch.knoten, namen.knotensohle.at(sch.schacht).text, Zahl(tiefe, 3), "0", "0",
                  "0"});
  }
  zeilen.Schreiben(s);
}

// The lower manhole of every outlet reach an outfall at its invert, at the
// normal depth of its reach, free or at a fixed water level, without a
// flap gate.
void AuslaesseSchreiben(std::string& s, const SwmmModell& m, const Modellnamen& namen) {
  s += "\n[OUTFALLS]\n;;Auslass, Sohle [m], Art, [Wasserstand [m],] ohne Rückstauklappe\n";
  Zeilen zeilen;
  for (const SwmmSchacht& sch : m.schaechte) {
    if (!sch.auslass) continue;
    Beschreibung(zeilen, sch.schacht, sch.knoten, "Schacht");
    const std::string& sohle = namen.knotensohle.at(sch.schacht).text;
    switch (m.auslass) {
      case SwmmAuslass::Normal:
        zeilen.Zeile({sch.knoten, sohle, "NORMAL", "NO"});
        break;
      case SwmmAuslass::Frei:
        zeilen.Zeile({sch.knoten, sohle, "FREE", "NO"});
        break;
      case SwmmAuslass::Pegel:
        zeilen.Zeile({sch.knoten, sohle, "FIXED", Zahl(m.pegel, 3), "NO"});
        break;
    }
  }
  zeilen.Schreiben(s);
}

// Every reach a conduit between its manholes and its written inverts, with
// its length and Manning n.
void LeitungenSchreiben(std::string& s, const Projekt& p, const Schachtnetz& netz,
                        const Modellnamen& namen, const std::vector<SwmmHaltung>& haltungen) {
  s += "\n[CONDUITS]\n;;Haltung, oberer und unterer Schacht, Länge [m], Manning n, Sohle oben und "
       "unten [m], 0, 0\n";
  Zeilen zeilen;
  std::size_t nr = 0;
  for (const Netzhaltung& h : netz.haltungen) {
    const Kanal& k = p.Kanaele(h.kanal);
    const Modellnamen::Sohlen& sohlen = namen.sohlen.at(h.kanal);
    Beschreibung(zeilen, h.haltung, namen.Leitung(h.kanal), "Haltung");
    zeilen.Zeile({namen.Leitung(h.kanal), namen.Knoten(h.oben), namen.Knoten(h.unten),
                  Zahl(k.Laenge.wert(), 3), Zahl(haltungen[nr].manning, 7), sohlen.oben,
                  sohlen.unten, "0", "0"});
    ++nr;
  }
  zeilen.Schreiben(s);
}

// Every conduit a circle of its diameter.
void ProfileSchreiben(std::string& s, const Projekt& p, const Schachtnetz& netz,
                      const Modellnamen& namen) {
  s += "\n[XSECTIONS]\n;;Haltung, Kreisprofil, DN [m], 0, 0, 0, 1\n";
  Zeilen zeilen;
  for (const Netzhaltung& h : netz.haltungen)
    zeilen.Zeile({namen.Leitung(h.kanal), "CIRCULAR", Zahl(p.Kanaele(h.kanal).DN.wert(), 3), "0",
                  "0", "0", "1"});
  zeilen.Schreiben(s);
}

// At every reach's upper manhole a constant inflow of its Qgesamt less its
// inflows' Qgesamt (0 where that is negative), summed by manhole.
void ZufluesseSchreiben(std::string& s, const Schachtnetz& netz, const Modellnamen& namen,
                        const Erfassung& erfassung) {
  const Projekt& p = erfassung.projekt();
  // A flow-time project's Qgesamt is that of its method: said where it
  // stands.
  s += "\n[INFLOWS]\n;;Schacht, Abfluss, gleichbleibend, Zufluss [l/s]";
  s += p.fliesszeit ? " aus Qgesamt des Fließzeitverfahrens\n" : "\n";
  std::map<std::string, long double> zufluss;
  for (const Netzhaltung& h : netz.haltungen) {
    long double q = p.Kanaele(h.kanal).Qgesamt.wert();
    for (int z : erfassung.GueltigeZufluesse(h.kanal)) q -= p.Kanaele(z).Qgesamt.wert();
    zufluss[h.oben] += std::max(q, 0.0L) * Tausend;
  }
  Zeilen zeilen;
  for (const Netzschacht& sch : netz.schaechte) {
    auto it = zufluss.find(sch.name);
    if (it == zufluss.end() || sch.auslass) continue;
    zeilen.Zeile(
        {namen.Knoten(sch.name), "FLOW", "\"\"", "FLOW", "1.0", "1.0", Zahl(it->second, 3)});
  }
  zeilen.Schreiben(s);
}

// The storm's one rain gauge: the depth of every 5-minute step (VOLUME, mm)
// from the time series of the storm.
void RegenmesserSchreiben(std::string& s) {
  s += "\n[RAINGAGES]\n;;Regenschreiber, Regenhöhe je Schritt, Schritt [h:mm], 1.0, Zeitreihe\n";
  Zeilen zeilen;
  zeilen.Zeile({"Regen", "VOLUME", "0:05", "1.0", "TIMESERIES", "Modellregen"});
  zeilen.Schreiben(s);
}

// One subcatchment per reach with areas, named as its conduit and draining
// to its upper manhole: the area Fl2 + Fl3 + Fl4 in ha, its impervious
// share the areas' mean runoff coefficient (Σ Fl · Psi / Σ Fl), so that the
// rain runs off as the design's Psi says; width 2 · L (the areas drain to
// the reach from both sides along its length), slope the larger of Js and
// 1 % (roofs and streets keep their cross fall where the reach is flat).
// The impervious part has no depression storage (Psi holds the losses
// already), the pervious part takes every rain (Horton at a constant
// 1000 mm/h, beyond any KOSTRA intensity).
void FlaechenSchreiben(std::string& s, const Projekt& p, const Schachtnetz& netz,
                       const Modellnamen& namen) {
  Zeilen flaechen, teile, versickerung;
  for (const Netzhaltung& h : netz.haltungen) {
    const Kanal& k = p.Kanaele(h.kanal);
    const long double flaeche = k.Fl2.wert() + k.Fl3.wert() + k.Fl4.wert();
    if (!(flaeche > 0)) continue;
    const long double psi = (k.Fl2.wert() * p.Psi[2].wert() + k.Fl3.wert() * p.Psi[3].wert() +
                             k.Fl4.wert() * p.Psi[4].wert()) /
                            flaeche;
    const std::string& name = namen.Leitung(h.kanal);
    Beschreibung(flaechen, h.haltung, name, "Haltung");
    flaechen.Zeile({name, "Regen", namen.Knoten(h.oben), Zahl(flaeche, 4),
                    Zahl(std::clamp(psi, 0.0L, 1.0L) * 100, 2), Zahl(2 * k.Laenge.wert(), 2),
                    Zahl(std::max(k.Js.wert() * 100, 1.0L), 3), "0"});
    teile.Zeile({name, "0.013", "0.15", "0", "0", "100", "OUTLET"});
    versickerung.Zeile({name, "1000", "1000", "4", "7", "0"});
  }
  s += "\n[SUBCATCHMENTS]\n;;Haltung, Regenschreiber, oberer Schacht, Fläche [ha], befestigt [%], "
       "Breite [m], Neigung [%], 0\n";
  flaechen.Schreiben(s);
  s += "\n[SUBAREAS]\n;;Haltung, n befestigt, n unbefestigt, Muldenverlust befestigt und "
       "unbefestigt [mm], ohne Muldenverlust [%], Abfluss\n";
  teile.Schreiben(s);
  s += "\n[INFILTRATION]\n;;Haltung, Horton: größte und kleinste Rate [mm/h], Abnahme [1/h], "
       "Trockenzeit [d], 0\n";
  versickerung.Schreiben(s);
}

// At every manhole the waste water of the reaches that start there, Qsh +
// Qsg of their own areas, as a constant dry-weather inflow (the design's
// flows, which are the peak hour's, for the whole storm).
void TrockenwetterSchreiben(std::string& s, const Projekt& p, const Schachtnetz& netz,
                            const Modellnamen& namen) {
  std::map<std::string, long double> zufluss;
  for (const Netzhaltung& h : netz.haltungen) {
    const Kanal& k = p.Kanaele(h.kanal);
    zufluss[h.oben] += (k.Qsh.wert() + k.Qsg.wert()) * Tausend;
  }
  s += "\n[DWF]\n;;Schacht, Abfluss, Schmutzwasser Qsh + Qsg [l/s]\n";
  Zeilen zeilen;
  for (const Netzschacht& sch : netz.schaechte) {
    auto it = zufluss.find(sch.name);
    if (it == zufluss.end() || sch.auslass || !(it->second > 0)) continue;
    zeilen.Zeile({namen.Knoten(sch.name), "FLOW", Zahl(it->second, 3)});
  }
  zeilen.Schreiben(s);
}

// The storm's depth in every step from its start, and none after its end.
void ZeitreiheSchreiben(std::string& s, const SwmmModellregen& r) {
  s += "\n[TIMESERIES]\n;;Modellregen, Zeit [h:mm], Regenhöhe im Schritt [mm]\n";
  Zeilen zeilen;
  auto zeit = [](std::size_t schritt) {
    const std::size_t minuten = schritt * SwmmRegenschritt;
    return std::to_string(minuten / 60) + ":" + (minuten % 60 < 10 ? "0" : "") +
           std::to_string(minuten % 60);
  };
  for (std::size_t i = 0; i < r.hoehen.size(); ++i)
    zeilen.Zeile({"Modellregen", zeit(i), Zahl(r.hoehen[i], 4)});
  zeilen.Zeile({"Modellregen", zeit(r.hoehen.size()), "0"});
  zeilen.Schreiben(s);
}

// The places of the manholes, where every one has a place.
void OrteSchreiben(std::string& s, const Schachtnetz& netz, const Modellnamen& namen) {
  if (!std::all_of(netz.schaechte.begin(), netz.schaechte.end(),
                   [](const Netzschacht& x) { return x.rechtswert.has_value(); }))
    return;
  s += "\n[COORDINATES]\n;;Schacht, Rechtswert, Hochwert\n";
  Zeilen zeilen;
  for (const Netzschacht& sch : netz.schaechte)
    zeilen.Zeile(
        {namen.Knoten(sch.name), Zahl(sch.rechtswert->wert(), 3), Zahl(sch.hochwert->wert(), 3)});
  zeilen.Schreiben(s);
}

}  // namespace

SwmmModell SwmmSchreiben(const Projekt& p, const Register& r, const SwmmOptionen& o) {
  SwmmModell m;
  m.modellregen = o.regen != nullptr;
  m.auslass = o.auslass;
  m.pegel = o.pegel;
  Schachtnetz netz;
  if (!SchachtnetzFuerDieAusgabe(r, p, "kein SWMM-Modell", netz, m.fehler, m.hinweise)) return m;
  Modellnamen namen;
  if (!Benennen(p, netz, namen, m)) return m;
  SchaechteErfassen(p, netz, namen, m);
  const Erfassung erfassung(p);
  ZeitenBestimmen(erfassung, o.regen, m);

  std::string& s = m.inp;
  TitelSchreiben(s, o);
  OptionenSchreiben(s, m);
  BerichtSchreiben(s);
  if (o.regen) {
    RegenmesserSchreiben(s);
    FlaechenSchreiben(s, p, netz, namen);
  }
  SchaechteSchreiben(s, m, namen);
  AuslaesseSchreiben(s, m, namen);
  LeitungenSchreiben(s, p, netz, namen, m.haltungen);
  ProfileSchreiben(s, p, netz, namen);
  if (o.regen) {
    TrockenwetterSchreiben(s, p, netz, namen);
    ZeitreiheSchreiben(s, *o.regen);
  } else {
    ZufluesseSchreiben(s, netz, namen, erfassung);
  }
  OrteSchreiben(s, netz, namen);
  return m;
}

// ---- the design storm ------------------------------------------------------

std::optional<SwmmModellregen> SwmmEulerZwei(const KostraReihe& reihe, int dauer,
                                             std::string& fehler) {
  if (dauer <= 0 || dauer % SwmmRegenschritt != 0) {
    fehler = "Die Dauer des Modellregens " + Ganz(dauer) + " min ist kein Vielfaches von " +
             Ganz(SwmmRegenschritt) + " min.";
    return std::nullopt;
  }
  SwmmModellregen r{reihe.ausgabe, reihe.zelle, reihe.jahre, dauer, {}, 0, 0};
  const std::size_t n = static_cast<std::size_t>(dauer / SwmmRegenschritt);
  std::vector<long double> zuwachs;
  long double vorher = 0;
  for (std::size_t i = 1; i <= n; ++i) {
    const std::optional<long double> h =
        KostraHoehe(reihe, static_cast<long double>(i * SwmmRegenschritt));
    if (!h) {
      fehler = "Die KOSTRA-Reihe hat keine Regenhöhe für " +
               Ganz(static_cast<long long>(i) * SwmmRegenschritt) + " min (Dauern " +
               Ganz(reihe.stufen.front().dauer) + " bis " + Ganz(reihe.stufen.back().dauer) +
               " min).";
      return std::nullopt;
    }
    zuwachs.push_back(*h - vorher);
    vorher = *h;
  }
  r.summe = vorher;
  std::stable_sort(zuwachs.begin(), zuwachs.end(), std::greater<>());
  // The largest in the step that ends at or after D / 3, the next ones after
  // it; the rest before it, the largest of them next to it.
  r.spitze = (n + 2) / 3 - 1;
  r.hoehen.assign(n, 0);
  std::size_t j = 0;
  for (std::size_t i = r.spitze; i < n; ++i) r.hoehen[i] = zuwachs[j++];
  for (std::size_t i = r.spitze; i-- > 0;) r.hoehen[i] = zuwachs[j++];
  return r;
}

int SwmmRegendauer(const KostraReihe& reihe, long double laengsteFliesszeitSekunden) {
  const long double ziel = std::max(60.0L, 2 * laengsteFliesszeitSekunden / 60);
  for (const KostraStufe& st : reihe.stufen)
    if (st.dauer >= ziel - 1e-9L) return st.dauer;
  return reihe.stufen.empty() ? 60 : reihe.stufen.back().dauer;
}

// ---- the report ---------------------------------------------------------

namespace {

std::vector<std::string> Woerter(std::string_view zeile) {
  std::vector<std::string> w;
  std::size_t a = 0;
  while (a < zeile.size()) {
    while (a < zeile.size() && std::isspace(static_cast<unsigned char>(zeile[a]))) ++a;
    std::size_t e = a;
    while (e < zeile.size() && !std::isspace(static_cast<unsigned char>(zeile[e]))) ++e;
    if (e > a) w.emplace_back(zeile.substr(a, e - a));
    a = e;
  }
  return w;
}

}  // namespace

const SwmmLeitung* SwmmBericht::Leitung(std::string_view name) const {
  for (const SwmmLeitung& l : leitungen)
    if (Gross(l.name) == Gross(name)) return &l;
  return nullptr;
}

const SwmmKnoten* SwmmBericht::Knoten(std::string_view name) const {
  for (const SwmmKnoten& k : knoten)
    if (Gross(k.name) == Gross(name)) return &k;
  return nullptr;
}

namespace {

// The tables of the report that are read, each under its title.
enum class Tafel { Keine, Querschnitt, Abfluss, Ueberstau, Flut, Tiefe };

Tafel TafelDesTitels(const std::vector<std::string>& w) {
  if (w.size() != 3 || w[2] != "Summary") return Tafel::Keine;
  if (w[0] == "Cross" && w[1] == "Section") return Tafel::Querschnitt;
  if (w[0] == "Link" && w[1] == "Flow") return Tafel::Abfluss;
  if (w[0] == "Node" && w[1] == "Surcharge") return Tafel::Ueberstau;
  if (w[0] == "Node" && w[1] == "Flooding") return Tafel::Flut;
  if (w[0] == "Node" && w[1] == "Depth") return Tafel::Tiefe;
  return Tafel::Keine;
}

// The report read line by line, nothing of it kept but what it says of the
// model: its memory is that of the conduits and junctions it names (at
// most SwmmNamenHoechstens of each) and of the messages kept.
class Berichtleser {
 public:
  explicit Berichtleser(SwmmBericht& b) : b_(b) {}

  // A line, `ganz` where its line break follows: the last line of a
  // report cut short never closes a table.
  void Zeile(std::string_view z, bool ganz) {
    const std::vector<std::string> w = Woerter(z);
    Meldung(z, w);
    if (tafel_ != Tafel::Keine) Tafelzeile(z, w, ganz);
    if (const Tafel neu = TafelDesTitels(w); neu != Tafel::Keine) {
      // The rows follow the dashed lines under the title: one where the
      // head stands above the line, two where it stands between them.
      tafel_ = neu;
      linien_ = neu == Tafel::Querschnitt ? 1 : 2;
      striche_ = 0;
    }
  }

 private:
  void Meldung(std::string_view z, const std::vector<std::string>& w) {
    auto behalten = [](std::vector<std::string>& zeilen, std::size_t& weitere,
                       std::string_view zeile) {
      if (zeilen.size() < SwmmMeldungenHoechstens) {
        zeilen.emplace_back(zeile);
      } else {
        ++weitere;
      }
    };
    if (!w.empty() && w[0] == "ERROR")
      behalten(b_.fehler, b_.weitereFehler, z.substr(z.find("ERROR")));
    if (!w.empty() && w[0] == "WARNING")
      behalten(b_.warnungen, b_.weitereWarnungen, z.substr(z.find("WARNING")));
    // The head: "EPA STORM WATER MANAGEMENT MODEL - VERSION 5.2 (Build 5.2.4)".
    if (b_.version.empty() && z.find("STORM WATER MANAGEMENT MODEL") != std::string_view::npos)
      for (std::size_t i = 0; i + 1 < w.size(); ++i)
        if (w[i] == "VERSION" || w[i] == "(Build") {
          b_.version = w[i + 1];
          if (!b_.version.empty() && b_.version.back() == ')') b_.version.pop_back();
        }
    if (z.find("Flow Routing Continuity") != std::string_view::npos) kontinuitaet_ = &b_.kontinuitaetsfehler;
    if (z.find("Runoff Quantity Continuity") != std::string_view::npos)
      kontinuitaet_ = &b_.kontinuitaetOberflaeche;
    if (kontinuitaet_ && z.find("Continuity Error (%)") != std::string_view::npos) {
      if (!w.empty()) *kontinuitaet_ = LiesReal(w.back());
      kontinuitaet_ = nullptr;
    }
  }

  // A line of the open table: its head up to the dashed lines, then its
  // rows up to the first empty line, which closes it whole. "No nodes
  // were ..." in the head is a whole table without rows.
  void Tafelzeile(std::string_view z, const std::vector<std::string>& w, bool ganz) {
    if (striche_ < linien_) {
      if (z.find("-----") != std::string_view::npos) ++striche_;
      if (ganz && z.find("No nodes were") != std::string_view::npos) Schliessen();
      return;
    }
    if (w.empty()) {
      if (ganz) Schliessen();
      tafel_ = Tafel::Keine;
      return;
    }
    Reihe(w);
  }

  void Schliessen() {
    if (tafel_ == Tafel::Abfluss) b_.abflusstabelle = true;
    if (tafel_ == Tafel::Ueberstau) b_.ueberstautabelle = true;
    if (tafel_ == Tafel::Flut) b_.flutabelle = true;
    if (tafel_ == Tafel::Tiefe) b_.tiefentabelle = true;
    tafel_ = Tafel::Keine;
  }

  void Reihe(const std::vector<std::string>& r) {
    switch (tafel_) {
      case Tafel::Querschnitt:
        if (r.size() >= 8)
          if (SwmmLeitung* l = Leitung(r[0])) l->vollAbfluss = LiesReal(r.back());
        return;
      case Tafel::Abfluss:
        // A conduit's row: its largest flow third, its largest velocity
        // sixth, its largest flow and depth as shares of the full pipe's
        // seventh and eighth.
        if (r.size() < 8 || r[1] != "CONDUIT") return;
        if (SwmmLeitung* l = Leitung(r[0])) {
          l->maxAbfluss = LiesReal(r[2]);
          l->maxGeschwindigkeit = LiesReal(r[5]);
          l->maxVollAbfluss = LiesReal(r[6]);
          l->maxVollTiefe = LiesReal(r[7]);
        }
        return;
      case Tafel::Ueberstau:
        // A manhole's row: the hours surcharged third, the height above the
        // highest crown fourth.
        if (r.size() < 5) return;
        if (SwmmKnoten* k = Knoten(r[0])) {
          k->ueberstaut = true;
          k->ueberstauStunden = LiesReal(r[2]).value_or(0);
          k->ueberKrone = LiesReal(r[3]).value_or(0);
        }
        return;
      case Tafel::Flut:
        // A manhole's row: the hours flooded second, the largest rate
        // third, the volume lost sixth.
        if (r.size() < 6) return;
        if (SwmmKnoten* k = Knoten(r[0])) {
          k->geflutet = true;
          k->flutStunden = LiesReal(r[1]).value_or(0);
          k->flutRate = LiesReal(r[2]).value_or(0);
          k->flutVolumen = LiesReal(r[5]).value_or(0);
        }
        return;
      case Tafel::Tiefe:
        // A node's row: the highest water level (Maximum HGL) fifth.
        if (r.size() < 8) return;
        if (SwmmKnoten* k = Knoten(r[0])) k->maxWasserspiegel = LiesReal(r[4]);
        return;
      case Tafel::Keine:
        return;
    }
  }

  // The entry of that name, a new one while there are fewer than the most
  // kept; nullptr beyond.
  SwmmLeitung* Leitung(const std::string& name) {
    auto [wo, neu] = leitungVon_.emplace(name, b_.leitungen.size());
    if (neu) {
      if (b_.leitungen.size() >= SwmmNamenHoechstens) {
        leitungVon_.erase(wo);
        return nullptr;
      }
      b_.leitungen.push_back({name, {}, {}, {}, {}, {}});
    }
    return &b_.leitungen[wo->second];
  }
  SwmmKnoten* Knoten(const std::string& name) {
    auto [wo, neu] = knotenVon_.emplace(name, b_.knoten.size());
    if (neu) {
      if (b_.knoten.size() >= SwmmNamenHoechstens) {
        knotenVon_.erase(wo);
        return nullptr;
      }
      SwmmKnoten k;
      k.name = name;
      b_.knoten.push_back(std::move(k));
    }
    return &b_.knoten[wo->second];
  }

  SwmmBericht& b_;
  Tafel tafel_ = Tafel::Keine;
  int linien_ = 0, striche_ = 0;
  std::optional<long double>* kontinuitaet_ = nullptr;  // the continuity error being read
  std::unordered_map<std::string, std::size_t> leitungVon_, knotenVon_;
};

}  // namespace

SwmmBericht SwmmBerichtLesen(std::string_view rpt) {
  SwmmBericht b;
  Berichtleser leser(b);
  for (std::size_t a = 0; a < rpt.size();) {
    std::size_t e = rpt.find('\n', a);
    if (e == std::string_view::npos) e = rpt.size();
    std::string_view z = rpt.substr(a, e - a);
    const bool ganz = e < rpt.size();
    if (!z.empty() && z.back() == '\r') z.remove_suffix(1);
    leser.Zeile(z, ganz);
    a = e + 1;
  }
  return b;
}

std::string SwmmErgebnisseFehlen(const SwmmModell& m, const SwmmBericht& b) {
  if (!b.abflusstabelle) return "keine vollständige Tabelle Link Flow Summary";
  for (const SwmmHaltung& h : m.haltungen) {
    const SwmmLeitung* l = b.Leitung(h.leitung);
    if (!l || !l->maxAbfluss)
      return "keine Zeile der Leitung " + h.leitung + " in der Link Flow Summary";
  }
  if (!b.ueberstautabelle) return "keine vollständige Tabelle Node Surcharge Summary";
  if (!b.flutabelle) return "keine vollständige Tabelle Node Flooding Summary";
  if (!b.tiefentabelle) return "keine vollständige Tabelle Node Depth Summary";
  for (const SwmmSchacht& s : m.schaechte) {
    const SwmmKnoten* k = b.Knoten(s.knoten);
    if (!k || !k->maxWasserspiegel)
      return "keine Zeile des Schachts " + s.knoten + " in der Node Depth Summary";
  }
  return {};
}

std::vector<SwmmVergleich> SwmmVergleichen(const Projekt& p, const SwmmModell& modell,
                                           const SwmmBericht& bericht) {
  std::vector<SwmmVergleich> v;
  for (const SwmmHaltung& h : modell.haltungen) {
    const Kanal& k = p.Kanaele(h.kanal);
    SwmmVergleich z;
    z.haltung = &h;
    z.qgqv = k.Qvoll > 0 ? k.Qgesamt.wert() / k.Qvoll.wert() : 0;
    z.leitung = bericht.Leitung(h.leitung);
    z.oben = bericht.Knoten(h.knoten);
    z.unten = bericht.Knoten(h.knotenUnten);
    v.push_back(z);
  }
  return v;
}

std::string SwmmVersion(const SwmmBericht& b) {
  return b.version.empty() ? "EPA SWMM 5" : "EPA SWMM " + SwmmZeile(b.version);
}

std::vector<SwmmSchachtbefund> SwmmSchaechteBeurteilen(const SwmmModell& m, const SwmmBericht& b,
                                                       long double freibord) {
  std::vector<SwmmSchachtbefund> befunde;
  for (const SwmmSchacht& s : m.schaechte) {
    if (s.auslass) continue;
    SwmmSchachtbefund f;
    f.schacht = &s;
    if (const SwmmKnoten* k = b.Knoten(s.knoten)) {
      f.wasserspiegel = k->maxWasserspiegel;
      f.geflutet = k->geflutet;
      f.flutRate = k->flutRate;
      f.flutVolumen = k->flutVolumen * Tausend;
    }
    if (f.wasserspiegel) {
      f.ueberKrone = std::max(0.0L, *f.wasserspiegel - s.krone);
      f.freibord = f.geflutet ? 0.0L : s.gelaende - *f.wasserspiegel;
    }
    f.versagt = f.geflutet || (f.freibord && WieGezeigt(*f.freibord, 2) < freibord);
    befunde.push_back(f);
  }
  return befunde;
}

std::string SwmmUeberstautext(const std::vector<SwmmSchachtbefund>& befunde,
                              long double freibord) {
  std::string geflutet, knapp;
  for (const SwmmSchachtbefund& f : befunde) {
    std::string& liste = f.geflutet ? geflutet : knapp;
    if (!f.versagt) continue;
    liste += (liste.empty() ? "" : ", ") + f.schacht->schacht;
  }
  const std::string grenze = Fest(freibord, 0, 2) + " m";
  std::string t = "Ergebnis: " + Ganz(static_cast<long long>(befunde.size())) +
                  (befunde.size() == 1 ? " Schacht; " : " Schächte; ");
  if (geflutet.empty() && knapp.empty())
    return t + "keiner überflutet, jeder mindestens " + grenze + " unter dem Gelände.";
  t += geflutet.empty() ? "keiner überflutet" : "überflutet: " + geflutet;
  if (!knapp.empty()) t += "; Freibord unter " + grenze + ": " + knapp;
  return t + ".";
}

SwmmErgebnis SwmmZusammenfassen(const std::vector<SwmmVergleich>& vergleich) {
  SwmmErgebnis e;
  e.haltungen = static_cast<int>(vergleich.size());
  for (const SwmmVergleich& v : vergleich) {
    if (v.oben && v.oben->ueberstaut) ++e.ueberstaut;
    if (v.oben && v.oben->geflutet) ++e.geflutet;
  }
  return e;
}

std::string SwmmErgebnistext(const SwmmErgebnis& e) {
  std::string t = Ganz(e.haltungen) + (e.haltungen == 1 ? " Haltung; " : " Haltungen; ");
  if (e.ueberstaut == 0) {
    t += "kein oberer Schacht überstaut";
  } else {
    t += Ganz(e.ueberstaut) +
         (e.ueberstaut == 1 ? " oberer Schacht überstaut" : " obere Schächte überstaut");
  }
  t += e.geflutet == 0 ? ", keiner überflutet." : ", " + Ganz(e.geflutet) + " überflutet.";
  return t;
}

std::string SwmmSuchen(const std::string& gewaehlt, std::string& fehler) {
  const char* umgebung = std::getenv("KANALPLAN_SWMM");
  const char* pfad = std::getenv("PATH");
  const std::string wahl = gewaehlt.empty() && umgebung ? umgebung : gewaehlt;
  std::string programm = ProgrammSuchen(wahl, SwmmNamen, pfad ? pfad : "");
  if (programm.empty())
    fehler = wahl.empty()
                 ? "Kein SWMM gefunden: runswmm oder swmm5 nicht auf PATH (oder --swmm "
                   "PROGRAMM, KANALPLAN_SWMM). EPA SWMM 5 ist frei: "
                   "github.com/USEPA/Stormwater-Management-Model."
                 : "Das SWMM-Programm " + wahl + " ist nicht ausführbar oder nicht zu finden.";
  return programm;
}

bool SwmmRechnen(const SwmmModell& m, const std::string& programm, int sekunden,
                 SwmmBericht& bericht, std::vector<std::string>& fehler) {
  Arbeitsverzeichnis arbeit;
  std::string grund;
  if (!arbeit.Anlegen(grund) || !arbeit.DateiAnlegen("modell.inp", m.inp, grund)) {
    fehler.push_back(grund);
    return false;
  }
  const std::string rpt = arbeit.pfad() + "/modell.rpt";
  const Programmlauf ende = ProgrammAusfuehren(
      {programm, arbeit.pfad() + "/modell.inp", rpt, arbeit.pfad() + "/modell.out"}, arbeit,
      "swmm.log", sekunden);
  const std::string wer = "SWMM (" + programm + ")";
  if (!ende.gestartet) {
    fehler.push_back("SWMM kann nicht gestartet werden: " + ende.grund + ".");
    return false;
  }
  if (ende.zeitAbgelaufen) {
    fehler.push_back(wer + " hat nicht in " + Ganz(sekunden) + " Sekunden gerechnet.");
    return false;
  }
  if (ende.unterbrochen) {
    fehler.push_back("Die Rechnung wurde unterbrochen.");
    return false;
  }
  std::string text;
  const int nr = DateiLesen(rpt, text, SwmmBerichtHoechstens + 1);
  const std::string zeile = ende.letzteZeile.empty() ? "" : ": " + ende.letzteZeile;
  if (nr != 0 || text.empty()) {
    fehler.push_back(wer + " endete " + ende.Wie() + " ohne Bericht" + zeile + ".");
    return false;
  }
  if (text.size() > SwmmBerichtHoechstens) {
    fehler.push_back(wer + " schrieb einen Bericht über " +
                     Ganz(static_cast<long long>(SwmmBerichtHoechstens >> 20)) +
                     " MiB; der wird nicht gelesen.");
    return false;
  }
  bericht = SwmmBerichtLesen(text);
  // The engine ends with 0 also when the input has errors: its report says so.
  if (!bericht.fehler.empty()) {
    fehler.push_back("SWMM meldet Fehler im Modell:");
    for (const std::string& f : bericht.fehler) fehler.push_back("  " + f);
    if (bericht.weitereFehler > 0)
      fehler.push_back("  (und " + Ganz(static_cast<long long>(bericht.weitereFehler)) +
                       " weitere)");
    return false;
  }
  if (!ende.gut()) {
    fehler.push_back(wer + " endete " + ende.Wie() + zeile + ".");
    return false;
  }
  if (const std::string fehlt = SwmmErgebnisseFehlen(m, bericht); !fehlt.empty()) {
    fehler.push_back(wer + " schrieb keine Ergebnisse: sein Bericht hat " + fehlt + ".");
    return false;
  }
  return true;
}

}  // namespace kanalnetz::plan
