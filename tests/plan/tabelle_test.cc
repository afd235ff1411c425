// The table for spreadsheets: the header, the rows of reaches 1 and 2 of the
// fixture worked by hand, a skipped number, both number conventions, and the
// quoting of a field.
#include "plan/tabelle.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "plan/netz.h"
#include "project/projekt.h"
#include "support/lauf.h"

namespace kanalnetz::test {
namespace {

const std::string Kopf =
    "Kanal;AnzZufluesse;Zufluss1;Zufluss2;Zufluss3;Laenge [m];l_ges [m];Fl2 [ha];Fl3 [ha];"
    "Fl4 [ha];Psi [-];EW [-];EWges [-];Qsh [l/s];Qsh_ges [l/s];Qsg [l/s];Qsg_ges [l/s];"
    "Qr [l/s];Qr_ges [l/s];Phi [-];maxQr [l/s];Qtr [l/s];Qgesamt [l/s];kb [mm];Js [‰];DN [mm];"
    "Qvoll [l/s];vvoll [m/s];Qtr/Qv [-];htr [mm];vtr [m/s];Qg/Qv [-];hges [mm];vges [m/s];"
    "Gel_o [m ü. NN];Gel_u [m ü. NN];Rohr_o [m ü. NN];Rohr_u [m ü. NN];Sohl_o [m ü. NN];"
    "Sohl_u [m ü. NN];Grbt_o [m];Grbt_u [m];Ueberdeckung_o [m];Ueberdeckung_u [m]";

// Reach 1: Psi and Phi of class II alone (0.60, 1.299); maxQr 78.125 l/s is
// a tie and goes away from zero; Qtr/Qv 3.90625/125 = 0.03125, Qg/Qv
// 82.03125/125 = 0.65625; invert 103.00 - 0.30, trench depth 2.00 + 0.30.
const std::string Zeile1 =
    "1;0;0;0;0;100,00;100,00;1,00;0,00;0,00;0,60;300;300;3,91;3,91;0,00;0,00;62,50;62,50;"
    "1,299;78,13;3,91;82,03;1,50;10,00;300;125,00;1,75;0,031;20;0,50;0,656;150;1,50;"
    "105,00;104,00;103,00;102,00;102,70;101,70;2,30;2,30;2,00;2,00";

// Reach 2: class III alone (Psi 0.40, Phi 0.999); Qtr/Qv 7.8125/125 =
// 0.0625, a tie at three decimals; overloaded at 1.200.
const std::string Zeile2 =
    "2;1;1;0;0;50,00;150,00;0,00;2,00;0,00;0,40;300;600;3,91;7,81;0,00;0,00;62,50;125,00;"
    "0,999;142,19;7,81;150,00;1,50;10,00;300;125,00;1,75;0,063;30;0,60;1,200;300;1,70;"
    "104,00;103,50;102,00;101,50;101,70;101,20;2,30;2,30;2,00;2,00";

// A number skipped during entry: zeros, and 0 for the mixed coefficients and
// the ratios, which have no value without area and capacity.
std::string LeereZeile(int i) {
  return std::to_string(i) +
         ";0;0;0;0;0,00;0,00;0,00;0,00;0,00;0,00;0;0;0,00;0,00;0,00;0,00;0,00;0,00;0,000;0,00;"
         "0,00;0,00;0,00;0,00;0;0,00;0,00;0,000;0;0,00;0,000;0;0,00;0,00;0,00;0,00;0,00;0,00;"
         "0,00;0,00;0,00;0,00;0,00";
}

std::vector<std::string> Zeilen(const std::string& text) {
  std::vector<std::string> zeilen;
  std::size_t anfang = 0;
  for (std::size_t ende; (ende = text.find("\r\n", anfang)) != std::string::npos; anfang = ende + 2)
    zeilen.push_back(text.substr(anfang, ende - anfang));
  EXPECT_EQ(anfang, text.size()) << "every row ends with CR LF";
  return zeilen;
}

// The other convention from the German one: the decimal comma becomes the
// point, then the separator ";" becomes ",".
std::string MitDezimalpunkt(std::string zeile) {
  for (char& c : zeile) c = c == ',' ? '.' : c == ';' ? ',' : c;
  return zeile;
}

TEST(Tabelle, KopfUndZeilenMitDezimalkomma) {
  TempVerzeichnis dir;
  BeispielNetz();
  AnzahlKanaele = 7;  // 6 and 7 skipped
  Speichern("netz");
  ASSERT_EQ(plan::ProjektLesen("netz"), 0);  // Phi is not stored: derived from n
  auto zeilen = Zeilen(plan::CsvInhalt(false));
  ASSERT_EQ(zeilen.size(), 8u);
  EXPECT_EQ(zeilen[0], Kopf);
  EXPECT_EQ(zeilen[1], Zeile1);
  EXPECT_EQ(zeilen[2], Zeile2);
  EXPECT_EQ(zeilen[6], LeereZeile(6));
  EXPECT_EQ(zeilen[7], LeereZeile(7));
}

TEST(Tabelle, KopfUndZeilenMitDezimalpunkt) {
  TempVerzeichnis dir;
  BeispielNetz();
  Speichern("netz");
  ASSERT_EQ(plan::ProjektLesen("netz"), 0);
  auto zeilen = Zeilen(plan::CsvInhalt(true));
  ASSERT_EQ(zeilen.size(), 6u);
  EXPECT_EQ(zeilen[0], MitDezimalpunkt(Kopf));
  EXPECT_EQ(zeilen[1], MitDezimalpunkt(Zeile1));
  EXPECT_EQ(zeilen[2], MitDezimalpunkt(Zeile2));
  EXPECT_EQ(zeilen[1].substr(0, 30), "1,0,0,0,0,100.00,100.00,1.00,0");
}

TEST(Tabelle, NegativeWerteUndBreiteZahlen) {
  TempVerzeichnis dir;
  BeispielNetz();
  AnzahlKanaele = 1;
  Kanaele(1).Gel_u = -0.004L;  // below zero, rounds to zero: keeps its sign
  Kanaele(1).Laenge = 1.0e6L;  // no field width: all digits
  Speichern("netz");
  ASSERT_EQ(plan::ProjektLesen("netz"), 0);
  auto zeilen = Zeilen(plan::CsvInhalt(false));
  ASSERT_EQ(zeilen.size(), 2u);
  std::vector<std::string> felder;
  std::stringstream s(zeilen[1]);
  for (std::string f; std::getline(s, f, ';');) felder.push_back(f);
  ASSERT_EQ(felder.size(), 44u);
  EXPECT_EQ(felder[5], "1000000,00");
  EXPECT_EQ(felder[35], "-0,00");
}

TEST(Tabelle, FeldNachRfc4180) {
  struct {
    const char* text;
    char trenner;
    const char* feld;
  } faelle[] = {
      {"12,50", ';', "12,50"},      // the decimal comma is no separator here
      {"12,50", ',', "\"12,50\""},  // but it is with the comma as separator
      {"a;b", ';', "\"a;b\""},
      {"Zoll \"DN\"", ';', "\"Zoll \"\"DN\"\"\""},  // quotes doubled
      {"zwei\r\nZeilen", ';', "\"zwei\r\nZeilen\""},
      {"nur\nLF", ',', "\"nur\nLF\""},
      {"", ';', ""},
      {"Js [‰]", ';', "Js [‰]"},
  };
  for (const auto& f : faelle) EXPECT_EQ(plan::CsvFeld(f.text, f.trenner), f.feld) << f.text;
}

}  // namespace
}  // namespace kanalnetz::test
