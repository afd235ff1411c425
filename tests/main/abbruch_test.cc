// A run cut short at any point, and runs at the edges of what the data model
// can hold: the program ends with its stop message and exit code, never
// crashes, never prints or stores a value that is not a number, and never
// touches the work files of an earlier save unless it saves them itself.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "project/float48.h"
#include "project/projekt.h"
#include "support/lauf.h"

namespace kanalnetz::test {
namespace {

// The area-wide values confirmed, one kb value for the whole area.
const std::vector<std::string> Vorgaben = {"", "J", "", "", "", "J", "", "",
                                           "", "",  "", "", "", "",  "", ""};

// Three reaches (0, 1 and 2 inflows), saved as netz, with the report.
std::vector<std::string> VollerLauf() {
  std::vector<std::string> z = Vorgaben;
  for (const char* zeile :
       {// reach 1: no inflow, 1 ha of class II, levels asked
        "", "0", "", "1", "", "", "", "", "101", "", "100.5", "", "", "N", "",
        // reach 2: one inflow (reach 1), 2 ha of class III
        "", "", "", "", "", "2", "", "", "", "100", "", "", "N", "",
        // reach 3: two inflows (1 and 2), a second pair tried with J
        "", "2", "", "", "", "", "", "0.5", "", "", "99.5", "", "", "J", "", "", "N", "",
        // end, save, report
        "0", "netz", "J"}) {
    z.emplace_back(zeile);
  }
  return z;
}

std::string Skript(const std::vector<std::string>& zeilen, std::size_t anzahl) {
  std::string s;
  for (std::size_t i = 0; i < anzahl && i < zeilen.size(); ++i) s += zeilen[i] + "\n";
  return s;
}

TEST(Abbruch, EndeDerEingabeAnJederStelle) {
  TempVerzeichnis dir;
  const auto zeilen = VollerLauf();
  Ergebnis voll = LaufProgramm(Skript(zeilen, zeilen.size()));
  ASSERT_EQ(voll.code, 0) << voll.ausgabe;
  ASSERT_EQ(voll.fehler, "");
  const std::string seq = LiesDatei("netz.SEQ");
  const std::string dat = LiesDatei("netz.DAT");
  const std::string txt = LiesDatei("netz.TXT");
  ASSERT_EQ(dat.size(), 3u * KanalBytes);
  for (std::size_t k = 0; k < zeilen.size(); ++k) {
    Ergebnis e = LaufProgramm(Skript(zeilen, k));
    EXPECT_EQ(e.code, 100) << "after " << k << " lines";
    EXPECT_EQ(e.fehler, "") << "after " << k << " lines";  // no sanitizer report either
    const std::string ende = "\r\n";
    std::size_t stopp = e.ausgabe.rfind("Runtime error 100 at ");
    ASSERT_NE(stopp, std::string::npos) << "after " << k << " lines";
    // The stop message is the last thing written, one line.
    EXPECT_EQ(e.ausgabe.find("\r\n", stopp), e.ausgabe.size() - 2) << "after " << k << " lines";
    // An earlier save is untouched, or saved again with the same content.
    EXPECT_EQ(LiesDatei("netz.SEQ"), seq) << "after " << k << " lines";
    EXPECT_EQ(LiesDatei("netz.DAT"), dat) << "after " << k << " lines";
    EXPECT_EQ(LiesDatei("netz.TXT"), txt) << "after " << k << " lines";
  }
}

// Every real of every stored record is a proper Float48: an exponent byte
// of 0 only with a zero value, never a saturated value from a NaN.
void ErwarteGueltigeSaetze(const std::string& dat) {
  ASSERT_EQ(dat.size() % KanalBytes, 0u);
  for (std::size_t s = 0; s < dat.size(); s += KanalBytes) {
    Kanal k = KanalAusBytes(reinterpret_cast<const std::uint8_t*>(dat.data() + s));
    for (long double x :
         {k.Fl2.wert(), k.Laenge.wert(), k.l_ges.wert(), k.EW.wert(), k.Qsh.wert(), k.Qr_ges.wert(),
          k.maxQr.wert(), k.Qvoll.wert(), k.vvoll.wert(), k.DN.wert(), k.Qtr.wert(), k.htr.wert(),
          k.vtr.wert(), k.Qgesamt.wert(), k.hges.wert(), k.vges.wert(), k.Rohr_u.wert(),
          k.Js.wert(), k.kb.wert()}) {
      EXPECT_TRUE(std::isfinite(x));
      EXPECT_LE(std::fabs(x), Float48::Maximum());
    }
  }
}

void ErwarteNurZahlen(const std::string& bild) {
  for (const char* wort : {"nan", "NaN", "inf", "INF"}) {
    EXPECT_EQ(bild.find(wort), std::string::npos) << wort;
  }
}

// One reach without inflows with the answers given; every other prompt
// takes its proposal. Fields: length, Fl2, Gel_o, Gel_u, slope, diameter.
struct Rand {
  const char* name;
  const char* laenge;
  const char* flaeche;
  const char* gel_o;
  const char* gel_u;
  const char* gefaelle;
  const char* nennweite;
};

TEST(Abbruch, WerteAmRandDesDatenmodells) {
  const Rand faelle[] = {
      {"a million metres", "1000000", "1", "101", "100", "", ""},
      {"the largest length", "1.7E38", "1", "101", "100", "", ""},
      {"the smallest length", "3E-39", "1", "101", "100", "", ""},
      {"a huge area", "50", "1.7E38", "101", "100", "", ""},
      {"a tiny area", "50", "3E-39", "101", "100", "", ""},
      {"levels at the limit", "50", "1", "1.7E38", "-1.7E38", "", ""},
      {"a steep slope", "50", "1", "101", "100", "1.7E38", ""},
      {"the least slope", "50", "1", "101", "100", "0.05", ""},
      {"a huge diameter", "50", "1", "101", "100", "", "1.7E38"},
      {"a tiny diameter", "50", "1", "101", "100", "", "1E-30"},
      {"a small diameter", "50", "1", "101", "100", "", "1"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    TempVerzeichnis dir;
    std::vector<std::string> z = Vorgaben;
    for (const char* zeile : {"", "0", f.laenge, f.flaeche, "", "", "", "", f.gel_o, "", f.gel_u,
                              f.gefaelle, f.nennweite, "N", "", "0", "netz", "J"}) {
      z.emplace_back(zeile);
    }
    Ergebnis e = LaufInProzess(Skript(z, z.size()));
    EXPECT_EQ(e.code, 0) << e.ausgabe.substr(e.ausgabe.size() > 2500 ? e.ausgabe.size() - 2500 : 0);
    ErwarteNurZahlen(e.ausgabe);
    ErwarteNurZahlen(LiesDatei("netz.TXT"));
    ErwarteGueltigeSaetze(LiesDatei("netz.DAT"));
  }
}

TEST(Abbruch, GanzzahlenAmRand) {
  TempVerzeichnis dir;
  std::vector<std::string> z = Vorgaben;
  // Reach numbers and inflow counts at the 16-bit limits are refused and
  // asked again; beyond them they do not convert.
  for (const char* zeile :
       {"32767", "-32768", "32768", "1", "-32768", "32767", "1", "32767", "0", "1", "",     "1",
        "",      "",       "",      "",  "",       "",      "",  "N",     "",  "0", "netz", "N"}) {
    z.emplace_back(zeile);
  }
  Ergebnis e = LaufInProzess(Skript(z, z.size()));
  EXPECT_EQ(e.code, 0) << e.ausgabe;
  ErwarteNurZahlen(e.ausgabe);
  ErwarteGueltigeSaetze(LiesDatei("netz.DAT"));
}

TEST(Abbruch, KanalDerSichSelbstZufliesst) {
  TempVerzeichnis dir;
  std::vector<std::string> z = Vorgaben;
  for (const char* zeile : {// reach 1 without inflow
                            "", "0", "", "1", "", "", "", "", "101", "", "100", "", "", "N", "",
                            // reach 1 again, now naming itself as its inflow, twice
                            "1", "1", "1", "", "", "", "", "", "", "99", "", "", "N", "", "1", "1",
                            "1", "", "", "", "", "", "", "99", "", "", "N", "", "0", "netz", "J"}) {
    z.emplace_back(zeile);
  }
  Ergebnis e = LaufInProzess(Skript(z, z.size()));
  EXPECT_EQ(e.code, 0) << e.ausgabe;
  ErwarteNurZahlen(e.ausgabe);
  ErwarteGueltigeSaetze(LiesDatei("netz.DAT"));
}

}  // namespace
}  // namespace kanalnetz::test
