// The integer parser against an independent reading of the same syntax:
// optional sign, decimal digits or "$" and hex digits, nothing after.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "project/zahlen.h"

namespace {

bool Dezimal(char c) {
  return c >= '0' && c <= '9';
}
bool Hex(char c) {
  return Dezimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Returns false when the text is not an integer of the syntax or does not
// fit; wert receives the value otherwise.
bool Referenz(const std::string& s, std::int32_t& wert) {
  std::size_t i = 0;
  bool minus = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
  if (i < s.size() && s[i] == '$') {
    std::string ziffern = s.substr(i + 1);
    if (ziffern.empty()) return false;
    for (char c : ziffern)
      if (!Hex(c)) return false;
    std::size_t erste = ziffern.find_first_not_of('0');
    if (erste != std::string::npos && ziffern.size() - erste > 8) return false;
    unsigned long long m = std::strtoull(ziffern.c_str(), nullptr, 16);
    std::uint32_t muster = static_cast<std::uint32_t>(m);
    if (minus) muster = 0u - muster;
    wert = static_cast<std::int32_t>(muster);
    return true;
  }
  std::string ziffern = s.substr(i);
  if (ziffern.empty()) return false;
  for (char c : ziffern)
    if (!Dezimal(c)) return false;
  std::size_t erste = ziffern.find_first_not_of('0');
  if (erste != std::string::npos && ziffern.size() - erste > 10) return false;
  long long v = std::strtoll(ziffern.c_str(), nullptr, 10);
  if (minus) v = -v;
  if (v < -2147483648LL || v > 2147483647LL) return false;
  wert = static_cast<std::int32_t>(v);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  std::string text(reinterpret_cast<const char*>(daten), groesse);
  std::int32_t erwartet = 0;
  bool gueltig = Referenz(text, erwartet);
  auto ergebnis = kanalnetz::LiesGanzzahl(text);
  if (ergebnis.has_value() != gueltig) std::abort();
  if (gueltig && *ergebnis != erwartet) std::abort();
  return 0;
}
