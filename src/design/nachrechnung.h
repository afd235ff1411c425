// The recomputation of a whole saved network. The reach dialogue adds the
// sums of the inflows as they stand when a reach is entered, and nothing
// flows downstream afterwards; after a change upstream or of an area-wide
// value the reaches below are stale. This carries the change down: every
// reach is computed again in flow order from its own stored inputs and the
// inflow records just computed, by the design engine of the dialogue
// (bemessung.h), so each reach gets the values that entering it again
// with its stored values would give.
#pragma once

#include <string>
#include <vector>

namespace kanalnetz::entwurf {

struct Nachrechnung {
  // One line per reason the network cannot be computed (the findings of
  // pruefen on inflows and loops, or an area-wide value the area dialogue
  // refuses); nothing was computed.
  std::vector<std::string> fehler;
  // The changes reach by reach in flow order, the diameters chosen and the
  // summary line.
  std::string text;
  int kanaele = 0;      // reaches computed
  int geaendert = 0;    // reaches with a field whose shown value changed
  int ueberlastet = 0;  // reaches whose Qgesamt lies above Qvoll afterwards
  int bemessen = 0;     // reaches that got a larger diameter
};

// Computes the project in memory (read by plan::ProjektLesen) again: qsh and Phi
// derived from the area-wide values as the area dialogue derives them, every
// entered reach in flow order (each after its inflows, among the ready ones
// the smallest number first). With `bemessen` a reach overloaded afterwards
// gets the smallest diameter of the ladder that carries it at its slope, and
// the reaches below are computed with it; a diameter is never reduced.
//
// The change list names every stored field whose value, as the table shows
// it, changed: "  Qgesamt 157.19 → 160.02 l/s" under a line "Kanal N:".
Nachrechnung Nachrechnen(bool bemessen);

}  // namespace kanalnetz::entwurf
