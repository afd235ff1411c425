// The check of a whole network. The dialogue program adds the stored sums of
// the inflows when a reach is entered and propagates nothing downstream, so
// a network edited out of order can carry sums that no longer add up; this
// check finds them, together with what a reviewing engineer looks for along
// the network: overloaded pipes, diameters that shrink downstream, inverts
// that rise in the direction of flow, a pipe above the ground, and inflows
// that cannot be followed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kanalnetz::plan {

// What the check finds, by kind, with the values each one carries
// (`werte` in the units shown, `kanaele` the reaches it names besides its
// own): the findings (something is wrong) first, then the notes (worth a
// look, not wrong).
enum class Befundart {
  Zuflussanzahl,         // the inflow count outside 0 to 3; werte: the count
  NenntSichSelbst,       // an inflow naming the reach itself
  KeinErfassterZufluss,  // an inflow naming no entered reach; kanaele: the inflow
  Schleife,              // a loop of inflows, at its smallest reach; kanaele: the loop
  Summen,                // stored sums that do not fit the inflows; summen
  Ueberlastet,           // Qgesamt above Qvoll; werte: Qgesamt, Qvoll (l/s), Qg/Qv where Qvoll > 0
  KleinereNennweite,     // a diameter below an inflow's; werte: DN, its DN (mm); kanaele: it
  SohleSteigt,           // the invert rising in the direction of flow; werte: the rise, the
                         // invert above, the inflow's invert below (m); kanaele: the inflow
  UeberdeckungOben,      // the crown above the ground at the upper end; werte: the cover (m)
  UeberdeckungUnten,     // ... at the lower end
  Auslastung,            // note: a utilisation above the reserve; werte: Qg/Qv
  MehrfachGenannt,       // note: a reach named as inflow more than once; kanaele: those naming it
  NichtErfasst,          // note: numbers skipped during entry; kanaele: them
  Auslaesse,             // note: the outlets; kanaele: them
};
inline bool IstHinweis(Befundart art) {
  return art >= Befundart::Auslastung;
}

// A stored sum that does not fit the inflows: the field, the stored and the
// summed value in its shown unit, with its decimals and unit as the finding
// writes them.
struct Summenabweichung {
  std::string_view name;
  long double gespeichert, summe;
  int stellen;
  std::string_view einheit;  // with its blank, " l/s"; empty for a count
};

// One finding or note: the reach it is about (0 for one about the whole
// network), its kind and its values, and its text formed from them once, as
// the report line gives it after the line's lead ("Kanal N: ", "Hinweis: ").
struct Befund {
  int kanal = 0;
  Befundart art{};
  std::vector<long double> werte;
  std::vector<int> kanaele;
  std::vector<Summenabweichung> summen;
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
