// Stand-ins for the number formatting, built in place of it into
// sitzung_bench_ohne_zahlenausgabe: every number is written as zeros in its
// field's width (a fixed-point field with its point), without rounding.
// They stand for every function of the formatting (project/zahlen.h), for
// the real one is not built into that program at all.
#include "project/zahlen.h"

namespace kanalnetz {

namespace {

std::string Nullen(int w, int d) {
  const int breite = d > 0 ? d + 2 : 1;
  std::string text(static_cast<std::size_t>(w > breite ? w : breite), '0');
  if (d > 0) text[text.size() - 1 - static_cast<std::size_t>(d)] = '.';
  return text;
}

}  // namespace

std::string Fest(long double /*x*/, int w, int d) {
  return Nullen(w, d);
}
std::string FestExakt(long double /*x*/, int w, int d) {
  return Nullen(w, d);
}
std::string Ganz(long long /*i*/, int w) {
  return Nullen(w, 0);
}
std::string Wissenschaftlich(long double /*x*/) {
  return " 0.00000000000000E+0000";
}
std::string WissenschaftlichExakt(long double /*x*/) {
  return " 0.00000000000000E+0000";
}

void FestAnhaengen(std::string& aus, long double /*x*/, int w, int d) {
  aus += Nullen(w, d);
}
void GanzAnhaengen(std::string& aus, long long /*i*/, int w) {
  aus += Nullen(w, 0);
}
void WissenschaftlichAnhaengen(std::string& aus, long double /*x*/) {
  aus += " 0.00000000000000E+0000";
}

Dezimalstellen::Dezimalstellen(long double /*x*/) : ziffern_("0") {}
int Dezimalstellen::Gerundet(int stellen, char* ziffern, Halbe /*halbe*/) const {
  for (int i = 0; i < stellen; ++i) ziffern[i] = '0';
  return 0;
}

}  // namespace kanalnetz
