// The site plan through the built program, on the twelve-reach network with
// manhole names and coordinates: every reach drawn and labelled with its
// values, and no label box (0.62 × the font size per character, the font
// size across, turned with its text) overlapping another label, touching a
// manhole, crossing a reach's line or leaving the frame; a plan of manholes
// without coordinates refused with their names.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "drawing/lageplan.h"
#include "network/netz.h"
#include "project/projekt.h"
#include "register/projektdatei.h"
#include "support/entwurfsnetz.h"
#include "support/lauf.h"

namespace kanalnetz::test {
namespace {

struct Kasten {
  double x, y, halbL, halbH, winkel;  // centre, half sizes, radians
  std::string text;
};

std::array<std::array<double, 2>, 4> Ecken(const Kasten& k) {
  const double c = std::cos(k.winkel), s = std::sin(k.winkel);
  std::array<std::array<double, 2>, 4> e{};
  const double dx[] = {-1, 1, 1, -1}, dy[] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i)
    e[i] = {k.x + dx[i] * k.halbL * c - dy[i] * k.halbH * s,
            k.y + dx[i] * k.halbL * s + dy[i] * k.halbH * c};
  return e;
}

bool Trennt(const Kasten& a, const Kasten& b, double w) {
  const double ax = std::cos(w), ay = std::sin(w);
  double lo1 = 1e30, hi1 = -1e30, lo2 = 1e30, hi2 = -1e30;
  for (auto p : Ecken(a))
    lo1 = std::min(lo1, p[0] * ax + p[1] * ay), hi1 = std::max(hi1, p[0] * ax + p[1] * ay);
  for (auto p : Ecken(b))
    lo2 = std::min(lo2, p[0] * ax + p[1] * ay), hi2 = std::max(hi2, p[0] * ax + p[1] * ay);
  return hi1 <= lo2 + 1e-6 || hi2 <= lo1 + 1e-6;
}

bool Ueberlappen(const Kasten& a, const Kasten& b) {
  for (double w :
       {a.winkel, a.winkel + std::numbers::pi / 2, b.winkel, b.winkel + std::numbers::pi / 2})
    if (Trennt(a, b, w)) return false;
  return true;
}

// A point in the box's own frame.
std::array<double, 2> Innen(const Kasten& k, double x, double y) {
  const double c = std::cos(k.winkel), s = std::sin(k.winkel);
  return {(x - k.x) * c + (y - k.y) * s, -(x - k.x) * s + (y - k.y) * c};
}

// The segment meets the box: sampled finely along its length.
bool Kreuzt(const Kasten& k, double x1, double y1, double x2, double y2) {
  const int n = 400;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    auto p = Innen(k, x1 + t * (x2 - x1), y1 + t * (y2 - y1));
    if (std::fabs(p[0]) < k.halbL && std::fabs(p[1]) < k.halbH) return true;
  }
  return false;
}

double Zahl(const std::string& element, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(element, m, std::regex(" " + name + "=\"([-0-9.]+)\""))) return NAN;
  return std::stod(m[1]);
}

std::size_t Zeichen(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The twelve reaches with their manholes, as two tables.
void Projekt() {
  SchreibeDatei("namen.csv", SchachtnetzNurNamen());
  SchreibeDatei("schaechte.csv", SchachtnetzSchaechte);
}

TEST(Lageplan, KeineBeschriftungUeberdecktEineAndereOderEineLinie) {
  TempVerzeichnis dir;
  Projekt();
  ASSERT_LT(Kanalplan({"entwerfen", "netz", "namen.csv", "--schaechte", "schaechte.csv", "--epsg",
                       "25832"})
                .code,
            2);
  Ergebnis e = Kanalplan({"lageplan", "netz"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  const std::string& svg = e.ausgabe;
  EXPECT_NE(svg.find("Maßstab 1:2000"), std::string::npos);
  EXPECT_NE(svg.find("Lagebezug: EPSG:25832 (ETRS89 / UTM Zone 32N)"), std::string::npos);

  std::smatch m;
  ASSERT_TRUE(std::regex_search(svg, m, std::regex("<rect id=\"rahmen\"[^>]*>")));
  const std::string rahmen = m.str();
  const double rx = Zahl(rahmen, "x"), ry = Zahl(rahmen, "y");
  const double rw = Zahl(rahmen, "width"), rh = Zahl(rahmen, "height");

  struct Linie {
    int kanal;
    double x1, y1, x2, y2;
  };
  std::vector<Linie> linien;
  const std::regex linie("<line class=\"haltung\" data-kanal=\"([0-9]+)\"[^>]*>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), linie); it != std::sregex_iterator();
       ++it)
    linien.push_back({std::stoi((*it)[1]), Zahl(it->str(), "x1"), Zahl(it->str(), "y1"),
                      Zahl(it->str(), "x2"), Zahl(it->str(), "y2")});
  EXPECT_EQ(linien.size(), 12u);
  std::vector<std::array<double, 3>> schaechte;
  const std::regex kreis("<circle class=\"schacht\"[^>]*>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), kreis); it != std::sregex_iterator();
       ++it)
    schaechte.push_back({Zahl(it->str(), "cx"), Zahl(it->str(), "cy"), Zahl(it->str(), "r")});
  EXPECT_EQ(schaechte.size(), 13u);

  // Each label: one line of text, or two lines in tspans (the second in its
  // own font size), centred on x, y, turned about it.
  std::vector<Kasten> kaesten;
  std::vector<int> beschriftet;
  const std::regex text("<text class=\"(beschriftung|schachtname)\"([^>]*)>(.*?)</text>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
       ++it) {
    const std::string kopf = (*it)[2], inhalt = (*it)[3];
    Kasten k{Zahl(kopf, "x"), Zahl(kopf, "y"), 0, 0, 0, inhalt};
    const double fs = Zahl(kopf, "font-size");
    std::smatch r;
    if (std::regex_search(kopf, r, std::regex("rotate\\(([-0-9.]+) ")))
      k.winkel = std::stod(r[1]) * std::numbers::pi / 180;
    std::smatch t;
    if (std::regex_match(inhalt, t,
                         std::regex("<tspan[^>]*>(.*)</tspan><tspan([^>]*)>(.*)</tspan>"))) {
      const double fs2 = Zahl(t.str(2), "font-size");
      k.halbL = std::max(0.62 * fs * Zeichen(t[1]), 0.62 * fs2 * Zeichen(t[3])) / 2;
      k.halbH = (fs + fs2 + 1) / 2;
      k.text = std::string(t[1]) + " / " + std::string(t[3]);
    } else {
      k.halbL = 0.62 * fs * Zeichen(inhalt) / 2;
      k.halbH = fs / 2;
    }
    if ((*it)[1] == "beschriftung") {
      beschriftet.push_back(static_cast<int>(Zahl(kopf, "data-kanal")));
      EXPECT_NE(k.text.find("DN "), std::string::npos) << k.text;  // the values with the name
      EXPECT_NE(k.text.find(" m"), std::string::npos) << k.text;
    }
    kaesten.push_back(k);
  }
  EXPECT_EQ(beschriftet.size(), 12u);
  EXPECT_EQ(kaesten.size(), 12u + 13u);  // every manhole named

  for (std::size_t a = 0; a < kaesten.size(); ++a) {
    const Kasten& k = kaesten[a];
    for (auto p : Ecken(k)) {
      EXPECT_GT(p[0], rx) << k.text;
      EXPECT_LT(p[0], rx + rw) << k.text;
      EXPECT_GT(p[1], ry) << k.text;
      EXPECT_LT(p[1], ry + rh) << k.text;
    }
    for (std::size_t b = 0; b < a; ++b)
      EXPECT_FALSE(Ueberlappen(k, kaesten[b])) << k.text << " | " << kaesten[b].text;
    for (const auto& s : schaechte) {
      auto p = Innen(k, s[0], s[1]);
      const double dx = std::max(std::fabs(p[0]) - k.halbL, 0.0);
      const double dy = std::max(std::fabs(p[1]) - k.halbH, 0.0);
      EXPECT_GE(dx * dx + dy * dy, s[2] * s[2]) << k.text;
    }
    for (const Linie& l : linien)
      EXPECT_FALSE(Kreuzt(k, l.x1, l.y1, l.x2, l.y2)) << k.text << " / Kanal " << l.kanal;
  }
}

// The sheet at a standard scale holds it on paper: a pixel is 1/96 inch,
// so at 1:1000 S01 and S07, 300 m apart, stand 300 mm = 1133.86 px apart.
// The sheet is the format's size, the title block inside it at the lower
// right, 10 mm (37.8 px) from its edges.
TEST(Lageplan, BlattImMassstab) {
  TempVerzeichnis dir;
  Projekt();
  ASSERT_LT(Kanalplan({"entwerfen", "netz", "namen.csv", "--schaechte", "schaechte.csv"}).code, 2);
  plan::Register r;
  std::string grund;
  ASSERT_EQ(plan::RegisterLaden("netz", r, grund), 0) << grund;
  kanalnetz::Projekt p;
  ASSERT_EQ(plan::ProjektLesen("netz", p), 0);
  const plan::Plankopf kopf{&r.titel, "netz", "Lageplan", "1:1000", "12.03.2025"};
  std::string svg;
  ASSERT_TRUE(plan::LageplanSvg(p, r, plan::LageplanBlatt(plan::Blattformate[1], kopf, 1000, {}),
                                svg, grund))
      << grund;
  EXPECT_NE(svg.find("width=\"1587\" height=\"1122\""), std::string::npos);
  EXPECT_NE(svg.find("Maßstab 1:1000"), std::string::npos);
  const std::regex schacht("<circle class=\"schacht\" cx=\"([0-9.]+)\" cy=\"([0-9.]+)\"");
  std::vector<double> x;
  for (auto m = std::sregex_iterator(svg.begin(), svg.end(), schacht); m != std::sregex_iterator();
       ++m)
    x.push_back(std::stod((*m)[1].str()));
  ASSERT_FALSE(x.empty());
  EXPECT_NEAR(*std::max_element(x.begin(), x.end()) - *std::min_element(x.begin(), x.end()),
              300.0 / (25.4 / 96.0), 0.02);
  // The title block's frame: 180 x 55 mm, its lower right corner 10 mm
  // from the sheet's lower and right edges (the frame's right edge).
  std::smatch m;
  const std::regex block("<g id=\"plankopf\"[^>]*>\n<rect x=\"([0-9.]+)\" y=\"([0-9.]+)\"");
  ASSERT_TRUE(std::regex_search(svg, m, block));
  EXPECT_NEAR(std::stod(m[2].str()) + 207.87, 1122.52 - 37.80, 0.02);
  EXPECT_LE(std::stod(m[1].str()) + 680.31, 1587.40 - 29.9);
}

TEST(Lageplan, SchaechteOhneKoordinatenWerdenGenannt) {
  TempVerzeichnis dir;
  Projekt();
  // A manhole table must name every manhole of the reach table; the project
  // keeps the manholes of an earlier design (S01 and S02) when the next one
  // comes without a table, and the others have no coordinates.
  SchreibeDatei("erste.csv",
                "Haltung;Schacht_oben;Schacht_unten;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n"
                "H1;S01;S02;60;0,7;0;0;100,60;98,80\n");
  SchreibeDatei("wenige.csv",
                "Schacht;Rechtswert;Hochwert\nS01;32500000;5600300\n"
                "S02;32500060;5600300\n");
  ASSERT_LT(Kanalplan({"entwerfen", "netz", "erste.csv", "--schaechte", "wenige.csv"}).code, 2);
  ASSERT_LT(Kanalplan({"entwerfen", "netz", "namen.csv"}).code, 2);
  Ergebnis e = Kanalplan({"lageplan", "netz", "-o", "plan.svg"});
  EXPECT_EQ(e.code, 2);
  EXPECT_EQ(e.fehler.rfind("kanalplan: Ohne Koordinaten: Schächte S03, S04, S05, S06, S07, "
                           "S10, S11, S20, S30, S31, S40; kein Lageplan",
                           0),
            0u)
      << e.fehler;
  EXPECT_FALSE(std::filesystem::exists("plan.svg"));
}

}  // namespace
}  // namespace kanalnetz::test
