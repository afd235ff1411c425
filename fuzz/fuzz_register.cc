// The reader of kanalplan's project file on any bytes: it must never crash
// and never throw; a content it accepts is written and read back to the
// same text, and the check of its names and places runs on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "register/projektdatei.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace kanalnetz;
  using namespace kanalnetz::plan;
  ProjektZuruecksetzen();
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  Register r;
  std::string fehler;
  if (!RegisterLesen(text, r, fehler)) {
    if (fehler.empty() || !r.leer()) std::abort();
    return 0;
  }
  const std::string geschrieben = RegisterText(r);
  Register wieder;
  if (!RegisterLesen(geschrieben, wieder, fehler)) std::abort();
  if (RegisterText(wieder) != geschrieben) std::abort();
  (void)RegisterPruefen(r, Dialogprojekt());
  return 0;
}
