/*
 * Runs one call of kanalplan: the argument list goes in, and text for standard output, text for
 * the error output and an exit code come out. Kanalplan makes a Lauf, whose Start lets Zerlegen
 * fill an Aufruf, answers version and help, refuses options that do not fit the command and hands
 * over to one method per command. The project lives in program-wide memory, so functions such as
 * CsvInhalt or Nachrechnen take no project and need ProjektLesen to have succeeded first.
 * Entwerfen branches off before that step, because its project need not exist yet. Exit code 2
 * stands for a refused or failed call, 1 for a completed one that leaves something to look at, 0
 * for the rest.
 */
#include "plan/kanalplan.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <optional>

#include "area/allgemein.h"
#include "console/fehler.h"
#include "files/arbeitsdateien.h"
#include "files/dateisystem.h"
#include "plan/dokument.h"
#include "plan/entwerfen.h"
#include "plan/laengsschnitt.h"
#include "plan/nachrechnen.h"
#include "plan/netz.h"
#include "plan/pdfdruck.h"
#include "plan/pruefung.h"
#include "plan/tabelle.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// The line end belongs to the output of --version; Bericht cuts exactly one character off the end
// for the document head, so the text must keep ending in a single "\n".
constexpr const char* Version = "kanalplan 1.0\n";
constexpr int BrowserSekunden = 120;  // a 200-reach document prints in a few seconds

// Shown only when --help comes without a command; with a command, Start picks that command's own
// text. The help texts are appended as they stand, so each must bring its own final line end.
constexpr const char* HilfeAllgemein =
    "Aufruf: kanalplan BEFEHL NAME [OPTIONEN]\n"
    "\n"
    "Liest das mit kanalnetz gespeicherte Projekt NAME (NAME.SEQ und NAME.DAT)\n"
    "und ändert es nicht; nur entwerfen schreibt es neu.\n"
    "\n"
    "Befehle:\n"
    "  pruefen NAME                    prüft das ganze Netz\n"
    "  csv NAME [-o DATEI] [--dezimalpunkt]\n"
    "                                  alle Kanäle als Tabelle (CSV)\n"
    "  laengsschnitt NAME [--kanal N | --alle] [-o DATEI]\n"
    "                                  Längsschnitt als SVG-Zeichnung\n"
    "  bericht NAME [-o DATEI.html] [--pdf DATEI.pdf] [--titel TEXT]\n"
    "                                  Bericht für die Genehmigung (HTML, PDF)\n"
    "  entwerfen NAME TABELLE [--neu-bemessen] [--bericht]\n"
    "                                  bemisst das Netz einer Tabelle und\n"
    "                                  schreibt NAME.SEQ und NAME.DAT\n"
    "  nachrechnen NAME [--bemessen] [-o NEU | --ersetzen]\n"
    "                                  rechnet alle Kanäle in Fließrichtung neu\n"
    "\n"
    "  kanalplan BEFEHL --help         Hilfe zu einem Befehl\n"
    "  kanalplan --version             Version\n";

constexpr const char* HilfePruefen =
    "Aufruf: kanalplan pruefen NAME\n"
    "\n"
    "Prüft das ganze Netz, eine Zeile je Befund mit der Kanalnummer:\n"
    "  Summen (l_ges, EWges, Qsh_ges, Qsg_ges, Qr_ges), die nicht zu den Zuflüssen passen,\n"
    "  Qgesamt über Qvoll, eine kleinere Nennweite als die eines Zuflusses,\n"
    "  eine Sohle, die in Fließrichtung steigt, eine Überdeckung unter null,\n"
    "  Zuflüsse, die keinen erfassten Kanal oder den Kanal selbst nennen oder eine\n"
    "  Schleife bilden.\n"
    "Hinweise (keine Befunde): eine Auslastung Qgesamt/Qvoll über 0.9, mehrfach\n"
    "genannte Zuflüsse, nicht erfasste Kanalnummern und die Auslässe.\n"
    "\n"
    "Rückgabewert: 0 ohne Befunde, 1 mit Befunden, 2 wenn das Projekt nicht\n"
    "gelesen werden kann.\n";

// The round trip promised for --alle-stellen ties two places together: what CsvInhalt writes with
// that flag must be read back by EntwurfAusTabelle to the same stored values.
constexpr const char* HilfeCsv =
    "Aufruf: kanalplan csv NAME [-o DATEI] [--dezimalpunkt] [--alle-stellen]\n"
    "\n"
    "Schreibt eine Zeile je Kanal mit allen gespeicherten Werten und den abgeleiteten\n"
    "Werten des Berichts, in l/s, mm, ‰ und m, mit einer Kopfzeile samt Einheiten.\n"
    "UTF-8, Zeilenende CR LF, Felder nach RFC 4180.\n"
    "\n"
    "  -o DATEI        in die Datei statt auf die Standardausgabe\n"
    "  --dezimalpunkt  Trennzeichen \",\" und Dezimalpunkt statt \";\" und Dezimalkomma\n"
    "  --alle-stellen  jeder Wert mit so vielen Stellen, dass die Tabelle mit\n"
    "                  kanalplan entwerfen genau die gespeicherten Werte ergibt\n"
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler.\n";

// The rules on --kanal, --alle and -o given here are enforced in Start, the choice of the default
// outlet in Laengsschnitt and the file names in AlleLaengsschnitte; a change there has to be
// carried into this text.
constexpr const char* HilfeLaengsschnitt =
    "Aufruf: kanalplan laengsschnitt NAME [--kanal N | --alle] [-o DATEI]\n"
    "\n"
    "Zeichnet den Längsschnitt (SVG) entlang des Hauptstrangs, der an Kanal N endet:\n"
    "von N aufwärts jeweils über den Zufluss mit der größten Gesamtlänge l_ges bis\n"
    "zu einem Kanal ohne Zufluss. Ohne --kanal endet er am Auslass mit der höchsten\n"
    "Nummer.\n"
    "\n"
    "  --kanal N   der unterste Kanal des Längsschnitts\n"
    "  --alle      jeder Kanal in genau einem Längsschnitt: zuerst der Hauptstrang\n"
    "              zu jedem Auslass, dann für jeden übrigen Kanal der Hauptstrang,\n"
    "              der an dem Kanal endet, wo er in einen gezeichneten mündet;\n"
    "              braucht -o DATEI und schreibt je Längsschnitt eine Datei, benannt\n"
    "              nach seinem untersten Kanal (DATEI-7.svg, ...; ein .svg am Ende\n"
    "              von DATEI entfällt)\n"
    "  -o DATEI    in die Datei statt auf die Standardausgabe\n"
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler.\n";

constexpr const char* HilfeBericht =
    "Aufruf: kanalplan bericht NAME [-o DATEI.html] [--pdf DATEI.pdf] [--titel TEXT]\n"
    "\n"
    "Schreibt die Berechnung als Dokument für die Genehmigungsbehörde: eine HTML-Datei\n"
    "ohne äußere Dateien, für A4 quer gesetzt, mit Titel, allgemeinen Angaben, den vier\n"
    "Tabellen des Druckberichts, der Prüfung, der Auslastung, den Längsschnitten und\n"
    "dem Verfahren.\n"
    "\n"
    "  -o DATEI.html   das HTML in die Datei\n"
    "  --pdf DATEI.pdf als PDF, gedruckt mit Chromium ohne Fenster (chromium,\n"
    "                  chromium-browser oder google-chrome im PATH, oder das Programm\n"
    "                  in KANALPLAN_BROWSER)\n"
    "  --titel TEXT    Zeile unter dem Projektnamen, z. B. Maßnahme und Ingenieurbüro\n"
    "\n"
    "Ohne -o und --pdf geht das HTML auf die Standardausgabe.\n"
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler.\n";
// Exit code 1 is not a failure here: the work files have been written and at least one reach is
// overloaded. Only with 2 do the files stay as they were.
constexpr const char* HilfeEntwerfen =
    "Aufruf: kanalplan entwerfen NAME TABELLE [--neu-bemessen] [--bericht]\n"
    "\n"
    "Bemisst alle Kanäle der Tabelle (CSV wie von kanalplan csv, \";\" mit Dezimalkomma\n"
    "oder \",\" mit Dezimalpunkt) in Fließrichtung, jeden nach seinen Zuflüssen, und\n"
    "schreibt NAME.SEQ und NAME.DAT so, wie kanalnetz sie nach der Eingabe derselben\n"
    "Werte speichert. Die Gebietswerte kommen aus dem Projekt NAME, wenn es besteht,\n"
    "sonst sind es die eines neuen Projekts; seine Kanäle werden ersetzt.\n"
    "\n"
    "Spalten (Name vor \" [\", Groß- und Kleinschreibung gleich, Reihenfolge beliebig):\n"
    "  Kanal, Laenge, Fl2, Fl3, Fl4, Gel_u          nötig\n"
    "  Gel_o                                        nötig für Kanäle ohne Zufluss\n"
    "  Zufluss1..Zufluss3, AnzZufluesse, kb, EW, Qsg, Rohr_o, Js, DN\n"
    "                                               leer: der Vorschlag des Dialogs\n"
    "Andere Spalten werden übergangen.\n"
    "\n"
    "  --neu-bemessen  Js und DN der Tabelle übergehen: vorgeschlagenes Gefälle\n"
    "                  und kleinste Nennweite der Reihe\n"
    "  --bericht       auch den Bericht NAME.TXT schreiben\n"
    "\n"
    "Eine Zeile je Kanal und eine Summe. Rückgabewert: 0, 1 wenn ein Kanal\n"
    "überlastet ist, 2 bei einem Fehler (dann wird nichts geschrieben).\n";

// Here -o takes a project name, to which .SEQ and .DAT are appended, and not a file name as with
// the other commands.
constexpr const char* HilfeNachrechnen =
    "Aufruf: kanalplan nachrechnen NAME [--bemessen] [-o NEU | --ersetzen]\n"
    "\n"
    "Rechnet jeden Kanal in Fließrichtung neu, jeden nach seinen Zuflüssen, aus seinen\n"
    "gespeicherten Eingaben (Zuflüsse, Länge, kb, Flächen, EW, Qsg, Gel_u, Js, DN, ohne\n"
    "Zufluss auch Gel_o und Rohr_o) mit den Formeln des Dialogs. So trägt eine\n"
    "Änderung oben oder an den Gebietswerten (r15, Psi, ...) bis zum Auslass durch.\n"
    "Gezeigt wird jede geänderte Größe als alt → neu, dann eine Summe.\n"
    "\n"
    "  --bemessen  ein überlasteter Kanal erhält die kleinste Nennweite der Reihe, die\n"
    "              bei seinem Gefälle reicht (nie eine kleinere als bisher)\n"
    "  -o NEU      als Projekt NEU speichern (NEU.SEQ und NEU.DAT)\n"
    "  --ersetzen  NAME.SEQ und NAME.DAT ersetzen\n"
    "Ohne -o und --ersetzen wird nichts geschrieben.\n"
    "\n"
    "Rückgabewert: 0, 1 wenn überlastete Kanäle bleiben, 2 bei einem Fehler (Zuflüsse,\n"
    "die keinen erfassten Kanal oder den Kanal selbst nennen, eine Schleife).\n";

// The call as written, before any check of whether its parts fit together. The optional members
// keep "not given" apart from "given but empty", so that -o "" can be refused with its own message
// instead of passing for a call without -o.
struct Aufruf {
  std::string befehl;
  // The words after the command, in order: the project name, and for entwerfen the table as the
  // second. Start checks how many there are.
  std::vector<std::string> namen;
  // The value of -o: an output file, but for nachrechnen the name of a project.
  std::optional<std::string> datei;
  std::optional<std::string> kanal;
  std::optional<std::string> pdf;
  std::optional<std::string> titel;
  bool dezimalpunkt = false;
  bool alle = false;
  bool alleStellen = false;
  bool neuBemessen = false;
  // The option --bericht of entwerfen; the command bericht stands in `befehl` instead.
  bool bericht = false;
  bool bemessen = false;
  bool ersetzen = false;
  bool hilfe = false;
  bool version = false;
};

// Carries the output through one call so that each method can append to it and return an exit
// code. It holds no project state of its own; that state is shared by the whole program and
// outlasts the object.
class Lauf {
 public:
  explicit Lauf(Ausgabe& ausgabe) : aus_(ausgabe) {}

  // The order of the steps decides what the user sees: a call that cannot be taken apart fails
  // even with --help in it, then come version and help, then the options, then the names, and only
  // after these is a file touched.
  int Start(const std::vector<std::string>& argumente) {
    Aufruf a;
    if (!Zerlegen(argumente, a)) return 2;
    // Comes before the test for a command, so --version needs neither command nor project and wins
    // over --help.
    if (a.version) {
      aus_.standard += Version;
      return 0;
    }
    if (a.befehl.empty()) {
      if (a.hilfe) {
        aus_.standard += HilfeAllgemein;
        return 0;
      }
      return Falsch("Kein Befehl angegeben.");
    }
    // This choice doubles as the list of known commands, since a null pointer means unknown. A new
    // command needs an entry here and its own branch further down; without the branch it would run
    // into the final return and draw a longitudinal section.
    const char* hilfe = a.befehl == "pruefen"         ? HilfePruefen
                        : a.befehl == "csv"           ? HilfeCsv
                        : a.befehl == "laengsschnitt" ? HilfeLaengsschnitt
                        : a.befehl == "bericht"       ? HilfeBericht
                        : a.befehl == "entwerfen"     ? HilfeEntwerfen
                        : a.befehl == "nachrechnen"   ? HilfeNachrechnen
                                                      : nullptr;
    if (!hilfe) return Falsch("Unbekannter Befehl \"" + a.befehl + "\".");
    // Answered before options and names are checked, so "kanalplan csv --help" works without a
    // project name and with options csv would otherwise refuse.
    if (a.hilfe) {
      aus_.standard += hilfe;
      return 0;
    }
    // Not the whole list for pruefen: --pdf, --titel, --neu-bemessen, --bericht, --bemessen and
    // --ersetzen are also caught by the checks below that tie them to their one command.
    if (a.befehl == "pruefen" && (a.datei || a.dezimalpunkt || a.kanal || a.alle || a.alleStellen ||
                                  a.neuBemessen || a.bericht))
      return Falsch("pruefen kennt keine Optionen außer --help.");
    if (a.befehl == "csv" && a.kanal) return Falsch("csv kennt --kanal nicht.");
    if (a.befehl == "csv" && a.alle) return Falsch("csv kennt --alle nicht.");
    if (a.alle && a.kanal) return Falsch("--alle und --kanal schließen einander aus.");
    // Several drawings cannot share standard output. AlleLaengsschnitte relies on this check and
    // reads `a.datei` without testing it again.
    if (a.alle && !a.datei)
      return Falsch("--alle braucht -o DATEI: jeder Längsschnitt kommt in eine eigene Datei.");
    if (a.befehl == "laengsschnitt" && a.dezimalpunkt)
      return Falsch("laengsschnitt kennt --dezimalpunkt nicht.");
    if (a.befehl == "bericht" && (a.dezimalpunkt || a.kanal || a.alle || a.alleStellen))
      return Falsch("bericht kennt nur -o, --pdf und --titel.");
    // With both options given the message names --pdf, the first one tested.
    if (a.befehl != "bericht" && (a.pdf || a.titel))
      return Falsch(std::string(a.pdf ? "--pdf" : "--titel") + " gilt nur für bericht.");
    if (a.befehl == "laengsschnitt" && a.alleStellen)
      return Falsch("laengsschnitt kennt --alle-stellen nicht.");
    if (a.befehl != "entwerfen" && a.neuBemessen)
      return Falsch(a.befehl + " kennt --neu-bemessen nicht.");
    if (a.befehl != "entwerfen" && a.bericht) return Falsch(a.befehl + " kennt --bericht nicht.");
    if (a.befehl != "nachrechnen" && a.bemessen)
      return Falsch(a.befehl + " kennt --bemessen nicht.");
    if (a.befehl != "nachrechnen" && a.ersetzen)
      return Falsch(a.befehl + " kennt --ersetzen nicht.");
    // Only the options still open are tested here; --pdf, --titel, --neu-bemessen and --bericht
    // have been refused above for every command but their own.
    if (a.befehl == "nachrechnen") {
      if (a.dezimalpunkt || a.kanal || a.alle || a.alleStellen)
        return Falsch("nachrechnen kennt nur --bemessen, -o, --ersetzen und --help.");
      if (a.datei && a.ersetzen) return Falsch("Nur eines von -o und --ersetzen.");
    }
    // Has to return before ProjektLesen below: entwerfen takes two names and may create a project,
    // so a missing NAME is no error for it.
    if (a.befehl == "entwerfen") {
      if (a.datei || a.dezimalpunkt || a.kanal || a.alle || a.alleStellen)
        return Falsch("entwerfen kennt nur --neu-bemessen, --bericht und --help.");
      if (a.namen.size() < 2)
        return Falsch(a.namen.empty() ? "Der Projektname fehlt." : "Die Tabelle fehlt.");
      if (a.namen.size() > 2) return Falsch("Zu viele Namen: \"" + a.namen[2] + "\" ist zu viel.");
      return Entwerfen(a);
    }
    // From here on the commands take exactly one name, that of an existing project.
    if (a.namen.empty()) return Falsch("Der Projektname fehlt.");
    if (a.namen.size() > 1)
      return Falsch("Nur ein Projektname: \"" + a.namen[1] + "\" ist zu viel.");

    const std::string& name = a.namen.front();
    // The number is 0 on success, otherwise the error reported with its text. Every branch below
    // works on the project this call leaves in memory.
    if (int nr = ProjektLesen(name)) {
      return Fehler("Das Projekt " + Basisname(name) + " kann nicht gelesen werden: Fehler " +
                    Fehlernummer(nr) + ", " + std::string(FehlerText(nr)) + ".");
    }
    if (a.befehl == "pruefen") {
      Pruefbericht bericht = Pruefen();
      aus_.standard += bericht.text;
      return bericht.befunde > 0 ? 1 : 0;
    }
    if (a.befehl == "csv")
      return Schreiben(a.datei, name, CsvInhalt(a.dezimalpunkt, a.alleStellen));
    if (a.befehl == "bericht") return Bericht(a, name);
    if (a.befehl == "nachrechnen") return NachrechnenUndSpeichern(a, name);
    // Only laengsschnitt is left at this point, as unknown commands were refused and the others
    // have returned.
    return Laengsschnitt(a, name);
  }

 private:
  // Reports a failure in the data or the files. It returns the exit code, so a caller can report
  // and leave in one statement.
  int Fehler(const std::string& text) {
    aus_.fehler += "kanalplan: " + text + "\n";
    return 2;
  }
  // For a mistake in the call itself: the same message as Fehler, followed by a pointer to the
  // help.
  int Falsch(const std::string& text) {
    Fehler(text);
    aus_.fehler += "Hilfe: kanalplan --help\n";
    return 2;
  }

  // A call that cannot be taken apart: said as by Falsch, false for Zerlegen.
  bool Abgelehnt(const std::string& text) {
    Falsch(text);
    return false;
  }

  // Walks the arguments once from left to right. Options may stand before, between or after the
  // words, so "-o a.csv csv netz" gives the command csv, the name netz and the file a.csv. False
  // means the message has already been written and the caller only has to leave with 2.
  bool Zerlegen(const std::vector<std::string>& argumente, Aufruf& a) {
    // Becomes false at "--"; after it every argument is a word, even one beginning with "-".
    bool optionen = true;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
      const std::string& arg = argumente[i];
      // Takes the argument after an option as its value and moves `i` past it, which is why `i` is
      // captured by reference. The value is not examined: "-o --alle" names a file "--alle" and
      // does not switch on --alle. A repeated option is refused before its value is looked for.
      auto wert = [&](std::optional<std::string>& ziel, std::string_view option) {
        if (ziel) return Abgelehnt(std::string(option) + " ist doppelt angegeben.");
        if (i + 1 >= argumente.size())
          return Abgelehnt("Nach " + std::string(option) + " fehlt der Wert.");
        ziel = argumente[++i];
        return true;
      };
      if (optionen && arg == "--") {
        // The "--" itself is dropped; a second one would count as a word, because `optionen` is
        // false by then.
        optionen = false;
      } else if (optionen && (arg == "--help" || arg == "-h")) {
        a.hilfe = true;
      } else if (optionen && arg == "--version") {
        a.version = true;
      } else if (optionen && arg == "-o") {
        if (!wert(a.datei, "-o")) return false;
      } else if (optionen && arg == "--kanal") {
        if (!wert(a.kanal, "--kanal")) return false;
      } else if (optionen && arg.rfind("--kanal=", 0) == 0) {
        if (a.kanal) return Abgelehnt("--kanal ist doppelt angegeben.");
        // 8 is the length of "--kanal=". Only --kanal has this spelling with "="; for another
        // option, such as "--pdf=x", the call ends as an unknown option.
        a.kanal = arg.substr(8);
      } else if (optionen && arg == "--alle") {
        a.alle = true;
      } else if (optionen && arg == "--pdf") {
        if (!wert(a.pdf, "--pdf")) return false;
      } else if (optionen && arg == "--titel") {
        if (!wert(a.titel, "--titel")) return false;
      } else if (optionen && arg == "--dezimalpunkt") {
        a.dezimalpunkt = true;
      } else if (optionen && arg == "--alle-stellen") {
        a.alleStellen = true;
      } else if (optionen && arg == "--neu-bemessen") {
        a.neuBemessen = true;
      } else if (optionen && arg == "--bericht") {
        a.bericht = true;
      } else if (optionen && arg == "--bemessen") {
        a.bemessen = true;
      } else if (optionen && arg == "--ersetzen") {
        a.ersetzen = true;
      } else if (optionen && arg.size() > 1 && arg[0] == '-') {
        // Must stay behind all known options. A single "-" is too short for this test and is taken
        // as a word.
        return Abgelehnt("Unbekannte Option \"" + arg + "\".");
      } else if (a.befehl.empty()) {
        // The first word is the command; whether it exists is decided in Start.
        a.befehl = arg;
      } else {
        a.namen.push_back(arg);
      }
    }
    return true;
  }

  // The output goes to standard output, or replaces the named file whole;
  // the project's own work files are never the target.
  int Schreiben(const std::optional<std::string>& datei, const std::string& name,
                const std::string& inhalt) {
    // Without -o there is no target to check, so `name` plays no part here.
    if (!datei) {
      aus_.standard += inhalt;
      return 0;
    }
    return Schreiben(name, {{*datei, inhalt}});
  }
  // Several files, all replaced or none.
  int Schreiben(const std::string& name, const std::vector<NeueDatei>& dateien) {
    // All targets are checked before the first is replaced, so one refused name leaves every file
    // untouched.
    for (const NeueDatei& d : dateien)
      if (int code = Ziel(d.name, "-o", name)) return code;
    // The message follows the number of files: one is named by itself, several by the first and
    // last of the list, as in "Die Dateien netz-7.svg bis netz-30.svg können".
    if (int nr = DateienErsetzen(dateien))
      return Fehler((dateien.size() == 1 ? dateien.front().name + " kann"
                                         : "Die Dateien " + dateien.front().name + " bis " +
                                               dateien.back().name + " können") +
                    " nicht geschrieben werden: Fehler " + Fehlernummer(nr) + ", " +
                    std::string(FehlerText(nr)) + ".");
    return 0;
  }

  // A file an output may replace: named, and none of the project's work
  // files. 0, or the exit code of the refusal.
  int Ziel(const std::string& datei, std::string_view option, const std::string& name) {
    // `option` serves only this message, so that it names -o or --pdf as the user typed it.
    if (datei.empty()) return Falsch("Der Dateiname nach " + std::string(option) + " ist leer.");
    std::string basis = Basisname(name);
    for (const char* endung : {".SEQ", ".DAT"}) {
      // Compares the files and not the spelling of their names, so another path or a link to
      // NAME.SEQ is refused as well.
      if (DieselbeDatei(datei, basis + endung))
        return Fehler(datei + " ist eine Arbeitsdatei des Projekts und wird nicht überschrieben.");
    }
    return 0;
  }

  // The document as HTML and, with --pdf, printed by the browser; the PDF
  // first, so that a failed print writes no file at all.
  int Bericht(const Aufruf& a, const std::string& name) {
    std::string basis = Basisname(name);
    Dokumentkopf kopf;
    kopf.projekt = basis;
    // The document shows the project without its directory: "netze/nord" becomes "nord". The full
    // `basis` is still needed for the files.
    if (auto schraeg = basis.rfind('/'); schraeg != std::string::npos)
      kopf.projekt = basis.substr(schraeg + 1);
    kopf.titel = a.titel.value_or("");
    kopf.stand = Arbeitsstand(basis);
    // "kanalplan 1.0\n" has 14 characters, of which 13 are taken.
    kopf.version = std::string(Version, std::string_view(Version).size() - 1);  // without "\n"
    std::string html = DokumentHtml(kopf);
    // Without --pdf this is the whole job; Schreiben checks the target or uses standard output.
    if (!a.pdf) return Schreiben(a.datei, name, html);

    // Both targets are checked before the browser starts. Schreiben would check -o again, but only
    // after the PDF has been written.
    if (int code = Ziel(*a.pdf, "--pdf", name)) return code;
    if (a.datei)
      if (int code = Ziel(*a.datei, "-o", name)) return code;
    // The comparison of the text is needed besides DieselbeDatei, which says false for files that
    // do not exist yet; two equal new names would slip through, and the HTML would then replace
    // the PDF.
    if (a.datei && (*a.datei == *a.pdf || DieselbeDatei(*a.datei, *a.pdf)))
      return Falsch("-o und --pdf nennen dieselbe Datei.");
    const char* gewaehlt = std::getenv("KANALPLAN_BROWSER");
    const char* suchpfad = std::getenv("PATH");
    // getenv gives a null pointer for an unset variable, and a string must not be built from one;
    // hence the empty text in its place.
    std::string browser = BrowserSuchen(gewaehlt ? gewaehlt : "", suchpfad ? suchpfad : "");
    if (browser.empty()) {
      std::string gesucht;
      // Names what was searched: the browser set in the environment if there is one, otherwise the
      // known names. A variable set to nothing counts as not set, as the test of its first
      // character shows.
      if (gewaehlt && *gewaehlt) {
        gesucht = "KANALPLAN_BROWSER=" + std::string(gewaehlt);
      } else {
        for (const char* n : Browsernamen)
          gesucht += (gesucht.empty() ? "" : ", ") + std::string(n);
        gesucht += " im PATH und KANALPLAN_BROWSER";
      }
      return Fehler("Kein Browser für --pdf gefunden; gesucht: " + gesucht + ".");
    }
    std::string grund;
    // On failure PdfDrucken leaves the reason in `grund`, which becomes the message.
    if (!PdfDrucken(browser, html, *a.pdf, BrowserSekunden, grund)) return Fehler(grund);
    // With --pdf alone the HTML goes nowhere; standard output gets it only when neither option is
    // given.
    return a.datei ? Schreiben(a.datei, name, html) : 0;
  }

  static bool DieselbeDatei(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    // If either file cannot be examined, for instance because it does not exist, the answer is
    // "not the same". Callers that must also catch equal names of new files compare the names
    // themselves.
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    // The inode number is unique only within one device, so both must agree.
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }

  // Every section of the network, each in the file named after its last
  // reach: DATEI less a trailing ".svg" (any case), "-", the number, ".svg".
  int AlleLaengsschnitte(const Aufruf& a, const std::string& name) {
    // Tested here because the names formed below always carry a number and ".svg"; Ziel would
    // never see them empty.
    if (a.datei->empty()) return Falsch("Der Dateiname nach -o ist leer.");
    std::string stamm = *a.datei;
    // Keeps substr from starting before the beginning of a short name. "Netz.SVG" gives the stem
    // "Netz" and for a section ending at reach 7 the file "Netz-7.svg"; a name without the ending
    // is kept whole.
    if (stamm.size() >= 4) {
      std::string endung = stamm.substr(stamm.size() - 4);
      for (char& c : endung) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (endung == ".svg") stamm.resize(stamm.size() - 4);
    }
    // All drawings are made in memory first, so a section that cannot be drawn ends the command
    // before any file is written.
    std::vector<NeueDatei> dateien;
    for (const std::vector<int>& abschnitt : Abschnitte()) {
      std::string svg, grund;
      if (!LaengsschnittSvg(abschnitt, Basisname(name), svg, grund)) return Fehler(grund);
      // The number is that of the last reach of the section, its lower end. The names differ as
      // long as no two sections end at the same reach.
      dateien.push_back({stamm + "-" + Ganz(abschnitt.back()) + ".svg", std::move(svg)});
    }
    if (dateien.empty()) return Fehler("Das Projekt hat keinen erfassten Kanal.");
    return Schreiben(name, dateien);
  }

  int Laengsschnitt(const Aufruf& a, const std::string& name) {
    if (a.alle) return AlleLaengsschnitte(a, name);
    int ende = 0;
    if (a.kanal) {
      // The text is turned into a number only here, so a value that is not one is a mistake in the
      // call, while a number without an entered reach is a failure of the data.
      auto nummer = LiesGanzzahl(*a.kanal);
      if (!nummer) return Falsch("--kanal braucht eine Kanalnummer, nicht \"" + *a.kanal + "\".");
      if (!Erfasst(*nummer))
        return Fehler("Kanal " + Ganz(*nummer) + " ist kein erfasster Kanal des Projekts.");
      ende = *nummer;
    } else {
      std::vector<int> auslaesse = Auslaesse();
      // Two causes are told apart: without reaches, or without a loop to explain the missing
      // outlet, the project counts as empty; with a loop there are reaches but none at which the
      // network ends, and the user has to choose one.
      if (auslaesse.empty())
        return Fehler(Kanalzahl() == 0 || Schleifen().empty()
                          ? "Das Projekt hat keinen erfassten Kanal."
                          : "Das Projekt hat keinen Auslass; bitte --kanal angeben.");
      // Taking the last entry gives the outlet with the highest number, as the help promises,
      // provided Auslaesse lists them in ascending order.
      ende = auslaesse.back();
    }
    std::string svg, grund;
    if (!LaengsschnittSvg(Hauptstrang(ende), Basisname(name), svg, grund)) return Fehler(grund);
    return Schreiben(a.datei, name, svg);
  }

  // The network of a table designed on the area-wide values of NAME (or of
  // a new project), saved as kanalnetz saves: both work files, and the
  // report on request, replaced together or not at all.
  int Entwerfen(const Aufruf& a) {
    // Start has made sure that there are exactly two names.
    const std::string& name = a.namen[0];
    const std::string& tabellenname = a.namen[1];
    std::string tabelle;
    // The table is read before the memory is reset, so an unreadable one ends the command without
    // touching the state of the project.
    if (int nr = DateiLesen(tabellenname, tabelle))
      return Fehler("Die Tabelle " + tabellenname + " kann nicht gelesen werden: Fehler " +
                    Fehlernummer(nr) + ", " + std::string(FehlerText(nr)) + ".");

    // Clears what an earlier call in the same process may have left, the project as well as a
    // pending error; an old error would otherwise be taken for one of DatenLaden below.
    ProjektZuruecksetzen();
    FehlerLoeschen();
    // Has to be set before ProjektVorhanden and DatenLaden, which take no name and work on this
    // program-wide one.
    Arbeitsdatei = Basisname(name);
    if (Arbeitsdatei.empty()) return Falsch("Der Projektname ist leer.");
    // The defaults come first and a stored project is loaded over them; the other way round they
    // would replace its area-wide values.
    GebietsVorgaben();
    if (ProjektVorhanden()) {
      DatenLaden();
      // DatenLaden returns nothing here; its error waits in the shared state. It is fetched and
      // then cleared, so that it is not still pending during the design.
      int nr = AusstehenderFehler();
      FehlerLoeschen();
      if (nr)
        return Fehler("Das Projekt " + Arbeitsdatei + " kann nicht gelesen werden: Fehler " +
                      Fehlernummer(nr) + ", " + std::string(FehlerText(nr)) + ".");
    }

    Entwurf entwurf = EntwurfAusTabelle(tabelle, a.neuBemessen);
    // These lines go out as they are, without the lead "kanalplan: " that Fehler sets. The project
    // in memory may be half changed by now, so the method must leave before anything is saved.
    if (!entwurf.fehler.empty()) {
      for (const std::string& zeile : entwurf.fehler) aus_.fehler += zeile + "\n";
      return 2;
    }
    // The contents are formed from the project in memory, so this has to follow the design.
    std::vector<NeueDatei> dateien = {{Arbeitsdatei + ".SEQ", SeqInhalt()},
                                      {Arbeitsdatei + ".DAT", DatInhalt()}};
    if (a.bericht) dateien.push_back({Arbeitsdatei + ".TXT", BerichtInhalt()});
    if (int nr = DateienErsetzen(dateien))
      return Fehler("Das Projekt " + Arbeitsdatei + " kann nicht geschrieben werden: Fehler " +
                    Fehlernummer(nr) + ", " + std::string(FehlerText(nr)) + ".");
    // Printed only after the files are in place, so the report never announces a design that was
    // not saved.
    aus_.standard += Entwurfsbericht(entwurf);
    return entwurf.ueberlastet > 0 ? 1 : 0;
  }

  // The network computed again; saved as another project with -o, over
  // its own work files with --ersetzen, both replaced together or not at
  // all, and not at all without either.
  int NachrechnenUndSpeichern(const Aufruf& a, const std::string& name) {
    // The target with --ersetzen; -o puts another name in its place. Without either it is not
    // used.
    std::string ziel = Basisname(name);
    if (a.datei) {
      if (a.datei->empty()) return Falsch("Der Projektname nach -o ist leer.");
      ziel = Basisname(*a.datei);
      // Equal names are refused directly, differently spelled ones through the files: if either
      // work file of NEU is already one of NAME, as by a link, saving there would replace the
      // project without --ersetzen being given.
      for (const char* endung : {".SEQ", ".DAT"})
        if (ziel == Basisname(name) || DieselbeDatei(ziel + endung, Basisname(name) + endung))
          return Falsch("-o nennt das Projekt selbst; zum Ersetzen --ersetzen angeben.");
    }
    // Recomputes the project in memory; SeqInhalt and DatInhalt below then give the new values.
    // Its errors end the command before anything is written.
    Nachrechnung n = Nachrechnen(a.bemessen);
    if (!n.fehler.empty()) {
      for (const std::string& zeile : n.fehler) aus_.fehler += zeile + "\n";
      return 2;
    }
    if (a.datei || a.ersetzen) {
      if (int nr = DateienErsetzen({{ziel + ".SEQ", SeqInhalt()}, {ziel + ".DAT", DatInhalt()}}))
        return Fehler("Das Projekt " + ziel + " kann nicht geschrieben werden: Fehler " +
                      Fehlernummer(nr) + ", " + std::string(FehlerText(nr)) + ".");
    }
    // The changes are shown whether or not they were saved; after a failed save this line is not
    // reached.
    aus_.standard += n.text;
    // Counts the reaches still overloaded after the run, so with --bemessen a reach whose new
    // diameter suffices no longer leads to 1.
    return n.ueberlastet > 0 ? 1 : 0;
  }

  // A reference to the caller's object, to which text is only ever appended; it must live as long
  // as this one.
  Ausgabe& aus_;
};

}  // namespace

// The entry point for a caller with its own Ausgabe. Each call gets a new Lauf, but all share the
// project in memory, so calls must not run at the same time.
int Kanalplan(const std::vector<std::string>& argumente, Ausgabe& ausgabe) {
  return Lauf(ausgabe).Start(argumente);
}

}  // namespace kanalnetz::plan
