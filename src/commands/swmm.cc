// kanalplan swmm: the design as an EPA SWMM 5 model; with --rechnen run by
// the engine and its answer set beside the design, reach by reach.
#include "exchange/swmm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "commands/befehl.h"
#include "network/netz.h"
#include "project/zahlen.h"
#include "rules/regeln.h"

namespace kanalnetz::plan {

namespace {

constexpr Befehlsoption Optionen[] = {
    {.option = Option::Datei,
     .wert = "DATEI.inp",
     .hilfe = "in die Datei statt auf die Standardausgabe"},
    {.option = Option::Auslass,
     .wert = "frei|normal|PEGEL",
     .hilfe = "Auslässe mit der Normalabflusstiefe ihrer Haltung (ohne\n"
              "Angabe), frei (FREE) oder mit dem festen Wasserstand PEGEL\n"
              "in m"},
    {.option = Option::Titel,
     .wert = "TEXT",
     .hilfe = "eine Zeile unter dem Projektnamen in [TITLE]"},
    {.option = Option::Modellregen,
     .hilfe = "Überstaunachweis: ein Modellregen Euler Typ II aus KOSTRA-DWD\n"
              "auf eine Teilfläche je Haltung, dazu das Schmutzwasser jedes\n"
              "Schachts"},
    {.option = Option::Kostra,
     .wert = "QUELLE",
     .hilfe = "die KOSTRA-Tabellen (ein Verzeichnis oder Dateien durch \",\")"},
    {.option = Option::Zelle, .wert = "INDEX_RC"},
    {.option = Option::Wiederkehrzeit, .wert = "J"},
    {.option = Option::Regendauer,
     .wert = "MIN",
     .hilfe = "die Dauer des Modellregens, sonst das Größere von 60 min und\n"
              "der doppelten längsten Fließzeit, auf eine Dauer der Tabellen\n"
              "aufgerundet"},
    {.option = Option::Stationaer,
     .hilfe = "die Nachrechnung mit gleichbleibenden Zuflüssen (ohne\n"
              "--modellregen ohnehin)"},
    {.option = Option::Rechnen,
     .hilfe = "das Modell mit SWMM rechnen: je Schacht höchster Wasserspiegel,\n"
              "Überstau, Freibord und Überflutung, je Haltung Qmax, Qmax/Qvoll,\n"
              "hmax/DN neben h/DN des Entwurfs und vmax, Kontinuitätsfehler;\n"
              "mit -o bleibt die Eingabedatei"},
    {.option = Option::Swmm,
     .wert = "PROGRAMM",
     .hilfe = "das SWMM-Programm, sonst KANALPLAN_SWMM, sonst runswmm\n"
              "oder swmm5 auf PATH"},
    {.option = Option::Regeln,
     .wert = "DATEI",
     .hilfe = "das Freibord (freibord) aus der Regeldatei, sonst 0,00 m"},
};

// A table for the console: every column as wide as its widest entry, two
// blanks apart, the first `links` columns (names) left-aligned, the others
// (numbers) right-aligned.
std::string Tafeltext(const std::vector<std::vector<std::string>>& zeilen, std::size_t links) {
  std::vector<std::size_t> breite;
  for (const auto& z : zeilen)
    for (std::size_t i = 0; i < z.size(); ++i) {
      if (breite.size() <= i) breite.push_back(0);
      breite[i] = std::max(breite[i], Zeichenzahl(z[i]));
    }
  std::string t;
  for (const auto& z : zeilen) {
    std::string zeile;
    for (std::size_t i = 0; i < z.size(); ++i) {
      const std::string luecke(breite[i] - Zeichenzahl(z[i]), ' ');
      zeile += (i > 0 ? "  " : "") + (i < links ? z[i] + luecke : luecke + z[i]);
    }
    while (!zeile.empty() && zeile.back() == ' ') zeile.pop_back();
    t += zeile + "\n";
  }
  return t;
}

std::string Wert(const std::optional<long double>& x, int stellen) {
  return x ? Fest(*x, 0, stellen) : std::string("–");
}

// The outfalls' boundary as the report's head names it.
std::string Auslasstext(const SwmmModell& m) {
  switch (m.auslass) {
    case SwmmAuslass::Normal:
      return "Auslass NORMAL (Normalabflusstiefe)";
    case SwmmAuslass::Frei:
      return "Auslass FREE (frei)";
    case SwmmAuslass::Pegel:
      return "Auslass FIXED, Wasserstand " + Fest(m.pegel, 0, 3) + " m";
  }
  return {};
}

std::string Kontinuitaetstext(const SwmmBericht& b) {
  std::string t = "Kontinuitätsfehler der Abflussberechnung: " +
                  (b.kontinuitaetsfehler ? Fest(*b.kontinuitaetsfehler, 0, 3) + " %"
                                         : std::string("nicht berichtet"));
  if (b.kontinuitaetOberflaeche)
    t += ", des Oberflächenabflusses: " + Fest(*b.kontinuitaetOberflaeche, 0, 3) + " %";
  return t + "\n";
}

// The water level and the freeboard of a node: "97.35", "1.65" or "–".
std::pair<std::string, std::string> Spiegeltext(const SwmmKnoten* k, const SwmmSchacht* s) {
  if (!k || !k->maxWasserspiegel) return {"–", "–"};
  return {Fest(*k->maxWasserspiegel, 0, 2),
          s ? Fest(k->geflutet ? 0.0L : s->gelaende - *k->maxWasserspiegel, 0, 2) : "–"};
}

const SwmmSchacht* SchachtDesKnotens(const SwmmModell& m, const std::string& knoten) {
  for (const SwmmSchacht& s : m.schaechte)
    if (s.knoten == knoten) return &s;
  return nullptr;
}

// The steady re-check: a line per reach, our design beside SWMM's answer,
// and its summary, which goes to `ergebnis` as well.
std::string Vergleichstext(const Projekt& p, const SwmmModell& m, const SwmmBericht& b,
                           SwmmErgebnis& ergebnis) {
  std::string t = SwmmVersion(b) + ": dynamische Welle, " + Fest(m.dauerStunden, 0, 0) +
                  " h gleichbleibender Zufluss, Rechenschritt " + Fest(m.schrittSekunden, 0, 1) +
                  " s; " + Auslasstext(m) + "\n\n";
  std::vector<std::vector<std::string>> zeilen = {
      {"Kanal", "Haltung", "Schacht", "Qg/Qv", "Qmax", "Qmax/Qvoll", "h/DN", "hmax/DN", "vges",
       "vmax", "WSp oben", "Freibord", "WSp unten", "Freibord", "Überstau", "überflutet"},
      {"", "", "", "", "[l/s]", "", "", "", "[m/s]", "[m/s]", "[m]", "[m]", "[m]", "[m]", "", ""}};
  const std::vector<SwmmVergleich> vergleich = SwmmVergleichen(p, m, b);
  for (const SwmmVergleich& v : vergleich) {
    const Kanal& k = p.Kanaele(v.haltung->kanal);
    const SwmmLeitung* l = v.leitung;
    const auto [wspOben, freibordOben] =
        Spiegeltext(v.oben, SchachtDesKnotens(m, v.haltung->knoten));
    const auto [wspUnten, freibordUnten] =
        Spiegeltext(v.unten, SchachtDesKnotens(m, v.haltung->knotenUnten));
    const bool stau = v.oben && v.oben->ueberstaut, flut = v.oben && v.oben->geflutet;
    zeilen.push_back(
        {Ganz(v.haltung->kanal), v.haltung->haltung, v.haltung->schacht, Fest(v.qgqv, 0, 3),
         Wert(l ? l->maxAbfluss : std::nullopt, 2), Wert(l ? l->maxVollAbfluss : std::nullopt, 2),
         Fest(k.DN > 0 ? k.hges.wert() / k.DN.wert() : 0, 0, 2),
         Wert(l ? l->maxVollTiefe : std::nullopt, 2), Fest(k.vges.wert(), 0, 2),
         Wert(l ? l->maxGeschwindigkeit : std::nullopt, 2), wspOben, freibordOben, wspUnten,
         freibordUnten,
         stau ? Fest(v.oben->ueberKrone, 0, 2) + " m, " + Fest(v.oben->ueberstauStunden, 0, 2) +
                    " h"
              : "nein",
         flut ? "ja, " + Fest(v.oben->flutRate, 0, 2) + " l/s" : "nein"});
  }
  // The names and the verdicts left-aligned: the numbers between them right.
  t += Tafeltext(zeilen, 3);
  t += "\n" + Kontinuitaetstext(b);
  ergebnis = SwmmZusammenfassen(vergleich);
  t += "Ergebnis: " + SwmmErgebnistext(ergebnis) + "\n";
  return t;
}

// The Überstau check: a line per manhole and per reach, and its verdict.
std::string Ueberstautext(const Projekt& p, const SwmmModell& m, const SwmmBericht& b,
                          const SwmmModellregen& regen, long double freibord,
                          std::vector<SwmmSchachtbefund>& befunde) {
  std::string t = SwmmVersion(b) + ": dynamische Welle; Modellregen Euler Typ II, " +
                  regen.ausgabe + ", Zelle " + Ganz(regen.zelle) + ", T = " + Ganz(regen.jahre) +
                  " a, D = " + Ganz(regen.dauer) + " min, hN = " + Fest(regen.summe, 0, 2) +
                  " mm; " + Auslasstext(m) + "; " + Fest(m.dauerStunden, 0, 0) +
                  " h gerechnet, Rechenschritt " + Fest(m.schrittSekunden, 0, 1) + " s\n\n";
  befunde = SwmmSchaechteBeurteilen(m, b, freibord);
  std::vector<std::vector<std::string>> schaechte = {
      {"Schacht", "Gelände", "Scheitel", "WSp max", "über Scheitel", "Freibord", "Überflutung",
       "Volumen", ""},
      {"", "[m]", "[m]", "[m]", "[m]", "[m]", "[l/s]", "[m³]", ""}};
  for (const SwmmSchachtbefund& f : befunde)
    schaechte.push_back(
        {f.schacht->schacht, Fest(f.schacht->gelaende, 0, 2), Fest(f.schacht->krone, 0, 2),
         Wert(f.wasserspiegel, 2), f.ueberKrone > 0 ? Fest(f.ueberKrone, 0, 2) : "–",
         Wert(f.freibord, 2), f.geflutet ? Fest(f.flutRate, 0, 2) : "–",
         f.geflutet ? Fest(f.flutVolumen, 0, 1) : "–",
         f.geflutet              ? "überflutet"
         : f.versagt             ? "Freibord unter " + Fest(freibord, 0, 2) + " m [freibord]"
                                 : ""});
  t += Tafeltext(schaechte, 1) + "\n";
  std::vector<std::vector<std::string>> haltungen = {
      {"Kanal", "Haltung", "Qmax", "Qmax/Qvoll", "h/DN Entwurf", "hmax/DN", "vmax"},
      {"", "", "[l/s]", "", "", "", "[m/s]"}};
  for (const SwmmVergleich& v : SwmmVergleichen(p, m, b)) {
    const Kanal& k = p.Kanaele(v.haltung->kanal);
    const SwmmLeitung* l = v.leitung;
    haltungen.push_back({Ganz(v.haltung->kanal), v.haltung->haltung,
                         Wert(l ? l->maxAbfluss : std::nullopt, 2),
                         Wert(l ? l->maxVollAbfluss : std::nullopt, 2),
                         Fest(k.DN > 0 ? k.hges.wert() / k.DN.wert() : 0, 0, 2),
                         Wert(l ? l->maxVollTiefe : std::nullopt, 2),
                         Wert(l ? l->maxGeschwindigkeit : std::nullopt, 2)});
  }
  t += Tafeltext(haltungen, 2);
  t += "\n" + Kontinuitaetstext(b);
  t += SwmmUeberstautext(befunde, freibord) + "\n";
  return t;
}

struct Regenlauf {
  std::optional<SwmmModellregen> regen;
  long double freibord = 0;
};

int Rechnen(Lauf& lauf, const Aufruf& a, const SwmmModell& m, const Regenlauf& regen) {
  std::string grund;
  const std::string programm = SwmmSuchen(a.Wert(Option::Swmm).value_or(""), grund);
  if (programm.empty()) return lauf.Fehler(grund);
  SwmmBericht b;
  std::vector<std::string> fehler;
  if (!SwmmRechnen(m, programm, SwmmSekunden, b, fehler)) {
    if (fehler.size() == 1) return lauf.Fehler(fehler.front());
    fehler.front() = "kanalplan: " + fehler.front();
    return lauf.Abgelehnt(fehler);
  }
  for (const std::string& w : b.warnungen) lauf.aus().fehler += "kanalplan: SWMM: " + w + "\n";
  if (b.weitereWarnungen > 0)
    lauf.aus().fehler += "kanalplan: SWMM: (und " +
                         Ganz(static_cast<long long>(b.weitereWarnungen)) + " weitere Warnungen)\n";
  bool versagt = false;
  if (regen.regen) {
    std::vector<SwmmSchachtbefund> befunde;
    lauf.aus().standard +=
        Ueberstautext(lauf.projekt(), m, b, *regen.regen, regen.freibord, befunde);
    for (const SwmmSchachtbefund& f : befunde) versagt = versagt || f.versagt;
  } else {
    // The steady run fails where a reach's upper manhole surcharges above
    // the crown: the design's flows do not pass at normal depth.
    SwmmErgebnis ergebnis;
    lauf.aus().standard += Vergleichstext(lauf.projekt(), m, b, ergebnis);
    versagt = ergebnis.geflutet > 0 || ergebnis.ueberstaut > 0;
  }
  if (std::optional<std::string> datei = a.Wert(Option::Datei)) {
    if (int code = lauf.StandardVorab()) return code;
    if (int code = lauf.Schreiben(a.namen.front(), {{*datei, m.inp}})) return code;
  }
  return versagt ? 1 : 0;
}

// --auslass frei, normal or a water level in m.
int AuslassLesen(Lauf& lauf, const Aufruf& a, SwmmOptionen& o) {
  const std::optional<std::string> auslass = a.Wert(Option::Auslass);
  if (!auslass || *auslass == "normal") return 0;
  if (*auslass == "frei") {
    o.auslass = SwmmAuslass::Frei;
    return 0;
  }
  const std::optional<long double> pegel = LiesZahl(*auslass, ',', true);
  if (!pegel || !std::isfinite(*pegel))
    return lauf.Falsch("--auslass nimmt frei, normal oder einen Wasserstand in m, nicht \"" +
                       *auslass + "\".");
  o.auslass = SwmmAuslass::Pegel;
  o.pegel = *pegel;
  return 0;
}

}  // namespace

int ModellregenAusDemAufruf(Lauf& lauf, const Aufruf& a, SwmmModellregen& regen) {
  KostraReihe reihe;
  if (int code = KostraReiheAusDemAufruf(lauf, a, reihe)) return code;
  int dauer = 0;
  if (std::optional<std::string> text = a.Wert(Option::Regendauer)) {
    const std::optional<std::int32_t> d = LiesGanzzahl(*text);
    if (!d || *d <= 0)
      return lauf.Falsch("--dauer \"" + *text + "\" ist keine Dauer in Minuten.");
    dauer = *d;
  } else {
    const auto fliesszeit = Vollfliesszeiten(Erfassung(lauf.projekt()));
    dauer = SwmmRegendauer(reihe, *std::max_element(fliesszeit.begin(), fliesszeit.end()));
  }
  std::string fehler;
  std::optional<SwmmModellregen> gebildet = SwmmEulerZwei(reihe, dauer, fehler);
  if (!gebildet) return lauf.Falsch(fehler);
  regen = std::move(*gebildet);
  return 0;
}

namespace {

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (int code = lauf.EinProjekt(a)) return code;
  const std::string& name = a.namen.front();
  SwmmOptionen o;
  if (int code = AuslassLesen(lauf, a, o)) return code;
  const bool modellregen = a.Hat(Option::Modellregen);
  if (modellregen && a.Hat(Option::Stationaer))
    return lauf.Falsch("--modellregen und --stationaer schließen einander aus.");
  if (!modellregen && (a.Hat(Option::Kostra) || a.Hat(Option::Zelle) ||
                       a.Hat(Option::Wiederkehrzeit) || a.Hat(Option::Regendauer)))
    return lauf.Falsch("--kostra, --zelle, --T und --dauer gelten nur mit --modellregen.");
  if (int code = lauf.ProjektNehmen(a, name)) return code;
  lauf.VeraltetWarnen();
  o.projekt = Basisname(name);
  if (auto schraeg = o.projekt.rfind('/'); schraeg != std::string::npos)
    o.projekt.erase(0, schraeg + 1);
  o.titel = a.Wert(Option::Titel).value_or("");
  // The title is one line of the model's [TITLE].
  if (MitSteuerzeichen(o.titel))
    return lauf.Falsch(
        "Der Titel nach --titel enthält ein Steuerzeichen (etwa einen "
        "Zeilenumbruch); er ist eine Zeile des Modells.");
  Regenlauf regen;
  if (modellregen) {
    regen.regen.emplace();
    if (int code = ModellregenAusDemAufruf(lauf, a, *regen.regen)) return code;
    o.regen = &*regen.regen;
  }
  SwmmModell m = SwmmSchreiben(lauf.projekt(), lauf.Projektregister(), o);
  if (!m.fehler.empty()) return lauf.Abgelehnt(m.fehler);
  for (const std::string& h : m.hinweise) lauf.aus().fehler += "kanalplan: Hinweis: " + h + "\n";
  if (a.Hat(Option::Rechnen)) {
    Regeln regeln;
    if (int code = lauf.RegelnLaden(a, regeln)) return code;
    regen.freibord = regeln.freibord;
    return Rechnen(lauf, a, m, regen);
  }
  if (a.Hat(Option::Swmm)) return lauf.Falsch("--swmm gilt nur mit --rechnen.");
  if (a.Hat(Option::Regeln)) return lauf.Falsch("--regeln gilt nur mit --rechnen.");
  return lauf.Schreiben(a.Wert(Option::Datei), name, m.inp);
}

}  // namespace

const Befehl BefehlSwmm = {
    "swmm",
    "swmm NAME [-o DATEI.inp] [--modellregen ...] [--rechnen]",
    "Entwurf als EPA-SWMM-5-Modell",
    "Aufruf: kanalplan swmm NAME [-o DATEI.inp] [--auslass frei|normal|PEGEL] [--titel TEXT]\n"
    "       kanalplan swmm NAME --modellregen --kostra QUELLE --zelle INDEX_RC --T J\n"
    "                      [--dauer MIN] [--rechnen] [--swmm PROGRAMM] [--regeln DATEI] [...]\n"
    "       kanalplan swmm NAME [--stationaer] --rechnen [--swmm PROGRAMM] [...]\n"
    "\n"
    "Schreibt den Entwurf als Eingabedatei für EPA SWMM 5 (SI, Abflüsse in l/s,\n"
    "dynamische Welle): jeder Schacht ein Knoten auf der tiefsten Sohle, jeder\n"
    "Auslass ein Outfall, jede Haltung ein Kreisrohr mit dem Manning-Beiwert, der ihre\n"
    "Vollfüllleistung nach Prandtl-Colebrook ergibt. Mit --modellregen fällt ein\n"
    "Modellregen Euler Typ II auf eine Teilfläche je Haltung (Überstaunachweis), sonst\n"
    "fließt an jedem oberen Schacht ein gleichbleibender Zufluss, so dass jede Haltung\n"
    "ihren Bemessungsabfluss führt.\n"
    "\n",
    Optionen,
    26,
    "\n"
    "Rückgabewert: 0; mit --rechnen 1, wenn ein Schacht überflutet oder im Modellregen\n"
    "weniger Freibord hat als die Regel freibord, gleichbleibend auch, wenn ein oberer\n"
    "Schacht über den Rohrscheitel eingestaut ist; 2 bei einem Fehler.\n",
    Projektzugriff::Lesen,
    {},
    Ausfuehren,
};

}  // namespace kanalnetz::plan
