// The check of a whole network. The dialogue program adds the stored sums of
// the inflows when a reach is entered and propagates nothing downstream, so
// a network edited out of order can carry sums that no longer add up; this
// check finds them, together with what a reviewing engineer looks for along
// the network: overloaded pipes, diameters that shrink downstream, inverts
// that rise in the direction of flow, a pipe above the ground, and inflows
// that cannot be followed.
#pragma once

#include <string>
#include <vector>

namespace kanalnetz::plan {

// What the check finds, by kind: the findings (something is wrong) first,
// then the notes (worth a look, not wrong).
enum class Befundart {
  Zuflussanzahl,         // the inflow count outside 0 to 3
  NenntSichSelbst,       // an inflow naming the reach itself
  KeinErfassterZufluss,  // an inflow naming no entered reach
  Schleife,              // a loop of inflows, at its smallest reach
  Summen,                // stored sums that do not fit the inflows
  Ueberlastet,           // Qgesamt above Qvoll
  KleinereNennweite,     // a diameter below that of an inflow
  SohleSteigt,           // the invert rising in the direction of flow
  Ueberdeckung,          // the crown above the ground at one end
  Auslastung,            // note: a utilisation above the reserve
  MehrfachGenannt,       // note: a reach named as inflow more than once
  NichtErfasst,          // note: numbers skipped during entry
  Auslaesse,             // note: the outlets
};
inline bool IstHinweis(Befundart art) {
  return art >= Befundart::Auslastung;
}

// One finding or note: the reach it is about (0 for one about the whole
// network), its kind, and its text as the report line gives it after the
// line's lead ("Kanal N: ", "Hinweis: ").
struct Befund {
  int kanal = 0;
  Befundart art{};
  std::string text;
};

struct Pruefbericht {
  std::string text;  // one line per finding and note, then the summary line (LF line ends)
  std::vector<Befund> befundliste;   // findings, something is wrong: in the order of the lines
  std::vector<Befund> hinweisliste;  // notes, worth a look, not wrong: likewise
  std::string summe;                 // the summary line, without its line end

  int befunde() const { return static_cast<int>(befundliste.size()); }
  int hinweise() const { return static_cast<int>(hinweisliste.size()); }
};

// Checks the project in memory (read by ProjektLesen). Findings come reach by
// reach, ascending, each line beginning "Kanal N: "; within a reach in this
// order:
//   - the inflow count outside 0 to 3;
//   - each inflow that names no entered reach, or the reach itself;
//   - a loop of inflows, once, at the smallest reach of the loop;
//   - stale sums: l_ges, EWges, Qsh_ges, Qsg_ges or Qr_ges differ from the
//     reach's own value plus the stored sums of its inflows, added as the
//     dialogue adds them (not checked on a loop or a reach naming itself,
//     whose sums cannot add up);
//   - overload, Qgesamt above Qvoll;
//   - a diameter below that of an inflow;
//   - the invert at the upper end above the invert at the lower end of an
//     inflow, by half a millimetre or more;
//   - a cover below 0 at the upper, then at the lower end.
// Then the notes, each line beginning "Hinweis: ": a utilisation Qgesamt /
// Qvoll above 0.9 of a pipe not overloaded, a reach named as inflow more than
// once, the numbers skipped during entry, and the outlets. The last line sums
// up.
Pruefbericht Pruefen();

// The findings among those of Pruefen that leave the network without a flow
// order: an inflow count outside 0 to 3, an inflow naming the reach itself or
// no entered reach, a loop. The lines as Pruefen writes them ("Kanal N: ..."),
// reach by reach ascending; none for a network that can be computed.
std::vector<std::string> Zuflussbefunde();

}  // namespace kanalnetz::plan
