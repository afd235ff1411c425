// The check that a text of the plan room shows no value that is not a
// finite number: "nan" or "inf" as a word of its own (as the C library
// writes them); the German texts hold them only inside words ("genannt").
// A failure stops the run (abort).
#pragma once

#include <cstdlib>
#include <string_view>

namespace pruefung {

inline void Endlich(std::string_view text) {
  auto buchstabe = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  for (std::string_view schlecht : {"nan", "inf", "NAN", "INF"}) {
    for (std::size_t an = text.find(schlecht); an != std::string_view::npos;
         an = text.find(schlecht, an + 1)) {
      bool davor = an > 0 && buchstabe(text[an - 1]);
      bool danach = an + 3 < text.size() && buchstabe(text[an + 3]) && text[an + 3] != 'i';
      if (!davor && !danach) std::abort();
    }
  }
}

}  // namespace pruefung
