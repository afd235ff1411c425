// The table of a network to be designed, as a spreadsheet keeps it: one row
// per reach with its number, inflows, length, roughness, areas, inhabitants,
// commercial waste water, levels and optionally slope and diameter. The
// table that `kanalplan csv` writes reads back as it stands: columns are
// found by their name, the part of the header before " [", in any case and
// any order, and the columns not read here are passed over.
//
// A number is read as the prompt of the reach dialogue reads it (the same
// parser, the same range of the stored reals), with the table's decimal
// sign in place of the point, and it is checked against the limits the
// prompts enforce. What is read is the answer the user would type, so the
// design engine (design/bemessung.h) computes from it exactly the record the
// dialogue would.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design/bemessung.h"
#include "design/netzentwurf.h"
#include "project/projekt.h"
#include "register/projektdatei.h"
#include "tables/csv.h"

namespace kanalnetz::plan {

// The columns of the register's names, read by the design table and
// written by the export after the fields of the work files.
inline constexpr std::string_view SpalteHaltung = "Haltung";
inline constexpr std::string_view SpalteSchachtOben = "Schacht_oben";
inline constexpr std::string_view SpalteSchachtUnten = "Schacht_unten";
inline constexpr std::string_view SpalteMaterial = "Material";
// The status of a reach or a manhole of the stock, a code of the ISYBAU list
// G105 (0 vorhanden, 1 geplant, ... 6), as the import writes it.
inline constexpr std::string_view SpalteStatus = "Status";
// The columns of the flow-time method, written by the export of such a
// project after the fields and passed over by the design table: the flow
// time, the rain's duration and its yield.
inline constexpr std::string_view SpalteFliesszeit = "tf [min]";
inline constexpr std::string_view SpalteRegendauer = "D [min]";
inline constexpr std::string_view SpalteRegenspende = "rD [l/(s*ha)]";

struct Tabellenkanal {
  int zeile = 0;               // line of the file where the row begins
  entwurf::Antworten antwort;  // Kanalnummer, inflows and the typed values
  Haltungsangaben namen;       // designation, manholes, material (may be empty)
  // The column and the cell that gave the upper pipe level (Rohr_o or
  // Sohle_o), empty where none is given.
  std::string obenSpalte, obenZelle;
};

struct Entwurfstabelle {
  std::vector<Tabellenkanal> kanaele;  // the reaches in the order of the rows
  bool mitKb = false;                  // the rows give their own roughness
  // The problems in the order of the lines. A table with problems designs
  // nothing.
  std::vector<Tabellenfehler> fehler;
  // What the design takes otherwise than the table gives it, in the order
  // of the lines (a Gel_o beside inflows other than the first inflow's
  // Gel_u); it designs all the same.
  std::vector<Tabellenfehler> hinweise;
  char dezimalzeichen = ',';  // the table's decimal sign
};

// Reads a table in CSV form: ";" between the fields with the decimal comma,
// or "," with the decimal point, told apart by the header line; UTF-8 with
// or without a byte-order mark, CR LF or LF, fields quoted as RFC 4180 asks.
// The header is the first line that holds a column Kanal or Haltung; lines
// above it (a title, empty lines) are passed over. A file in UTF-16 or with
// tabs between the fields is refused with one line that says how to save
// it as CSV; a byte that is no UTF-8 in a read column is named with its
// line and column (Windows1252Lesen turns a file of Windows-1252 into
// UTF-8 first). Blanks around a number are allowed.
//
// A unit in the header's brackets is read: a number given in another unit
// of its column is read as the answer typed in the column's own, its
// decimal sign moved (5000 in "Laenge [cm]" is the answer 50 of
// "Laenge [m]"). The units, the column's own first: Laenge m, cm; Gel_o,
// Rohr_o, Gel_u m, cm, each with a height datum after it ("m ü. NN");
// Fl2..Fl4 ha, m² (m2), a; Qsg l/s, m³/s (m3/s); kb mm; Js ‰, %, m/m;
// DN mm, cm, m. A header without brackets keeps the column's own unit; a
// unit the column does not take is refused with the units it takes. The
// columns of numbers and names have no unit; their brackets are passed
// over.
//
// Columns read (the name before " ["), with what an empty cell means:
//   Kanal                   required, 1..200, once
//   Zufluss1..Zufluss3      no inflow (also 0); no gap before a filled slot;
//                           a number of the table, not the reach itself, no loop
//   AnzZufluesse            optional; must equal the filled slots
//   Laenge                  required, above 0
//   kb                      asked per reach when any row has one: then every
//                           row needs one; not below 0
//   Fl2, Fl3, Fl4           required, their sum above 0
//   EW                      the number from the areas, as proposed; not below 0
//   Qsg                     0; not below 0 (a typo, not a flow)
//   Gel_o                   for a reach without inflows only (not taken with
//                           inflows): required; a Gel_o with inflows other
//                           than the first inflow's Gel_u is a note (hinweise)
//   Rohr_o, Sohle_o         the upper pipe level, or the upper invert beside
//                           a DN (Rohr_o = Sohle_o + DN), one of the two:
//                           without inflows Gel_o - 2.20, with inflows the
//                           crowns' join (also a level that is the join to
//                           its decimals); a level given with inflows that
//                           lies above them (entwurf::UeberDenZufluessen) is
//                           refused once designed, a lower one is a drop
//   Gel_u                   required
//                           (every level from -500 to 9000 m: one beyond is
//                           a unit slipped, not a place)
//   Js                      the proposed slope; not from 0 to below 0.05 per
//                           mille; below 0 a reach that rises (the stock's
//                           levels kept), designed at 0.05 and named by the
//                           check (Befundart::HaltungSteigt)
//   DN                      the smallest diameter of the ladder; 100 to
//                           4000 mm
// With `neuBemessen` the Js and DN columns are not read at all.
//
// A row whose read values (all but Kanal) are empty or 0 is a number skipped
// during entry, as an export writes it: it designs nothing and keeps its
// all-zero record.
//
// The manholes: with `schaechte` (the manhole table of entwerfen
// --schaechte) every name in Schacht_oben and Schacht_unten must be one of
// its manholes, refused otherwise with the nearest name of the table.
// Without it, in a network from the manhole names, the lower manhole of an
// outlet one edit from a manhole of another part of the network is refused
// naming both: it was most likely typed for it.
Entwurfstabelle LiesEntwurfstabelle(std::string_view inhalt, bool neuBemessen,
                                    const std::vector<Schacht>* schaechte = nullptr);

// ---- The manhole rules ------------------------------------------------------
// A network given by its manholes alone, as a table that names them and no
// inflows gives it and as stock data do: a reach flows into the one whose
// upper manhole is its lower manhole.

// One reach as the manhole rules see it: its place in the list is the reach,
// the names of its manholes say where it begins and ends.
struct Haltungsenden {
  std::string oben;   // the upper manhole
  std::string unten;  // the lower manhole
};

// What the manhole rules refuse, with the manhole and the reaches (their
// places in the list) it is about.
enum class Schachtfehlerart {
  ObenGleichUnten,       // a reach whose upper and lower manhole are one; haltungen: it
  ZweiAbgehend,          // two or more reaches leave one manhole (a manhole has one
                         // outflow); haltungen: they, in list order
  MehrAlsDreiAnkommend,  // more than three reaches arrive at one manhole (a reach takes
                         // three inflows); haltungen: they, in list order
  Schleife,              // reaches that flow back into themselves; haltungen: the loop in
                         // flow order from its reach first in the list, schacht: the
                         // upper manhole of that reach
};
struct Schachtfehler {
  Schachtfehlerart art{};
  std::string schacht;
  std::vector<std::size_t> haltungen;
};

struct Schachtzufluesse {
  // For every reach, the other reaches whose lower manhole is its upper
  // manhole, in list order. Told whatever is refused; they are the inflows
  // of a network the design takes only where `fehler` is empty.
  std::vector<std::vector<std::size_t>> zufluesse;
  // The refusals by kind in the order of Schachtfehlerart: a reach on its own
  // by its place, those of one manhole by the manhole's name ascending, the
  // loops by the place of their first reach.
  std::vector<Schachtfehler> fehler;
};

// The inflows of a network given by its manholes (no name empty), and what
// keeps the design from taking it. Loops are looked for only where no
// manhole has two reaches leaving it, and in a list of at most MaxKanaele
// reaches (no design takes more); a reach whose upper manhole is its lower
// one is refused as that, not as a loop.
Schachtzufluesse ZufluesseAusSchaechten(std::span<const Haltungsenden> haltungen);

// The reaches in the order of design: each after all of its inflows, and
// among those whose inflows are done the smallest number first. For a table
// read without problems (no loop).
std::vector<const Tabellenkanal*> Flussordnung(const Entwurfstabelle& tabelle);

// The table read and, when it has no problem, designed as the dialogue
// designs it (design/netzentwurf.h): one roughness for the whole area when
// no row gives its own. With `neuBemessen` the Js and DN columns are not
// read; the design replaces the reaches of `p` on its area values. On a
// problem `fehler` is filled and `p` is not to be saved.
// `namen`, when given, receives the designation, manholes and material of
// every reach that has any, by its number; `schaechte` as for
// LiesEntwurfstabelle. The notes of the table go to `hinweise`. `regeltreu`
// and `regeln` as for entwurf::KanalBemessen.
entwurf::Entwurf EntwurfAusTabelle(Projekt& p, std::string_view tabelle, bool neuBemessen,
                                   bool regeltreu = false,
                                   std::map<int, Haltungsangaben>* namen = nullptr,
                                   const std::vector<Schacht>* schaechte = nullptr,
                                   const Regeln& regeln = StandardRegeln());

// A number given on the command line as the real prompt reads it, with the
// decimal point: the stored value, or nullopt with the reason ("ist keine
// Zahl.", "liegt außerhalb des Zahlenbereichs.").
std::optional<Float48> ZahlWieGetippt(std::string_view text, std::string& grund);

// A table file as the readers take it: UTF-8 as it stands. A file that is
// no UTF-8 as a whole and holds no character of UTF-8 beyond ASCII, as a
// spreadsheet saved as "CSV (Trennzeichen-getrennt)" on a German Windows
// writes it, is read as Windows-1252: turned into UTF-8 in place, and true
// is returned, so the command can say so. A file that mixes both, or holds
// a zero byte or a byte Windows-1252 leaves undefined, stays as it is: its
// bytes that are no UTF-8 are refused where they are read.
bool Windows1252Lesen(std::string& text);

// The columns of the manhole table.
inline constexpr std::string_view SpalteSchacht = "Schacht";
inline constexpr std::string_view SpalteRechtswert = "Rechtswert";
inline constexpr std::string_view SpalteHochwert = "Hochwert";
inline constexpr std::string_view SpalteDeckel = "Deckel";
// The reference systems of stock data by their names ("ETRS89_UTM32",
// "DE_DHHN2016_NH"), one for all manholes of a table.
inline constexpr std::string_view SpalteLagebezug = "Lagebezug";
inline constexpr std::string_view SpalteHoehenbezug = "Hoehenbezug";

// The reference systems a manhole table gives, empty where it has none.
struct Schachtbezug {
  std::string lage, hoehe;
};

// Reads the table of manholes (entwerfen --schaechte): Schacht, Rechtswert
// and Hochwert in m (required), Deckel, the cover level in m (optional), in
// the conventions of the reach table: the header is the first line that
// holds Schacht, a unit in brackets (m or cm, a cover level with its
// height datum) is read, a cover level is one from -500 to 9000 m. A
// manhole given twice at the same place counts once; at another place it
// is refused. Optional: Status (a code of G105, 0 to 6), Lagebezug and
// Hoehenbezug (names, the same in every row that gives one, into `bezug`).
// The problems, in the order of the lines; none when it was read.
std::vector<Tabellenfehler> LiesSchachttabelle(std::string_view inhalt,
                                               std::vector<Schacht>& schaechte,
                                               Schachtbezug* bezug = nullptr);

}  // namespace kanalnetz::plan
