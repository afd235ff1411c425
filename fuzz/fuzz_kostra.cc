// The KOSTRA-DWD reader on any bytes: it never crashes, and it either gives
// a Regenspende or a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exchange/kostra.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace kanalnetz::plan;
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  for (int jahre : {1, 5}) {
    std::string fehler;
    if (!KostraLesen(text, "StatRR_KOSTRA-DWD-2020_D00015.csv", 123045, 15, jahre, fehler) &&
        fehler.empty())
      std::abort();
  }
  return 0;
}
