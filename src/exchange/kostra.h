// KOSTRA-DWD, the rain statistics of the German weather service (editions
// 2020 and 2010R, open data), read for the design rain: one table per
// rain duration, one row per grid cell (INDEX_RC = row · 1000 + column),
// per return period T (TTT = 001, 002, 003, 005, 010, 020, 030, 050, 100
// years) the depth HN_TTTA in mm and the Regenspende RN_TTTA in l/(s·ha),
// and uncertainties UC_TTTA, which are not read. Shapefile exports write
// the names with a trailing "_". ";" with the decimal comma, or "," with
// the point; a byte order mark before the header (Excel's "CSV UTF-8") is
// passed over. -99.9 means no value. Where only the depth is given, the
// Regenspende is r = HN / D · 166.67 (D in minutes).
//
// The duration of a table is its column D (or DAUER, DURATION) in minutes
// where it has one, else the "_D00015" of its file name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/float48.h"
#include "project/regenreihe.h"

namespace kanalnetz::plan {

// The return periods of the tables, in years.
inline constexpr int KostraJahre[] = {1, 2, 3, 5, 10, 20, 30, 50, 100};

struct KostraRegen {
  Float48 regenspende;    // l/(s·ha)
  bool ausHoehe = false;  // derived from HN, the table has no RN for it
  std::string ausgabe;    // the edition, "KOSTRA-DWD-2020", from the file name
  int dauer = 0;          // minutes
};

// The Regenspende of the cell `zelle` for the duration `dauer` (minutes)
// and the return period `jahre` from the table `inhalt` of the file named
// `datei`. nullopt with the German reason in `fehler`: a table for another
// duration (named), a cell not in the table or without a value, a return
// period the table does not have, a table that is no KOSTRA table, an RN
// (or, where RN has no value, an HN) that is there but no number, or gives
// an r15 beyond the stored reals (the check of a typed r15).
std::optional<KostraRegen> KostraLesen(std::string_view inhalt, std::string_view datei, int zelle,
                                       int dauer, int jahre, std::string& fehler);

// One table as read: its file name (for the duration in "_D00015" and the
// edition) and its content.
struct KostraTabelle {
  std::string datei;
  std::string inhalt;
};

// The series of cell `zelle` and return period `jahre` from `tabellen`:
// tables of one duration each (column D or the file name's "_D00015"),
// or tables with a column D holding several durations, one row per cell
// and duration. A duration given twice with the same depth counts once.
// nullopt with the reason in `fehler`, beginning with the file it concerns
// ("StatRR_KOSTRA-DWD-2020_D00010.csv: ..."): a table that is no KOSTRA
// table, a cell not in a table, a return period a table does not have, a
// duration's value missing (-99.9) or no number, one duration given twice
// with different depths, fewer than two durations in all, or depths that
// fall as the duration grows.
std::optional<KostraReihe> KostraReiheLesen(const std::vector<KostraTabelle>& tabellen, int zelle,
                                            int jahre, std::string& fehler);

}  // namespace kanalnetz::plan
