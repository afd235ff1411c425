// A uniform grid over a drawing's sheet, the index of the label placement:
// every figure (a label set, a manhole, an arrow, a reach) is entered by
// its number into each cell its upright box meets, so that a place tried
// for a label asks only the figures of the cells its own box meets, and a
// leader only the reaches of the cells along its line. The grid finds
// candidates and nothing more: whoever asks it still runs the exact test
// on each, so a plan drawn with it is the plan drawn without it.
//
// The grid covers a region fixed when it is made; a box beyond it counts to
// the cells at its edge, so a box query still finds every box that meets
// it. A query along a line finds only figures inside the region.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace kanalnetz::plan {

class Raster {
 public:
  Raster() = default;
  // The region x0..x1, y0..y1 in square cells of `zelle`.
  Raster(long double x0, long double y0, long double x1, long double y1, long double zelle)
      : x0_(x0),
        y0_(y0),
        zelle_(zelle),
        jeZelle_(1 / static_cast<double>(zelle)),
        spalten_(Anzahl(x1 - x0, zelle)),
        zeilen_(Anzahl(y1 - y0, zelle)),
        zellen_(static_cast<std::size_t>(spalten_) * static_cast<std::size_t>(zeilen_)) {}

  // Figure `nummer` (from 0) with the upright box x0..x1, y0..y1.
  void Einfuegen(int nummer, long double x0, long double y0, long double x1, long double y1) {
    if (static_cast<std::size_t>(nummer) >= gesehen_.size())
      gesehen_.resize(static_cast<std::size_t>(nummer) + 1, 0);
    for (int j = Zeile(y0); j <= Zeile(y1); ++j)
      for (int i = Spalte(x0); i <= Spalte(x1); ++i) zellen_[Zelle(i, j)].push_back(nummer);
  }

  // Calls `f(nummer)` once for each figure entered into a cell that the box
  // x0..x1, y0..y1 meets (every figure whose box meets it among them) until
  // one call gives true; whether one did.
  template <class F>
  bool Jeder(long double x0, long double y0, long double x1, long double y1, F f) const {
    NeueRunde();
    for (int j = Zeile(y0); j <= Zeile(y1); ++j)
      for (int i = Spalte(x0); i <= Spalte(x1); ++i)
        if (InZelle(i, j, f)) return true;
    return false;
  }

  // The same for the cells that the band of half the width `breite` about
  // the whole straight line through a and b (not only between them) meets
  // within the region: every figure inside the region with a point in the
  // band among them. a and b must differ.
  template <class F>
  bool JederAnGerade(long double ax, long double ay, long double bx, long double by,
                     long double breite, F f) const {
    NeueRunde();
    const long double dx = bx - ax, dy = by - ay;
    const bool flach = std::fabs(dx) >= std::fabs(dy);
    // Cell by cell along the line's main direction, the cells across it
    // that the band meets there; the band's extent across is taken wider
    // than it is (1 + |slope| for its square root).
    const long double steigung = flach ? dy / dx : dx / dy;
    const long double quer = breite * (1 + std::fabs(steigung));
    const long double ua = flach ? ax : ay, va = flach ? ay : ax;
    const long double anfangQuer = flach ? y0_ : x0_;
    const int laengs = flach ? spalten_ : zeilen_, quers = flach ? zeilen_ : spalten_;
    for (int i = 0; i < laengs; ++i) {
      const long double u0 = (flach ? x0_ : y0_) + i * zelle_, u1 = u0 + zelle_;
      const long double v0 = va + (u0 - ua) * steigung, v1 = va + (u1 - ua) * steigung;
      const long double von = std::min(v0, v1) - quer, bis = std::max(v0, v1) + quer;
      if (bis < anfangQuer || von > anfangQuer + quers * zelle_) continue;
      const int k0 = Index(von - anfangQuer, quers), k1 = Index(bis - anfangQuer, quers);
      for (int k = k0; k <= k1; ++k)
        if (flach ? InZelle(i, k, f) : InZelle(k, i, f)) return true;
    }
    return false;
  }

 private:
  static int Anzahl(long double laenge, long double zelle) {
    return std::max(1, static_cast<int>(std::floor(laenge / zelle)) + 1);
  }
  // The cell of a coordinate counted from the region's start, those
  // beyond it at its edges. Reckoned in double: the cell is all that is
  // asked of it, and each step is monotone, so a box's cells still meet
  // the cells of every box it meets.
  int Index(long double d, int anzahl) const {
    const double k = static_cast<double>(d) * jeZelle_;
    if (!(k > 0)) return 0;
    return k >= anzahl - 1 ? anzahl - 1 : static_cast<int>(k);
  }
  int Spalte(long double x) const { return Index(x - x0_, spalten_); }
  int Zeile(long double y) const { return Index(y - y0_, zeilen_); }
  std::size_t Zelle(int i, int j) const {
    return static_cast<std::size_t>(j) * static_cast<std::size_t>(spalten_) +
           static_cast<std::size_t>(i);
  }
  void NeueRunde() const {
    if (++runde_ == 0) {  // the marks wrapped: none may count as this round's
      std::fill(gesehen_.begin(), gesehen_.end(), 0);
      runde_ = 1;
    }
  }
  template <class F>
  bool InZelle(int i, int j, F& f) const {
    for (int nummer : zellen_[Zelle(i, j)]) {
      unsigned& marke = gesehen_[static_cast<std::size_t>(nummer)];
      if (marke == runde_) continue;
      marke = runde_;
      if (f(nummer)) return true;
    }
    return false;
  }

  long double x0_ = 0, y0_ = 0, zelle_ = 1;
  double jeZelle_ = 1;  // cells a unit
  int spalten_ = 1, zeilen_ = 1;
  std::vector<std::vector<int>> zellen_ = std::vector<std::vector<int>>(1);
  // The round in which each figure was last handed out, so that a figure
  // in several cells is handed out once a query.
  mutable std::vector<unsigned> gesehen_;
  mutable unsigned runde_ = 0;
};

}  // namespace kanalnetz::plan
