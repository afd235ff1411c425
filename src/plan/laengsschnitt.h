// The longitudinal section along one path of the network, as an SVG
// drawing: stations from the upper end (left) to the lower end (right),
// levels in m above sea level with a vertical exaggeration chosen so that
// the drawing fits, and below it the customary strip of station, ground
// level, invert level and trench depth at every manhole.
//
// The drawing in pixels: x = 110 + station × kx with kx = 1000 / total
// length, or more where the shortest reach would get less than 70 pixels,
// as long as the drawing stays within 20000 pixels (a long path makes a long
// strip, as on paper); y = 125 + (top − level) × ky, where the level range runs from the
// whole metre at or below the lowest level to the whole metre at or above
// the highest (at least 1 m), and ky = exaggeration × kx, the exaggeration
// being the largest of 1, 2 or 5 times a power of ten that keeps the range
// within 400 pixels. Coordinates are written with two decimals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kanalnetz::plan {

// The polylines, each with two points per reach (its upper and its lower
// end, so a step at a manhole shows as two points on one station): id
// "gelaende" ground level, "scheitel" pipe level (crown), "sohle" invert
// (pipe level − DN), "wasserspiegel-gesamt" invert + hges,
// "wasserspiegel-trocken" invert + htr. Each reach's pipe is a polygon with
// id "rohr-N" between crown and invert; an overloaded one (Qgesamt above
// Qvoll) is filled red, and its label says "überlastet".
//
// `strang` lists entered reaches from upstream down. Returns false with the
// German reason in `fehler` when a reach of the path has no length above 0
// (a section cannot be drawn over it).
bool LaengsschnittSvg(const std::vector<int>& strang, std::string_view projekt, std::string& svg,
                      std::string& fehler);

// Text for XML: & < > " escaped, a byte that is not UTF-8 and a control
// character that XML does not allow replaced by U+FFFD.
std::string XmlText(std::string_view text);

}  // namespace kanalnetz::plan
