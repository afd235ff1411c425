#include "project/float48.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>

namespace kanalnetz {
namespace {

using Bytes = std::array<std::uint8_t, 6>;

Bytes BytesVon(long double x) {
  Bytes b{};
  Float48(x).inBytes(b.data());
  return b;
}

long double AusBytes(const Bytes& b) {
  return Float48::ausBytes(b.data()).wert();
}

TEST(Float48, ByteBeispiele) {
  struct Fall {
    long double wert;
    Bytes bytes;
  };
  const Fall faelle[] = {
      {0.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}, {50.0L, {0x86, 0x00, 0x00, 0x00, 0x00, 0x48}},
      {0.3L, {0x7F, 0x9A, 0x99, 0x99, 0x99, 0x19}}, {-1.0L, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
      {1.0L, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}}, {1000.0L, {0x8A, 0x00, 0x00, 0x00, 0x00, 0x7A}},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(BytesVon(f.wert), f.bytes) << static_cast<double>(f.wert);
    if (f.wert != 0.0L) {
      EXPECT_EQ(AusBytes(f.bytes), Float48(f.wert).wert());
    }
  }
}

TEST(Float48, ExponentNullIstNull) {
  EXPECT_EQ(AusBytes({0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 0.0L);
  EXPECT_EQ(AusBytes({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}), 0.0L);
}

TEST(Float48, GenaueWerteBleiben) {
  // 40 significant bits fit exactly.
  const long double faelle[] = {1.0L,
                                0.5L,
                                3.0L,
                                1099511627775.0L /* 2^40 - 1 */,
                                std::ldexp(1.0L, -128),
                                std::ldexp(1.0L, 126)};
  for (long double x : faelle) {
    EXPECT_EQ(Float48(x).wert(), x);
    EXPECT_EQ(Float48(-x).wert(), -x);
  }
}

TEST(Float48, HalbeVonNullWeg) {
  long double eins = 1.0L;
  long double ulp = std::ldexp(1.0L, -39);
  // Exactly half an ulp above 1: a tie, rounded away from zero.
  EXPECT_EQ(Float48(eins + ulp / 2).wert(), eins + ulp);
  EXPECT_EQ(Float48(-(eins + ulp / 2)).wert(), -(eins + ulp));
  // Just below the tie: dropped.
  EXPECT_EQ(Float48(eins + ulp / 2 - std::ldexp(1.0L, -63)).wert(), eins);
  // A tie next to an odd last bit goes up as well (not to even).
  EXPECT_EQ(Float48(eins + ulp + ulp / 2).wert(), eins + 2 * ulp);
}

TEST(Float48, Uebertrag) {
  // All 40 bits set plus a tie: carries into the exponent.
  long double fast_zwei = 2.0L - std::ldexp(1.0L, -39);
  EXPECT_EQ(Float48(fast_zwei).wert(), fast_zwei);
  EXPECT_EQ(Float48(fast_zwei + std::ldexp(1.0L, -40)).wert(), 2.0L);
  EXPECT_EQ(BytesVon(fast_zwei + std::ldexp(1.0L, -40)), (Bytes{0x82, 0, 0, 0, 0, 0}));
}

TEST(Float48, Unterlauf) {
  long double kleinste = std::ldexp(1.0L, -128);
  EXPECT_EQ(Float48(kleinste).wert(), kleinste);
  EXPECT_EQ(BytesVon(kleinste), (Bytes{0x01, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Float48(kleinste * 0.75L).wert(), 0.0L);
  EXPECT_EQ(Float48(-kleinste * 0.75L).wert(), 0.0L);
  EXPECT_FALSE(std::signbit(Float48(-kleinste * 0.75L).wert()));  // never a negative zero
  EXPECT_EQ(BytesVon(-0.0L), (Bytes{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Float48(1e-300L).wert(), 0.0L);
}

TEST(Float48, UeberlaufWirdNieGespeichert) {
  long double groesste = Float48::Maximum();
  EXPECT_EQ(BytesVon(groesste), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
  EXPECT_TRUE(Passt48(groesste));
  EXPECT_FALSE(Passt48(std::ldexp(1.0L, 127)));
  // Rounds up past the largest value.
  EXPECT_FALSE(Passt48(groesste + std::ldexp(1.0L, 126 - 40)));
  EXPECT_FALSE(Passt48(1e300L));
  EXPECT_FALSE(Passt48(INFINITY));
  EXPECT_FALSE(Passt48(NAN));
  EXPECT_TRUE(Passt48(1e-300L));  // underflows to zero, which is storable
  // The last line of defence holds a finite value, never infinity or NaN.
  EXPECT_EQ(Float48(1e300L).wert(), groesste);
  EXPECT_EQ(Float48(-INFINITY).wert(), -groesste);
  EXPECT_EQ(Float48(NAN).wert(), 0.0L);
}

TEST(Float48, ZufaelligeRundreisenBehaltenDieBits) {
  std::mt19937_64 zufall(20000);
  for (int i = 0; i < 20000; ++i) {
    Bytes b{};
    std::uint64_t r = zufall();
    for (int k = 0; k < 6; ++k)
      b[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(r >> (8 * k));
    if (b[0] == 0) b = Bytes{};
    long double x = AusBytes(b);
    EXPECT_EQ(Float48(x).wert(), x);
    EXPECT_EQ(BytesVon(x), b);
  }
}

TEST(Float48, RundungIstDieNaechste) {
  // Against an independent rounding by scaling: for random extended values
  // the stored value is within half an ulp, ties away from zero.
  std::mt19937_64 zufall(7);
  std::uniform_real_distribution<double> verteilung(-37.0, 37.0);
  for (int i = 0; i < 20000; ++i) {
    long double x = std::pow(10.0L, static_cast<long double>(verteilung(zufall))) *
                    (1.0L + static_cast<long double>(zufall() % 1000003) / 1e12L);
    int e;
    long double m = std::frexp(x, &e);         // x = m * 2^e, m in [0.5, 1)
    long double skaliert = std::ldexp(m, 40);  // 40 significant bits before the point
    long double erwartet = std::ldexp(std::floor(skaliert + 0.5L), e - 40);
    EXPECT_EQ(Float48(x).wert(), erwartet);
  }
}

}  // namespace
}  // namespace kanalnetz
