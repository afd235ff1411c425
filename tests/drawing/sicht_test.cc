// The quick refusals of the site plan's label placement hold what they
// promise: a point the view from a leader's foot hides lies behind a figure
// entered (the segment from the foot to it passes through that figure), a
// disc it hides from some radius on is hidden whole, and a box over a cell
// a leader's point marks holds that point. Each is held against the exact
// geometry on figures laid about the foot in every direction, near and far.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "drawing/belegung.h"
#include "drawing/sicht.h"

namespace kanalnetz::plan {
namespace {

struct P {
  double x, y;
};

double Seite(P a, P b, P c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// The segments a-b and c-d meet (touching counts).
bool Treffen(P a, P b, P c, P d) {
  const double d1 = Seite(c, d, a), d2 = Seite(c, d, b), d3 = Seite(a, b, c), d4 = Seite(a, b, d);
  return ((d1 >= 0) != (d2 >= 0) || d1 == 0 || d2 == 0) &&
         ((d3 >= 0) != (d4 >= 0) || d3 == 0 || d4 == 0);
}

// The segment a-b meets the convex polygon: an end inside, or an edge met.
bool TrifftVieleck(P a, P b, const std::vector<P>& ecken) {
  const auto innen = [&](P p) {
    bool links = false, rechts = false;
    for (std::size_t i = 0; i < ecken.size(); ++i) {
      const double s = Seite(ecken[i], ecken[(i + 1) % ecken.size()], p);
      links |= s > 0;
      rechts |= s < 0;
    }
    return !(links && rechts);
  };
  if (innen(a) || innen(b)) return true;
  for (std::size_t i = 0; i < ecken.size(); ++i)
    if (Treffen(a, b, ecken[i], ecken[(i + 1) % ecken.size()])) return true;
  return false;
}

// Figures about the foot (0, 0): segments (reaches) and turned boxes
// (labels) at distances from 3 to 300 pixels, of sizes from 2 to 120.
struct Figuren {
  std::vector<std::vector<P>> alle;
  Sicht sicht{0, 0};
};

Figuren Zufaellig(unsigned saat, int anzahl) {
  std::mt19937 zufall(saat);
  std::uniform_real_distribution<double> winkel(0, 2 * std::numbers::pi), ab(3, 300),
      groesse(2, 120), anteil(0.05, 1);
  Figuren f;
  for (int i = 0; i < anzahl; ++i) {
    const double w = winkel(zufall), r = ab(zufall), d = winkel(zufall), l = groesse(zufall);
    const P mitte{r * std::cos(w), r * std::sin(w)};
    std::vector<P> ecken;
    if (i % 2 == 0) {
      ecken = {{mitte.x - l / 2 * std::cos(d), mitte.y - l / 2 * std::sin(d)},
               {mitte.x + l / 2 * std::cos(d), mitte.y + l / 2 * std::sin(d)}};
    } else {
      const double h = l * anteil(zufall) / 4, c = std::cos(d), s = std::sin(d);
      for (auto [ex, ey] : {std::array{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
        ecken.push_back({mitte.x + ex * l / 2 * c - ey * h * s, mitte.y + ex * l / 2 * s + ey * h * c});
    }
    double feld[4][2];
    for (std::size_t k = 0; k < ecken.size(); ++k) feld[k][0] = ecken[k].x, feld[k][1] = ecken[k].y;
    f.sicht.Hindernis(feld, static_cast<int>(ecken.size()));
    f.alle.push_back(std::move(ecken));
  }
  return f;
}

bool HinterEiner(const Figuren& f, P p) {
  for (const auto& e : f.alle)
    if (e.size() == 2 ? Treffen({0, 0}, p, e[0], e[1]) : TrifftVieleck({0, 0}, p, e)) return true;
  return false;
}

TEST(Sicht, VerdecktNurWasHinterEinerFigurLiegt) {
  struct Fall {
    unsigned saat;
    int figuren;
  };
  for (const Fall fall : {Fall{1, 3}, Fall{2, 12}, Fall{3, 40}, Fall{4, 150}}) {
    SCOPED_TRACE(fall.saat);
    const Figuren f = Zufaellig(fall.saat, fall.figuren);
    std::mt19937 zufall(fall.saat + 100);
    std::uniform_real_distribution<double> ort(-500, 500);
    int verdeckt = 0;
    for (int i = 0; i < 20000; ++i) {
      const P p{ort(zufall), ort(zufall)};
      if (!f.sicht.Verdeckt(p.x, p.y)) continue;
      ++verdeckt;
      EXPECT_TRUE(HinterEiner(f, p)) << p.x << ", " << p.y;
    }
    EXPECT_GT(verdeckt, 0);  // the view hides something at all
  }
}

TEST(Sicht, EineVerdeckteScheibeIstGanzVerdeckt) {
  for (unsigned saat : {5u, 6u, 7u}) {
    SCOPED_TRACE(saat);
    const Figuren f = Zufaellig(saat, 60);
    int ganz = 0;
    for (int w = 0; w < 24; ++w) {
      const double c = std::cos(w * std::numbers::pi / 12), s = std::sin(w * std::numbers::pi / 12);
      for (double halb : {6.0, 13.4, 56.0})
        for (double r = 18; r < 400; r += 8) {
          if (!f.sicht.VerdecktAb(r, c, s, halb)) continue;
          ++ganz;
          // Points of the disc, its rim and within, at this radius and beyond.
          for (double weiter : {0.0, 8.0, 100.0})
            for (int k = 0; k < 32; ++k)
              for (double anteil : {1.0, 0.5, 0.0}) {
                const double a = k * std::numbers::pi / 16;
                const P p{(r + weiter) * c + anteil * halb * std::cos(a),
                          (r + weiter) * s + anteil * halb * std::sin(a)};
                EXPECT_TRUE(HinterEiner(f, p)) << "w " << w << " r " << r << " halb " << halb;
              }
          break;
        }
    }
    EXPECT_GT(ganz, 0);
  }
}

// A figure too close or too wide to hide anything: one through the foot,
// one about it, one of half a turn.
TEST(Sicht, FigurenUmDenFussVerdeckenNichts) {
  const double durch[2][2] = {{-50, 0}, {50, 0}};
  const double um[4][2] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
  const double halbeDrehung[2][2] = {{-40, 1e-12}, {40, 0}};
  for (const auto& [ecken, n] : {std::pair{&durch[0], 2}, {&um[0], 4}, {&halbeDrehung[0], 2}}) {
    Sicht sicht(0, 0);
    sicht.Hindernis(ecken, n);
    for (int w = 0; w < 360; w += 5) {
      const double a = w * std::numbers::pi / 180;
      EXPECT_FALSE(sicht.Verdeckt(300 * std::cos(a), 300 * std::sin(a))) << w;
    }
  }
}

// A leader's points marked in the bitmap: every upright box that the
// bitmap refuses for them holds a point of the leader.
TEST(Belegung, EinKastenUeberEinemPunktDerFuehrungHaeltIhn) {
  std::mt19937 zufall(11);
  std::uniform_real_distribution<double> ort(0, 400), groesse(2, 60);
  for (int f = 0; f < 40; ++f) {
    Belegung b(0, 0, 400, 400);
    const P a{ort(zufall), ort(zufall)}, e{ort(zufall), ort(zufall)};
    const int schritte = static_cast<int>(std::ceil(std::hypot(e.x - a.x, e.y - a.y))) + 1;
    for (int i = 0; i <= schritte; ++i) {
      const double t = static_cast<double>(i) / schritte;
      b.Punkt(a.x + t * (e.x - a.x), a.y + t * (e.y - a.y));
    }
    int refused = 0;
    for (int k = 0; k < 500; ++k) {
      const double x = ort(zufall), y = ort(zufall), hl = groesse(zufall), hh = groesse(zufall) / 4;
      if (!b.Belegt(x - hl, y - hh, x + hl, y + hh)) continue;
      ++refused;
      const std::vector<P> kasten{{x - hl, y - hh}, {x + hl, y - hh}, {x + hl, y + hh}, {x - hl, y + hh}};
      EXPECT_TRUE(TrifftVieleck(a, e, kasten)) << x << ", " << y;
    }
    EXPECT_GT(refused, 0);
  }
}

}  // namespace
}  // namespace kanalnetz::plan
