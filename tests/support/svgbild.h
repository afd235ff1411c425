// A drawing read back as its elements, for the tests of the drawings and of
// the document that holds them: each element with its attributes and group,
// each text (a text element or a span of one) with the box it is taken to
// fill, every line the drawing draws, and the check that no text lies over
// another text or a line, leaves the canvas or its cell of a band.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kanalnetz::test {

using Attribute = std::map<std::string, std::string>;

struct Element {
  std::string name;
  Attribute attribute;
  std::string inhalt;  // of a text, unescaped
  std::string gruppe;  // id of the innermost group with an id
};

// The elements of the drawing outside <defs>, in order. A text made of
// spans at their own places is read as a text for each span, with the
// attributes of both.
std::vector<Element> Elemente(const std::string& svg);

double Zahl(const Element& e, const std::string& name, double ohne = 0.0);
std::string Wert(const Element& e, const std::string& name);

// The box a text is taken to fill: 0.62 × its font size per character
// along, its font size across, 0.8 of that above the baseline; a rotated
// text reads upwards from its anchor.
struct Kasten {
  double links, oben, rechts, unten;
};
Kasten KastenVon(const Element& t);
bool Ueberlappen(const Kasten& a, const Kasten& b);
bool Enthaelt(const Kasten& aussen, const Kasten& innen);
// Whether the segment passes through the inside of the box.
bool Schneidet(double x1, double y1, double x2, double y2, const Kasten& k);

using Strecke = std::array<double, 4>;
std::vector<std::pair<double, double>> PunkteVon(const std::string& liste);
// Every line the drawing draws: lines, the edges of rectangles and of
// polygons, the segments of polylines; the white background left out.
std::vector<Strecke> Strecken(const std::vector<Element>& elemente);
std::vector<Element> Texte(const std::vector<Element>& elemente);
const Element* MitId(const std::vector<Element>& elemente, const std::string& id);
// A number of the root element, such as its width.
double SvgZahl(const std::string& svg, const std::string& attribut);

// Every text of a section on its canvas, over no other text and no line
// (the leader lines among them), a value of a band inside a cell of its
// band (the groups' names may carry the document's prefix).
void ErwarteSaubereTexte(const std::string& svg);

}  // namespace kanalnetz::test
