// The .SEQ reader on any bytes: it must never crash, never leave the count
// outside 0..200 when it succeeds, and a content it wrote itself must read
// back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/arbeitsdateien.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace kanalnetz;
  ProjektZuruecksetzen();
  std::string_view inhalt(reinterpret_cast<const char*>(daten), groesse);
  int fehler = LiesSeqInhalt(inhalt, Dialogprojekt());
  if (fehler != 0 && fehler != 106) std::abort();
  if (fehler != 0) return 0;
  if (AnzahlKanaele > MaxKanaele) std::abort();
  // What was read, written and read again, is the same text.
  std::string geschrieben = SeqInhalt(Dialogprojekt());
  std::int16_t anzahl = AnzahlKanaele;
  if (LiesSeqInhalt(geschrieben, Dialogprojekt()) != 0) std::abort();
  if (AnzahlKanaele != anzahl || SeqInhalt(Dialogprojekt()) != geschrieben) std::abort();
  return 0;
}
