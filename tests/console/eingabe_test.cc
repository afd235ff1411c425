#include "console/eingabe.h"

#include <gtest/gtest.h>

#include <string>

#include "console/fehler.h"
#include "doubles/speicherkonsole.h"
#include "project/dialogprojekt.h"
#include "support/lauf.h"

namespace kanalnetz {
namespace {

using test::Label40;

// Runs one prompt on a console in memory fed with the given answers.
class Eingabe : public ::testing::Test {
 protected:
  void Mit(const std::string& skript) {
    konsole_ = std::make_unique<SpeicherKonsole>(skript);
    KonsoleSetzen(konsole_.get());
    FehlerLoeschen();
  }
  const std::string& Bild() const { return konsole_->protokoll(); }
  std::unique_ptr<SpeicherKonsole> konsole_;
};

TEST_F(Eingabe, RealLeereZeileBehaeltDenWert) {
  Mit("\n");
  Float48 x = 110.0L;
  EingabeReal("Ergiebigkeit des 15-Minuten-Regens [l/s]", x);
  EXPECT_EQ(x.wert(), 110.0L);
  // 110 as two blanks and 110.00 in its 8 columns.
  EXPECT_EQ(Bild(), "Ergiebigkeit des 15-Minuten-Regens [l/s] [  110.00] :\r\n");
}

TEST_F(Eingabe, RealUngueltigGibtNullUndFragtWieder) {
  Mit("0,6\n0.6\n");
  Float48 x = 0.35L;
  EingabeReal("Abflußbeiwert Psi       ", x);
  EXPECT_EQ(x.wert(), Float48(0.6L).wert());
  std::string label = Label40("Abflußbeiwert Psi       ");
  EXPECT_EQ(Bild(), label + " [    0.35] :0,6\r\n" + label + " [    0.00] :0.6\r\n");
}

TEST_F(Eingabe, RealAntworten) {
  struct Fall {
    const char* antwort;
    long double wert;
  };
  const Fall faelle[] = {
      {".", 0.0L},     {"5.", 5.0L},    {".5", 0.5L},      {"1E2", 100.0L},
      {"1e2", 100.0L}, {"  12", 12.0L}, {"-3.25", -3.25L}, {"1E-50", 0.0L},  // below 2^-128: zero
  };
  for (const auto& f : faelle) {
    Mit(std::string(f.antwort) + "\n");
    Float48 x = 7.0L;
    EingabeReal("x", x);
    EXPECT_EQ(x.wert(), Float48(f.wert).wert()) << f.antwort;
  }
}

TEST_F(Eingabe, RealAbgelehnteAntwortenGebenNull) {
  for (const char* antwort : {"-", "E2", "12 ", " ", "1E39", "-2E38", "1E4999", "abc"}) {
    Mit(std::string(antwort) + "\n\n");
    Float48 x = 7.0L;
    EingabeReal("x", x);
    EXPECT_EQ(x.wert(), 0.0L) << antwort;
    // Asked twice: the second prompt shows 0.00 and ENTER keeps it.
    EXPECT_NE(Bild().find("[    0.00] :\r\n"), std::string::npos) << antwort;
  }
}

TEST_F(Eingabe, IntAntworten) {
  struct Fall {
    const char* antwort;
    std::int16_t wert;
  };
  const Fall faelle[] = {
      {"$1F", 31}, {"-$10", -16}, {"  12", 12}, {"32767", 32767}, {"-32768", -32768},
  };
  for (const auto& f : faelle) {
    Mit(std::string(f.antwort) + "\n");
    std::int16_t x = 5;
    EingabeInt("Kanalnummer, 0 fuer Ende", x);
    EXPECT_EQ(x, f.wert) << f.antwort;
  }
}

TEST_F(Eingabe, IntAbgelehnt) {
  // Outside 16 bits fails like an answer that does not convert.
  for (const char* antwort : {"1.0", "1e3", "12 ", "32768", "-32769", "$10000", "", "  "}) {
    Mit(std::string(antwort) + "\n\n");
    std::int16_t x = 5;
    EingabeInt("n", x);
    if (std::string(antwort).empty()) {
      EXPECT_EQ(x, 5);
    } else {
      EXPECT_EQ(x, 0) << antwort;
    }
  }
}

TEST_F(Eingabe, IntZeigtAchtSpalten) {
  Mit("\n");
  std::int16_t x = 5;
  EingabeInt("Kanalnummer, 0 fuer Ende", x);
  EXPECT_EQ(Bild(), Label40("Kanalnummer, 0 fuer Ende") + " [       5] :\r\n");
}

TEST_F(Eingabe, LangesLabelWirdAbgeschnitten) {
  Mit("\n");
  std::int16_t x = 1;
  EingabeInt("1234567890123456789012345678901234567890abc", x);
  EXPECT_EQ(Bild(), "1234567890123456789012345678901234567890 [       1] :\r\n");
}

// A label is shown in 40 characters, not bytes: "ä" and "ß" are two bytes
// each and one character. Cut or filled up, the line is written out here.
TEST_F(Eingabe, LabelInVierzigZeichen) {
  Mit("\n\n\n\n");
  Float48 x = 1.0L;
  EingabeReal("Geländehöhe unten", x);                             // 17 characters, 19 bytes
  EingabeReal("Häusl. Schmutzwasseranfall     [l/(E*d)]", x);      // exactly 40
  EingabeReal("Äßäßäßäßäßäßäßäßäßäßäßäßäßäßäßäßäßäßäßäßüber", x);  // 44, cut after the 40th
  EingabeReal("", x);
  EXPECT_EQ(Bild(),
            "Geländehöhe unten                        [    1.00] :\r\n"
            "Häusl. Schmutzwasseranfall     [l/(E*d)] [    1.00] :\r\n"
            "Äßäßäßäßäßäßäßäßäßäßäßäßäßäßäßäßäßäßäßäß [    1.00] :\r\n"
            "                                         [    1.00] :\r\n");
}

TEST_F(Eingabe, TextWieGetippt) {
  Mit("  netz \n");
  std::string name = "Nelrop";
  EingabeText("Dateiname zur Speicherung ", name);
  EXPECT_EQ(name, "  netz ");
  // 26 characters of label and 14 more blanks.
  EXPECT_EQ(Bild(), "Dateiname zur Speicherung " + std::string(14, ' ') + " [Nelrop] :  netz \r\n");
}

TEST_F(Eingabe, TextLeerBehaeltUndVierzigZeichenZaehlen) {
  Mit("\n");
  std::string name = "Nelrop";
  EingabeText("Name der Arbeitsdatei", name);
  EXPECT_EQ(name, "Nelrop");
  std::string fuenfzig(50, 'x');
  for (int i = 0; i < 10; ++i) fuenfzig[static_cast<std::size_t>(40 + i)] = 'y';
  Mit(fuenfzig + "\n");
  EingabeText("Name der Arbeitsdatei", name);
  EXPECT_EQ(name, std::string(40, 'x'));
  // The echo shows the whole line as typed.
  EXPECT_NE(Bild().find(fuenfzig + "\r\n"), std::string::npos);
  // Umlauts count as one character each.
  Mit(std::string(39, 'a') + "äö\n");
  EingabeText("n", name);
  EXPECT_EQ(name, std::string(39, 'a') + "ä");
}

TEST_F(Eingabe, FrageJNIgnoriertAndereTasten) {
  Mit("x\n\nj\n");
  EXPECT_TRUE(FrageJN("Neues Gefälle-Nennweiten-Paar"));
  EXPECT_EQ(Bild(), "Neues Gefälle-Nennweiten-Paar (J/N) ? Ja\r\n");
  Mit("N\n");
  EXPECT_FALSE(FrageJN("Soll eine Textdatei zum Druck angelegt werden"));
  EXPECT_EQ(Bild(), "Soll eine Textdatei zum Druck angelegt werden (J/N) ? Nein\r\n");
  Mit("nein\n");  // the first character is the key
  EXPECT_FALSE(FrageJN("q"));
  Mit("ä\nJ\n");
  EXPECT_TRUE(FrageJN("q"));
}

TEST_F(Eingabe, FrageJNZeigtSiebzigZeichen) {
  Mit("J\n");
  std::string frage(80, 'f');
  FrageJN(frage);
  EXPECT_EQ(Bild(), std::string(70, 'f') + " (J/N) ? Ja\r\n");
}

TEST_F(Eingabe, OhneExtension) {
  struct Fall {
    const char* name;
    const char* danach;
    const char* bild;
  };
  const Fall faelle[] = {
      {"netz.dat", "netz", "\aExtension wurde entfernt. Dateiname ist netz\r\n"},
      {"netz.alt.dat", "netz", "\aExtension wurde entfernt. Dateiname ist netz\r\n"},
      {".netz", "", "\aExtension wurde entfernt. Dateiname ist \r\n"},
      {"netz", "netz", ""},
      // With a "/" the point is looked for after the last one only; the
      // directory part stays as typed (a point there once saved v1.2/netz
      // over the project v1, and ../oben as the hidden .SEQ).
      {"v1.2/netz", "v1.2/netz", ""},
      {"../oben", "../oben", ""},
      {"v1.2/netz.seq", "v1.2/netz", "\aExtension wurde entfernt. Dateiname ist v1.2/netz\r\n"},
      {"a.b/c.d/netz.alt.dat", "a.b/c.d/netz",
       "\aExtension wurde entfernt. Dateiname ist a.b/c.d/netz\r\n"},
      {"projekte/.netz", "projekte/", "\aExtension wurde entfernt. Dateiname ist projekte/\r\n"},
      {"/tmp/netz", "/tmp/netz", ""},
  };
  for (const auto& f : faelle) {
    Mit("");
    std::string name = f.name;
    OhneExtension(name);
    EXPECT_EQ(name, f.danach);
    EXPECT_EQ(Bild(), f.bild);
  }
}

TEST_F(Eingabe, EndeDerEingabeStopptSofort) {
  Mit("");
  Float48 x = 1.0L;
  Ort ort("AllgemeineAngaben");
  try {
    EingabeReal("x", x);
    FAIL() << "no stop";
  } catch (const Programmende& e) {
    EXPECT_EQ(e.code, 100);
  }
  // Directly behind "] :", without a line end before it.
  EXPECT_EQ(Bild(), Label40("x") + " [    1.00] :Runtime error 100 at AllgemeineAngaben.\r\n");
}

TEST_F(Eingabe, ZurueckgewiesenMitKlingelUndVorgabe) {
  Mit("201\n\n5\n");
  std::int16_t x = 3;
  EingabeIntBis(
      "Kanalnummer, 0 fuer Ende", x, [](int v) { return v >= 0 && v <= 200; }, "Nur 0 bis 200.");
  EXPECT_EQ(x, 5);
  std::string l = Label40("Kanalnummer, 0 fuer Ende");
  // A refused value confirmed with ENTER is refused again.
  EXPECT_EQ(Bild(), l + " [       3] :201\r\n\aNur 0 bis 200.\r\n" + l + " [     201] :\r\n" +
                        "\aNur 0 bis 200.\r\n" + l + " [     201] :5\r\n");
}

}  // namespace
}  // namespace kanalnetz
