#include "commands/befehle.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

#include "commands/befehl.h"
#include "console/fehler.h"
#include "design/nachrechnung.h"
#include "files/arbeitsdateien.h"
#include "network/netz.h"

namespace kanalnetz::plan {

namespace {

// The options as they are written, and whether a command that does not take
// one refuses it with the commands that do ("--r15 gilt nur für ..."): an
// option of one task (the title page, the area-wide values, a chapter of the
// document); the others (-o, --regeln, --kanal, --ersetzen ...) it refuses
// as its own ("csv kennt --ersetzen nicht."). Whether an option takes a
// value, and whether it may be given more than once, the commands say.
struct Optionsname {
  Option option;
  const char* text;
  bool nenntBefehle = false;
};
constexpr Optionsname Optionsnamen[] = {
    {Option::Datei, "-o"},
    {Option::Dezimalpunkt, "--dezimalpunkt"},
    {Option::Kanal, "--kanal"},
    {Option::Alle, "--alle"},
    {Option::AlleStellen, "--alle-stellen"},
    {Option::Pdf, "--pdf", true},
    {Option::Titel, "--titel", true},
    {Option::NeuBemessen, "--neu-bemessen"},
    {Option::Bericht, "--bericht"},
    {Option::Bemessen, "--bemessen"},
    {Option::Ersetzen, "--ersetzen"},
    {Option::Regeln, "--regeln"},
    {Option::Regeltreu, "--regeltreu"},
    {Option::VeraltetZulassen, "--veraltet-zulassen", true},
    {Option::Auftraggeber, "--auftraggeber", true},
    {Option::Verfasser, "--verfasser", true},
    {Option::Gemeinde, "--gemeinde", true},
    {Option::Planungsphase, "--planungsphase", true},
    {Option::Anlage, "--anlage", true},
    {Option::Projektnummer, "--projektnummer", true},
    {Option::Index, "--index", true},
    {Option::IndexText, "--index-text", true},
    {Option::Datum, "--datum", true},
    {Option::Hoehensystem, "--hoehensystem"},
    {Option::Schaechte, "--schaechte"},
    {Option::Epsg, "--epsg", true},
    {Option::Liegenschaft, "--liegenschaft", true},
    {Option::Art, "--art", true},
    {Option::Auslass, "--auslass", true},
    {Option::Rechnen, "--rechnen", true},
    {Option::Swmm, "--swmm"},
    {Option::SwmmKapitel, "--swmm", true},
    {Option::Modellregen, "--modellregen", true},
    {Option::Stationaer, "--stationaer", true},
    {Option::Regendauer, "--dauer", true},
    {Option::R15, "--r15", true},
    {Option::Ws, "--ws", true},
    {Option::Qhh, "--qhh", true},
    {Option::Kb, "--kb", true},
    {Option::Psi, "--psi", true},
    {Option::Dichte, "--dichte", true},
    {Option::Haeufigkeit, "--n", true},
    {Option::Nachrechnen, "--nachrechnen", true},
    {Option::Kostra, "--kostra"},
    {Option::Zelle, "--zelle"},
    {Option::Wiederkehrzeit, "--T"},
    {Option::SzenarioBemessen, "--bemessen", true},
    {Option::Szenarien, "--szenarien", true},
    {Option::Verfahren, "--verfahren", true},
    {Option::Anlaufzeit, "--anlaufzeit", true},
    {Option::Massstab, "--massstab", true},
    {Option::Blatt, "--blatt", true},
};

constexpr const Befehl* Befehle[] = {
    &BefehlPruefen,   &BefehlCsv,         &BefehlLaengsschnitt, &BefehlLageplan,
    &BefehlIsybau,    &BefehlIsybauLesen, &BefehlSwmm,          &BefehlGis,
    &BefehlBericht,   &BefehlEntwerfen,   &BefehlNachrechnen,   &BefehlGebiet,
    &BefehlSzenarien, &BefehlRegeln,      &BefehlTitelblatt,    &BefehlBegruenden};

// The column of the overview where a command's summary begins.
constexpr std::size_t Zusammenfassungsspalte = 34;

std::string HilfeAllgemein() {
  std::string text =
      "Aufruf: kanalplan BEFEHL NAME [OPTIONEN]\n"
      "\n"
      "Liest das mit kanalnetz gespeicherte Projekt NAME (NAME.SEQ und NAME.DAT)\n"
      "und ändert es nicht; nur entwerfen, nachrechnen --ersetzen und gebiet schreiben\n"
      "es neu, titelblatt und begruenden seine Datei NAME.kanalplan.json. isybau-lesen\n"
      "liest eine ISYBAU-Datei.\n"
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

// The option as the command takes it; nullptr when it does not.
const Befehlsoption* Genommen(const Befehl& befehl, Option o) {
  for (const Befehlsoption& b : befehl.optionen)
    if (b.option == o) return &b;
  return nullptr;
}

// The command named NAME takes the option.
bool NimmtDerBefehl(const std::string& name, Option o) {
  for (const Befehl* b : Befehle)
    if (name == b->name) return Genommen(*b, o);
  return false;
}

// What the commands say of an option, whichever command is given: it takes
// a value, and it may be given more than once where any command takes it
// so (a command that takes it once refuses a second itself, as szenarien
// --n does).
struct Optionsart {
  bool mitWert = false;
  bool mehrfach = false;
};
Optionsart Art(Option o) {
  Optionsart art;
  for (const Befehl* b : Befehle)
    if (const Befehlsoption* genommen = Genommen(*b, o)) {
      art.mitWert = art.mitWert || genommen->wert;
      art.mehrfach = art.mehrfach || genommen->mehrfach;
    }
  return art;
}

// "a", "a und b", "a, b und c".
std::string Aufzaehlung(const std::vector<std::string_view>& teile) {
  std::string text;
  for (std::size_t i = 0; i < teile.size(); ++i) {
    if (i > 0) text += i + 1 == teile.size() ? " und " : ", ";
    text += teile[i];
  }
  return text;
}

// The option lines of a command's help: the option and its value, then its
// text from the column on, or two spaces after an option that reaches it;
// each further line of the text from the column.
std::string Optionszeilen(const Befehl& befehl) {
  std::string zeilen;
  for (const Befehlsoption& b : befehl.optionen) {
    if (!b.hilfe) continue;
    const std::size_t spalte = b.spalte ? b.spalte : befehl.spalte;
    std::string zeile = "  ";
    if (b.zeichen) {
      zeile += b.zeichen;
    } else {
      zeile += Optionstext(b.option);
      if (b.wert) zeile += std::string(" ") + b.wert;
    }
    std::string_view text = b.hilfe;
    if (!text.empty() && text.front() == '\n') {
      zeile += "\n" + std::string(spalte, ' ');
      text.remove_prefix(1);
    } else {
      zeile += zeile.size() < spalte ? std::string(spalte - zeile.size(), ' ') : "  ";
    }
    for (char c : text) zeile += c == '\n' ? "\n" + std::string(spalte, ' ') : std::string(1, c);
    zeilen += zeile + "\n";
  }
  return zeilen;
}

// The first option given that the command does not take, refused as the
// table says; 0 when every one is taken.
int FremdeOptionen(Lauf& lauf, const Befehl& befehl, const Aufruf& a) {
  for (const Optionsname& n : Optionsnamen) {
    if (!a.Hat(n.option) || Genommen(befehl, n.option)) continue;
    if (n.nenntBefehle) {
      std::vector<std::string_view> befehle;
      for (const Befehl* b : Befehle)
        if (Genommen(*b, n.option)) befehle.push_back(b->name);
      return lauf.Falsch(std::string(n.text) + " gilt nur für " + Aufzaehlung(befehle) + ".");
    }
    if (std::find(befehl.kurzAbgelehnt.begin(), befehl.kurzAbgelehnt.end(), n.option) !=
        befehl.kurzAbgelehnt.end()) {
      std::vector<std::string_view> optionen;
      for (const Befehlsoption& b : befehl.optionen) optionen.push_back(Optionstext(b.option));
      optionen.push_back("--help");
      return lauf.Falsch(std::string(befehl.name) + " kennt nur " + Aufzaehlung(optionen) + ".");
    }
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
        if (arg == kandidat.text && (!n || NimmtDerBefehl(a.befehl, kandidat.option)))
          n = &kandidat;
        if (kandidat.option == Option::Kanal && arg.rfind("--kanal=", 0) == 0) {
          n = &kandidat;
          wert = arg.substr(8);
        }
      }
      if (!n) return abgelehnt("Unbekannte Option \"" + arg + "\".");
      const Optionsart art = Art(n->option);
      if (a.Hat(n->option) && art.mitWert && !art.mehrfach)
        return abgelehnt(std::string(n->text) + " ist doppelt angegeben.");
      if (art.mitWert && !wert) {
        if (i + 1 >= argumente.size())
          return abgelehnt("Nach " + std::string(n->text) + " fehlt der Wert.");
        wert = argumente[++i];
      }
      if (!a.Hat(n->option) || art.mehrfach) a.optionen.emplace_back(n->option, wert.value_or(""));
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

std::span<const Befehl* const> Befehlstabelle() {
  return Befehle;
}

std::string_view Optionstext(Option o) {
  for (const Optionsname& n : Optionsnamen)
    if (n.option == o) return n.text;
  return {};
}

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

bool Aufruf::ErsetztDasProjekt() const {
  if (eintrag->zugriff == Projektzugriff::Schreiben) return true;
  return std::any_of(eintrag->optionen.begin(), eintrag->optionen.end(),
                     [this](const Befehlsoption& b) { return b.ersetzt && Hat(b.option); });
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
  Fehler("Das Projekt " + projekt + " kann nicht geschrieben werden: " + Ersetzungsfehler(nr) +
         ".");
  return RueckstandMelden();
}

int Lauf::RueckstandMelden() {
  for (const std::string& zeile : Rueckstandszeilen()) Fehler(zeile);
  return 2;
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
  if (int nr = Lesen(*datei, text, RegelnHoechstens + 1))
    return NichtGelesen("Die Regeldatei " + *datei, nr);
  if (text.size() > RegelnHoechstens)
    return Fehler("Die Regeldatei " + *datei + " ist größer als " +
                  std::to_string(RegelnHoechstens >> 20) + " MiB; so groß ist keine Regeldatei.");
  std::vector<std::string> fehler;
  if (RegelnLesen(text, regeln, fehler)) return 0;
  for (const std::string& zeile : fehler) Fehler("Regeln " + *datei + ", " + zeile);
  return 2;
}

int Lauf::Zahlform(const Aufruf& a, kanalnetz::Zahlform& form) {
  form = {};
  if (a.Hat(Option::Dezimalpunkt)) form.dezimalzeichen = '.';
  if (std::optional<std::string> system = a.Wert(Option::Hoehensystem)) {
    if (system->empty())
      return Falsch("Nach --hoehensystem fehlt der Name des Höhensystems (etwa NHN oder NN).");
    // The datum stands after every level ("m ü. NN"), on the level's line.
    if (MitSteuerzeichen(*system))
      return Falsch(
          "Der Name nach --hoehensystem enthält ein Steuerzeichen (etwa einen "
          "Zeilenumbruch); er steht hinter jeder Höhe auf ihrer Zeile.");
    form.hoehensystem = *system;
  }
  return 0;
}

void Lauf::VeraltetWarnen() {
  const entwurf::Nachrechnungsstand stand = entwurf::Stand(projekt_);
  if (stand.veraltet.empty()) return;
  std::vector<int> kanaele;
  for (const Veralteter& v : stand.veraltet) kanaele.push_back(v.kanal);
  std::sort(kanaele.begin(), kanaele.end());
  std::string liste;
  KanallisteAnhaengen(liste, kanaele);
  aus_.fehler += "kanalplan: Warnung: Werte veraltet bei Kanal " + liste +
                 " (neu rechnen: kanalplan nachrechnen).\n";
}

int Lauf::Lesen(const std::string& datei, std::string& inhalt, std::size_t hoechstens) {
  vermerkt_.push_back({datei, false});
  return DateiLesen(datei, inhalt, hoechstens);
}

int Lauf::Oeffnen(const std::string& datei, Dateistrom& strom) {
  vermerkt_.push_back({datei, false});
  return strom.Oeffnen(datei);
}

void Lauf::ProjektVermerken(const std::string& basis) {
  for (const std::string& datei : {basis + ".SEQ", basis + ".DAT", Registername(basis)})
    vermerkt_.push_back({datei, true});
}

int Lauf::Ueberschneidung(const std::string& neu, const std::string& vorhanden) {
  if (neu == vorhanden) return Fehler(neu + " wird gelesen und nicht überschrieben.");
  return Fehler(neu + " ist dieselbe Datei wie " + vorhanden + " und wird nicht überschrieben.");
}

int Lauf::Ueberschneidungen(const std::vector<NeueDatei>& dateien) {
  for (const NeueDatei& d : dateien)
    for (const Vermerk& v : vermerkt_)
      if (!(v.projekt && v.name == d.name) && (v.name == d.name || DieselbeDatei(d.name, v.name)))
        return Ueberschneidung(d.name, v.name);
  return 0;
}

int Lauf::ProjektOeffnen(const std::string& name) {
  const std::string basis = Basisname(name);
  ProjektVermerken(basis);
  Projektsperre sperre(basis, Sperrart::Lesen, {Registername(basis)});
  if (sperre.belegt()) return Gesperrt(basis, sperre.halter());
  if (int nr = ProjektLesen(name, projekt_)) return NichtGelesen("Das Projekt " + basis, nr);
  // The names and places read with the pair they belong to, and the
  // method the network is designed by.
  RegisterOeffnen(basis, register_);
  projekt_.fliesszeit = register_.fliesszeit;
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
  if (abgleichen) {
    if (std::string zeile = PaarAbgleichen(r, basis); !zeile.empty())
      aus_.fehler += "kanalplan: Warnung: " + zeile + "\n";
    if (std::string zeile = RegisterAbgleichen(r, projekt_, basis); !zeile.empty())
      aus_.fehler += "kanalplan: Warnung: " + zeile + "\n";
  }
  return true;
}

int Lauf::ProjektSperren(const std::string& name) {
  const std::string basis = Basisname(name);
  ProjektVermerken(basis);
  auto sperre = std::make_unique<Projektsperre>(basis, Sperrart::Schreiben,
                                                std::vector<std::string>{Registername(basis)});
  if (sperre->belegt()) return Gesperrt(basis, sperre->halter());
  sperren_.push_back(std::move(sperre));
  return HalbesPaar(basis);
}

int Lauf::HalbesPaar(const std::string& basis) {
  const bool seq = NameBelegt(basis + ".SEQ"), dat = NameBelegt(basis + ".DAT");
  if (seq == dat) return 0;
  const std::string da = basis + (seq ? ".SEQ" : ".DAT"), fehlt = basis + (seq ? ".DAT" : ".SEQ");
  return Fehler("Vom Projekt " + basis + " gibt es nur " + da + ", " + fehlt +
                " fehlt: kanalplan überschreibt kein halbes Projekt, nichts wurde geändert. " +
                fehlt + " zurückholen (etwa aus der Sicherung), " + da +
                " entfernen, wenn es nicht mehr gebraucht wird, oder einen anderen " +
                "Projektnamen wählen.");
}

int Lauf::ProjektNehmen(const Aufruf& a, const std::string& name) {
  if (a.ErsetztDasProjekt())
    if (int code = ProjektSperren(name)) return code;
  return a.eintrag->zugriff == Projektzugriff::Lesen ? ProjektOeffnen(name) : 0;
}

int Lauf::Gesperrt(const std::string& basis, const std::string& halter) {
  return Fehler("Das Projekt " + basis + " ist gesperrt: ein anderes Programm liest oder " +
                "speichert es gerade (" + std::to_string(SperrWartezeit.count()) +
                " Sekunden gewartet)." +
                (halter.empty() ? "" : " Die Sperre hält " + halter + "."));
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
  // A set of outputs (the sections of laengsschnitt --alle) is flushed
  // together; the project's own files are replaced by Ersetzen.
  const Sicherung sicherung = dateien.size() > 1 ? Sicherung::Gemeinsam : Sicherung::JedeDatei;
  if (int nr = DateienErsetzen(dateien, sicherung)) {
    Fehler((dateien.size() == 1
                ? dateien.front().name + " kann"
                : "Die Dateien " + dateien.front().name +
                      (dateien.size() == 2 ? " und " : " bis ") + dateien.back().name + " können") +
           " nicht geschrieben werden: " + Ersetzungsfehler(nr) + ".");
    return RueckstandMelden();
  }
  return 0;
}

int Lauf::Ziel(const std::string& datei, std::string_view option, const std::string& name) {
  if (datei.empty()) return Falsch("Der Dateiname nach " + std::string(option) + " ist leer.");
  if (!name.empty()) {
    std::string basis = Basisname(name);
    for (const char* endung : {".SEQ", ".DAT"}) {
      if (DieselbeDatei(datei, basis + endung))
        return Fehler(datei + " ist eine Arbeitsdatei des Projekts und wird nicht überschrieben.");
    }
    if (DieselbeDatei(datei, Registername(basis)))
      return Fehler(datei +
                    " ist die Datei der Namen und Koordinaten des Projekts und wird nicht " +
                    "überschrieben.");
  }
  // Nor any other file the call reads (isybau-lesen X -o X, a rules file).
  for (const Vermerk& v : vermerkt_)
    if (v.name == datei || DieselbeDatei(datei, v.name)) return Ueberschneidung(datei, v.name);
  return 0;
}

int EpsgAusDemAufruf(Lauf& lauf, const Aufruf& a, std::optional<int>& epsg) {
  const std::optional<std::string> code = a.Wert(Option::Epsg);
  if (!code) return 0;
  if (code->empty())
    return lauf.Falsch(
        "Nach --epsg fehlt der EPSG-Code des Koordinatensystems (etwa 25832 für "
        "ETRS89 / UTM 32N).");
  // The EPSG registry's codes run from 1024 up.
  const std::optional<std::int32_t> wert = LiesGanzzahl(*code);
  if (!wert || *wert < 1024 || *wert > 999999)
    return lauf.Falsch("\"" + Sichtbar(*code) +
                       "\" nach --epsg ist kein gültiger EPSG-Code (eine ganze Zahl von 1024 "
                       "bis 999999, etwa 25832 für ETRS89 / UTM 32N).");
  epsg = *wert;
  return 0;
}

Projektersatz NeuesProjekt(const std::string& basis, const Projekt& p, const Register* r) {
  Projektersatz e{basis, Arbeitsdateien(basis, p)};
  // The work files cannot hold the method: a flow-time project always has
  // its register.
  if (r || p.fliesszeit) {
    // The register records the pair it is written with, and the method.
    Register mit = r ? *r : Register{};
    mit.fliesszeit = p.fliesszeit;
    mit.paar = PaarkennungAus(e.dateien[0].inhalt, e.dateien[1].inhalt);
    e.dateien.push_back({Registername(basis), RegisterText(mit)});
  }
  return e;
}

int Lauf::ErsatzPruefen(const Projektersatz& e) {
  if (int code = Ueberschneidungen(e.dateien)) return code;
  std::vector<std::string> ziele;
  for (const NeueDatei& d : e.dateien) ziele.push_back(d.name);
  if (int nr = DateienPruefen(ziele)) return NichtGeschrieben(e.basis, nr);
  return 0;
}

int Lauf::Ersetzen(const Projektersatz& e) {
  if (int code = StandardVorab()) return code;
  if (int nr = DateienErsetzen(e.dateien)) return NichtGeschrieben(e.basis, nr);
  return 0;
}

namespace {

// The revision table with the index and its text the call gives.
std::string IndexAusDemAufruf(const Aufruf& aufruf, std::vector<Indexzeile>& indizes,
                              const std::string& datum) {
  const std::optional<std::string> index = aufruf.Wert(Option::Index);
  const std::optional<std::string> text = aufruf.Wert(Option::IndexText);
  if (text && MitSteuerzeichen(*text))
    return "Der Text nach --index-text enthält ein Steuerzeichen (etwa einen Zeilenumbruch); "
           "er steht in einer Zeile der Indizes.";
  if (index && index->empty()) {
    if (text)
      return "--index \"\" nimmt den jetzigen Index zurück; --index-text gehört zu einem "
             "Index.";
    if (!indizes.empty()) indizes.pop_back();
    return "";
  }
  if (!index) {
    if (!text) return "";
    if (indizes.empty())
      return "--index-text gibt den Text des jetzigen Index; es gibt noch keinen (--index "
             "INDEX --index-text TEXT).";
    indizes.back().text = *text;
    return "";
  }
  if (MitSteuerzeichen(*index))
    return "Der Index nach --index enthält ein Steuerzeichen (etwa einen Zeilenumbruch).";
  if (!indizes.empty() && indizes.back().index == *index) {
    if (text) indizes.back().text = *text;
    return "";
  }
  for (const Indexzeile& z : indizes)
    if (z.index == *index)
      return "Index " + *index + " steht schon vor dem jetzigen Index " + indizes.back().index +
             " in der Liste der Indizes; ein neuer Index braucht eine neue Bezeichnung.";
  indizes.push_back({*index, datum, text.value_or("")});
  return "";
}

}  // namespace

std::string TitelblattAusDemAufruf(const Aufruf& aufruf, Titelangaben& titel,
                                   const std::string& datum) {
  if (std::optional<std::string> nummer = aufruf.Wert(Option::Projektnummer);
      nummer && MitSteuerzeichen(*nummer))
    return "Die Projektnummer nach --projektnummer enthält ein Steuerzeichen (etwa einen "
           "Zeilenumbruch).";
  Titelangaben neu = titel;
  if (std::string grund = IndexAusDemAufruf(aufruf, neu.indizes, datum); !grund.empty())
    return grund;
  for (const Titeloption& t : Titeloptionen)
    if (t.feld)
      if (std::optional<std::string> wert = aufruf.Wert(t.option)) neu.*t.feld = *wert;
  titel = std::move(neu);
  return "";
}

bool NenntDasProjekt(const std::string& ziel, const std::string& name) {
  if (ziel == Basisname(name)) return true;
  for (const char* neu : {".SEQ", ".DAT"})
    for (const char* alt : {".SEQ", ".DAT"})
      if (DieselbeDatei(ziel + neu, Basisname(name) + alt)) return true;
  return false;
}

bool NameBelegt(const std::string& name) {
  struct stat s {};
  return ::lstat(name.c_str(), &s) == 0;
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
  const Befehl& b = **befehl;
  if (a.hilfe) {
    ausgabe.standard += b.hilfe + Optionszeilen(b) + b.hilfeSchluss;
    return 0;
  }
  if (int code = FremdeOptionen(lauf, b, a)) return code;
  a.eintrag = &b;
  return b.ausfuehren(lauf, a);
}

}  // namespace kanalnetz::plan
