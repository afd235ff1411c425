// The longitudinal section: the drawing of the fixture's path 1-2-3 checked
// point by point against the levels of its manholes, well-formed and
// rendered by a real SVG renderer, the overloaded reach marked, text made
// safe for XML, and a path that cannot be drawn.
#include "plan/laengsschnitt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "plan/netz.h"
#include "project/projekt.h"
#include "support/lauf.h"

namespace kanalnetz::test {
namespace {

using Punkte = std::vector<std::pair<double, double>>;

// The points of the polyline with the given id.
Punkte Polylinie(const std::string& svg, const std::string& id) {
  std::size_t an = svg.find("<polyline id=\"" + id + "\"");
  EXPECT_NE(an, std::string::npos) << id;
  if (an == std::string::npos) return {};
  std::size_t p = svg.find("points=\"", an) + 8;
  std::string liste = svg.substr(p, svg.find('"', p) - p);
  Punkte punkte;
  const char* c = liste.c_str();
  char* ende = nullptr;
  for (;;) {
    double x = std::strtod(c, &ende);
    if (ende == c) break;
    EXPECT_EQ(*ende, ',');
    c = ende + 1;
    double y = std::strtod(c, &ende);
    punkte.emplace_back(x, y);
    c = ende;
  }
  return punkte;
}

// The drawing of the fixture's path: 200 m over 1000 pixels (5 px per m);
// levels from 100 m (the lowest, the invert 100.65 at the outlet) to 105 m
// (the ground at the top): 80 px per m would fit 400 px, 16 times the
// horizontal scale, so the exaggeration is 10 and a metre of height is 50 px.
double X(double station) {
  return 110.0 + 5.0 * station;
}
double Y(double hoehe) {
  return 125.0 + (105.0 - hoehe) * 50.0;
}

void ErwartePunkte(const Punkte& ist, const Punkte& soll, const std::string& id) {
  ASSERT_EQ(ist.size(), soll.size()) << id;
  for (std::size_t i = 0; i < soll.size(); ++i) {
    EXPECT_NEAR(ist[i].first, soll[i].first, 0.006) << id << " point " << i;
    EXPECT_NEAR(ist[i].second, soll[i].second, 0.006) << id << " point " << i;
  }
}

std::string Zeichnung(const std::vector<int>& strang, const std::string& projekt = "netz") {
  std::string svg, fehler;
  EXPECT_TRUE(plan::LaengsschnittSvg(strang, projekt, svg, fehler)) << fehler;
  return svg;
}

bool Vorhanden(const char* befehl) {
  return std::system((std::string("command -v ") + befehl + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(Laengsschnitt, LinienTreffenDieHoehenAnDenSchaechten) {
  BeispielNetz();
  ASSERT_EQ(plan::Hauptstrang(3), (std::vector<int>{1, 2, 3}));
  std::string svg = Zeichnung({1, 2, 3});
  // Two points per reach: its upper end, then its lower end.
  ErwartePunkte(Polylinie(svg, "gelaende"),
                {{X(0), Y(105.0)},
                 {X(100), Y(104.0)},
                 {X(100), Y(104.0)},
                 {X(150), Y(103.5)},
                 {X(150), Y(103.5)},
                 {X(200), Y(103.0)}},
                "gelaende");
  // Inverts: pipe level minus DN (0.30, 0.30, 0.25).
  ErwartePunkte(Polylinie(svg, "sohle"),
                {{X(0), Y(102.7)},
                 {X(100), Y(101.7)},
                 {X(100), Y(101.7)},
                 {X(150), Y(101.2)},
                 {X(150), Y(101.15)},
                 {X(200), Y(100.65)}},
                "sohle");
  ErwartePunkte(Polylinie(svg, "scheitel"),
                {{X(0), Y(103.0)},
                 {X(100), Y(102.0)},
                 {X(100), Y(102.0)},
                 {X(150), Y(101.5)},
                 {X(150), Y(101.4)},
                 {X(200), Y(100.9)}},
                "scheitel");
  // Water levels: invert plus hges (0.15, 0.30, 0.12) and plus htr (0.02,
  // 0.03, 0.04).
  ErwartePunkte(Polylinie(svg, "wasserspiegel-gesamt"),
                {{X(0), Y(102.85)},
                 {X(100), Y(101.85)},
                 {X(100), Y(102.0)},
                 {X(150), Y(101.5)},
                 {X(150), Y(101.27)},
                 {X(200), Y(100.77)}},
                "wasserspiegel-gesamt");
  ErwartePunkte(Polylinie(svg, "wasserspiegel-trocken"),
                {{X(0), Y(102.72)},
                 {X(100), Y(101.72)},
                 {X(100), Y(101.73)},
                 {X(150), Y(101.23)},
                 {X(150), Y(101.19)},
                 {X(200), Y(100.69)}},
                "wasserspiegel-trocken");
  EXPECT_NE(svg.find(">Überhöhung 10-fach"), std::string::npos);
  EXPECT_NE(svg.find("Längsschnitt netz: Kanal 1 bis 3"), std::string::npos);
}

TEST(Laengsschnitt, UeberlasteterKanalFaelltAuf) {
  BeispielNetz();
  std::string svg = Zeichnung({1, 2, 3});
  auto rohr = [&svg](int i) {
    std::size_t an = svg.find("<polygon id=\"rohr-" + std::to_string(i) + "\"");
    EXPECT_NE(an, std::string::npos) << i;
    return svg.substr(an, svg.find('>', an) - an);
  };
  EXPECT_NE(rohr(2).find("class=\"ueberlastet\""), std::string::npos);
  EXPECT_EQ(rohr(1).find("ueberlastet"), std::string::npos);
  EXPECT_EQ(rohr(3).find("ueberlastet"), std::string::npos);
  // Reach 2's label says so; the legend explains the colour once.
  EXPECT_NE(svg.find("<tspan x=\"735.00\" y=\"113.00\">überlastet</tspan>"), std::string::npos);
}

TEST(Laengsschnitt, StreifenNenntStationGelaendeSohleUndGrabentiefe) {
  BeispielNetz();
  std::string svg = Zeichnung({1, 2, 3});
  std::size_t an = svg.find("<g id=\"streifen\">");
  ASSERT_NE(an, std::string::npos);
  std::string streifen = svg.substr(an, svg.find("</g>", an) - an);
  // At the manhole between reaches 2 and 3 the invert steps from 101.20
  // (arriving) to 101.15 (leaving), and the trench depth from 2.30 to 2.35.
  for (const char* text : {">0.00<", ">100.00<", ">150.00<", ">200.00<", ">105.00<", ">104.00<",
                           ">103.50<", ">103.00<", ">102.70<", ">101.70<", ">101.20 / 101.15<",
                           ">100.65<", ">2.30<", ">2.30 / 2.35<", ">2.35<"})
    EXPECT_NE(streifen.find(text), std::string::npos) << text;
}

TEST(Laengsschnitt, WohlgeformtUndVonEinemSvgProgrammGezeichnet) {
  TempVerzeichnis dir;
  BeispielNetz();
  SchreibeDatei("netz.svg", Zeichnung({1, 2, 3}, "Netz <Süd> & \"Nord\""));
  if (Vorhanden("xmllint")) {
    EXPECT_EQ(std::system("xmllint --noout netz.svg"), 0);
  }
  if (!Vorhanden("rsvg-convert")) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
  ASSERT_EQ(std::system("rsvg-convert -o netz.png netz.svg"), 0);
  std::string png = LiesDatei("netz.png");
  ASSERT_GT(png.size(), 1000u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  // Width 110 + 1000 + 40; height 125 + 250 (the drawing) + 30 + 4 strip
  // rows of 90 + 50.
  auto zahl = [&png](std::size_t an) {
    return (static_cast<unsigned char>(png[an]) << 24) |
           (static_cast<unsigned char>(png[an + 1]) << 16) |
           (static_cast<unsigned char>(png[an + 2]) << 8) | static_cast<unsigned char>(png[an + 3]);
  };
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(zahl(16), 1150u);
  EXPECT_EQ(zahl(20), 815u);
}

// 1000 pixels for a short path; a short reach widens the drawing to 70
// pixels for it, up to 20000 pixels; the margins add 150.
TEST(Laengsschnitt, KurzerKanalMachtDieZeichnungBreiter) {
  struct {
    long double laenge1, laenge2;
    const char* breite;
  } faelle[] = {
      {100.0L, 50.0L, "1150.00"},   // 200 m at 5 px/m: reach 2 and 3 get 250 px
      {1000.0L, 5.0L, "14920.00"},  // 1055 m at 70 px per 5 m
      {1000.0L, 0.5L, "20150.00"},  // 140 px/m would give 147070 px
  };
  for (const auto& f : faelle) {
    BeispielNetz();
    Kanaele(1).Laenge = f.laenge1;
    Kanaele(2).Laenge = f.laenge2;
    std::string svg = Zeichnung({1, 2, 3});
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                       std::string(f.breite) + "\""),
              std::string::npos)
        << f.breite;
  }
}

TEST(Laengsschnitt, ExtremeWerteBleibenEndlicheZahlen) {
  TempVerzeichnis dir;
  BeispielNetz();
  Kanaele(1).Laenge = 3e-30L;
  Kanaele(2).Gel_u = 1.7e38L;
  Kanaele(3).Rohr_u = -1.7e38L;
  std::string svg = Zeichnung({1, 2, 3});
  for (const char* schlecht : {"nan", "inf", "NaN", "Inf"})
    EXPECT_EQ(svg.find(schlecht), std::string::npos) << schlecht;
  SchreibeDatei("extrem.svg", svg);
  if (Vorhanden("xmllint")) {
    EXPECT_EQ(std::system("xmllint --noout extrem.svg"), 0);
  }
  // Every level of the path the same and so large that one metre more is
  // lost in the rounding: the range is still above zero.
  Kanal& k = Kanaele(1);
  k.Gel_o = k.Gel_u = k.Rohr_o = k.Rohr_u = -5.6e29L;
  k.DN = k.hges = k.htr = 0.0L;
  svg = Zeichnung({1});
  for (const char* schlecht : {"nan", "inf", "NaN", "Inf"})
    EXPECT_EQ(svg.find(schlecht), std::string::npos) << schlecht;
  EXPECT_NE(svg.find(">Überhöhung "), std::string::npos);
}

TEST(Laengsschnitt, OhneLaengeKeinLaengsschnitt) {
  BeispielNetz();
  Kanaele(2).Laenge = 0.0L;
  std::string svg, fehler;
  EXPECT_FALSE(plan::LaengsschnittSvg({1, 2, 3}, "netz", svg, fehler));
  EXPECT_EQ(fehler, "Kanal 2 hat keine Länge über 0; der Längsschnitt ist nicht möglich.");
  EXPECT_EQ(svg, "");
}

TEST(Laengsschnitt, TextFuerXml) {
  struct {
    std::string roh;
    std::string xml;
  } faelle[] = {
      {"a&b<c>\"d\"", "a&amp;b&lt;c&gt;&quot;d&quot;"},
      {"Größe ü. NN ‰", "Größe ü. NN ‰"},
      {"\xff", "\uFFFD"},                                // not UTF-8
      {"a\x01z", "a\uFFFDz"},                            // a control character XML forbids
      {"Tab\tLF\n", "Tab\tLF\n"},                        // allowed
      {"\xc0\xaf", "\uFFFD\uFFFD"},                      // an overlong "/"
      {"\xe2\x82", "\uFFFD\uFFFD"},                      // cut off
      {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xf4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},          // four bytes, well formed
  };
  for (const auto& f : faelle) EXPECT_EQ(plan::XmlText(f.roh), f.xml) << f.roh;
}

}  // namespace
}  // namespace kanalnetz::test
