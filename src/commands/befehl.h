// What every command of kanalplan is made of: the options of the command
// line, the call as taken apart, the run that answers it (its output, its
// refusals and the writing of its files) and the entry of the command table.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/befehle.h"
#include "document/dokument.h"
#include "drawing/textteile.h"
#include "exchange/kostra.h"
#include "files/dateisystem.h"
#include "register/projektdatei.h"
#include "rules/regeln.h"

namespace kanalnetz::plan {

inline constexpr const char* Version = "kanalplan 1.0";

// The options of the command line, in the order in which an option a
// command does not take is refused.
enum class Option {
  Datei,             // -o DATEI
  Dezimalpunkt,      // --dezimalpunkt
  Kanal,             // --kanal N, --kanal=N
  Alle,              // --alle
  AlleStellen,       // --alle-stellen
  Pdf,               // --pdf DATEI
  Titel,             // --titel TEXT
  NeuBemessen,       // --neu-bemessen
  Bericht,           // --bericht
  Bemessen,          // --bemessen
  Ersetzen,          // --ersetzen
  Regeln,            // --regeln DATEI
  Regeltreu,         // --regeltreu
  VeraltetZulassen,  // --veraltet-zulassen
  Auftraggeber,      // --auftraggeber TEXT
  Verfasser,         // --verfasser TEXT
  Gemeinde,          // --gemeinde TEXT
  Planungsphase,     // --planungsphase TEXT
  Anlage,            // --anlage TEXT
  Projektnummer,     // --projektnummer TEXT
  Index,             // --index TEXT
  IndexText,         // --index-text TEXT
  Datum,             // --datum TEXT
  Hoehensystem,      // --hoehensystem NAME
  Schaechte,         // --schaechte DATEI
  Epsg,              // --epsg CODE
  Liegenschaft,      // --liegenschaft NR
  Art,               // --art KM
  Auslass,           // --auslass frei|normal|PEGEL
  Rechnen,           // --rechnen
  Swmm,              // --swmm PROGRAMM
  SwmmKapitel,       // --swmm (bericht)
  Modellregen,       // --modellregen
  Stationaer,        // --stationaer
  Regendauer,        // --dauer MIN
  R15,               // --r15 W
  Ws,                // --ws W
  Qhh,               // --qhh W
  Kb,                // --kb W
  Psi,               // --psi K=W, once per class
  Dichte,            // --dichte K=W, once per class
  Haeufigkeit,       // --n K=W, once per class
  Nachrechnen,       // --nachrechnen
  Kostra,            // --kostra DATEI
  Zelle,             // --zelle INDEX_RC
  Wiederkehrzeit,    // --T JAHRE
  SzenarioBemessen,  // --bemessen S (szenarien)
  Szenarien,         // --szenarien (bericht)
  Verfahren,         // --verfahren zeitbeiwert|fliesszeit
  Anlaufzeit,        // --anlaufzeit MIN
  Massstab,          // --massstab N (lageplan), L/H (laengsschnitt)
  Blatt,             // --blatt A0|A1|A2|A3|A4
};

// The options of the title page, each with the field of the project's file
// it gives; the revision index and its text give a line of the revision
// table (no field of their own).
struct Titeloption {
  Option option;
  std::string Titelangaben::*feld;
};
inline constexpr Titeloption Titeloptionen[] = {
    {Option::Titel, &Titelangaben::titel},
    {Option::Projektnummer, &Titelangaben::projektnummer},
    {Option::Auftraggeber, &Titelangaben::auftraggeber},
    {Option::Verfasser, &Titelangaben::verfasser},
    {Option::Gemeinde, &Titelangaben::gemeinde},
    {Option::Planungsphase, &Titelangaben::planungsphase},
    {Option::Anlage, &Titelangaben::anlage},
    {Option::Index, nullptr},
    {Option::IndexText, nullptr},
};

struct Befehl;

// The call taken apart: the command, the names after it and every option
// given (a value option with its value, a flag as an empty value).
struct Aufruf {
  std::string befehl;
  const Befehl* eintrag = nullptr;  // the entry of the command table it names
  std::vector<std::string> namen;
  std::vector<std::pair<Option, std::string>> optionen;
  bool hilfe = false;
  bool version = false;

  bool Hat(Option o) const;
  // The value of a value option, nullopt when it was not given.
  std::optional<std::string> Wert(Option o) const;
  // Every value of an option that may be given more than once, in order.
  std::vector<std::string> Werte(Option o) const;
  // The call replaces its project: the command always does, or an option
  // given makes it (nachrechnen --ersetzen, titelblatt with a field).
  bool ErsetztDasProjekt() const;
};

// The files of a project replaced together: its base name, its two work
// files and, where given, its register and its print report.
struct Projektersatz {
  std::string basis;
  std::vector<NeueDatei> dateien;
};
// The new files of the project BASIS: the work files of `p`, and the
// register `r` where one is given, recording that pair (Paarkennung).
Projektersatz NeuesProjekt(const std::string& basis, const Projekt& p, const Register* r = nullptr);

// The run of one call: what it writes for standard output and standard
// error, and the writing of its files.
class Lauf {
 public:
  explicit Lauf(Ausgabe& ausgabe) : aus_(ausgabe) {}

  Ausgabe& aus() { return aus_; }

  // The reason on standard error; the exit code 2.
  int Fehler(const std::string& text);
  // A call that is wrong: the reason and the pointer to the help; 2.
  int Falsch(const std::string& text);

  // "WAS kann nicht gelesen werden: Fehler NNN, Text." (WAS: "Das Projekt
  // netz", "Die Tabelle netz.csv"); 2.
  int NichtGelesen(const std::string& was, int nr);
  // "Das Projekt NAME kann nicht geschrieben werden: Fehler NNN, Text.",
  // and, where the replacement could not take its renames back, the lines
  // that say which file is new, which old, and where the old content lies
  // (Rueckstandszeilen); 2.
  int NichtGeschrieben(const std::string& projekt, int nr);
  // The reasons a network cannot be designed or computed, one line each,
  // as they stand; 2.
  int Abgelehnt(const std::vector<std::string>& zeilen);

  // The call names exactly one project: 0, or the exit code of the refusal.
  int EinProjekt(const Aufruf& aufruf);

  // The project NAME read under its shared lock into the call's project
  // value, with its register; 0, or the exit code of the message that it
  // cannot be read or that another run holds its lock.
  int ProjektOeffnen(const std::string& name);
  // The project of the call: the one ProjektOeffnen read, or the one a
  // command that designs a new project builds in it.
  Projekt& projekt() { return projekt_; }
  // The register of the project ProjektOeffnen read (empty without one).
  const Register& Projektregister() const { return register_; }

  // The register of the project BASIS (its names and places) into `r`.
  // A damaged one is named in one warning line and left out; with
  // `abgleichen`, so are its entries that no longer fit the network in
  // the call's project, and a register written with another pair of work
  // files than the one on the disk is named in a warning line. True when the project has a register
  // file at all.
  bool RegisterOeffnen(const std::string& basis, Register& r, bool abgleichen = true);

  // DATEI read whole as DateiLesen reads it, and noted as a file of the
  // call that no output of it may land on.
  int Lesen(const std::string& datei, std::string& inhalt, std::size_t hoechstens);
  // DATEI opened to be read in pieces (Dateistrom), noted as Lesen notes it.
  int Oeffnen(const std::string& datei, Dateistrom& strom);

  // The new files land on no file the call reads or works on but the one
  // of their own name in the project replaced (NAME.SEQ replaces NAME.SEQ,
  // never NAME.kanalplan.json through a link). 0, or the exit code of the
  // refusal naming both.
  int Ueberschneidungen(const std::vector<NeueDatei>& dateien);

  // The exclusive lock of the project NAME for the rest of the call, taken
  // before it is read and replaced, so no other run reads or saves it in
  // between; then, under it, the pair checked whole (HalbesPaar). 0, or the
  // exit code of the message that another run holds it or that half a pair
  // is there.
  int ProjektSperren(const std::string& name);
  // A project of which one work file is there without the other (a .SEQ
  // copied alone, a .DAT left behind) is no project to replace: writing
  // the pair would overwrite the half that is there with values it never
  // held (a .SEQ's area values with the defaults of a new project). 0 when
  // both or neither are there, else the exit code of the message that
  // names both files and what to do.
  int HalbesPaar(const std::string& basis);

  // The project NAME of the call taken as its command's entry says: the
  // exclusive lock first when the call replaces it, then, for a command that
  // reads it, NAME read (ProjektOeffnen); a command that writes NAME whether
  // or not it exists reads what there is itself. Each command calls it once
  // it has checked what it can without the project, so a call refused for
  // its own options neither waits for the lock nor warns of the register.
  // 0, or the exit code of the message.
  int ProjektNehmen(const Aufruf& aufruf, const std::string& name);

  // What the call has for standard output, written now, before files are
  // replaced: a report that cannot be written replaces nothing. 0, or the
  // exit code of the message.
  int StandardVorab();

  // The design rules: those of --regeln DATEI, else the defaults. 0, or the
  // exit code of the message that the file cannot be read or is no rules
  // file (one line per problem).
  int RegelnLaden(const Aufruf& aufruf, Regeln& regeln);

  // One warning line on standard error when the call's project holds
  // values that the recompute changes.
  void VeraltetWarnen();

  // How a document or drawing writes its numbers: the decimal comma, or the
  // point with --dezimalpunkt; levels in m ü. NHN, or the datum of
  // --hoehensystem. 0, or the exit code of the refusal of an empty datum.
  int Zahlform(const Aufruf& aufruf, kanalnetz::Zahlform& form);

  // The output goes to standard output, or replaces the named file whole;
  // the project's own work files are never the target.
  int Schreiben(const std::optional<std::string>& datei, const std::string& name,
                const std::string& inhalt);
  // Several files, all replaced or none (a failure that could not take its
  // renames back says so, as NichtGeschrieben does). A signal that comes
  // while the files are renamed leaves the call to end as it would: its
  // writing is the call's last step, and nothing is left to stop.
  int Schreiben(const std::string& name, const std::vector<NeueDatei>& dateien);
  // A file an output may replace: named, and none of the project's work
  // files. 0, or the exit code of the refusal.
  int Ziel(const std::string& datei, std::string_view option, const std::string& name);

  // The replacement of a project as kanalnetz saves one, in two steps that
  // every writing command takes in this order: first whether every file of
  // `ersatz` can be replaced, before anything is written; then its report
  // on standard output (StandardVorab), then the files, all or none. Each
  // 0, or the exit code of the message naming the project. A signal that
  // comes while the files are renamed lets the call end as the replacement
  // says (0 once the last rename is done): nothing is left to stop.
  int ErsatzPruefen(const Projektersatz& ersatz);
  int Ersetzen(const Projektersatz& ersatz);

 private:
  // The lock of BASIS held past the wait, with who holds it where told.
  int Gesperrt(const std::string& basis, const std::string& halter);
  // The lines of Rueckstandszeilen, if any, on standard error; 2.
  int RueckstandMelden();
  // The files of the project BASIS (its pair and its register) noted as
  // the call's own.
  void ProjektVermerken(const std::string& basis);
  int Ueberschneidung(const std::string& neu, const std::string& vorhanden);

  // A file the call reads or works on: a file of a project it takes
  // (replaced by the file of its own name), or one it reads (never
  // written).
  struct Vermerk {
    std::string name;
    bool projekt;
  };

  Ausgabe& aus_;
  std::vector<Vermerk> vermerkt_;
  std::vector<std::unique_ptr<Projektsperre>> sperren_;
  Projekt projekt_;
  Register register_;
};

// The fields of the title page the call gives, over those in `titel` (an
// empty text empties a field). A new --index is the revision table's new
// last line, given on `datum`, with the text of --index-text; the current
// index given again takes a new text; --index "" takes the current index
// back (the one before it is current again); --index-text alone gives the
// current index its text. Empty, or the reason the call is refused
// (`titel` is then as it was): a project number or an index that is not
// one line, an index already given before the current one, a text
// without an index to belong to.
std::string TitelblattAusDemAufruf(const Aufruf& aufruf, Titelangaben& titel,
                                   const std::string& datum);

// The kind of drawing an output file asks for by its extension (any case):
// ".pdf" a sheet of a set of plans printed by the browser, any other name
// (".svg", none, standard output) the SVG drawing. The one place a command
// of drawings tells its outputs apart.
enum class Zeichnungsformat { Svg, Pdf, Dxf };
Zeichnungsformat FormatDerDatei(const std::optional<std::string>& datei);

// `html` printed to PDF by the browser bericht --pdf uses (KANALPLAN_BROWSER,
// else the first of Browsernamen on the search path), into `pdf`. 0, or the
// exit code of the message: no browser for `wofuer` ("--pdf"), or why it
// did not print.
int BrowserDrucken(Lauf& lauf, const std::string& html, std::string_view wofuer,
                   std::string& pdf);

// The date a drawing or document states: --datum, else today. 0, or the
// exit code of the refusal of an empty date or one with a control
// character.
int DatumAusDemAufruf(Lauf& lauf, const Aufruf& aufruf, std::string& datum);
// The reference system of --epsg CODE where the call gives one (`epsg`
// stays as it is where not). 0, or the exit code of the refusal of an
// empty code or one that is no EPSG code.
int EpsgAusDemAufruf(Lauf& lauf, const Aufruf& aufruf, std::optional<int>& epsg);

// The values of a list option, "100,130,150", as given between the commas.
std::vector<std::string> Werteliste(const std::string& text);

// The rain of KOSTRA-DWD a call names: --kostra DATEI, --zelle INDEX_RC and
// --T, one return period (1 year where --T is not given) or, with
// `mehrere`, a list that must be given; the table read and the design rain
// of every return period taken from it. 0, or the exit code of the refusal.
struct Kostraaufruf {
  std::string datei;
  int zelle = 0;
  std::vector<int> jahre;
  std::vector<KostraRegen> regen;  // one for each of `jahre`
};
int KostraAusDemAufruf(Lauf& lauf, const Aufruf& aufruf, bool mehrere, Kostraaufruf& kostra);

// The rain series a call names for the flow-time method and the design
// storm: --kostra QUELLE (a directory, whose files named "*KOSTRA*.csv"
// are read, or files separated by ","), --zelle INDEX_RC and --T (one
// return period, which must be given); every table read through
// `lauf.Lesen`. 0, or the exit code of the refusal (the file and the
// reason, nothing written).
int KostraReiheAusDemAufruf(Lauf& lauf, const Aufruf& aufruf, KostraReihe& reihe);

// The rain series of the scenarios of a flow-time project, one for each
// return period of --T 1,2,5 (a list that must be given), from the tables
// of --kostra QUELLE (which must be given: the project keeps the depths
// it was designed with and the edition, not the files), read once, of the
// cell --zelle or, where it is not given, `projektzelle`, the project's
// own. 0, or the exit code of the refusal (the file and the reason).
int KostraReihenAusDemAufruf(Lauf& lauf, const Aufruf& aufruf, int projektzelle,
                             std::vector<KostraReihe>& reihen);
// The design storm of the Überstau check a call names: the rain series of
// --kostra QUELLE --zelle RC --T J (KostraReiheAusDemAufruf), its
// duration --dauer MIN or, without it, formed from the project's longest
// flow time at full flow (SwmmRegendauer), the Euler type II storm built
// from it (SwmmEulerZwei, exchange/swmm.h). 0, or the exit code of the
// refusal.
int ModellregenAusDemAufruf(Lauf& lauf, const Aufruf& aufruf, SwmmModellregen& regen);

// The method of the design storm runoff a call names (entwerfen,
// nachrechnen): --verfahren zeitbeiwert, or fliesszeit with the rain of
// --kostra QUELLE --zelle RC --T J (KostraReiheAusDemAufruf) and
// --anlaufzeit MIN (5 where not given, at least the series' shortest
// duration). `gegeben` tells whether --verfahren was given; `verfahren` is
// the method (none for the time coefficient). The rain's options without
// --verfahren fliesszeit are refused. 0, or the exit code of the refusal.
int VerfahrenAusDemAufruf(Lauf& lauf, const Aufruf& aufruf, bool& gegeben,
                          std::optional<Fliesszeitverfahren>& verfahren);

// A scenario of the rains compared: its value as given in the list, its
// title ("r15 = 130", "T = 5 a", "n = 0.2") and the area values it sets,
// or, for a flow-time project, the rain series of its return period.
struct Szenariofall {
  Szenariotitel titel;  // its value as given (--bemessen names it so)
  std::optional<Float48> r15, n;
  std::optional<KostraReihe> reihe;
};
// The scenarios of --r15 W1,W2,..., --kostra QUELLE [--zelle RC] --T
// 1,2,... or --n W1,W2,..., each value read as the prompt reads it, as far
// as the call tells them without the project: the KOSTRA tables are read
// by SzenarienregenLesen. 0, or the exit code of the refusal.
int SzenarienAusDemAufruf(Lauf& lauf, const Aufruf& aufruf, std::vector<Szenariofall>& faelle);
// The rains of `faelle` for the call's project, once it is taken: with
// --kostra, for a time-coefficient project the 15-minute Regenspende of
// each T as r15 and n = 1 (--zelle must be given), for a flow-time project
// the series of each T (KostraReihenAusDemAufruf, each at least as long as
// the project's Anlaufzeit). --r15 and --n are refused for a flow-time
// project: r15 and n take no part in its method. 0, or the exit code of
// the refusal.
int SzenarienregenLesen(Lauf& lauf, const Aufruf& aufruf, std::vector<Szenariofall>& faelle);
// Each scenario computed with the project in memory, which stays as it
// was. 0, or the exit code of the reasons the network cannot be computed.
int SzenarienRechnen(Lauf& lauf, const std::vector<Szenariofall>& faelle,
                     std::vector<Szenariospalte>& spalten);

// The new project ZIEL (a base name) is the project NAME itself: the same
// name, or a work file of it that leads to one of NAME's (NEU.SEQ may be a
// link to NAME.DAT).
bool NenntDasProjekt(const std::string& ziel, const std::string& name);

// A file of any kind (also a link that leads nowhere) has the name.
bool NameBelegt(const std::string& name);

// How a command comes to the project it names, before it works on it.
enum class Projektzugriff {
  Keiner,     // no project: isybau-lesen reads an ISYBAU file, regeln a rules file
  Lesen,      // NAME read under its shared lock; an option that replaces it
              // (Befehlsoption::ersetzt) given, under its exclusive lock
  Schreiben,  // NAME written whether or not it exists (entwerfen, gebiet),
              // under its exclusive lock; begruenden reads it under that lock
              // and writes only its file
};

// An option as one command takes it: the name of its value as the help
// shows it (none for a flag), whether it may be given more than once, and
// its text in the help's option lines, after the option and its value in
// the command's column ("\n" between the lines; a text beginning with "\n"
// begins under the option).
struct Befehlsoption {
  Option option;
  const char* wert = nullptr;  // "DATEI", "W", "K=W"
  bool mehrfach = false;
  const char* hilfe = nullptr;    // none where the call or another option's
                                  // line names it (--zelle with --kostra)
  bool ersetzt = false;           // given, the call replaces the project it reads
  const char* zeichen = nullptr;  // the option as its line shows it, where that
                                  // is more: "--bemessen S -o NEU"
  std::size_t spalte = 0;         // the column of its text, where not the command's
};

// One entry of the command table: a command with every fact of its options.
struct Befehl {
  const char* name;
  const char* aufruf;           // the call in the overview, "csv NAME [-o DATEI] [--dezimalpunkt]"
  const char* zusammenfassung;  // its lines in the overview, "\n" between them
  const char* hilfe;            // its --help up to the option lines
  std::span<const Befehlsoption> optionen;  // the options it takes, as its help lists them
  std::size_t spalte;                       // the column of the texts of its option lines
  const char* hilfeSchluss;                 // its --help after the option lines
  Projektzugriff zugriff;
  // The options refused with the list of those it takes, "pruefen kennt nur
  // --regeln und --help."; any other option it does not take is refused as
  // "NAME kennt OPTION nicht.", or, where the option's refusal names the
  // commands that take it, as "OPTION gilt nur für bericht und titelblatt.".
  std::span<const Option> kurzAbgelehnt;
  int (*ausfuehren)(Lauf& lauf, const Aufruf& aufruf);
};

// Every command, in the order of the overview and of the lists of commands
// in a refusal.
std::span<const Befehl* const> Befehlstabelle();
// An option as it is written on the command line, "-o", "--kanal".
std::string_view Optionstext(Option o);

extern const Befehl BefehlPruefen;
extern const Befehl BefehlCsv;
extern const Befehl BefehlLaengsschnitt;
extern const Befehl BefehlBericht;
extern const Befehl BefehlEntwerfen;
extern const Befehl BefehlNachrechnen;
extern const Befehl BefehlRegeln;
extern const Befehl BefehlLageplan;
extern const Befehl BefehlTitelblatt;
extern const Befehl BefehlBegruenden;
extern const Befehl BefehlIsybau;
extern const Befehl BefehlIsybauLesen;
extern const Befehl BefehlSwmm;
extern const Befehl BefehlGebiet;
extern const Befehl BefehlSzenarien;
extern const Befehl BefehlGis;

}  // namespace kanalnetz::plan
