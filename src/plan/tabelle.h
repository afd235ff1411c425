// The network as a table for spreadsheets: one row per reach of the project
// (numbers skipped during entry included, with their zeros, as in the print
// report), every stored field and the derived values of the report, in the
// units of the dialogue. Numbers are written by the fixed-point rule of the
// program, with the decimals the dialogue and the result sheet show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "project/projekt.h"

namespace kanalnetz::plan {

// The CSV text: a header row naming every column with its unit, then the
// rows; CR LF after every row, UTF-8. German convention: ";" between the
// fields and the decimal comma; with `dezimalpunkt`, "," and the point.
// With `alleStellen` every value has as many digits as it takes for
// `kanalplan entwerfen` to read back the identical stored value, in the
// unit shown (a derived value: as it would be stored).
std::string CsvInhalt(bool dezimalpunkt, bool alleStellen = false);

// A stored field of a reach whose shown value changed: the name and unit of
// its column ("Qgesamt", "l/s"; no unit for "[-]") and the values before and
// after at the decimals of the table, with the decimal point.
struct GeaendertesFeld {
  std::string_view name;     // in the column heads, which stand for the whole run
  std::string_view einheit;  // empty for a field without a unit
  std::string alt, neu;
};

// The stored real fields of reach i, in the order of the table's columns,
// that the table shows otherwise for `jetzt` than for `vorher`. A field that
// holds the very same value shows the same and is not formatted.
std::vector<GeaendertesFeld> GeaenderteFelder(int i, const Kanal& vorher, const Kanal& jetzt);

// One field quoted as RFC 4180 asks: enclosed in double quotes, with its
// quotes doubled, when it holds the separator, a quote, CR or LF; otherwise
// as it stands.
std::string CsvFeld(std::string_view text, char trenner);

}  // namespace kanalnetz::plan
