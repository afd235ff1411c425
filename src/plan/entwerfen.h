// The design of a whole network from a table (entwurfstabelle.h), with the
// results the reach dialogue gives to the digit: the reaches are designed
// in flow order by the design engine of the dialogue (design/bemessung.h),
// on the area-wide values as the area dialogue leaves them when each is
// confirmed with ENTER. The work files are those kanalnetz saves after such
// a session.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kanalnetz::plan {

struct Entwurf {
  std::vector<std::string> fehler;  // one line per problem; nothing was designed
  std::vector<int> reihenfolge;     // the reaches in the order designed
  int ueberlastet = 0;              // reaches whose Qgesamt lies above Qvoll
};

// Confirms the area-wide values in memory as the area dialogue does with
// ENTER at every prompt: qhh and every n[k] must be above 0 and kbGebiet not
// below 0, for the dialogue refuses others; kbGebiet passes through its
// millimetre prompt; qsh and Phi[k] are derived. `einKbWert` is the answer to
// the question of one roughness for the whole area. False, with one line per
// refused value in `fehler`, when a value cannot be confirmed.
bool GebietswerteBestaetigen(bool einKbWert, std::vector<std::string>& fehler);

// Designs the table on the area-wide values in memory (a project read, or
// the defaults of a new one): the reaches of the project are dropped, the
// table's reaches designed in flow order, numbers the table skips left as
// all-zero records. With `neuBemessen` the Js and DN columns are not read.
// On a problem `fehler` is filled and the project in memory is not to be
// saved.
Entwurf EntwurfAusTabelle(std::string_view tabelle, bool neuBemessen);

// The line of a designed reach: number, DN, slope, Qgesamt, Qvoll, Qg/Qv,
// and "überlastet" when Qgesamt lies above Qvoll.
std::string Entwurfszeile(int i);

// What the command prints: one line per reach in the order designed, then
// the summary line.
std::string Entwurfsbericht(const Entwurf& entwurf);

}  // namespace kanalnetz::plan
