#include "project/zahlen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "project/float48.h"

namespace kanalnetz {
namespace {

TEST(Fest, HalbeVonNullWeg) {
  struct Fall {
    long double x;
    int w, d;
    const char* text;
  };
  const Fall faelle[] = {
      {0.125L, 0, 2, "0.13"},                       // exact tie: printf would give 0.12
      {0.375L, 0, 2, "0.38"},   {2.5L, 0, 0, "3"},  // no point with 0 decimals
      {-2.5L, 0, 0, "-3"},      {3.5L, 0, 0, "4"},        {0.5L, 0, 0, "1"},
      {0.0625L, 0, 3, "0.063"}, {9.9951L, 0, 2, "10.00"},  // carry through every digit
      {999.5L, 0, 0, "1000"},   {0.6L, 0, 2, "0.60"},
  };
  for (const auto& f : faelle) EXPECT_EQ(Fest(f.x, f.w, f.d), f.text) << static_cast<double>(f.x);
}

TEST(Fest, NullMitVorzeichen) {
  EXPECT_EQ(Fest(-0.001L, 0, 2), "-0.00");  // below zero keeps its sign
  EXPECT_EQ(Fest(-0.004L, 8, 2), "   -0.00");
  EXPECT_EQ(Fest(-0.0L, 0, 2), "0.00");  // a negative zero is zero
  EXPECT_EQ(Fest(0.0L, 8, 2), "    0.00");
  EXPECT_EQ(Fest(-0.4L, 0, 0), "-0");
  EXPECT_EQ(Fest(1e-300L, 6, 2), "  0.00");
  EXPECT_EQ(Fest(-1e-300L, 6, 2), " -0.00");
}

TEST(Fest, FeldWirdBreiter) {
  EXPECT_EQ(Fest(110.0L, 8, 2), "  110.00");
  EXPECT_EQ(Fest(1.5L, 8, 2), "    1.50");
  EXPECT_EQ(Fest(1000000.0L, 8, 1), "1000000.0");  // wider than 8: written in full
  EXPECT_EQ(Fest(-12345.678L, 5, 2), "-12345.68");
  EXPECT_EQ(Fest(12.0L, 6, 2), " 12.00");
  EXPECT_EQ(Fest(300.0L, 5, 0), "  300");
  EXPECT_EQ(Fest(Float48::Maximum(), 0, 0), "170141183460314489226776631181521715200");
}

TEST(Fest, GenauerBinaerwert) {
  // The stored 0.6 is 0.600000000000364...: rounding sees the exact value.
  EXPECT_EQ(Fest(Float48(0.6L), 0, 12), "0.600000000000");
  EXPECT_EQ(Fest(Float48(0.6L), 0, 13), "0.6000000000004");
  // 2^-10 = 0.0009765625 exactly; with 9 decimals the tie goes up.
  EXPECT_EQ(Fest(std::ldexp(1.0L, -10), 0, 9), "0.000976563");
  EXPECT_EQ(Fest(std::ldexp(1.0L, -10), 0, 10), "0.0009765625");
}

TEST(Ganz, BreiteUndVorzeichen) {
  EXPECT_EQ(Ganz(5, 8), "       5");
  EXPECT_EQ(Ganz(-16, 0), "-16");
  EXPECT_EQ(Ganz(200), "200");
  EXPECT_EQ(Ganz(123456, 3), "123456");
}

TEST(Rechts, ZaehltZeichenNichtBytes) {
  EXPECT_EQ(Rechts("ä", 3), "  ä");
  EXPECT_EQ(Zeichenzahl("Häusl. Schmutzwasseranfall     [l/(E*d)]"), 40u);
  EXPECT_EQ(Zeichenzahl("\xff\xfe"), 2u);  // invalid bytes count one each
  EXPECT_EQ(ErsteZeichen("äöü", 2), "äö");
}

// Characters counted across runs of plain ASCII of every length around eight
// bytes, with multi-byte, cut-short and invalid sequences before, inside and
// after them.
TEST(Zeichenzahl, AsciiLaeufeUndFolgen) {
  struct Fall {
    std::string_view text;
    std::size_t zeichen;
  };
  const Fall faelle[] = {
      {"", 0},
      {"abcdefg", 7},
      {"abcdefgh", 8},
      {"abcdefghi", 9},
      {"abcdefghijklmnopq", 17},
      {"abcdefg\xc3\xa4", 8},           // ä across the first eight bytes
      {"abcdefgh\xc3\xa4", 9},          // ä right after them
      {"1234567\xc3", 8},               // cut short at the end: one byte, one character
      {"1234567\xe2\x82\xacz", 9},      // €
      {"\xf0\x9f\x98\x80ghijklmn", 9},  // a four-byte sequence, then eight ASCII
      {"abcdefg\xed\xa0\x80x", 11},     // a surrogate: three invalid bytes
      {"abcdefg\x80\x80\x80\x80\x80\x80\x80\x80", 15},  // lone continuation bytes
      {"\xc3\xa4\xc3\xb6\xc3\xbcghijklmnop\xc3\x9f", 14},
  };
  for (const Fall& f : faelle) EXPECT_EQ(Zeichenzahl(f.text), f.zeichen) << f.text;
}

TEST(ErsteZeichen, GrenzeInAsciiUndInFolgen) {
  struct Fall {
    std::string_view text;
    std::size_t n;
    std::string_view anfang;
  };
  const Fall faelle[] = {
      {"abcdefghijklmnop", 9, "abcdefghi"},
      {"abcdefghijklmnop", 8, "abcdefgh"},
      {"abcdefghijklmnop", 0, ""},
      {"abc", 10, "abc"},
      {"abcdefghij\xc3\xa4", std::string_view::npos, "abcdefghij\xc3\xa4"},  // no limit at all
      {"abcdefg\xc3\xa4\xc3\xb6\xc3\xbc", 8, "abcdefg\xc3\xa4"},
      {"abcdefg\xc3\xa4\xc3\xb6\xc3\xbc", 7, "abcdefg"},
      {"1234567\xe2\x82\xacz", 8, "1234567\xe2\x82\xac"},
      {"abcdefghijk\xff", 12, "abcdefghijk\xff"},
      {"abcdefghijk\xffz", 12, "abcdefghijk\xff"},
      {"\xe2\x82ghijklmn", 3, "\xe2\x82g"},  // a cut-short sequence counts byte by byte
      {"0123456789012345678901234567890123456789ABCDE", 40,
       "0123456789012345678901234567890123456789"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(ErsteZeichen(f.text, f.n), f.anfang) << f.text;
}

TEST(Wissenschaftlich, FeldBeispiele) {
  struct Fall {
    long double x;
    const char* feld;
  };
  const Fall faelle[] = {
      {0.0L, " 0.00000000000000E+0000"},
      {Float48(0.6L), " 6.00000000000364E-0001"},
      {Float48(0.0015L), " 1.50000000000006E-0003"},
      {110.0L, " 1.10000000000000E+0002"},
      {240.0L, " 2.40000000000000E+0002"},
      {12.0L, " 1.20000000000000E+0001"},
      {1.0L, " 1.00000000000000E+0000"},
      {-1.0L, "-1.00000000000000E+0000"},
      {std::ldexp(1.0L, -128), " 2.93873587705572E-0039"},
      {Float48::Maximum(), " 1.70141183460314E+0038"},
      // Exact binary ties at the 16th digit go away from zero (even would keep 4).
      {123456789012344.5L, " 1.23456789012345E+0014"},
      {-123456789012344.5L, "-1.23456789012345E+0014"},
      {999999999999999.5L, " 1.00000000000000E+0015"},  // the carry raises the exponent
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(Wissenschaftlich(f.x), f.feld) << static_cast<double>(f.x);
    EXPECT_EQ(Wissenschaftlich(f.x).size(), 23u);
  }
}

TEST(LiesGanzzahl, Angenommen) {
  struct Fall {
    const char* text;
    std::int32_t wert;
  };
  const Fall faelle[] = {
      {"12", 12},
      {"+12", 12},
      {"-12", -12},
      {"0", 0},
      {"$1F", 31},
      {"$1f", 31},
      {"-$10", -16},
      {"+$A", 10},
      {"$FFFFFFFF", -1},
      {"-$FFFFFFFF", 1},
      {"$7FFFFFFF", 2147483647},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"00012", 12},
      {"$000000001", 1},
      {"32768", 32768},
  };
  for (const auto& f : faelle) {
    auto w = LiesGanzzahl(f.text);
    ASSERT_TRUE(w.has_value()) << f.text;
    EXPECT_EQ(*w, f.wert) << f.text;
  }
}

TEST(LiesGanzzahl, Abgelehnt) {
  for (const char* text :
       {"", "+", "-", "$", "-$", "1.0", "1e3", "12 ", " 12", "1,2", "$G", "$100000000",
        "2147483648", "-2147483649", "99999999999999999999", "0x10", "--1", "+-1", "1-"}) {
    EXPECT_FALSE(LiesGanzzahl(text).has_value()) << text;
  }
}

TEST(LiesReal, Angenommen) {
  struct Fall {
    const char* text;
    long double wert;
  };
  const Fall faelle[] = {
      {".", 0.0L},         {"5.", 5.0L},
      {".5", 0.5L},        {"1E2", 100.0L},
      {"1e2", 100.0L},     {"-1.5", -1.5L},
      {"+2", 2.0L},        {"1E-2", 0.01L},
      {"1E+2", 100.0L},    {"1E$10", 1e16L},
      {"0.6", 0.6L},       {"1E-4998", 0.0L},
      {"-.", 0.0L},        {"12.50", 12.5L},
      {"0.0015", 0.0015L}, {"6.00000000000364E-0001", 6.00000000000364e-1L},
  };
  for (const auto& f : faelle) {
    auto w = LiesReal(f.text);
    ASSERT_TRUE(w.has_value()) << f.text;
    EXPECT_EQ(Float48(*w).wert(), Float48(f.wert).wert()) << f.text;
  }
}

TEST(LiesReal, Abgelehnt) {
  for (const char* text :
       {"",      "-",      "+",       "E2",   "e2",    "0,6", "1 ",  " 1",  "1E",    "1E 5",
        "1E2.5", "1E4999", "1E-4999", "1..2", "1.2.3", "abc", "1E+", "$10", "1e1e1", "1E4933"}) {
    EXPECT_FALSE(LiesReal(text).has_value()) << text;
  }
}

// A number for people is written with the form's decimal sign where it is
// written: its digits those of Fest, only the point changed, in the field
// as wide as Fest makes it, and nothing of the text it is appended to
// touched (a name "S1.2" before it keeps its point).
TEST(ZahlAnhaengen, DasDezimalzeichenDerForm) {
  struct Fall {
    long double x;
    int w, d;
    char zeichen;
    const char* text;
  };
  const Fall faelle[] = {
      {1.5L, 0, 2, ',', "1,50"},
      {1.5L, 0, 2, '.', "1.50"},
      {-0.001L, 0, 2, ',', "-0,00"},
      {0.125L, 0, 2, ',', "0,13"},  // halves away from zero
      {300.0L, 0, 0, ',', "300"},
      {12.0L, 6, 2, ',', " 12,00"},
      {-12345.678L, 5, 2, ',', "-12345,68"},
  };
  for (const Fall& f : faelle) {
    std::string aus = "S1.2 ";
    ZahlAnhaengen(aus, f.x, f.w, f.d, f.zeichen);
    EXPECT_EQ(aus, std::string("S1.2 ") + f.text) << f.text;
  }
  // A number the program formed as a text: the shortest that reads back, a
  // limit of the rules, a typed value, a field of the report.
  struct Text {
    const char* zahl;
    char zeichen;
    const char* text;
  };
  const Text texte[] = {
      {"0.369", ',', "0,369"},     {"1.5E20", ',', "1,5E20"}, {"-12", ',', "-12"},
      {"   3.25", ',', "   3,25"}, {"0.369", '.', "0.369"},
  };
  for (const Text& t : texte) {
    std::string aus = "H1.3: ";
    ZahlAnhaengen(aus, t.zahl, t.zeichen);
    EXPECT_EQ(aus, std::string("H1.3: ") + t.text) << t.zahl;
  }
}

// A number for people is read with its decimal sign: the comma where the
// form takes it, the point else; the other sign refuses the text, unless
// the text may be written either way. What is read is the number as typed
// with the point.
TEST(LiesZahl, AngenommenUndAbgelehnt) {
  struct Fall {
    const char* text;
    char zeichen;
    bool auchPunkt;
    const char* mitPunkt;  // the same number with the point; nullptr: no number
  };
  const Fall faelle[] = {
      {"1,5", ',', false, "1.5"},     {"-0,25", ',', false, "-0.25"},
      {"1,5E2", ',', false, "1.5E2"}, {",5", ',', false, ".5"},
      {"3", ',', false, "3"},         {"0,6", ',', false, "0.6"},
      {"1.5", ',', false, nullptr},  // the point in a text of the comma
      {"1,5.0", ',', false, nullptr}, {"1,,5", ',', false, nullptr},
      {"1,2,3", ',', false, nullptr}, {"", ',', false, nullptr},
      {" 1,5", ',', false, nullptr},  {"1,5 ", ',', false, nullptr},
      {"1.5", '.', false, "1.5"},     {"2e3", '.', false, "2e3"},
      {"1,5", '.', false, nullptr},  // the comma in a text of the point
      {"1,5", '.', true, nullptr},   // ... even where either may stand
      {"1.5.0", '.', false, nullptr}, {"1,5", ',', true, "1.5"},
      {"1.5", ',', true, "1.5"},      {"1,2.5", ',', true, nullptr},  // two decimal signs
      {"1.2.5", ',', true, nullptr},  {"abc", ',', true, nullptr},
  };
  for (const Fall& f : faelle) {
    const std::optional<long double> wert = LiesZahl(f.text, f.zeichen, f.auchPunkt);
    if (!f.mitPunkt) {
      EXPECT_FALSE(wert.has_value()) << f.text << " " << f.zeichen;
      continue;
    }
    ASSERT_TRUE(wert.has_value()) << f.text << " " << f.zeichen;
    EXPECT_EQ(*wert, *LiesReal(f.mitPunkt)) << f.text;
  }
  // The value written in the comma reads back as the same number.
  std::string text;
  ZahlAnhaengen(text, 98.2L, 0, 2, ',');
  EXPECT_EQ(LiesZahl(text, ','), LiesReal("98.20"));
}

// The unit of levels names the form's datum; another unit stays as it is.
TEST(EinheitAnhaengen, HoehenImHoehensystemDerForm) {
  struct Fall {
    const char* einheit;
    Zahlform form;
    const char* text;
  };
  const Fall faelle[] = {
      {"m ü. NN", {}, "m ü. NHN"},
      {"m ü. NN", {'.', "DHHN2016"}, "m ü. DHHN2016"},
      {"m ü. NN", Dialogform, "m ü. NN"},
      {"m", {}, "m"},
      {"l/s", {}, "l/s"},
      {"m ü. NNW", {}, "m ü. NNW"},  // no unit of levels
  };
  for (const Fall& f : faelle) {
    std::string aus;
    EinheitAnhaengen(aus, f.einheit, f.form);
    EXPECT_EQ(aus, f.text) << f.einheit;
  }
}

// A real is its digits scaled by a power of ten, in the extended format
// exactly as the C library's powl forms that power at run time, on both
// sides of the kept scales and far beyond them. (The compiler's own powers,
// folded into constants, differ in the last bit at some scales.)
TEST(LiesReal, SkalaIstDieZehnerpotenzVonPow) {
  long double (*volatile potenz)(long double, long double) = ::powl;
  const long double ziffern = 123456789.0L;
  for (int exponent = -120; exponent <= 120; ++exponent) {
    const std::string text = "1234567.89E" + std::to_string(exponent);
    const int skala = exponent - 2;
    const long double zehner = potenz(10.0L, static_cast<long double>(std::abs(skala)));
    const long double erwartet = skala >= 0 ? ziffern * zehner : ziffern / zehner;
    auto w = LiesReal(text);
    ASSERT_TRUE(w.has_value()) << text;
    EXPECT_EQ(*w, erwartet) << text;
  }
}

TEST(LiesReal, FuenfzehnStellenGebenDenGespeichertenWertZurueck) {
  for (long double x : {0.6L, 0.0015L, 0.35L, 0.4L, 110.0L, 1e-30L, 3.14159265358979L, 1.7e38L}) {
    Float48 f(x);
    auto w = LiesReal(std::string_view(Wissenschaftlich(f)).substr(1));
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(Float48(*w).wert(), f.wert());
  }
}

}  // namespace
}  // namespace kanalnetz
