/*
 * Draws a series of rain depths as a bar chart and appends it to the caller's string as one
 * complete svg element. The largest depth fixes the grid step and the top of the scale, and the
 * lambda `y` turns every depth into a sheet height from these two. The number of depths fixes the
 * width of a step, which bars, depth labels and time marks share. Elements are written in painting
 * order: grid lines, bars, depth labels, time marks and finally the base line.
 */
#include "drawing/regenbild.h"

#include <algorithm>
#include <cmath>

#include "drawing/auslastung.h"
#include "drawing/xmltext.h"

namespace kanalnetz::plan {

namespace {

// A step of a scale: 1, 2 or 5 times a power of ten, with the decimals it
// is written with.
struct Teilung {
  long double wert;
  int stellen;
};
Teilung RundeTeilung(long double mindestens) {
  // The floor of 1e-6 keeps the logarithm finite for zero. The search starts at the power of ten
  // at or below `mindestens`, so the first hit is the smallest step that suffices: 2.4 gives 5,
  // while 6 passes 1, 2 and 5 and gives 10 in the next round.
  int e = static_cast<int>(std::floor(std::log10(std::max(mindestens, 1e-6L))));
  for (;; ++e) {
    const long double zehner = std::pow(10.0L, static_cast<long double>(e));
    // The tolerance lets a value that rounding put just above a round step still take that step.
    // Negative exponents give the decimals, so 0.2 (e = -1) is written with one.
    for (long double f : {1.0L, 2.0L, 5.0L})
      if (f * zehner >= mindestens * (1.0L - 1e-12L)) return {f * zehner, std::max(0, -e)};
  }
}

}  // namespace

// The chart is drawn for the width of the page (1000 units to 273 mm), some
// 71 mm high; every text at 12 units, as the tables' text.
void RegenbildAnhaengen(std::string& s, std::span<const long double> hoehen, int schritt,
                        std::string_view beschreibung, const Zahlform& form) {
  constexpr long double B = 1000.0L, H = 260.0L;
  constexpr long double L = 70.0L, R = 960.0L, O = 40.0L, U = 210.0L, Schrift = 12.0L;
  const char z = form.dezimalzeichen;
  long double groesste = 0.0L;
  for (long double h : hoehen) groesste = std::max(groesste, h);
  // Four to ten lines across.
  const Teilung teilung = RundeTeilung(std::max(groesste, 0.1L) / 5.0L);
  // A largest depth of 12 gives steps of 5 and a top of 15. With no rain at all the top is one
  // step, 0.02, so `y` never divides by zero.
  const long double oben =
      std::max(teilung.wert, std::ceil(groesste / teilung.wert - 1e-9L) * teilung.wert);
  auto y = [&](long double v) { return U - std::clamp(v, 0.0L, oben) / oben * (U - O); };
  const std::size_t n = hoehen.size();
  // An empty series counts as one step here, which avoids a division by zero; no bar is drawn
  // then, only the time mark 0.
  const long double fach = (R - L) / static_cast<long double>(std::max<std::size_t>(n, 1));
  const long double balken = std::min(0.8L * fach, 60.0L);
  TeileAnhaengen(s,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"regen\" "
                    "style=\"display: block; width: 100%; height: auto\" role=\"img\" "
                 "aria-label=\"");
  XmlTextAnhaengen(s, beschreibung);
  TeileAnhaengen(s, "\" viewBox=\"0 0 ", Px(B), ' ', Px(H),
                 "\" font-family=\"sans-serif\" font-size=\"12\">\n");
  TeileAnhaengen(s, "<text x=\"", Px(L), "\" y=\"20\" font-size=\"13\">Regenhöhe je ",
                 Nummer{schritt}, " min [mm]</text>\n");
  // The small allowance keeps the top line from being lost to rounding.
  for (int g = 0; g * teilung.wert <= oben + 1e-9L * oben; ++g) {
    const long double v = g * teilung.wert;
    TeileAnhaengen(s, "<line x1=\"", Px(L), "\" y1=\"", Px(y(v)), "\" x2=\"", Px(R), "\" y2=\"",
                   Px(y(v)), "\" stroke=\"#cccccc\" stroke-width=\"0.6\"/>\n<text x=\"",
                   Px(L - 6.0L), "\" y=\"", Px(y(v) + 4.0L), "\" text-anchor=\"end\">",
                   Dezimal{v, teilung.stellen, z}, "</text>\n");
  }
  // The depths over the bars where every one has room across its step.
  bool werte = n <= RegenwerteHoechstens;
  for (long double h : hoehen) {
    std::string text;
    Teil(text, Dezimal{h, 2, z});
    // One text too wide drops the depths over all bars. At 24 steps a step is about 37 units wide:
    // "6,00" needs 31.8 and fits, "12,50" needs 39.2 and does not.
    werte = werte && static_cast<long double>(text.size()) * 0.62L * Schrift + 2.0L <= fach;
  }
  std::string texte;  // the depths, over the bars
  for (std::size_t j = 0; j < n; ++j) {
    const long double mitte = L + fach * (static_cast<long double>(j) + 0.5L);
    const long long von = static_cast<long long>(j) * schritt;
    TeileAnhaengen(s, "<rect x=\"", Px(mitte - balken / 2.0L), "\" y=\"", Px(y(hoehen[j])),
                   "\" width=\"", Px(balken), "\" height=\"", Px(U - y(hoehen[j])), "\" fill=\"",
                   FarbeInnerhalb, "\"><title>", Nummer{von}, "–", Nummer{von + schritt},
                   " min: ", Dezimal{hoehen[j], 2, z}, " mm</title></rect>\n");
    if (werte)
      TeileAnhaengen(texte, "<text x=\"", Px(mitte), "\" y=\"", Px(y(hoehen[j]) - 4.0L),
                     "\" text-anchor=\"middle\" stroke=\"white\" stroke-width=\"3\" "
                     "paint-order=\"stroke\">",
                     Dezimal{hoehen[j], 2, z}, "</text>\n");
  }
  // Appended after the last bar, since SVG paints later elements on top and a neighbouring bar
  // could otherwise cover a label.
  s += texte;
  // The time at the step boundaries, every k-th, at most thirteen marks.
  const std::size_t k = std::max<std::size_t>(1, (n + 11) / 12);
  for (std::size_t j = 0; j <= n; j += k) {
    const long double x = L + fach * static_cast<long double>(j);
    TeileAnhaengen(s, "<line x1=\"", Px(x), "\" y1=\"", Px(U), "\" x2=\"", Px(x), "\" y2=\"",
                   Px(U + 5.0L), "\" stroke=\"black\" stroke-width=\"0.8\"/>\n<text x=\"", Px(x),
                   "\" y=\"", Px(U + 19.0L), "\" text-anchor=\"middle\">",
                   Nummer{static_cast<long long>(j) * schritt}, "</text>\n");
  }
  TeileAnhaengen(s, "<line x1=\"", Px(L), "\" y1=\"", Px(U), "\" x2=\"", Px(R), "\" y2=\"", Px(U),
                 "\" stroke=\"black\" stroke-width=\"0.8\"/>\n<text x=\"", Px(R), "\" y=\"",
                 Px(U + 40.0L), "\" text-anchor=\"end\">Zeit [min]</text>\n</svg>\n");
}

}  // namespace kanalnetz::plan
