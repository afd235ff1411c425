// The result sheet, after the proposals were accepted with ENTER: the
// example of a reach without inflows, length 100 m, upper pipe level 100.00,
// lower ground level 101.00, 1 ha of class II (kb 1.5 mm), entered as reach
// 12 of a project of 11.
#include <gtest/gtest.h>

#include <string>

#include "design/entwurf.h"
#include "project/dialogprojekt.h"

namespace kanalnetz::test {
namespace {

TEST_F(Entwurf, ErgebnisblattDesBeispiels) {
  AnzahlKanaele = 11;
  std::string bild =
      Dialog({"", "0", "100", "", "1", "", "", "", "", "102", "100", "101", "", "", "N", "x"});
  EXPECT_EQ(code_, 0);
  auto bilder = Bilder(bild);
  ASSERT_EQ(bilder.size(), 3u) << bild;
  EXPECT_EQ(bilder[1],
            Iterationskopf() + Zeilen({"Das kleinstmögliche Gefälle bei DN  300 ist  12.00%."}) +
                Frage("Gefälle [%.] ", "   12.00", "") +
                Zeilen({"", "Die kleinstmögliche Nennweite bei diesem Gefälle ist DN  300.",
                        "Das topografisch kleinstmögliche Gefälle ist dabei 12.00%.", ""}) +
                Frage("(0 fuer neues Gefaelle)   Nennweite DN ", "  300.00", "") +
                Zeilen({"", "vvoll =  1.518, Qvoll =   107.34", "vtr   =  0.582, Qtr   =     1.67",
                        "", "Neues Gefälle-Nennweiten-Paar (J/N) ? Nein"}));
  EXPECT_EQ(bilder[2], Bildloeschen +
                           Zeilen({
                               "*------ Ermittelte Kennwerte von Kanal 12: ------*",
                               "",
                               "Nennweite DN    300",
                               "",
                               "Gefälle          12.00 %.",
                               "Rohrhöhe (u)     98.80 m ü. NN",
                               "Überdeckung       2.20 m",
                               "Grabentiefe       2.50 m",
                               "",
                               "Q voll          107.34 l/s",
                               "Q trocken         1.67 l/s",
                               "Qtr/Qv            0.016",
                               "Q gesamt         87.38 l/s",
                               "Qges/Qv           0.814",
                               "",
                               "h trocken        25 mm",
                               "h gesamt        212 mm",
                               "",
                               "v voll            1.52 m/s",
                               "v trocken         0.58 m/s",
                               "v gesamt          1.63 m/s",
                           }) +
                           "\n\nEine Taste drücken\r\n");
  const auto& k = Kanaele(12);
  EXPECT_EQ(AnzahlKanaele, 12);
  EXPECT_EQ(k.DN.wert(), Float48(0.3L).wert());
  EXPECT_EQ(k.Rohr_u.wert(), Float48(k.Rohr_o - k.Laenge * k.Js).wert());
  EXPECT_NEAR(k.Rohr_u.wert(), 98.8L, 1e-9L);
}

// The lower level follows from the slope accepted, not from the proposal:
// 15 per mille instead of 12 put it 0.30 m lower, the cover 0.30 m deeper.
TEST_F(Entwurf, SteileresGefaelleLegtDasRohrTiefer) {
  std::string bild =
      Dialog({"", "0", "100", "", "1", "", "", "", "", "102", "100", "101", "15", "", "N", ""});
  EXPECT_EQ(code_, 0);
  auto bilder = Bilder(bild);
  ASSERT_EQ(bilder.size(), 3u);
  for (const char* zeile : {"Gefälle          15.00 %.\r\n", "Rohrhöhe (u)     98.50 m ü. NN\r\n",
                            "Überdeckung       2.50 m\r\n", "Grabentiefe       2.80 m\r\n"}) {
    EXPECT_NE(bilder[2].find(zeile), std::string::npos) << zeile << bilder[2];
  }
}

// The key that ends the sheet is read like every answer: the end of the
// script there stops the run in the reach dialogue.
TEST_F(Entwurf, OhneTasteEndetDerLauf) {
  std::string bild =
      Dialog({"", "0", "100", "", "1", "", "", "", "", "102", "100", "101", "", "", "N"});
  EXPECT_EQ(code_, 100);
  EXPECT_TRUE(bild.ends_with("\n\nEine Taste drücken\r\n" + Ausgelaufen));
}

}  // namespace
}  // namespace kanalnetz::test
