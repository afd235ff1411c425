// The integer rounding of the number fields against the general decimal
// expansion: the first ten bytes are any extended value (NaN, infinities,
// subnormals and unnormal patterns included), the next two the decimals and
// the width; Fest and Wissenschaftlich must give the same text as the
// expansion, byte for byte, also for the value rounded to Float48.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "project/float48.h"
#include "project/zahlen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 12) return 0;
  long double x = 0.0L;
  std::memcpy(&x, daten, 10);
  const int d = daten[10] % 24;  // beyond the 19 decimals of the fast path too
  const int w = daten[11] % 16;
  for (long double wert : {x, kanalnetz::Float48(x).wert()}) {
    if (kanalnetz::Fest(wert, w, d) != kanalnetz::FestExakt(wert, w, d)) std::abort();
    if (kanalnetz::Wissenschaftlich(wert) != kanalnetz::WissenschaftlichExakt(wert)) std::abort();
  }
  return 0;
}
