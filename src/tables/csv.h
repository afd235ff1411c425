// The tables room: kanalplan's tables for spreadsheets. This header owns
// the CSV form both ways, as RFC 4180 describes it (a field quoted where it
// holds the separator, a quote or a line end; records split at CR LF or LF
// outside quotes), and the problems of a table read, named by line and
// column. The export of a network (tabelle.h) and the design table
// (entwurfstabelle.h) stand on it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kanalnetz::plan {

// A problem of a table: the line of the file where it stands, the column
// or field it concerns as the header names it ("Laenge [m]", "Feld 3"), and
// what is wrong, quoting the value where there is one.
struct Tabellenfehler {
  int zeile = 0;
  std::string spalte;
  std::string text;
};

// A problem as a line of its own:
//   Zeile 7, Laenge [m]: "0,00" ist keine Länge über 0.
// without the column where none is named, and the text alone for a problem
// of the whole file (line 0).
std::string Fehlerzeile(const Tabellenfehler& fehler);

// The field of a record as a problem names it where no column does:
// "Feld 3".
std::string Feldnummer(std::size_t n);

// One record: the line of the file where it begins and its fields, without
// their quotes.
struct Datensatz {
  int zeile = 0;
  std::vector<std::string> felder;
};

// What a table may hold, so that reading it takes memory in proportion to
// its size: a design table of 200 reaches with every column has some
// 10 000 fields in 200 KiB.
inline constexpr std::size_t TabelleHoechstens = std::size_t{16} << 20;  // bytes of the file
inline constexpr std::size_t SatzHoechstens = std::size_t{64} << 10;     // bytes of a record
inline constexpr std::size_t FelderJeSatzHoechstens = 1000;
inline constexpr std::size_t FelderHoechstens = 200000;  // in all records together
// The fields of a KOSTRA-DWD table of one duration: the published 2020 table
// holds some 16 000 cells of 29 columns, some 470 000 fields.
inline constexpr std::size_t KostraFelderHoechstens = 1000000;

// Splits a table's content into records with `trenner` between the fields.
// A record of empty fields only is passed over. False, with the problem
// added to `fehler`, at a quote that is not closed, a field that goes on
// after its closing quote, or a record or table beyond the limits above
// (`felderHoechstens` the fields in all records together).
bool CsvZerlegen(std::string_view text, char trenner, std::vector<Datensatz>& saetze,
                 std::vector<Tabellenfehler>& fehler,
                 std::size_t felderHoechstens = FelderHoechstens);

// One field quoted as RFC 4180 asks: enclosed in double quotes, with its
// quotes doubled, when it holds the separator, a quote, CR or LF; otherwise
// as it stands.
std::string CsvFeld(std::string_view text, char trenner);
// The field just appended to `text` from `an` on, quoted in place as
// CsvFeld quotes it.
void CsvFeldQuoten(std::string& text, std::size_t an, char trenner);

}  // namespace kanalnetz::plan
