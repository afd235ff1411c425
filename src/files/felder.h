// The fields of a reach as kanalplan shows them: one list, in the order of
// the table's columns, of every stored field and every derived value of the
// report, each with its column head (name and unit), its decimals, its value
// in the shown unit and, for a stored field, the member that holds it. The
// table for spreadsheets, its read-back and the change list of a
// recomputation are all formed from this list.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "project/float48.h"
#include "project/projekt.h"

namespace kanalnetz {

struct Kanalfeld {
  const char* kopf;  // name and unit as the column head writes them: "Qgesamt [l/s]"
  int stellen;       // decimals; -1 for an integer
  long double (*wert)(int i, const Kanal& k);  // in the shown unit
  Float48 Kanal::*feld = nullptr;              // the stored field shown, none for a derived value
  bool tausend = false;  // shown in l/s, mm or per mille: the field times 1000
};

// Every field of a reach, in the order of the table's columns.
std::span<const Kanalfeld> Kanalfelder();

// A stored field of a reach whose shown value changed: the name and unit of
// its column ("Qgesamt", "l/s"; no unit for "[-]") and the values before and
// after at the decimals of the table, with the decimal point.
struct GeaendertesFeld {
  std::string_view name;     // in the column heads, which stand for the whole run
  std::string_view einheit;  // empty for a field without a unit
  std::string alt, neu;
};

// The stored real fields of reach i, in the order of the list, that show
// otherwise for `jetzt` than for `vorher`. A field that holds the very same
// value shows the same and is not formatted.
std::vector<GeaendertesFeld> GeaenderteFelder(int i, const Kanal& vorher, const Kanal& jetzt);

}  // namespace kanalnetz
