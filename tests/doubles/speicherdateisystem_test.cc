// The file system in memory answers as the disk does for what the rooms
// use. Every case of the tables runs twice, once on the disk in a directory
// of its own and once in memory, and both must give the error number and
// leave the files the files room promises: a missing file 2, a missing
// directory 3, a directory 5, a replacement all or none. Then what only
// memory can show (write protection while the tests run as root, the fault
// knob), and whole runs of the program on both.
#include "doubles/speicherdateisystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/dateisystem.h"
#include "support/lauf.h"

namespace kanalnetz {
namespace {

using test::LiesDatei;
using test::SchreibeDatei;

using Bestand = std::map<std::string, std::string>;  // file name -> content

// What lies there before every case: a directory "ordner" and three files.
const Bestand Vorher = {
    {"netz.DAT", "abc"},
    {"datei", "x"},
    {"ordner/netz.DAT", "im Ordner"},
};

std::string MitNull(const std::string& vor, const std::string& nach) {
  return vor + std::string(1, '\0') + nach;
}

// Runs `fall` once on the disk and once in memory, each on the files of
// Vorher, and hands it what lies there afterwards.
template <typename Fall>
void AufBeiden(Fall fall) {
  {
    SCOPED_TRACE("auf der Platte");
    test::TempVerzeichnis dir;
    std::filesystem::create_directory("ordner");
    for (const auto& [name, inhalt] : Vorher) SchreibeDatei(name, inhalt);
    fall([] {
      Bestand bestand;
      for (const auto& e : std::filesystem::recursive_directory_iterator(".")) {
        if (!e.is_regular_file() || test::IstSperrdatei(e.path().filename().string())) continue;
        std::string name = std::filesystem::relative(e.path(), ".").string();
        bestand[name] = LiesDatei(name);
      }
      return bestand;
    });
  }
  {
    SCOPED_TRACE("im Speicher");
    SpeicherDateisystem speicher;
    speicher.Verzeichnis("ordner");
    for (const auto& [name, inhalt] : Vorher) speicher.Datei(name, inhalt);
    DateisystemImEinsatz einsatz(speicher);
    fall([&speicher] {
      Bestand bestand;
      for (const std::string& name : speicher.Dateien()) bestand[name] = *speicher.Inhalt(name);
      return bestand;
    });
  }
}

TEST(SpeicherDateisystem, LiestWieDiePlatte) {
  const std::size_t alles = static_cast<std::size_t>(-1);
  struct Fall {
    const char* was;
    std::string name;
    std::size_t hoechstens;
    int nr;
    std::string inhalt;
  };
  const Fall faelle[] = {
      {"vorhanden", "netz.DAT", alles, 0, "abc"},
      {"nur so viel wie verlangt", "netz.DAT", 2, 0, "ab"},
      {"im Ordner", "ordner/netz.DAT", alles, 0, "im Ordner"},
      {"ueber Umwege", "./ordner/../netz.DAT", alles, 0, "abc"},
      {"doppelter Schraegstrich", "ordner//netz.DAT", alles, 0, "im Ordner"},
      {"fehlende Datei", "fehlt.DAT", alles, 2, ""},
      {"fehlende Datei im Ordner", "ordner/fehlt.DAT", alles, 2, ""},
      {"leerer Name", "", alles, 2, ""},
      {"fehlender Ordner", "kein/netz.DAT", alles, 3, ""},
      {"Datei als Ordner", "datei/netz.DAT", alles, 3, ""},
      {"Namensteil zu lang", std::string(256, 'n'), alles, 3, ""},
      // The system calls would see "netz.DAT" only.
      {"Nullbyte im Namen", MitNull("netz.DAT", "x"), alles, 3, ""},
      {"ein Ordner", "ordner", alles, 5, ""},
      {"ein Ordner mit Schraegstrich", "ordner/", alles, 5, ""},
  };
  AufBeiden([&](auto bestand) {
    for (const Fall& f : faelle) {
      std::string inhalt = "vorher";
      EXPECT_EQ(DateiLesen(f.name, inhalt, f.hoechstens), f.nr) << f.was;
      EXPECT_EQ(inhalt, f.inhalt) << f.was;
    }
    EXPECT_EQ(bestand(), Vorher);
  });
}

// The listing of a directory: its files only (no directory), sorted.
TEST(SpeicherDateisystem, ListetWieDiePlatte) {
  struct Fall {
    const char* name;
    int nr;
    std::vector<std::string> namen;
  };
  const Fall faelle[] = {
      {".", 0, {"datei", "netz.DAT"}},
      {"ordner", 0, {"netz.DAT"}},
      {"ordner/", 0, {"netz.DAT"}},
      {"./ordner/..", 0, {"datei", "netz.DAT"}},
      {"datei", 2, {}},
      {"fehlt", 3, {}},
      {"fehlt/ordner", 3, {}},
  };
  AufBeiden([&](auto bestand) {
    for (const Fall& f : faelle) {
      std::vector<std::string> namen = {"vorher"};
      EXPECT_EQ(DateienImVerzeichnis(f.name, namen), f.nr) << f.name;
      EXPECT_EQ(namen, f.namen) << f.name;
    }
    EXPECT_EQ(bestand(), Vorher);
  });
}

TEST(SpeicherDateisystem, VorhandenWieAufDerPlatte) {
  const std::pair<std::string, bool> faelle[] = {
      {"netz.DAT", true},        {"ordner/netz.DAT", true},
      {"fehlt.DAT", false},      {"kein/netz.DAT", false},
      {"ordner", false},         {"", false},
      {"datei/netz.DAT", false}, {MitNull("netz.DAT", ""), false},
  };
  AufBeiden([&](auto bestand) {
    for (const auto& [name, vorhanden] : faelle) {
      EXPECT_EQ(OeffnetZumLesenUndSchreiben(name), vorhanden) << name;
    }
    EXPECT_EQ(bestand(), Vorher);
  });
}

TEST(SpeicherDateisystem, ErsetztWieDiePlatteGanzOderGarNicht) {
  struct Fall {
    const char* was;
    std::vector<NeueDatei> dateien;
    int nr;
    Bestand neu;  // over Vorher, after the call
  };
  const Fall faelle[] = {
      {"neues Paar", {{"neu.SEQ", "s"}, {"neu.DAT", "d"}}, 0, {{"neu.SEQ", "s"}, {"neu.DAT", "d"}}},
      {"ersetzt", {{"netz.DAT", "neu"}}, 0, {{"netz.DAT", "neu"}}},
      {"leer ersetzt", {{"netz.DAT", ""}}, 0, {{"netz.DAT", ""}}},
      {"im Ordner", {{"ordner/netz.DAT", "n"}}, 0, {{"ordner/netz.DAT", "n"}}},
      // Only the content renamed last would stay.
      {"derselbe Name zweimal", {{"neu.DAT", "eins"}, {"neu.DAT", "zwei"}}, 5, {}},
      {"dieselbe Datei zweimal", {{"netz.DAT", "eins"}, {"./netz.DAT", "zwei"}}, 5, {}},
      {"zweites Ziel im fehlenden Ordner", {{"netz.DAT", "neu"}, {"kein/netz.SEQ", "s"}}, 3, {}},
      {"Datei als Ordner", {{"neu.SEQ", "s"}, {"datei/neu.DAT", "d"}}, 3, {}},
      {"Namensteil zu lang", {{std::string(256, 'n'), "s"}}, 3, {}},
      // Not a file "neu" holding the .DAT.
      {"Nullbyte im zweiten Namen", {{"neu.SEQ", "s"}, {MitNull("neu", ".DAT"), "d"}}, 3, {}},
      {"Ziel ist ein Ordner", {{"neu.SEQ", "s"}, {"ordner", "d"}}, 5, {}},
      {"Ziel mit Schraegstrich", {{"neu/", "s"}}, 5, {}},
      {"leerer Name", {{"netz.DAT", "neu"}, {"", "s"}}, 5, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Bestand nachher = Vorher;
    for (const auto& [name, inhalt] : f.neu) nachher[name] = inhalt;
    AufBeiden([&](auto bestand) {
      EXPECT_EQ(DateienErsetzen(f.dateien), f.nr);
      EXPECT_EQ(bestand(), nachher);
    });
  }
}

// Contents given away: a replacement that fails, on the disk or in memory,
// leaves every name and content as given, so the same files can be offered
// again; one that lands holds them, to the byte.
TEST(SpeicherDateisystem, GegebeneInhalteBleibenBeimFehlerGanz) {
  const std::string seq = "neue Zeile\r\n", dat(1820, '\x7f');
  struct Fall {
    const char* was;
    const char* seq_name;
    int nr;
  };
  const Fall faelle[] = {
      {"fehlender Ordner", "kein/neu.SEQ", 3},
      {"Datei als Ordner", "datei/neu.SEQ", 3},
      {"Ziel ist ein Ordner", "ordner", 5},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    AufBeiden([&](auto bestand) {
      std::vector<NeueDatei> dateien;
      dateien.push_back({f.seq_name, seq});
      dateien.push_back({"neu.DAT", dat});
      EXPECT_EQ(DateienErsetzen(std::move(dateien)), f.nr);
      EXPECT_EQ(bestand(), Vorher);
      ASSERT_EQ(dateien.size(), 2u);
      EXPECT_EQ(dateien[0].name, f.seq_name);
      EXPECT_EQ(dateien[0].inhalt, seq);
      EXPECT_EQ(dateien[1].name, "neu.DAT");
      EXPECT_EQ(dateien[1].inhalt, dat);
      dateien[0].name = "neu.SEQ";
      EXPECT_EQ(DateienErsetzen(std::move(dateien)), 0);
      Bestand nachher = Vorher;
      nachher["neu.SEQ"] = seq;
      nachher["neu.DAT"] = dat;
      EXPECT_EQ(bestand(), nachher);
    });
  }
  // A fault in each of the four steps of the memory.
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    SpeicherDateisystem speicher;
    DateisystemImEinsatz einsatz(speicher);
    std::vector<NeueDatei> dateien;
    dateien.push_back({"p.SEQ", seq});
    dateien.push_back({"p.DAT", dat});
    speicher.StoerungNach(n, 101);
    EXPECT_EQ(DateienErsetzen(std::move(dateien)), 101);
    EXPECT_TRUE(speicher.Dateien().empty());
    ASSERT_EQ(dateien.size(), 2u);
    EXPECT_EQ(dateien[0].inhalt, seq);
    EXPECT_EQ(dateien[1].inhalt, dat);
    EXPECT_EQ(DateienErsetzen(std::move(dateien)), 0);
    EXPECT_EQ(*speicher.Inhalt("p.SEQ"), seq);
    EXPECT_EQ(*speicher.Inhalt("p.DAT"), dat);
  }
}

// Write protection on the disk does not hold for root, so memory alone
// shows it: read as it is, absent as a project, never replaced.
TEST(SpeicherDateisystem, SchreibgeschuetzteDatei) {
  SpeicherDateisystem speicher;
  speicher.Datei("alt.DAT", "alte Saetze", false);
  DateisystemImEinsatz einsatz(speicher);
  std::string inhalt;
  EXPECT_EQ(DateiLesen("alt.DAT", inhalt), 0);
  EXPECT_EQ(inhalt, "alte Saetze");
  EXPECT_FALSE(OeffnetZumLesenUndSchreiben("alt.DAT"));
  EXPECT_EQ(DateienErsetzen({{"alt.SEQ", "s"}, {"alt.DAT", "d"}}), 5);
  EXPECT_EQ(speicher.Dateien(), std::vector<std::string>{"alt.DAT"});
  EXPECT_EQ(*speicher.Inhalt("alt.DAT"), "alte Saetze");
}

// The change count stays while the files stay: reading, the presence test
// and every replacement that fails leave it; a replacement that lands and
// every file, directory or emptying put from outside move it on.
TEST(SpeicherDateisystem, AenderungenNurWennSichDieDateienAendern) {
  SpeicherDateisystem speicher;
  speicher.Datei("p.SEQ", "s");
  speicher.Datei("fest.DAT", "d", false);
  DateisystemImEinsatz einsatz(speicher);
  std::size_t stand = speicher.Aenderungen();
  std::string inhalt;
  EXPECT_EQ(DateiLesen("p.SEQ", inhalt), 0);
  EXPECT_EQ(DateiLesen("fehlt.SEQ", inhalt), 2);
  EXPECT_TRUE(OeffnetZumLesenUndSchreiben("p.SEQ"));
  EXPECT_EQ(DateienErsetzen({{"neu.SEQ", "s"}, {"fest.DAT", "neu"}}), 5);
  EXPECT_EQ(DateienErsetzen({{"kein/p.SEQ", "s"}}), 3);
  speicher.StoerungNach(3, 101);
  EXPECT_EQ(DateienErsetzen({{"p.SEQ", "neu s"}, {"p.DAT", "neu d"}}), 101);
  EXPECT_EQ(speicher.Aenderungen(), stand);

  const std::function<void()> aenderungen[] = {
      [] {
        EXPECT_EQ(DateienErsetzen({{"p.SEQ", "neu s"}, {"p.DAT", "neu d"}}), 0);
      },
      [&] { speicher.Datei("q.SEQ", "q"); },
      [&] { speicher.Verzeichnis("ordner"); },
      [&] { speicher.Leeren(); },
  };
  for (const auto& aenderung : aenderungen) {
    aenderung();
    EXPECT_NE(speicher.Aenderungen(), stand);
    stand = speicher.Aenderungen();
  }
}

// A save of two files is four operations (two writes, two renames): a
// fault in any of them keeps the old pair whole, and fires only once.
TEST(SpeicherDateisystem, StoerungInJedemSchrittLaesstDasAltePaar) {
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    SpeicherDateisystem speicher;
    speicher.Datei("p.SEQ", "alt s");
    speicher.Datei("p.DAT", "alt d");
    DateisystemImEinsatz einsatz(speicher);
    speicher.StoerungNach(n, 101);
    EXPECT_EQ(DateienErsetzen({{"p.SEQ", "neu s"}, {"p.DAT", "neu d"}}), 101);
    EXPECT_EQ(*speicher.Inhalt("p.SEQ"), "alt s");
    EXPECT_EQ(*speicher.Inhalt("p.DAT"), "alt d");
    EXPECT_EQ(DateienErsetzen({{"p.SEQ", "neu s"}, {"p.DAT", "neu d"}}), 0);
    EXPECT_EQ(*speicher.Inhalt("p.SEQ"), "neu s");
    EXPECT_EQ(*speicher.Inhalt("p.DAT"), "neu d");
  }
  SpeicherDateisystem speicher;
  speicher.Datei("p.SEQ", "s");
  DateisystemImEinsatz einsatz(speicher);
  speicher.StoerungNach(5, 101);  // beyond the four of the save
  EXPECT_EQ(DateienErsetzen({{"p.SEQ", "neu s"}, {"p.DAT", "neu d"}}), 0);
  std::string inhalt;
  EXPECT_EQ(DateiLesen("p.SEQ", inhalt), 101);  // the fifth operation
  EXPECT_EQ(inhalt, "");
  EXPECT_EQ(DateiLesen("p.SEQ", inhalt), 0);
  EXPECT_EQ(inhalt, "neu s");
  speicher.StoerungNach(1, 5);
  EXPECT_FALSE(OeffnetZumLesenUndSchreiben("p.DAT"));
  EXPECT_TRUE(OeffnetZumLesenUndSchreiben("p.DAT"));
}

TEST(SpeicherDateisystem, LeerenLaesstNurDieWurzeln) {
  SpeicherDateisystem speicher;
  speicher.Verzeichnis("a/b");
  speicher.Datei("a/b/netz.DAT", "d");
  speicher.Datei("/netz.SEQ", "s");
  EXPECT_EQ(speicher.Dateien(), (std::vector<std::string>{"/netz.SEQ", "a/b/netz.DAT"}));
  speicher.Leeren();
  EXPECT_TRUE(speicher.Dateien().empty());
  DateisystemImEinsatz einsatz(speicher);
  EXPECT_EQ(DateienErsetzen({{"a/b/netz.DAT", "d"}}), 3);
  EXPECT_EQ(DateienErsetzen({{"/netz.DAT", "d"}, {"netz.DAT", "e"}}), 0);
  EXPECT_EQ(*speicher.Inhalt("/netz.DAT"), "d");
  EXPECT_EQ(*speicher.Inhalt("./netz.DAT"), "e");
}

// Whole runs: a new project saved, opened again and saved with its report,
// a save into a missing directory asked again, a report that cannot be
// written. On the disk and in memory the screens, exit codes and files are
// the same, and the run in memory leaves the disk untouched.
TEST(SpeicherDateisystem, GanzeLaeufeWieAufDerPlatte) {
  const std::string neu = "\nJ\n\n\n\nJ\n\n\n\n\n\n\n\n\n\n\n0\n";  // "Nelrop", all defaults
  const std::string offen = "netz\n\n\n\nJ\n\n\n\n\n\n\n\n\n\n\n0\n";
  const std::vector<std::string> skripte = {
      neu + "netz\nN\n",
      neu + "kein/netz\nnetz\nJ\n",
      neu + "netz.TXT\nnetz\nJ\n",
  };
  for (const std::string& skript : skripte) {
    SCOPED_TRACE(skript);
    std::vector<test::Ergebnis> laeufe;
    std::vector<Bestand> dateien;
    AufBeiden([&](auto bestand) {
      laeufe.push_back(test::LaufInProzess(skript));
      laeufe.push_back(test::LaufInProzess(offen + "\nJ\n"));
      dateien.push_back(bestand());
    });
    ASSERT_EQ(laeufe.size(), 4u);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(laeufe[i].code, 0) << laeufe[i].ausgabe;
      EXPECT_EQ(laeufe[i].code, laeufe[i + 2].code) << i;
      EXPECT_EQ(laeufe[i].ausgabe, laeufe[i + 2].ausgabe) << i;
    }
    EXPECT_EQ(dateien[0], dateien[1]);
    EXPECT_TRUE(dateien[1].count("netz.SEQ"));
    EXPECT_TRUE(dateien[1].count("netz.TXT"));
  }
}

// A report whose name is a directory stops the run at the closing notice
// with 5, the save before it standing.
TEST(SpeicherDateisystem, BerichtAufEinenOrdner) {
  const std::string skript = "\nJ\n\n\n\nJ\n\n\n\n\n\n\n\n\n\n\n0\nnetz\nJ\n";
  test::Ergebnis platte;
  {
    test::TempVerzeichnis dir;
    std::filesystem::create_directory("netz.TXT");
    platte = test::LaufInProzess(skript);
    EXPECT_TRUE(test::DateiExistiert("netz.SEQ"));
  }
  SpeicherDateisystem speicher;
  speicher.Verzeichnis("netz.TXT");
  DateisystemImEinsatz einsatz(speicher);
  test::Ergebnis e = test::LaufInProzess(skript);
  EXPECT_EQ(platte.code, 5);
  EXPECT_EQ(e.code, 5);
  EXPECT_EQ(e.ausgabe, platte.ausgabe);
  EXPECT_EQ(speicher.Dateien(), (std::vector<std::string>{"netz.DAT", "netz.SEQ"}));
}

}  // namespace
}  // namespace kanalnetz
