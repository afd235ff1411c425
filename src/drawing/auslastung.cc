#include "drawing/auslastung.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "drawing/textteile.h"
#include "files/arbeitsdateien.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

// One bar per reach, the bars spread over the chart's width (at most
// BalkenBreite wide), the value over each bar on a white halo. A value that
// would sit on the line at 0.9 or 1.0, or on another value, is moved up
// above it. The chart is drawn for the width of the page (1000 units to 273
// mm) and most of its height: every text at 12 units or more, 9 pt or more
// printed, as the tables' text.
const char* Auslastungsfarbe(const Kanal& k) {
  if (Ueberlastet(k)) return FarbeUeberlastet;
  return Auslastung(k.Qgesamt, k.Qvoll) > Reserve ? FarbeUeberReserve : FarbeInnerhalb;
}

void AuslastungsbildAnhaengen(std::string& s, const Projekt& p, std::span<const int> kanaele,
                              long double oben, const Zahlform& form) {
  constexpr long double B = 1000.0L, H = 560.0L;
  constexpr long double L = 70.0L, R = 920.0L, O = 40.0L, U = 510.0L;
  constexpr long double BalkenBreite = 40.0L, Schrift = 12.0L;
  const long double fach =
      (R - L) / static_cast<long double>(std::max<std::size_t>(kanaele.size(), 1));
  const long double balken = std::min(0.7L * fach, BalkenBreite);
  auto y = [&](long double v) { return U - std::min(std::max(v, 0.0L), oben) / oben * (U - O); };
  // A line across the chart at height yLinie, with its attributes.
  auto linie = [&](long double yLinie, std::string_view attribute) {
    TeileAnhaengen(s, "<line x1=\"", Px(L), "\" y1=\"", Px(yLinie), "\" x2=\"", Px(R), "\" y2=\"",
                   Px(yLinie), "\" ", attribute, "/>\n");
  };
  // One image to assistive technology, described in words.
  TeileAnhaengen(s,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"auslastung\" role=\"img\" "
                 "aria-label=\"Auslastung Qgesamt/Qvoll der Kanäle ");
  if (!kanaele.empty()) TeileAnhaengen(s, Nummer{kanaele.front()}, " bis ", Nummer{kanaele.back()});
  TeileAnhaengen(s, "\" viewBox=\"0 0 ", Px(B), ' ', Px(H),
                 "\" font-family=\"sans-serif\" font-size=\"12\">\n");
  TeileAnhaengen(s, "<text x=\"", Px(L), "\" y=\"20\" font-size=\"13\">Qgesamt/Qvoll</text>\n");
  // A number of the chart as it is shown.
  auto zahl = [&form](long double v, int stellen) {
    return Dezimal{v, stellen, form.dezimalzeichen};
  };
  for (int g = 0; g * 0.2L <= oben + 1e-9L; ++g) {
    long double v = g * 0.2L;
    linie(y(v), "stroke=\"#cccccc\" stroke-width=\"0.6\"");
    TeileAnhaengen(s, "<text x=\"", Px(L - 6.0L), "\" y=\"", Px(y(v) + 4.0L),
                   "\" text-anchor=\"end\">", zahl(v, 1), "</text>\n");
  }
  // The boxes taken by the values (left, top, right, bottom), at most one
  // to a bar after the title's, and the bands of the two lines a value must
  // keep off.
  struct Kasten {
    long double l, o, r, u;
  };
  std::array<Kasten, BalkenJeBild + 1> belegt;
  std::size_t belegte = 0;
  belegt[belegte++] = {L, 20.0L - 0.8L * 13.0L, L + 13.0L * 0.62L * 13.0L, 20.0L + 0.2L * 13.0L};
  const long double linien[] = {y(Reserve), y(1.0L)};
  std::string werte;                    // the values over the bars, drawn last
  werte.reserve(192 * kanaele.size());  // some 170 bytes to a value
  for (std::size_t j = 0; j < kanaele.size(); ++j) {
    const Kanal& k = p.Kanaele(kanaele[j]);
    long double v = Auslastung(k.Qgesamt, k.Qvoll);
    const char* farbe = Auslastungsfarbe(k);
    long double mitte = L + fach * (static_cast<long double>(j) + 0.5L);
    TeileAnhaengen(s, "<rect x=\"", Px(mitte - balken / 2.0L), "\" y=\"", Px(y(v)), "\" width=\"",
                   Px(balken), "\" height=\"", Px(U - y(v)), "\" fill=\"", farbe,
                   "\"><title>Kanal ", Nummer{kanaele[j]}, ": Qgesamt/Qvoll ", zahl(v, 3),
                   "</title></rect>\n");
    // 0.996 at two decimals would read as a full pipe, 1.004 as one not yet
    // overloaded.
    std::string text;
    Teil(text, zahl(v, Fest(v, 0, 2) == "1.00" && v != 1.0L ? 3 : 2));
    long double halb = static_cast<long double>(Zeichenzahl(text)) * 0.62L * Schrift / 2.0L;
    long double grund = y(v) - 3.0L;
    for (int versuch = 0; versuch < 40; ++versuch) {
      Kasten kasten{mitte - halb - 1.0L, grund - 0.8L * Schrift - 1.0L, mitte + halb + 1.0L,
                    grund + 0.2L * Schrift + 1.0L};
      long double hoeher = grund;
      for (long double linie : linien)
        if (kasten.o < linie + 1.0L && kasten.u > linie - 1.0L)
          hoeher = std::min(hoeher, linie - 1.0L - 0.2L * Schrift - 1.5L);
      for (std::size_t b = 0; b < belegte; ++b)
        if (kasten.l < belegt[b].r && belegt[b].l < kasten.r && kasten.o < belegt[b].u &&
            belegt[b].o < kasten.u)
          hoeher = std::min(hoeher, belegt[b].o - 0.2L * Schrift - 1.5L);
      if (hoeher == grund) {
        if (belegte < belegt.size()) belegt[belegte++] = kasten;
        break;
      }
      grund = hoeher;
    }
    TeileAnhaengen(werte, "<text x=\"", Px(mitte), "\" y=\"", Px(grund),
                   "\" text-anchor=\"middle\" font-size=\"12\" stroke=\"white\" stroke-width=\"3\" "
                   "paint-order=\"stroke\">",
                   text, "</text>\n");
    TeileAnhaengen(s, "<text x=\"", Px(mitte), "\" y=\"", Px(U + 18.0L),
                   "\" text-anchor=\"middle\" font-size=\"12\">", Nummer{kanaele[j]}, "</text>\n");
  }
  // The reserve and the full pipe, drawn over the bars, the values over
  // them.
  linie(y(Reserve), std::string("stroke=\"") + FarbeUeberReserve +
                        "\" stroke-width=\"1.2\" stroke-dasharray=\"6 3\"");
  linie(y(1.0L), std::string("stroke=\"") + FarbeUeberlastet + "\" stroke-width=\"1.2\"");
  s += werte;
  // Their labels right of the bars, the full pipe above its line, the
  // reserve below its own.
  TeileAnhaengen(s, "<text x=\"", Px(R + 6.0L), "\" y=\"", Px(y(1.0L) - 3.0L),
                 "\" fill=\"#c00000\">", zahl(1.0L, 1), " voll</text>\n");
  TeileAnhaengen(s, "<text x=\"", Px(R + 6.0L), "\" y=\"", Px(y(Reserve) + 13.0L),
                 "\" fill=\"#a06000\">", zahl(Reserve, 1), "</text>\n");
  linie(U, "stroke=\"black\" stroke-width=\"0.8\"");
  TeileAnhaengen(s, "<text x=\"", Px(L), "\" y=\"", Px(U + 40.0L),
                 "\" font-size=\"12\">Kanal</text>\n");
  s += "</svg>\n";
}

}  // namespace kanalnetz::plan
