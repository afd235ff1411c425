/*
 * Chooses the scale and sheet a drawing fits, writes the title block as SVG and wraps a finished
 * drawing in an HTML page for printing. The choice only compares sizes in mm; the sheet index it
 * returns counts in the caller's fields. The title block is built row by row: each field draws its
 * frame and label, then breaks its value into lines at falling font sizes until they fit. Text
 * widths are estimated from character counts, as no font is measured here. All SVG is appended to
 * the caller's string, so call order is drawing order.
 */
#include "drawing/blatt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "drawing/textteile.h"
#include "drawing/xmltext.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// Metres in the field become mm on paper: 100 m at 1:500 is 100 * 1000 / 500 = 200 mm. Divides by
// m, so m must be above 0.
bool Passt(long double breiteM, long double hoeheM, const Blattfeld& feld, long double m) {
  return breiteM * 1000.0L / m <= feld.breite && hoeheM * 1000.0L / m <= feld.hoehe;
}

// The length a text takes at the font size: a typed text may hold wide
// letters, so it is taken a little wider than the program's own.
long double Laenge(std::string_view text, long double schrift) {
  return 0.68L * schrift * static_cast<long double>(Zeichenzahl(text));
}

// The lines of a field's value at the font size within the width: its own
// lines, each broken between words where it is wider.
std::vector<std::string> Zeilen(std::string_view wert, long double schrift, long double breite) {
  std::vector<std::string> zeilen;
  // The bound is <=, so an empty value gives one empty line and a closing line break one more.
  for (std::size_t a = 0; a <= wert.size();) {
    std::size_t e = wert.find('\n', a);
    if (e == std::string_view::npos) e = wert.size();
    std::string zeile;
    for (std::size_t w = a; w < e;) {
      std::size_t l = wert.find(' ', w);
      // The space found may belong to a later line of the value; the word then ends at this line's
      // end.
      if (l == std::string_view::npos || l > e) l = e;
      const std::string_view wort = wert.substr(w, l - w);
      // Only a line that already holds a word is broken, so a word wider than the field stays
      // whole on its own line; FeldAnhaengen finds it too wide and tries a smaller size.
      if (!zeile.empty() && Laenge(zeile + " " + std::string(wort), schrift) > breite) {
        zeilen.push_back(std::move(zeile));
        zeile.clear();
      }
      zeile += (zeile.empty() ? "" : " ") + std::string(wort);
      w = l + 1;
    }
    zeilen.push_back(std::move(zeile));
    a = e + 1;
  }
  return zeilen;
}

struct Feld {
  const char* bezeichnung;
  std::string wert;
  long double anteil;  // of the block's width
  bool gross = false;  // the drawing's name, in bold
};

// One field: its frame, its label, its value at the largest size (10
// pixels, 13 for the drawing's name, down to 6) whose lines fit it.
void FeldAnhaengen(std::string& svg, const Feld& f, long double x, long double y, long double w,
                   long double h) {
  TeileAnhaengen(svg, "<rect x=\"", Px(x), "\" y=\"", Px(y), "\" width=\"", Px(w), "\" height=\"",
                 Px(h), "\" fill=\"none\" stroke=\"#000\" stroke-width=\"0.8\"/>\n<text x=\"",
                 Px(x + 4), "\" y=\"", Px(y + 9), "\" font-size=\"7\" fill=\"#444\">",
                 f.bezeichnung, "</text>\n");
  if (f.wert.empty()) return;
  long double schrift = f.gross ? 13.0L : 10.0L;
  std::vector<std::string> zeilen;
  // The breaks depend on the font size, so the lines are formed anew at each step. A field 30 high
  // has 16 pixels for its lines: one fits at 10, two need 2.3 times the size and so end at 6.5.
  // Size 6 is taken whether the text fits or not, which ends the loop.
  for (;; schrift -= 0.5L) {
    zeilen = Zeilen(f.wert, schrift, w - 8);
    bool breitGenug = true;
    for (const std::string& z : zeilen) breitGenug = breitGenug && Laenge(z, schrift) <= w - 8;
    const long double hoch = 12.0L + static_cast<long double>(zeilen.size()) * schrift * 1.15L;
    if ((breitGenug && hoch <= h - 2) || schrift <= 6.0L) break;
  }
  for (std::size_t n = 0; n < zeilen.size(); ++n) {
    TeileAnhaengen(svg, "<text x=\"", Px(x + 4), "\" y=\"",
                   Px(y + 12 + schrift * (1.0L + 1.15L * static_cast<long double>(n))),
                   "\" font-size=\"", Knapp{schrift, 1}, "\"", f.gross ? " font-weight=\"bold\"" : "",
                   ">");
    // The label above is a literal of this source and is written as it is; the value comes from
    // the project's data and goes through the XML text routine.
    XmlTextAnhaengen(svg, zeilen[n]);
    svg += "</text>\n";
  }
}

}  // namespace

std::optional<Planblatt> PlanblattWaehlen(long double breiteM, long double hoeheM,
                                          std::span<const Blattfeld> felder, std::size_t bezug,
                                          std::span<const long double> massstaebe,
                                          long double massstab, std::optional<std::size_t> blatt) {
  // The lists must not be empty: size() - 1 and back() below rely on it.
  if (felder.empty() || massstaebe.empty() || (blatt && *blatt >= felder.size()))
    return std::nullopt;
  auto kleinstesBlatt = [&](long double m) -> std::optional<Planblatt> {
    // The first field that fits is the smallest, as the caller lists them smallest first.
    for (std::size_t b = 0; b < felder.size(); ++b)
      if (Passt(breiteM, hoeheM, felder[b], m)) return Planblatt{m, b};
    return std::nullopt;
  };
  if (massstab > 0.0L && blatt) {
    if (!Passt(breiteM, hoeheM, felder[*blatt], massstab)) return std::nullopt;
    return Planblatt{massstab, *blatt};
  }
  if (massstab > 0.0L) return kleinstesBlatt(massstab);
  const std::size_t auf = blatt ? *blatt : std::min(bezug, felder.size() - 1);
  // The reference sheet settles the scale, then the smallest sheet is sought at that scale. With
  // fields of 280 × 190 and 400 × 250 mm and bezug 1, a drawing of 130 × 90 m fails at 1:250 (520
  // × 360), passes at 1:500 (260 × 180) and lands on field 0.
  for (long double m : massstaebe)
    if (Passt(breiteM, hoeheM, felder[auf], m))
      return blatt ? std::optional<Planblatt>(Planblatt{m, *blatt}) : kleinstesBlatt(m);
  if (blatt) return std::nullopt;
  // Too large for the reference sheet even at the coarsest scale, the drawing may still fit a
  // larger one.
  return kleinstesBlatt(massstaebe.back());
}

std::optional<std::size_t> BlattNamens(std::string_view name) {
  for (std::size_t b = 0; b < std::size(Blattformate); ++b) {
    const std::string_view n = Blattformate[b].name;
    // The length is compared first, so an empty or one-letter name is never indexed.
    if (name.size() == n.size() &&
        std::toupper(static_cast<unsigned char>(name[0])) == n[0] && name[1] == n[1])
      return b;
  }
  return std::nullopt;
}

void PlankopfAnhaengen(std::string& svg, const Plankopf& kopf, long double x, long double y) {
  // Stands in where the call gives no title data: those fields keep frame and label but stay
  // blank.
  const Titelangaben leer;
  const Titelangaben& t = kopf.titel ? *kopf.titel : leer;
  std::string projekt = t.titel.empty() ? "Projekt " + kopf.projekt : t.titel;
  if (!t.gemeinde.empty()) projekt += ", " + t.gemeinde;
  // The rows, each of fields across the block's width, and their heights.
  const std::vector<std::vector<Feld>> zeilen = {
      {{"Auftraggeber", t.auftraggeber, 1.0L}},
      {{"Projekt", projekt, 0.7L}, {"Projektnummer", t.projektnummer, 0.3L}},
      {{"Planinhalt", kopf.planinhalt, 1.0L, true}},
      {{"Plan-Nr.", t.anlage, 0.25L},
       {"Maßstab", kopf.massstab, 0.45L},
       {"Index", t.Index(), 0.12L},
       {"Datum", kopf.datum, 0.18L}},
      {{"Verfasser", t.verfasser, 0.4L},
       {"Planungsphase", t.planungsphase, 0.25L},
       {"Datum, Unterschrift", {}, 0.35L}},
  };
  // One height for each row above, read by the same index; a new row needs its height here. The
  // first four sum to 126, and the last takes the rest of the block, about 82 pixels.
  const long double hoehen[] = {30.0L, 30.0L, 36.0L, 30.0L, PlankopfHoehe - 126.0L};
  svg += "<g id=\"plankopf\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n";
  TeileAnhaengen(svg, "<rect x=\"", Px(x), "\" y=\"", Px(y), "\" width=\"", Px(PlankopfBreite),
                 "\" height=\"", Px(PlankopfHoehe), "\" fill=\"#fff\" stroke=\"#000\" ",
                 "stroke-width=\"1.5\"/>\n");
  long double oben = y;
  for (std::size_t r = 0; r < zeilen.size(); ++r) {
    long double links = x;
    for (const Feld& f : zeilen[r]) {
      // The shares of each row sum to 1, so its last field ends at the block's right edge.
      const long double w = f.anteil * PlankopfBreite;
      FeldAnhaengen(svg, f, links, oben, w, hoehen[r]);
      links += w;
    }
    oben += hoehen[r];
  }
  svg += "</g>\n";
}

std::string BlattHtml(const Blattformat& format, std::string_view svg) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>Plan</title>\n"
      "<style>\n@page { size: ";
  TeileAnhaengen(html, Knapp{format.breite, 1}, "mm ", Knapp{format.hoehe, 1},
                 "mm; margin: 0; }\nhtml, body { margin: 0; padding: 0; }\n"
                 "svg { display: block; }\n* { -webkit-print-color-adjust: exact; "
                 "print-color-adjust: exact; }\n</style>\n</head>\n<body>\n");
  // The drawing without its XML prolog, which a page cannot hold.
  if (svg.rfind("<?xml", 0) == 0) svg.remove_prefix(std::min(svg.size(), svg.find('\n') + 1));
  html += svg;
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace kanalnetz::plan
