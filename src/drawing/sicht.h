// What a leader's foot on a reach sees: for each narrow fan of directions
// from the foot, the distance beyond which every point lies behind a figure
// the leader would have to pass through (another reach's line, a label set).
// The quick refusal of a label led out: a leader from the foot to a point
// the fan hides passes strictly through that figure, so the exact tests
// (Kreuzen for a reach, Schneidet for a label) would refuse it too, whatever
// their rounding. A point not hidden says nothing; whoever asks still runs
// the exact tests on it, so a plan drawn with it is the plan drawn without.
//
// A figure enters a fan only where the fan lies wholly between the
// figure's outermost directions seen from the foot: every ray of the fan
// then meets the figure, and no farther than its farthest corner.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kanalnetz::plan {

class Sicht {
 public:
  static constexpr int Faecher = 128;

  Sicht() = default;
  explicit Sicht(double x, double y) : x_(x), y_(y) { weite2_.fill(Offen); }

  // A convex figure by its `n` corners (a line by its two ends). A figure
  // that holds the foot, or meets it, or subtends half a turn or more, is
  // left out.
  void Hindernis(const double (*ecken)[2], int n) {
    double richtung[4], abstand2 = 0;
    for (int i = 0; i < n; ++i) {
      const double dx = ecken[i][0] - x_, dy = ecken[i][1] - y_;
      const double d2 = dx * dx + dy * dy;
      if (!(d2 > 1e-6)) return;
      abstand2 = std::max(abstand2, d2);
      richtung[i] = Richtung(dx, dy);
    }
    // The directions about the first corner's, within half a turn either
    // way; the figure's span between the outermost.
    double von = 0, bis = 0;
    for (int i = 1; i < n; ++i) {
      double d = richtung[i] - richtung[0];
      if (d > 2) d -= 4;
      if (d <= -2) d += 4;
      von = std::min(von, d);
      bis = std::max(bis, d);
    }
    if (bis - von >= 2 - Spiel) return;
    // The fans wholly within the span, shrunk by far more than rounding.
    const double a = (richtung[0] + von + Spiel) * (Faecher / 4.0);
    const double b = (richtung[0] + bis - Spiel) * (Faecher / 4.0);
    const int erster = Auf(a), letzter = Ab(b) - 1;
    const double weite2 = abstand2 * (1 + 1e-7) + 1e-4;
    for (int f = erster; f <= letzter; ++f) {
      double& w = weite2_[static_cast<std::size_t>(((f % Faecher) + Faecher) % Faecher)];
      w = std::min(w, weite2);
    }
  }

  // Whether every segment from the foot to a point of the disc of radius
  // `halb` about the point at distance r in the direction (c, s) (a unit
  // vector) certainly passes through a figure entered. Then it does so for
  // every such disc farther out in that direction too: its directions lie
  // within the nearer one's, and its points farther.
  bool VerdecktAb(double r, double c, double s, double halb) const {
    if (r <= halb) return false;
    const double naechst = r - halb;
    // The disc's directions: within the angle whose sine is halb / r either
    // side of (c, s), a fan wider on each side for rounding.
    const double sinus = halb / r, kosinus = std::sqrt(1 - sinus * sinus);
    const double a = Richtung(c * kosinus + s * sinus, s * kosinus - c * sinus);
    double b = Richtung(c * kosinus - s * sinus, s * kosinus + c * sinus);
    if (b < a) b += 4;
    const int erster = Ab(a * (Faecher / 4.0)) - 1;
    const int letzter = Ab(b * (Faecher / 4.0)) + 1;
    if (letzter - erster >= Faecher) return false;
    for (int f = erster; f <= letzter; ++f)
      if (!(naechst * naechst >
            weite2_[static_cast<std::size_t>(((f % Faecher) + Faecher) % Faecher)]))
        return false;
    return true;
  }

  // Whether the segment from the foot to (x, y) certainly passes through a
  // figure entered.
  bool Verdeckt(double x, double y) const {
    const double dx = x - x_, dy = y - y_;
    if (dx == 0 && dy == 0) return false;
    const int f = std::min(Faecher - 1, static_cast<int>(Richtung(dx, dy) * (Faecher / 4.0)));
    return dx * dx + dy * dy > weite2_[static_cast<std::size_t>(f)];
  }

 private:
  static constexpr double Offen = std::numeric_limits<double>::infinity();
  static constexpr double Spiel = 1e-7;  // of a direction, far above its rounding

  // The whole number at or below x, at or above it (x within the range of
  // an int, as a fan's number is), found by conversion.
  static int Ab(double x) {
    const int i = static_cast<int>(x);
    return i > x ? i - 1 : i;
  }
  static int Auf(double x) {
    const int i = static_cast<int>(x);
    return i < x ? i + 1 : i;
  }

  // A measure of the direction that grows with its angle, from 0 (east)
  // through 1, 2, 3 (a quarter, a half, three quarters of a turn clockwise
  // on the sheet) to below 4: without a trigonometric function.
  static double Richtung(double dx, double dy) {
    const double p = dy / (std::fabs(dx) + std::fabs(dy));
    if (dx < 0) return 2 - p;
    if (dy < 0) return 4 + p;
    return p;
  }

  double x_ = 0, y_ = 0;
  std::array<double, Faecher> weite2_{};  // the squared distance of each fan
};

}  // namespace kanalnetz::plan
