// The pieces the drawings (the longitudinal section, the bar chart of the
// report) are written from, appended in place: a drawing of a long path has
// thousands of numbers, ids and attributes, and none of them needs a string
// of its own. TeileAnhaengen(aus, "<rect x=\"", Px(x), "\" ...") appends them
// in order; a writer adds pieces of its own by a Teil(std::string&, piece)
// beside its piece type.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "project/zahlen.h"

namespace kanalnetz::plan {

struct Dezimal {  // x with `stellen` decimals, as Fest writes it
  long double x;
  int stellen;
};
struct Knapp {  // x with up to `stellen` decimals, without trailing zeros
  long double x;
  int stellen = 3;
};
struct Nummer {  // an integer, as Ganz writes it
  long long n;
};
// A coordinate: two decimals.
inline Dezimal Px(long double x) {
  return {x, 2};
}

inline void Teil(std::string& aus, std::string_view text) {
  aus += text;
}
inline void Teil(std::string& aus, char c) {
  aus += c;
}
// A bare number would be taken for a character: it says how it is written.
template <typename T>
requires std::is_arithmetic_v<T>
void Teil(std::string& aus, T zahl) = delete;
inline void Teil(std::string& aus, Dezimal z) {
  FestAnhaengen(aus, z.x, 0, z.stellen);
}
inline void Teil(std::string& aus, Knapp z) {
  const std::size_t anfang = aus.size();
  FestAnhaengen(aus, z.x, 0, z.stellen);
  if (aus.find('.', anfang) == std::string::npos) return;
  while (aus.back() == '0') aus.pop_back();
  if (aus.back() == '.') aus.pop_back();
}
inline void Teil(std::string& aus, Nummer z) {
  GanzAnhaengen(aus, z.n);
}

template <typename... Teile>
void TeileAnhaengen(std::string& aus, const Teile&... teile) {
  (Teil(aus, teile), ...);
}

// A text for people rewritten in the form from `ab` on: "m ü. NN", the
// unit the field list and the program write, as "m ü. " and the datum, and
// a point between two digits as the decimal sign. Not for a text that holds
// a user's words (a project name, a title) or markup with coordinates.
void InZahlform(std::string& text, const Zahlform& form, std::size_t ab = 0);

}  // namespace kanalnetz::plan
