// The design as an EPA SWMM 5 model, and SWMM's report read back beside
// it: the hydrodynamic checks of a network the time-coefficient method
// sized reach by reach at normal depth. Two load cases: the steady re-check
// with the design flows as constant inflows, and the Überstau check under
// a KOSTRA design storm of Euler type II falling on one subcatchment per
// reach, with each manhole's own waste water as dry-weather inflow.
//
// The model (SI units, flows in LPS, dynamic wave, link offsets as
// elevations): every manhole a junction at the lowest invert of its pipes,
// as deep as its ground level (or the highest crown at it, where a crown
// lies above the ground); the lower manhole of every outlet reach an
// outfall, NORMAL, FREE or at a fixed stage; every reach a circular conduit
// between its inverts, written with the decimals (3 to 6) that keep its
// written fall within 1 % of Js · L, and with the Manning n that gives its
// Prandtl-Colebrook full-flow capacity over the written fall,
// n = (DN/4)^(2/3) · (fall / L)^(1/2) / vvoll. The steady case: at every
// reach's upper manhole a constant inflow of its Qgesamt less its inflows'
// Qgesamt (0 where that is negative), so that every conduit carries at
// least its design flow. The names are the register's, or formed from the
// reach numbers; a name SWMM cannot read as it is (a blank, a quote, ";", a
// leading "["), or one that meets another when SWMM compares them without
// case, is made safe and unique, and the line before it names it. Every
// text stays on the line it is written on (SwmmZeile), and no line of the
// title starts a section.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/kostra.h"
#include "register/projektdatei.h"

namespace kanalnetz::plan {

// The boundary at the outfalls: the normal depth of the outlet reach (the
// design's own assumption), a free outfall (the lower of the critical and
// the normal depth, which lets a flat outlet reach draw down and carry more
// than at normal depth) or a fixed water level (the receiving water's).
enum class SwmmAuslass { Normal, Frei, Pegel };

// The design storm: an Euler type II storm of the KOSTRA series in steps of
// SwmmRegenschritt minutes. Its depths are the increments of hN(t, T) at
// t = 5, 10, ... D; the largest stands in the step that ends at the first
// step boundary at or after D / 3, the next largest follow it in
// decreasing order, and the rest stand before it, rising towards it; their
// total is hN(D, T).
inline constexpr int SwmmRegenschritt = 5;  // minutes
struct SwmmModellregen {
  std::string ausgabe;              // "KOSTRA-DWD-2020"
  int zelle = 0;                    // INDEX_RC
  int jahre = 0;                    // T in years
  int dauer = 0;                    // D in minutes
  std::vector<long double> hoehen;  // mm in each step, from the start
  long double summe = 0;            // hN(D, T) in mm
  std::size_t spitze = 0;           // the step of the largest depth, from 0
};

// The storm of duration `dauer` minutes from the series; nullopt with the
// German reason in `fehler` where the duration is no multiple of 5 above
// 0, or the series has no depth for it (beyond its longest duration).
std::optional<SwmmModellregen> SwmmEulerZwei(const KostraReihe& reihe, int dauer,
                                             std::string& fehler);

// The storm's duration where the call gives none: the larger of 60 min and
// twice the longest flow time at full-flow velocity, rounded up to a
// duration of the series (its longest where none is as long).
int SwmmRegendauer(const KostraReihe& reihe, long double laengsteFliesszeitSekunden);

struct SwmmOptionen {
  std::string projekt;  // the project's name for [TITLE]
  std::string titel;    // a line under it, may be empty
  SwmmAuslass auslass = SwmmAuslass::Normal;
  long double pegel = 0;  // m, the fixed water level at the outfalls (SwmmAuslass::Pegel)
  // The design storm: with it the model is the Überstau check's (rain,
  // subcatchments, dry-weather inflow), without it the steady re-check's.
  const SwmmModellregen* regen = nullptr;
};

// One reach of the model, for the comparison.
struct SwmmHaltung {
  int kanal = 0;
  std::string haltung;  // our designation (or number)
  std::string leitung;  // its conduit in the model
  std::string schacht;  // our upper manhole
  std::string knoten;   // its junction in the model
  long double manning = 0;
  std::string schachtUnten, knotenUnten;  // our lower manhole and its node
};

// One manhole of the model, for the verdict at the manholes.
struct SwmmSchacht {
  std::string schacht;  // our name
  std::string knoten;   // its node in the model
  long double gelaende = 0, sohle = 0;
  long double krone = 0;  // the highest crown of its pipes
  bool auslass = false;
};

struct SwmmModell {
  std::string inp;
  std::vector<SwmmHaltung> haltungen;
  std::vector<SwmmSchacht> schaechte;
  std::vector<std::string> fehler;    // why there is no model, one line each
  std::vector<std::string> hinweise;  // what the user should know of it
  long double dauerStunden = 1;       // the simulated time
  long double schrittSekunden = 1;    // the routing step
  bool modellregen = false;           // the Überstau check's model
  SwmmAuslass auslass = SwmmAuslass::Normal;
  long double pegel = 0;
};

// The model of the project in memory with the names and places of `r`.
SwmmModell SwmmSchreiben(const Projekt& p, const Register& r, const SwmmOptionen& optionen);

// A name as SWMM reads it: blanks, quotes and ";" as "_", a leading "["
// as "_".
std::string SwmmName(std::string_view name);

// A text on a line of the model (a comment, a line of the title) on that
// one line: every control character (a line feed, a carriage return, a
// tab, DEL) as a blank, so that no text ends the line it stands on and
// starts a line of its own, such as a section [FILES].
std::string SwmmZeile(std::string_view text);

// What SWMM's report says of the model.
struct SwmmLeitung {
  std::string name;
  std::optional<long double> maxAbfluss;      // LPS
  std::optional<long double> maxGeschwindigkeit;  // m/s
  std::optional<long double> maxVollAbfluss;  // Max/Full Flow
  std::optional<long double> maxVollTiefe;    // Max/Full Depth
  std::optional<long double> vollAbfluss;     // Full Flow of the Cross Section Summary, LPS
};
struct SwmmKnoten {
  std::string name;
  long double ueberstauStunden = 0, ueberKrone = 0;  // Node Surcharge Summary
  long double flutStunden = 0, flutVolumen = 0;      // Node Flooding Summary (10^6 ltr)
  bool ueberstaut = false, geflutet = false;
  long double flutRate = 0;                   // LPS, Node Flooding Summary
  std::optional<long double> maxWasserspiegel;  // Maximum HGL, Node Depth Summary
};
// The most ERROR and WARNING lines kept of a report, each; the rest are
// counted.
inline constexpr std::size_t SwmmMeldungenHoechstens = 100;
// The most conduits and the most junctions kept of a report, far more than
// a model of MaxKanaele reaches has; the rows of further names are passed
// over.
inline constexpr std::size_t SwmmNamenHoechstens = 10000;
struct SwmmBericht {
  std::vector<std::string> fehler;  // the ERROR lines as SWMM wrote them
  std::vector<std::string> warnungen;
  std::size_t weitereFehler = 0, weitereWarnungen = 0;  // beyond those kept
  std::vector<SwmmLeitung> leitungen;
  std::vector<SwmmKnoten> knoten;
  std::optional<long double> kontinuitaetsfehler;  // Flow Routing Continuity, %
  std::optional<long double> kontinuitaetOberflaeche;  // Runoff Quantity Continuity, %
  std::string version;  // the engine's, "5.2.4" from the head of the report
  // The tables of the results, each there whole (closed by its empty line,
  // or "No nodes were ..." in its head): Link Flow Summary, Node Surcharge
  // Summary, Node Flooding Summary, Node Depth Summary.
  bool abflusstabelle = false, ueberstautabelle = false, flutabelle = false;
  bool tiefentabelle = false;
  const SwmmLeitung* Leitung(std::string_view name) const;
  const SwmmKnoten* Knoten(std::string_view name) const;
};
// The report read line by line; its memory is that of the names and the
// messages kept, not that of its lines.
SwmmBericht SwmmBerichtLesen(std::string_view rpt);

// Why the report holds no results for the model, in German ("keine
// vollständige Tabelle Link Flow Summary", "keine Zeile der Leitung 3 in der
// Link Flow Summary"); empty where it has its four tables of results
// whole, a largest flow for every conduit of the model and a highest water
// level for every manhole. A report without
// them (another program's, another layout, one cut short) says nothing of
// surcharge or flooding: no manhole may count as dry by it.
std::string SwmmErgebnisseFehlen(const SwmmModell& m, const SwmmBericht& b);

// One reach of the comparison: our design beside SWMM's answer.
struct SwmmVergleich {
  const SwmmHaltung* haltung = nullptr;
  long double qgqv = 0;                  // our Qgesamt / Qvoll
  const SwmmLeitung* leitung = nullptr;  // SWMM's conduit, nullptr where the report lacks it
  const SwmmKnoten* oben = nullptr;      // SWMM's upper junction where it surcharged or flooded
  const SwmmKnoten* unten = nullptr;     // SWMM's lower node where the report names it
};
std::vector<SwmmVergleich> SwmmVergleichen(const Projekt& p, const SwmmModell& modell,
                                           const SwmmBericht& bericht);

// What the comparison comes to, as the command and the document sum it up:
// the reaches compared, and how many of their upper manholes SWMM saw
// surcharged and how many flooded (the lower manhole of an outlet is no
// upper manhole and is not counted).
struct SwmmErgebnis {
  int haltungen = 0;
  int ueberstaut = 0;
  int geflutet = 0;
};
SwmmErgebnis SwmmZusammenfassen(const std::vector<SwmmVergleich>& vergleich);

// The summary as one sentence, in singular or plural as the counts ask:
// "3 Haltungen; 1 oberer Schacht überstaut, keiner überflutet.",
// "1 Haltung; kein oberer Schacht überstaut, keiner überflutet.",
// "2 Haltungen; 2 obere Schächte überstaut, 2 überflutet.".
std::string SwmmErgebnistext(const SwmmErgebnis& ergebnis);

// The engine's name as a report says it: "EPA SWMM 5.2.4", or "EPA SWMM 5"
// where the report's head names no version.
std::string SwmmVersion(const SwmmBericht& bericht);

// The verdict at one manhole of the Überstau check: its highest water
// level, the height of that above the highest crown (surcharge) and its
// depth below the ground (freeboard, 0 where water leaves the manhole),
// the flooding as SWMM reports it, and whether the manhole fails: it
// floods, or its freeboard as shown (two decimals) is less than the
// limit.
struct SwmmSchachtbefund {
  const SwmmSchacht* schacht = nullptr;
  std::optional<long double> wasserspiegel;
  long double ueberKrone = 0;            // m, 0 where it stays below the crown
  std::optional<long double> freibord;   // m
  bool geflutet = false;
  long double flutRate = 0;              // l/s
  long double flutVolumen = 0;           // m³
  bool versagt = false;
};
std::vector<SwmmSchachtbefund> SwmmSchaechteBeurteilen(const SwmmModell& modell,
                                                       const SwmmBericht& bericht,
                                                       long double freibord);

// The summary of the Überstau check, naming the manholes that fail:
// "Ergebnis: 5 Schächte; keiner überflutet, jeder mindestens 0.00 m unter
// dem Gelände.", "Ergebnis: 5 Schächte; überflutet: S3, S4; Freibord unter
// 0.30 m: S2." (the junctions, not the outfalls).
std::string SwmmUeberstautext(const std::vector<SwmmSchachtbefund>& befunde, long double freibord);

// The engine's command-line programs looked for on the search path.
inline constexpr const char* SwmmNamen[] = {"runswmm", "swmm5"};

// The engine to run: `gewaehlt` (a --swmm option) when not empty, else the
// value of KANALPLAN_SWMM, else runswmm or swmm5 on PATH; empty when none,
// with the German reason in `fehler`.
std::string SwmmSuchen(const std::string& gewaehlt, std::string& fehler);

// The largest report read of the engine, far beyond that of a model of
// MaxKanaele reaches; a larger one is refused unread.
inline constexpr std::size_t SwmmBerichtHoechstens = std::size_t{256} << 20;

// The model run by the engine `programm` in a private work directory (no
// shell, at most `sekunden` seconds) and its report read. False with the
// German reasons in `fehler`, one line each: the engine could not run, or
// it wrote no report or one larger than SwmmBerichtHoechstens, or its
// report has ERROR lines (the engine ends with 0 also then), or it holds
// no results (SwmmErgebnisseFehlen).
bool SwmmRechnen(const SwmmModell& modell, const std::string& programm, int sekunden,
                 SwmmBericht& bericht, std::vector<std::string>& fehler);

// The longest a run of the engine may take.
inline constexpr int SwmmSekunden = 600;

}  // namespace kanalnetz::plan
