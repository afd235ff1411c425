// The command line of kanalplan, run as the built program on a saved
// project: the exit codes, help and version, the calls it refuses, output
// files that are replaced whole or not at all, names given with the
// extension of a work file, a standard output that cannot be written, and
// a project whose work files are never touched. What the check finds, the
// columns of the table and the drawing itself are tested beside their own
// code; here only the first characters of each output are looked at.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "drawing/laengsschnitt.h"
#include "network/netz.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "register/projektdatei.h"
#include "support/lauf.h"
#include "support/netzfixture.h"

namespace kanalnetz::test {
namespace {

using Argumente = std::vector<std::string>;

std::string Aufruf(const Argumente& argumente) {
  std::string s = "kanalplan";
  for (const auto& a : argumente) s += " \"" + a + "\"";
  return s;
}

bool BeginntMit(const std::string& text, const std::string& anfang) {
  return text.rfind(anfang, 0) == 0;
}

// The names in the current directory, so that a stray temporary file or a
// half-written output shows.
std::set<std::string> Verzeichnisinhalt() {
  std::set<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (!IstSperrdatei(e.path().filename().string())) namen.insert(e.path().filename().string());
  return namen;
}

const std::set<std::string> NurDasProjekt = {"netz.DAT", "netz.SEQ"};

ino_t Inode(const std::string& pfad) {
  struct stat st {};
  if (::stat(pfad.c_str(), &st) != 0) return 0;
  return st.st_ino;
}

// The five-reach network with its findings, saved as netz in a directory of
// its own.
class KanalplanAufruf : public testing::Test {
 protected:
  void SetUp() override {
    BeispielNetz();
    Speichern("netz");
    seq_ = LiesDatei("netz.SEQ");
    dat_ = LiesDatei("netz.DAT");
    ASSERT_EQ(dat_.size(), 5u * KanalBytes);
    seqInode_ = Inode("netz.SEQ");
    datInode_ = Inode("netz.DAT");
  }

  // The work files hold the bytes they were saved with and were not
  // replaced by a copy of themselves.
  void ProjektUnveraendert() const {
    EXPECT_EQ(LiesDatei("netz.SEQ"), seq_);
    EXPECT_EQ(LiesDatei("netz.DAT"), dat_);
    EXPECT_EQ(Inode("netz.SEQ"), seqInode_);
    EXPECT_EQ(Inode("netz.DAT"), datInode_);
  }

  // An error of the call or of the project: exit code 2, nothing on
  // standard output, the reason on standard error as one of kanalplan's
  // own lines.
  static void Abgelehnt(const Ergebnis& e) {
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.ausgabe, "");
    EXPECT_TRUE(BeginntMit(e.fehler, "kanalplan: ")) << e.fehler;
    EXPECT_TRUE(!e.fehler.empty() && e.fehler.back() == '\n') << e.fehler;
  }

  TempVerzeichnis dir_;
  std::string seq_, dat_;
  ino_t seqInode_ = 0, datInode_ = 0;
};

// --- exit codes of pruefen and a project that cannot be read ----------------

TEST_F(KanalplanAufruf, PruefenMitBefundenEndetMitEins) {
  Ergebnis e = Kanalplan({"pruefen", "netz"});
  EXPECT_EQ(e.code, 1);
  EXPECT_NE(e.ausgabe, "");
  EXPECT_EQ(e.fehler, "");
  ProjektUnveraendert();
}

TEST_F(KanalplanAufruf, PruefenOhneBefundeEndetMitNull) {
  EinSaubererKanal();
  Speichern("sauber");
  Ergebnis e = Kanalplan({"pruefen", "sauber"});
  EXPECT_EQ(e.code, 0) << e.ausgabe;
  EXPECT_NE(e.ausgabe, "");  // at least the summary line
  EXPECT_EQ(e.fehler, "");
}

TEST_F(KanalplanAufruf, ProjektNichtLesbarBeiJedemBefehl) {
  struct Fall {
    const char* was;
    std::function<void()> vorbereiten;
    const char* nummer;
  };
  const std::vector<Fall> faelle = {
      {"no work files at all", [] {}, "002"},
      {"the .DAT missing", [] { SchreibeDatei("kaputt.SEQ", LiesDatei("netz.SEQ")); }, "002"},
      {"the .DAT one record short",
       [this] {
         SchreibeDatei("kaputt.SEQ", seq_);
         SchreibeDatei("kaputt.DAT", dat_.substr(0, 4 * KanalBytes));
       },
       "100"},
      {"the .DAT one byte short",
       [this] {
         SchreibeDatei("kaputt.SEQ", seq_);
         SchreibeDatei("kaputt.DAT", dat_.substr(0, dat_.size() - 1));
       },
       "100"},
  };
  const std::vector<Argumente> befehle = {{"pruefen", "kaputt"},
                                          {"csv", "kaputt"},
                                          {"csv", "kaputt", "-o", "aus.csv"},
                                          {"laengsschnitt", "kaputt"},
                                          {"laengsschnitt", "kaputt", "--kanal", "3"}};
  for (const auto& f : faelle) {
    for (const auto& b : befehle) {
      SCOPED_TRACE(std::string(f.was) + ": " + Aufruf(b));
      std::filesystem::remove("kaputt.SEQ");
      std::filesystem::remove("kaputt.DAT");
      f.vorbereiten();
      const std::string seq = LiesDatei("kaputt.SEQ");
      const std::string dat = LiesDatei("kaputt.DAT");
      Ergebnis e = Kanalplan(b);
      Abgelehnt(e);
      EXPECT_NE(e.fehler.find(f.nummer), std::string::npos) << e.fehler;
      EXPECT_FALSE(DateiExistiert("aus.csv"));
      EXPECT_EQ(LiesDatei("kaputt.SEQ"), seq);
      EXPECT_EQ(LiesDatei("kaputt.DAT"), dat);
    }
  }
}

// --- help and version ---------------------------------------------------------

TEST_F(KanalplanAufruf, HilfeUeberallUnterDenArgumenten) {
  struct Fall {
    Argumente argumente;
    const char* anfang;
  };
  const std::vector<Fall> faelle = {
      {{"--help"}, "Aufruf: kanalplan "},
      {{"pruefen", "--help"}, "Aufruf: kanalplan pruefen"},
      {{"csv", "--help"}, "Aufruf: kanalplan csv"},
      {{"laengsschnitt", "--help"}, "Aufruf: kanalplan laengsschnitt"},
      {{"csv", "netz", "--help"}, "Aufruf: kanalplan csv"},
      {{"--help", "laengsschnitt"}, "Aufruf: kanalplan laengsschnitt"},
      {{"pruefen", "netz", "--help"}, "Aufruf: kanalplan pruefen"},
      // help is given before the project is looked at or anything written
      {{"pruefen", "fehlt", "--help"}, "Aufruf: kanalplan pruefen"},
      {{"laengsschnitt", "netz", "--kanal", "9", "--help"}, "Aufruf: kanalplan laengsschnitt"},
      {{"csv", "netz", "-o", "aus.csv", "--help"}, "Aufruf: kanalplan csv"},
      {{"csv", "netz", "-o", "netz.DAT", "--help"}, "Aufruf: kanalplan csv"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(Aufruf(f.argumente));
    Ergebnis e = Kanalplan(f.argumente);
    EXPECT_EQ(e.code, 0);
    EXPECT_TRUE(BeginntMit(e.ausgabe, f.anfang)) << e.ausgabe;
    EXPECT_EQ(e.ausgabe.back(), '\n');
    EXPECT_EQ(e.fehler, "");
    EXPECT_EQ(Verzeichnisinhalt(), NurDasProjekt);
    ProjektUnveraendert();
  }
  // The general help is not one of a subcommand's.
  for (const char* befehl : {"pruefen", "csv", "laengsschnitt"}) {
    EXPECT_NE(Kanalplan({"--help"}).ausgabe, Kanalplan({befehl, "--help"}).ausgabe) << befehl;
  }
}

TEST_F(KanalplanAufruf, Version) {
  for (const Argumente& a : std::vector<Argumente>{{"--version"},
                                                   {"pruefen", "--version"},
                                                   {"csv", "netz", "--version"},
                                                   {"laengsschnitt", "netz", "--version"}}) {
    SCOPED_TRACE(Aufruf(a));
    Ergebnis e = Kanalplan(a);
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(e.ausgabe, "kanalplan 1.0\n");
    EXPECT_EQ(e.fehler, "");
  }
}

// --- wrong calls ----------------------------------------------------------------

TEST_F(KanalplanAufruf, FalscheAufrufe) {
  const std::vector<Argumente> faelle = {
      {},                                               // no command
      {"netz"},                                         // the name where the command belongs
      {"zeichnen", "netz"},                             // unknown command
      {"-x"},                                           // unknown option, no command
      {"csv", "netz", "--breite"},                      // unknown option
      {"laengsschnitt", "--massstab", "netz"},          // unknown option before the name
      {"pruefen"},                                      // name missing
      {"csv"},                                          //
      {"laengsschnitt", "--kanal", "1"},                //
      {"pruefen", "netz", "netz"},                      // two names
      {"csv", "netz", "anderes"},                       //
      {"laengsschnitt", "netz", "netz.SEQ"},            //
      {"csv", "netz", "-o"},                            // -o without a value
      {"laengsschnitt", "netz", "-o"},                  //
      {"csv", "netz", "-o", ""},                        // -o with an empty name
      {"laengsschnitt", "netz", "--kanal"},             // --kanal without a value
      {"laengsschnitt", "netz", "--kanal", "abc"},      // not a number
      {"laengsschnitt", "netz", "--kanal", ""},         //
      {"laengsschnitt", "netz", "--kanal", "2.5"},      //
      {"laengsschnitt", "netz", "--kanal", "9"},        // a reach not entered
      {"laengsschnitt", "netz", "--kanal", "6"},        //
      {"laengsschnitt", "netz", "--kanal", "0"},        //
      {"laengsschnitt", "netz", "--kanal", "-1"},       //
      {"pruefen", "netz", "-o", "x"},                   // options the subcommand does not take
      {"pruefen", "netz", "--dezimalpunkt"},            //
      {"pruefen", "netz", "--kanal", "1"},              //
      {"csv", "netz", "--kanal", "1"},                  //
      {"csv", "netz", "--hoehensystem", "NN"},          //
      {"laengsschnitt", "netz", "--hoehensystem", ""},  // an empty datum
      {"bericht", "netz", "--hoehensystem"},            // without its value
      {"laengsschnitt", "netz", "--alle"},              // several drawings, no files named
      {"laengsschnitt", "netz", "--alle", "--kanal", "3", "-o", "x.svg"},
      {"laengsschnitt", "netz", "--alle", "-o", ""},
      {"csv", "netz", "--alle", "-o", "x.csv"},
      {"pruefen", "netz", "--alle"},
  };
  for (const auto& a : faelle) {
    SCOPED_TRACE(Aufruf(a));
    Abgelehnt(Kanalplan(a));
    EXPECT_EQ(Verzeichnisinhalt(), NurDasProjekt);
    ProjektUnveraendert();
  }
}

// --- the project is read, never written ---------------------------------------

TEST_F(KanalplanAufruf, ProjektBleibtUnberuehrt) {
  const std::vector<Argumente> faelle = {
      {"pruefen", "netz"},
      {"csv", "netz"},
      {"csv", "netz", "--dezimalpunkt"},
      {"csv", "netz", "-o", "aus.csv"},
      {"laengsschnitt", "netz"},
      {"laengsschnitt", "netz", "--kanal", "2"},
      {"laengsschnitt", "netz", "-o", "aus.svg"},
      {"laengsschnitt", "netz", "--dezimalpunkt", "--hoehensystem", "NN"},
  };
  for (const auto& a : faelle) {
    SCOPED_TRACE(Aufruf(a));
    Ergebnis e = Kanalplan(a);
    EXPECT_LE(e.code, 1) << e.fehler;
    ProjektUnveraendert();
  }
}

TEST_F(KanalplanAufruf, ArbeitsdateiAlsAusgabeAbgelehnt) {
  std::filesystem::create_directory("unter");
  const std::vector<Argumente> faelle = {
      {"csv", "netz", "-o", "netz.DAT"},
      {"csv", "netz", "-o", "netz.SEQ"},
      {"csv", "netz", "-o", "./netz.DAT"},
      {"csv", "netz.SEQ", "-o", "netz.SEQ"},
      {"csv", "netz", "-o", "unter/../netz.DAT"},
      {"laengsschnitt", "netz", "-o", "netz.SEQ"},
      {"laengsschnitt", "netz", "-o", "./netz.DAT"},
      {"laengsschnitt", "netz", "--kanal", "3", "-o", "netz.DAT"},
  };
  for (const auto& a : faelle) {
    SCOPED_TRACE(Aufruf(a));
    Abgelehnt(Kanalplan(a));
    ProjektUnveraendert();
    EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"netz.DAT", "netz.SEQ", "unter"}));
    EXPECT_TRUE(std::filesystem::is_empty("unter"));
  }
}

// The project's own file with the names and places is no output's target
// either, by any name that leads to it.
TEST_F(KanalplanAufruf, ProjektdateiAlsAusgabeAbgelehnt) {
  plan::Register r;
  r.titel.gemeinde = "Musterdorf";
  SchreibeDatei("netz.kanalplan.json", plan::RegisterText(r));
  const std::string vorher = LiesDatei("netz.kanalplan.json");
  const std::vector<Argumente> faelle = {
      {"csv", "netz", "-o", "netz.kanalplan.json"},
      {"csv", "netz", "--schaechte", "./netz.kanalplan.json"},
      {"laengsschnitt", "netz", "-o", "netz.kanalplan.json"},
      {"bericht", "netz", "--veraltet-zulassen", "-o", "netz.kanalplan.json"},
  };
  for (const auto& a : faelle) {
    SCOPED_TRACE(Aufruf(a));
    Ergebnis e = Kanalplan(a);
    Abgelehnt(e);
    EXPECT_NE(e.fehler.find("Datei der Namen und Koordinaten des Projekts"), std::string::npos)
        << e.fehler;
    EXPECT_EQ(LiesDatei("netz.kanalplan.json"), vorher);
    ProjektUnveraendert();
  }
}

// An output that a link, or a name not there yet, leads to one of the
// files the call reads (the project's pair, its register, a rules file, the
// ISYBAU file read) is refused before anything is written, whichever of them
// the output is named as: the new project's pair, its register, or -o.
TEST_F(KanalplanAufruf, AusgabeAufEinerGelesenenDateiAbgelehnt) {
  // A network that computes (the one of the fixture has a loop), as p.
  SchreibeDatei("p.csv",
                "Kanal;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u;Zufluss1\n"
                "1;50;1;0;0;100;99,5;\n2;60;0,5;1;0;;99;1\n3;40;0;0,5;0;;98,6;2\n");
  ASSERT_LT(Kanalplan({"entwerfen", "p", "p.csv"}).code, 2);
  std::filesystem::remove("p.kanalplan.json");  // each case makes the one it needs
  const std::string seq = LiesDatei("p.SEQ"), dat = LiesDatei("p.DAT");
  plan::Register r;
  r.titel.gemeinde = "Musterdorf";  // a register the new project takes with it
  const std::string registertext = plan::RegisterText(r);
  SchreibeDatei("r.regeln", Kanalplan({"regeln"}).ausgabe);
  ASSERT_EQ(Kanalplan({"isybau", "p", "-o", "in.xml"}).code, 0) << "isybau";
  const std::string xml = LiesDatei("in.xml");
  struct Fall {
    const char* link;  // this name made a link ...
    const char* ziel;  // ... to this file, where given
    bool mitRegister;  // p.kanalplan.json there
    Argumente aufruf;
    std::string fehler;
  };
  const std::string nichtUeber = " und wird nicht überschrieben.\n";
  const std::vector<Fall> faelle = {
      {"neu.kanalplan.json",
       "p.SEQ",
       true,
       {"nachrechnen", "p", "-o", "neu"},
       "kanalplan: neu.kanalplan.json ist dieselbe Datei wie p.SEQ" + nichtUeber},
      {"neu.kanalplan.json",
       "p.DAT",
       true,
       {"szenarien", "p", "--r15", "100,150", "--bemessen", "150", "-o", "neu"},
       "kanalplan: neu.kanalplan.json ist dieselbe Datei wie p.DAT" + nichtUeber},
      {"neu.SEQ",
       "p.kanalplan.json",
       true,
       {"nachrechnen", "p", "-o", "neu"},
       "kanalplan: neu.SEQ ist dieselbe Datei wie p.kanalplan.json" + nichtUeber},
      // A register not there yet: the link leads to the name it would have.
      {"neu.DAT",
       "p.kanalplan.json",
       false,
       {"nachrechnen", "p", "-o", "neu"},
       "kanalplan: neu.DAT ist dieselbe Datei wie p.kanalplan.json" + nichtUeber},
      {"neu.DAT",
       "p.kanalplan.json",
       true,
       {"szenarien", "p", "--r15", "100,150", "--bemessen", "150", "-o", "neu"},
       "kanalplan: neu.DAT ist dieselbe Datei wie p.kanalplan.json" + nichtUeber},
      {"neu.SEQ",
       "r.regeln",
       false,
       {"nachrechnen", "p", "--regeln", "r.regeln", "-o", "neu"},
       "kanalplan: neu.SEQ ist dieselbe Datei wie r.regeln" + nichtUeber},
      {nullptr,
       nullptr,
       false,
       {"csv", "p", "-o", "p.kanalplan.json"},
       "kanalplan: p.kanalplan.json ist die Datei der Namen und Koordinaten des Projekts" +
           nichtUeber},
      {nullptr,
       nullptr,
       false,
       {"csv", "p", "-o", "unter/../p.kanalplan.json"},
       "kanalplan: unter/../p.kanalplan.json ist die Datei der Namen und Koordinaten des "
       "Projekts" +
           nichtUeber},
      {nullptr,
       nullptr,
       false,
       {"isybau-lesen", "in.xml", "-o", "in.xml"},
       "kanalplan: in.xml wird gelesen und nicht überschrieben.\n"},
      {nullptr,
       nullptr,
       false,
       {"isybau-lesen", "in.xml", "-o", "./in.xml"},
       "kanalplan: ./in.xml ist dieselbe Datei wie in.xml" + nichtUeber},
      {"aus.csv",
       "in.xml",
       false,
       {"isybau-lesen", "in.xml", "--schaechte", "aus.csv"},
       "kanalplan: aus.csv ist dieselbe Datei wie in.xml" + nichtUeber},
      {"aus.svg", "r.regeln", false, {"nachrechnen", "p", "--regeln", "r.regeln"}, ""},
  };
  std::filesystem::create_directory("unter");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(Aufruf(f.aufruf));
    if (f.mitRegister) SchreibeDatei("p.kanalplan.json", registertext);
    if (f.link) std::filesystem::create_symlink(f.ziel, f.link);
    // The other file of a linked pair is there, so that the pair is whole
    // and the link is what is refused (half a pair is refused before).
    const std::string link = f.link ? f.link : "";
    const std::string partner = link == "neu.SEQ" ? "neu.DAT" : link == "neu.DAT" ? "neu.SEQ" : "";
    if (!partner.empty()) SchreibeDatei(partner, partner == "neu.DAT" ? dat : seq);
    const auto vorher = Verzeichnisinhalt();
    Ergebnis e = Kanalplan(f.aufruf);
    if (f.fehler.empty()) {
      EXPECT_LE(e.code, 1) << e.fehler;  // the link is no output of this call
    } else {
      EXPECT_EQ(e.code, 2);
      EXPECT_TRUE(e.fehler.size() >= f.fehler.size() &&
                  e.fehler.compare(e.fehler.size() - f.fehler.size(), f.fehler.size(), f.fehler) ==
                      0)
          << e.fehler;
    }
    EXPECT_EQ(LiesDatei("p.SEQ"), seq);
    EXPECT_EQ(LiesDatei("p.DAT"), dat);
    EXPECT_EQ(Verzeichnisinhalt(), vorher);
    EXPECT_EQ(LiesDatei("in.xml"), xml);
    if (f.mitRegister) {
      EXPECT_EQ(LiesDatei("p.kanalplan.json"), registertext);
    }
    EXPECT_FALSE(std::filesystem::exists("p.kanalplan.json") && !f.mitRegister);
    if (f.link) {
      EXPECT_TRUE(std::filesystem::is_symlink(f.link));
    }
    std::filesystem::remove(f.link ? f.link : "nichts");
    if (!partner.empty()) std::filesystem::remove(partner);
    std::filesystem::remove("p.kanalplan.json");
  }
}

// --- the title page kept with the project ------------------------------------

// Shown without options; set with them in the project's own file (created
// where there is none), one field at a time, an empty text emptying it;
// every later document takes them, its own options going first. The work
// files stay as they are.
TEST_F(KanalplanAufruf, TitelblattZeigenUndSetzen) {
  Ergebnis e = Kanalplan({"titelblatt", "netz"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_EQ(e.ausgabe,
            "Titelblatt des Projekts netz:\n"
            "  Titel:                         (nicht angegeben)\n"
            "  Projektnummer:                 (nicht angegeben)\n"
            "  Vorhabenträger / Auftraggeber: (nicht angegeben)\n"
            "  Verfasser:                     (nicht angegeben)\n"
            "  Gemeinde:                      (nicht angegeben)\n"
            "  Planungsphase:                 (nicht angegeben)\n"
            "  Anlage:                        (nicht angegeben)\n"
            "  Index:                         (nicht angegeben)\n");
  EXPECT_EQ(Verzeichnisinhalt(), NurDasProjekt);

  e = Kanalplan({"titelblatt", "netz", "--auftraggeber", "Stadtwerke Musterstadt", "--verfasser",
                 "Ingenieurbüro Muster\nHauptstraße 1\n12345 Musterstadt", "--anlage", "3.1"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_EQ(e.ausgabe,
            "Titelblatt des Projekts netz:\n"
            "  Titel:                         (nicht angegeben)\n"
            "  Projektnummer:                 (nicht angegeben)\n"
            "  Vorhabenträger / Auftraggeber: Stadtwerke Musterstadt\n"
            "  Verfasser:                     Ingenieurbüro Muster\n"
            "                                 Hauptstraße 1\n"
            "                                 12345 Musterstadt\n"
            "  Gemeinde:                      (nicht angegeben)\n"
            "  Planungsphase:                 (nicht angegeben)\n"
            "  Anlage:                        3.1\n"
            "  Index:                         (nicht angegeben)\n");
  EXPECT_EQ(e.fehler, "");
  ProjektUnveraendert();
  EXPECT_EQ(Verzeichnisinhalt(),
            (std::set<std::string>{"netz.DAT", "netz.SEQ", "netz.kanalplan.json"}));

  e = Kanalplan({"titelblatt", "netz", "--anlage", "", "--planungsphase", "Entwurfsplanung"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  plan::Register r;
  std::string grund;
  ASSERT_TRUE(plan::RegisterLesen(LiesDatei("netz.kanalplan.json"), r, grund)) << grund;
  EXPECT_EQ(r.titel.auftraggeber, "Stadtwerke Musterstadt");
  EXPECT_EQ(r.titel.verfasser, "Ingenieurbüro Muster\nHauptstraße 1\n12345 Musterstadt");
  EXPECT_EQ(r.titel.planungsphase, "Entwurfsplanung");
  EXPECT_EQ(r.titel.anlage, "");
  EXPECT_EQ(r.titel.gemeinde, "");

  e = Kanalplan({"bericht", "netz", "--veraltet-zulassen", "--auftraggeber", "Gemeinde Muster"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  for (const char* soll : {"<td>Gemeinde Muster</td>", "<td>Entwurfsplanung</td>",
                           "<td>Ingenieurbüro Muster<br/>Hauptstraße 1<br/>12345 Musterstadt"})
    EXPECT_NE(e.ausgabe.find(soll), std::string::npos) << soll;
  EXPECT_EQ(e.ausgabe.find("Stadtwerke"), std::string::npos);
  EXPECT_EQ(e.ausgabe.find("class=\"anlage\""), std::string::npos);
  ProjektUnveraendert();
}

// The names and places beside the title page stay in the file as they are,
// also an entry that no longer fits the network (reach 9 is not entered):
// the other commands leave it out, this one never drops it. A damaged file
// is refused and left alone; a project that cannot be read gets no file.
TEST_F(KanalplanAufruf, TitelblattLaesstDieUebrigenAngabenStehen) {
  plan::Register r;
  r.epsg = 25832;
  r.kanaele[1] = {"H1", "S1", "S2", "KS", {}};
  r.kanaele[9] = {"H9", "S8", "S9", "", {4}};
  r.schaechte.push_back({"S1", Float48(32500100.0L), Float48(5700200.0L), Float48(101.5L)});
  SchreibeDatei("netz.kanalplan.json", plan::RegisterText(r));
  Ergebnis e = Kanalplan({"titelblatt", "netz", "--gemeinde", "Musterdorf"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  r.titel.gemeinde = "Musterdorf";
  EXPECT_EQ(LiesDatei("netz.kanalplan.json"), plan::RegisterText(r));

  const std::string kaputt = "{\"format\": \"kanalplan-projekt\", \"version\": 1, \"kanaele\": 7}";
  SchreibeDatei("netz.kanalplan.json", kaputt);
  e = Kanalplan({"titelblatt", "netz", "--gemeinde", "Anderswo"});
  Abgelehnt(e);
  EXPECT_NE(e.fehler.find("netz.kanalplan.json"), std::string::npos) << e.fehler;
  EXPECT_EQ(LiesDatei("netz.kanalplan.json"), kaputt);

  Abgelehnt(Kanalplan({"titelblatt", "fehlt", "--gemeinde", "Anderswo"}));
  EXPECT_FALSE(DateiExistiert("fehlt.kanalplan.json"));
  ProjektUnveraendert();
}

// Today's date as a new revision index is given it (DD.MM.YYYY).
std::string HeutigesDatum() {
  const std::time_t jetzt = std::time(nullptr);
  std::tm zeit{};
  localtime_r(&jetzt, &zeit);
  char text[16];
  std::strftime(text, sizeof text, "%d.%m.%Y", &zeit);
  return text;
}

// The title heads the page, the project's name stands among the details
// with the project number and the current revision index; the revision
// table lists every index given, the oldest first. All are kept in the
// project's file over later calls that set other fields; a report's own
// options go first for that document alone.
TEST_F(KanalplanAufruf, TitelProjektnummerUndIndex) {
  const std::string heute = HeutigesDatum();
  Ergebnis e =
      Kanalplan({"titelblatt", "netz", "--titel", "Erschließung Sonnenhang & Weg",
                 "--projektnummer", "2025-017", "--index", "A", "--index-text", "Erstaufstellung"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_EQ(e.ausgabe,
            "Titelblatt des Projekts netz:\n"
            "  Titel:                         Erschließung Sonnenhang & Weg\n"
            "  Projektnummer:                 2025-017\n"
            "  Vorhabenträger / Auftraggeber: (nicht angegeben)\n"
            "  Verfasser:                     (nicht angegeben)\n"
            "  Gemeinde:                      (nicht angegeben)\n"
            "  Planungsphase:                 (nicht angegeben)\n"
            "  Anlage:                        (nicht angegeben)\n"
            "  Index:                         A\n"
            "  Indizes:                       A  " +
                heute + "  Erstaufstellung\n");
  // A later call for another field keeps them; a new index is a new line.
  ASSERT_EQ(Kanalplan({"titelblatt", "netz", "--gemeinde", "Musterdorf"}).code, 0);
  e = Kanalplan({"titelblatt", "netz", "--index", "B"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  e = Kanalplan({"titelblatt", "netz", "--index-text", "Haltung H3 tiefer gelegt"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_NE(e.ausgabe.find("  Titel:                         Erschließung Sonnenhang & Weg\n"
                           "  Projektnummer:                 2025-017\n"),
            std::string::npos)
      << e.ausgabe;
  EXPECT_NE(e.ausgabe.find("  Gemeinde:                      Musterdorf\n"), std::string::npos);
  EXPECT_NE(e.ausgabe.find("  Index:                         B\n"
                           "  Indizes:                       A  " +
                           heute +
                           "  Erstaufstellung\n"
                           "                                 B  " +
                           heute + "  Haltung H3 tiefer gelegt\n"),
            std::string::npos)
      << e.ausgabe;
  ProjektUnveraendert();
  const std::string datei = LiesDatei("netz.kanalplan.json");

  e = Kanalplan({"bericht", "netz", "--veraltet-zulassen", "--datum", "01.04.2026"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  for (const std::string& soll : std::vector<std::string>{
           "<title>Hydraulische Berechnung netz – Erschließung Sonnenhang &amp; Weg</title>",
           "<h1>Erschließung Sonnenhang &amp; Weg</h1>", "<tr><th>Projekt</th><td>netz</td></tr>",
           "<tr><th>Projektnummer</th><td>2025-017</td></tr>", "<tr><th>Index</th><td>B</td></tr>",
           "<tr><th>Index</th><th>Datum</th><th>Änderung</th></tr>\n"
           "<tr><td>A</td><td>" +
               heute +
               "</td><td>Erstaufstellung</td></tr>\n"
               "<tr><td>B</td><td>" +
               heute +
               "</td><td>Haltung H3 tiefer gelegt</td></tr>\n"
               "</table>\n<table class=\"unterschrift\">"})
    EXPECT_NE(e.ausgabe.find(soll), std::string::npos) << soll;
  EXPECT_EQ(e.ausgabe.find("<h1>Projekt netz</h1>"), std::string::npos);

  // The report's own title and index for its document alone, the new index
  // on the report's date; the file stays as it is.
  e = Kanalplan({"bericht", "netz", "--veraltet-zulassen", "--datum", "01.04.2026", "--titel",
                 "Anderer Titel", "--index", "C", "--index-text", "Vorabzug"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  for (const char* soll : {"<h1>Anderer Titel</h1>", "<tr><th>Index</th><td>C</td></tr>",
                           "<tr><td>C</td><td>01.04.2026</td><td>Vorabzug</td></tr>"})
    EXPECT_NE(e.ausgabe.find(soll), std::string::npos) << soll;
  EXPECT_EQ(LiesDatei("netz.kanalplan.json"), datei);

  // What cannot stand in the revision table or in one line is refused, the
  // file left as it is.
  const std::vector<std::pair<std::vector<std::string>, std::string>> falsch = {
      {{"--index", "A"},
       "Index A steht schon vor dem jetzigen Index B in der Liste der Indizes; ein neuer Index "
       "braucht eine neue Bezeichnung."},
      {{"--index", "", "--index-text", "x"},
       "--index \"\" nimmt den jetzigen Index zurück; --index-text gehört zu einem Index."},
      {{"--index", "C\nD"},
       "Der Index nach --index enthält ein Steuerzeichen (etwa einen Zeilenumbruch)."},
      {{"--index-text", "zwei\nZeilen"},
       "Der Text nach --index-text enthält ein Steuerzeichen (etwa einen Zeilenumbruch); er "
       "steht in einer Zeile der Indizes."},
      {{"--projektnummer", "2025\n017"},
       "Die Projektnummer nach --projektnummer enthält ein Steuerzeichen (etwa einen "
       "Zeilenumbruch)."},
  };
  for (auto [optionen, grund] : falsch) {
    optionen.insert(optionen.begin(), {"titelblatt", "netz"});
    e = Kanalplan(optionen);
    Abgelehnt(e);
    EXPECT_EQ(e.fehler.substr(0, e.fehler.find('\n')), "kanalplan: " + grund);
    EXPECT_EQ(LiesDatei("netz.kanalplan.json"), datei) << optionen[2];
  }
  // --index "" takes the current index back; A is current again.
  e = Kanalplan({"titelblatt", "netz", "--index", ""});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_NE(e.ausgabe.find("  Index:                         A\n"
                           "  Indizes:                       A  " +
                           heute + "  Erstaufstellung\n"),
            std::string::npos)
      << e.ausgabe;
  ProjektUnveraendert();
}

// A project file written before the title, the number and the index were
// kept reads as before: the page is headed by the project's name.
TEST_F(KanalplanAufruf, AeltereProjektdateiOhneTitel) {
  SchreibeDatei("netz.kanalplan.json",
                "{\"format\": \"kanalplan-projekt\", \"version\": 1, \"projekt\": "
                "{\"auftraggeber\": \"Stadt X\"}, \"kanaele\": [], \"schaechte\": []}\n");
  Ergebnis e = Kanalplan({"bericht", "netz", "--veraltet-zulassen"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_NE(e.ausgabe.find("<h1>Projekt netz</h1>"), std::string::npos);
  EXPECT_NE(e.ausgabe.find("<td>Stadt X</td>"), std::string::npos);
  EXPECT_EQ(e.ausgabe.find("<tr><th>Projekt</th>"), std::string::npos);
  EXPECT_EQ(e.ausgabe.find("class=\"indizes\""), std::string::npos);
  // A text for an index needs an index to belong to.
  e = Kanalplan({"titelblatt", "netz", "--index-text", "Text ohne Index"});
  Abgelehnt(e);
  EXPECT_NE(e.fehler.find("--index-text"), std::string::npos) << e.fehler;
}

// --- half a pair is never overwritten -----------------------------------------

// Every file of the directory with its bytes, so that a call that must
// change nothing is seen to change nothing.
std::map<std::string, std::string> Dateistand() {
  std::map<std::string, std::string> stand;
  for (const auto& e : std::filesystem::directory_iterator("."))
    stand[e.path().filename().string()] = LiesDatei(e.path().filename().string());
  return stand;
}

// A .SEQ copied alone (or a .DAT left behind) is half a project: a command
// that writes the project of that name, or a new project by that name,
// would overwrite the half that is there (the area values of the .SEQ with
// a new project's defaults). Each refuses with both files and what to do,
// and no file of the directory changes.
TEST_F(KanalplanAufruf, HalbesPaarWirdNieUeberschrieben) {
  EinSaubererKanal();
  Speichern("sauber");
  ASSERT_EQ(Kanalplan({"csv", "sauber", "-o", "t.csv"}).code, 0);
  const std::vector<Argumente> befehle = {
      {"entwerfen", "x", "t.csv"},
      {"entwerfen", "x.SEQ", "t.csv", "--bericht"},
      {"gebiet", "x"},
      {"gebiet", "x", "--r15", "130", "--nachrechnen"},
      {"nachrechnen", "x", "--ersetzen"},
      {"titelblatt", "x", "--gemeinde", "Musterdorf"},
      {"nachrechnen", "sauber", "-o", "x"},
      {"szenarien", "sauber", "--r15", "100,150", "--bemessen", "150", "-o", "x"},
  };
  struct Haelfte {
    const char* da;
    const char* fehlt;
  };
  for (const Haelfte h : {Haelfte{"SEQ", "DAT"}, Haelfte{"DAT", "SEQ"}}) {
    for (const Argumente& a : befehle) {
      SCOPED_TRACE(std::string("x.") + h.da + " alone: " + Aufruf(a));
      for (const char* endung : {".SEQ", ".DAT", ".TXT", ".kanalplan.json"})
        std::filesystem::remove(std::string("x") + endung);
      SchreibeDatei(std::string("x.") + h.da, LiesDatei(std::string("sauber.") + h.da));
      const auto vorher = Dateistand();
      Ergebnis e = Kanalplan(a);
      Abgelehnt(e);
      const std::string da = std::string("x.") + h.da, fehlt = std::string("x.") + h.fehlt;
      EXPECT_EQ(e.fehler, "kanalplan: Vom Projekt x gibt es nur " + da + ", " + fehlt +
                              " fehlt: kanalplan überschreibt kein halbes Projekt, nichts wurde "
                              "geändert. " +
                              fehlt + " zurückholen (etwa aus der Sicherung), " + da +
                              " entfernen, wenn es nicht mehr gebraucht wird, oder einen "
                              "anderen Projektnamen wählen.\n");
      EXPECT_EQ(Dateistand(), vorher);
    }
  }
  // Whole, the pair is replaced as ever, and so is a name with neither.
  std::filesystem::remove("x.DAT");
  ASSERT_EQ(Kanalplan({"nachrechnen", "sauber", "-o", "x"}).code, 0);
  EXPECT_EQ(Kanalplan({"gebiet", "x", "--r15", "130"}).code, 0);
  ProjektUnveraendert();
}

// --- justified findings --------------------------------------------------------

// A chain of three named reaches, checked against a self-cleansing rule no
// sewer meets (5 m/s at dry weather), so each reach has that finding, and
// against one every sewer meets, so none has.
class Begruendungen : public testing::Test {
 protected:
  void SetUp() override {
    SchreibeDatei("h.csv",
                  "Haltung;Schacht_oben;Schacht_unten;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n"
                  "H1;S1;S2;60;0,7;0;0,2;100,60;98,80\n"
                  "H2;S2;S3;50;0,6;0,1;0;;98,20\n"
                  "H3;S3;S4;70;0,8;0,2;0,1;;97,10\n");
    SchreibeDatei("streng.regeln", "selbstreinigung = 250 5.0\n");
    SchreibeDatei("locker.regeln", "selbstreinigung = 250 0.01\n");
    ASSERT_LE(Kanalplan({"entwerfen", "baum", "h.csv"}).code, 1);
  }
  static Ergebnis Begruenden(const std::string& haltung, const std::string& regel,
                             const std::string& text) {
    return Kanalplan({"begruenden", "baum", haltung, regel, text, "--regeln", "streng.regeln"});
  }
  static Ergebnis Pruefen(const char* regeln) {
    return Kanalplan({"pruefen", "baum", "--regeln", regeln});
  }
  static plan::Register Register() {
    plan::Register r;
    std::string grund;
    EXPECT_TRUE(plan::RegisterLesen(LiesDatei("baum.kanalplan.json"), r, grund)) << grund;
    return r;
  }
  static std::vector<std::string> Zeilen(const std::string& text, const std::string& mit) {
    std::vector<std::string> zeilen;
    for (std::size_t a = 0; a < text.size();) {
      const std::size_t e = text.find('\n', a);
      const std::string zeile = text.substr(a, e - a);
      if (zeile.find(mit) != std::string::npos) zeilen.push_back(zeile);
      a = e == std::string::npos ? text.size() : e + 1;
    }
    return zeilen;
  }
  TempVerzeichnis dir_;
};

// Recorded by name or number, shown by pruefen and the document; the
// check passes once every finding is justified; a justification whose
// finding is gone is listed, in pruefen and in the document, until an
// empty text removes it. The work files are never touched.
TEST_F(Begruendungen, HinUndZurueckDurchPruefenUndDokument) {
  const std::string seq = LiesDatei("baum.SEQ"), dat = LiesDatei("baum.DAT");
  Ergebnis e = Pruefen("streng.regeln");
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(Zeilen(e.ausgabe, " [selbstreinigung]").size(), 3u) << e.ausgabe;

  e = Begruenden("H1", "selbstreinigung", "Anfangshaltung, Spülplan");
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_EQ(e.ausgabe, "Begründet: Kanal 1 (H1) [selbstreinigung]: Anfangshaltung, Spülplan\n");
  EXPECT_EQ(e.fehler, "");
  // By number, kept by the reach's name so that it follows the reach.
  ASSERT_EQ(Begruenden("2", "selbstreinigung", "Spülplan").code, 0);
  plan::Register r = Register();
  ASSERT_EQ(r.begruendungen.size(), 2u);
  EXPECT_EQ(r.begruendungen[1].haltung, "H2");
  EXPECT_EQ(r.begruendungen[1].text, "Spülplan");
  EXPECT_EQ(r.kanaele.size(), 3u);  // the names stay as they were

  e = Pruefen("streng.regeln");
  EXPECT_EQ(e.code, 1);  // H3 is still open
  const std::vector<std::string> begruendet = Zeilen(e.ausgabe, "; begründet: ");
  ASSERT_EQ(begruendet.size(), 2u) << e.ausgabe;
  EXPECT_TRUE(begruendet[0].starts_with("Kanal 1 (H1): vtr ")) << begruendet[0];
  EXPECT_TRUE(begruendet[0].ends_with(" [selbstreinigung]; begründet: Anfangshaltung, Spülplan"));
  EXPECT_TRUE(begruendet[1].ends_with(" [selbstreinigung]; begründet: Spülplan"));
  ASSERT_EQ(Begruenden("H3", "selbstreinigung", "Spülplan").code, 0);
  e = Pruefen("streng.regeln");
  EXPECT_EQ(e.code, 0) << e.ausgabe;
  EXPECT_TRUE(Zeilen(e.ausgabe, "Geprüft: ")
                  .at(0)
                  .starts_with("Geprüft: 3 Kanäle, 3 Befunde (3 begründet), "))
      << e.ausgabe;

  e = Kanalplan({"bericht", "baum", "--regeln", "streng.regeln"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_NE(e.ausgabe.find("<span class=\"regel\">[selbstreinigung]</span><br/>"
                           "<span class=\"begruendet\">begründet: Anfangshaltung, Spülplan</span>"),
            std::string::npos);

  // Under rules every reach meets, the findings are gone; their
  // justifications are listed, and fail nothing.
  e = Pruefen("locker.regeln");
  EXPECT_EQ(e.code, 0) << e.ausgabe;
  EXPECT_EQ(Zeilen(e.ausgabe, "Begründung ohne Befund: "),
            (std::vector<std::string>{
                "Begründung ohne Befund: H1 [selbstreinigung]: Anfangshaltung, Spülplan (veraltet; "
                "entfernen mit einem leeren Text: kanalplan begruenden)",
                "Begründung ohne Befund: H2 [selbstreinigung]: Spülplan (veraltet; entfernen mit "
                "einem leeren Text: kanalplan begruenden)",
                "Begründung ohne Befund: H3 [selbstreinigung]: Spülplan (veraltet; entfernen mit "
                "einem leeren Text: kanalplan begruenden)"}));
  e = Kanalplan({"bericht", "baum", "--regeln", "locker.regeln"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_NE(e.ausgabe.find("<h3>Veraltete Begründungen</h3>"), std::string::npos);
  EXPECT_NE(e.ausgabe.find("<li>H1 [selbstreinigung]: Anfangshaltung, Spülplan</li>"),
            std::string::npos);

  // A redesign keeps them; an empty text removes one, also one whose
  // finding is gone.
  ASSERT_LE(Kanalplan({"entwerfen", "baum", "h.csv"}).code, 1);
  EXPECT_EQ(Register().begruendungen.size(), 3u);
  e = Kanalplan({"begruenden", "baum", "H1", "selbstreinigung", "", "--regeln", "locker.regeln"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_EQ(e.ausgabe, "Begründung entfernt: Kanal 1 (H1) [selbstreinigung]\n");
  r = Register();
  ASSERT_EQ(r.begruendungen.size(), 2u);
  EXPECT_EQ(r.begruendungen[0].haltung, "H2");
  EXPECT_EQ(LiesDatei("baum.SEQ"), seq);
  EXPECT_EQ(LiesDatei("baum.DAT"), dat);
}

// What cannot be justified is refused with what would be accepted, and
// no file changes.
TEST_F(Begruendungen, AbgelehnteBegruendungen) {
  ASSERT_EQ(Begruenden("H2", "selbstreinigung", "Spülplan").code, 0);
  struct Fall {
    Argumente aufruf;
    std::string fehler;
  };
  const Fall faelle[] = {
      {{"H1", "mindestgefaelle", "steil"},
       "kanalplan: Kanal 1 (H1) hat keinen Befund der Regel mindestgefaelle (kanalplan pruefen); "
       "begründet wird nur ein Befund, nichts geändert.\n"},
      {{"H9", "selbstreinigung", "weg"},
       "kanalplan: Die Haltung \"H9\" gibt es im Projekt baum nicht (weder als Haltung noch als "
       "erfasste Kanalnummer); nichts geändert.\n"},
      {{"4", "selbstreinigung", "weg"},
       "kanalplan: Die Haltung \"4\" gibt es im Projekt baum nicht (weder als Haltung noch als "
       "erfasste Kanalnummer); nichts geändert.\n"},
      {{"H1", "ueberlastung", "Rückstau hingenommen"},
       "kanalplan: Die Regel \"ueberlastung\" gibt es nicht; begründet wird ein Befund der Regeln "
       "mindestueberdeckung, hoechstueberdeckung, hoechsttiefe, mindestgefaelle, "
       "hoechstgeschwindigkeit und selbstreinigung (kanalplan regeln).\nHilfe: kanalplan --help\n"},
      {{"H1", "mindestgefaelle", ""},
       "kanalplan: Für Kanal 1 (H1) [mindestgefaelle] ist keine Begründung vermerkt; nichts "
       "geändert.\n"},
      {{"H1", "selbstreinigung", "zwei\nZeilen"},
       "kanalplan: Der Text der Begründung muss eine Zeile UTF-8 ohne Steuerzeichen sein.\n"
       "Hilfe: kanalplan --help\n"},
      {{"H1", "selbstreinigung"},
       "kanalplan: Der Text fehlt (ein leerer Text \"\" entfernt die Begründung).\n"
       "Hilfe: kanalplan --help\n"},
  };
  const std::string seq = LiesDatei("baum.SEQ"), dat = LiesDatei("baum.DAT"),
                    datei = LiesDatei("baum.kanalplan.json");
  for (const Fall& f : faelle) {
    Argumente a = {"begruenden", "baum"};
    a.insert(a.end(), f.aufruf.begin(), f.aufruf.end());
    a.insert(a.end(), {"--regeln", "streng.regeln"});
    SCOPED_TRACE(Aufruf(a));
    Ergebnis e = Kanalplan(a);
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.ausgabe, "");
    EXPECT_EQ(e.fehler, f.fehler);
    EXPECT_EQ(LiesDatei("baum.kanalplan.json"), datei);
    EXPECT_EQ(LiesDatei("baum.SEQ"), seq);
    EXPECT_EQ(LiesDatei("baum.DAT"), dat);
  }
}

// --- output to a file ---------------------------------------------------------

TEST_F(KanalplanAufruf, AusgabedateiHaeltGenauDieStandardausgabe) {
  struct Fall {
    Argumente argumente;  // without -o
    const char* anfang;
  };
  const std::vector<Fall> faelle = {
      {{"csv", "netz"}, "Kanal;"},
      {{"csv", "netz", "--dezimalpunkt"}, "Kanal,"},
      {{"laengsschnitt", "netz"}, "<?xml"},
      {{"laengsschnitt", "netz", "--kanal", "2"}, "<?xml"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(Aufruf(f.argumente));
    Ergebnis ohne = Kanalplan(f.argumente);
    ASSERT_EQ(ohne.code, 0) << ohne.fehler;
    EXPECT_EQ(ohne.fehler, "");
    EXPECT_TRUE(BeginntMit(ohne.ausgabe, f.anfang)) << ohne.ausgabe.substr(0, 80);

    // a new file, an existing one longer than the output, and -o before
    // the name
    SchreibeDatei("lang.txt", std::string(ohne.ausgabe.size() + 1000, 'x'));
    for (const Argumente& mit : {[&] {
                                   Argumente a = f.argumente;
                                   a.insert(a.end(), {"-o", "neu.txt"});
                                   return a;
                                 }(),
                                 [&] {
                                   Argumente a = f.argumente;
                                   a.insert(a.end(), {"-o", "lang.txt"});
                                   return a;
                                 }(),
                                 [&] {
                                   Argumente a = f.argumente;
                                   a.insert(a.begin() + 1, {"-o", "vorn.txt"});
                                   return a;
                                 }()}) {
      SCOPED_TRACE(Aufruf(mit));
      Ergebnis e = Kanalplan(mit);
      EXPECT_EQ(e.code, 0) << e.fehler;
      EXPECT_EQ(e.ausgabe, "");
      EXPECT_EQ(e.fehler, "");
    }
    EXPECT_EQ(LiesDatei("neu.txt"), ohne.ausgabe);
    EXPECT_EQ(LiesDatei("lang.txt"), ohne.ausgabe);
    EXPECT_EQ(LiesDatei("vorn.txt"), ohne.ausgabe);
    EXPECT_EQ(Verzeichnisinhalt(),
              (std::set<std::string>{"lang.txt", "netz.DAT", "netz.SEQ", "neu.txt", "vorn.txt"}));
    for (const char* d : {"neu.txt", "lang.txt", "vorn.txt"}) std::filesystem::remove(d);
    ProjektUnveraendert();
  }
}

TEST_F(KanalplanAufruf, AusgabedateiImFehlendenVerzeichnis) {
  for (const Argumente& a : std::vector<Argumente>{
           {"csv", "netz", "-o", "fehlt/x.csv"},
           {"laengsschnitt", "netz", "-o", "fehlt/x.svg"},
       }) {
    SCOPED_TRACE(Aufruf(a));
    Ergebnis e = Kanalplan(a);
    Abgelehnt(e);
    EXPECT_NE(e.fehler.find("003"), std::string::npos) << e.fehler;
    EXPECT_EQ(Verzeichnisinhalt(), NurDasProjekt);
    ProjektUnveraendert();
  }
}

TEST_F(KanalplanAufruf, AbgebrochenesSchreibenLaesstDieAlteDatei) {
  // The file size limit stops the write part way: the old file stays whole
  // and the temporary file beside it is gone.
  for (const Argumente& a : std::vector<Argumente>{
           {"csv", "netz", "-o", "aus.txt"},
           {"laengsschnitt", "netz", "-o", "aus.txt"},
       }) {
    SCOPED_TRACE(Aufruf(a));
    SchreibeDatei("aus.txt", "alt\n");
    Ergebnis e = Kanalplan(a, KindOptionen{.dateigroesse = 64});
    Abgelehnt(e);
    EXPECT_EQ(LiesDatei("aus.txt"), "alt\n");
    EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"aus.txt", "netz.DAT", "netz.SEQ"}));
    std::filesystem::remove("aus.txt");

    // no old file: none afterwards either
    e = Kanalplan(a, KindOptionen{.dateigroesse = 64});
    Abgelehnt(e);
    EXPECT_EQ(Verzeichnisinhalt(), NurDasProjekt);
    ProjektUnveraendert();
  }
}

// --- every section, each in its own file ---------------------------------------

// The fixture draws as two sections: the main path 1-2-3 to the outlet 3,
// then the loop 4-5, which reaches no outlet, ending at its smaller reach.
// Each file is named after the section's last reach and holds exactly the
// drawing of that section.
TEST_F(KanalplanAufruf, AlleLaengsschnitteJeEineDatei) {
  ASSERT_EQ(plan::Abschnitte(Dialogprojekt()), (std::vector<std::vector<int>>{{1, 2, 3}, {5, 4}}));
  struct Fall {
    const char* datei;
    const char* stamm;
  };
  for (const Fall& f : {Fall{"plan.svg", "plan"}, Fall{"plan", "plan"}, Fall{"Plan.SVG", "Plan"},
                        Fall{"plan.txt", "plan.txt"}}) {
    SCOPED_TRACE(f.datei);
    Ergebnis e = Kanalplan({"laengsschnitt", "netz", "--alle", "-o", f.datei});
    EXPECT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(e.ausgabe, "");
    EXPECT_EQ(e.fehler, "");
    std::string drei = std::string(f.stamm) + "-3.svg", vier = std::string(f.stamm) + "-4.svg";
    EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{drei, vier, "netz.DAT", "netz.SEQ"}));
    for (const auto& [datei, abschnitt] :
         {std::pair{drei, std::vector<int>{1, 2, 3}}, std::pair{vier, std::vector<int>{5, 4}}}) {
      std::string svg, fehler;
      ASSERT_TRUE(plan::LaengsschnittSvg(Dialogprojekt(), abschnitt, "netz", svg, fehler))
          << fehler;
      EXPECT_EQ(LiesDatei(datei), svg) << datei;
    }
    // The same call again replaces both.
    SchreibeDatei(drei, "alt\n");
    e = Kanalplan({"laengsschnitt", "netz", "--alle", "-o", f.datei});
    EXPECT_EQ(e.code, 0) << e.fehler;
    EXPECT_TRUE(BeginntMit(LiesDatei(drei), "<?xml"));
    std::filesystem::remove(drei);
    std::filesystem::remove(vier);
  }
  // A write stopped part way leaves no drawing at all.
  Ergebnis e = Kanalplan({"laengsschnitt", "netz", "--alle", "-o", "plan.svg"},
                         KindOptionen{.dateigroesse = 64});
  Abgelehnt(e);
  EXPECT_EQ(Verzeichnisinhalt(), NurDasProjekt);
  ProjektUnveraendert();
}

// --- the name of the project --------------------------------------------------

TEST_F(KanalplanAufruf, NameMitEndungEinerArbeitsdatei) {
  for (const Argumente& befehl : std::vector<Argumente>{{"pruefen"},
                                                        {"csv"},
                                                        {"csv", "--dezimalpunkt"},
                                                        {"laengsschnitt"},
                                                        {"laengsschnitt", "--kanal", "2"}}) {
    auto mit = [&](const std::string& name) {
      Argumente a = befehl;
      a.insert(a.begin() + 1, name);
      return a;
    };
    const Ergebnis basis = Kanalplan(mit("netz"));
    ASSERT_LE(basis.code, 1) << basis.fehler;
    for (const char* name : {"netz.SEQ", "netz.DAT", "netz.dat", "netz.Seq"}) {
      SCOPED_TRACE(Aufruf(mit(name)));
      Ergebnis e = Kanalplan(mit(name));
      EXPECT_EQ(e.code, basis.code);
      EXPECT_EQ(e.ausgabe, basis.ausgabe);
      EXPECT_EQ(e.fehler, "");
    }
  }
  ProjektUnveraendert();
}

// --- a standard output that cannot be written ---------------------------------

TEST_F(KanalplanAufruf, StandardausgabeNichtSchreibbar) {
  const std::vector<Argumente> faelle = {
      {"pruefen", "netz"}, {"csv", "netz"},   {"laengsschnitt", "netz"},
      {"--help"},          {"csv", "--help"}, {"--version"},
  };
  for (const KindOptionen& opt :
       {KindOptionen{.ausgabeGeschlossen = true}, KindOptionen{.ausgabeKaputtesRohr = true}}) {
    for (const auto& a : faelle) {
      SCOPED_TRACE(Aufruf(a) + (opt.ausgabeGeschlossen ? ", closed" : ", broken pipe"));
      Ergebnis e = Kanalplan(a, opt);
      EXPECT_EQ(e.code, 2);
      EXPECT_TRUE(BeginntMit(e.fehler, "kanalplan: ")) << e.fehler;
      EXPECT_EQ(e.fehler.back(), '\n');
    }
    // With -o nothing goes to standard output, so nothing fails.
    SCOPED_TRACE(opt.ausgabeGeschlossen ? "closed" : "broken pipe");
    Ergebnis e = Kanalplan({"csv", "netz", "-o", "aus.csv"}, opt);
    EXPECT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(e.fehler, "");
    EXPECT_TRUE(BeginntMit(LiesDatei("aus.csv"), "Kanal;"));
    std::filesystem::remove("aus.csv");
  }
  ProjektUnveraendert();
}

// A rules file is read within 1 MiB: one of exactly that size (its
// comment lines) is read, one byte more is refused unread with the limit
// named, before any project is touched.
TEST(Regelngrenze, EinMiB) {
  TempVerzeichnis dir;
  std::string regeln = "mindestueberdeckung = 1.1\n";
  while (regeln.size() < (std::size_t{1} << 20)) regeln += "# Kommentar\n";
  regeln.resize(std::size_t{1} << 20);
  regeln.back() = '\n';
  SchreibeDatei("genau.regeln", regeln);
  Ergebnis e = Kanalplan({"regeln", "--regeln", "genau.regeln"});
  EXPECT_EQ(e.code, 0) << e.fehler;
  EXPECT_NE(e.ausgabe.find("mindestueberdeckung = 1.10"), std::string::npos) << e.ausgabe;
  SchreibeDatei("gross.regeln", regeln + "#");
  e = Kanalplan({"regeln", "--regeln", "gross.regeln"});
  EXPECT_EQ(e.code, 2);
  EXPECT_EQ(e.fehler,
            "kanalplan: Die Regeldatei gross.regeln ist größer als 1 MiB; so groß ist keine "
            "Regeldatei.\n");
  EXPECT_EQ(e.ausgabe, "");
}

}  // namespace
}  // namespace kanalnetz::test
