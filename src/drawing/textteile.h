// The pieces the drawings (the longitudinal section, the bar chart of the
// report, the site plan) are written from, appended in place: a drawing of a
// long path has thousands of numbers, ids and attributes, and none of them
// needs a string of its own. TeileAnhaengen(aus, "<rect x=\"", Px(x), "\"
// ...") appends them in order; a writer adds pieces of its own by a
// Teil(std::string&, piece) beside its piece type. A number for people (a
// label, a value) carries the decimal sign of the drawing's number form
// (project/zahlen.h), a coordinate of the markup the point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "project/zahlen.h"

namespace kanalnetz::plan {

struct Dezimal {  // x with `stellen` decimals, as Fest writes it, with the decimal sign `zeichen`
  long double x;
  int stellen;
  char zeichen = '.';
};
struct Knapp {  // x with up to `stellen` decimals, without trailing zeros
  long double x;
  int stellen = 3;
  char zeichen = '.';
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
  ZahlAnhaengen(aus, z.x, 0, z.stellen, z.zeichen);
}
inline void Teil(std::string& aus, Knapp z) {
  const std::size_t anfang = aus.size();
  ZahlAnhaengen(aus, z.x, 0, z.stellen, z.zeichen);
  if (aus.find(z.zeichen, anfang) == std::string::npos) return;
  while (aus.back() == '0') aus.pop_back();
  if (aus.back() == z.zeichen) aus.pop_back();
}
inline void Teil(std::string& aus, Nummer z) {
  GanzAnhaengen(aus, z.n);
}

template <typename... Teile>
void TeileAnhaengen(std::string& aus, const Teile&... teile) {
  (Teil(aus, teile), ...);
}

}  // namespace kanalnetz::plan
