// The sheets of a set of plans: the DIN formats a drawing is printed on
// (landscape), the standard scales, the rule that chooses a scale and a
// sheet for a drawing, and the title block (Plankopf) at a sheet's lower
// right. The site plan and the longitudinal section are laid on sheets by
// it (drawing/lageplan.h, commands lageplan and laengsschnitt), and the
// report's site plan takes its scale by the same rule.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "register/projektdatei.h"

namespace kanalnetz::plan {

// A DIN sheet, landscape, in mm.
struct Blattformat {
  const char* name;
  long double breite, hoehe;
};
inline constexpr Blattformat Blattformate[] = {
    {"A4", 297.0L, 210.0L}, {"A3", 420.0L, 297.0L}, {"A2", 594.0L, 420.0L},
    {"A1", 841.0L, 594.0L}, {"A0", 1189.0L, 841.0L},
};
inline constexpr std::size_t BlattA3 = 1;  // the sheet a scale is chosen for

// The standard scales of a site plan (and the lengths of a section),
// finest first.
inline constexpr long double Planmassstaebe[] = {250.0L, 500.0L, 1000.0L, 2000.0L, 2500.0L, 5000.0L};

// A pixel of a drawing, 1/96 inch, in mm: a drawing is printed at its size.
inline constexpr long double MmJePixel = 25.4L / 96.0L;

// The field a drawing may take on each sheet, in mm.
struct Blattfeld {
  long double breite, hoehe;
};

// The scale 1:massstab and the sheet (an index into the fields) a drawing
// is laid on.
struct Planblatt {
  long double massstab = 0.0L;
  std::size_t blatt = 0;
};

// The scale and the sheet for a drawing `breiteM` × `hoeheM` metres in the
// field of each sheet of `felder` (smallest first), of the scales
// `massstaebe` (finest first): with a scale and a sheet given, those, where
// the drawing fits; with the sheet alone, the finest scale at which it fits
// that sheet; with the scale alone, the smallest sheet that holds it at
// that scale; with neither, the finest scale at which it fits the sheet
// `bezug` (the coarsest where none does), on the smallest sheet that holds
// it at that scale. Nullopt where no sheet holds it so.
std::optional<Planblatt> PlanblattWaehlen(long double breiteM, long double hoeheM,
                                          std::span<const Blattfeld> felder, std::size_t bezug,
                                          std::span<const long double> massstaebe,
                                          long double massstab = 0.0L,
                                          std::optional<std::size_t> blatt = std::nullopt);

// The sheet named "A0" to "A4" (any case), nullopt for another name.
std::optional<std::size_t> BlattNamens(std::string_view name);

// What the title block of a sheet says. From the project's file (the
// title data `kanalplan titelblatt` keeps): the client (auftraggeber), the
// scheme (titel, else the project's name) with the municipality
// (gemeinde), the project number (projektnummer), the planning stage
// (planungsphase), the author (verfasser, the lines of an address as far
// as they fit), the drawing's number (anlage, the annex it is handed in
// as) and the current revision index (indizes); from the drawing: its name
// (planinhalt), its scale, and the date (the call's, today by default).
struct Plankopf {
  const Titelangaben* titel = nullptr;
  std::string projekt;     // the project's name
  std::string planinhalt;  // "Lageplan", "Längsschnitt Kanal 1 bis 7 (S01 – S08)"
  std::string massstab;    // "1:500", "Längen 1:1000, Höhen 1:100"
  std::string datum;
};

// The title block's size, in pixels: 180 × 55 mm.
inline constexpr long double PlankopfBreite = 180.0L / MmJePixel;
inline constexpr long double PlankopfHoehe = 55.0L / MmJePixel;

// The title block as an SVG group (id "plankopf"), its upper left corner
// at x, y: a frame of fields, each with its label above its value, a
// text too long for its field set smaller (down to 6 pixels) and, where
// even that is too long, its words in more lines; the last field is left
// blank for the signature.
void PlankopfAnhaengen(std::string& svg, const Plankopf& kopf, long double x, long double y);

// The HTML page a browser prints a sheet from: the drawing `svg` (its own
// root element, of the sheet's size) on a page of the format, no margin.
std::string BlattHtml(const Blattformat& format, std::string_view svg);

}  // namespace kanalnetz::plan
