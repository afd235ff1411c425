/*
 * Turns SVG text into a flat list of elements and checks by geometry that its texts are legible.
 * Elemente does the reading; Texte, Strecken and MitId pick from its result, KastenVon estimates
 * the box of a text, and ErwarteSaubereTexte combines them. Reading is a plain string search, not
 * an XML parser, so it relies on double-quoted attributes and on no ">" inside a tag's values.
 * Coordinates are taken as written; the one transform considered is a text's rotation by -90.
 */
#include "support/svgbild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "project/zahlen.h"

namespace kanalnetz::test {

namespace {

// "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" and not "<". Each search resumes behind
// the inserted character, which is therefore not decoded twice.
std::string Entschluesselt(std::string s) {
  const std::pair<const char*, const char*> ersatz[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [von, nach] : ersatz)
    for (std::size_t p = s.find(von); p != std::string::npos; p = s.find(von, p + 1))
      s.replace(p, std::string(von).size(), nach);
  return s;
}

}  // namespace

// The elements of the drawing outside <defs>, in order.
std::vector<Element> Elemente(const std::string& svg) {
  static const std::regex attribut(R"re(([A-Za-z][\w:-]*)="([^"]*)")re");
  std::vector<Element> elemente;
  std::vector<std::string> gruppen;
  bool inDefs = false;
  for (std::size_t p = svg.find('<'); p != std::string::npos; p = svg.find('<', p + 1)) {
    std::size_t ende = svg.find('>', p);
    std::string tag = svg.substr(p + 1, ende - p - 1);
    if (tag.empty() || tag[0] == '?') continue;
    if (tag[0] == '/') {
      if (tag == "/g" && !gruppen.empty()) gruppen.pop_back();
      if (tag == "/defs") inDefs = false;
      continue;
    }
    std::string name = tag.substr(0, tag.find_first_of(" /"));
    if (name == "defs") {
      // A self-closed defs has no end tag, so it must not switch the skipping on.
      inDefs = tag.back() != '/';
      continue;
    }
    if (inDefs) continue;
    Element e{name, {}, "", ""};
    for (std::sregex_iterator it(tag.begin(), tag.end(), attribut), aus; it != aus; ++it)
      e.attribute[(*it)[1]] = (*it)[2];
    if (name == "g") {
      // A group without an id pushes the enclosing name again, so its end tag has an entry to pop
      // and its children keep the nearest id.
      gruppen.push_back(e.attribute.count("id") ? e.attribute["id"]
                        : gruppen.empty()       ? ""
                                                : gruppen.back());
      continue;
    }
    e.gruppe = gruppen.empty() ? "" : gruppen.back();
    if (name != "text") {
      elemente.push_back(e);
      continue;
    }
    // A text stands alone, or is spans at their own places, each read as a
    // text of its own with the attributes of both.
    const std::size_t schluss = svg.find("</text>", ende);
    const std::string inhalt = svg.substr(ende + 1, schluss - ende - 1);
    if (inhalt.find("<tspan") == std::string::npos) {
      e.inhalt = Entschluesselt(inhalt);
      elemente.push_back(e);
    }
    for (std::size_t a = inhalt.find("<tspan"); a != std::string::npos;
         a = inhalt.find("<tspan", a + 1)) {
      const std::size_t auf = inhalt.find('>', a), zu = inhalt.find("</tspan>", auf);
      const std::string spanne = inhalt.substr(a + 1, auf - a - 1);
      // The span starts with the text's attributes and overwrites those it sets itself: a text at
      // x 10 with a span at x 40 yields 40, but keeps the text's font-size.
      Element t = e;
      for (std::sregex_iterator it(spanne.begin(), spanne.end(), attribut), aus; it != aus; ++it)
        t.attribute[(*it)[1]] = (*it)[2];
      t.inhalt = Entschluesselt(inhalt.substr(auf + 1, zu - auf - 1));
      elemente.push_back(t);
    }
    // Continues behind the text, so its spans are not met again as elements of their own.
    p = schluss;
  }
  return elemente;
}

// The fallback applies only when the attribute is missing. strtod stops at the first character
// that is no number, so "12px" reads as 12.
double Zahl(const Element& e, const std::string& name, double ohne) {
  auto it = e.attribute.find(name);
  return it == e.attribute.end() ? ohne : std::strtod(it->second.c_str(), nullptr);
}
// A missing attribute and an empty one both give "".
std::string Wert(const Element& e, const std::string& name) {
  auto it = e.attribute.find(name);
  return it == e.attribute.end() ? "" : it->second;
}

// The box a text is taken to fill: 0.62 × its font size per character
// along, its font size across, 0.8 of that above the baseline; a rotated
// text reads upwards from its anchor.
Kasten KastenVon(const Element& t) {
  double g = Zahl(t, "font-size", 10.0);
  // Characters are counted, not bytes. Ten of them at size 10 give a width of 62, and "middle"
  // then starts the box 31 before the anchor.
  double w = 0.62 * g * static_cast<double>(Zeichenzahl(t.inhalt));
  std::string anker = Wert(t, "text-anchor");
  double vor = anker == "middle" ? w / 2.0 : anker == "end" ? w : 0.0;
  double x = Zahl(t, "x"), y = Zahl(t, "y");
  if (Wert(t, "transform").find("rotate(-90") == std::string::npos)
    return {x - vor, y - 0.8 * g, x - vor + w, y + 0.2 * g};
  // Turned upwards, the length runs along y, which grows downwards: with a start anchor at y 100
  // and a length of 62 the box reaches from 38 to 100.
  return {x - 0.8 * g, y + vor - w, x + 0.2 * g, y + vor};
}
bool Ueberlappen(const Kasten& a, const Kasten& b) {
  // Boxes must overlap by more than this, so texts that merely touch pass.
  const double e = 0.01;
  return a.links < b.rechts - e && b.links < a.rechts - e && a.oben < b.unten - e &&
         b.oben < a.unten - e;
}
bool Enthaelt(const Kasten& aussen, const Kasten& innen) {
  // Here the tolerance works outwards: an inner box may stick out by 0.01 and still count as
  // inside.
  const double e = 0.01;
  return innen.links >= aussen.links - e && innen.rechts <= aussen.rechts + e &&
         innen.oben >= aussen.oben - e && innen.unten <= aussen.unten + e;
}

// Whether the segment passes through the inside of the box (Liang-Barsky).
bool Schneidet(double x1, double y1, double x2, double y2, const Kasten& k) {
  // Shrinks the box on each side, so a line running along its edge does not count as passing
  // through.
  const double e = 0.01;
  double t0 = 0.0, t1 = 1.0, dx = x2 - x1, dy = y2 - y1;
  // One entry per side: left, right, top, bottom. q / p is the position along the segment, from 0
  // to 1, where it crosses that side. A level line from x 0 to 10 through a box from 2 to 4 enters
  // at 0.201 and leaves at 0.399, so it cuts the box.
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {x1 - (k.links + e), (k.rechts - e) - x1, y1 - (k.oben + e),
                      (k.unten - e) - y1};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side; a negative q puts it wholly outside, otherwise the
    // side sets no bound.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

// Expects pairs such as "0,0 10,5", which give two points. strtod skips the blanks between pairs,
// and the loop ends where it can read no further number.
std::vector<std::pair<double, double>> PunkteVon(const std::string& liste) {
  std::vector<std::pair<double, double>> punkte;
  const char* c = liste.c_str();
  char* ende = nullptr;
  for (;;) {
    double x = std::strtod(c, &ende);
    if (ende == c) break;
    EXPECT_EQ(*ende, ',');
    c = ende + 1;
    double y = std::strtod(c, &ende);
    punkte.emplace_back(x, y);
    c = ende;
  }
  return punkte;
}

// Every line the drawing draws: lines, the edges of rectangles and of
// polygons, the segments of polylines; the white background left out.
std::vector<Strecke> Strecken(const std::vector<Element>& elemente) {
  std::vector<Strecke> s;
  for (const Element& e : elemente) {
    if (e.name == "line") {
      s.push_back({Zahl(e, "x1"), Zahl(e, "y1"), Zahl(e, "x2"), Zahl(e, "y2")});
    } else if (e.name == "rect" && Wert(e, "width") != "100%") {
      double x = Zahl(e, "x"), y = Zahl(e, "y"), w = Zahl(e, "width"), h = Zahl(e, "height");
      s.push_back({x, y, x + w, y});
      s.push_back({x + w, y, x + w, y + h});
      s.push_back({x, y + h, x + w, y + h});
      s.push_back({x, y, x, y + h});
    } else if (e.name == "polyline" || e.name == "polygon") {
      auto p = PunkteVon(Wert(e, "points"));
      // A polygon closes itself, so its first point is repeated: three points give three edges,
      // but two as a polyline.
      if (e.name == "polygon" && !p.empty()) p.push_back(p.front());
      for (std::size_t i = 1; i < p.size(); ++i)
        s.push_back({p[i - 1].first, p[i - 1].second, p[i].first, p[i].second});
    }
  }
  return s;
}

std::vector<Element> Texte(const std::vector<Element>& elemente) {
  std::vector<Element> t;
  for (const Element& e : elemente)
    if (e.name == "text") t.push_back(e);
  return t;
}

// The pointer refers into the caller's vector, which must outlive it and stay unchanged. An
// unknown id records a test failure but returns null, so callers have to check before using it.
const Element* MitId(const std::vector<Element>& elemente, const std::string& id) {
  for (const Element& e : elemente)
    if (Wert(e, "id") == id) return &e;
  ADD_FAILURE() << "no element " << id;
  return nullptr;
}

double SvgZahl(const std::string& svg, const std::string& attribut) {
  std::size_t p = svg.find("<svg ");
  // The leading blank keeps "width" from matching inside "stroke-width"; the 3 skips that blank,
  // the equals sign and the opening quote.
  std::size_t a = svg.find(" " + attribut + "=\"", p) + attribut.size() + 3;
  return std::strtod(svg.c_str() + a, nullptr);
}

void ErwarteSaubereTexte(const std::string& svg) {
  std::vector<Element> elemente = Elemente(svg);
  std::vector<Element> texte = Texte(elemente);
  std::vector<Strecke> strecken = Strecken(elemente);
  Kasten leinwand{0.0, 0.0, SvgZahl(svg, "width"), SvgZahl(svg, "height")};
  // Without enough texts the loops below would check little or nothing and still pass.
  ASSERT_GT(texte.size(), 20u);
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const Element& t = texte[i];
    Kasten k = KastenVon(t);
    SCOPED_TRACE("\"" + t.inhalt + "\" in " + t.gruppe + " at " + Wert(t, "x") + "," +
                 Wert(t, "y"));
    EXPECT_TRUE(Enthaelt(leinwand, k));
    // Starting at i + 1 compares each pair once and no text with itself.
    for (std::size_t j = i + 1; j < texte.size(); ++j)
      EXPECT_FALSE(Ueberlappen(k, KastenVon(texte[j]))) << "over \"" << texte[j].inhalt << "\"";
    for (const Strecke& s : strecken)
      EXPECT_FALSE(Schneidet(s[0], s[1], s[2], s[3], k))
          << "line " << s[0] << "," << s[1] << " " << s[2] << "," << s[3];
    // A value of a band lies inside a cell of its band: a manhole value in
    // its row, a reach value in the cell of its reach.
    if (t.gruppe.ends_with("band-schaechte") || t.gruppe.ends_with("band-kanaele")) {
      // One rectangle of the same group has to hold the whole box; lying partly in two
      // neighbouring cells is not enough.
      bool drin = false;
      for (const Element& r : elemente) {
        if (r.name != "rect" || r.gruppe != t.gruppe) continue;
        Kasten zelle{Zahl(r, "x"), Zahl(r, "y"), Zahl(r, "x") + Zahl(r, "width"),
                     Zahl(r, "y") + Zahl(r, "height")};
        drin = drin || Enthaelt(zelle, k);
      }
      EXPECT_TRUE(drin);
    }
  }
}

}  // namespace kanalnetz::test
