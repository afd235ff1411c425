// kanalplan gebiet against the dialogue: for each set of values, the .SEQ
// it writes is the one the built kanalnetz saves when the same values are
// typed in the area dialogue and no reach is touched, and the .DAT keeps its
// bytes; values the dialogue refuses are refused, naming the option.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "project/dialogprojekt.h"
#include "support/entwurfsnetz.h"
#include "support/lauf.h"
#include "support/netzfixture.h"

namespace kanalnetz::test {
namespace {

namespace fs = std::filesystem;

struct Fall {
  const char* was;
  std::vector<std::string> optionen;
  // The 13 answers of the dialogue after the kb question: r15, ws, qhh, kb,
  // then Psi, density and n of classes II, III, IV; empty is ENTER.
  std::vector<std::string> antworten;
};

const std::vector<Fall>& Faelle() {
  static const std::vector<Fall> f = {
      {"nothing given", {}, {}},
      {"the rain", {"--r15", "130"}, {"130"}},
      {"waste water and hours", {"--ws", "150", "--qhh", "10"}, {"", "150", "10"}},
      {"roughness in mm", {"--kb", "0.25"}, {"", "", "", "0.25"}},
      {"every class value",
       {"--psi", "II=0.7", "--dichte", "III=120.5", "--n", "IV=2", "--psi", "IV=0.3", "--n",
        "II=0.2"},
       {"", "", "", "", "0.7", "", "0.2", "", "120.5", "", "0.3", "", "2"}},
      {"all at once",
       {"--r15",    "95.5",   "--ws",     "200",    "--qhh",    "14",    "--kb",
        "1",        "--psi",  "II=0.65",  "--psi",  "III=0.45", "--psi", "IV=0.25",
        "--dichte", "II=250", "--dichte", "III=90", "--dichte", "IV=60", "--n",
        "II=1",     "--n",    "III=0.5",  "--n",    "IV=0.33"},
       {"95.5", "200", "14", "1", "0.65", "250", "1", "0.45", "90", "0.5", "0.25", "60", "0.33"}},
  };
  return f;
}

// The five-reach network saved by the dialogue's loader in "netz", and the
// same files in "dialog" for kanalnetz to open.
class Gebiet : public testing::Test {
 protected:
  void SetUp() override {
    BeispielNetz();
    Speichern("netz");
    seq_ = LiesDatei("netz.SEQ");
    dat_ = LiesDatei("netz.DAT");
  }
  std::string seq_, dat_;
  TempVerzeichnis dir_;
};

TEST_F(Gebiet, DieSeqDesDialogs) {
  for (const Fall& f : Faelle()) {
    SCOPED_TRACE(f.was);
    SchreibeDatei("netz.SEQ", seq_);
    SchreibeDatei("netz.DAT", dat_);
    SchreibeDatei("dialog.SEQ", seq_);
    SchreibeDatei("dialog.DAT", dat_);
    std::vector<std::string> aufruf = {"gebiet", "netz"};
    aufruf.insert(aufruf.end(), f.optionen.begin(), f.optionen.end());
    Ergebnis e = Kanalplan(aufruf);
    ASSERT_EQ(e.code, 0) << e.fehler;
    Sitzung s;
    s.name = "dialog";
    s.neu = false;
    s.gebiet = f.antworten;
    Ergebnis d = LaufProgramm(Skript(s, {}));
    ASSERT_EQ(d.code, 0) << d.ausgabe.substr(d.ausgabe.size() > 1500 ? d.ausgabe.size() - 1500 : 0);
    EXPECT_EQ(LiesDatei("netz.SEQ"), LiesDatei("dialog.SEQ"));
    EXPECT_EQ(LiesDatei("netz.DAT"), dat_);
    EXPECT_EQ(LiesDatei("dialog.DAT"), dat_);
  }
}

// The worked example of the reach dialogue, designed from its table with
// the defaults, in project "entw".
void Entworfen() {
  SchreibeDatei("b.csv",
                "Kanal;Zufluss1;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n1;;50;1;0;0;101;100\n"
                "2;1;50;0;2;0;;99\n");
  ASSERT_EQ(Kanalplan({"entwerfen", "entw", "b.csv"}).code, 0);
}

// A new rain makes the designed reaches stale, and the command says how
// many and what to do.
TEST_F(Gebiet, VeralteteKanaeleGenannt) {
  Entworfen();
  Ergebnis e = Kanalplan({"gebiet", "entw", "--r15", "130"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_NE(e.ausgabe.find("Damit sind 2 Kanäle veraltet: 1, 2 (kanalplan nachrechnen entw "
                           "--ersetzen, oder gebiet --nachrechnen).\n"),
            std::string::npos)
      << e.ausgabe;
  EXPECT_EQ(Kanalplan({"pruefen", "entw"}).code, 1);
}

// A new project: every value not given is the default of a new project.
TEST_F(Gebiet, NeuesProjekt) {
  Ergebnis e = Kanalplan({"gebiet", "neu", "--r15", "120", "--n", "III=2"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_NE(e.ausgabe.find("Allgemeine Angaben von neu (neues Projekt):"), std::string::npos);
  Sitzung s;
  s.name = "dialog";
  s.gebiet = {"120", "", "", "", "", "", "", "", "", "2"};
  ASSERT_EQ(LaufProgramm(Skript(s, {})).code, 0);
  EXPECT_EQ(LiesDatei("neu.SEQ"), LiesDatei("dialog.SEQ"));
  EXPECT_EQ(LiesDatei("neu.DAT"), "");
}

// --nachrechnen carries the change down as nachrechnen --ersetzen does.
TEST_F(Gebiet, NachrechnenWieNachrechnenErsetzen) {
  Entworfen();
  const std::string vorher = LiesDatei("entw.DAT");
  fs::copy("entw.SEQ", "b.SEQ");
  fs::copy("entw.DAT", "b.DAT");
  ASSERT_LT(Kanalplan({"gebiet", "entw", "--r15", "130", "--nachrechnen"}).code, 2);
  ASSERT_EQ(Kanalplan({"gebiet", "b", "--r15", "130"}).code, 0);
  ASSERT_LT(Kanalplan({"nachrechnen", "b", "--ersetzen"}).code, 2);
  EXPECT_EQ(LiesDatei("entw.SEQ"), LiesDatei("b.SEQ"));
  EXPECT_EQ(LiesDatei("entw.DAT"), LiesDatei("b.DAT"));
  EXPECT_NE(LiesDatei("entw.DAT"), vorher);
  EXPECT_EQ(Kanalplan({"pruefen", "entw"}).ausgabe.find("veraltet"), std::string::npos);
}

TEST_F(Gebiet, AbgelehnteWerte) {
  struct Ablehnung {
    std::vector<std::string> optionen;
    const char* meldung;
  };
  const std::vector<Ablehnung> faelle = {
      {{"--qhh", "0"}, "--qhh: Der Wert muß größer als null sein!"},
      {{"--n", "II=0"}, "--n II: Der Wert muß größer als null sein!"},
      {{"--n", "IV=-1"}, "--n IV: Der Wert muß größer als null sein!"},
      {{"--kb", "-0.5"}, "--kb: Der kb-Wert darf nicht negativ sein!"},
      {{"--r15", "viel"}, "--r15 \"viel\" ist keine Zahl."},
      {{"--ws", "1e5000"}, "--ws \"1e5000\" liegt außerhalb des Zahlenbereichs."},
      {{"--r15", "1,5"}, "--r15 \"1,5\" ist keine Zahl."},
      {{"--psi", "V=0.5"}, "--psi \"V=0.5\": erwartet K=W mit der Klasse II, III oder IV"},
      {{"--dichte", "II"}, "--dichte \"II\": erwartet K=W"},
      {{"--psi", "II=0.5", "--psi", "II=0.6"}, "--psi: Klasse II ist doppelt angegeben."},
      {{"--r15", "1", "--r15", "2"}, "--r15 ist doppelt angegeben."},
  };
  for (const Ablehnung& f : faelle) {
    std::vector<std::string> aufruf = {"gebiet", "netz"};
    aufruf.insert(aufruf.end(), f.optionen.begin(), f.optionen.end());
    SCOPED_TRACE(aufruf[2]);
    Ergebnis e = Kanalplan(aufruf);
    EXPECT_EQ(e.code, 2);
    EXPECT_NE(e.fehler.find(f.meldung), std::string::npos) << e.fehler;
    EXPECT_EQ(LiesDatei("netz.SEQ"), seq_);
    EXPECT_EQ(LiesDatei("netz.DAT"), dat_);
  }
}

}  // namespace
}  // namespace kanalnetz::test
