// The cells of a drawing's sheet that a figure certainly covers: a bitmap
// of squares of `Zellweite` pixels, the quick refusal of the label
// placement. A label, a manhole's circle, a flow arrow's disc or a reach's
// stroke marks only the cells lying wholly inside it (shrunk by `Spiel`),
// so that an upright place whose box holds a marked cell wholly inside it
// overlaps that figure by a whole cell: the exact test would refuse it too,
// whatever its rounding. A thin line (a leader) marks the cells that hold
// points of it: a box holding such a cell holds a point of the line. A cell not marked says nothing; whoever asks still
// runs the exact tests on a place the bitmap lets pass, so a plan drawn
// with it is the plan drawn without it.
//
// The bitmap covers a region fixed when it is made; the parts of a figure
// or a place beyond it are not asked.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kanalnetz::plan {

class Belegung {
 public:
  static constexpr double Zellweite = 2.0;
  static constexpr double Spiel = 1e-3;  // far above any rounding on the sheet

  Belegung() = default;
  // The region x0..x1, y0..y1.
  Belegung(double x0, double y0, double x1, double y1)
      : x0_(x0),
        y0_(y0),
        spalten_(std::max(1, static_cast<int>(std::ceil((x1 - x0) / Zellweite)))),
        zeilen_(std::max(1, static_cast<int>(std::ceil((y1 - y0) / Zellweite)))),
        worte_((spalten_ + 63) / 64),
        bits_(static_cast<std::size_t>(worte_) * static_cast<std::size_t>(zeilen_), 0) {}

  // The box with centre (mx, my), half its length hl along the direction
  // (c, s) and half its height hh across it.
  void Kasten(double mx, double my, double hl, double hh, double c, double s) {
    hl -= Spiel;
    hh -= Spiel;
    if (hl <= 0 || hh <= 0) return;
    const double ex[] = {-hl, hl, hl, -hl}, ey[] = {-hh, -hh, hh, hh};
    Ecke ecken[4];
    for (int i = 0; i < 4; ++i)
      ecken[i] = {mx + ex[i] * c - ey[i] * s, my + ex[i] * s + ey[i] * c};
    double oben = ecken[0].y, unten = ecken[0].y;
    for (const Ecke& e : ecken) {
      oben = std::min(oben, e.y);
      unten = std::max(unten, e.y);
    }
    // A convex figure holds a cell where it holds its four corners: where
    // the cell's columns lie within the figure's chords along the row's
    // upper and lower edge.
    Zeilen(oben, unten, [&](double ya, double yb, double& von, double& bis) {
      double a0, a1, b0, b1;
      if (!Sehne(ecken, ya, a0, a1) || !Sehne(ecken, yb, b0, b1)) return false;
      von = std::max(a0, b0);
      bis = std::min(a1, b1);
      return true;
    });
  }

  // The disc of radius r about (mx, my).
  void Kreis(double mx, double my, double r) {
    r -= Spiel;
    if (r <= 0) return;
    Zeilen(my - r, my + r, [&](double ya, double yb, double& von, double& bis) {
      // The chord is shortest along the edge farther from the centre.
      const double dy = std::max(std::fabs(ya - my), std::fabs(yb - my));
      if (dy >= r) return false;
      const double halb = std::sqrt(r * r - dy * dy);
      von = mx - halb;
      bis = mx + halb;
      return true;
    });
  }

  // The cell that holds the point (x, y), a point of a thin line: a box
  // that holds the cell wholly holds that point of the line. (On a cell's
  // edge, either cell: a box holding one wholly, shrunk by Spiel, holds the
  // point too, whatever the rounding.)
  void Punkt(double x, double y) {
    const double i = std::floor((x - x0_) / Zellweite), j = std::floor((y - y0_) / Zellweite);
    if (!(i >= 0 && i < spalten_ && j >= 0 && j < zeilen_)) return;
    const int spalte = static_cast<int>(i), zeile = static_cast<int>(j);
    bits_[static_cast<std::size_t>(zeile) * static_cast<std::size_t>(worte_) +
          static_cast<std::size_t>(spalte / 64)] |= std::uint64_t{1} << (spalte % 64);
  }

  // Whether a marked cell lies wholly inside the upright box x0..x1, y0..y1.
  bool Belegt(double x0, double y0, double x1, double y1) const {
    const int i0 = std::max(0, Erste(x0 + Spiel - x0_));
    const int i1 = std::min(spalten_ - 1, Letzte(x1 - Spiel - x0_));
    const int j0 = std::max(0, Erste(y0 + Spiel - y0_));
    const int j1 = std::min(zeilen_ - 1, Letzte(y1 - Spiel - y0_));
    if (i0 > i1) return false;
    const int w0 = i0 / 64, w1 = i1 / 64;
    const std::uint64_t m0 = ~std::uint64_t{0} << (i0 % 64);
    const std::uint64_t m1 = ~std::uint64_t{0} >> (63 - i1 % 64);
    for (int j = j0; j <= j1; ++j) {
      const std::uint64_t* zeile = &bits_[static_cast<std::size_t>(j) * static_cast<std::size_t>(worte_)];
      if (w0 == w1) {
        if (zeile[w0] & m0 & m1) return true;
        continue;
      }
      if (zeile[w0] & m0 || zeile[w1] & m1) return true;
      for (int w = w0 + 1; w < w1; ++w)
        if (zeile[w]) return true;
    }
    return false;
  }

 private:
  struct Ecke {
    double x, y;
  };

  // The first cell that starts at or after d, the last that ends at or
  // before it (counted from the region's start).
  // (The cell's width a power of two, its reciprocal is exact; the whole
  // part found by conversion, for the sheet's coordinates lie far within
  // the range of an int.)
  static int Erste(double d) {
    const double z = d * (1 / Zellweite);
    const int i = static_cast<int>(z);
    return i < z ? i + 1 : i;
  }
  static int Letzte(double d) {
    const double z = d * (1 / Zellweite);
    const int i = static_cast<int>(z);
    return (i > z ? i - 1 : i) - 1;
  }

  // The chord of the convex polygon along the line at y: false where the
  // line misses it.
  static bool Sehne(const Ecke (&e)[4], double y, double& von, double& bis) {
    von = 1e300;
    bis = -1e300;
    for (int i = 0; i < 4; ++i) {
      const Ecke& p = e[i];
      const Ecke& q = e[(i + 1) % 4];
      if ((p.y < y && q.y < y) || (p.y > y && q.y > y)) continue;
      if (p.y == q.y) {
        von = std::min({von, p.x, q.x});
        bis = std::max({bis, p.x, q.x});
      } else {
        const double x = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
        von = std::min(von, x);
        bis = std::max(bis, x);
      }
    }
    return von <= bis;
  }

  // For each row of cells between `oben` and `unten`, the cells from `von`
  // to `bis` that `sehne(ya, yb, von, bis)` gives for the row's edges.
  template <class F>
  void Zeilen(double oben, double unten, F sehne) {
    const int j0 = std::max(0, Erste(oben - y0_));
    const int j1 = std::min(zeilen_ - 1, Letzte(unten - y0_));
    for (int j = j0; j <= j1; ++j) {
      const double ya = y0_ + j * Zellweite, yb = ya + Zellweite;
      double von, bis;
      if (!sehne(ya, yb, von, bis)) continue;
      const int i0 = std::max(0, Erste(von - x0_));
      const int i1 = std::min(spalten_ - 1, Letzte(bis - x0_));
      std::uint64_t* zeile = &bits_[static_cast<std::size_t>(j) * static_cast<std::size_t>(worte_)];
      for (int i = i0; i <= i1; ++i) zeile[i / 64] |= std::uint64_t{1} << (i % 64);
    }
  }

  double x0_ = 0, y0_ = 0;
  int spalten_ = 1, zeilen_ = 1, worte_ = 1;
  std::vector<std::uint64_t> bits_ = std::vector<std::uint64_t>(1, 0);
};

}  // namespace kanalnetz::plan
