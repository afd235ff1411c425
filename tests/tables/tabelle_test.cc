// The table for spreadsheets: the header, the rows of reaches 1 and 2 of the
// fixture worked by hand, a skipped number, both number conventions, and the
// quoting of a field.
#include "tables/tabelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "design/bemessung.h"
#include "network/netz.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "support/lauf.h"
#include "support/netzfixture.h"
#include "tables/csv.h"
#include "tables/entwurfstabelle.h"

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
  ASSERT_EQ(plan::ProjektLesen("netz", Dialogprojekt()), 0);  // Phi is not stored: derived from n
  auto zeilen = Zeilen(plan::CsvInhalt(Dialogprojekt(), false));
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
  ASSERT_EQ(plan::ProjektLesen("netz", Dialogprojekt()), 0);
  auto zeilen = Zeilen(plan::CsvInhalt(Dialogprojekt(), true));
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
  ASSERT_EQ(plan::ProjektLesen("netz", Dialogprojekt()), 0);
  auto zeilen = Zeilen(plan::CsvInhalt(Dialogprojekt(), false));
  ASSERT_EQ(zeilen.size(), 2u);
  std::vector<std::string> felder;
  std::stringstream s(zeilen[1]);
  for (std::string f; std::getline(s, f, ';');) felder.push_back(f);
  ASSERT_EQ(felder.size(), 44u);
  EXPECT_EQ(felder[5], "1000000,00");
  EXPECT_EQ(felder[35], "-0,00");
}

// A number never holds the separator of its table, a quote or a line end,
// at any magnitude or sign, rounded or with every digit: each row splits
// into its 44 fields and nothing is quoted.
TEST(Tabelle, ZahlenBrauchenKeineAnfuehrungszeichen) {
  Float48 Kanal::*const felder[] = {
      &Kanal::Laenge,  &Kanal::l_ges, &Kanal::Fl2,    &Kanal::Fl3,     &Kanal::Fl4,
      &Kanal::EW,      &Kanal::EWges, &Kanal::Qsh,    &Kanal::Qsh_ges, &Kanal::Qsg,
      &Kanal::Qsg_ges, &Kanal::Qr,    &Kanal::Qr_ges, &Kanal::maxQr,   &Kanal::Qtr,
      &Kanal::Qgesamt, &Kanal::kb,    &Kanal::Js,     &Kanal::DN,      &Kanal::Qvoll,
      &Kanal::vvoll,   &Kanal::htr,   &Kanal::vtr,    &Kanal::hges,    &Kanal::vges,
      &Kanal::Gel_o,   &Kanal::Gel_u, &Kanal::Rohr_o, &Kanal::Rohr_u};
  for (long double wert : {1.0e38L, -1.0e38L, 1.0e-38L, -1.0e-38L, 123456789.125L, -0.0005L}) {
    LeeresProjekt();
    AnzahlKanaele = 2;
    for (const auto feld : felder) Kanaele(1).*feld = wert;
    Kanaele(1).AnzZufluesse = -32768;
    Kanaele(1).Zufluss[1] = 32767;
    for (bool dezimalpunkt : {false, true}) {
      for (bool alleStellen : {false, true}) {
        const char trenner = dezimalpunkt ? ',' : ';';
        for (const std::string& zeile :
             Zeilen(plan::CsvInhalt(Dialogprojekt(), dezimalpunkt, alleStellen))) {
          EXPECT_EQ(std::count(zeile.begin(), zeile.end(), trenner), 43)
              << wert << " " << dezimalpunkt << alleStellen << ": " << zeile;
          EXPECT_EQ(zeile.find_first_of("\"\r\n"), std::string::npos) << zeile;
        }
      }
    }
  }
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

// The fields of a row as written.
std::vector<std::string> Felder(const std::string& zeile, char trenner) {
  std::vector<std::string> felder;
  std::stringstream s(zeile);
  for (std::string f; std::getline(s, f, trenner);) felder.push_back(f);
  return felder;
}

// With every digit: the fewest digits that read back the stored value, in
// the unit shown. A value typed in mm, l/s or per mille is written as the
// number typed, when that is the shortest one whose thousandth is the field.
TEST(Tabelle, AlleStellenKuerzesteZiffern) {
  TempVerzeichnis dir;
  BeispielNetz();
  AnzahlKanaele = 1;
  Kanal& k = Kanaele(1);
  k.Laenge = 47.125L;  // exact in binary
  k.Fl2 = 0.3L;        // 0.3 rounded: "0.3" reads back
  k.EW = 123.4567L;
  // Typed 1.955 l/s and 1 mm: their thousandths times 1000 are not the
  // typed values again but their neighbours below, which need 13 or more
  // digits; the typed values read back the same fields with 4 and 1.
  k.Qsg = entwurf::AusAnzeige(1.955L);
  k.kb = entwurf::AusAnzeige(1.0L);
  k.Qsh = entwurf::AusAnzeige(0.3333L);
  k.Js = entwurf::AusAnzeige(12.0L);   // typed 12 per mille
  k.DN = entwurf::AusAnzeige(350.0L);  // typed 350 mm
  k.Gel_u = -0.004L;                   // below zero
  k.Gel_o = 1.0e-7L;
  k.Rohr_o = 123456789.0L;
  Speichern("netz");
  ASSERT_EQ(plan::ProjektLesen("netz", Dialogprojekt()), 0);
  auto zeilen = Zeilen(plan::CsvInhalt(Dialogprojekt(), false, true));
  ASSERT_EQ(zeilen.size(), 2u);
  EXPECT_EQ(zeilen[0], Kopf);
  auto f = Felder(zeilen[1], ';');
  ASSERT_EQ(f.size(), 44u);
  EXPECT_EQ(f[5], "47,125");
  EXPECT_EQ(f[7], "0,3");
  EXPECT_EQ(f[8], "0");  // a zero without decimals
  EXPECT_EQ(f[11], "123,4567");
  EXPECT_EQ(f[13], "0,3333");
  EXPECT_EQ(f[15], "1,955");
  EXPECT_EQ(f[23], "1");
  EXPECT_EQ(f[24], "12");
  EXPECT_EQ(f[25], "350");
  EXPECT_EQ(f[34], "0,0000001");
  EXPECT_EQ(f[35], "-0,004");
  EXPECT_EQ(f[36], "123456789");
  auto p = Felder(Zeilen(plan::CsvInhalt(Dialogprojekt(), true, true))[1], ',');
  ASSERT_EQ(p.size(), 44u);
  EXPECT_EQ(p[5], "47.125");
  EXPECT_EQ(p[35], "-0.004");
}

// A field shown times 1000 with every digit: the text is the shortest of
// the searches of all nine values half a Float48 step apart around
// the field times 1000 whose thousandth is the field, the first of equal
// length in the order 0, -1, +1, -2, ... half steps; values typed in the
// screen unit, reckoned values of every order of magnitude, and values at
// and next to powers of two (where the steps below are half as wide).
TEST(Tabelle, AlleStellenGleichDerVollenSuche) {
  auto vollSuche = [](Float48 gespeichert) {
    const Float48 mitte = gespeichert * 1000.0L;
    int e2 = 0;
    std::frexp(mitte.wert(), &e2);
    const long double halbeStelle = std::ldexp(1.0L, e2 - 41);
    std::string bester;
    for (int j : {0, -1, 1, -2, 2, -3, 3, -4, 4}) {
      const Float48 getippt = mitte + j * halbeStelle;
      if (Float48(getippt / 1000.0L).wert() != gespeichert.wert()) continue;
      std::string text = plan::KuerzesteZiffern(getippt.wert());
      if (bester.empty() || text.size() < bester.size()) bester = text;
    }
    return bester.empty() ? plan::KuerzesteZiffern(mitte.wert()) : bester;
  };
  std::vector<Float48> werte;
  std::mt19937_64 zufall(20270103);
  for (int i = 0; i < 3000; ++i) {
    const int stellen = static_cast<int>(zufall() % 6);
    const long double getippt =
        std::round(std::uniform_real_distribution<long double>(0.0L, 5000.0L)(zufall) *
                   std::pow(10.0L, stellen)) /
        std::pow(10.0L, stellen);
    werte.push_back(entwurf::AusAnzeige(getippt));
    werte.push_back(Float48(std::uniform_real_distribution<long double>(-1.0L, 1.0L)(zufall) *
                            std::pow(10.0L, static_cast<int>(zufall() % 24) - 12)));
  }
  for (int e = -30; e <= 30; ++e)
    for (long double neben : {-2.0L, -1.0L, 0.0L, 1.0L, 2.0L}) {
      const long double zwei = std::ldexp(1.0L, e);
      werte.push_back(Float48(zwei + neben * std::ldexp(1.0L, e - 41)));
      werte.push_back(Float48(zwei / 1000.0L + neben * std::ldexp(1.0L, e - 51)));
    }
  werte.push_back(Float48(0.0L));
  for (const Float48& w : werte)
    EXPECT_EQ(plan::AlleStellenText(w, true), vollSuche(w)) << static_cast<double>(w.wert());
}

// Seeded round trips: values entered as the prompts store them (typed in
// the screen unit, the fields shown in mm, l/s and per mille divided by 1000
// after their prompt), written with every digit in either convention and
// read by the table reader with the conversions of the prompts, come back
// to the bit.
TEST(Tabelle, AlleStellenRundreise) {
  std::mt19937_64 zufall(20261223);
  auto zahl = [&](long double von, long double bis) {
    return Float48(std::uniform_real_distribution<long double>(von, bis)(zufall));
  };
  TempVerzeichnis dir;
  LeeresProjekt();
  AnzahlKanaele = MaxKanaele;
  for (int i = 1; i <= MaxKanaele; ++i) {
    Kanal& k = Kanaele(i);
    k.AnzZufluesse = 0;
    k.Laenge = zahl(0.001L, 5000.0L);
    k.kb = entwurf::AusAnzeige(zahl(0.0L, 5.0L));
    k.Fl2 = zahl(0.001L, 10.0L);
    k.Fl3 = zahl(-1.0L, 10.0L);
    k.Fl4 = zahl(0.0L, 1.0e-3L);
    k.EW = zahl(0.0L, 20000.0L);
    k.Qsg = entwurf::AusAnzeige(zahl(0.0L, 100.0L));
    k.Gel_o = zahl(-50.0L, 3000.0L);
    k.Rohr_o = zahl(-50.0L, 3000.0L);
    k.Gel_u = zahl(-50.0L, 3000.0L);
    k.Js = entwurf::AusAnzeige(zahl(0.05L, 200.0L));
    // The diameters a table takes (the dialogue takes any above 0).
    k.DN = entwurf::AusAnzeige(zahl(100.0L, 4000.0L));
  }
  Speichern("netz");
  ASSERT_EQ(plan::ProjektLesen("netz", Dialogprojekt()), 0);
  for (bool punkt : {false, true}) {
    const plan::Entwurfstabelle t =
        plan::LiesEntwurfstabelle(plan::CsvInhalt(Dialogprojekt(), punkt, true), false);
    ASSERT_TRUE(t.fehler.empty()) << plan::Fehlerzeile(t.fehler.front());
    ASSERT_EQ(t.kanaele.size(), static_cast<std::size_t>(MaxKanaele));
    ASSERT_TRUE(t.mitKb);
    for (const plan::Tabellenkanal& z : t.kanaele) {
      const entwurf::Antworten& a = z.antwort;
      const Kanal& k = Kanaele(a.Kanalnummer);
      auto gleich = [&](const char* feld, long double gelesen, const Float48& gespeichert) {
        EXPECT_EQ(gelesen, gespeichert.wert()) << feld << " von Kanal " << a.Kanalnummer;
      };
      gleich("Laenge", a.Laenge, k.Laenge);
      gleich("kb", entwurf::AusAnzeige(*a.kb), k.kb);
      gleich("Fl2", a.Fl2, k.Fl2);
      gleich("Fl3", a.Fl3, k.Fl3);
      gleich("Fl4", a.Fl4, k.Fl4);
      gleich("EW", *a.EW, k.EW);
      gleich("Qsg", entwurf::AusAnzeige(*a.Qsg), k.Qsg);
      gleich("Gel_o", a.Gel_o, k.Gel_o);
      gleich("Rohr_o", *a.Rohr_o, k.Rohr_o);
      gleich("Gel_u", a.Gel_u, k.Gel_u);
      gleich("Js", entwurf::AusAnzeige(*a.Js), k.Js);
      gleich("DN", entwurf::AusAnzeige(*a.DN), k.DN);
    }
  }
}

}  // namespace
}  // namespace kanalnetz::test
