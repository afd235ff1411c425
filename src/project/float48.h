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

static_assert(LDBL_MANT_DIG == 64, "kanalnetz computes in x87 extended precision (64-bit mantissa)");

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

  // Largest magnitude: just under 2^127.
  static long double Maximum();
  // Smallest non-zero magnitude: 2^-128.
  static long double Minimum();

 private:
  long double wert_ = 0.0L;
};

// The rounding rule of every store, in the order its cases are handled:
//   NaN: 0 (never stored as garbage);
//   underflow: a magnitude below 2^-128 gives 0 (a negative zero too);
//   exact fit: 40 significant bits or fewer are kept as they are;
//   tie and above: the 41st bit set rounds the magnitude up (halves away
//     from zero), below it the surplus bits are dropped;
//   carry: a fraction that rounds up to 2^40 raises the exponent by one;
//   overflow: a magnitude that rounds to 2^127 or more is held at the largest
//     Float48 with its sign. Callers that take input refuse such values
//     before they get here (Passt48).
long double Runde48(long double x);

// True when x rounds to a finite Float48 without overflow.
bool Passt48(long double x);

}  // namespace kanalnetz
