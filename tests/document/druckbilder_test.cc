// The drawings as the browser prints them: each drawing the document
// describes an image of the same SVG, its bytes read back from the data
// URL unchanged, its class and description kept; every other drawing,
// and everything around them, as written.
#include "document/druckbilder.h"

#include <gtest/gtest.h>

#include <string>

namespace kanalnetz::test {
namespace {

// The bytes of a data URL as the browser reads them: %XX taken back.
std::string Entschluesselt(const std::string& url) {
  std::string bytes;
  for (std::size_t i = 0; i < url.size(); ++i) {
    if (url[i] == '%' && i + 2 < url.size()) {
      bytes += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      bytes += url[i];
    }
  }
  return bytes;
}

const std::string Schnitt =
    "<svg class=\"laengsschnitt\" role=\"img\" aria-label=\"L&#228;ngsschnitt 1: S0 &amp; S1\" "
    "xmlns=\"http://www.w3.org/2000/svg\" width=\"917.27\" height=\"614.05\">\n"
    "<rect fill=\"#e4e4e4\" width=\"100%\"/>\n"
    "<text><tspan x=\"8\" y=\"22\">Sohle [m &#252;. NHN] &lt;200&gt; 50 %</tspan></text>\n"
    "</svg>";

TEST(Druckbilder, EineBeschriebeneZeichnungWirdEinBildDerselbenSvg) {
  const std::string html = "<figure>\n<figcaption>L 1</figcaption>\n" + Schnitt + "\n</figure>\n";
  const std::string gedruckt = plan::ZeichnungenAlsBilder(html);
  const std::string anfang =
      "<figure>\n<figcaption>L 1</figcaption>\n<img class=\"laengsschnitt\" "
      "alt=\"L&#228;ngsschnitt 1: S0 &amp; S1\" src=\"data:image/svg+xml;charset=utf-8,";
  ASSERT_EQ(gedruckt.substr(0, anfang.size()), anfang) << gedruckt;
  const std::string schluss = "\">\n</figure>\n";
  const std::size_t ende = gedruckt.find(schluss, anfang.size());
  ASSERT_NE(ende, std::string::npos) << gedruckt;
  EXPECT_EQ(ende + schluss.size(), gedruckt.size());
  const std::string url = gedruckt.substr(anfang.size(), ende - anfang.size());
  // Nothing in the URL that ends the attribute, starts a character
  // reference or a fragment, or that a URL parser drops (a line break).
  EXPECT_EQ(url.find_first_of("\"&<>#\n"), std::string::npos) << url;
  EXPECT_EQ(Entschluesselt(url), Schnitt);
}

// Every drawing of a page is taken on its own: the site plan, the charts,
// the sections; a drawing that is not a described figure stays as it is.
TEST(Druckbilder, JedeZeichnungFuerSich) {
  const std::string plan =
      "<svg class=\"lageplan\" role=\"img\" aria-label=\"Lageplan\" "
      "xmlns=\"http://www.w3.org/2000/svg\" width=\"1480\" height=\"915\"><g/></svg>";
  const std::string fremd = "<svg class=\"zeichen\" xmlns=\"http://www.w3.org/2000/svg\"><g/></svg>";
  const std::string gedruckt = plan::ZeichnungenAlsBilder(plan + "\n" + fremd + "\n" + Schnitt);
  EXPECT_EQ(gedruckt.find("<svg class=\"lageplan\""), std::string::npos);
  EXPECT_EQ(gedruckt.find("<svg class=\"laengsschnitt\""), std::string::npos);
  EXPECT_NE(gedruckt.find("\">\n" + fremd + "\n<img class=\"laengsschnitt\""), std::string::npos)
      << gedruckt;
  EXPECT_EQ(gedruckt.rfind("<img class=\"lageplan\" alt=\"Lageplan\" src=\"", 0), 0u) << gedruckt;
}

// Drawings that the print does not take as images: no class, no role of a
// figure, no description, another namespace, none, an unended drawing, a
// drawing with a drawing in it (kept to its end, the next one taken).
TEST(Druckbilder, AndereZeichnungenBleibenWieGeschrieben) {
  const std::string rumpf = "<g/></svg>";
  const struct {
    const char* was;
    std::string html;
  } faelle[] = {
      {"ohne Klasse",
       "<svg role=\"img\" aria-label=\"A\" xmlns=\"http://www.w3.org/2000/svg\">" + rumpf},
      {"ohne Rolle",
       "<svg class=\"a\" aria-label=\"A\" xmlns=\"http://www.w3.org/2000/svg\">" + rumpf},
      {"mit anderer Rolle",
       "<svg class=\"a\" role=\"group\" aria-label=\"A\" xmlns=\"http://www.w3.org/2000/svg\">" +
           rumpf},
      {"ohne Beschreibung",
       "<svg class=\"a\" role=\"img\" xmlns=\"http://www.w3.org/2000/svg\">" + rumpf},
      {"ohne Namensraum", "<svg class=\"a\" role=\"img\" aria-label=\"A\">" + rumpf},
      {"in anderem Namensraum",
       "<svg class=\"a\" role=\"img\" aria-label=\"A\" xmlns=\"http://example.org/\">" + rumpf},
      {"ohne Ende",
       "<svg class=\"a\" role=\"img\" aria-label=\"A\" xmlns=\"http://www.w3.org/2000/svg\"><g/>"},
      {"mit einer Zeichnung darin",
       "<svg class=\"a\" role=\"img\" aria-label=\"A\" xmlns=\"http://www.w3.org/2000/svg\">"
       "<svg class=\"b\" role=\"img\" aria-label=\"B\" xmlns=\"http://www.w3.org/2000/svg\">" +
           rumpf + rumpf},
      {"keine Zeichnung", "<p>svg</p>"},
  };
  for (const auto& f : faelle) EXPECT_EQ(plan::ZeichnungenAlsBilder(f.html), f.html) << f.was;

  // After a drawing with a drawing in it, the next one is an image.
  const std::string verschachtelt = faelle[7].html;
  const std::string gedruckt = plan::ZeichnungenAlsBilder(verschachtelt + Schnitt);
  EXPECT_EQ(gedruckt.substr(0, verschachtelt.size()), verschachtelt);
  EXPECT_EQ(gedruckt.find("<img class=\"laengsschnitt\""), verschachtelt.size()) << gedruckt;
}

}  // namespace
}  // namespace kanalnetz::test
