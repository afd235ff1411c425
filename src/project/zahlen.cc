#include "project/zahlen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace kanalnetz {

namespace {

int HexWert(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IstZiffer(char c) {
  return c >= '0' && c <= '9';
}

// 10 to the power n (n >= 0), the scale of a real read. The scales of the
// work files and the prompts (up to a few dozen places) stand in a table of
// the very values the C library's powl gives at run time, computed once; the
// rest are computed at every call. The table calls powl through a volatile
// pointer, so that the compiler forms none of its powers itself (it folds
// them into constants, correctly rounded, and those differ from the
// library's in the last bit at some powers: 10^43 is one).
long double Zehnerpotenz(int n) {
  static constexpr int Tafelgroesse = 64;
  static const std::array<long double, Tafelgroesse> tafel = [] {
    long double (*volatile potenz)(long double, long double) = ::powl;
    std::array<long double, Tafelgroesse> t{};
    for (int k = 0; k < Tafelgroesse; ++k) {
      t[static_cast<std::size_t>(k)] = potenz(10.0L, static_cast<long double>(k));
    }
    return t;
  }();
  return n < Tafelgroesse ? tafel[static_cast<std::size_t>(n)]
                          : std::pow(10.0L, static_cast<long double>(n));
}

// Length of the UTF-8 sequence starting at s[i], or 1 for a byte that does
// not start a valid sequence.
std::size_t Folgenlaenge(std::string_view s, std::size_t i) {
  char32_t zeichen = 0;
  const std::size_t n = Utf8Zeichen(s, i, zeichen);
  return n > 0 ? n : 1;
}

// The first index from i on, below ende, of a byte that is not ASCII (or
// ende): every byte before it is one character. Eight bytes are looked at
// at once, since the program's texts and most typed ones are plain ASCII.
std::size_t AsciiBis(std::string_view s, std::size_t i, std::size_t ende) {
  auto ascii = [&s](std::size_t von) {
    std::uint64_t acht;
    std::memcpy(&acht, s.data() + von, 8);
    return (acht & 0x8080808080808080u) == 0;
  };
  for (; i + 8 <= ende; i += 8) {
    if (!ascii(i)) break;
  }
  // The last bytes of a longer text: the eight that end at ende.
  if (i < ende && ende - i < 8 && ende >= 8 && ascii(ende - 8)) return ende;
  while (i < ende && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

}  // namespace

std::size_t Utf8Zeichen(std::string_view s, std::size_t i, char32_t& zeichen) {
  auto b = [&](std::size_t j) { return static_cast<unsigned char>(s[j]); };
  unsigned char c = b(i);
  std::size_t n = c < 0x80             ? 1
                  : (c & 0xE0) == 0xC0 ? 2
                  : (c & 0xF0) == 0xE0 ? 3
                  : (c & 0xF8) == 0xF0 ? 4
                                       : 0;
  if (n == 0 || i + n > s.size()) return 0;
  char32_t z = n == 1 ? c : c & (0x7F >> n);
  for (std::size_t j = 1; j < n; ++j) {
    if ((b(i + j) & 0xC0) != 0x80) return 0;
    z = (z << 6) | (b(i + j) & 0x3F);
  }
  static constexpr char32_t kleinste[] = {0, 0, 0x80, 0x800, 0x10000};
  if (z < kleinste[n] || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) return 0;
  zeichen = z;
  return n;
}

std::size_t Zeichenzahl(std::string_view text) {
  std::size_t zahl = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t ascii = AsciiBis(text, i, text.size());
    zahl += ascii - i;
    i = ascii;
    if (i < text.size()) {
      i += Folgenlaenge(text, i);
      ++zahl;
    }
  }
  return zahl;
}

std::string_view ErsteZeichen(std::string_view text, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t zahl = 0; i < text.size() && zahl < n;) {
    const std::size_t rest = text.size() - i;
    std::size_t ascii = AsciiBis(text, i, i + std::min(rest, n - zahl));
    zahl += ascii - i;
    i = ascii;
    if (i < text.size() && zahl < n) {
      i += Folgenlaenge(text, i);
      ++zahl;
    }
  }
  return text.substr(0, i);
}

std::string Rechts(std::string_view text, int w) {
  std::size_t zeichen = Zeichenzahl(text);
  const std::size_t blanks =
      w > 0 && zeichen < static_cast<std::size_t>(w) ? static_cast<std::size_t>(w) - zeichen : 0;
  // Made in one piece: blanks, then the text over them.
  std::string aus(blanks + text.size(), ' ');
  if (!text.empty()) std::memcpy(aus.data() + blanks, text.data(), text.size());
  return aus;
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
    long double zehner = Zehnerpotenz(std::abs(skala));
    wert = skala > 0 ? wert * zehner : wert / zehner;
  }
  if (!std::isfinite(wert)) return std::nullopt;
  return negativ ? -wert : wert;
}

namespace {

// The number appended to `aus` from `an` with its point as `dezimalzeichen`.
void MitDezimalzeichen(std::string& aus, std::size_t an, char dezimalzeichen) {
  if (dezimalzeichen == '.') return;
  const std::size_t punkt = aus.find('.', an);
  if (punkt != std::string::npos) aus[punkt] = dezimalzeichen;
}

}  // namespace

void ZahlAnhaengen(std::string& aus, long double x, int w, int d, char dezimalzeichen) {
  const std::size_t an = aus.size();
  FestAnhaengen(aus, x, w, d);
  MitDezimalzeichen(aus, an, dezimalzeichen);
}

std::string Zahltext(long double x, int d, char dezimalzeichen) {
  std::string text;
  ZahlAnhaengen(text, x, 0, d, dezimalzeichen);
  return text;
}

void ZahlAnhaengen(std::string& aus, std::string_view zahl, char dezimalzeichen) {
  const std::size_t an = aus.size();
  aus += zahl;
  MitDezimalzeichen(aus, an, dezimalzeichen);
}

std::optional<long double> LiesZahl(std::string_view text, char dezimalzeichen, bool auchPunkt) {
  if (dezimalzeichen == '.') return LiesReal(text);  // a comma is no part of its syntax
  if (!auchPunkt && text.find('.') != std::string_view::npos) return std::nullopt;
  std::string punkt(text);
  std::replace(punkt.begin(), punkt.end(), dezimalzeichen, '.');
  return LiesReal(punkt);
}

void EinheitAnhaengen(std::string& aus, std::string_view einheit, const Zahlform& form) {
  if (einheit != MeterUeberNN) {
    aus += einheit;
    return;
  }
  aus += "m ü. ";
  aus += form.hoehensystem;
}

long double WieGezeigt(long double x, int d) {
  return LiesReal(Fest(x, 0, d)).value_or(x);
}

}  // namespace kanalnetz
