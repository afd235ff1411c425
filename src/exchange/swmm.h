// The design as an EPA SWMM 5 model, and SWMM's report read back beside
// it: the hydrodynamic re-check of a network the time-coefficient method
// sized reach by reach at normal depth.
//
// The model (SI units, flows in LPS, dynamic wave, link offsets as
// elevations): every manhole a junction at the lowest invert of its pipes,
// as deep as its ground level (or the highest crown at it, where a crown
// lies above the ground); the lower manhole of every outlet reach an
// outfall, FREE or NORMAL; every reach a circular conduit between its
// inverts with the Manning n that gives its Prandtl-Colebrook full-flow
// capacity, n = (DN/4)^(2/3) · Js^(1/2) / vvoll; at every reach's upper
// manhole a constant inflow of its Qgesamt less its inflows' Qgesamt (0
// where that is negative), so that every conduit carries at least its
// design flow. The names are the register's, or formed from the reach
// numbers; a name SWMM cannot read as it is (a blank, a quote, ";", a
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

#include "register/projektdatei.h"

namespace kanalnetz::plan {

struct SwmmOptionen {
  std::string projekt;           // the project's name for [TITLE]
  std::string titel;             // a line under it, may be empty
  bool normalerAuslass = false;  // outfalls NORMAL instead of FREE
};

// One reach of the model, for the comparison.
struct SwmmHaltung {
  int kanal = 0;
  std::string haltung;  // our designation (or number)
  std::string leitung;  // its conduit in the model
  std::string schacht;  // our upper manhole
  std::string knoten;   // its junction in the model
  long double manning = 0;
};

struct SwmmModell {
  std::string inp;
  std::vector<SwmmHaltung> haltungen;
  std::vector<std::string> fehler;    // why there is no model, one line each
  std::vector<std::string> hinweise;  // what the user should know of it
  long double dauerStunden = 1;       // the simulated time
  long double schrittSekunden = 1;    // the routing step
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
  std::optional<long double> maxVollAbfluss;  // Max/Full Flow
  std::optional<long double> maxVollTiefe;    // Max/Full Depth
  std::optional<long double> vollAbfluss;     // Full Flow of the Cross Section Summary, LPS
};
struct SwmmKnoten {
  std::string name;
  long double ueberstauStunden = 0, ueberKrone = 0;  // Node Surcharge Summary
  long double flutStunden = 0, flutVolumen = 0;      // Node Flooding Summary (10^6 ltr)
  bool ueberstaut = false, geflutet = false;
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
  // The tables of the results, each there whole (closed by its empty line,
  // or "No nodes were ..." in its head): Link Flow Summary, Node Surcharge
  // Summary, Node Flooding Summary.
  bool abflusstabelle = false, ueberstautabelle = false, flutabelle = false;
  const SwmmLeitung* Leitung(std::string_view name) const;
  const SwmmKnoten* Knoten(std::string_view name) const;
};
// The report read line by line; its memory is that of the names and the
// messages kept, not that of its lines.
SwmmBericht SwmmBerichtLesen(std::string_view rpt);

// Why the report holds no results for the model, in German ("keine
// vollständige Tabelle Link Flow Summary", "keine Zeile der Leitung 3 in der
// Link Flow Summary"); empty where it has its three tables of results
// whole and a largest flow for every conduit of the model. A report without
// them (another program's, another layout, one cut short) says nothing of
// surcharge or flooding: no manhole may count as dry by it.
std::string SwmmErgebnisseFehlen(const SwmmModell& m, const SwmmBericht& b);

// One reach of the comparison: our design beside SWMM's answer.
struct SwmmVergleich {
  const SwmmHaltung* haltung = nullptr;
  long double qgqv = 0;                  // our Qgesamt / Qvoll
  const SwmmLeitung* leitung = nullptr;  // SWMM's conduit, nullptr where the report lacks it
  const SwmmKnoten* oben = nullptr;      // SWMM's upper junction where it surcharged or flooded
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
