#include "commands/befehle.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

#include "commands/befehl.h"
#include "console/fehler.h"
#include "design/nachrechnung.h"
#include "network/netz.h"

namespace kanalnetz::plan {

namespace {

// The options as they are written, with whether a value follows and the
// commands an option belongs to where another command's refusal names them.
struct Optionsname {
  Option option;
  const char* text;
  bool mitWert;
  const char* nurFuer = nullptr;
  bool mehrfach = false;  // may be given more than once
};
constexpr Optionsname Optionsnamen[] = {
    {Option::Datei, "-o", true},
    {Option::Dezimalpunkt, "--dezimalpunkt", false},
    {Option::Kanal, "--kanal", true},
    {Option::Alle, "--alle", false},
    {Option::AlleStellen, "--alle-stellen", false},
    {Option::Pdf, "--pdf", true, "bericht"},
    {Option::Titel, "--titel", true, "bericht und swmm"},
    {Option::NeuBemessen, "--neu-bemessen", false},
    {Option::Bericht, "--bericht", false},
    {Option::Bemessen, "--bemessen", false},
    {Option::Ersetzen, "--ersetzen", false},
    {Option::Regeln, "--regeln", true},
    {Option::Regeltreu, "--regeltreu", false},
    {Option::VeraltetZulassen, "--veraltet-zulassen", false, "bericht"},
    {Option::Auftraggeber, "--auftraggeber", true, "bericht und titelblatt"},
    {Option::Verfasser, "--verfasser", true, "bericht und titelblatt"},
    {Option::Gemeinde, "--gemeinde", true, "bericht und titelblatt"},
    {Option::Planungsphase, "--planungsphase", true, "bericht und titelblatt"},
    {Option::Anlage, "--anlage", true, "bericht und titelblatt"},
    {Option::Datum, "--datum", true, "bericht"},
    {Option::Hoehensystem, "--hoehensystem", true},
    {Option::Schaechte, "--schaechte", true},
    {Option::Epsg, "--epsg", true, "entwerfen"},
    {Option::Liegenschaft, "--liegenschaft", true, "isybau"},
    {Option::Art, "--art", true, "isybau-lesen"},
    {Option::Auslass, "--auslass", true, "swmm"},
    {Option::Rechnen, "--rechnen", false, "swmm"},
    {Option::Swmm, "--swmm", true},
    {Option::SwmmKapitel, "--swmm", false, "bericht"},
    {Option::R15, "--r15", true, "gebiet und szenarien"},
    {Option::Ws, "--ws", true, "gebiet"},
    {Option::Qhh, "--qhh", true, "gebiet"},
    {Option::Kb, "--kb", true, "gebiet"},
    {Option::Psi, "--psi", true, "gebiet", true},
    {Option::Dichte, "--dichte", true, "gebiet", true},
    {Option::Haeufigkeit, "--n", true, "gebiet und szenarien", true},
    {Option::Nachrechnen, "--nachrechnen", false, "gebiet"},
    {Option::Kostra, "--kostra", true},
    {Option::Zelle, "--zelle", true},
    {Option::Wiederkehrzeit, "--T", true},
    {Option::SzenarioBemessen, "--bemessen", true, "szenarien"},
    {Option::Szenarien, "--szenarien", false, "bericht"},
};

constexpr const Befehl* Befehle[] = {&BefehlPruefen,     &BefehlCsv,       &BefehlLaengsschnitt,
                                     &BefehlLageplan,    &BefehlIsybau,    &BefehlIsybauLesen,
                                     &BefehlSwmm,        &BefehlBericht,   &BefehlEntwerfen,
                                     &BefehlNachrechnen, &BefehlGebiet,    &BefehlSzenarien,
                                     &BefehlRegeln,      &BefehlTitelblatt};

// The column of the overview where a command's summary begins.
constexpr std::size_t Zusammenfassungsspalte = 34;

std::string HilfeAllgemein() {
  std::string text =
      "Aufruf: kanalplan BEFEHL NAME [OPTIONEN]\n"
      "\n"
      "Liest das mit kanalnetz gespeicherte Projekt NAME (NAME.SEQ und NAME.DAT)\n"
      "und ändert es nicht; nur entwerfen, nachrechnen --ersetzen und gebiet schreiben\n"
      "es neu, titelblatt seine Datei NAME.kanalplan.json. isybau-lesen liest eine\n"
      "ISYBAU-Datei.\n"
      "\n"
      "Befehle:\n";
  const std::string einzug(Zusammenfassungsspalte, ' ');
  for (const Befehl* b : Befehle) {
    std::string zeile = std::string("  ") + b->aufruf;
    zeile += zeile.size() < Zusammenfassungsspalte
                 ? std::string(Zusammenfassungsspalte - zeile.size(), ' ')
                 : "\n" + einzug;
    for (const char* c = b->zusammenfassung; *c; ++c)
      zeile += *c == '\n' ? "\n" + einzug : std::string(1, *c);
    text += zeile + "\n";
  }
  text +=
      "\n"
      "  kanalplan BEFEHL --help         Hilfe zu einem Befehl\n"
      "  kanalplan --version             Version\n";
  return text;
}

// The first option given that the command does not take, refused as the
// table says; 0 when every one is taken.
int FremdeOptionen(Lauf& lauf, const Befehl& befehl, const Aufruf& a) {
  for (const Optionsname& n : Optionsnamen) {
    if (!a.Hat(n.option)) continue;
    if (std::find(befehl.optionen.begin(), befehl.optionen.end(), n.option) !=
        befehl.optionen.end())
      continue;
    if (n.nurFuer) return lauf.Falsch(std::string(n.text) + " gilt nur für " + n.nurFuer + ".");
    if (std::find(befehl.kurzAbgelehnt.begin(), befehl.kurzAbgelehnt.end(), n.option) !=
        befehl.kurzAbgelehnt.end())
      return lauf.Falsch(befehl.fremdeOption);
    return lauf.Falsch(std::string(befehl.name) + " kennt " + n.text + " nicht.");
  }
  return 0;
}

// Takes the call apart; false, with the refusal said, when it cannot be.
bool Zerlegen(Lauf& lauf, const std::vector<std::string>& argumente, Aufruf& a) {
  auto abgelehnt = [&lauf](const std::string& text) {
    lauf.Falsch(text);
    return false;
  };
  bool optionen = true;
  for (std::size_t i = 0; i < argumente.size(); ++i) {
    const std::string& arg = argumente[i];
    if (optionen && arg == "--") {
      optionen = false;
      continue;
    }
    if (optionen && (arg == "--help" || arg == "-h")) {
      a.hilfe = true;
      continue;
    }
    if (optionen && arg == "--version") {
      a.version = true;
      continue;
    }
    if (optionen && arg.size() > 1 && arg[0] == '-') {
      const Optionsname* n = nullptr;
      std::optional<std::string> wert;
      for (const Optionsname& kandidat : Optionsnamen) {
        // A name two commands use in two ways (--swmm: the program of swmm,
        // the chapter of bericht) takes the way of the command given before it.
        if (arg == kandidat.text && (!n || (kandidat.nurFuer && a.befehl == kandidat.nurFuer)))
          n = &kandidat;
        if (kandidat.option == Option::Kanal && arg.rfind("--kanal=", 0) == 0) {
          n = &kandidat;
          wert = arg.substr(8);
        }
      }
      if (!n) return abgelehnt("Unbekannte Option \"" + arg + "\".");
      if (a.Hat(n->option) && n->mitWert && !n->mehrfach)
        return abgelehnt(std::string(n->text) + " ist doppelt angegeben.");
      if (n->mitWert && !wert) {
        if (i + 1 >= argumente.size())
          return abgelehnt("Nach " + std::string(n->text) + " fehlt der Wert.");
        wert = argumente[++i];
      }
      if (!a.Hat(n->option) || n->mehrfach) a.optionen.emplace_back(n->option, wert.value_or(""));
      continue;
    }
    if (a.befehl.empty()) {
      a.befehl = arg;
    } else {
      a.namen.push_back(arg);
    }
  }
  return true;
}

}  // namespace

bool Aufruf::Hat(Option o) const {
  return std::any_of(optionen.begin(), optionen.end(), [o](const auto& p) { return p.first == o; });
}

std::vector<std::string> Aufruf::Werte(Option o) const {
  std::vector<std::string> w;
  for (const auto& [option, wert] : optionen)
    if (option == o) w.push_back(wert);
  return w;
}

std::optional<std::string> Aufruf::Wert(Option o) const {
  for (const auto& [option, wert] : optionen)
    if (option == o) return wert;
  return std::nullopt;
}

int Lauf::Fehler(const std::string& text) {
  aus_.fehler += "kanalplan: " + text + "\n";
  return 2;
}

int Lauf::Falsch(const std::string& text) {
  Fehler(text);
  aus_.fehler += "Hilfe: kanalplan --help\n";
  return 2;
}

int Lauf::EinProjekt(const Aufruf& a) {
  if (a.namen.empty()) return Falsch("Der Projektname fehlt.");
  if (a.namen.size() > 1) return Falsch("Nur ein Projektname: \"" + a.namen[1] + "\" ist zu viel.");
  return 0;
}

int Lauf::NichtGelesen(const std::string& was, int nr) {
  return Fehler(was + " kann nicht gelesen werden: " + Fehlerangabe(nr) + ".");
}

int Lauf::NichtGeschrieben(const std::string& projekt, int nr) {
  return Fehler("Das Projekt " + projekt +
                " kann nicht geschrieben werden: " + Ersetzungsfehler(nr) + ".");
}

int Lauf::Abgelehnt(const std::vector<std::string>& zeilen) {
  for (const std::string& zeile : zeilen) aus_.fehler += zeile + "\n";
  return 2;
}

int Lauf::RegelnLaden(const Aufruf& a, Regeln& regeln) {
  regeln = StandardRegeln();
  const std::optional<std::string> datei = a.Wert(Option::Regeln);
  if (!datei) return 0;
  if (datei->empty()) return Falsch("Der Dateiname nach --regeln ist leer.");
  std::string text;
  if (int nr = DateiLesen(*datei, text)) return NichtGelesen("Die Regeln " + *datei, nr);
  std::vector<std::string> fehler;
  if (RegelnLesen(text, regeln, fehler)) return 0;
  for (const std::string& zeile : fehler) Fehler("Regeln " + *datei + ", " + zeile);
  return 2;
}

int Lauf::Zahlform(const Aufruf& a, kanalnetz::Zahlform& form) {
  form = {};
  if (a.Hat(Option::Dezimalpunkt)) form.dezimalzeichen = '.';
  if (std::optional<std::string> system = a.Wert(Option::Hoehensystem)) {
    if (system->empty() || system->find_first_of("\r\n") != std::string::npos)
      return Falsch("Nach --hoehensystem fehlt der Name des Höhensystems (etwa NHN oder NN).");
    form.hoehensystem = *system;
  }
  return 0;
}

void Lauf::VeraltetWarnen() {
  const entwurf::Nachrechnungsstand stand = entwurf::Stand();
  if (stand.veraltet.empty()) return;
  std::vector<int> kanaele;
  for (const Veralteter& v : stand.veraltet) kanaele.push_back(v.kanal);
  std::sort(kanaele.begin(), kanaele.end());
  std::string liste;
  KanallisteAnhaengen(liste, kanaele);
  aus_.fehler += "kanalplan: Warnung: Werte veraltet bei Kanal " + liste +
                 " (neu rechnen: kanalplan nachrechnen).\n";
}

int Lauf::ProjektOeffnen(const std::string& name) {
  const std::string basis = Basisname(name);
  Projektsperre sperre(basis, Sperrart::Lesen);
  if (sperre.belegt()) return Gesperrt(basis);
  if (int nr = ProjektLesen(name)) return NichtGelesen("Das Projekt " + basis, nr);
  // The names and places read with the pair they belong to.
  RegisterOeffnen(basis, register_);
  return 0;
}

bool Lauf::RegisterOeffnen(const std::string& basis, Register& r, bool abgleichen) {
  std::string grund;
  const int nr = RegisterLaden(basis, r, grund);
  if (nr == 2) return false;
  if (nr) {
    aus_.fehler += "kanalplan: Warnung: " + Registername(basis) + ": " + grund +
                   "; die Namen und Koordinaten darin bleiben ungenutzt.\n";
    r = {};
    return true;
  }
  if (abgleichen)
    if (std::string zeile = RegisterAbgleichen(r, basis); !zeile.empty())
      aus_.fehler += "kanalplan: Warnung: " + zeile + "\n";
  return true;
}

int Lauf::ProjektSperren(const std::string& name) {
  const std::string basis = Basisname(name);
  auto sperre = std::make_unique<Projektsperre>(basis, Sperrart::Schreiben);
  if (sperre->belegt()) return Gesperrt(basis);
  sperren_.push_back(std::move(sperre));
  return 0;
}

int Lauf::Gesperrt(const std::string& basis) {
  return Fehler("Das Projekt " + basis + " ist gesperrt: ein anderes Programm liest oder " +
                "speichert es gerade (" + std::to_string(SperrWartezeit.count()) +
                " Sekunden gewartet).");
}

int Lauf::StandardVorab() {
  if (!aus_.vorab) return 0;
  bool gut = aus_.vorab(aus_.standard);
  aus_.standard.clear();
  return gut ? 0 : Fehler("Die Standardausgabe kann nicht geschrieben werden; nichts ersetzt.");
}

int Lauf::Schreiben(const std::optional<std::string>& datei, const std::string& name,
                    const std::string& inhalt) {
  if (!datei) {
    aus_.standard += inhalt;
    return 0;
  }
  return Schreiben(name, {{*datei, inhalt}});
}

int Lauf::Schreiben(const std::string& name, const std::vector<NeueDatei>& dateien) {
  for (const NeueDatei& d : dateien)
    if (int code = Ziel(d.name, "-o", name)) return code;
  if (int nr = DateienErsetzen(dateien))
    return Fehler((dateien.size() == 1 ? dateien.front().name + " kann"
                                       : "Die Dateien " + dateien.front().name +
                                             (dateien.size() == 2 ? " und " : " bis ") +
                                             dateien.back().name + " können") +
                  " nicht geschrieben werden: " + Ersetzungsfehler(nr) + ".");
  return 0;
}

int Lauf::Ziel(const std::string& datei, std::string_view option, const std::string& name) {
  if (datei.empty()) return Falsch("Der Dateiname nach " + std::string(option) + " ist leer.");
  std::string basis = Basisname(name);
  for (const char* endung : {".SEQ", ".DAT"}) {
    if (DieselbeDatei(datei, basis + endung))
      return Fehler(datei + " ist eine Arbeitsdatei des Projekts und wird nicht überschrieben.");
  }
  if (DieselbeDatei(datei, Registername(basis)))
    return Fehler(datei + " ist die Datei der Namen und Koordinaten des Projekts und wird nicht " +
                  "überschrieben.");
  return 0;
}

void TitelblattAusDemAufruf(const Aufruf& aufruf, Titelangaben& titel) {
  for (const Titeloption& t : Titeloptionen)
    if (std::optional<std::string> wert = aufruf.Wert(t.option)) titel.*t.feld = *wert;
}

bool NenntDasProjekt(const std::string& ziel, const std::string& name) {
  if (ziel == Basisname(name)) return true;
  for (const char* neu : {".SEQ", ".DAT"})
    for (const char* alt : {".SEQ", ".DAT"})
      if (DieselbeDatei(ziel + neu, Basisname(name) + alt)) return true;
  return false;
}

bool DieselbeDatei(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int Kanalplan(const std::vector<std::string>& argumente, Ausgabe& ausgabe) {
  Lauf lauf(ausgabe);
  Aufruf a;
  if (!Zerlegen(lauf, argumente, a)) return 2;
  if (a.version) {
    ausgabe.standard += std::string(Version) + "\n";
    return 0;
  }
  if (a.befehl.empty()) {
    if (a.hilfe) {
      ausgabe.standard += HilfeAllgemein();
      return 0;
    }
    return lauf.Falsch("Kein Befehl angegeben.");
  }
  auto befehl = std::find_if(std::begin(Befehle), std::end(Befehle),
                             [&](const Befehl* b) { return a.befehl == b->name; });
  if (befehl == std::end(Befehle)) return lauf.Falsch("Unbekannter Befehl \"" + a.befehl + "\".");
  if (a.hilfe) {
    ausgabe.standard += (*befehl)->hilfe;
    return 0;
  }
  if (int code = FremdeOptionen(lauf, **befehl, a)) return code;
  return (*befehl)->ausfuehren(lauf, a);
}

}  // namespace kanalnetz::plan
