// The fields of a reach as every output shows them: one list of every stored
// field and every derived value of the report, in the order of the table's
// columns, each with its column head (name and unit as the exported table
// writes it), its unit as the documents write it, its decimals, its decimals
// in the print report, its value in the shown unit and, for a stored field,
// the member that holds it. The print report, the table for spreadsheets and
// its read-back, the document's tables and the change list of a
// recomputation are all formed from this list; each of them only chooses
// which fields it shows, in which order and, in the print report, at which
// width. The values only the documents show (the impervious area, the
// filling ratios) stand in the list as well, outside the exported table.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "project/float48.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz {

enum class Feld {
  Kanal,
  AnzZufluesse,
  Zufluss1,
  Zufluss2,
  Zufluss3,
  Laenge,
  l_ges,
  Fl2,
  Fl3,
  Fl4,
  Psi,
  EW,
  EWges,
  Qsh,
  Qsh_ges,
  Qsg,
  Qsg_ges,
  Qr,
  Qr_ges,
  Phi,
  maxQr,
  Qtr,
  Qgesamt,
  kb,
  Js,
  DN,
  Qvoll,
  vvoll,
  QtrQv,
  htr,
  vtr,
  QgQv,
  hges,
  vges,
  Gel_o,
  Gel_u,
  Rohr_o,
  Rohr_u,
  Sohl_o,
  Sohl_u,
  Grbt_o,
  Grbt_u,
  Ueberdeckung_o,
  Ueberdeckung_u,
  // Only in the documents, not in the exported table:
  Au,     // impervious area of the own area, Σ Psi · Fl (ha)
  htrD,   // filling ratio h/d at Qtr
  hgesD,  // filling ratio h/d at Qgesamt
};

struct Kanalfeld {
  Feld art;
  const char* kopf;     // the exported table's column head: "Qgesamt [l/s]", "EW [-]"
  const char* einheit;  // the unit as the documents write it: "l/s", "E", "–" for none
  int stellen;          // decimals in the tables, the documents and the change list; -1 integer
  int berichtStellen;   // decimals of the print report (.TXT), where it shows the field
  // In the shown unit; the project gives the class values a mix is weighted from.
  long double (*wert)(const Projekt& p, int i, const Kanal& k);
  Float48 Kanal::*feld = nullptr;              // the stored field shown, none for a derived value
  bool tausend = false;  // shown in l/s, mm or per mille: the field times 1000
  // A column of the exported table (csv) and a name its read-back knows;
  // a value for the documents alone is none.
  bool ausgetauscht = true;
};

// Every field of a reach, the columns of the exported table in their order
// first, then the values for the documents alone (ausgetauscht false).
std::span<const Kanalfeld> Kanalfelder();
// One field of the list.
const Kanalfeld& Angaben(Feld feld);

// The value of a field of reach i appended to `aus` at the field's decimals
// (an integer as an integer), right-aligned in `breite` characters, with the
// decimal sign `dezimalzeichen` (a document's tables take the comma).
void FeldAnhaengen(std::string& aus, const Kanalfeld& feld, const Projekt& p, int i, const Kanal& k,
                   int breite = 0, char dezimalzeichen = '.');

// A stored field of a reach whose shown value changed: the name and unit of
// its column ("Qgesamt", "l/s"; no unit for "[-]") and the values before and
// after at the decimals of the table, with the decimal point.
struct GeaendertesFeld {
  std::string_view name;     // in the column heads, which stand for the whole run
  std::string_view einheit;  // empty for a field without a unit
  std::string alt, neu;
};

// A changed field as the change list and the check write it:
// "Qgesamt 157.19 → 160.02 l/s", its values and a level's unit in `form`.
void GeaendertesFeldAnhaengen(std::string& aus, const GeaendertesFeld& feld,
                              const Zahlform& form = Dialogform);

// The stored real fields of reach i, in the order of the list, that show
// otherwise for `jetzt` than for `vorher`; `mitHoehen` adds the levels
// derived from them (invert, trench depth, cover) at their places. A field
// that holds the very same value shows the same and is not formatted.
std::vector<GeaendertesFeld> GeaenderteFelder(const Projekt& p, int i, const Kanal& vorher,
                                              const Kanal& jetzt, bool mitHoehen = false);

}  // namespace kanalnetz
