#include "hydraulics/hydraulik.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace kanalnetz {

namespace {

constexpr long double ZweiG = 19.6133L;     // 2g, m/s²
constexpr long double Viskos = 3.2881e-6L;  // 2.51 * nu, nu = 1.31e-6 m²/s
constexpr long double Rauheit = 3.71L;      // Colebrook constant of the roughness term
constexpr std::int16_t MaxVersuche = 1000;
constexpr long double Toleranz = 0.001L;  // relative to Q, strict

}  // namespace

ColebrookTerme Colebrook(Float48 DN, Float48 Js, Float48 kb) {
  ColebrookTerme t;
  t.w = std::sqrt(DN * ZweiG * Js);
  t.s = (Viskos / t.w + kb / Rauheit) / DN;
  return t;
}

void Vollfuellung(Float48 DN, Float48 Js, Float48 kb, Float48& Qvoll, Float48& vvoll,
                  Float48 Ln10) {
  const ColebrookTerme t = Colebrook(DN, Js, kb);
  vvoll = -2.0L * std::log(t.s) / Ln10 * t.w;
  // Formed with the velocity as stored, so Qvoll is exactly pi/4 DN² vvoll
  // of the record.
  Qvoll = DN * Pi / 4.0L * DN * vvoll;
}

namespace {

// The part of a trial that depends on the relative depth alone: width,
// angle and wetted perimeter as stored, and theta - sin(2 theta) / 2, the
// wetted cross-section over a quarter of DN² before it is stored.
struct Querschnitt {
  Float48 b, theta, P;
  long double Flaeche;
};

Querschnitt QuerschnittBei(const Float48& x) {
  Querschnitt q;
  q.b = std::sqrt(x * (2.0L - x)) * 2.0L;
  if (x == 1.0L) {
    q.theta = Float48(Pi / 2.0L);  // half filling: never divides by 1 - x
  } else {
    q.theta = std::atan(q.b * 0.5L / (1.0L - x));
    // Above half filling the angle is stored twice: the arctangent, then the
    // arc beyond the horizontal diameter.
    if (x > 1.0L) q.theta = q.theta + Pi;
  }
  q.P = q.theta * 2.0L;
  if (x > 1.0L) {
    // A share of the surface width, 0 at half filling and 1 at full filling,
    // counts as wetted perimeter.
    const Float48 y = (x - 1.0L) * 0.5L;
    q.P = q.P + q.b * y * (y * y + 0.05L) / 0.15L;
  }
  q.Flaeche = q.theta - std::sin(q.theta * 2.0L) / 2.0L;
  return q;
}

// The depths the bisection tries over and over, whatever the pipe: every
// midpoint of the first eight halvings (x = j / 128), and the depths an
// overloaded pipe (x = 2 - 2^-k, up to 2) or a flow far below the capacity
// (x = 2^-k, down to the least Float48) runs through to the end. Each has a
// place of its own; its cross-section is computed once, by QuerschnittBei
// itself, so a trial formed from it is bit for bit the trial computed
// afresh. The other depths are computed at every trial.
class Querschnitte {
 public:
  static constexpr int Plaetze = 257 + 32 + 121;  // grid, toward full, toward empty

  Querschnitte() {
    for (int j = 0; j <= Teile; ++j) {
      platz_[j] = QuerschnittBei(j / static_cast<long double>(Feld));
    }
    for (int k = Halbierungen; k <= TiefsteVoll; ++k) {
      platz_[Voll + k] = QuerschnittBei(2.0L - std::ldexp(1.0L, -k));
    }
    for (int k = Halbierungen; k <= TiefsteLeer; ++k) {
      platz_[Leer + k] = QuerschnittBei(std::ldexp(1.0L, -k));
    }
  }

  // The place of the depth x, or -1 for a depth without one. Read from the
  // bits of the extended value: x = m / 2^63 * 2^e.
  static int Platz(const Float48& x) {
    const long double w = x.wert();
    if (!(w > 0.0L && w <= 2.0L)) return w == 0.0L ? 0 : -1;
    std::uint64_t m;
    int e;
    Zerlegt(w, m, e);
    // On the grid when w * 128 = m * 2^(e + 7 - 63) is a whole number.
    if (e >= -(Halbierungen - 1)) {
      const int unten = 63 - (Halbierungen - 1) - e;  // 55 .. 63 bits below the grid
      if ((m & ((std::uint64_t{1} << unten) - 1)) == 0) return static_cast<int>(m >> unten);
    }
    if (w > 1.0L) {
      Zerlegt(2.0L - w, m, e);  // exact above half filling
      return m == Eins && -e <= TiefsteVoll ? Voll - e : -1;
    }
    return m == Eins && -e <= TiefsteLeer ? Leer - e : -1;
  }

  const Querschnitt& an(int platz) const { return platz_[platz]; }

 private:
  static constexpr int Halbierungen = 8;
  static constexpr int Feld = 1 << (Halbierungen - 1);   // x = j / 128
  static constexpr int Teile = 2 * Feld;                 // j = 0 .. 256
  static constexpr int TiefsteVoll = 39;                 // 2 - 2^-39: 40 significant bits
  static constexpr int TiefsteLeer = 128;                // 2^-128, the least Float48
  static constexpr int Voll = Teile + 1 - Halbierungen;  // places of 2 - 2^-k
  static constexpr int Leer = Voll + TiefsteVoll + 1 - Halbierungen;  // places of 2^-k
  static_assert(Leer + TiefsteLeer + 1 == Plaetze);

  static constexpr std::uint64_t Eins = std::uint64_t{1} << 63;  // the mantissa of a power of two

  // The 64-bit mantissa (with its leading bit) and the binary exponent of a
  // value above 0 in the x87 extended format.
  static void Zerlegt(long double w, std::uint64_t& m, int& e) {
    unsigned char roh[sizeof(long double)];
    std::memcpy(roh, &w, sizeof roh);
    std::memcpy(&m, roh, sizeof m);
    e = (roh[8] | (roh[9] & 0x7F) << 8) - 16383;
  }

  Querschnitt platz_[Plaetze];
};

const Querschnitte& Geometrie() {
  static const Querschnitte geometrie;
  return geometrie;
}

// The trial at the cross-section q, formed in place in t.
void VersuchAus(const Querschnitt& q, const Float48& DN, const Float48& vvoll,
                Teilfuellungsversuch& t) {
  t.b = q.b;
  t.theta = q.theta;
  t.P = q.P;
  t.A = q.Flaeche * DN * DN * 0.25L;
  // 8 A / (P DN²) is the hydraulic radius relative to that of the full pipe.
  t.v = vvoll * std::exp(0.625L * std::log(t.A / t.P / DN / DN * 8.0L));
  t.Qx = t.A * t.v;
}

// The bits of an extended value as a key: its 64-bit mantissa and its
// sign and exponent. Equal keys are the same value bit for bit (+0 and -0
// apart), so what a pure function gives for one holds for the other.
struct Bits {
  std::uint64_t m = 0;
  std::uint16_t e = 0;
  bool operator==(const Bits&) const = default;
};
Bits BitsVon(const Float48& x) {
  const long double w = x.wert();
  unsigned char roh[sizeof(long double)];
  std::memcpy(roh, &w, sizeof roh);
  Bits b;
  std::memcpy(&b.m, roh, sizeof b.m);
  b.e = static_cast<std::uint16_t>(roh[8] | roh[9] << 8);
  return b;
}
std::uint64_t Streuung(const Bits& b, std::uint64_t h) {
  h = (h ^ b.m ^ (b.m >> 31) ^ (std::uint64_t{b.e} << 48)) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

// What this thread computed, kept by three values bit for bit (a pipe and
// a depth, or a pipe and a flow): a network computed again (the stale check
// after a design or a recompute, each scenario of a rain comparison) runs
// through the same pipes at the same depths and often with the same flows,
// and a trial and a whole search are pure functions of their three values,
// so the one kept is the one that would be computed. A place holds the last
// one that fell on it.
template <class Wert>
class Gedaechtnisfeld {
 public:
  static constexpr std::size_t Plaetze = 4096;

  struct Eintrag {
    Bits a, b, c;
    bool belegt = false;
    Wert wert;
    // Whether it holds what was computed for these three values.
    bool Haelt(const Bits& x, const Bits& y, const Bits& z) const {
      return belegt && a == x && b == y && c == z;
    }
  };

  // The place of the three values, where what is computed for them is
  // looked for and then kept (the place found once for both); nullptr
  // when nothing is kept.
  Eintrag* Fach(const Bits& a, const Bits& b, const Bits& c) {
    if (!an_) return nullptr;
    if (eintraege_.empty()) eintraege_.resize(Plaetze);
    return &eintraege_[Platz(a, b, c)];
  }
  void Schalten(bool an) {
    an_ = an;
    eintraege_.clear();
  }

 private:
  static std::size_t Platz(const Bits& a, const Bits& b, const Bits& c) {
    return static_cast<std::size_t>(Streuung(c, Streuung(b, Streuung(a, 0)))) % Plaetze;
  }
  bool an_ = true;
  std::vector<Eintrag> eintraege_;
};

// A partial-filling search as it ended: its velocity, depth and trials.
struct Suchergebnis {
  Float48 v, h;
  Teilfuellungssuche suche;
  bool gefunden = false;
};

// The trials of this thread by pipe and depth (DN, vvoll, x), its searches
// by pipe and flow (DN, Q, vvoll).
struct Versuchsgedaechtnis {
  Gedaechtnisfeld<Teilfuellungsversuch> versuche;
  Gedaechtnisfeld<Suchergebnis> suchen;
};

Versuchsgedaechtnis& Gedaechtnis() {
  thread_local Versuchsgedaechtnis gedaechtnis;
  return gedaechtnis;
}

// The trial at the depth x, formed in place in t: a trial kept for the
// same pipe and depth, else at a placed depth from its kept cross-section,
// elsewhere from one computed afresh.
void Versuch(const Float48& DN, const Float48& vvoll, const Float48& x, Teilfuellungsversuch& t) {
  const Bits dn = BitsVon(DN), v = BitsVon(vvoll), xb = BitsVon(x);
  auto* fach = Gedaechtnis().versuche.Fach(dn, v, xb);
  if (fach && fach->Haelt(dn, v, xb)) {
    t = fach->wert;
    return;
  }
  const int platz = Querschnitte::Platz(x);
  VersuchAus(platz < 0 ? QuerschnittBei(x) : Geometrie().an(platz), DN, vvoll, t);
  if (fach) *fach = {dn, v, xb, true, t};
}

}  // namespace

void VersucheMerken(bool an) {
  Gedaechtnis().versuche.Schalten(an);
  Gedaechtnis().suchen.Schalten(an);
}

Teilfuellungsversuch TeilfuellungVersuch(Float48 DN, Float48 vvoll, Float48 x) {
  Teilfuellungsversuch t;
  Versuch(DN, vvoll, x, t);
  return t;
}

bool Teilfuellung(Float48 DN, Float48 Q, Float48 vvoll, Float48& v, Float48& h,
                  Teilfuellungssuche& suche) {
  if (!(Q > 0.0L)) {
    // No relative deviation from a flow of zero: an empty pipe.
    v = 0.0L;
    h = 0.0L;
    suche = {Float48(0.0L), 0};
    return true;
  }
  const Bits dn = BitsVon(DN), q = BitsVon(Q), vv = BitsVon(vvoll);
  auto* fach = Gedaechtnis().suchen.Fach(dn, q, vv);
  if (fach && fach->Haelt(dn, q, vv)) {
    v = fach->wert.v;
    h = fach->wert.h;
    suche = fach->wert.suche;
    return fach->wert.gefunden;
  }
  Float48 unten = 0.0L;
  Float48 oben = 2.0L;
  std::int16_t zaehler = MaxVersuche;
  Float48 x = (oben + unten) * 0.5L;
  Teilfuellungsversuch t;
  Versuch(DN, vvoll, x, t);
  Float48 berechnet = x;
  for (;;) {
    // Once the bracket has closed to neighbouring values (an overloaded
    // pipe drives x to 2), the midpoint repeats; the trial at an x already
    // computed is that very trial again, so it is taken over unchanged and
    // still counts against the limit.
    if (x.wert() != berechnet.wert()) {
      Versuch(DN, vvoll, x, t);
      berechnet = x;
    }
    v = t.v;
    const Float48 d = t.Qx / Q - 1.0L;
    --zaehler;
    if (std::fabs(d) < Toleranz || zaehler == 0) break;
    if (d < 0.0L) {
      unten = x;  // too little flow: deeper
    } else {
      oben = x;
    }
    x = (oben + unten) * 0.5L;
    // A midpoint equal to the trial just made leaves the whole search as it
    // was: every further trial is this one again with the same deviation,
    // until the limit. Only the last of them is run.
    if (x.wert() == berechnet.wert()) zaehler = 1;
  }
  h = x * 0.5L * DN;
  suche = {x, static_cast<std::int16_t>(MaxVersuche - zaehler)};
  if (fach) *fach = {dn, q, vv, true, {v, h, suche, zaehler != 0}};
  return zaehler != 0;
}

bool Teilfuellung(Float48 DN, Float48 Q, Float48 vvoll, Float48& v, Float48& h) {
  Teilfuellungssuche suche;
  return Teilfuellung(DN, Q, vvoll, v, h, suche);
}

}  // namespace kanalnetz
