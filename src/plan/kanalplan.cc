#include "plan/kanalplan.h"

#include <sys/stat.h>

#include <cctype>
#include <optional>

#include "console/fehler.h"
#include "files/dateisystem.h"
#include "plan/laengsschnitt.h"
#include "plan/netz.h"
#include "plan/pruefung.h"
#include "plan/tabelle.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

constexpr const char* Version = "kanalplan 1.0\n";

constexpr const char* HilfeAllgemein =
    "Aufruf: kanalplan BEFEHL NAME [OPTIONEN]\n"
    "\n"
    "Liest das mit kanalnetz gespeicherte Projekt NAME (NAME.SEQ und NAME.DAT)\n"
    "und ändert es nicht.\n"
    "\n"
    "Befehle:\n"
    "  pruefen NAME                    prüft das ganze Netz\n"
    "  csv NAME [-o DATEI] [--dezimalpunkt]\n"
    "                                  alle Kanäle als Tabelle (CSV)\n"
    "  laengsschnitt NAME [--kanal N | --alle] [-o DATEI]\n"
    "                                  Längsschnitt als SVG-Zeichnung\n"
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

constexpr const char* HilfeCsv =
    "Aufruf: kanalplan csv NAME [-o DATEI] [--dezimalpunkt]\n"
    "\n"
    "Schreibt eine Zeile je Kanal mit allen gespeicherten Werten und den abgeleiteten\n"
    "Werten des Berichts, in l/s, mm, ‰ und m, mit einer Kopfzeile samt Einheiten.\n"
    "UTF-8, Zeilenende CR LF, Felder nach RFC 4180.\n"
    "\n"
    "  -o DATEI        in die Datei statt auf die Standardausgabe\n"
    "  --dezimalpunkt  Trennzeichen \",\" und Dezimalpunkt statt \";\" und Dezimalkomma\n"
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler.\n";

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

struct Aufruf {
  std::string befehl;
  std::vector<std::string> namen;
  std::optional<std::string> datei;
  std::optional<std::string> kanal;
  bool dezimalpunkt = false;
  bool alle = false;
  bool hilfe = false;
  bool version = false;
};

class Lauf {
 public:
  explicit Lauf(Ausgabe& ausgabe) : aus_(ausgabe) {}

  int Start(const std::vector<std::string>& argumente) {
    Aufruf a;
    if (!Zerlegen(argumente, a)) return 2;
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
    const char* hilfe = a.befehl == "pruefen"         ? HilfePruefen
                        : a.befehl == "csv"           ? HilfeCsv
                        : a.befehl == "laengsschnitt" ? HilfeLaengsschnitt
                                                      : nullptr;
    if (!hilfe) return Falsch("Unbekannter Befehl \"" + a.befehl + "\".");
    if (a.hilfe) {
      aus_.standard += hilfe;
      return 0;
    }
    if (a.befehl == "pruefen" && (a.datei || a.dezimalpunkt || a.kanal || a.alle))
      return Falsch("pruefen kennt keine Optionen außer --help.");
    if (a.befehl == "csv" && a.kanal) return Falsch("csv kennt --kanal nicht.");
    if (a.befehl == "csv" && a.alle) return Falsch("csv kennt --alle nicht.");
    if (a.alle && a.kanal) return Falsch("--alle und --kanal schließen einander aus.");
    if (a.alle && !a.datei)
      return Falsch("--alle braucht -o DATEI: jeder Längsschnitt kommt in eine eigene Datei.");
    if (a.befehl == "laengsschnitt" && a.dezimalpunkt)
      return Falsch("laengsschnitt kennt --dezimalpunkt nicht.");
    if (a.namen.empty()) return Falsch("Der Projektname fehlt.");
    if (a.namen.size() > 1)
      return Falsch("Nur ein Projektname: \"" + a.namen[1] + "\" ist zu viel.");

    const std::string& name = a.namen.front();
    if (int nr = ProjektLesen(name)) {
      return Fehler("Das Projekt " + Basisname(name) + " kann nicht gelesen werden: Fehler " +
                    Fehlernummer(nr) + ", " + std::string(FehlerText(nr)) + ".");
    }
    if (a.befehl == "pruefen") {
      Pruefbericht bericht = Pruefen();
      aus_.standard += bericht.text;
      return bericht.befunde > 0 ? 1 : 0;
    }
    if (a.befehl == "csv") return Schreiben(a.datei, name, CsvInhalt(a.dezimalpunkt));
    return Laengsschnitt(a, name);
  }

 private:
  int Fehler(const std::string& text) {
    aus_.fehler += "kanalplan: " + text + "\n";
    return 2;
  }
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

  bool Zerlegen(const std::vector<std::string>& argumente, Aufruf& a) {
    bool optionen = true;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
      const std::string& arg = argumente[i];
      auto wert = [&](std::optional<std::string>& ziel, std::string_view option) {
        if (ziel) return Abgelehnt(std::string(option) + " ist doppelt angegeben.");
        if (i + 1 >= argumente.size())
          return Abgelehnt("Nach " + std::string(option) + " fehlt der Wert.");
        ziel = argumente[++i];
        return true;
      };
      if (optionen && arg == "--") {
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
        a.kanal = arg.substr(8);
      } else if (optionen && arg == "--alle") {
        a.alle = true;
      } else if (optionen && arg == "--dezimalpunkt") {
        a.dezimalpunkt = true;
      } else if (optionen && arg.size() > 1 && arg[0] == '-') {
        return Abgelehnt("Unbekannte Option \"" + arg + "\".");
      } else if (a.befehl.empty()) {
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
    if (!datei) {
      aus_.standard += inhalt;
      return 0;
    }
    return Schreiben(name, {{*datei, inhalt}});
  }
  // Several files, all replaced or none.
  int Schreiben(const std::string& name, const std::vector<NeueDatei>& dateien) {
    std::string basis = Basisname(name);
    for (const NeueDatei& d : dateien) {
      if (d.name.empty()) return Falsch("Der Dateiname nach -o ist leer.");
      for (const char* endung : {".SEQ", ".DAT"}) {
        if (DieselbeDatei(d.name, basis + endung))
          return Fehler(d.name +
                        " ist eine Arbeitsdatei des Projekts und wird nicht überschrieben.");
      }
    }
    if (int nr = DateienErsetzen(dateien))
      return Fehler((dateien.size() == 1 ? dateien.front().name + " kann"
                                         : "Die Dateien " + dateien.front().name + " bis " +
                                               dateien.back().name + " können") +
                    " nicht geschrieben werden: Fehler " + Fehlernummer(nr) + ", " +
                    std::string(FehlerText(nr)) + ".");
    return 0;
  }

  static bool DieselbeDatei(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }

  // Every section of the network, each in the file named after its last
  // reach: DATEI less a trailing ".svg" (any case), "-", the number, ".svg".
  int AlleLaengsschnitte(const Aufruf& a, const std::string& name) {
    if (a.datei->empty()) return Falsch("Der Dateiname nach -o ist leer.");
    std::string stamm = *a.datei;
    if (stamm.size() >= 4) {
      std::string endung = stamm.substr(stamm.size() - 4);
      for (char& c : endung) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (endung == ".svg") stamm.resize(stamm.size() - 4);
    }
    std::vector<NeueDatei> dateien;
    for (const std::vector<int>& abschnitt : Abschnitte()) {
      std::string svg, grund;
      if (!LaengsschnittSvg(abschnitt, Basisname(name), svg, grund)) return Fehler(grund);
      dateien.push_back({stamm + "-" + Ganz(abschnitt.back()) + ".svg", std::move(svg)});
    }
    if (dateien.empty()) return Fehler("Das Projekt hat keinen erfassten Kanal.");
    return Schreiben(name, dateien);
  }

  int Laengsschnitt(const Aufruf& a, const std::string& name) {
    if (a.alle) return AlleLaengsschnitte(a, name);
    int ende = 0;
    if (a.kanal) {
      auto nummer = LiesGanzzahl(*a.kanal);
      if (!nummer) return Falsch("--kanal braucht eine Kanalnummer, nicht \"" + *a.kanal + "\".");
      if (!Erfasst(*nummer))
        return Fehler("Kanal " + Ganz(*nummer) + " ist kein erfasster Kanal des Projekts.");
      ende = *nummer;
    } else {
      std::vector<int> auslaesse = Auslaesse();
      if (auslaesse.empty())
        return Fehler(Kanalzahl() == 0 || Schleifen().empty()
                          ? "Das Projekt hat keinen erfassten Kanal."
                          : "Das Projekt hat keinen Auslass; bitte --kanal angeben.");
      ende = auslaesse.back();
    }
    std::string svg, grund;
    if (!LaengsschnittSvg(Hauptstrang(ende), Basisname(name), svg, grund)) return Fehler(grund);
    return Schreiben(a.datei, name, svg);
  }

  Ausgabe& aus_;
};

}  // namespace

int Kanalplan(const std::vector<std::string>& argumente, Ausgabe& ausgabe) {
  return Lauf(ausgabe).Start(argumente);
}

}  // namespace kanalnetz::plan
