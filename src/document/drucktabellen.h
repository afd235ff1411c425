// The tables of values as the browser prints them. A browser lays out and
// draws every cell of a table as a text of its own, and a cell costs it
// about as much time as a line of a long text: the four tables of a
// 200-reach network hold some 10 000 cells, which took more than half the
// print of its document. Printed, the body of such a table is therefore one
// row whose cells each hold one column, a line per reach: the same values
// in the same places, laid out as a few texts. Only this room uses it.
#pragma once

#include <string>
#include <string_view>

namespace kanalnetz::plan {

// The rules of the print's style sheet that set such a table, appended:
// its column cells keep their line breaks, a reach's line as high as a row
// of the screen's table, and break across pages with the head repeated.
void SpaltensatzAnhaengen(std::string& s);

// `html` with the body of every table of values (<table class="werte">) set
// in columns: each column's cells, in their rows' order, as the lines of
// one cell; its head, caption and sums unchanged, so the PDF's tags keep
// the table with its head of every column (TH) and one cell (TD) per
// column. A row's marks stay its line's: bold and grey text as spans (one
// for each run of marked lines), the " !" after an overloaded reach's
// number, and the lines and the red behind the column as one picture
// (SVG) a column. A body with anything else (an element or a class the
// tables of values do not write, rows of unequal length, a column of
// names and values mixed, a line break in a cell) stays as it is written.
std::string TabellenInSpalten(std::string_view html);

}  // namespace kanalnetz::plan
