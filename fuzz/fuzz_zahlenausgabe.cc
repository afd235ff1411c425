// The integer rounding of the number fields against the general decimal
// expansion: the first ten bytes are any extended value (NaN, infinities,
// subnormals and unnormal patterns included), the next two the decimals and
// the width; Fest and Wissenschaftlich must give the same text as the
// expansion, byte for byte, also for the value rounded to Float48.
//
// Where the integer rounding cannot hold a value exactly it hands it to the
// expansion itself, so there both sides are one call, and an expansion of
// thousands of digits costs a thousand times a value of the program's
// magnitudes. The exponent is therefore folded into 2^-256 .. 2^255, which
// holds every magnitude the program writes and every edge where the integer
// rounding gives way to the expansion, unless the upper half of the width
// byte is 0xA: then the ten bytes stand as they are, and the whole range of
// the format is still reached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "project/float48.h"
#include "project/zahlen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 12) return 0;
  std::uint8_t bytes[10];
  std::memcpy(bytes, daten, 10);
  if ((daten[11] >> 4) != 0xA) {
    const unsigned kopf = static_cast<unsigned>(bytes[8]) | (static_cast<unsigned>(bytes[9]) << 8);
    // Exponents inside the window stay as they are.
    constexpr unsigned unten = 16383u - 256u;
    const unsigned exponent = unten + (((kopf & 0x7FFFu) - unten) & 0x1FFu);
    const unsigned neu = (kopf & 0x8000u) | exponent;
    bytes[8] = static_cast<std::uint8_t>(neu & 0xFFu);
    bytes[9] = static_cast<std::uint8_t>(neu >> 8);
  }
  long double x = 0.0L;
  std::memcpy(&x, bytes, 10);
  const int d = daten[10] % 24;  // beyond the 19 decimals of the fast path too
  const int w = daten[11] % 16;
  for (long double wert : {x, kanalnetz::Float48(x).wert()}) {
    if (kanalnetz::Fest(wert, w, d) != kanalnetz::FestExakt(wert, w, d)) std::abort();
    if (kanalnetz::Wissenschaftlich(wert) != kanalnetz::WissenschaftlichExakt(wert)) std::abort();
  }
  return 0;
}
