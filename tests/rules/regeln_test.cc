// The design rules: the shipped defaults with the values and sources they
// are documented with, a user's file over them, and files that are no rules
// file, refused with the line and the reason.
#include "rules/regeln.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kanalnetz::plan {
namespace {

TEST(Regeln, VoreinstellungAusDerMitgeliefertenDatei) {
  const Regeln& r = StandardRegeln();
  EXPECT_EQ(r.mindestueberdeckung, 1.0L);
  EXPECT_EQ(r.hoechstueberdeckung, 6.0L);
  EXPECT_NEAR(static_cast<double>(r.mindestgefaelle), 0.05, 1e-15);
  EXPECT_EQ(r.mindestgefaelleDn, 1000.0L);  // 1 : DN
  EXPECT_EQ(r.hoechsttiefe, 0.0L);          // the greatest cover plus DN
  EXPECT_EQ(r.hoechstgeschwindigkeit, 6.0L);
  EXPECT_EQ(r.freibord, 0.0L);  // only water at the surface fails the storm check
  // ATV-A 110 (1988), kb 1.0 mm, half filling.
  const std::vector<std::pair<long double, long double>> tabelle = {
      {250, 0.52}, {300, 0.56},  {400, 0.67},  {500, 0.76}, {600, 0.84},
      {800, 0.98}, {1000, 1.12}, {1500, 1.39}, {2000, 1.62}};
  ASSERT_EQ(r.selbstreinigung.size(), tabelle.size());
  for (std::size_t i = 0; i < tabelle.size(); ++i) {
    EXPECT_EQ(r.selbstreinigung[i].dn, tabelle[i].first);
    EXPECT_NEAR(static_cast<double>(r.selbstreinigung[i].v), static_cast<double>(tabelle[i].second),
                1e-15);
  }
  const std::string text(StandardRegelnText());
  EXPECT_NE(text.find("ATV-A 110 (1988)"), std::string::npos);
  EXPECT_NE(text.find("DWA-A 110"), std::string::npos);
}

TEST(Regeln, SelbstreinigungLinearInDN) {
  const Regeln& r = StandardRegeln();
  struct Fall {
    long double dn, v;
  };
  for (const Fall& f : {Fall{250, 0.52L}, Fall{700, 0.91L}, Fall{1250, 1.255L}, Fall{1750, 1.505L},
                        Fall{2000, 1.62L},
                        // Outside the table the value of its nearest end.
                        Fall{150, 0.52L}, Fall{2400, 1.62L}})
    EXPECT_NEAR(static_cast<double>(r.Selbstreinigung(f.dn)), static_cast<double>(f.v), 1e-12)
        << static_cast<double>(f.dn);
}

// The least slope of a diameter: 1 : DN by default, 1000 / DN per mille
// to 0.01 per mille, or the slope for every diameter where that is larger;
// the user's factor, or none. The greatest depth: the greatest cover plus
// DN, or a depth given for every diameter.
TEST(Regeln, MindestgefaelleJeNennweiteUndHoechsttiefe) {
  struct Fall {
    const char* datei;
    long double dn, gefaelle;
    bool jeNennweite;
    long double tiefe;
  };
  const Fall faelle[] = {
      {"", 300, 3.33L, true, 6.30L},
      {"", 350, 2.86L, true, 6.35L},
      {"", 1000, 1.00L, true, 7.00L},
      {"", 2000, 0.50L, true, 8.00L},
      {"mindestgefaelle = 1,2\n", 1000, 1.20L, false, 7.00L},
      {"mindestgefaelle = 1,2\n", 600, 1.67L, true, 6.60L},
      {"mindestgefaelle_dn = 500\nhoechsttiefe = 4,5\n", 300, 1.67L, true, 4.50L},
      {"mindestgefaelle_dn = 500\nhoechsttiefe = 4,5\n", 2000, 0.25L, true, 4.50L},
      {"mindestgefaelle_dn = 0\n", 300, 0.05L, false, 6.30L},
  };
  for (const Fall& f : faelle) {
    Regeln r = StandardRegeln();
    std::vector<std::string> fehler;
    ASSERT_TRUE(RegelnLesen(f.datei, r, fehler)) << f.datei;
    EXPECT_NEAR(static_cast<double>(r.Mindestgefaelle(f.dn)), static_cast<double>(f.gefaelle),
                1e-12)
        << f.datei << static_cast<double>(f.dn);
    EXPECT_EQ(r.MindestgefaelleJeNennweite(f.dn), f.jeNennweite)
        << f.datei << static_cast<double>(f.dn);
    EXPECT_NEAR(static_cast<double>(r.Hoechsttiefe(f.dn)), static_cast<double>(f.tiefe), 1e-12)
        << f.datei << static_cast<double>(f.dn);
  }
}

TEST(Regeln, EigeneDateiUeberDerVoreinstellung) {
  Regeln r = StandardRegeln();
  std::vector<std::string> fehler;
  ASSERT_TRUE(
      RegelnLesen("\xEF\xBB\xBF# Planung Am Mühlbach\r\n"
                  "Mindestueberdeckung = 1,20   # Frost\r\n"
                  "\r\n"
                  "selbstreinigung = 300 0,50\r\n"
                  "selbstreinigung = 500\t0.70\r\n",
                  r, fehler))
      << fehler.front();
  EXPECT_NEAR(static_cast<double>(r.mindestueberdeckung), 1.2, 1e-15);
  EXPECT_EQ(r.hoechstueberdeckung, 6.0L);   // not named: the default
  ASSERT_EQ(r.selbstreinigung.size(), 2u);  // the table replaced whole
  EXPECT_NEAR(static_cast<double>(r.Selbstreinigung(400)), 0.6, 1e-12);
  EXPECT_EQ(RegelnText(r),
            "mindestueberdeckung = 1.20\n"
            "hoechstueberdeckung = 6.00\n"
            "hoechsttiefe = 0.00\n"
            "mindestgefaelle = 0.05\n"
            "mindestgefaelle_dn = 1000\n"
            "hoechstgeschwindigkeit = 6.0\n"
            "freibord = 0.00\n"
            "selbstreinigung = 300 0.50\n"
            "selbstreinigung = 500 0.70\n");
  // The text written reads back as the same rules.
  Regeln zurueck = StandardRegeln();
  ASSERT_TRUE(RegelnLesen(RegelnText(r), zurueck, fehler));
  EXPECT_EQ(RegelnText(zurueck), RegelnText(r));
}

TEST(Regeln, FalscheDateiMitZeileUndGrund) {
  struct Fall {
    const char* text;
    std::vector<std::string> fehler;
  };
  const Fall faelle[] = {
      {"mindestueberdeckung 1.0\n",
       {"Zeile 1: \"mindestueberdeckung 1.0\" ist keine Regel NAME = WERT."}},
      {"# x\nmindestdeckung = 1.0\n", {"Zeile 2: \"mindestdeckung\" ist keine bekannte Regel."}},
      {"hoechstgeschwindigkeit = schnell\n", {"Zeile 1: \"schnell\" ist keine Zahl."}},
      {"mindestgefaelle = -1\n", {"Zeile 1: der Wert -1 liegt unter 0."}},
      {"mindestgefaelle_dn = -1000\n", {"Zeile 1: der Wert -1000 liegt unter 0."}},
      {"hoechsttiefe = tief\n", {"Zeile 1: \"tief\" ist keine Zahl."}},
      {"mindestgefaelle = 1\nmindestgefaelle = 2\n",
       {"Zeile 2: die Regel mindestgefaelle steht schon weiter oben."}},
      {"selbstreinigung = 300\n", {"Zeile 1: \"300\" sind nicht zwei Zahlen DN (mm) und v (m/s)."}},
      {"selbstreinigung = 300 0.5\nselbstreinigung = 250 0.4\n",
       {"Zeile 2: die Nennweite 250 mm steigt nicht über 300 mm der Zeile 1."}},
      {"selbstreinigung = 0 0.5\n", {"Zeile 1: die Nennweite 0 mm ist nicht größer als 0."}},
      {"selbstreinigung = 300 -0.5\n", {"Zeile 1: die Geschwindigkeit -0.50 m/s liegt unter 0."}},
      {"mindestueberdeckung = 7\n",
       {"die Mindestüberdeckung 7.00 m liegt über der Höchstüberdeckung 6.00 m."}},
      // Every problem of a file at once.
      {"a = 1\nb = 2\n",
       {"Zeile 1: \"a\" ist keine bekannte Regel.", "Zeile 2: \"b\" ist keine bekannte Regel."}},
  };
  for (const Fall& f : faelle) {
    Regeln r = StandardRegeln();
    std::vector<std::string> fehler;
    EXPECT_FALSE(RegelnLesen(f.text, r, fehler)) << f.text;
    EXPECT_EQ(fehler, f.fehler) << f.text;
    // A refused file changes nothing.
    EXPECT_EQ(RegelnText(r), RegelnText(StandardRegeln())) << f.text;
  }
}

}  // namespace
}  // namespace kanalnetz::plan
