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

}  // namespace kanalnetz::plan
