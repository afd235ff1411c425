// kanalplan's views on any network the .DAT can hold: inflows that name
// anything, loops of any shape, damaged counts and extreme values. The check,
// the tables and the drawing along any outlet's main path finish, the check
// counts its findings right, and none prints a value that is not a finite
// number.
//
// The input: the count (its first byte, 0 to 200), a byte that picks the
// view, then the .DAT. The check runs on every input; the byte picks one
// view by its lowest two bits: 0 the table with the decimal comma, 1 with
// the point, 2 and 3 the drawing along one outlet's main path (the upper six
// bits count outlets back from the last). So an input pays for one view,
// and the campaign still reaches them all. The table with every digit is
// left to the design harness, which reads it back: its search for the
// shortest digits of each value costs twice all the other views together.
// The count is held to the records the bytes hold: a .DAT shorter than its
// count is refused by the loader of kanalplan, and its missing records
// would only add rows of zeros.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/laengsschnitt.h"
#include "endlich.h"
#include "files/arbeitsdateien.h"
#include "network/netz.h"
#include "network/pruefung.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "tables/tabelle.h"

using pruefung::Endlich;

namespace {

// The harness's own reading of the report, so the fuzzer follows none of its
// branches, and without the intercepted memcmp of the library's compares.
__attribute__((no_sanitize("coverage"))) bool Beginnt(std::string_view zeile,
                                                      std::string_view anfang) {
  if (zeile.size() < anfang.size()) return false;
  for (std::size_t i = 0; i < anfang.size(); ++i)
    if (zeile[i] != anfang[i]) return false;
  return true;
}

// Counts the lines of findings and of notes; every line ends.
__attribute__((no_sanitize("coverage"))) void Zaehle(std::string_view text, int& befunde,
                                                     int& hinweise) {
  for (std::size_t an = 0; an < text.size();) {
    std::size_t ende = an;
    while (ende < text.size() && text[ende] != '\n') ++ende;
    if (ende == text.size()) std::abort();  // every line ends
    std::string_view zeile = text.substr(an, ende - an);
    if (Beginnt(zeile, "Kanal ")) ++befunde;
    if (Beginnt(zeile, "Hinweis: ")) ++hinweise;
    an = ende + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace kanalnetz;
  if (groesse < 2) return 0;
  ProjektZuruecksetzen();
  std::string_view dat(reinterpret_cast<const char*>(daten) + 2, groesse - 2);
  int saetze = static_cast<int>(dat.size() / KanalBytes);
  AnzahlKanaele = static_cast<std::int16_t>(std::min(daten[0] % (MaxKanaele + 1), saetze));
  if (LiesDatInhalt(dat, Dialogprojekt()) != 0) std::abort();
  for (std::size_t k = 2; k <= 4; ++k) Phi[k] = 1.0L;

  plan::Pruefbericht bericht = plan::Pruefen(Dialogprojekt());
  Endlich(bericht.text);
  int befunde = 0, hinweise = 0;
  Zaehle(bericht.text, befunde, hinweise);
  if (befunde != bericht.befunde() || hinweise != bericht.hinweise()) std::abort();

  if ((daten[1] & 3) < 2) {
    Endlich(plan::CsvInhalt(Dialogprojekt(), (daten[1] & 1) != 0));
    return 0;
  }
  std::vector<int> auslaesse = plan::Auslaesse(Dialogprojekt());
  if (auslaesse.empty()) return 0;
  int ende = auslaesse[auslaesse.size() - 1 - (daten[1] >> 2) % auslaesse.size()];
  // The drawing is written into the text of the one before, which keeps its
  // memory from run to run.
  static std::string svg, fehler;
  fehler.clear();
  if (plan::LaengsschnittSvg(Dialogprojekt(), plan::Hauptstrang(Dialogprojekt(), ende), "netz", svg,
                             fehler)) {
    Endlich(svg);
  } else if (fehler.empty()) {
    std::abort();  // a refused drawing says why
  }
  return 0;
}
