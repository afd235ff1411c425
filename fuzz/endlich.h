// The check that a text of the plan room shows no value that is not a
// finite number: "nan" or "inf" as a word of its own (as the C library
// writes them); the German texts hold them only inside words ("genannt").
// A failure stops the run (abort).
//
// One pass over the text compares its bytes in place: a search by words
// goes through the intercepted memcmp for every "n" and "i" of the text,
// four times over. The check is the harness's own, built without the
// fuzzer's coverage (its branches are no progress of the program under test)
// and without the address checks (which could only find faults of this
// reader; it reads the text through its own bounds).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace pruefung {

// The functions here call nothing of the library: a function of other
// instrumentation is not inlined into them.
__attribute__((no_sanitize("coverage", "address"))) inline bool Buchstabe(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether "nan", "inf", "NAN" or "INF" begins at `an` of the `laenge` bytes
// at `t` and stands as a word.
__attribute__((no_sanitize("coverage", "address"))) inline bool Unendlich(const char* t,
                                                                          std::size_t laenge,
                                                                          std::size_t an) {
  if (an + 3 > laenge) return false;
  const char* p = t + an;
  if (!(p[0] == 'n' && p[1] == 'a' && p[2] == 'n') &&
      !(p[0] == 'i' && p[1] == 'n' && p[2] == 'f') &&
      !(p[0] == 'N' && p[1] == 'A' && p[2] == 'N') && !(p[0] == 'I' && p[1] == 'N' && p[2] == 'F'))
    return false;
  bool davor = an > 0 && Buchstabe(t[an - 1]);
  bool danach = an + 3 < laenge && Buchstabe(t[an + 3]) && t[an + 3] != 'i';
  return !davor && !danach;
}

// Stops the run where the byte at `an` is an "n" or "N" that begins a word
// or stands second in one.
__attribute__((no_sanitize("coverage", "address"))) inline void BeiN(const char* t,
                                                                     std::size_t laenge,
                                                                     std::size_t an) {
  if ((t[an] | 0x20) == 'n' &&
      (Unendlich(t, laenge, an) || (an > 0 && Unendlich(t, laenge, an - 1))))
    std::abort();
}

// Each of the four words holds an "n" or "N" at its start or second place,
// so the text is looked at closely only around those, found eight bytes at
// a time: a byte of the word is an "n" or "N" when, its case bit set, it
// equals "n", which the word-wide test for a zero byte finds.
__attribute__((no_sanitize("coverage", "address"))) inline void Endlich(const char* t,
                                                                        std::size_t laenge) {
  constexpr std::uint64_t Eins = 0x0101010101010101u, Hoch = 0x8080808080808080u;
  constexpr std::uint64_t Klein = 0x2020202020202020u, N = 0x6E6E6E6E6E6E6E6Eu;
  std::size_t block = 0;
  for (; block + 8 <= laenge; block += 8) {
    std::uint64_t wort;
    std::memcpy(&wort, t + block, 8);
    const std::uint64_t x = (wort | Klein) ^ N;
    if (((x - Eins) & ~x & Hoch) == 0) continue;
    for (std::size_t an = block; an < block + 8; ++an) BeiN(t, laenge, an);
  }
  for (std::size_t an = block; an < laenge; ++an) BeiN(t, laenge, an);
}

inline void Endlich(std::string_view text) {
  Endlich(text.data(), text.size());
}

}  // namespace pruefung
