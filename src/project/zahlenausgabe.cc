// The numbers as they are written: fixed point for the screen and the report,
// the scientific field of the work file.
//
// Both round the exact binary value of x, halves away from zero. A long
// double is m * 2^e with an integer m below 2^64, so the rounded digits are
// those of (m * 10^d * 2^e) rounded to an integer. Fixed point forms them
// with integer arithmetic for every finite x up to 2^128 and up to 19
// decimals: in 128 bits where the product fits, and a fraction too small to
// reach half a unit of the last decimal as zero. The scientific field does
// the same in 128 bits for the magnitudes the program writes. The general
// decimal expansion of the C library stays as the fallback for the rest
// (more than 19 decimals, a whole number beyond 128 bits, a pattern that is
// not a number of the format, the scientific field of very large or very
// small magnitudes) and as the
// measure both are held to; both give the same text for every x. Fixed point
// appended to a text takes no memory of its own, nor does its expansion for
// the magnitudes of the program.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "project/zahlen.h"

namespace kanalnetz {

namespace {

__extension__ typedef unsigned __int128 U128;

// |x| = m * 2^e with m odd (trailing zero bits moved into e), for a finite x
// that is not zero. The x87 extended format holds the 64-bit significand
// with its integer bit explicit. False for a pattern without the integer bit
// above the subnormal range (an unnormal, never a computed value): the
// fallback decides what it is.
struct Binaer {
  std::uint64_t m;
  int e;
};

bool Zerlege(long double x, Binaer& b) {
  unsigned char roh[sizeof(long double)] = {};
  std::memcpy(roh, &x, 10);
  std::uint64_t mantisse;
  std::memcpy(&mantisse, roh, 8);
  const unsigned kopf = static_cast<unsigned>(roh[8]) | (static_cast<unsigned>(roh[9]) << 8);
  int exponent = static_cast<int>(kopf & 0x7FFFu);
  if (mantisse == 0 || (exponent != 0 && (mantisse >> 63) == 0)) return false;
  // A subnormal has the exponent of the smallest normal number.
  exponent = (exponent == 0 ? 1 : exponent) - 16383 - 63;
  const int null_bits = __builtin_ctzll(mantisse);
  b = {mantisse >> null_bits, exponent + null_bits};
  return true;
}

int Bitlaenge(U128 z) {
  const auto oben = static_cast<std::uint64_t>(z >> 64);
  if (oben != 0) return 128 - __builtin_clzll(oben);
  const auto unten = static_cast<std::uint64_t>(z);
  return unten == 0 ? 0 : 64 - __builtin_clzll(unten);
}

constexpr int MaxDezimalen = 19;  // 10^19 is the largest power of ten below 2^64

// 10^0 to 10^19, looked up: the fixed point of every number shown asks for
// one.
constexpr std::array<std::uint64_t, MaxDezimalen + 1> Zehnerpotenzen = [] {
  std::array<std::uint64_t, MaxDezimalen + 1> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

constexpr std::uint64_t Zehnerpotenz(int d) {
  return Zehnerpotenzen[static_cast<std::size_t>(d)];
}

// "00" to "99": the digits are written two at a time.
constexpr std::array<char, 200> ZweiStellen = [] {
  std::array<char, 200> t{};
  for (std::size_t i = 0; i < 100; ++i) {
    t[2 * i] = static_cast<char>('0' + i / 10);
    t[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// Decimal digits of z, at least `mindestens` of them (leading zeros), written
// backwards from `ende`; returns the first digit. Above 64 bits nineteen
// digits are split off at a time, below two.
char* Ziffern(U128 z, int mindestens, char* ende) {
  char* p = ende;
  while (z > U128{UINT64_MAX}) {
    auto teil = static_cast<std::uint64_t>(z % Zehnerpotenz(MaxDezimalen));
    z /= Zehnerpotenz(MaxDezimalen);
    for (int i = 0; i < MaxDezimalen; ++i, teil /= 10) *--p = static_cast<char>('0' + teil % 10);
  }
  auto klein = static_cast<std::uint64_t>(z);
  for (; klein >= 100; klein /= 100) {
    p -= 2;
    std::memcpy(p, &ZweiStellen[2 * (klein % 100)], 2);
  }
  if (klein >= 10) {
    p -= 2;
    std::memcpy(p, &ZweiStellen[2 * klein], 2);
  } else if (klein > 0) {
    *--p = static_cast<char>('0' + klein);
  }
  if (ende - p < mindestens) {
    const auto nullen = static_cast<std::size_t>(mindestens - (ende - p));
    p -= nullen;
    std::memset(p, '0', nullen);
  }
  return p;
}

// The field of fixed point appended: blanks to the width w, the sign, then
// the digits and the point from `erste` to `ende`.
void Feld(std::string& aus, bool negativ, const char* erste, const char* ende, int w) {
  const auto laenge = static_cast<std::size_t>(ende - erste) + (negativ ? 1u : 0u);
  if (w > 0 && static_cast<std::size_t>(w) > laenge)
    aus.append(static_cast<std::size_t>(w) - laenge, ' ');
  if (negativ) aus += '-';
  aus.append(erste, ende);
}

// |x| * 10^d rounded to an integer, halves away from zero, for a finite x
// that is not zero and d <= 19, from its parts b. The cases in order:
//   whole number: e >= 0, the product m * 10^d * 2^e fits in 127 bits; a
//     larger one is not held here (false) and has only zeros as decimals;
//   fraction: e < 0, n = m * 10^d is below 2^128, the s = -e bits shifted
//     out are the remainder, and a remainder of half the unit or more (exact
//     tie included) rounds up; for s = 128 the unit does not fit, and n
//     rounds to 1 from half of it, 2^127, on; from s = 129 on half the unit
//     is above every n, and the value rounds to zero.
bool GerundetFest(const Binaer& b, int d, U128& ergebnis) {
  const U128 n = U128{b.m} * Zehnerpotenz(d);
  if (b.e >= 0) {
    if (Bitlaenge(n) + b.e > 127) return false;
    ergebnis = n << b.e;
    return true;
  }
  const int s = -b.e;
  if (s > 128) {
    ergebnis = 0;
  } else if (s == 128) {
    ergebnis = n >> 127;
  } else {
    const U128 einheit = U128{1} << s;
    const U128 rest = n & (einheit - 1);
    ergebnis = (n >> s) + (rest >= (einheit >> 1) ? 1 : 0);
  }
  return true;
}

// The exact decimal expansion of |x|, its integer digits and its fraction
// digits, as glibc prints them: a long double m * 2^e with m < 2^64 has at
// most max(0, 63 - e) fraction digits, and glibc prints that many exactly.
// The text stands on the stack up to the magnitudes of the program (and far
// beyond: some 1600 binary orders up, 420 down), in memory of its own above.
// A value whose expansion would be longer than `grenze` fraction digits is
// far below any rounding position used and comes back as zero.
struct Dezimal {
  std::string_view ganz = "0";
  std::string_view bruch;
  char stapel[512];
  std::vector<char> gross;
};

// A natural number in limbs of 10^9, the least significant first: the
// exact expansion is formed in integers, m · 2^k or m · 5^f, and is many
// times quicker than glibc's printing of a long double.
class Ganzzahl {
 public:
  explicit Ganzzahl(std::uint64_t m) {
    do {
      glieder_.push_back(static_cast<std::uint32_t>(m % Basis));
      m /= Basis;
    } while (m != 0);
  }
  // Times `faktor` (below 2^32), `mal` times over.
  void Mal(std::uint32_t faktor, int mal) {
    for (; mal > 0; --mal) {
      std::uint64_t uebertrag = 0;
      for (std::uint32_t& g : glieder_) {
        const std::uint64_t x = std::uint64_t{g} * faktor + uebertrag;
        g = static_cast<std::uint32_t>(x % Basis);
        uebertrag = x / Basis;
      }
      while (uebertrag != 0) {
        glieder_.push_back(static_cast<std::uint32_t>(uebertrag % Basis));
        uebertrag /= Basis;
      }
    }
  }
  // Times 5^n, or times 2^n.
  void MalFuenfHoch(int n) {
    Mal(1220703125u, n / 13);  // 5^13
    Mal(Potenz(5, n % 13), 1);
  }
  void MalZweiHoch(int n) {
    Mal(1u << 30, n / 30);
    Mal(1u << (n % 30), 1);
  }
  // The decimal digits, without leading zeros ("0" for zero), into `aus`;
  // returns their count.
  std::size_t Ziffern(char* aus) const {
    char* p = aus + std::snprintf(aus, 11, "%u", glieder_.back());
    for (std::size_t i = glieder_.size() - 1; i-- > 0;) {
      std::uint32_t g = glieder_[i];
      for (int k = 8; k >= 0; --k, g /= 10) p[k] = static_cast<char>('0' + g % 10);
      p += 9;
    }
    return static_cast<std::size_t>(p - aus);
  }
  std::size_t Stellenhoechstens() const { return glieder_.size() * 9; }

 private:
  static constexpr std::uint32_t Basis = 1000000000u;
  static std::uint32_t Potenz(std::uint32_t b, int n) {
    std::uint32_t x = 1;
    while (n-- > 0) x *= b;
    return x;
  }
  std::vector<std::uint32_t> glieder_;
};

void ExaktDezimal(long double betrag, Dezimal& z, int grenze = 420) {
  int e2 = 0;
  const long double m = std::frexp(betrag, &e2);  // betrag = m * 2^e2, 0.5 <= m < 1
  int stellen = 64 - e2;
  if (stellen < 0) stellen = 0;
  if (stellen > grenze) return;
  if (!std::isfinite(betrag)) {
    const int laenge = std::snprintf(z.stapel, sizeof z.stapel, "%.*Lf", stellen, betrag);
    z.ganz = std::string_view(z.stapel, static_cast<std::size_t>(laenge));
    return;
  }
  // betrag = mantisse * 2^(e2 - 64) exactly: times 5^stellen it is the
  // integer of all its digits, the last `stellen` of them the fraction.
  Ganzzahl n(static_cast<std::uint64_t>(std::ldexp(m, 64)));
  if (e2 > 64) {
    n.MalZweiHoch(e2 - 64);
  } else {
    n.MalFuenfHoch(stellen);
  }
  const std::size_t bruch = static_cast<std::size_t>(stellen);
  const std::size_t groesse = n.Stellenhoechstens() + bruch + 4u;
  char* puffer = z.stapel;
  if (groesse > sizeof z.stapel) {
    z.gross.resize(groesse);
    puffer = z.gross.data();
  }
  // The digits stand at the end of the fraction: ahead of them as many
  // zeros as the fraction has more places, and "0" for the integer part.
  char* ziffern = puffer + bruch + 2u;
  const std::size_t anzahl = n.Ziffern(ziffern);
  if (anzahl > bruch) {
    z.ganz = std::string_view(ziffern, anzahl - bruch);
    z.bruch = std::string_view(ziffern + (anzahl - bruch), bruch);
    return;
  }
  char* anfang = ziffern - (bruch - anzahl);
  std::memset(anfang, '0', bruch - anzahl);
  z.ganz = "0";
  z.bruch = std::string_view(anfang, bruch);
}

// Adds one to the last digit of the digits from `erste` to `ende`,
// carrying; returns true when the carry runs out of the front.
bool ZiffernPlusEins(char* erste, char* ende) {
  for (char* p = ende; p-- != erste;) {
    if (*p == '9') {
      *p = '0';
    } else {
      ++*p;
      return false;
    }
  }
  return true;
}

// FestExakt appended to `aus`: the fallback of FestAnhaengen.
void FestExaktAnhaengen(std::string& aus, long double x, int w, int d) {
  if (d < 0) d = 0;
  const auto stellen = static_cast<std::size_t>(d);
  bool negativ = x < 0.0L;  // a negative zero is not below zero
  Dezimal z;
  if (std::isnan(x)) {
    negativ = false;  // never reached from stored values; a defined text all the same
  } else if (!std::isinf(x)) {
    ExaktDezimal(std::fabs(x), z);
  }
  const std::size_t anfang = aus.size();
  if (negativ) aus += '-';
  const std::size_t ziffern = aus.size();
  aus += z.ganz;
  aus += z.bruch.substr(0, stellen);
  aus.append(stellen - std::min(stellen, z.bruch.size()), '0');
  // Exact: 5 and more in the next place is a tie or above.
  if (stellen < z.bruch.size() && z.bruch[stellen] >= '5' &&
      ZiffernPlusEins(aus.data() + ziffern, aus.data() + aus.size()))
    aus.insert(ziffern, 1, '1');
  if (d > 0) aus.insert(aus.size() - stellen, 1, '.');
  const std::size_t laenge = aus.size() - anfang;
  if (w > 0 && static_cast<std::size_t>(w) > laenge)
    aus.insert(anfang, static_cast<std::size_t>(w) - laenge, ' ');
}

// The 15 significant digits of |x| (10^14 <= q < 10^15) and the decimal
// exponent k of the first one, when the fast path holds them exactly: with
// p = 14 - k, |x| * 10^p = m * 10^p * 2^e is formed as a quotient of two
// integers below 2^127 and rounded, a remainder of half the divisor or more
// (exact tie included) upward. k starts from the logarithm and is moved by
// one until the truncated quotient has 15 digits; a rounding that reaches
// 10^15 (9.99...95 and above) carries into the exponent.
bool GerundetWissenschaftlich(long double betrag, std::uint64_t& q, int& k) {
  constexpr std::uint64_t Untergrenze = Zehnerpotenz(14), Obergrenze = Zehnerpotenz(15);
  Binaer b;
  if (!Zerlege(betrag, b)) return false;
  k = static_cast<int>(std::floor(std::log10(betrag)));
  for (int versuch = 0; versuch < 3; ++versuch) {
    const int p = 14 - k;
    if (p > 38 || p < -38) return false;
    U128 zaehler = b.m, nenner = 1;
    for (int i = 0; i < p; ++i) {
      if (Bitlaenge(zaehler) > 122) return false;
      zaehler *= 10;
    }
    for (int i = 0; i < -p; ++i) {
      if (Bitlaenge(nenner) > 122) return false;
      nenner *= 10;
    }
    if (b.e >= 0) {
      if (Bitlaenge(zaehler) + b.e > 127) return false;
      zaehler <<= b.e;
    } else {
      if (Bitlaenge(nenner) - b.e > 127) return false;
      nenner <<= -b.e;
    }
    const U128 ganz = zaehler / nenner;
    if (ganz >= Obergrenze) {
      ++k;
    } else if (ganz < Untergrenze) {
      --k;
    } else {
      const U128 rest = zaehler - ganz * nenner;
      q = static_cast<std::uint64_t>(ganz) + (rest >= nenner - rest ? 1 : 0);
      if (q == Obergrenze) {
        q = Untergrenze;
        ++k;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

std::string FestExakt(long double x, int w, int d) {
  std::string text;
  FestExaktAnhaengen(text, x, w, d);
  return text;
}

std::string Fest(long double x, int w, int d) {
  std::string text;
  FestAnhaengen(text, x, w, d);
  return text;
}

void FestAnhaengen(std::string& aus, long double x, int w, int d) {
  if (d < 0) d = 0;
  if (d > MaxDezimalen || !std::isfinite(x)) {
    FestExaktAnhaengen(aus, x, w, d);
    return;
  }
  const bool negativ = x < 0.0L;  // a negative zero is not below zero
  U128 gerundet = 0;
  if (x != 0.0L) {
    Binaer b;
    if (!Zerlege(x, b)) {
      FestExaktAnhaengen(aus, x, w, d);
      return;
    }
    if (!GerundetFest(b, d, gerundet)) {
      // A whole number beyond 128 bits, far above the program's
      // magnitudes: the expansion writes it, on the stack up to some 1600
      // binary orders.
      FestExaktAnhaengen(aus, x, w, d);
      return;
    }
  }
  // At most 39 digits and the point: the d decimals (leading zeros kept),
  // the point, then the whole part, at least its one digit.
  char puffer[64];
  char* ende = puffer + sizeof puffer;
  char* erste;
  if (d == 0) {
    erste = Ziffern(gerundet, 1, ende);
  } else {
    const std::uint64_t einheit = Zehnerpotenz(d);
    U128 ganz;
    std::uint64_t bruch;
    if (gerundet <= U128{UINT64_MAX}) {  // the common case, in one register
      const auto klein = static_cast<std::uint64_t>(gerundet);
      ganz = klein / einheit;
      bruch = klein % einheit;
    } else {
      ganz = gerundet / einheit;
      bruch = static_cast<std::uint64_t>(gerundet % einheit);
    }
    char* punkt = Ziffern(bruch, d, ende) - 1;
    *punkt = '.';
    erste = Ziffern(ganz, 1, punkt);
  }
  Feld(aus, negativ, erste, ende, w);
}

std::string Ganz(long long i, int w) {
  std::string text;
  GanzAnhaengen(text, i, w);
  return text;
}

void GanzAnhaengen(std::string& aus, long long i, int w) {
  char puffer[24];
  const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, i);
  const auto laenge = static_cast<std::size_t>(ende - puffer);
  if (w > 0 && static_cast<std::size_t>(w) > laenge)
    aus.append(static_cast<std::size_t>(w) - laenge, ' ');
  aus.append(puffer, ende);
}

std::string WissenschaftlichExakt(long double x) {
  if (x == 0.0L || !std::isfinite(x)) return " 0.00000000000000E+0000";
  // Fifteen significant digits of the exact value, a tie upward.
  char ziffern[15];
  const int exponent = Dezimalstellen(x).Gerundet(15, ziffern, Dezimalstellen::Halbe::Aufwaerts);
  char exp[16];
  std::snprintf(exp, sizeof exp, "%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  std::string text = x < 0 ? "-" : " ";
  text += ziffern[0];
  text += '.';
  text.append(ziffern + 1, sizeof ziffern - 1);
  text += 'E';
  text += exp;
  return text;
}

Dezimalstellen::Dezimalstellen(long double x) {
  Dezimal z;
  ExaktDezimal(std::fabs(x), z, 20000);
  const std::size_t ganz = z.ganz.size();
  ziffern_.reserve(ganz + z.bruch.size());
  ziffern_ += z.ganz;
  ziffern_ += z.bruch;
  const std::size_t erste = ziffern_.find_first_not_of('0');
  if (erste == std::string::npos) {
    ziffern_.clear();
    return;
  }
  exponent_ = static_cast<int>(ganz) - 1 - static_cast<int>(erste);
  ziffern_.erase(ziffern_.find_last_not_of('0') + 1);
  ziffern_.erase(0, erste);
}

int Dezimalstellen::Gerundet(int stellen, char* ziffern, Halbe halbe) const {
  const auto n = static_cast<std::size_t>(stellen);
  for (std::size_t k = 0; k < n; ++k) ziffern[k] = k < ziffern_.size() ? ziffern_[k] : '0';
  int exponent = exponent_;
  if (n < ziffern_.size()) {
    // The digits end at the last that is not 0: a 5 with more after it is
    // above the half, a 5 alone the half itself.
    const char naechste = ziffern_[n];
    const bool mehr = n + 1 < ziffern_.size();
    const bool ungerade = (ziffern[n - 1] - '0') % 2 == 1;
    const bool auf = halbe == Halbe::Aufwaerts || mehr || ungerade;
    if ((naechste > '5' || (naechste == '5' && auf)) && ZiffernPlusEins(ziffern, ziffern + n)) {
      ziffern[0] = '1';  // 9.99...9 became 10.0...0
      ++exponent;
    }
  }
  return exponent;
}

void WissenschaftlichAnhaengen(std::string& aus, long double x) {
  std::uint64_t q;
  int k;
  if (x == 0.0L || !std::isfinite(x) || !GerundetWissenschaftlich(std::fabs(x), q, k)) {
    aus += WissenschaftlichExakt(x);
    return;
  }
  char feld[23];
  feld[0] = x < 0.0L ? '-' : ' ';
  for (int i = 16; i >= 3; --i, q /= 10) feld[i] = static_cast<char>('0' + q % 10);
  feld[1] = static_cast<char>('0' + q);
  feld[2] = '.';
  feld[17] = 'E';
  feld[18] = k < 0 ? '-' : '+';
  int betrag = k < 0 ? -k : k;
  for (int i = 22; i >= 19; --i, betrag /= 10) feld[i] = static_cast<char>('0' + betrag % 10);
  aus.append(feld, sizeof feld);
}

std::string Wissenschaftlich(long double x) {
  std::string feld;
  WissenschaftlichAnhaengen(feld, x);
  return feld;
}

}  // namespace kanalnetz
