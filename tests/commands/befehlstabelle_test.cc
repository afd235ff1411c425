// The command table of kanalplan walked whole: every option a command takes
// is shown by its help; an option it does not take is refused with what the
// table knows, the options the command takes or the commands that take the
// option; and a call is taken apart as the table says, a value after an
// option that has one, and a second value only where a command takes more
// than one. Each call is answered in this process: a refusal of the call
// and the help come before any project is looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "commands/befehl.h"
#include "commands/befehle.h"

namespace kanalnetz::test {
namespace {

using plan::Befehl;
using plan::Befehlsoption;
using plan::Option;

struct Antwort {
  int code;
  std::string ausgabe, fehler;
};

Antwort Rufe(const std::vector<std::string>& argumente) {
  plan::Ausgabe aus;
  const int code = plan::Kanalplan(argumente, aus);
  return {code, aus.standard, aus.fehler};
}

std::string Aufruf(const std::vector<std::string>& argumente) {
  std::string s = "kanalplan";
  for (const std::string& a : argumente) s += " " + a;
  return s;
}

// The reason of a refused call, without the program's name before it and
// the pointer to the help after it; empty for any other answer.
std::string Ablehnung(const Antwort& a) {
  const std::string vorn = "kanalplan: ", hinten = "\nHilfe: kanalplan --help\n";
  if (a.code != 2 || !a.ausgabe.empty() || a.fehler.size() <= vorn.size() + hinten.size() ||
      a.fehler.rfind(vorn, 0) != 0 || !a.fehler.ends_with(hinten))
    return "";
  return a.fehler.substr(vorn.size(), a.fehler.size() - vorn.size() - hinten.size());
}

// The parts of a list as a sentence writes it: "a", "a und b", "a, b und c".
std::vector<std::string> Teile(std::string liste) {
  std::vector<std::string> teile;
  std::string letztes;
  if (const std::size_t und = liste.rfind(" und "); und != std::string::npos) {
    letztes = liste.substr(und + 5);
    liste.resize(und);
  }
  for (std::size_t a = 0;;) {
    const std::size_t e = liste.find(", ", a);
    teile.push_back(liste.substr(a, e == std::string::npos ? std::string::npos : e - a));
    if (e == std::string::npos) break;
    a = e + 2;
  }
  if (!letztes.empty()) teile.push_back(letztes);
  return teile;
}

// The help shows WORT as a word of its own: after a space, a bracket or
// the start of a line, and not as the beginning of a longer option
// (--alle in --alle-stellen, --n in --nachrechnen).
bool ZeigtWort(const std::string& hilfe, const std::string& wort) {
  for (std::size_t i = hilfe.find(wort); i != std::string::npos; i = hilfe.find(wort, i + 1)) {
    const bool davor = i == 0 || std::string(" [(\n").find(hilfe[i - 1]) != std::string::npos;
    const std::size_t j = i + wort.size();
    const bool danach = j == hilfe.size() || !(std::isalnum(static_cast<unsigned char>(hilfe[j])) ||
                                               hilfe[j] == '-' || hilfe[j] == '_');
    if (davor && danach) return true;
  }
  return false;
}

const Befehlsoption* Genommen(const Befehl& b, Option o) {
  for (const Befehlsoption& e : b.optionen)
    if (e.option == o) return &e;
  return nullptr;
}

std::string Text(Option o) {
  return std::string(plan::Optionstext(o));
}

// Every option some command takes, in the order of the options.
std::set<Option> AlleOptionen() {
  std::set<Option> alle;
  for (const Befehl* b : plan::Befehlstabelle())
    for (const Befehlsoption& e : b->optionen) alle.insert(e.option);
  return alle;
}

// The commands that take the option, in the order of the table.
std::vector<std::string> BefehleMit(Option o) {
  std::vector<std::string> namen;
  for (const Befehl* b : plan::Befehlstabelle())
    if (Genommen(*b, o)) namen.push_back(b->name);
  return namen;
}

bool MitWert(Option o) {
  for (const Befehl* b : plan::Befehlstabelle())
    if (const Befehlsoption* e = Genommen(*b, o)) return e->wert != nullptr;
  return false;
}

bool IrgendwoMehrfach(Option o) {
  for (const Befehl* b : plan::Befehlstabelle())
    if (const Befehlsoption* e = Genommen(*b, o); e && e->mehrfach) return true;
  return false;
}

// A spelling two options share (--swmm, --bemessen) means the one the
// command given takes, else the earlier: the call names the option O only
// where the command takes neither and O is the earlier.
bool Nennbar(const Befehl& b, Option o) {
  for (Option andere : AlleOptionen())
    if (andere != o && Text(andere) == Text(o) && (andere < o || Genommen(b, andere))) return false;
  return true;
}

// The call of COMMAND with the option and, where it has one, a value.
std::vector<std::string> MitOption(const Befehl& b, Option o) {
  std::vector<std::string> a = {b.name, "netz", Text(o)};
  if (MitWert(o)) a.push_back("1");
  return a;
}

TEST(Befehlstabelle, JedeOptionStehtInDerHilfeIhresBefehls) {
  for (const Befehl* b : plan::Befehlstabelle()) {
    const Antwort hilfe = Rufe({b->name, "--help"});
    ASSERT_EQ(hilfe.code, 0) << b->name;
    EXPECT_EQ(hilfe.fehler, "");
    EXPECT_EQ(hilfe.ausgabe.rfind(std::string("Aufruf: kanalplan ") + b->name + " ", 0), 0u)
        << hilfe.ausgabe;
    for (const Befehlsoption& e : b->optionen) {
      // the option with its value as named
      const std::string gezeigt = Text(e.option) + (e.wert ? std::string(" ") + e.wert : "");
      SCOPED_TRACE(std::string(b->name) + " " + gezeigt);
      EXPECT_TRUE(ZeigtWort(hilfe.ausgabe, gezeigt)) << hilfe.ausgabe;
      // an option with a text of its own has a line that begins with it
      if (e.hilfe) {
        const std::string zeile = "\n  " + (e.zeichen ? std::string(e.zeichen) : gezeigt);
        EXPECT_NE(hilfe.ausgabe.find(zeile), std::string::npos) << hilfe.ausgabe;
      }
    }
  }
}

// Whether an option takes a value is a fact of the option: the call is taken
// apart before it is known whether the command takes the option.
TEST(Befehlstabelle, EineOptionHatUeberallEinenWertOderNirgends) {
  for (Option o : AlleOptionen())
    for (const Befehl* b : plan::Befehlstabelle())
      if (const Befehlsoption* e = Genommen(*b, o)) {
        EXPECT_EQ(e->wert != nullptr, MitWert(o)) << b->name << " " << Text(o);
      }
}

TEST(Befehlstabelle, FremdeOptionAbgelehntMitDenAngabenDerTabelle) {
  // How each option is refused: by the commands that take it ("gilt nur
  // für"), or by the command given; one of the two for every command.
  std::map<Option, std::set<std::string>> arten;
  for (const Befehl* b : plan::Befehlstabelle()) {
    for (Option k : b->kurzAbgelehnt)
      EXPECT_FALSE(Genommen(*b, k)) << b->name << " refuses " << Text(k) << " and takes it";
    std::vector<std::string> eigene;
    for (const Befehlsoption& e : b->optionen) eigene.push_back(Text(e.option));
    eigene.push_back("--help");
    for (Option o : AlleOptionen()) {
      if (Genommen(*b, o) || !Nennbar(*b, o)) continue;
      const std::vector<std::string> argumente = MitOption(*b, o);
      SCOPED_TRACE(Aufruf(argumente));
      const std::string grund = Ablehnung(Rufe(argumente));
      ASSERT_NE(grund, "");
      const std::string nurFuer = Text(o) + " gilt nur für ";
      const std::string kenntNur = std::string(b->name) + " kennt nur ";
      if (grund.rfind(nurFuer, 0) == 0 && grund.back() == '.') {
        EXPECT_EQ(Teile(grund.substr(nurFuer.size(), grund.size() - nurFuer.size() - 1)),
                  BefehleMit(o));
        arten[o].insert("die Befehle der Option");
      } else if (std::find(b->kurzAbgelehnt.begin(), b->kurzAbgelehnt.end(), o) !=
                 b->kurzAbgelehnt.end()) {
        ASSERT_EQ(grund.rfind(kenntNur, 0), 0u) << grund;
        ASSERT_EQ(grund.back(), '.');
        EXPECT_EQ(Teile(grund.substr(kenntNur.size(), grund.size() - kenntNur.size() - 1)), eigene);
        arten[o].insert("der Befehl");
      } else {
        EXPECT_EQ(grund, std::string(b->name) + " kennt " + Text(o) + " nicht.");
        arten[o].insert("der Befehl");
      }
    }
  }
  for (const auto& [o, art] : arten) EXPECT_EQ(art.size(), 1u) << Text(o);
}

TEST(Befehlstabelle, WertUndWiederholungWieDieTabelleSagt) {
  for (const Befehl* b : plan::Befehlstabelle()) {
    for (const Befehlsoption& e : b->optionen) {
      const std::string text = Text(e.option);
      if (!e.wert) continue;
      SCOPED_TRACE(std::string(b->name) + " " + text);
      EXPECT_EQ(Ablehnung(Rufe({b->name, "netz", text})), "Nach " + text + " fehlt der Wert.");
      if (!IrgendwoMehrfach(e.option)) {
        EXPECT_EQ(Ablehnung(Rufe({b->name, "netz", text, "1", text, "2"})),
                  text + " ist doppelt angegeben.");
      }
    }
  }
}

// The lists as a reader sees them, written out: every option entwerfen
// takes, the coordinates' options among them, and every command an option
// of the rains belongs to, bericht with its chapter of the scenarios too.
TEST(Befehlstabelle, AblehnungenImWortlaut) {
  struct Fall {
    std::vector<std::string> argumente;
    const char* grund;
  };
  const Fall faelle[] = {
      {{"entwerfen", "netz", "t.csv", "-o", "x"},
       "entwerfen kennt nur --neu-bemessen, --regeltreu, --verfahren, --kostra, --zelle, --T, --anlaufzeit, --bericht, --regeln, --schaechte, "
       "--epsg und --help."},
      {{"csv", "x", "--r15", "1"}, "--r15 gilt nur für bericht, gebiet und szenarien."},
      {{"pruefen", "x", "--n", "II=1"}, "--n gilt nur für bericht, gebiet und szenarien."},
      {{"csv", "x", "--titel", "T"}, "--titel gilt nur für swmm, bericht und titelblatt."},
      {{"lageplan", "x", "--anlage", "3.1"}, "--anlage gilt nur für bericht und titelblatt."},
      {{"gebiet", "x", "--epsg", "25832"}, "--epsg gilt nur für gis und entwerfen."},
      {{"bericht", "x", "--kanal", "1"},
       "bericht kennt nur -o, --pdf, --titel, --projektnummer, --auftraggeber, --verfasser, "
       "--gemeinde, --planungsphase, --anlage, --index, --index-text, --datum, --dezimalpunkt, "
       "--hoehensystem, --regeln, "
       "--veraltet-zulassen, --szenarien, --r15, --kostra, --zelle, --T, --n, --swmm, "
       "--modellregen, --dauer und --help."},
      {{"nachrechnen", "x", "--alle"},
       "nachrechnen kennt nur --bemessen, -o, --ersetzen, --regeln, --verfahren, --kostra, --zelle, --T, --anlaufzeit und --help."},
      {{"pruefen", "x", "--bericht"}, "pruefen kennt nur --regeln und --help."},
      {{"regeln", "--kanal", "1"}, "regeln kennt --kanal nicht."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(Aufruf(f.argumente));
    EXPECT_EQ(Ablehnung(Rufe(f.argumente)), f.grund);
  }
}

}  // namespace
}  // namespace kanalnetz::test
