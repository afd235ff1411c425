// The .DAT loader on any bytes and any count: it never reads or writes past
// record 200, and what it read is written back byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "files/arbeitsdateien.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace kanalnetz;
  if (groesse < 2) return 0;
  ProjektZuruecksetzen();
  // The first two bytes are the count of the .SEQ file, the rest the .DAT.
  std::int16_t anzahl;
  std::memcpy(&anzahl, daten, 2);
  AnzahlKanaele = anzahl;
  std::string_view inhalt(reinterpret_cast<const char*>(daten) + 2, groesse - 2);
  int fehler = LiesDatInhalt(inhalt, Dialogprojekt());
  if (fehler != 0 && fehler != 100 && fehler != 106) std::abort();
  if (anzahl > MaxKanaele && fehler != 106) std::abort();
  if (fehler != 0 || anzahl <= 0) return 0;
  // Every stored record goes out as it came in, but for exponent-0 reals,
  // which read as zero.
  std::string zurueck = DatInhalt(Dialogprojekt());
  if (zurueck.size() != static_cast<std::size_t>(anzahl) * KanalBytes) std::abort();
  for (std::size_t i = 0; i < zurueck.size(); i += 1) {
    if (zurueck[i] != inhalt[i]) {
      // Allowed only inside a real whose exponent byte is 0.
      std::size_t im_satz = i % KanalBytes;
      std::size_t satz = i - im_satz;
      static const std::size_t reell[] = {6,   12,  18,  26,  32,  38,  44,  50,  56,  62,
                                          68,  74,  80,  86,  92,  98,  104, 110, 116, 122,
                                          128, 134, 140, 146, 152, 158, 164, 170, 176};
      bool erlaubt = false;
      for (std::size_t r : reell) {
        if (im_satz >= r && im_satz < r + 6 && inhalt[satz + r] == 0) erlaubt = true;
      }
      if (!erlaubt) std::abort();
    }
  }
  return 0;
}
