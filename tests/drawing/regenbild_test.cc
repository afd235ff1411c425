// The hyetograph of the design storm: one bar a step, in the order of the
// storm, each as tall as its depth on the chart's scale, its step and depth
// in its title; the scale from 0 to a round value over the largest depth;
// the time axis at the step boundaries.
#include "drawing/regenbild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "support/svgbild.h"

namespace kanalnetz::test {
namespace {

// A bar as the chart draws it: its place, its height and its title.
struct Balken {
  double x, y, hoehe;
  std::string titel;
};
std::vector<Balken> BalkenVon(const std::string& svg) {
  static const std::regex rechteck(
      R"re(<rect x="([0-9.]+)" y="([0-9.]+)" width="[0-9.]+" height="([0-9.]+)"[^>]*><title>([^<]*)</title></rect>)re");
  std::vector<Balken> balken;
  for (std::sregex_iterator it(svg.begin(), svg.end(), rechteck), aus; it != aus; ++it)
    balken.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), (*it)[4]});
  return balken;
}

// The texts of the chart, in order.
std::vector<std::string> TexteVon(const std::string& svg) {
  std::vector<std::string> texte;
  for (const Element& e : Elemente(svg))
    if (e.name == "text") texte.push_back(e.inhalt);
  return texte;
}

// The bars stand from the baseline at 210 up to the top of the scale at 40.
constexpr double Grundlinie = 210.0, Skala = 170.0;

TEST(Regenbild, BalkenInDerFolgeDesRegens) {
  // Four hours of a steady 0.31 mm a step, 0.93 mm in the sixteenth.
  std::vector<long double> lang(48, 0.31L);
  lang[15] = 0.93L;
  struct Fall {
    const char* name;
    std::vector<long double> hoehen;
    double oben;                          // the top of the scale, mm
    std::vector<std::string> titel;       // of the first bars
    std::vector<std::string> zeitmarken;  // the marks of the time axis
    bool werte;                           // the depths over the bars
  };
  const Fall faelle[] = {
      // The Euler type II storm of 30 min worked by hand (exchange's test):
      // the peak in the second step, hN = 14.5 mm; lines every 2 mm to 6.
      {"30 min",
       {0.93612L, 6.0L, 3.0L, 2.0L, 1.5L, 1.06388L},
       6.0,
       {"0–5 min: 0,94 mm", "5–10 min: 6,00 mm", "10–15 min: 3,00 mm", "15–20 min: 2,00 mm",
        "20–25 min: 1,50 mm", "25–30 min: 1,06 mm"},
       {"0", "5", "10", "15", "20", "25", "30"},
       true},
      // Forty-eight steps of 240 min: no depths over the bars, a mark every
      // 20 min (every fourth boundary); the largest 0.93 mm on a scale to
      // 1.0 in steps of 0.2.
      {"240 min",
       lang,
       1.0,
       {"0–5 min: 0,31 mm", "5–10 min: 0,31 mm"},
       {"0", "20", "40", "60", "80", "100", "120", "140", "160", "180", "200", "220", "240"},
       false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const std::vector<long double>& hoehen = f.hoehen;
    std::string svg;
    plan::RegenbildAnhaengen(svg, hoehen, 5, "Modellregen");
    const std::vector<Balken> balken = BalkenVon(svg);
    ASSERT_EQ(balken.size(), hoehen.size());
    double summe = 0.0, gesamt = 0.0;
    for (std::size_t i = 0; i < balken.size(); ++i) {
      if (i > 0) {
        EXPECT_GT(balken[i].x, balken[i - 1].x) << i;
      }
      if (i < f.titel.size()) {
        EXPECT_EQ(balken[i].titel, f.titel[i]);
      }
      EXPECT_NEAR(balken[i].hoehe, static_cast<double>(hoehen[i]) / f.oben * Skala, 0.006) << i;
      EXPECT_NEAR(balken[i].y + balken[i].hoehe, Grundlinie, 0.006) << i;
      summe += balken[i].hoehe / Skala * f.oben;
      gesamt += static_cast<double>(hoehen[i]);
    }
    // The bars add up to the storm's total.
    EXPECT_NEAR(summe, gesamt, 0.0005);
    const std::vector<std::string> texte = TexteVon(svg);
    // The time marks close the chart before its axis' name.
    ASSERT_GE(texte.size(), f.zeitmarken.size() + 1);
    EXPECT_EQ(std::vector<std::string>(texte.end() - 1 - static_cast<long>(f.zeitmarken.size()),
                                       texte.end() - 1),
              f.zeitmarken);
    EXPECT_EQ(texte.back(), "Zeit [min]");
    EXPECT_EQ(std::count(texte.begin(), texte.end(), "6,00"), f.werte ? 1 : 0);
    EXPECT_NE(svg.find("role=\"img\" aria-label=\"Modellregen\""), std::string::npos);
  }
}

// The scale's top and its labels with the form's decimal sign; the depths
// written as the form writes them.
TEST(Regenbild, SkalaRundUndInDerZahlform) {
  struct Fall {
    std::vector<long double> hoehen;
    Zahlform form;
    std::vector<std::string> skala;  // the labels from 0 up
    std::string titel;               // of the first bar
  };
  const Fall faelle[] = {
      {{0.93612L, 6.0L, 3.0L}, {}, {"0", "2", "4", "6"}, "0–5 min: 0,94 mm"},
      {{0.5L, 1.3L}, {}, {"0,0", "0,5", "1,0", "1,5"}, "0–5 min: 0,50 mm"},
      {{0.5L, 1.3L}, {'.', "NN"}, {"0.0", "0.5", "1.0", "1.5"}, "0–5 min: 0.50 mm"},
      {{12.0L, 25.1L}, {}, {"0", "10", "20", "30"}, "0–5 min: 12,00 mm"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.titel);
    std::string svg;
    plan::RegenbildAnhaengen(svg, f.hoehen, 5, "Modellregen", f.form);
    const std::vector<std::string> texte = TexteVon(svg);
    ASSERT_GE(texte.size(), f.skala.size() + 1);
    EXPECT_EQ(texte.front(), "Regenhöhe je 5 min [mm]");
    EXPECT_EQ(std::vector<std::string>(texte.begin() + 1,
                                       texte.begin() + 1 + static_cast<long>(f.skala.size())),
              f.skala);
    const std::vector<Balken> balken = BalkenVon(svg);
    ASSERT_EQ(balken.size(), f.hoehen.size());
    EXPECT_EQ(balken[0].titel, f.titel);
  }
}

}  // namespace
}  // namespace kanalnetz::test
