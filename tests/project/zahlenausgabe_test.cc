// The integer rounding of Fest and Wissenschaftlich against the general
// decimal expansion, over every Float48 exponent and the edges of the
// rounding: exact ties, carries into a new digit, a minus sign on zero and
// fields that widen.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "project/float48.h"
#include "project/zahlen.h"

namespace kanalnetz {
namespace {

// A Float48 from its exponent byte (1..255) and its 39-bit fraction.
long double Float48Aus(int exponent_byte, std::uint64_t fraction39, bool negativ) {
  std::uint8_t sechs[6];
  sechs[0] = static_cast<std::uint8_t>(exponent_byte);
  for (int i = 0; i < 4; ++i) sechs[1 + i] = static_cast<std::uint8_t>(fraction39 >> (8 * i));
  sechs[5] = static_cast<std::uint8_t>((fraction39 >> 32) & 0x7Fu) | (negativ ? 0x80u : 0u);
  return Float48::ausBytes(sechs);
}

// Fest, and the same text appended behind what stands in a drawing.
void VergleicheFest(long double x) {
  for (int d = 0; d <= 3; ++d) {
    ASSERT_EQ(Fest(x, 0, d), FestExakt(x, 0, d)) << std::hexfloat << x << " d=" << d;
    std::string angehaengt = "x=\"";
    FestAnhaengen(angehaengt, x, 0, d);
    ASSERT_EQ(angehaengt, "x=\"" + FestExakt(x, 0, d)) << std::hexfloat << x << " d=" << d;
  }
  ASSERT_EQ(Fest(x, 8, 2), FestExakt(x, 8, 2)) << std::hexfloat << x;
  std::string angehaengt = "|";
  FestAnhaengen(angehaengt, x, 8, 2);
  ASSERT_EQ(angehaengt, "|" + FestExakt(x, 8, 2)) << std::hexfloat << x;
}

void VergleicheWissenschaftlich(long double x) {
  ASSERT_EQ(Wissenschaftlich(x), WissenschaftlichExakt(x)) << std::hexfloat << x;
}

TEST(Zahlenausgabe, JederFloat48Exponent) {
  std::mt19937_64 zufall(4711);
  const std::uint64_t alle = (std::uint64_t{1} << 39) - 1;
  for (int e = 1; e <= 255; ++e) {
    std::vector<std::uint64_t> brueche = {0, 1, alle, alle - 1, std::uint64_t{1} << 38};
    for (int i = 0; i < 4; ++i) brueche.push_back(zufall() & alle);
    for (std::uint64_t f : brueche) {
      for (bool negativ : {false, true}) {
        const long double x = Float48Aus(e, f, negativ);
        VergleicheFest(x);
        VergleicheWissenschaftlich(x);
        if (HasFatalFailure()) return;
      }
    }
  }
}

// Beyond the 128 bits of the fast path fixed point is still exact: a whole
// number of any size through the expansion, a fraction too small for half a
// unit of the last decimal as zero. Every binary order of the
// format is reached in steps, those around the two edges one by one, with up
// to the 19 decimals integer rounding takes.
TEST(Zahlenausgabe, JedeBinaereGroessenordnung) {
  std::mt19937_64 zufall(2512);
  std::vector<int> exponenten;
  for (int e = -16445; e <= 16320; e += 2039) exponenten.push_back(e);
  for (int e = -200; e <= -60; ++e) exponenten.push_back(e);  // 2^-e from 2^127 on
  for (int e = 0; e <= 140; ++e) exponenten.push_back(e);     // 128 bits of m * 10^d * 2^e
  exponenten.push_back(16320);                                // the largest finite values
  for (int e : exponenten) {
    for (std::uint64_t m :
         {std::uint64_t{1} << 63, ~std::uint64_t{0}, zufall() | (std::uint64_t{1} << 63)}) {
      const long double x = std::ldexp(static_cast<long double>(m), e);
      for (int d : {0, 2, 19}) {
        for (long double wert : {x, -x}) {
          std::string angehaengt = "|";
          FestAnhaengen(angehaengt, wert, 30, d);
          ASSERT_EQ(angehaengt, "|" + FestExakt(wert, 30, d))
              << std::hexfloat << wert << " d=" << d;
        }
      }
    }
  }
  // The largest whole number: 2^16384 - 2^16320 has 4933 digits.
  const std::string groesste = Fest(std::numeric_limits<long double>::max(), 0, 2);
  EXPECT_EQ(groesste.size(), 4933u + 3u);
  EXPECT_EQ(groesste.substr(0, 6), "118973");
  EXPECT_EQ(groesste.substr(groesste.size() - 3), ".00");
  // At 2^-128 the unit of the last decimal no longer fits in 128 bits: a
  // half of it rounds up, less goes to zero; 2^-129 is below every half.
  const long double gross = static_cast<long double>(~std::uint64_t{0});
  const long double klein = static_cast<long double>((std::uint64_t{1} << 63) + 1);
  EXPECT_EQ(Fest(std::ldexp(gross, -128), 0, 19), "0.0000000000000000001");  // 5.42e-20
  EXPECT_EQ(Fest(std::ldexp(klein, -128), 0, 19), "0.0000000000000000000");  // 2.71e-20
  EXPECT_EQ(Fest(-std::ldexp(gross, -129), 0, 19), "-0.0000000000000000000");
}

// Integers appended as the text of Ganz.
TEST(Zahlenausgabe, GanzAngehaengt) {
  struct Fall {
    long long i;
    int w;
    const char* text;
  };
  const Fall faelle[] = {
      {0, 0, "0"},
      {-7, 3, " -7"},
      {123456, 3, "123456"},  // the field widens
      {std::numeric_limits<long long>::min(), 0, "-9223372036854775808"},
      {std::numeric_limits<long long>::max(), 20, " 9223372036854775807"},
  };
  for (const Fall& f : faelle) {
    std::string angehaengt = "Kanal ";
    GanzAnhaengen(angehaengt, f.i, f.w);
    EXPECT_EQ(angehaengt, std::string("Kanal ") + f.text);
    EXPECT_EQ(Ganz(f.i, f.w), f.text);
  }
}

// Values computed in extended precision and written without a store (a
// flow times 1000, say) carry all 64 bits of the significand.
TEST(Zahlenausgabe, VolleErweiterteGenauigkeit) {
  std::mt19937_64 zufall(815);
  for (int i = 0; i < 3000; ++i) {
    const long double x = std::ldexp(static_cast<long double>(zufall() | (std::uint64_t{1} << 63)),
                                     static_cast<int>(zufall() % 260) - 200);
    VergleicheFest(i % 2 ? -x : x);
    VergleicheWissenschaftlich(i % 2 ? -x : x);
    if (HasFatalFailure()) return;
  }
}

// The ties of d decimals are the odd multiples of 2^-(d+1): x * 10^d is then
// an integer and a half exactly. They go away from zero; the stored
// neighbours one unit of the 40th bit below and above go to the nearer side.
TEST(Zahlenausgabe, GenaueHalbe) {
  struct Fall {
    long double x;
    int d;
    const char* halbe;
    const char* darunter;
    const char* darueber;
  };
  const Fall faelle[] = {
      {0.5L, 0, "1", "0", "1"},
      {2.5L, 0, "3", "2", "3"},  // even would give 2
      {-2.5L, 0, "-3", "-2", "-3"},
      {0.25L, 1, "0.3", "0.2", "0.3"},
      {0.75L, 1, "0.8", "0.7", "0.8"},
      {0.125L, 2, "0.13", "0.12", "0.13"},
      {-0.125L, 2, "-0.13", "-0.12", "-0.13"},
      {12345.625L, 2, "12345.63", "12345.62", "12345.63"},
      {0.0625L, 3, "0.063", "0.062", "0.063"},
      {-99.0625L, 3, "-99.063", "-99.062", "-99.063"},
      {1048575.5L, 0, "1048576", "1048575", "1048576"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(static_cast<double>(f.x));
    // "below" and "above" in magnitude; the step of a power of two downward
    // is half as large.
    const long double betrag = std::fabs(f.x);
    const int stelle = std::ilogb(betrag) - 39;
    const bool zweierpotenz = betrag == std::ldexp(1.0L, std::ilogb(betrag));
    const long double schritt_ab = std::ldexp(1.0L, stelle - (zweierpotenz ? 1 : 0));
    const long double unten = std::copysign(betrag - schritt_ab, f.x);
    const long double oben = std::copysign(betrag + std::ldexp(1.0L, stelle), f.x);
    ASSERT_EQ(Float48(unten).wert(), unten);
    ASSERT_EQ(Float48(oben).wert(), oben);
    EXPECT_EQ(Fest(f.x, 0, f.d), f.halbe);
    EXPECT_EQ(Fest(unten, 0, f.d), f.darunter);
    EXPECT_EQ(Fest(oben, 0, f.d), f.darueber);
    // One step of the 64-bit significand is enough to leave the tie.
    EXPECT_EQ(Fest(std::nextafter(f.x, 0.0L), 0, f.d), f.darunter);
  }
}

// A rounding that carries through every digit writes one digit more.
TEST(Zahlenausgabe, UebertragInNeueStelle) {
  EXPECT_EQ(Fest(9.5L, 0, 0), "10");
  EXPECT_EQ(Fest(-999.5L, 0, 0), "-1000");
  EXPECT_EQ(Fest(9.9996L, 0, 3), "10.000");
  EXPECT_EQ(Fest(99.996L, 6, 2), "100.00");
  EXPECT_EQ(Fest(0.96L, 0, 1), "1.0");
  // 1000 less one step of the 64-bit significand is 999.99999999999999994...:
  // 15 digits round up to 10^15 and the exponent rises.
  EXPECT_EQ(Wissenschaftlich(std::nextafter(1000.0L, 0.0L)), " 1.00000000000000E+0003");
  // The stored neighbour below 1000 is 1000 - 2^-30 = 999.999999999068677...
  EXPECT_EQ(Wissenschaftlich(Float48(1000.0L - 0x1p-30L)), " 9.99999999999069E+0002");
  EXPECT_EQ(Wissenschaftlich(-std::nextafter(0.01L, 1.0L)), "-1.00000000000000E-0002");
}

// Below zero keeps the sign when the digits are all zero; a negative zero is
// zero. The value may be so small that only the fallback sees it.
TEST(Zahlenausgabe, NullMitVorzeichen) {
  EXPECT_EQ(Fest(-0.004L, 0, 2), "-0.00");
  EXPECT_EQ(Fest(-0.0049L, 8, 2), "   -0.00");
  EXPECT_EQ(Fest(-0.125L, 0, 0), "-0");
  EXPECT_EQ(Fest(-0.0L, 8, 2), "    0.00");
  EXPECT_EQ(Fest(-Float48::Minimum(), 0, 3), "-0.000");
  EXPECT_EQ(Fest(-std::numeric_limits<long double>::denorm_min(), 0, 1), "-0.0");
  EXPECT_EQ(Wissenschaftlich(-0.0L), " 0.00000000000000E+0000");
}

// A number that needs more characters than the width is written in full.
TEST(Zahlenausgabe, FeldWirdBreiter) {
  EXPECT_EQ(Fest(123456.789L, 5, 2), "123456.79");
  EXPECT_EQ(Fest(-1234.5L, 3, 0), "-1235");
  EXPECT_EQ(Fest(-1.5L, 4, 0), "  -2");
  EXPECT_EQ(Fest(99999.996L, 8, 2), "100000.00");
  EXPECT_EQ(Fest(Float48::Maximum(), 8, 1), "170141183460314489226776631181521715200.0");
  // 10^30 held in 64 bits is 10^30 + 24696061952.
  EXPECT_EQ(Fest(1e30L, 0, 3), "1000000000000000000024696061952.000");
}

// The digits of a value rounded once from its exact expansion are those the
// C library's "%.*Le" prints at every count of digits: exact ties going to
// the even digit, carries into a new exponent, Float48 values of every
// exponent, and magnitudes far outside them.
TEST(Dezimalstellen, WieDieCBibliothekJeStellenzahl) {
  std::vector<long double> werte = {0.5L,          2.5L,
                                    0.125L,        9.5L,
                                    99.95L,        0.000125L,
                                    1e-30L,        1e30L,
                                    123.45L,       0.30000000000000004L,
                                    -7.25L,        9.999999999999999999L,
                                    1.0L / 3.0L,   1e-4000L,
                                    1e4000L,       LDBL_MIN,
                                    LDBL_TRUE_MIN, LDBL_MAX};
  std::mt19937_64 zufall(7);
  for (int byte = 1; byte <= 255; byte += 2) {
    werte.push_back(Float48Aus(byte, zufall() >> 25, false));
    werte.push_back(Float48Aus(byte, std::uint64_t{1} << 38, true));  // a tie at some digit
  }
  for (long double x : werte) {
    const Dezimalstellen stellen(x);
    for (int n = 1; n <= 24; ++n) {
      char c[64];
      std::snprintf(c, sizeof c, "%.*Le", n - 1, std::fabs(x));
      std::string erwartet(1, c[0]);
      if (n > 1) erwartet.append(c + 2, static_cast<std::size_t>(n - 1));
      const int erwarteterExponent = std::atoi(std::strchr(c, 'e') + 1);
      char ziffern[32];
      const int exponent = stellen.Gerundet(n, ziffern);
      ASSERT_EQ(std::string(ziffern, static_cast<std::size_t>(n)), erwartet)
          << std::hexfloat << x << " n=" << n;
      ASSERT_EQ(exponent, erwarteterExponent) << std::hexfloat << x << " n=" << n;
    }
  }
}

// The exact expansion itself, where no digit is rounded away: every
// fraction digit a long double has, as the C library prints them, for
// random 64-bit mantissas from far below the program's magnitudes to far
// above them, and subnormals.
TEST(Dezimalstellen, ExakteEntwicklungWieDieCBibliothek) {
  std::mt19937_64 zufall(11);
  std::vector<long double> werte = {0.0L, 1.0L, LDBL_TRUE_MIN, 3 * LDBL_TRUE_MIN};
  for (int e2 = -340; e2 <= 16000; e2 += 1 + static_cast<int>(zufall() % 97))
    werte.push_back(
        std::ldexp(static_cast<long double>(zufall() | (std::uint64_t{1} << 63)), e2 - 64));
  for (long double x : werte) {
    int e2 = 0;
    std::frexp(x, &e2);
    const int d = std::max(0, 64 - e2);
    if (d > 420) continue;  // below every rounding position: comes back as 0
    std::vector<char> c(static_cast<std::size_t>(5000 + d));
    std::snprintf(c.data(), c.size(), "%.*Lf", d, x);
    ASSERT_EQ(FestExakt(x, 0, d), c.data()) << std::hexfloat << x;
  }
}

}  // namespace
}  // namespace kanalnetz
