// The longitudinal section: the lines of the fixture's path 1-2-3 checked
// point by point against the levels of its manholes; the plan scale and the
// width it gives; a path of very short and long reaches with long values,
// whose every text is given a box from its font size and length and checked
// against every other text, its cell and every line; the values of both
// bands; the legend against the section's styles; the overloaded reach;
// rendering by a real SVG renderer; text made safe for XML; and a path that
// cannot be drawn.
#include "drawing/laengsschnitt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "drawing/xmltext.h"
#include "network/netz.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "project/zahlen.h"
#include "support/lauf.h"
#include "support/netzfixture.h"
#include "support/svgbild.h"

namespace kanalnetz::test {
namespace {

// --- networks -------------------------------------------------------------------

std::string Zeichnung(const std::vector<int>& strang, const std::string& projekt = "netz") {
  std::string svg, fehler;
  EXPECT_TRUE(plan::LaengsschnittSvg(Dialogprojekt(), strang, projekt, svg, fehler)) << fehler;
  return svg;
}

void Setze(int i, long double laenge, long double dn, long double js, long double gelO,
           long double gelU, long double rohrO, long double rohrU, long double qg, long double qv,
           long double hges, long double htr) {
  Kanal& k = Kanaele(i);
  k.AnzZufluesse = 0;
  k.Laenge = laenge;
  k.l_ges = laenge;
  k.Fl2 = 1.0L;
  k.DN = dn;
  k.Js = js;
  k.Gel_o = gelO;
  k.Gel_u = gelU;
  k.Rohr_o = rohrO;
  k.Rohr_u = rohrU;
  k.Qgesamt = qg;
  k.Qvoll = qv;
  k.hges = hges;
  k.htr = htr;
  k.kb = 0.0015L;
}

// A path of four reaches, numbers of up to three digits, levels above
// 1000 m and flows above 1000 l/s: 12 (200 m), 150 (1 m, overloaded), 151
// (200 m) and 200 (8 m). At the manhole from 12 to 150 the crown rises
// 0.10 m with DN 800 to 1000 (the invert steps down 0.10 m), from 151 to 200
// the crown rises 0.11 m with DN 1000 to 1200.
const std::vector<int> KurzUndLang = {12, 150, 151, 200};
void KurzUndLangNetz() {
  LeeresProjekt();
  AnzahlKanaele = 200;
  Setze(12, 200.0L, 0.8L, 0.005L, 1012.35L, 1011.20L, 1010.00L, 1009.00L, 1.23456L, 2.34567L, 0.5L,
        0.1L);
  Setze(150, 1.0L, 1.0L, 0.01L, 1011.20L, 1011.18L, 1009.10L, 1009.09L, 1.3L, 1.2L, 1.0L, 0.15L);
  Setze(151, 200.0L, 1.0L, 0.004L, 1011.18L, 1010.00L, 1009.09L, 1008.29L, 1.35L, 2.0L, 0.7L,
        0.12L);
  Setze(200, 8.0L, 1.2L, 0.005L, 1010.00L, 1009.96L, 1008.40L, 1008.36L, 1.4L, 3.0L, 0.6L, 0.1L);
}

// Thirty reaches of 40 m in a row, DN 300 to 1000, every fifth overloaded.
std::vector<int> DreissigKanaele() {
  LeeresProjekt();
  AnzahlKanaele = 30;
  std::vector<int> strang;
  long double rohr = 120.0L, gelaende = 122.5L;
  for (int i = 1; i <= 30; ++i) {
    long double dn = 0.3L + 0.025L * (i - 1);
    long double js = i % 3 == 0 ? 0.002L : 0.004L;
    long double qv = 0.1L + 0.05L * i;
    long double qg = i % 5 == 0 ? qv * 1.1L : qv * 0.7L;
    Setze(i, 40.0L, dn, js, gelaende, gelaende - 0.12L, rohr, rohr - 40.0L * js, qg, qv,
          dn * (i % 5 == 0 ? 1.0L : 0.6L), dn * 0.15L);
    rohr -= 40.0L * js + (i % 4 == 0 ? 0.05L : 0.0L);
    gelaende -= 0.12L;
    strang.push_back(i);
  }
  return strang;
}

// Ten reaches of 1.5 m between two long ones (500 m and 300 m): a cluster of
// manholes and reaches far too short for their values. `amEnde`: the cluster
// at the downstream end of the path, after one of 800 m, where the values of
// the short reaches must stand to the left of their lines.
std::vector<int> GedraengteKanaele(bool amEnde = false) {
  LeeresProjekt();
  AnzahlKanaele = 12;
  std::vector<int> strang;
  long double rohr = 250.0L;
  for (int i = 1; i <= 12; ++i) {
    long double laenge = amEnde    ? (i == 1 ? 800.0L : 1.5L)
                         : i == 1  ? 500.0L
                         : i == 12 ? 300.0L
                                   : 1.5L;
    long double js = 0.003L, dn = i < 7 ? 0.4L : 0.5L;
    Setze(i, laenge, dn, js, rohr + 2.5L, rohr + 2.5L - laenge * js, rohr, rohr - laenge * js,
          0.1L * i, 0.25L + 0.1L * i, 0.6L * dn, 0.1L * dn);
    rohr -= laenge * js + (i == 6 ? 0.1L : 0.0L);
    strang.push_back(i);
  }
  return strang;
}

// --- the lines of the section ---------------------------------------------------

using Punkte = std::vector<std::pair<double, double>>;

Punkte Polylinie(const std::string& svg, const std::string& id) {
  std::vector<Element> e = Elemente(svg);
  const Element* p = MitId(e, id);
  return p ? PunkteVon(Wert(*p, "points")) : Punkte{};
}

// The fixture's path: 200 m, at 1:500 757 pixels would be over 1000, so the
// plan scale is 1:1000, 96 / 0.0254 / 1000 = 3.7795 pixels per metre.
// Levels from 100 m (under the invert 100.65 at the outlet) to 105 m (the
// ground at the top): 250 / 5 / 3.7795 = 13.2, so the exaggeration is 10
// (heights 1:100) and a metre of height is 37.80 pixels.
constexpr double Kx = 96.0 / 0.0254 / 1000.0;
double X(double station) {
  return 170.0 + Kx * station;
}
double Y(double hoehe) {
  return 84.0 + (105.0 - hoehe) * 10.0 * Kx;
}

void ErwartePunkte(const Punkte& ist, const Punkte& soll, const std::string& id) {
  ASSERT_EQ(ist.size(), soll.size()) << id;
  for (std::size_t i = 0; i < soll.size(); ++i) {
    EXPECT_NEAR(ist[i].first, soll[i].first, 0.006) << id << " point " << i;
    EXPECT_NEAR(ist[i].second, soll[i].second, 0.006) << id << " point " << i;
  }
}

TEST(Laengsschnitt, LinienTreffenDieHoehenAnDenSchaechten) {
  BeispielNetz();
  ASSERT_EQ(plan::Hauptstrang(Dialogprojekt(), 3), (std::vector<int>{1, 2, 3}));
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
  EXPECT_NE(svg.find(">Längen 1:1000, Höhen 1:100 (Überhöhung 10-fach)<"), std::string::npos);
  EXPECT_NE(svg.find(">Längsschnitt netz: Kanal 1 bis 3<"), std::string::npos);
}

// The model computes no level above the crown: a depth beyond DN (a damaged
// record, or what an overloaded reach would need) is drawn at the crown, a
// negative one at the invert.
TEST(Laengsschnitt, WasserspiegelNieUeberDemScheitel) {
  BeispielNetz();
  Kanaele(2).hges = 0.45L;
  Kanaele(3).htr = -0.1L;
  std::string svg = Zeichnung({1, 2, 3});
  Punkte gesamt = Polylinie(svg, "wasserspiegel-gesamt");
  ASSERT_EQ(gesamt.size(), 6u);
  EXPECT_NEAR(gesamt[2].second, Y(102.0), 0.006);
  EXPECT_NEAR(gesamt[3].second, Y(101.5), 0.006);
  Punkte trocken = Polylinie(svg, "wasserspiegel-trocken");
  ASSERT_EQ(trocken.size(), 6u);
  EXPECT_NEAR(trocken[4].second, Y(101.15), 0.006);
  EXPECT_NEAR(trocken[5].second, Y(100.65), 0.006);
}

// The highest water levels of the Überstau check over the fixture's path
// (manholes at stations 0, 100, 150 and 200): each reach's two points at
// the levels of its manholes, above the crown where the manhole is
// surcharged, at the reach's own invert where the level lies below it
// (reach 2 arrives at 101.20, reach 3 leaves at 101.15), held within the
// level range (100 to 105 m); an end without a level has no point. A
// flooded manhole (the one at station 100) has its triangle's tip on its
// ground, 104.00. Nothing else of the drawing moves: without the line and
// the triangle it is the drawing without the levels.
TEST(Laengsschnitt, HoechsterWasserspiegelUndUeberflutung) {
  BeispielNetz();
  struct Fall {
    const char* name;
    std::vector<plan::Hoechststand> staende;  // by reach number
    Punkte linie;
    std::vector<double> dreiecke;  // the stations of the flooded manholes
  };
  const Fall faelle[] = {
      {"eingestaut und überflutet",
       {{}, {103.5L, 104.0L, false, true}, {104.0L, 101.0L, true, false}, {101.0L, std::nullopt}},
       {{X(0), Y(103.5)},
        {X(100), Y(104.0)},
        {X(100), Y(104.0)},
        {X(150), Y(101.2)},
        {X(150), Y(101.15)}},
       {100}},
      {"über dem Höhenbereich",
       {{}, {110.0L, 103.0L}, {}, {101.0L, 100.9L}},
       {{X(0), Y(105.0)}, {X(100), Y(103.0)}, {X(150), Y(101.15)}, {X(200), Y(100.9)}},
       {}},
      // Only the lower end of the outlet reach floods (a fixed stage above
      // its ground); the triangle stands on the outlet's ground.
      {"am Auslass",
       {{}, {}, {}, {std::nullopt, 103.0L, false, true}},
       {{X(200), Y(103.0)}},
       {200}},
  };
  const std::string ohne = Zeichnung({1, 2, 3});
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    plan::LaengsschnittOptionen o;
    o.hoechststaende = &f.staende;
    std::string svg, fehler;
    ASSERT_TRUE(plan::LaengsschnittSvg(Dialogprojekt(), {1, 2, 3}, "netz", svg, fehler, o));
    ErwartePunkte(Polylinie(svg, "wasserspiegel-max"), f.linie, "wasserspiegel-max");
    std::vector<Element> e = Elemente(svg);
    std::vector<double> dreiecke;
    for (const Element& x : e) {
      if (x.name != "polygon" || Wert(x, "class") != "ueberflutet") continue;
      const Punkte p = PunkteVon(Wert(x, "points"));
      ASSERT_EQ(p.size(), 3u);
      // Its tip on the ground, the triangle above it.
      const double station = (p[0].first - 170.0) / Kx;
      const double gelaende = station < 50    ? 105.0
                              : station < 125 ? 104.0
                              : station < 175 ? 103.5
                                              : 103.0;
      EXPECT_NEAR(p[0].second, Y(gelaende), 0.006);
      EXPECT_LT(p[1].second, p[0].second);
      EXPECT_LT(p[2].second, p[0].second);
      dreiecke.push_back(station);
    }
    ASSERT_EQ(dreiecke.size(), f.dreiecke.size());
    for (std::size_t i = 0; i < dreiecke.size(); ++i) EXPECT_NEAR(dreiecke[i], f.dreiecke[i], 0.01);
    // Taken out again, the drawing is the one without the levels.
    std::string zurueck = svg;
    for (const std::string anfang :
         {"<polyline id=\"wasserspiegel-max\"", "<polygon class=\"ueberflutet\""})
      for (std::size_t a; (a = zurueck.find(anfang)) != std::string::npos;)
        zurueck.erase(a, zurueck.find('\n', a) + 1 - a);
    EXPECT_EQ(zurueck, ohne);
  }
}

// --- scales and width -----------------------------------------------------------

// The plan scale is chosen for the whole path; a short reach never widens
// the drawing. The canvas adds the head column of 170 and 20 pixels at the
// right.
TEST(Laengsschnitt, MassstabFuerDenGanzenStrang) {
  struct {
    long double laenge[3];
    double breite;  // of the section
    const char* massstab;
  } faelle[] = {
      // 200 m: 1:500 would give 1512 pixels, 1:1000 gives 755.91; 250 / 5
      // / 3.78 = 13.2, so 10-fach
      {{100.0L, 50.0L, 50.0L}, 755.91, "Längen 1:1000, Höhen 1:100 (Überhöhung 10-fach)"},
      // 158 m with a reach of 8 m: still 1:1000, 597.17 pixels
      {{100.0L, 8.0L, 50.0L}, 597.17, "Längen 1:1000, Höhen 1:100 (Überhöhung 10-fach)"},
      // 1050.5 m with a reach of 0.5 m: 1:2500 would give 1588 pixels,
      // 1:5000 gives 794.08; 250 / 5 / 0.756 = 66.1, so 50-fach
      {{1000.0L, 0.5L, 50.0L}, 794.08, "Längen 1:5000, Höhen 1:100 (Überhöhung 50-fach)"},
      // 30 m: 1:100 would give 1134 pixels, 1:200 gives 566.93; 250 / 5 /
      // 18.9 = 2.6, so 2-fach
      {{10.0L, 10.0L, 10.0L}, 566.93, "Längen 1:200, Höhen 1:100 (Überhöhung 2-fach)"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.massstab);
    BeispielNetz();
    for (int i : {1, 2, 3}) Kanaele(i).Laenge = f.laenge[i - 1];
    std::string svg = Zeichnung({1, 2, 3});
    EXPECT_NEAR(SvgZahl(svg, "width"), 170.0 + f.breite + 20.0, 0.006);
    EXPECT_NE(svg.find(">" + std::string(f.massstab) + "<"), std::string::npos);
  }
}

// The fixture with the 1 m reach: 409 m; 1:1000 would give 1546 pixels,
// 1:2000 gives 409 × 1.88976 = 772.91. The values of the 1 m reach are led
// out to the left (there is no room to the right), so the canvas stays
// 170 + 772.91 + 20 wide. Levels from 1007 (the invert 1007.16) to 1013
// (ground 1012.35): 250 / 6 / 1.89 = 22.0, so the exaggeration is 20.
TEST(Laengsschnitt, BreiteMitDemKurzenKanal) {
  KurzUndLangNetz();
  std::string svg = Zeichnung(KurzUndLang);
  EXPECT_NE(svg.find(">Längen 1:2000, Höhen 1:100 (Überhöhung 20-fach)<"), std::string::npos);
  EXPECT_NEAR(SvgZahl(svg, "width"), 962.91, 0.006);
  // The width and height attributes and the viewBox agree.
  std::size_t v = svg.find("viewBox=\"0 0 ");
  ASSERT_NE(v, std::string::npos);
  char* ende = nullptr;
  double w = std::strtod(svg.c_str() + v + 13, &ende);
  double h = std::strtod(ende, nullptr);
  EXPECT_EQ(w, SvgZahl(svg, "width"));
  EXPECT_EQ(h, SvgZahl(svg, "height"));
  // A path of thirty reaches needs 48 pixels each: 1440; 1200 m at 1:2500
  // would give 1814, at 1:5000 907.09.
  std::string dreissig = Zeichnung(DreissigKanaele());
  EXPECT_NEAR(SvgZahl(dreissig, "width"), 170.0 + 907.09 + 20.0, 0.006);
}

// The scale bar: a round length of 80 to 200 pixels in two fields.
TEST(Laengsschnitt, Massstabsleiste) {
  BeispielNetz();
  std::vector<Element> e = Elemente(Zeichnung({1, 2, 3}));
  std::vector<std::string> texte;
  std::vector<double> breiten;
  for (const Element& x : e) {
    if (x.gruppe != "massstabsleiste") continue;
    if (x.name == "text") texte.push_back(x.inhalt);
    if (x.name == "rect") breiten.push_back(Zahl(x, "width"));
  }
  // 200 / 3.78 = 52.9 m at most: 50 m, 189 pixels.
  EXPECT_EQ(texte, (std::vector<std::string>{"0", "25", "50 m"}));
  ASSERT_EQ(breiten.size(), 2u);
  EXPECT_NEAR(breiten[0] + breiten[1], 50.0 * Kx, 0.01);
}

// --- text placement -------------------------------------------------------------

TEST(Laengsschnitt, KeinTextUeberEinemAnderenOderEinerLinie) {
  KurzUndLangNetz();
  {
    SCOPED_TRACE("short and long reaches");
    ErwarteSaubereTexte(Zeichnung(KurzUndLang, "Ortsnetz Oberdorf-Unterdorf, Hauptsammler"));
  }
  BeispielNetz();
  {
    SCOPED_TRACE("path 1-2-3");
    ErwarteSaubereTexte(Zeichnung({1, 2, 3}));
  }
  {
    SCOPED_TRACE("thirty reaches");
    ErwarteSaubereTexte(Zeichnung(DreissigKanaele()));
  }
  {
    SCOPED_TRACE("a cluster of short reaches");
    ErwarteSaubereTexte(Zeichnung(GedraengteKanaele()));
  }
  {
    SCOPED_TRACE("a cluster of short reaches at the outlet");
    ErwarteSaubereTexte(Zeichnung(GedraengteKanaele(true)));
  }
  // A name longer than the canvas is never cut: the title takes as many
  // lines as it needs, each on the canvas, and the drawing moves down under
  // them. A name of wide capitals is measured at a full em per character
  // (14 px for the title), so every line ends on the canvas whatever the
  // sans-serif font: the title starts at x = 8 and leaves 8 px at the right.
  BeispielNetz();
  const std::string einzeilig = Zeichnung({1, 2, 3});
  for (const char* buchstabe : {"N", "W", "Ä", "M"}) {
    std::string name;
    for (int i = 0; i < 200; ++i) name += buchstabe;
    const std::string svg = Zeichnung({1, 2, 3}, name);
    SCOPED_TRACE(buchstabe);
    ErwarteSaubereTexte(svg);
    std::vector<std::string> zeilen;
    for (const Element& t : Texte(Elemente(svg)))
      if (Wert(t, "id").rfind("titel", 0) == 0) zeilen.push_back(t.inhalt);
    ASSERT_GT(zeilen.size(), 2u);
    std::string titel;
    for (const std::string& z : zeilen) titel += titel.empty() ? z : " " + z;
    // The name may be broken within: its pieces stand in the lines whole.
    std::string ohneLuecken;
    for (char c : titel)
      if (c != ' ') ohneLuecken += c;
    EXPECT_EQ(ohneLuecken, "Längsschnitt" + name + ":Kanal1bis3");
    const long double breite = SvgZahl(svg, "width");
    for (const std::string& z : zeilen) {
      // The name's letters in the line, the program's text beside them.
      std::size_t nameZeichen = 0;
      for (std::size_t f = z.find(buchstabe); f != std::string::npos; f = z.find(buchstabe, f + 1))
        ++nameZeichen;
      const std::size_t zeichen = Zeichenzahl(z);
      EXPECT_LE(8.0L + nameZeichen * 14.0L + (zeichen - nameZeichen) * 0.62L * 14.0L,
                breite - 8.0L)
          << z;
    }
    // The scales and everything under them stand lower by the further lines.
    EXPECT_NEAR(SvgZahl(svg, "height") - SvgZahl(einzeilig, "height"),
                18.0 * static_cast<double>(zeilen.size() - 1), 0.006);
  }
}

// The same on a narrow canvas with a low level range, as a drawing laid out
// for a page: path 1-2-3 (200 m) at most 290 pixels long needs 1:5000
// (1:2500 would give 302), 151.18 pixels, on a canvas of at least 440; the
// 5 m of levels within 170 pixels: 170 / 5 / 0.756 = 45, so 20-fach.
TEST(Laengsschnitt, SchmalUndNiedrigEbensoSauber) {
  plan::LaengsschnittOptionen schmal;
  schmal.breite = 290.0L;
  schmal.hoehe = 170.0L;
  schmal.mindestBreite = 440.0L;
  auto zeichnung = [&](const std::vector<int>& strang) {
    std::string svg, fehler;
    EXPECT_TRUE(plan::LaengsschnittSvg(Dialogprojekt(), strang, "netz", svg, fehler, schmal))
        << fehler;
    return svg;
  };
  BeispielNetz();
  std::string svg = zeichnung({1, 2, 3});
  EXPECT_NEAR(SvgZahl(svg, "width"), 440.0, 0.006);
  EXPECT_NE(svg.find(">Längen 1:5000, Höhen 1:250 (Überhöhung 20-fach)<"), std::string::npos);
  {
    SCOPED_TRACE("path 1-2-3");
    ErwarteSaubereTexte(svg);
  }
  KurzUndLangNetz();
  {
    SCOPED_TRACE("short and long reaches");
    ErwarteSaubereTexte(zeichnung(KurzUndLang));
  }
  {
    SCOPED_TRACE("thirty reaches");
    ErwarteSaubereTexte(zeichnung(DreissigKanaele()));
  }
  {
    SCOPED_TRACE("a cluster of short reaches");
    ErwarteSaubereTexte(zeichnung(GedraengteKanaele()));
  }
}

// A reach value in its cell: centred on the reach; across where it fits,
// upwards where only that fits, abbreviated where only the short form fits.
TEST(Laengsschnitt, KanalwerteInIhrerZelle) {
  KurzUndLangNetz();
  std::vector<Element> e = Elemente(Zeichnung(KurzUndLang));
  const double kx = 96.0 / 0.0254 / 2000.0;
  std::map<std::string, const Element*> werte;
  for (const Element& t : e)
    if (t.name == "text" && t.gruppe == "band-kanaele" && t.attribute.count("data-kanal"))
      werte[Wert(t, "data-zeile") + " " + Wert(t, "data-kanal")] = &t;
  auto mitte = [&](double von, double bis) { return 170.0 + kx * (von + bis) / 2.0; };
  struct {
    const char* wert;
    double von, bis;
    bool gedreht;
  } faelle[] = {
      {"laenge 12", 0.0, 200.0, false},
      {"abfluss 151", 201.0, 401.0, false},
      // 8 m are 15.1 pixels: every value upwards
      {"kanal 200", 401.0, 409.0, true},
      {"abfluss 200", 401.0, 409.0, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wert);
    ASSERT_TRUE(werte.count(f.wert));
    Kasten k = KastenVon(*werte[f.wert]);
    EXPECT_NEAR((k.links + k.rechts) / 2.0, mitte(f.von, f.bis), 0.01);
    EXPECT_EQ(Wert(*werte[f.wert], "transform").empty(), !f.gedreht);
  }
}

// --- the values of the bands ----------------------------------------------------

TEST(Laengsschnitt, WerteDerBaender) {
  KurzUndLangNetz();
  std::vector<Element> e = Elemente(Zeichnung(KurzUndLang));
  // Manholes: 0 at station 0, 1 between 12 and 150, 2 between 150 and 151,
  // 3 between 151 and 200, 4 at the end. Depth = ground - crown + DN.
  std::map<std::string, std::string> schacht;
  std::vector<std::pair<std::string, Kasten>> folge;  // per row, in order
  for (const Element& t : e) {
    if (t.name != "text" || t.gruppe != "band-schaechte" || !t.attribute.count("data-zeile"))
      continue;
    std::string schluessel =
        Wert(t, "data-zeile") + " " + Wert(t, "data-schacht") + " " + Wert(t, "data-seite");
    EXPECT_EQ(schacht.count(schluessel), 0u) << schluessel;
    schacht[schluessel] = t.inhalt;
    folge.emplace_back(Wert(t, "data-zeile"), KastenVon(t));
  }
  const std::map<std::string, std::string> sollSchacht = {
      {"station 0 ab", "0,00"},        {"station 1 beide", "200,00"},
      {"station 2 beide", "201,00"},   {"station 3 beide", "401,00"},
      {"station 4 an", "409,00"},      {"gelaende 0 ab", "1012,35"},
      {"gelaende 1 beide", "1011,20"}, {"gelaende 2 beide", "1011,18"},
      {"gelaende 3 beide", "1010,00"}, {"gelaende 4 an", "1009,96"},
      {"scheitel 0 ab", "1010,00"},    {"scheitel 1 an", "1009,00"},
      {"scheitel 1 ab", "1009,10"},    {"scheitel 2 beide", "1009,09"},
      {"scheitel 3 an", "1008,29"},    {"scheitel 3 ab", "1008,40"},
      {"scheitel 4 an", "1008,36"},    {"sohle 0 ab", "1009,20"},
      {"sohle 1 an", "1008,20"},       {"sohle 1 ab", "1008,10"},
      {"sohle 2 beide", "1008,09"},    {"sohle 3 an", "1007,29"},
      {"sohle 3 ab", "1007,20"},       {"sohle 4 an", "1007,16"},
      // invert + hges, 150's 1.0 m held to its DN of 1.0 m
      {"wasserspiegel 0 ab", "1009,70"}, {"wasserspiegel 1 an", "1008,70"},
      {"wasserspiegel 1 ab", "1009,10"}, {"wasserspiegel 2 an", "1009,09"},
      {"wasserspiegel 2 ab", "1008,79"}, {"wasserspiegel 3 an", "1007,99"},
      {"wasserspiegel 3 ab", "1007,80"}, {"wasserspiegel 4 an", "1007,76"},
      // ground - crown
      {"ueberdeckung 0 ab", "2,35"},   {"ueberdeckung 1 an", "2,20"},
      {"ueberdeckung 1 ab", "2,10"},   {"ueberdeckung 2 beide", "2,09"},
      {"ueberdeckung 3 an", "1,71"},   {"ueberdeckung 3 ab", "1,60"},
      {"ueberdeckung 4 an", "1,60"},
      {"tiefe 0 ab", "3,15"},          {"tiefe 1 an", "3,00"},
      {"tiefe 1 ab", "3,10"},          {"tiefe 2 beide", "3,09"},
      {"tiefe 3 an", "2,71"},          {"tiefe 3 ab", "2,80"},
      {"tiefe 4 an", "2,80"},
  };
  EXPECT_EQ(schacht, sollSchacht);
  // Within a row the values keep the order of the manholes, the arriving
  // one left of the leaving one, even where they are moved apart.
  for (std::size_t i = 1; i < folge.size(); ++i) {
    if (folge[i].first == folge[i - 1].first) {
      EXPECT_GT(folge[i].second.links, folge[i - 1].second.rechts) << folge[i].first << " " << i;
    }
  }

  std::map<std::string, std::string> kanal;
  std::string herausgefuehrt;
  for (const Element& t : e) {
    if (t.name != "text" || !t.attribute.count("data-kanal")) continue;
    if (t.gruppe == "band-kanaele")
      kanal[Wert(t, "data-zeile") + " " + Wert(t, "data-kanal")] = t.inhalt;
    if (t.gruppe == "kurze-kanaele") {
      EXPECT_EQ(Wert(t, "data-kanal"), "150");
      herausgefuehrt = t.inhalt;
    }
  }
  // Reach 150 (1 m, 1.9 pixels) has no value in its cells; 200 (8 m, 15.1
  // pixels) can write its flows only short, so every reach of the row
  // writes them short: one form of numbers in a row. Its slope and length
  // fit upwards in full, and so stand in full in every cell. Numbers with
  // the decimal comma.
  const std::map<std::string, std::string> sollKanal = {
      {"kanal 12", "12"},
      {"dn 12", "800"},
      {"gefaelle 12", "5,00"},
      {"laenge 12", "200,00"},
      {"abfluss 12", "1235 / 2346"},
      {"auslastung 12", "0,526"},  // 1.23456 / 2.34567
      {"kanal 151", "151"},
      {"dn 151", "1000"},
      {"gefaelle 151", "4,00"},
      {"laenge 151", "200,00"},
      {"abfluss 151", "1350 / 2000"},
      {"auslastung 151", "0,675"},
      {"kanal 200", "200"},
      {"dn 200", "1200"},
      {"gefaelle 200", "5,00"},
      {"laenge 200", "8,00"},
      {"abfluss 200", "1400 / 3000"},
      {"auslastung 200", "0,467"},  // 1.4 / 3
  };
  EXPECT_EQ(kanal, sollKanal);
  EXPECT_EQ(herausgefuehrt,
            "Kanal 150: DN 1000, 10,00 ‰, 1,00 m, 1300,00 / 1200,00 l/s, Qg/Qv 1,083 überlastet");
}

// A manhole value is written across where it fits between its neighbours,
// upwards only where it does not. Path 1-2-3: manholes 189 and 94.5 pixels
// apart, every value across, a single one centred under its mark and a pair
// either side of it. The fixture with the 1 m and the 8 m reach: manholes
// 1 and 2 are 1.9 pixels apart, 3 and 4 15.1, so their stations
// ("200.00", 37.2 pixels long) stand upwards; station 0.00 at the upper end
// has room across.
TEST(Laengsschnitt, SchachtwerteQuerWoPlatzIst) {
  BeispielNetz();
  std::vector<Element> e = Elemente(Zeichnung({1, 2, 3}));
  std::size_t quer = 0;
  for (const Element& t : Texte(e)) {
    if (t.gruppe != "band-schaechte" || !t.attribute.count("data-zeile")) continue;
    SCOPED_TRACE(t.inhalt);
    EXPECT_EQ(Wert(t, "transform"), "");
    Kasten k = KastenVon(t);
    double marke = X(std::map<std::string, double>{
        {"0", 0.0}, {"1", 100.0}, {"2", 150.0}, {"3", 200.0}}[Wert(t, "data-schacht")]);
    std::string seite = Wert(t, "data-seite");
    if (seite == "beide") {
      EXPECT_NEAR((k.links + k.rechts) / 2.0, marke, 0.01);
    } else if (seite == "an") {
      EXPECT_LT(k.rechts, marke);
    } else {
      EXPECT_GT(k.links, marke);
    }
    ++quer;
  }
  EXPECT_GT(quer, 0u);

  KurzUndLangNetz();
  std::map<std::string, bool> gedreht;
  for (const Element& t : Texte(Elemente(Zeichnung(KurzUndLang))))
    if (Wert(t, "data-zeile") == "station")
      gedreht[Wert(t, "data-schacht")] = !Wert(t, "transform").empty();
  EXPECT_EQ(gedreht, (std::map<std::string, bool>{
                         {"0", false}, {"1", true}, {"2", true}, {"3", true}, {"4", true}}));
}

// The head of the manhole band says how a pair is read.
// The form of the numbers: the decimal comma and "m ü. NHN" by default, the
// point and another datum when asked; a title is the user's words and keeps
// its points; coordinates keep theirs.
TEST(Laengsschnitt, ZahlformUndHoehensystem) {
  KurzUndLangNetz();
  auto texte = [](const Zahlform& form) {
    plan::LaengsschnittOptionen o;
    o.zahlen = form;
    std::string svg, fehler;
    EXPECT_TRUE(plan::LaengsschnittSvg(Dialogprojekt(), KurzUndLang, "Netz v1.2", svg, fehler, o))
        << fehler;
    std::map<std::string, std::string> t;
    for (const Element& e : Elemente(svg)) {
      if (e.name != "text") continue;
      if (e.attribute.count("data-zeile") && e.attribute.count("data-kanal"))
        t[Wert(e, "data-zeile") + " " + Wert(e, "data-kanal")] = e.inhalt;
      if (Wert(e, "id") == "titel") t["titel"] = e.inhalt;
      if (e.inhalt.rfind("Gelände [", 0) == 0) t["kopf"] = e.inhalt;
    }
    t["breite"] = svg.substr(svg.find("width=\"", svg.find("<svg ")), 16);
    return t;
  };
  auto deutsch = texte({});
  auto punkt = texte({'.', "NN"});
  auto dhhn = texte({',', "DHHN2016"});
  EXPECT_EQ(deutsch["gefaelle 12"], "5,00");
  EXPECT_EQ(punkt["gefaelle 12"], "5.00");
  EXPECT_EQ(deutsch["laenge 151"], "200,00");
  EXPECT_EQ(punkt["laenge 151"], "200.00");
  EXPECT_EQ(deutsch["kopf"], "Gelände [m ü. NHN]");
  EXPECT_EQ(punkt["kopf"], "Gelände [m ü. NN]");
  EXPECT_EQ(dhhn["kopf"], "Gelände [m ü. DHHN2016]");
  EXPECT_NE(deutsch["titel"].find("Netz v1.2"), std::string::npos) << deutsch["titel"];
  EXPECT_EQ(deutsch["breite"], punkt["breite"]);
  EXPECT_NE(deutsch["breite"].find('.'), std::string::npos) << deutsch["breite"];
}

// A name is the user's words in every form: a manhole "S1.2" and a reach
// "H1.2" keep their points in the bands while the values beside them take
// the comma; a datum's name is text of the drawing like any other, escaped.
TEST(Laengsschnitt, NamenUndHoehensystemStehenWieGeschrieben) {
  KurzUndLangNetz();
  plan::Register namen;
  namen.kanaele[12] = {"H1.2", "S1.2", "S1.3", "", {}};
  namen.kanaele[150] = {"H1.3", "S1.3", "S1.4", "", {12}};
  namen.kanaele[151] = {"H1.4", "S1.4", "S1.5", "", {150}};
  namen.kanaele[200] = {"H2.0", "S1.5", "S2.0", "", {151}};
  plan::LaengsschnittOptionen o;
  o.namen = &namen;
  o.zahlen = {',', "N&N <1>"};
  std::string svg, fehler;
  ASSERT_TRUE(plan::LaengsschnittSvg(Dialogprojekt(), KurzUndLang, "netz", svg, fehler, o))
      << fehler;
  std::map<std::string, std::string> t;
  for (const Element& e : Elemente(svg)) {
    if (e.name != "text" || !e.attribute.count("data-zeile")) continue;
    const std::string wo =
        e.attribute.count("data-kanal") ? Wert(e, "data-kanal") : Wert(e, "data-schacht");
    t[Wert(e, "data-zeile") + " " + wo] = e.inhalt;
  }
  EXPECT_EQ(t["schacht 0"], "S1.2");
  EXPECT_EQ(t["schacht 4"], "S2.0");
  EXPECT_EQ(t["kanal 12"], "H1.2");
  EXPECT_EQ(t["laenge 12"], "200,00");
  EXPECT_EQ(t["gelaende 0"], "1012,35");
  EXPECT_EQ(svg.find("S1,"), std::string::npos);
  EXPECT_EQ(svg.find("H1,"), std::string::npos);
  EXPECT_NE(svg.find(">Gelände [m ü. N&amp;N &lt;1&gt;]<"), std::string::npos);
  EXPECT_EQ(svg.find("N&N"), std::string::npos);
}

TEST(Laengsschnitt, KopfErklaertDiePaare) {
  BeispielNetz();
  std::vector<Element> e = Elemente(Zeichnung({1, 2, 3}));
  std::vector<std::string> kopf;
  for (const Element& t : e)
    if (t.name == "text" && t.gruppe == "band-schaechte" && !t.attribute.count("data-zeile"))
      kopf.push_back(t.inhalt);
  EXPECT_EQ(kopf, (std::vector<std::string>{"Werte am Schacht", "links: ankommender Kanal",
                                            "rechts: abgehender Kanal", "Station [m]",
                                            "Gelände [m ü. NHN]", "Scheitel [m ü. NHN]",
                                            "Wsp. Qgesamt [m ü. NHN]", "Sohle [m ü. NHN]",
                                            "Überdeckung [m]", "Tiefe [m]"}));
}

// --- legend and the overloaded reach --------------------------------------------

TEST(Laengsschnitt, LegendeZeichnetWieDerSchnitt) {
  BeispielNetz();
  std::vector<Element> e = Elemente(Zeichnung({1, 2, 3}));
  auto stil = [](const Element* x) {
    std::map<std::string, std::string> s;
    if (!x) return s;
    for (const char* a : {"stroke", "stroke-width", "stroke-dasharray", "stroke-opacity", "fill"})
      if (x->attribute.count(a)) s[a] = Wert(*x, a);
    return s;
  };
  auto erstes = [&](const std::string& name, const std::string& klasse) -> const Element* {
    for (const Element& x : e)
      if (x.name == name && Wert(x, "class") == klasse) return &x;
    return nullptr;
  };
  for (const char* linie :
       {"gelaende", "scheitel", "sohle", "wasserspiegel-gesamt", "wasserspiegel-trocken"}) {
    SCOPED_TRACE(linie);
    auto imSchnitt = stil(MitId(e, linie));
    auto inDerLegende = stil(MitId(e, std::string("legende-") + linie));
    imSchnitt.erase("fill");  // a polyline is not filled, a line cannot be
    inDerLegende.erase("fill");
    EXPECT_FALSE(imSchnitt.empty());
    EXPECT_EQ(imSchnitt, inDerLegende);
  }
  EXPECT_EQ(stil(erstes("line", "schacht")), stil(MitId(e, "legende-schacht")));
  EXPECT_EQ(stil(MitId(e, "rohr-1")), stil(MitId(e, "legende-rohr")));
  EXPECT_EQ(stil(MitId(e, "rohr-2")), stil(MitId(e, "legende-ueberlastet")));
  // Crown and invert are told apart.
  EXPECT_NE(stil(MitId(e, "legende-scheitel")), stil(MitId(e, "legende-sohle")));
  EXPECT_NE(stil(MitId(e, "legende-wasserspiegel-gesamt")),
            stil(MitId(e, "legende-wasserspiegel-trocken")));
}

TEST(Laengsschnitt, UeberlasteterKanalFaelltAuchSchwarzWeissAuf) {
  BeispielNetz();
  std::string svg = Zeichnung({1, 2, 3});
  std::vector<Element> e = Elemente(svg);
  const Element* rohr2 = MitId(e, "rohr-2");
  ASSERT_NE(rohr2, nullptr);
  EXPECT_EQ(Wert(*rohr2, "class"), "ueberlastet");
  // Hatched: black lines clipped to the pipe over its tint, drawn as lines
  // (no pattern, which a printing browser turns into a raster image).
  EXPECT_EQ(Wert(*rohr2, "fill"), "#f5b5b5");
  EXPECT_EQ(svg.find("<pattern"), std::string::npos);
  const std::size_t klipp = svg.find("<clipPath id=\"klipp-rohr-2\"><polygon points=\"" +
                                     Wert(*rohr2, "points") + "\"/></clipPath>");
  ASSERT_NE(klipp, std::string::npos);
  const std::size_t gruppe =
      svg.find("<g clip-path=\"url(#klipp-rohr-2)\" stroke=\"black\"", klipp);
  ASSERT_NE(gruppe, std::string::npos);
  const std::string linien = svg.substr(gruppe, svg.find("</g>", gruppe) - gruppe);
  std::size_t striche = 0;
  for (std::size_t p = linien.find("<line "); p != std::string::npos;
       p = linien.find("<line ", p + 1))
    ++striche;
  EXPECT_GT(striche, 5u);  // 50 m of pipe, a line every 6 pixels
  for (int i : {1, 3}) EXPECT_EQ(Wert(*MitId(e, "rohr-" + std::to_string(i)), "class"), "");
  // The word says it: Qgesamt 150 over Qvoll 125 l/s, 1.200.
  std::map<std::string, std::string> auslastung;
  for (const Element& t : e)
    if (t.name == "text" && Wert(t, "data-zeile") == "auslastung")
      auslastung[Wert(t, "data-kanal")] = t.inhalt;
  EXPECT_EQ(auslastung, (std::map<std::string, std::string>{
                            {"1", "0,656"}, {"2", "1,200 überlastet"}, {"3", "0,500"}}));
}

// A reach as long as its neighbours keeps its cells when it is overloaded
// many times over: 50 m at 1:2500 are 75.6 pixels, too few for "12,000
// überlastet" or "12,000 überl." across or upwards, enough for the number,
// written in red over the hatched pipe. Nothing is led out under the band.
TEST(Laengsschnitt, UeberlasteterKanalBehaeltSeineZellen) {
  BeispielNetz();
  Kanaele(2).Qvoll = 0.0125L;  // 150 l/s in 12.5 l/s: 12.000
  plan::LaengsschnittOptionen o;
  o.breite = 320.0L;  // 200 m: 1:2500
  std::string svg, fehler;
  ASSERT_TRUE(plan::LaengsschnittSvg(Dialogprojekt(), {1, 2, 3}, "netz", svg, fehler, o)) << fehler;
  ASSERT_NE(svg.find("Längen 1:2500"), std::string::npos);
  const std::vector<Element> e = Elemente(svg);
  std::map<std::string, std::string> kanal;
  for (const Element& t : e) {
    if (t.name != "text" || !t.attribute.count("data-kanal")) continue;
    EXPECT_NE(t.gruppe, "kurze-kanaele") << t.inhalt;
    if (Wert(t, "data-kanal") == "2") kanal[Wert(t, "data-zeile")] = t.inhalt;
  }
  EXPECT_EQ(kanal["auslastung"], "12,000");
  EXPECT_EQ(kanal["kanal"], "2");
  for (const Element& t : e) {
    if (t.name == "text" && Wert(t, "data-zeile") == "auslastung" && Wert(t, "data-kanal") == "2") {
      EXPECT_EQ(Wert(t, "fill"), "#c00000");
    }
  }
}

// Two drawings inlined in one page keep their ids apart.
TEST(Laengsschnitt, IdsMitPraefix) {
  BeispielNetz();
  std::string svg, fehler;
  ASSERT_TRUE(
      plan::LaengsschnittSvg(Dialogprojekt(), {1, 2, 3}, "netz", svg, fehler, {"ls-3 <x>"}));
  std::vector<std::string> ids;
  for (const Element& x : Elemente(svg))
    if (x.attribute.count("id")) ids.push_back(Wert(x, "id"));
  for (std::size_t p = svg.find("<g id=\""); p != std::string::npos;
       p = svg.find("<g id=\"", p + 1))
    ids.push_back(svg.substr(p + 7, svg.find('"', p + 7) - p - 7));
  ASSERT_GT(ids.size(), 10u);
  for (const std::string& id : ids) EXPECT_EQ(id.rfind("ls-3__x_", 0), 0u) << id;
  std::vector<std::string> sortiert = ids;
  std::sort(sortiert.begin(), sortiert.end());
  EXPECT_EQ(std::adjacent_find(sortiert.begin(), sortiert.end()), sortiert.end());
  // The hatch's clip of the overloaded reach 2 and of the legend's sample.
  EXPECT_NE(svg.find("<clipPath id=\"ls-3__x_klipp-rohr-2\""), std::string::npos);
  EXPECT_NE(svg.find("clip-path=\"url(#ls-3__x_klipp-rohr-2)\""), std::string::npos);
  EXPECT_NE(svg.find("<clipPath id=\"ls-3__x_klipp-legende\""), std::string::npos);
}

// --- rendering ------------------------------------------------------------------

TEST(Laengsschnitt, WohlgeformtUndVonEinemSvgProgrammGezeichnet) {
  TempVerzeichnis dir;
  struct Fall {
    const char* datei;
    std::string svg;
  };
  std::vector<Fall> faelle;
  BeispielNetz();
  faelle.push_back({"netz", Zeichnung({1, 2, 3}, "Netz <Süd> & \"Nord\"")});
  KurzUndLangNetz();
  faelle.push_back({"kurz", Zeichnung(KurzUndLang)});
  faelle.push_back({"dreissig", Zeichnung(DreissigKanaele())});
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    std::string svg = std::string(f.datei) + ".svg", png = std::string(f.datei) + ".png";
    SchreibeDatei(svg, f.svg);
    if (Vorhanden("xmllint")) {
      EXPECT_EQ(std::system(("xmllint --noout " + svg).c_str()), 0);
    }
    if (!Vorhanden("rsvg-convert")) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    ASSERT_EQ(std::system(("rsvg-convert -o " + png + " " + svg).c_str()), 0);
    std::string bild = LiesDatei(png);
    ASSERT_GT(bild.size(), 1000u);
    EXPECT_EQ(bild.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    auto zahl = [&bild](std::size_t an) {
      return (static_cast<unsigned char>(bild[an]) << 24) |
             (static_cast<unsigned char>(bild[an + 1]) << 16) |
             (static_cast<unsigned char>(bild[an + 2]) << 8) |
             static_cast<unsigned char>(bild[an + 3]);
    };
    // The picture has the drawing's size, whole pixels.
    EXPECT_EQ(bild.substr(12, 4), "IHDR");
    EXPECT_NEAR(zahl(16), SvgZahl(f.svg, "width"), 1.0);
    EXPECT_NEAR(zahl(20), SvgZahl(f.svg, "height"), 1.0);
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
  EXPECT_NE(svg.find("(Überhöhung "), std::string::npos);
  // Sizes of the layout that are no numbers, or none above zero, draw as
  // the defaults or at a pixel.
  BeispielNetz();
  for (long double unmoeglich : {std::nanl(""), HUGE_VALL, -HUGE_VALL, 0.0L, -5.0L}) {
    plan::LaengsschnittOptionen o;
    o.breite = o.hoehe = o.mindestBreite = unmoeglich;
    std::string fehler;
    ASSERT_TRUE(plan::LaengsschnittSvg(Dialogprojekt(), {1, 2, 3}, "netz", svg, fehler, o))
        << fehler;
    for (const char* schlecht : {"nan", "inf", "NaN", "Inf"})
      EXPECT_EQ(svg.find(schlecht), std::string::npos) << schlecht << " " << unmoeglich;
  }
  // The longest path there can be: lengths at the top of the range.
  BeispielNetz();
  for (int i : {1, 2, 3}) Kanaele(i).Laenge = 1.7e38L;
  svg = Zeichnung({1, 2, 3});
  for (const char* schlecht : {"nan", "inf", "NaN", "Inf"})
    EXPECT_EQ(svg.find(schlecht), std::string::npos) << schlecht;
}

TEST(Laengsschnitt, OhneLaengeKeinLaengsschnitt) {
  BeispielNetz();
  Kanaele(2).Laenge = 0.0L;
  std::string svg, fehler;
  EXPECT_FALSE(plan::LaengsschnittSvg(Dialogprojekt(), {1, 2, 3}, "netz", svg, fehler));
  EXPECT_EQ(fehler, "Kanal 2 hat keine Länge über 0; der Längsschnitt ist nicht möglich.");
  EXPECT_EQ(svg, "");
  EXPECT_FALSE(plan::LaengsschnittSvg(Dialogprojekt(), {}, "netz", svg, fehler));
  EXPECT_EQ(fehler, "Kein Kanal für den Längsschnitt.");
}

// The height measured without drawing is the one the drawing's root states,
// for any network, width and level room, and whatever the project's name.
TEST(Laengsschnitt, HoeheOhneZeichnung) {
  auto hoeheImSvg = [](const std::string& svg) {
    std::size_t a = svg.find(" height=\"", svg.find("<svg ")) + 9;
    return svg.substr(a, svg.find('"', a) - a);
  };
  std::vector<plan::LaengsschnittOptionen> optionen(5);
  optionen[4].laengenMassstab = 2000.0L;  // a pair of a set of plans, printed larger
  optionen[4].hoehenMassstab = 100.0L;
  optionen[4].pixelMm = 0.275L;
  optionen[1].breite = 290.0L;
  optionen[1].hoehe = 170.0L;
  optionen[1].mindestBreite = 440.0L;
  optionen[2] = optionen[1];
  optionen[2].hoehe = 108.8L;
  optionen[3].breite = 800.0L;
  optionen[3].hoehe = 100.0L;
  struct Netz {
    const char* name;
    void (*anlegen)();
    std::vector<int> (*strang)();
  } netze[] = {
      {"path 1-2-3", BeispielNetz,
       [] {
         return std::vector<int>{1, 2, 3};
       }},
      {"short and long reaches", KurzUndLangNetz, [] { return KurzUndLang; }},
      {"thirty reaches", [] {}, DreissigKanaele},
      {"a cluster of short reaches", [] {}, [] { return GedraengteKanaele(); }},
  };
  for (const Netz& netz : netze) {
    netz.anlegen();
    std::vector<int> strang = netz.strang();
    for (std::size_t o = 0; o < optionen.size(); ++o) {
      SCOPED_TRACE(std::string(netz.name) + ", options " + std::to_string(o));
      std::string svg, hoehe, fehler;
      // A name that takes more lines of the title.
      const std::string name(200, 'W');
      ASSERT_TRUE(plan::LaengsschnittSvg(Dialogprojekt(), strang, name, svg, fehler, optionen[o]));
      ASSERT_TRUE(
          plan::LaengsschnittHoehe(Dialogprojekt(), strang, name, hoehe, fehler, optionen[o]));
      EXPECT_EQ(hoehe, hoeheImSvg(svg));
      EXPECT_NEAR(plan::LaengsschnittBreite(Dialogprojekt(), strang, name, optionen[o]),
                  SvgZahl(svg, "width"), 0.006);
    }
  }
  BeispielNetz();
  Kanaele(2).Laenge = 0.0L;
  std::string hoehe = "unverändert", fehler;
  EXPECT_FALSE(
      plan::LaengsschnittHoehe(Dialogprojekt(), {1, 2, 3}, "netz", hoehe, fehler, optionen[0]));
  EXPECT_EQ(fehler, "Kanal 2 hat keine Länge über 0; der Längsschnitt ist nicht möglich.");
  EXPECT_EQ(hoehe, "unverändert");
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
      {"", ""},
      {"&&<<", "&amp;&amp;&lt;&lt;"},
      // Plain runs between the specials and the replaced bytes keep their place.
      {"Kanal 12 & 13 <DN 300> \"neu\" Ende",
       "Kanal 12 &amp; 13 &lt;DN 300&gt; &quot;neu&quot; Ende"},
      {"\xffKanal\x01\xc3\xbc", "\uFFFDKanal\uFFFD\xc3\xbc"},
      // U+FFFE and U+FFFF are no XML characters: each of three bytes becomes one U+FFFD.
      {"a\xef\xbf\xbe"
       "b\xef\xbf\xbf"
       "c",
       "a\uFFFDb\uFFFDc"},
      // DEL and the C1 controls are characters of XML, but not of HTML, in
      // which the document and the drawings stand: a project named so.
      {"netz\x7f", "netz\uFFFD"},
      {"a\xc2\x85z", "a\uFFFDz"},  // U+0085, one character
      {"\xc2\xa0", "\xc2\xa0"},    // U+00A0, the first after them
  };
  for (const auto& f : faelle) EXPECT_EQ(plan::XmlText(f.roh), f.xml) << f.roh;
}

}  // namespace
}  // namespace kanalnetz::test

namespace kanalnetz::test {
namespace {

// A drop at its manhole: reach 2 leaves 40 m down the path with its crown
// below the join of reach 1 (99.10); reach 3 joins reach 2 at the crown with
// DN 400 (its invert 0.10 m lower, no drop). 120 m at 1:500 give 7.5591
// pixels per metre, levels 98 to 102 m five times exaggerated 37.795 per
// metre under the one-line head (84 pixels): the manhole at 40 m stands at
// x 472.36, the invert 98.80 at y 84 + 3.20 · 37.795 = 204.94, 98.57 at
// 213.64. The step runs from the arriving invert down to the leaving one,
// with a tick of 4 pixels at each end.
TEST(Laengsschnitt, AbsturzImSchacht) {
  struct Fall {
    const char* was;
    long double rohrO2;
    const char* stufe;  // the points of the step, empty where none is drawn
  };
  const Fall faelle[] = {
      {"a drop of 0.23 m", 98.87L, "468.36,204.94 472.36,204.94 472.36,213.64 476.36,213.64"},
      {"the crowns joined", 99.10L, ""},
      {"a crown 0.4 mm below the join", 99.0996L, ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    LeeresProjekt();
    AnzahlKanaele = 3;
    const long double rohrU2 = f.rohrO2 - 0.25L;
    Setze(1, 40.0L, 0.3L, 0.0025L, 101.5L, 101.0L, 99.20L, 99.10L, 0.001L, 0.05L, 0.02L, 0.01L);
    Setze(2, 50.0L, 0.3L, 0.005L, 101.0L, 100.6L, f.rohrO2, rohrU2, 0.002L, 0.07L, 0.03L, 0.01L);
    Setze(3, 30.0L, 0.4L, 0.004L, 100.6L, 100.4L, rohrU2, 98.50L, 0.003L, 0.1L, 0.04L, 0.01L);
    for (int i : {2, 3}) {
      Kanaele(i).AnzZufluesse = 1;
      Kanaele(i).Zufluss[1] = static_cast<std::int16_t>(i - 1);
    }
    const std::string svg = Zeichnung({1, 2, 3});
    if (*f.stufe == '\0') {
      EXPECT_EQ(svg.find("absturz"), std::string::npos);
      continue;
    }
    EXPECT_NE(svg.find("<polyline class=\"absturz\" data-schacht=\"1\" fill=\"none\" "
                       "stroke=\"black\" stroke-width=\"3\" points=\"" +
                       std::string(f.stufe) + "\"/>"),
              std::string::npos)
        << svg;
    EXPECT_EQ(svg.find("class=\"absturz\" data-schacht=\"2\""), std::string::npos);
  }
}

}  // namespace
}  // namespace kanalnetz::test
