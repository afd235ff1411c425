// What every command of kanalplan is made of: the options of the command
// line, the call as taken apart, the run that answers it (its output, its
// refusals and the writing of its files) and the entry of the command table.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/befehle.h"
#include "document/dokument.h"
#include "drawing/textteile.h"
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
  Datum,             // --datum TEXT
  Hoehensystem,      // --hoehensystem NAME
  Schaechte,         // --schaechte DATEI
  Epsg,              // --epsg CODE
  Liegenschaft,      // --liegenschaft NR
  Art,               // --art KM
  Auslass,           // --auslass frei|normal
  Rechnen,           // --rechnen
  Swmm,              // --swmm PROGRAMM
  SwmmKapitel,       // --swmm (bericht)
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
};

// The options of the title page, each with the field of the project's file
// it gives.
struct Titeloption {
  Option option;
  std::string Titelangaben::*feld;
};
inline constexpr Titeloption Titeloptionen[] = {
    {Option::Auftraggeber, &Titelangaben::auftraggeber},
    {Option::Verfasser, &Titelangaben::verfasser},
    {Option::Gemeinde, &Titelangaben::gemeinde},
    {Option::Planungsphase, &Titelangaben::planungsphase},
    {Option::Anlage, &Titelangaben::anlage},
};

// The call taken apart: the command, the names after it and every option
// given (a value option with its value, a flag as an empty value).
struct Aufruf {
  std::string befehl;
  std::vector<std::string> namen;
  std::vector<std::pair<Option, std::string>> optionen;
  bool hilfe = false;
  bool version = false;

  bool Hat(Option o) const;
  // The value of a value option, nullopt when it was not given.
  std::optional<std::string> Wert(Option o) const;
  // Every value of an option that may be given more than once, in order.
  std::vector<std::string> Werte(Option o) const;
};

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
  // "Das Projekt NAME kann nicht geschrieben werden: Fehler NNN, Text."; 2.
  int NichtGeschrieben(const std::string& projekt, int nr);
  // The reasons a network cannot be designed or computed, one line each,
  // as they stand; 2.
  int Abgelehnt(const std::vector<std::string>& zeilen);

  // The call names exactly one project: 0, or the exit code of the refusal.
  int EinProjekt(const Aufruf& aufruf);

  // The project NAME read under its shared lock, with its register; 0, or
  // the exit code of the message that it cannot be read or that another run
  // holds its lock.
  int ProjektOeffnen(const std::string& name);
  // The register of the project ProjektOeffnen read (empty without one).
  const Register& Projektregister() const { return register_; }

  // The register of the project BASIS (its names and places) into `r`.
  // A damaged one is named in one warning line and left out; with
  // `abgleichen`, so are its entries that no longer fit the network in
  // memory. True when the project has a register file at all.
  bool RegisterOeffnen(const std::string& basis, Register& r, bool abgleichen = true);

  // The exclusive lock of the project NAME for the rest of the call, taken
  // before it is read and replaced, so no other run reads or saves it in
  // between; 0, or the exit code of the message that another run holds it.
  int ProjektSperren(const std::string& name);

  // What the call has for standard output, written now, before files are
  // replaced: a report that cannot be written replaces nothing. 0, or the
  // exit code of the message.
  int StandardVorab();

  // The design rules: those of --regeln DATEI, else the defaults. 0, or the
  // exit code of the message that the file cannot be read or is no rules
  // file (one line per problem).
  int RegelnLaden(const Aufruf& aufruf, Regeln& regeln);

  // One warning line on standard error when the project in memory holds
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
  // Several files, all replaced or none.
  int Schreiben(const std::string& name, const std::vector<NeueDatei>& dateien);
  // A file an output may replace: named, and none of the project's work
  // files. 0, or the exit code of the refusal.
  int Ziel(const std::string& datei, std::string_view option, const std::string& name);

 private:
  int Gesperrt(const std::string& basis);

  Ausgabe& aus_;
  std::vector<std::unique_ptr<Projektsperre>> sperren_;
  Register register_;
};

// The fields of the title page the call gives, over those in `titel` (an
// empty text empties a field).
void TitelblattAusDemAufruf(const Aufruf& aufruf, Titelangaben& titel);

// A scenario of the rains compared: its value as given in the list, its
// title ("r15 = 130", "T = 5 a", "n = 0.2") and the area values it sets.
struct Szenariofall {
  Szenariotitel titel;  // its value as given (--bemessen names it so)
  std::optional<Float48> r15, n;
};
// The scenarios of --r15 W1,W2,..., --kostra DATEI --zelle RC --T 1,2,...
// or --n W1,W2,..., each value read as the prompt reads it. 0, or the
// exit code of the refusal.
int SzenarienAusDemAufruf(Lauf& lauf, const Aufruf& aufruf, std::vector<Szenariofall>& faelle);
// Each scenario computed with the project in memory, which stays as it
// was. 0, or the exit code of the reasons the network cannot be computed.
int SzenarienRechnen(Lauf& lauf, const std::vector<Szenariofall>& faelle,
                     std::vector<Szenariospalte>& spalten);

// The new project ZIEL (a base name) is the project NAME itself: the same
// name, or a work file of it that leads to one of NAME's (NEU.SEQ may be a
// link to NAME.DAT).
bool NenntDasProjekt(const std::string& ziel, const std::string& name);

// Both names lead to one file (after following links); false when either
// cannot be looked at.
bool DieselbeDatei(const std::string& a, const std::string& b);

// One entry of the command table.
struct Befehl {
  const char* name;
  const char* aufruf;           // the call in the overview, "csv NAME [-o DATEI] [--dezimalpunkt]"
  const char* zusammenfassung;  // its lines in the overview, "\n" between them
  const char* hilfe;            // the whole text of --help
  std::span<const Option> optionen;  // the options it takes
  // The refusal of the options in `kurzAbgelehnt` when given, "pruefen kennt
  // keine Optionen außer --help."; any other option it does not take is
  // refused as "NAME kennt OPTION nicht." (an option of bericht alone as
  // "OPTION gilt nur für bericht.").
  const char* fremdeOption;
  std::span<const Option> kurzAbgelehnt;
  int (*ausfuehren)(Lauf& lauf, const Aufruf& aufruf);
};

extern const Befehl BefehlPruefen;
extern const Befehl BefehlCsv;
extern const Befehl BefehlLaengsschnitt;
extern const Befehl BefehlBericht;
extern const Befehl BefehlEntwerfen;
extern const Befehl BefehlNachrechnen;
extern const Befehl BefehlRegeln;
extern const Befehl BefehlLageplan;
extern const Befehl BefehlTitelblatt;
extern const Befehl BefehlIsybau;
extern const Befehl BefehlIsybauLesen;
extern const Befehl BefehlSwmm;
extern const Befehl BefehlGebiet;
extern const Befehl BefehlSzenarien;

}  // namespace kanalnetz::plan
