#include "project/float48.h"

#include <cmath>
#include <cstring>

namespace kanalnetz {

namespace {

// The x87 extended format: 64-bit significand with explicit integer bit,
// then 15 exponent bits biased by 16383 and the sign.
struct Extended {
  std::uint64_t mantisse;
  int exponent;  // unbiased: value = mantisse / 2^63 * 2^exponent
  bool negativ;
};

Extended Zerlege(long double x) {
  unsigned char roh[sizeof(long double)] = {};
  std::memcpy(roh, &x, 10);
  Extended e;
  std::memcpy(&e.mantisse, roh, 8);
  unsigned kopf = static_cast<unsigned>(roh[8]) | (static_cast<unsigned>(roh[9]) << 8);
  e.negativ = (kopf & 0x8000u) != 0;
  e.exponent = static_cast<int>(kopf & 0x7FFFu) - 16383;
  return e;
}

// Builds the long double for (1 + frac/2^39) * 2^exp2, exactly.
long double Baue(std::uint64_t fraction39, int exp2, bool negativ) {
  std::uint64_t mantisse = (std::uint64_t{1} << 63) | (fraction39 << 24);
  unsigned kopf = static_cast<unsigned>(exp2 + 16383) | (negativ ? 0x8000u : 0u);
  unsigned char roh[sizeof(long double)] = {};
  std::memcpy(roh, &mantisse, 8);
  roh[8] = static_cast<unsigned char>(kopf & 0xFFu);
  roh[9] = static_cast<unsigned char>(kopf >> 8);
  long double x;
  std::memcpy(&x, roh, sizeof(long double));
  return x;
}

constexpr int kMaxExp = 126;  // exponent byte 255
constexpr std::uint64_t kFractionMaske = (std::uint64_t{1} << 39) - 1;

// Rounds |x| to 40 significant bits. Returns false on overflow.
// Outputs the 39-bit fraction and the binary exponent.
bool RundeBetrag(const Extended& e, std::uint64_t& fraction39, int& exp2) {
  std::uint64_t oben = e.mantisse >> 24;           // 40 bits with the leading 1
  bool aufrunden = (e.mantisse & 0x800000u) != 0;  // 41st bit: a tie or more
  exp2 = e.exponent;
  if (aufrunden) {
    ++oben;
    if (oben == (std::uint64_t{1} << 40)) {  // carry into the exponent
      oben >>= 1;
      ++exp2;
    }
  }
  fraction39 = oben & kFractionMaske;
  return exp2 <= kMaxExp;
}

}  // namespace

bool Passt48(long double x) {
  if (!std::isfinite(x)) return false;
  if (std::fabs(x) < Float48::Minimum()) return true;
  std::uint64_t fraction39;
  int exp2;
  return RundeBetrag(Zerlege(x), fraction39, exp2);
}

void Float48::inBytes(std::uint8_t* sechs) const {
  std::memset(sechs, 0, 6);
  if (wert_ == 0.0L) return;
  Extended e = Zerlege(wert_);
  std::uint64_t fraction39 = (e.mantisse >> 24) & kFractionMaske;
  sechs[0] = static_cast<std::uint8_t>(e.exponent + 129);
  for (int i = 0; i < 4; ++i) sechs[1 + i] = static_cast<std::uint8_t>(fraction39 >> (8 * i));
  sechs[5] = static_cast<std::uint8_t>((fraction39 >> 32) & 0x7Fu) | (e.negativ ? 0x80u : 0u);
}

Float48 Float48::ausBytes(const std::uint8_t* sechs) {
  Float48 f;
  if (sechs[0] == 0) return f;  // exponent byte 0: zero, whatever else is there
  std::uint64_t fraction39 = 0;
  for (int i = 0; i < 4; ++i) fraction39 |= static_cast<std::uint64_t>(sechs[1 + i]) << (8 * i);
  fraction39 |= static_cast<std::uint64_t>(sechs[5] & 0x7Fu) << 32;
  f.wert_ = Baue(fraction39, static_cast<int>(sechs[0]) - 129, (sechs[5] & 0x80u) != 0);
  return f;
}

}  // namespace kanalnetz
