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
#include "register/projektdatei.h"

namespace kanalnetz::plan {

// The shortest text, in fixed point (with an exponent only far from 1),
// that the prompts read back as the Float48 m.
std::string KuerzesteZiffern(long double m);

// A field's value with every digit it takes (the form of CsvInhalt's
// `alleStellen`): for a field shown times 1000 (`tausend`) the shortest
// text of the values near the field times 1000 whose thousandth is the
// field, else KuerzesteZiffern of the stored value.
std::string AlleStellenText(Float48 gespeichert, bool tausend);

// The CSV text: a header row naming every column with its unit, then the
// rows; CR LF after every row, UTF-8. German convention: ";" between the
// fields and the decimal comma; with `dezimalpunkt`, "," and the point.
// With `alleStellen` every value has as many digits as it takes for
// `kanalplan entwerfen` to read back the identical stored value, in the
// unit shown (a derived value: as it would be stored).
// With `namen` naming any reach, the columns of the register follow the
// fields: Haltung, Schacht_oben, Schacht_unten, Material.
std::string CsvInhalt(const Projekt& p, bool dezimalpunkt, bool alleStellen = false,
                      const Register* namen = nullptr);

// The manholes of the register as the table entwerfen --schaechte reads:
// Schacht, Rechtswert, Hochwert, Deckel, each number with the digits it
// takes to read back as the stored value.
std::string SchachtCsv(const Register& namen, bool dezimalpunkt);

}  // namespace kanalnetz::plan
