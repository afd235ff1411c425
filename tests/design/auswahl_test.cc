// Slope and diameter selection. The reaches run through the entry with the
// default area-wide values; the numbers of the full-flow and partial-filling
// lines follow from the Prandtl-Colebrook formula and the bisection, worked
// by hand for the cases below (kb 1.5 mm throughout).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "design/entwurf.h"
#include "project/dialogprojekt.h"

namespace kanalnetz::test {
namespace {

const std::string DNLabel = "(0 fuer neues Gefaelle)   Nennweite DN ";
const std::string Gefaelle = "Gefälle [%.] ";

// The entry of a new reach without inflows: length 100 m, `ha` hectares of
// class II, ground 102.00 and pipe 100.00 above, ground 101.00 below. The
// proposed lower level is then 98.80 and the proposed slope 12 per mille.
std::vector<std::string> OhneZufluss(const std::string& ha, const std::string& ew = "") {
  return {"", "0", "100", "", ha, "", "", ew, "", "102", "100", "101"};
}

std::vector<std::string> Und(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::string Keine_Loesung = "\a\r\nIteration abgebrochen. Keine Lösung gefunden!\r\n\r\n";

// 2.2 ha carry 192.23 l/s: more than 350 mm, less than 400 mm carry at
// 12 per mille. The user sends the first proposal back, is refused a slope
// of 0.04 twice, tries 20 per mille with 250 mm, keeps that pair through one
// J pass and accepts it: the pipe is too small, the total flow finds no
// depth, and the ratio on the sheet is above 1.
TEST_F(Entwurf, DurchgaengeMitZuKleinerNennweite) {
  std::string bild =
      Dialog(Und(OhneZufluss("2.2"), {"", "0", "0.04", "", "20", "250", "J", "", "250", "N", ""}));
  EXPECT_EQ(code_, 0);
  auto bilder = Bilder(bild);
  ASSERT_EQ(bilder.size(), 3u) << bild;
  std::string gefunden350 =
      Zeilen({"", "Die kleinstmögliche Nennweite bei diesem Gefälle ist DN  350.",
              "Das topografisch kleinstmögliche Gefälle ist dabei 11.50%.", ""}) +
      Frage(DNLabel, "  350.00", "250") +
      Zeilen({"", "vvoll =  1.741, Qvoll =    85.47", "vtr   =  0.894, Qtr   =     3.67", ""});
  EXPECT_EQ(bilder[1],
            Iterationskopf() + Zeilen({"Das kleinstmögliche Gefälle bei DN  300 ist  12.00%."}) +
                Frage(Gefaelle, "   12.00", "") +
                Zeilen({"", "Die kleinstmögliche Nennweite bei diesem Gefälle ist DN  400.",
                        "Das topografisch kleinstmögliche Gefälle ist dabei 11.00%.", ""}) +
                Frage(DNLabel, "  400.00", "0") +
                // Back to the slope, with the last slope as its default.
                Frage(Gefaelle, "   12.00", "0.04") + Abgewiesen("Nicht unter 0.05 %. !") +
                Frage(Gefaelle, "    0.04", "") + Abgewiesen("Nicht unter 0.05 %. !") +
                Frage(Gefaelle, "    0.04", "20") + gefunden350 +
                "Neues Gefälle-Nennweiten-Paar (J/N) ? Ja\r\n" +
                // The J pass writes no new first line.
                Frage(Gefaelle, "   20.00", "") + gefunden350 +
                "Neues Gefälle-Nennweiten-Paar (J/N) ? Nein\r\n" + Keine_Loesung);
  EXPECT_EQ(bilder[2], Bildloeschen +
                           Zeilen({
                               "*------ Ermittelte Kennwerte von Kanal 1: ------*",
                               "",
                               "Nennweite DN    250",
                               "",
                               "Gefälle          20.00 %.",
                               "Rohrhöhe (u)     98.00 m ü. NN",
                               "Überdeckung       3.00 m",
                               "Grabentiefe       3.25 m",
                               "",
                               "Q voll           85.47 l/s",
                               "Q trocken         3.67 l/s",
                               "Qtr/Qv            0.043",
                               "Q gesamt        192.23 l/s",
                               "Qges/Qv           2.249",
                               "",
                               "h trocken        35 mm",
                               "h gesamt        250 mm",
                               "",
                               "v voll            1.74 m/s",
                               "v trocken         0.89 m/s",
                               "v gesamt          1.74 m/s",
                           }) +
                           "\n\nEine Taste drücken\r\n");
  const auto& k = Kanaele(1);
  EXPECT_EQ(k.DN.wert(), Float48(0.25L).wert());
  EXPECT_EQ(k.Js.wert(), Float48(Float48(20.0L) / 1000.0L).wert());
  // The search that ran out leaves the full pipe.
  EXPECT_EQ(k.hges.wert(), k.DN.wert());
  EXPECT_EQ(k.vges.wert(), k.vvoll.wert());
}

// The first line of the screen: the proposed diameter from the inflows and
// the proposed slope down to the lower level, with its floor of 0.05.
TEST_F(Entwurf, VorschlagAusDenZufluessen) {
  struct Fall {
    const char* name;
    std::function<void()> vorher;
    std::vector<std::string> antworten;  // up to the lower ground level
    const char* ersteZeile;
    const char* gefaelle;  // default of the slope prompt
  };
  // Reach 1 as stored: lower end 102.00 / 100.00 with the given diameter.
  auto zufluss = [](long double dn) {
    return [dn] {
      AnzahlKanaele = 1;
      Kanal& k = Kanaele(1);
      k.Gel_u = 102.0L;
      k.Rohr_u = 100.0L;
      k.DN = dn;
      k.l_ges = k.Laenge = 50.0L;
    };
  };
  const std::vector<std::string> einZufluss = {"", "", "", "100", "", "1", "", "", "", "", "101"};
  const Fall faelle[] = {
      {"ohne Zufluß", [] {}, OhneZufluss("1"),
       "Das kleinstmögliche Gefälle bei DN  300 ist  12.00%.", "   12.00"},
      // 2.5 m trench depth for 500 mm puts the lower level at 99.00, above 98.80.
      {"Zufluß mit DN 500", zufluss(0.5L), einZufluss,
       "Das kleinstmögliche Gefälle bei DN  500 ist  10.00%.", "   10.00"},
      {"Zufluß mit DN 250", zufluss(0.25L), einZufluss,
       "Das kleinstmögliche Gefälle bei DN  300 ist  12.00%.", "   12.00"},
      // Reach 150 was never entered: DN 0 changes nothing, but its pipe level
      // 0.00 is the upper one, so the slope would be negative.
      {"nie eingegebener Zufluß",
       zufluss(0.25L),
       {"", "2", "1", "150", "100", "", "1", "", "", "", "", "101"},
       "Das kleinstmögliche Gefälle bei DN  300 ist   0.05%.",
       "    0.05"},
      {"Rohrhöhe oben gleich der unteren",
       [] {},
       {"", "0", "100", "", "1", "", "", "", "", "102", "98.8", "101"},
       "Das kleinstmögliche Gefälle bei DN  300 ist   0.05%.",
       "    0.05"},
      // Entered again: the stored slope, diameter and lower level are not offered.
      {"alter Kanal",
       [] {
         AnzahlKanaele = 1;
         Kanal& k = Kanaele(1);
         k.Laenge = 100.0L;
         k.kb = 0.0015L;
         k.Fl2 = 1.0L;
         k.Gel_o = 102.0L;
         k.Gel_u = 101.0L;
         k.Rohr_u = 90.0L;
         k.DN = 0.8L;
         k.Js = 0.03L;
       },
       {"1", "", "", "", "", "", "", "", "", "", "100", ""},
       "Das kleinstmögliche Gefälle bei DN  300 ist  12.00%.",
       "   12.00"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    f.vorher();
    auto bilder = Bilder(Dialog(f.antworten));
    EXPECT_EQ(code_, 100);
    ASSERT_EQ(bilder.size(), 2u);
    EXPECT_EQ(bilder[1], Iterationskopf() + Zeilen({f.ersteZeile}) + Label40(Gefaelle) + " [" +
                             f.gefaelle + "] :" + Ausgelaufen);
  }
}

// The floor proposal 0.05 is accepted with ENTER; 1 ha needs 800 mm at that slope.
TEST_F(Entwurf, MindestgefaelleMitEnterAngenommen) {
  auto bilder = Bilder(Dialog({"", "0", "100", "", "1", "", "", "", "", "102", "98.8", "101", ""}));
  ASSERT_EQ(bilder.size(), 2u);
  EXPECT_EQ(bilder[1],
            Iterationskopf() + Zeilen({"Das kleinstmögliche Gefälle bei DN  300 ist   0.05%."}) +
                Frage(Gefaelle, "    0.05", "") +
                Zeilen({"", "Die kleinstmögliche Nennweite bei diesem Gefälle ist DN  800.",
                        "Das topografisch kleinstmögliche Gefälle ist dabei -5.00%.", ""}) +
                Label40(DNLabel) + " [  800.00] :" + Ausgelaufen);
  EXPECT_EQ(Kanaele(1).Js.wert(), Float48(Float48(0.05L) / 1000.0L).wert());
}

// The ladder at 12 per mille: the capacities of 450 and 900 mm are just
// exceeded, so the next candidates, 500 and 1000 mm, are found; 1000 ha
// exceed even 2000 mm, where the search stops; no flow at all takes 300 mm.
TEST_F(Entwurf, Nennweitenleiter) {
  struct Fall {
    const char* ha;
    const char* ew;
    long double regen;  // r15
    const char* dn;     // the diameter found, in its 5 columns
    const char* topografisch;
  };
  const Fall faelle[] = {
      {"4", "", 110, "  500", "10.00"},     // 349.51 l/s: 450 mm carry 314.26
      {"25", "", 110, " 1000", " 5.00"},    // 2184.46 l/s: 900 mm carry 1955.82
      {"1000", "", 110, " 2000", "-5.00"},  // 87378.31 l/s: 2000 mm carry 15903.49
      {"1", "0", 0, "  300", "12.00"},      // Qgesamt 0
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.ha);
    SetUp();
    r15 = f.regen;
    auto bilder = Bilder(Dialog(Und(OhneZufluss(f.ha, f.ew), {""})));
    ASSERT_EQ(bilder.size(), 2u);
    EXPECT_EQ(bilder[1],
              Iterationskopf() + Zeilen({"Das kleinstmögliche Gefälle bei DN  300 ist  12.00%."}) +
                  Frage(Gefaelle, "   12.00", "") +
                  Zeilen({"",
                          std::string("Die kleinstmögliche Nennweite bei diesem Gefälle ist DN") +
                              f.dn + ".",
                          std::string("Das topografisch kleinstmögliche Gefälle ist dabei ") +
                              f.topografisch + "%.",
                          ""}) +
                  Label40(DNLabel) + " [" + std::string(f.dn) + ".00" + "] :" + Ausgelaufen);
  }
}

}  // namespace
}  // namespace kanalnetz::test
