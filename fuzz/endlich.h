// The check that a text of the plan room shows no value that is not a
// finite number: "nan" or "inf" as a word of its own (as the C library
// writes them); the German texts hold them only inside words ("genannt").
// A failure stops the run (abort).
//
// One pass over the text compares its bytes in place: the search by words
// went through the intercepted memcmp once for every "n" and "i" of the
// text, four times over. The check is the harness's own, so the fuzzer
// follows none of its branches (they are no progress of the program under
// test); its reads stay checked for bounds.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace pruefung {

__attribute__((no_sanitize("coverage"))) inline bool Buchstabe(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

__attribute__((no_sanitize("coverage"))) inline bool Wort(const char* p, const char* wort) {
  return p[0] == wort[0] && p[1] == wort[1] && p[2] == wort[2];
}

__attribute__((no_sanitize("coverage"))) inline void Endlich(std::string_view text) {
  for (std::size_t an = 0; an + 3 <= text.size(); ++an) {
    const char* p = text.data() + an;
    if (*p != 'n' && *p != 'i' && *p != 'N' && *p != 'I') continue;
    if (!Wort(p, "nan") && !Wort(p, "inf") && !Wort(p, "NAN") && !Wort(p, "INF")) continue;
    bool davor = an > 0 && Buchstabe(text[an - 1]);
    bool danach = an + 3 < text.size() && Buchstabe(text[an + 3]) && text[an + 3] != 'i';
    if (!davor && !danach) std::abort();
  }
}

}  // namespace pruefung
