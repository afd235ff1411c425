// The real parser against an independent reading of the same syntax and a
// correctly rounded conversion (strtold): the syntax must agree exactly, the
// value after rounding to Float48 to within one unit of its last place.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "project/float48.h"
#include "project/zahlen.h"

namespace {

bool Dezimal(char c) {
  return c >= '0' && c <= '9';
}

// The exponent: integer syntax, within -4998..4998.
bool Exponent(const std::string& s, long& e) {
  auto wert = kanalnetz::LiesGanzzahl(s);  // checked on its own by fuzz_ganzzahl
  if (!wert || *wert < -4998 || *wert > 4998) return false;
  e = *wert;
  return true;
}

bool Syntax(const std::string& s, std::string& mantisse, long& e) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool ziffer_oder_punkt = false;
  while (i < s.size() && Dezimal(s[i])) ++i, ziffer_oder_punkt = true;
  if (i < s.size() && s[i] == '.') {
    ++i;
    ziffer_oder_punkt = true;
    while (i < s.size() && Dezimal(s[i])) ++i;
  }
  if (!ziffer_oder_punkt) return false;
  mantisse = s.substr(0, i);
  e = 0;
  if (i == s.size()) return true;
  if (s[i] != 'e' && s[i] != 'E') return false;
  return Exponent(s.substr(i + 1), e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse > 64) return 0;  // answers hold 40 characters; tokens are short too
  std::string text(reinterpret_cast<const char*>(daten), groesse);
  std::string mantisse;
  long e = 0;
  bool gueltig = Syntax(text, mantisse, e);
  auto ergebnis = kanalnetz::LiesReal(text);
  if (!gueltig) {
    if (ergebnis.has_value()) std::abort();
    return 0;
  }
  // A lone point (with or without sign) is zero.
  std::string fuer_strtold = mantisse;
  if (fuer_strtold == "." || fuer_strtold == "+." || fuer_strtold == "-.") fuer_strtold += "0";
  fuer_strtold += "e" + std::to_string(e);
  long double referenz = std::strtold(fuer_strtold.c_str(), nullptr);
  if (!std::isfinite(referenz)) {
    if (ergebnis.has_value() && kanalnetz::Passt48(*ergebnis)) std::abort();
    return 0;
  }
  if (!ergebnis.has_value()) {
    // Only a result too large for extended precision may fail.
    if (std::fabs(referenz) < 1e4900L) std::abort();
    return 0;
  }
  if (!kanalnetz::Passt48(referenz) || !kanalnetz::Passt48(*ergebnis)) return 0;
  long double a = kanalnetz::Float48(referenz).wert();
  long double b = kanalnetz::Float48(*ergebnis).wert();
  if (a == b) return 0;
  long double groesser = std::fmax(std::fabs(a), std::fabs(b));
  if (groesser < 1e-37L) return 0;  // near the underflow limit
  if (std::fabs(a - b) > groesser * std::ldexp(1.0L, -38)) std::abort();
  return 0;
}
