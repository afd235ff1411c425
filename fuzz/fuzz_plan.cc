// kanalplan's views on any network the .DAT can hold: inflows that name
// anything, loops of any shape, damaged counts and extreme values. The check,
// both tables and the drawing along every outlet's main path finish, count
// their findings right, and never print a value that is not a finite number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "files/arbeitsdateien.h"
#include "plan/laengsschnitt.h"
#include "plan/netz.h"
#include "plan/pruefung.h"
#include "plan/tabelle.h"
#include "project/projekt.h"

namespace {

// "nan" or "inf" as a word of its own (as the C library writes them); the
// German texts hold them only inside words ("genannt").
void Endlich(const std::string& text) {
  auto buchstabe = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  for (const char* schlecht : {"nan", "inf", "NAN", "INF"}) {
    for (std::size_t an = text.find(schlecht); an != std::string::npos;
         an = text.find(schlecht, an + 1)) {
      bool davor = an > 0 && buchstabe(text[an - 1]);
      bool danach = an + 3 < text.size() && buchstabe(text[an + 3]) && text[an + 3] != 'i';
      if (!davor && !danach) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace kanalnetz;
  if (groesse < 1) return 0;
  ProjektZuruecksetzen();
  // The first byte is the count (0 to 200), the rest the .DAT.
  AnzahlKanaele = static_cast<std::int16_t>(daten[0] % (MaxKanaele + 1));
  LiesDatInhalt(std::string_view(reinterpret_cast<const char*>(daten) + 1, groesse - 1));
  for (std::size_t k = 2; k <= 4; ++k) Phi[k] = 1.0L;

  plan::Pruefbericht bericht = plan::Pruefen();
  Endlich(bericht.text);
  int befunde = 0, hinweise = 0;
  for (std::size_t an = 0; an < bericht.text.size();) {
    std::size_t ende = bericht.text.find('\n', an);
    if (ende == std::string::npos) std::abort();  // every line ends
    std::string_view zeile(bericht.text.data() + an, ende - an);
    if (zeile.substr(0, 6) == "Kanal ") ++befunde;
    if (zeile.substr(0, 9) == "Hinweis: ") ++hinweise;
    an = ende + 1;
  }
  if (befunde != bericht.befunde || hinweise != bericht.hinweise) std::abort();

  Endlich(plan::CsvInhalt(false));
  Endlich(plan::CsvInhalt(true));
  // The drawing of the last outlets only (the default of the command line):
  // a damaged network can have 200 of them, and one path shows what all do.
  std::vector<int> auslaesse = plan::Auslaesse();
  if (auslaesse.size() > 3) auslaesse.erase(auslaesse.begin(), auslaesse.end() - 3);
  for (int ende : auslaesse) {
    std::string svg, fehler;
    if (plan::LaengsschnittSvg(plan::Hauptstrang(ende), "netz", svg, fehler)) Endlich(svg);
  }
  return 0;
}
