// The numbers as they are written: fixed point for the screen and the report,
// the scientific field of the work file.
//
// Both round the exact binary value of x, halves away from zero. A long
// double is m * 2^e with an integer m below 2^64, so the rounded digits are
// those of (m * 10^d * 2^e) rounded to an integer; for the magnitudes the
// program writes, that product and its remainder fit in 128 bits, and two
// integer operations give the digits (the fast path). The general decimal
// expansion of the C library stays as the fallback for every value where the
// product would not fit (very large or very small magnitudes, more than 19
// decimals, infinities and NaN); both give the same text for every x.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

constexpr std::uint64_t Zehnerpotenz(int d) {
  std::uint64_t p = 1;
  for (int i = 0; i < d; ++i) p *= 10;
  return p;
}

// Decimal digits of z, at least `mindestens` of them (leading zeros), written
// backwards from `ende`; returns the first digit.
char* Ziffern(U128 z, int mindestens, char* ende) {
  char* p = ende;
  while (z > U128{UINT64_MAX}) {
    *--p = static_cast<char>('0' + static_cast<int>(z % 10));
    z /= 10;
  }
  for (auto klein = static_cast<std::uint64_t>(z); klein != 0; klein /= 10) {
    *--p = static_cast<char>('0' + static_cast<int>(klein % 10));
  }
  while (ende - p < mindestens) *--p = '0';
  return p;
}

// |x| * 10^d rounded to an integer, halves away from zero, when the fast
// path holds it exactly. The cases in order:
//   zero: 0;
//   integer: e >= 0, the product m * 10^d * 2^e still fits in 127 bits;
//   fraction: e < 0 and 2^-e fits; the bits shifted out are the remainder,
//     and a remainder of half the unit or more (exact tie included) rounds
//     up;
//   otherwise: not exact here, the caller falls back.
bool GerundetFest(long double betrag, int d, U128& ergebnis) {
  if (betrag == 0.0L) {
    ergebnis = 0;
    return true;
  }
  Binaer b;
  if (!Zerlege(betrag, b)) return false;
  const U128 n = U128{b.m} * Zehnerpotenz(d);
  if (b.e >= 0) {
    if (Bitlaenge(n) + b.e > 127) return false;
    ergebnis = n << b.e;
    return true;
  }
  const int s = -b.e;
  if (s > 127) return false;
  const U128 einheit = U128{1} << s;
  const U128 rest = n & (einheit - 1);
  ergebnis = (n >> s) + (rest >= (einheit >> 1) ? 1 : 0);
  return true;
}

// The exact decimal expansion of |x| as integer digits and fraction digits.
// A long double m * 2^e with m < 2^64 has at most max(0, 63 - e) fraction
// digits; glibc prints that many digits exactly. Values whose expansion
// would be longer than `grenze` fraction digits are far below any rounding
// position we use and are reported as zero.
bool ExaktDezimal(long double betrag, std::string& ganzteil, std::string& bruchteil,
                  int grenze = 420) {
  int e2 = 0;
  std::frexp(betrag, &e2);  // betrag = m * 2^e2, 0.5 <= m < 1
  int stellen = 64 - e2;
  if (stellen < 0) stellen = 0;
  if (stellen > grenze) {
    ganzteil = "0";
    bruchteil.clear();
    return false;
  }
  // Integer digits: at most e2 * log10(2) + 1.
  std::size_t ganzstellen = e2 > 0 ? static_cast<std::size_t>(e2) * 30103u / 100000u + 2u : 1u;
  std::vector<char> puffer(ganzstellen + static_cast<std::size_t>(stellen) + 4u);
  int laenge = std::snprintf(puffer.data(), puffer.size(), "%.*Lf", stellen, betrag);
  std::string_view s(puffer.data(), static_cast<std::size_t>(laenge));
  auto punkt = s.find('.');
  if (punkt == std::string_view::npos) {
    ganzteil = std::string(s);
    bruchteil.clear();
  } else {
    ganzteil = std::string(s.substr(0, punkt));
    bruchteil = std::string(s.substr(punkt + 1));
  }
  return true;
}

// Adds one to the last digit of a digit string, carrying; returns true when
// the carry runs out of the front.
bool ZiffernPlusEins(std::string& ziffern) {
  for (auto i = ziffern.size(); i-- > 0;) {
    if (ziffern[i] == '9') {
      ziffern[i] = '0';
    } else {
      ++ziffern[i];
      return false;
    }
  }
  return true;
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
  if (d < 0) d = 0;
  bool negativ = x < 0.0L;  // a negative zero is not below zero
  std::string ganzteil, bruchteil;
  if (std::isnan(x)) {
    ganzteil = "0";  // never reached from stored values; a defined text all the same
    negativ = false;
  } else if (std::isinf(x)) {
    ganzteil = "0";
  } else {
    ExaktDezimal(std::fabs(x), ganzteil, bruchteil);
  }
  bruchteil.resize(static_cast<std::size_t>(d) + 1, '0');
  bool aufrunden =
      bruchteil[static_cast<std::size_t>(d)] >= '5';  // exact: 5 and more is a tie or above
  bruchteil.resize(static_cast<std::size_t>(d));
  if (aufrunden) {
    std::string alles = ganzteil + bruchteil;
    if (ZiffernPlusEins(alles)) alles.insert(alles.begin(), '1');
    ganzteil = alles.substr(0, alles.size() - bruchteil.size());
    bruchteil = alles.substr(alles.size() - bruchteil.size());
  }
  std::string text = negativ ? "-" : "";
  text += ganzteil;
  if (d > 0) {
    text += '.';
    text += bruchteil;
  }
  return Rechts(text, w);
}

std::string Fest(long double x, int w, int d) {
  std::string text;
  FestAnhaengen(text, x, w, d);
  return text;
}

void FestAnhaengen(std::string& aus, long double x, int w, int d) {
  if (d < 0) d = 0;
  U128 gerundet;
  if (d > MaxDezimalen || !std::isfinite(x) || !GerundetFest(std::fabs(x), d, gerundet)) {
    aus += FestExakt(x, w, d);
    return;
  }
  // At most 39 digits, the point and d + 1 digits of a value below 1.
  char puffer[64];
  char* ende = puffer + sizeof puffer;
  char* erste = Ziffern(gerundet, d + 1, ende);
  if (d > 0) {
    --erste;
    std::memmove(erste, erste + 1, static_cast<std::size_t>(ende - erste - 1 - d));
    *(ende - 1 - d) = '.';
  }
  if (x < 0.0L) *--erste = '-';
  // Right-aligned: blanks, then the sign and the digits.
  const std::string_view zahl(erste, static_cast<std::size_t>(ende - erste));
  if (w > 0 && static_cast<std::size_t>(w) > zahl.size())
    aus.append(static_cast<std::size_t>(w) - zahl.size(), ' ');
  aus += zahl;
}

std::string Ganz(long long i, int w) {
  return Rechts(std::to_string(i), w);
}

std::string WissenschaftlichExakt(long double x) {
  if (x == 0.0L || !std::isfinite(x)) return " 0.00000000000000E+0000";
  std::string ganzteil, bruchteil;
  ExaktDezimal(std::fabs(x), ganzteil, bruchteil, 20000);
  // Position of the first significant digit relative to the point gives the
  // decimal exponent.
  std::string alles = ganzteil + bruchteil;
  std::size_t erste = alles.find_first_not_of('0');
  int exponent = static_cast<int>(ganzteil.size()) - 1 - static_cast<int>(erste);
  std::string ziffern = alles.substr(erste, 15);
  ziffern.resize(15, '0');
  bool aufrunden = erste + 15 < alles.size() && alles[erste + 15] >= '5';
  if (aufrunden && ZiffernPlusEins(ziffern)) {  // 9.99...9 became 10.0...0
    ziffern = "1" + std::string(14, '0');
    ++exponent;
  }
  char exp[16];
  std::snprintf(exp, sizeof exp, "%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  std::string text = x < 0 ? "-" : " ";
  text += ziffern[0];
  text += '.';
  text += ziffern.substr(1);
  text += 'E';
  text += exp;
  return text;
}

std::string Wissenschaftlich(long double x) {
  std::uint64_t q;
  int k;
  if (x == 0.0L || !std::isfinite(x) || !GerundetWissenschaftlich(std::fabs(x), q, k)) {
    return WissenschaftlichExakt(x);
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
  return std::string(feld, sizeof feld);
}

}  // namespace kanalnetz
