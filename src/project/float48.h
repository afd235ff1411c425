// Float48: the 48-bit real in which every real value of a project is held
// and stored.
//
// Six bytes, least significant first: byte 0 the exponent biased by 129
// (0 means zero), bytes 1..4 bits 0..31 of the 39-bit fraction, byte 5 bits
// 32..38 of the fraction and the sign in bit 7. Value:
//   (-1)^sign * (1 + fraction / 2^39) * 2^(exponent - 129).
//
// In memory a Float48 holds a long double that is exactly one of these
// values, so reading it back costs nothing; the six bytes are formed only at
// the file edge. Every assignment from an extended value rounds; arithmetic
// happens on the long double that a Float48 converts to.
#pragma once

#include <cfloat>
#include <cstdint>

namespace kanalnetz {

static_assert(LDBL_MANT_DIG == 64,
              "kanalnetz computes in x87 extended precision (64-bit mantissa)");

class Float48 {
 public:
  constexpr Float48() = default;
  // Rounds to the nearest Float48 (see Runde48).
  Float48(long double x);  // NOLINT: implicit by design, every store rounds
  Float48& operator=(long double x);

  operator long double() const { return wert_; }  // NOLINT: exact
  long double wert() const { return wert_; }

  // The six bytes of the stored form.
  void inBytes(std::uint8_t* sechs) const;
  static Float48 ausBytes(const std::uint8_t* sechs);

  // Largest magnitude: (2 - 2^-39) * 2^126, just under 2^127.
  static constexpr long double Maximum() { return 0x1.fffffffffep126L; }
  // Smallest non-zero magnitude: 2^-128.
  static constexpr long double Minimum() { return 0x1p-128L; }

 private:
  long double wert_ = 0.0L;
};

// The rounding rule of every store, in the order its cases are handled:
//   NaN: 0 (never stored as garbage);
//   underflow: a magnitude below 2^-128 gives 0 (a negative zero too);
//   overflow: a magnitude that would round to 2^127 or more is held at the
//     largest Float48 with its sign. Callers that take input refuse such
//     values before they get here (Passt48);
//   exact fit: 40 significant bits or fewer are kept as they are;
//   nearest: otherwise the magnitude goes to the nearer 40-bit neighbour;
//   exact tie: exactly halfway (41 significant bits) goes away from zero;
//   carry: rounding up to the next power of two raises the exponent by one,
//     which the arithmetic does by itself.
// Every store of the program runs through here, so it stays inline and in
// the FPU registers: the split by 2^24 + 1 (Veltkamp) cuts the 64-bit
// mantissa to its nearest 40 bits, a second split at 41 bits tells whether
// the cut was an exact tie, and a tie that went toward zero is moved up.
inline long double Runde48(long double x) {
  constexpr long double halbe_stelle_ueber_groesster = 0x1.ffffffffffp126L;
  long double betrag = __builtin_fabsl(x);
  if (!(betrag >= Float48::Minimum())) return 0.0L;  // underflow, zero and NaN
  if (betrag >= halbe_stelle_ueber_groesster) return __builtin_copysignl(Float48::Maximum(), x);
  long double c40 = betrag * 0x1.000001p24L;  // 2^24 + 1
  long double oben = c40 - (c40 - betrag);
  if (oben < betrag) {
    long double c41 = betrag * 0x1.000002p23L;  // 2^23 + 1
    long double oben41 = c41 - (c41 - betrag);
    if (oben41 == betrag) oben = betrag + (betrag - oben);  // exact tie: away from zero
  }
  return __builtin_copysignl(oben, x);
}

// True when x rounds to a finite Float48 without overflow.
bool Passt48(long double x);

inline Float48::Float48(long double x) : wert_(Runde48(x)) {}

inline Float48& Float48::operator=(long double x) {
  wert_ = Runde48(x);
  return *this;
}

}  // namespace kanalnetz
