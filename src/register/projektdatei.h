// The register room: what kanalplan knows of a project beyond its two work
// files, and the file it keeps it in beside them (NAME.kanalplan.json).
// kanalnetz's work files are fixed to the byte and hold numbers only; the
// register gives the network its identity and its place: each reach's
// designation (Haltung), its upper and lower manhole and its material, each
// manhole's name, coordinates and cover level, the coordinate reference
// system, and the title-page data of the document.
//
// A project without the file is a project without names. The file records
// for each reach it names the inflows it had when it was written, so that
// a network changed since (a reach gone, other inflows typed in kanalnetz)
// is noticed and the entries that no longer fit are not used.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "network/pruefung.h"
#include "project/float48.h"
#include "project/projekt.h"

namespace kanalnetz::plan {

// The format name and version the file carries.
inline constexpr std::string_view Registerformat = "kanalplan-projekt";
inline constexpr int Registerversion = 1;

// A name of a reach or a manhole has at most this many characters (the
// ISYBAU exchange format's limit for both).
inline constexpr std::size_t NamenslaengeHoechstens = 30;

// Whether a text holds a control character (a byte below the blank, or
// DEL): a line break, a tab, an escape. No name of a reach or a manhole and
// no material holds one: they are refused where they come in (the project
// file, the design tables, an ISYBAU file), so that a name never breaks the
// line or the field another program's format puts it on.
bool MitSteuerzeichen(std::string_view text);
// A text for a message on the terminal: its first 40 characters, every
// control character as "?", "..." after them where the text is longer.
std::string Sichtbar(std::string_view text);

// One code of the ISYBAU material list (G102) with its German meaning.
struct Material {
  std::string_view code;
  std::string_view bedeutung;
};
// The list, in the order of the schema.
std::span<const Material> Materialien();
// The entry of a code (compared as written, upper case), or nullptr.
const Material* MaterialZumCode(std::string_view code);

struct Haltungsangaben {
  std::string haltung;         // the designation, empty where none is given
  std::string schachtOben;     // the upper manhole's name
  std::string schachtUnten;    // the lower manhole's name
  std::string material;        // an ISYBAU code, empty where none is given
  std::vector<int> zufluesse;  // the inflows of the reach when it was written
  // The status of the stock (ISYBAU list G105: 0 vorhanden, 1 geplant, ...)
  // where the reach came with one; none for a reach of the design.
  std::optional<int> status{};
};

struct Schacht {
  std::string name;
  std::optional<Float48> rechtswert, hochwert;  // easting and northing, m
  std::optional<Float48> deckel;                // the cover level, m
  std::optional<int> status{};  // the stock's status (G105), none for a designed manhole
};

// One line of the revision table: the revision index ("A", "B", "1"), the
// date it was given (DD.MM.YYYY) and what the revision changed.
struct Indexzeile {
  std::string index, datum, text;
  bool operator==(const Indexzeile&) const = default;
};

// The title page of the document as the project keeps it: the title that
// heads the page, the project number, the client and the other details, and
// the revision table, the current index in its last line.
struct Titelangaben {
  std::string titel, projektnummer;
  std::string auftraggeber, verfasser, gemeinde, planungsphase, anlage;
  std::vector<Indexzeile> indizes;  // the oldest first; empty before the first index
  // The current revision index, empty where none is given.
  std::string Index() const { return indizes.empty() ? std::string() : indizes.back().index; }
};
// A field of the title page: its key in the file and its label on the page.
struct Titelfeld {
  std::string_view schluessel;
  std::string_view bezeichnung;
  std::string Titelangaben::*feld;
};
// The fields in the order of the file.
std::span<const Titelfeld> Titelfelder();
// The label of a field ("Vorhabenträger / Auftraggeber").
std::string_view Titelbezeichnung(std::string Titelangaben::*feld);

// Where the design rain r15 comes from, where it was taken from a rain
// statistic: "KOSTRA-DWD-2020", the grid cell, the duration in minutes and
// the return period in years, and whether it was derived from the depth.
struct Regenquelle {
  std::string ausgabe;
  int zelle = 0, dauer = 0, jahre = 0;
  bool ausHoehe = false;
};

// "KOSTRA-DWD-2020, Zelle 123045, D = 15 min, T = 1 a", with "(aus der
// Regenhöhe HN)" where it was derived from the depth.
std::string Regenquellentext(const Regenquelle& q);

// The pair of work files a register was written with, in the same
// replacement: the length and a checksum (64-bit FNV-1a) of the .SEQ and
// of the .DAT as written. A register that records another pair than the
// one beside it was written with other work files: kanalnetz saved the
// pair since, or a replacement was cut off between the pair and the
// register (a crash, kill -9).
struct Paarkennung {
  std::uint64_t seqBytes = 0, seqSumme = 0;
  std::uint64_t datBytes = 0, datSumme = 0;
  bool operator==(const Paarkennung&) const = default;
};
Paarkennung PaarkennungAus(std::string_view seq, std::string_view dat);
// Why the engineer accepts one finding of a design rule (kanalplan
// begruenden): the reach by its designation where it has one, so that the
// justification follows it through a redesign that numbers the reaches
// anew, else by its number; the rule by its short name (Regelnamen).
struct Begruendung {
  std::string haltung;  // the designation; empty for a reach named by its number
  int kanal = 0;        // the number, where `haltung` is empty
  std::string regel;
  std::string text;
};

struct Register {
  std::optional<int> epsg;  // the coordinate reference system
  // The reference systems of position and height by the names of the stock
  // data ("ETRS89_UTM32", "DE_DHHN2016_NH"), where the project has them.
  std::string lagebezug, hoehenbezug;
  Titelangaben titel;
  std::optional<Regenquelle> regen;        // the source of r15, where one is recorded
  std::map<int, Haltungsangaben> kanaele;  // by reach number
  std::vector<Schacht> schaechte;          // in the order given
  // The pair it was written with; none in a file of an older kanalplan.
  // Not part of what the register says: a register with this alone is empty.
  std::optional<Paarkennung> paar;
  std::vector<Begruendung> begruendungen;  // in the order given
  // The flow-time method the network is designed by, with its rain; none
  // for the time coefficient method (and in every file of an older
  // kanalplan). The project value takes it where the project is read.
  std::optional<Fliesszeitverfahren> fliesszeit;

  bool leer() const;
  // The manhole of that name, or nullptr.
  const Schacht* SchachtNamens(std::string_view name) const;
  // The entry of reach i, or nullptr.
  const Haltungsangaben* Kanal(int i) const;
};

// The file of the project with the work files BASIS.SEQ and BASIS.DAT.
std::string Registername(const std::string& basis);

// The file's content: JSON, UTF-8, keys in a fixed order, numbers with the
// digits they need to read back to the same value.
std::string RegisterText(const Register& r);

// Reads a content as RegisterText writes it. False with the German reason
// in `fehler` for text that is no JSON, another format or a later version,
// or a value of the wrong kind; `r` is then empty.
bool RegisterLesen(std::string_view text, Register& r, std::string& fehler);

// Reads the register of the project BASIS from the disk: 0; 2 when there
// is none (a project without names, `r` empty); another error number with
// the reason in `fehler` for a file that cannot be read or is damaged (the
// caller says so and goes on without it).
int RegisterLaden(const std::string& basis, Register& r, std::string& fehler);

// The entries that no longer fit the network of `p` are dropped: a
// reach the register names that is not entered in the .DAT, or whose
// inflows are not those it recorded. Returns the one line that says so
// ("... passt nicht mehr: Kanal 5 fehlt, Kanal 7 hat andere Zuflüsse; ..."),
// empty when all fits.
std::string RegisterAbgleichen(Register& r, const Projekt& p, const std::string& basis);

// Whether the register belongs to the work files BASIS.SEQ and BASIS.DAT
// as they lie on the disk (read under the caller's lock): the one line that
// says they do not ("... gehört nicht zu netz.SEQ und netz.DAT, wie sie jetzt
// sind ..."), or empty where they are the pair it recorded, or where it
// records none.
std::string PaarAbgleichen(const Register& r, const std::string& basis);
// The justifications of the register as the check applies them to the
// network of `p`: a designation leads to the reach that bears it now (none,
// 0, where no reach does), a number to that reach where it is entered.
std::vector<Begruendet> Begruendungen(const Register& r, const Projekt& p);

// The inflows of every reach the register names recorded as they stand in
// `p` now, before it is written with the pair.
void ZufluesseFesthalten(Register& r, const Projekt& p);

// The findings of the names and places against the network of `p`, for
// the check (network/pruefung.h), reach by reach:
//   - a length that differs from the distance of its manholes' coordinates
//     by more than 1 % of it or 0.50 m, whichever is larger;
//   - a designation that an earlier reach has too;
//   - an upper manhole that is not the lower manhole of an inflow;
//   - a ground level more than 0.05 m (as shown, to the centimetre) from
//     the cover of its manhole: Gel_u at the lower manhole, Gel_o at the
//     upper one unless an inflow ends there (its Gel_u is the same ground,
//     found at the inflow);
// and, about no reach, a manhole given twice at other places.
std::vector<Befund> RegisterPruefen(const Register& r, const Projekt& p);

// The ground level of a reach end may lie this far from the cover of its
// manhole (m): the covers of a survey and the levels typed for a design
// agree to a few centimetres.
inline constexpr long double DeckelAbweichungHoechstens = 0.05L;

// The designations of the reaches the register names, for the lines of the
// check; a reach without one is left out.
Kanalnamen Haltungsnamen(const Register& r);

}  // namespace kanalnetz::plan
