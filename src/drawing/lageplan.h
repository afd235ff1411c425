// The site plan (Lageplan): the network in its place, as an SVG drawing on
// a sheet (A4 landscape, 1123 × 794 pixels of 1/96 inch, unless told
// otherwise), north up.
//
// The map. Every reach the register places (both manholes with easting and
// northing) is a line from its upper to its lower manhole, coloured by its
// utilisation Qgesamt / Qvoll: up to 0.9, 0.9 to 1.0, above 1.0
// (overloaded); a flow arrow at its middle points downstream. Every manhole
// is a circle with its name. The plan scale is 1:M, M the smallest of 1,
// 2, 2.5 or 5 times a power of ten (at least 100) at which the network
// fits the frame with a margin; one metre is 96 / 0.0254 / M pixels.
//
// Labels. A reach's label (its designation or "Kanal N", DN, slope and
// length) stands along its line, turned with it so that it reads from the
// left; a manhole's name beside its circle. Every text is taken to need
// 0.62 × its font size per character and its font size across. A label is
// set at the first of its places along the line (middle first, then
// towards the ends, either side) where its box overlaps no label set
// before, no manhole, no line and stays inside the frame; where none is
// free, the shorter label (designation or number alone) is tried, and then
// the free place nearest the line, led back to it by a thin line that
// crosses no other reach and no label; no label is set over a leader
// drawn before it. Where none is free for a leader from the middle, the
// name alone is led out from points towards either end of the line. Where
// a few reaches (up to one in ten) are left without, the labels are set
// anew with those first, at most three rounds, a round kept only where
// fewer are left without. A reach whose label finds no such place is named
// below the legend. A manhole's name takes the first free of eight places around
// its circle.
//
// Around the map: a frame with labelled grid ticks of the coordinates, a
// north arrow, the scale bar, the legend and the reference system.
#pragma once

#include <string>
#include <vector>

#include "drawing/blatt.h"
#include "drawing/textteile.h"
#include "register/projektdatei.h"

namespace kanalnetz::plan {

struct LageplanOptionen {
  std::string idPraefix;  // before every id, as in the section
  Zahlform zahlen{};
  std::string titel;  // the project's name for the title line
  // The sheet in pixels of 1/96 inch, A4 landscape; the document's page
  // takes a smaller one, shown at its own size so that the scale holds.
  long double breite = 1123.0L, hoehe = 794.0L;
  // A plan at a standard scale: 1:massstab where given (above 0), in place
  // of the one the sheet would take.
  long double massstab = 0.0L;
  // A sheet of a set of plans, where given: the band under the frame holds
  // the title block at its lower right, 10 mm from the sheet's edges, and
  // the scale, the legend and the reference system stacked at its left.
  const Plankopf* plankopf = nullptr;
};

// The sheet of a format for LageplanSvg, with its title block.
LageplanOptionen LageplanBlatt(const Blattformat& format, const Plankopf& kopf,
                               long double massstab, const Zahlform& zahlen);

// The field the network may take on the sheet of `optionen`, in mm: the
// frame less 5 mm at each side (room for the labels at its edge).
Blattfeld LageplanFeld(const LageplanOptionen& optionen);

// The extent of the network's manholes east and north, in m; false with
// the reason as LageplanSvg where it draws no plan.
bool LageplanAusdehnung(const Projekt& p, const Register& r, long double& ost, long double& nord,
                        std::string& fehler);

// The plan of the network of `p` with the names and places of `r`.
// False with the German reason in `fehler` when no reach can be placed, or
// when some manholes of the reaches have no coordinates (then they are
// named, and none is drawn).
bool LageplanSvg(const Projekt& p, const Register& r, const LageplanOptionen& optionen,
                 std::string& svg, std::string& fehler);

// The M of the plan scale 1:M that LageplanSvg takes for `r` on the sheet
// of `optionen`; 0 where it draws no plan.
long double LageplanMassstab(const Projekt& p, const Register& r, const LageplanOptionen& optionen);

// The name of a common reference system of German sewer plans
// ("ETRS89 / UTM Zone 32N" for 25832), empty for another code.
std::string_view Bezugssystemname(int epsg);

}  // namespace kanalnetz::plan
