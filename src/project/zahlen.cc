#include "project/zahlen.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace kanalnetz {

namespace {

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

int HexWert(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IstZiffer(char c) {
  return c >= '0' && c <= '9';
}

// Length of the UTF-8 sequence starting at s[i], or 1 for a byte that does
// not start a valid sequence.
std::size_t Folgenlaenge(std::string_view s, std::size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  std::size_t n;
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
  } else {
    return 1;
  }
  if (i + n > s.size()) return 1;
  for (std::size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0u) != 0x80u) return 1;
  }
  auto b1 = static_cast<unsigned char>(s[i + 1]);
  if (b == 0xE0 && b1 < 0xA0) return 1;  // overlong
  if (b == 0xED && b1 > 0x9F) return 1;  // surrogates
  if (b == 0xF0 && b1 < 0x90) return 1;  // overlong
  if (b == 0xF4 && b1 > 0x8F) return 1;  // beyond U+10FFFF
  return n;
}

}  // namespace

std::size_t Zeichenzahl(std::string_view text) {
  std::size_t zahl = 0;
  for (std::size_t i = 0; i < text.size(); i += Folgenlaenge(text, i)) ++zahl;
  return zahl;
}

std::string_view ErsteZeichen(std::string_view text, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t zahl = 0; i < text.size() && zahl < n; ++zahl) i += Folgenlaenge(text, i);
  return text.substr(0, i);
}

std::string Rechts(std::string_view text, int w) {
  std::size_t zeichen = Zeichenzahl(text);
  std::string aus;
  if (w > 0 && zeichen < static_cast<std::size_t>(w)) {
    aus.assign(static_cast<std::size_t>(w) - zeichen, ' ');
  }
  aus.append(text);
  return aus;
}

std::string Fest(long double x, int w, int d) {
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

std::string Ganz(long long i, int w) {
  return Rechts(std::to_string(i), w);
}

std::string Wissenschaftlich(long double x) {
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

std::optional<std::int32_t> LiesGanzzahl(std::string_view s) {
  std::size_t i = 0;
  bool negativ = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativ = s[i++] == '-';
  if (i >= s.size()) return std::nullopt;
  std::uint32_t muster = 0;
  if (s[i] == '$') {
    ++i;
    if (i >= s.size()) return std::nullopt;
    for (; i < s.size(); ++i) {
      int h = HexWert(s[i]);
      if (h < 0) return std::nullopt;
      if (muster > 0x0FFFFFFFu)
        return std::nullopt;  // more than 32 bits, refused before it overflows
      muster = (muster << 4) | static_cast<std::uint32_t>(h);
    }
    // Two's-complement pattern, the sign applied afterwards (wrapping as a
    // 32-bit value does: -$80000000 stays $80000000).
    std::uint32_t mit_vorzeichen = negativ ? (0u - muster) : muster;
    return static_cast<std::int32_t>(mit_vorzeichen);
  }
  std::uint64_t betrag = 0;
  for (; i < s.size(); ++i) {
    if (!IstZiffer(s[i])) return std::nullopt;
    betrag = betrag * 10 + static_cast<std::uint64_t>(s[i] - '0');
    if (betrag > 2147483648ull) return std::nullopt;  // refused inside the digit loop
  }
  if (!negativ && betrag > 2147483647ull) return std::nullopt;
  long long wert = negativ ? -static_cast<long long>(betrag) : static_cast<long long>(betrag);
  return static_cast<std::int32_t>(wert);
}

std::optional<long double> LiesReal(std::string_view s) {
  std::size_t i = 0;
  bool negativ = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativ = s[i++] == '-';
  long double ziffern = 0.0L;
  int bruchstellen = 0;
  bool gesehen = false;  // a digit or the point
  for (; i < s.size() && IstZiffer(s[i]); ++i) {
    ziffern = ziffern * 10.0L + static_cast<long double>(s[i] - '0');
    gesehen = true;
  }
  if (i < s.size() && s[i] == '.') {
    gesehen = true;
    for (++i; i < s.size() && IstZiffer(s[i]); ++i) {
      ziffern = ziffern * 10.0L + static_cast<long double>(s[i] - '0');
      ++bruchstellen;
    }
  }
  if (!gesehen) return std::nullopt;
  int exponent = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    auto e = LiesGanzzahl(s.substr(i + 1));
    if (!e || *e < -4998 || *e > 4998) return std::nullopt;
    exponent = *e;
    i = s.size();
  }
  if (i != s.size()) return std::nullopt;
  int skala = exponent - bruchstellen;
  long double wert = ziffern;
  if (wert != 0.0L && skala != 0) {
    long double zehner = std::pow(10.0L, static_cast<long double>(std::abs(skala)));
    wert = skala > 0 ? wert * zehner : wert / zehner;
  }
  if (!std::isfinite(wert)) return std::nullopt;
  return negativ ? -wert : wert;
}

}  // namespace kanalnetz
