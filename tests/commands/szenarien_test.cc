// kanalplan szenarien against the commands that store a scenario: a scenario
// of the project's own values reports exactly its stored values; one of
// another r15 (or a KOSTRA rain with n = 1) exactly what gebiet ...
// --nachrechnen then stores; --bemessen S -o NEU the project that gebiet
// and nachrechnen --bemessen -o give.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "project/dialogprojekt.h"
#include "support/lauf.h"

namespace kanalnetz::test {
namespace {

namespace fs = std::filesystem;

// The fields of one line of a table with ";".
std::vector<std::string> Felder(const std::string& z) {
  std::vector<std::string> f;
  for (std::size_t p = 0;;) {
    std::size_t q = z.find(';', p);
    f.push_back(z.substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (q == std::string::npos) return f;
    p = q + 1;
  }
}

// The worked example of the reach dialogue designed with the defaults.
class Szenarien : public testing::Test {
 protected:
  void SetUp() override {
    SchreibeDatei("b.csv",
                  "Kanal;Zufluss1;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n1;;50;1;0;0;101;100\n"
                  "2;1;50;0;2;0;;99\n");
    ASSERT_EQ(Kanalplan({"entwerfen", "netz", "b.csv"}).code, 0);
  }

  // Per reach the Qgesamt and Qg/Qv that csv shows.
  static std::map<std::string, std::pair<std::string, std::string>> Gespeichert(
      const std::string& projekt) {
    const std::string t = Kanalplan({"csv", projekt}).ausgabe;
    std::vector<std::vector<std::string>> zeilen;
    for (std::size_t a = 0; a < t.size();) {
      std::size_t e = t.find("\r\n", a);
      std::string z = t.substr(a, e - a);
      a = e + 2;
      const std::vector<std::string> f = Felder(z);
      zeilen.push_back(f);
    }
    std::size_t qg = 0, grad = 0;
    for (std::size_t i = 0; i < zeilen[0].size(); ++i) {
      if (zeilen[0][i] == "Qgesamt [l/s]") qg = i;
      if (zeilen[0][i] == "Qg/Qv [-]") grad = i;
    }
    std::map<std::string, std::pair<std::string, std::string>> w;
    for (std::size_t z = 1; z < zeilen.size(); ++z)
      w[zeilen[z][0]] = {zeilen[z][qg], zeilen[z][grad]};
    return w;
  }

  // Per reach the Qgesamt and Qg/Qv of scenario `s` (0-based) of the CSV.
  static std::map<std::string, std::pair<std::string, std::string>> AusCsv(const std::string& csv,
                                                                           std::size_t s) {
    std::map<std::string, std::pair<std::string, std::string>> w;
    std::size_t a = csv.find("\r\n") + 2;
    while (a < csv.size()) {
      std::size_t e = csv.find("\r\n", a);
      std::string z = csv.substr(a, e - a);
      a = e + 2;
      const std::vector<std::string> f = Felder(z);
      std::string grad = f[3 + 2 * s];
      if (!grad.empty() && grad.back() == '!') grad.pop_back();
      w[f[0]] = {f[2 + 2 * s], grad};
    }
    return w;
  }

  TempVerzeichnis dir_;
};

TEST_F(Szenarien, EigeneWerteUndAnderesR15) {
  Ergebnis e = Kanalplan({"szenarien", "netz", "--r15", "110,130", "-o", "s.csv"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  const std::string csv = LiesDatei("s.csv");
  EXPECT_EQ(csv.rfind("Kanal;Haltung;r15 = 110 Qgesamt [l/s];r15 = 110 Qg/Qv [-];r15 = 130 "
                      "Qgesamt [l/s];r15 = 130 Qg/Qv [-];erstmals überlastet\r\n",
                      0),
            0u);
  EXPECT_EQ(AusCsv(csv, 0), Gespeichert("netz"));  // 110 is the project's own r15
  fs::copy("netz.SEQ", "b.SEQ");
  fs::copy("netz.DAT", "b.DAT");
  ASSERT_LT(Kanalplan({"gebiet", "b", "--r15", "130", "--nachrechnen"}).code, 2);
  EXPECT_EQ(AusCsv(csv, 1), Gespeichert("b"));
  // Nothing written to the project.
  EXPECT_EQ(Kanalplan({"pruefen", "netz"}).ausgabe.find("veraltet"), std::string::npos);

  Ergebnis text = Kanalplan({"szenarien", "netz", "--r15", "110,400"});
  ASSERT_EQ(text.code, 0);
  EXPECT_NE(text.ausgabe.find("Szenarien von netz: r15 = 110; r15 = 400\n"), std::string::npos);
  EXPECT_NE(text.ausgabe.find("r15 = 110: keiner von 2 Kanälen überlastet.\n"), std::string::npos);
  EXPECT_NE(text.ausgabe.find("r15 = 400: 2 von 2 Kanälen überlastet: 1, 2.\n"), std::string::npos)
      << text.ausgabe;
}

// KOSTRA: the rain of each return period with n = 1 for every class.
TEST_F(Szenarien, KostraMitHaeufigkeitEins) {
  SchreibeDatei("StatRR_KOSTRA-DWD-2020_D00015.csv",
                "INDEX_RC;D;RN_001A;RN_005A\n42042;15;124,4;198,9\n");
  Ergebnis e = Kanalplan({"szenarien", "netz", "--kostra", "StatRR_KOSTRA-DWD-2020_D00015.csv",
                          "--zelle", "42042", "--T", "1,5", "-o", "s.csv"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  fs::copy("netz.SEQ", "b.SEQ");
  fs::copy("netz.DAT", "b.DAT");
  ASSERT_LT(
      Kanalplan({"gebiet", "b", "--kostra", "StatRR_KOSTRA-DWD-2020_D00015.csv", "--zelle", "42042",
                 "--T", "5", "--n", "II=1", "--n", "III=1", "--n", "IV=1", "--nachrechnen"})
          .code,
      2);
  EXPECT_EQ(AusCsv(LiesDatei("s.csv"), 1), Gespeichert("b"));
}

TEST_F(Szenarien, BemessenAlsNeuesProjekt) {
  Ergebnis e = Kanalplan({"szenarien", "netz", "--n", "1,0.1", "--bemessen", "0.1", "-o", "neu"});
  ASSERT_LT(e.code, 2) << e.fehler;
  EXPECT_NE(e.ausgabe.find("Bemessen für n = 0.1:\n"), std::string::npos);
  fs::copy("netz.SEQ", "b.SEQ");
  fs::copy("netz.DAT", "b.DAT");
  ASSERT_EQ(Kanalplan({"gebiet", "b", "--n", "II=0.1", "--n", "III=0.1", "--n", "IV=0.1"}).code, 0);
  ASSERT_LT(Kanalplan({"nachrechnen", "b", "--bemessen", "-o", "c"}).code, 2);
  EXPECT_EQ(LiesDatei("neu.SEQ"), LiesDatei("c.SEQ"));
  EXPECT_EQ(LiesDatei("neu.DAT"), LiesDatei("c.DAT"));
}

// The report's chapter takes the same options; without --szenarien they
// are refused there.
TEST_F(Szenarien, ImBericht) {
  Ergebnis e = Kanalplan({"bericht", "netz", "--szenarien", "--r15", "110,130"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_NE(e.ausgabe.find(" Szenarien</h2>"), std::string::npos);
  EXPECT_NE(e.ausgabe.find("<th colspan=\"2\">r15 = 130</th>"), std::string::npos);
  Ergebnis ohne = Kanalplan({"bericht", "netz", "--r15", "110"});
  EXPECT_EQ(ohne.code, 2);
  EXPECT_NE(ohne.fehler.find("nur mit --szenarien"), std::string::npos) << ohne.fehler;
}

TEST_F(Szenarien, Ablehnungen) {
  const std::vector<std::vector<std::string>> faelle = {
      {"szenarien", "netz"},
      {"szenarien", "netz", "--r15", "110", "--n", "1"},
      {"szenarien", "netz", "--r15", "110,viel"},
      {"szenarien", "netz", "--n", "1,0"},
      {"szenarien", "netz", "--r15", "110,130", "--bemessen", "130"},
      {"szenarien", "netz", "--r15", "110,130", "--bemessen", "150", "-o", "neu"},
      {"szenarien", "netz", "--r15", "110,130", "--bemessen", "130", "-o", "netz"},
      {"szenarien", "netz", "--kostra", "fehlt.csv", "--zelle", "1", "--T", "1"},
      // A time-coefficient project keeps no cell to fall back on.
      {"szenarien", "netz", "--kostra", "StatRR_KOSTRA-DWD-2020_D00015.csv", "--T", "1,5"},
  };
  SchreibeDatei("StatRR_KOSTRA-DWD-2020_D00015.csv",
                "INDEX_RC;D;RN_001A;RN_005A\n42042;15;124,4;198,9\n");
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.back());
    EXPECT_EQ(Kanalplan(f).code, 2);
  }
  EXPECT_FALSE(fs::exists("neu.SEQ"));
}

}  // namespace
}  // namespace kanalnetz::test
