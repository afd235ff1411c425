// The reach's field list is the one source of what the outputs show: every
// column of the exported table, of the document's four tables and of the
// print report is a field of the list, with the list's unit and decimals.
// The outputs are read as a user gets them, from the built kanalplan on a
// designed network whose values differ from reach to reach.
#include "files/felder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/lauf.h"

namespace kanalnetz::test {
namespace {

using Spalten = std::vector<std::vector<std::string>>;  // column by column, row by row

// Four reaches with 0, 1 and 2 inflows and typed values here and there.
constexpr const char* Tabelle =
    "Kanal,Zufluss1,Zufluss2,Laenge,Fl2,Fl3,Fl4,EW,Qsg,Gel_o,Rohr_o,Gel_u,Js,DN\n"
    "1,,,80,1.1,0.2,0,,,112.4,110.1,111.6,9.5,\n"
    "2,,,55.5,0.6,0.3,0.2,250,0.4,111.5,109,110.7,,400\n"
    "3,1,2,120,1.5,0,0.5,,1.5,,,109.9,,\n"
    "4,3,,100,2,1,0,,,,,108.5,3,\n";

std::vector<std::string> Teile(const std::string& zeile, char trenner) {
  std::vector<std::string> teile;
  std::size_t a = 0;
  for (std::size_t e; (e = zeile.find(trenner, a)) != std::string::npos; a = e + 1)
    teile.push_back(zeile.substr(a, e - a));
  teile.push_back(zeile.substr(a));
  return teile;
}

// The texts between `auf` and `zu`, in order, from `ab` up to `bis`.
std::vector<std::string> Zellen(const std::string& text, const std::string& auf,
                                const std::string& zu, std::size_t ab, std::size_t bis) {
  std::vector<std::string> zellen;
  for (std::size_t a = text.find(auf, ab); a < bis; a = text.find(auf, a)) {
    a += auf.size();
    const std::size_t e = text.find(zu, a);
    zellen.push_back(text.substr(a, e - a));
  }
  return zellen;
}

// Decimals of a number as written; an integer has none.
int Dezimalen(const std::string& zahl) {
  const std::size_t punkt = zahl.find('.');
  return punkt == std::string::npos ? 0 : static_cast<int>(zahl.size() - punkt - 1);
}
int Dezimalen(int stellen) {  // of the list, where -1 is an integer
  return stellen < 0 ? 0 : stellen;
}

class Felder : public ::testing::Test {
 protected:
  void SetUp() override {
    SchreibeDatei("netz.csv", Tabelle);
    Ergebnis e = Kanalplan({"entwerfen", "netz", "netz.csv", "--bericht"});
    ASSERT_LE(e.code, 1) << e.fehler;
    e = Kanalplan({"csv", "netz", "--dezimalpunkt"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    std::vector<std::string> zeilen = Teile(e.ausgabe, '\n');
    kopf_ = Teile(zeilen.front().substr(0, zeilen.front().size() - 1), ',');
    csv_.resize(kopf_.size());
    for (std::size_t z = 1; z < zeilen.size() && !zeilen[z].empty(); ++z) {
      std::vector<std::string> felder = Teile(zeilen[z].substr(0, zeilen[z].size() - 1), ',');
      ASSERT_EQ(felder.size(), kopf_.size()) << zeilen[z];
      for (std::size_t c = 0; c < felder.size(); ++c) csv_[c].push_back(felder[c]);
    }
    ASSERT_EQ(csv_.front().size(), 4u);
  }

  TempVerzeichnis verzeichnis_;
  std::vector<std::string> kopf_;
  Spalten csv_;
};

// The values for the documents alone (the impervious area, the filling
// ratios) follow and are no column of the table, which the read-back of
// entwerfen knows column by column.
TEST_F(Felder, TabelleHatJedesFeldMitSeinenStellen) {
  const auto felder = Kanalfelder();
  std::size_t ausgetauscht = 0;
  while (ausgetauscht < felder.size() && felder[ausgetauscht].ausgetauscht) ++ausgetauscht;
  for (std::size_t f = ausgetauscht; f < felder.size(); ++f)
    EXPECT_FALSE(felder[f].ausgetauscht) << felder[f].kopf;
  for (Feld nur : {Feld::Au, Feld::htrD, Feld::hgesD}) EXPECT_FALSE(Angaben(nur).ausgetauscht);
  ASSERT_EQ(kopf_.size(), ausgetauscht);
  for (std::size_t c = 0; c < ausgetauscht; ++c) {
    EXPECT_EQ(kopf_[c], felder[c].kopf);
    for (const std::string& wert : csv_[c])
      EXPECT_EQ(Dezimalen(wert), Dezimalen(felder[c].stellen)) << kopf_[c];
  }
}

// A value the document alone shows, worked from the table's columns: the
// impervious area from the areas and the default Psi of the classes (0.60,
// 0.40, 0.35), the filling ratios from the depth and the diameter (in mm,
// so to half a millimetre over the diameter).
struct Abgeleitet {
  Feld feld;
  long double (*wert)(const Spalten& csv, std::size_t r);
  long double toleranz;
};
long double CsvWert(const Spalten& csv, Feld f, std::size_t r) {
  return std::strtold(csv[static_cast<std::size_t>(f)][r].c_str(), nullptr);
}
const Abgeleitet AbgeleiteteFelder[] = {
    {Feld::Au,
     [](const Spalten& c, std::size_t r) {
       return 0.60L * CsvWert(c, Feld::Fl2, r) + 0.40L * CsvWert(c, Feld::Fl3, r) +
              0.35L * CsvWert(c, Feld::Fl4, r);
     },
     0.0005L},
    {Feld::htrD,
     [](const Spalten& c, std::size_t r) {
       return CsvWert(c, Feld::htr, r) / CsvWert(c, Feld::DN, r);
     },
     0.005L + 0.5L / 200.0L},
    {Feld::hgesD,
     [](const Spalten& c, std::size_t r) {
       return CsvWert(c, Feld::hges, r) / CsvWert(c, Feld::DN, r);
     },
     0.005L + 0.5L / 200.0L},
};

// Every column of the document shows, reach by reach, the very texts of a
// field's column in the table, under that field's unit; a value for the
// documents alone, with its unit and decimals, the value worked from the
// table's columns.
TEST_F(Felder, DokumentZeigtFelderMitIhrerEinheit) {
  ASSERT_EQ(Kanalplan({"bericht", "netz", "-o", "netz.html"}).code, 0);
  const std::string html = LiesDatei("netz.html");
  const auto felder = Kanalfelder();
  int tabellen = 0;
  for (std::size_t a = html.find("<table class=\"werte\">"); a != std::string::npos;
       a = html.find("<table class=\"werte\">", a + 1), ++tabellen) {
    const std::size_t einheiten = html.find("<tr class=\"einheit\">", a);
    const std::size_t rumpf = html.find("<tbody>", a);
    const std::size_t ende = html.find("</tbody>", a);
    const std::vector<std::string> kopf = Zellen(html, "<th>", "</th>", einheiten, rumpf);
    const std::vector<std::string> zellen = Zellen(html, "<td>", "</td>", rumpf, ende);
    ASSERT_EQ(zellen.size(), kopf.size() * 4);
    for (std::size_t c = 0; c < kopf.size(); ++c) {
      std::vector<std::string> spalte;
      for (std::size_t r = 0; r < 4; ++r) spalte.push_back(zellen[r * kopf.size() + c]);
      bool gefunden = false;
      for (std::size_t f = 0; f < kopf_.size() && !gefunden; ++f) {
        // The document writes the decimal comma and levels in m ü. NHN.
        std::vector<std::string> erwartet = csv_[f];
        for (std::string& w : erwartet)
          for (char& z : w)
            if (z == '.') z = ',';
        if (felder[f].art == Feld::Zufluss1)  // the inflows share one column, the named ones
          for (std::size_t r = 0; r < 4; ++r) {
            erwartet[r].clear();
            for (std::size_t z = 0; z < 3; ++z)
              if (csv_[f + z][r] != "0")
                erwartet[r] += (erwartet[r].empty() ? "" : ", ") + csv_[f + z][r];
            if (erwartet[r].empty()) erwartet[r] = "–";
          }
        std::string einheit = *felder[f].einheit ? "[" + std::string(felder[f].einheit) + "]" : "";
        if (einheit == "[m ü. NN]") einheit = "[m ü. NHN]";
        gefunden = spalte == erwartet && kopf[c] == einheit;
      }
      for (const Abgeleitet& a : AbgeleiteteFelder) {
        if (gefunden) break;
        const Kanalfeld& feld = Angaben(a.feld);
        gefunden = kopf[c] == "[" + std::string(feld.einheit) + "]";
        for (std::size_t r = 0; r < 4 && gefunden; ++r) {
          std::string zahl = spalte[r];
          for (char& z : zahl)
            if (z == ',') z = '.';
          gefunden = Dezimalen(zahl) == feld.stellen &&
                     std::fabs(std::strtold(zahl.c_str(), nullptr) - a.wert(csv_, r)) <= a.toleranz;
        }
      }
      EXPECT_TRUE(gefunden) << "Tabelle " << tabellen + 1 << ", Spalte " << c + 1 << " " << kopf[c]
                            << ": " << spalte[0] << ", " << spalte[1];
    }
  }
  EXPECT_EQ(tabellen, 4);
}

// Every column of the print report is a field at the report's decimals of
// the list, its values those of the table rounded to them.
TEST_F(Felder, DruckberichtZeigtFelderMitDenStellenDesBerichts) {
  const std::vector<std::string> zeilen = Teile(LiesDatei("netz.TXT"), '\n');
  const auto felder = Kanalfelder();
  int tabellen = 0;
  for (std::size_t z = 0; z < zeilen.size(); ++z) {
    if (zeilen[z].find("Kan.") == std::string::npos) continue;
    ++tabellen;
    Spalten bericht;
    for (std::size_t r = z + 1; r < zeilen.size() && zeilen[r].find('\f') == std::string::npos;
         ++r) {
      std::string zeile = zeilen[r];
      for (char& ch : zeile)
        if (ch == ',' || ch == '\r') ch = ' ';
      std::vector<std::string> werte;
      for (const std::string& t : Teile(zeile, ' '))
        if (!t.empty()) werte.push_back(t);
      if (werte.empty()) continue;
      if (bericht.empty()) bericht.resize(werte.size());
      ASSERT_EQ(werte.size(), bericht.size()) << zeilen[r];
      for (std::size_t c = 0; c < werte.size(); ++c) bericht[c].push_back(werte[c]);
    }
    ASSERT_FALSE(bericht.empty());
    for (std::size_t c = 0; c < bericht.size(); ++c) {
      bool gefunden = false;
      for (std::size_t f = 0; f < kopf_.size() && !gefunden; ++f) {
        const int d = Dezimalen(felder[f].stellen < 0 ? -1 : felder[f].berichtStellen);
        const long double toleranz =
            felder[f].stellen < 0
                ? 0.0L
                : 0.5L * std::pow(10.0L, -d) + 0.5L * std::pow(10.0L, -felder[f].stellen);
        gefunden = true;
        for (std::size_t r = 0; r < 4 && gefunden; ++r)
          gefunden = Dezimalen(bericht[c][r]) == d &&
                     std::fabs(std::strtold(bericht[c][r].c_str(), nullptr) -
                               std::strtold(csv_[f][r].c_str(), nullptr)) <= toleranz;
      }
      EXPECT_TRUE(gefunden) << "Tabelle " << tabellen << ", Spalte " << c + 1 << ": "
                            << bericht[c][0] << ", " << bericht[c][1];
    }
  }
  EXPECT_EQ(tabellen, 4);
}

}  // namespace
}  // namespace kanalnetz::test
