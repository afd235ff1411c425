// The tables of values as the browser prints them: each column of a body
// one cell of lines, in the rows' order, the marks of a row on its line
// (spans for the text, the picture behind the column for the lines and the
// red), the head, caption and foot as written; and every body of another
// form left as it is. The pictures are read back to the bars they draw.
#include "document/drucktabellen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/dokument.h"

namespace kanalnetz::test {
namespace {

const std::string Kopf =
    "<table class=\"werte\">\n<caption>Tabelle 1: Abflüsse</caption>\n<thead>\n"
    "<tr><th>Kan.</th><th>Haltung</th><th>Qr</th></tr>\n"
    "<tr class=\"einheit\"><th></th><th></th><th>[l/s]</th></tr>\n</thead>\n";
const std::string Fuss =
    "<tfoot>\n<tr class=\"summe\"><td>Summe</td><td></td><td>3,50</td></tr>\n</tfoot>\n"
    "</table>\n";

std::string Tabelle(const std::string& rumpf) {
  return Kopf + "<tbody>\n" + rumpf + "</tbody>\n" + Fuss;
}

// A column's cell of the printed table cut into its picture and its text:
// the cell as written with the style attribute left out, and the picture's
// three paths (red, grey, black) as their d values.
struct Spalte {
  std::string zelle;
  std::string rot, grau, schwarz;
  std::string hoehe;  // the viewBox's height
};

std::string Pfad(const std::string& svg, const std::string& farbe) {
  const std::string anfang = "<path fill='%23" + farbe + "' d='";
  std::size_t a = svg.find(anfang);
  if (a == std::string::npos) return "";
  a += anfang.size();
  return svg.substr(a, svg.find('\'', a) - a);
}

std::vector<Spalte> Spalten(const std::string& gedruckt) {
  std::vector<Spalte> spalten;
  const std::string zeile = "<tbody>\n<tr class=\"spalten\">";
  std::size_t p = gedruckt.find(zeile);
  if (p == std::string::npos) return spalten;
  const std::size_t ende = gedruckt.find("</tr>\n</tbody>\n", p);
  p += zeile.size();
  while (p < ende) {
    const std::size_t zu = gedruckt.find("</td>", p) + 5;
    std::string zelle = gedruckt.substr(p, zu - p);
    p = zu;
    Spalte s;
    const std::string stil = " style=\"background-image: url(&quot;data:image/svg+xml,";
    const std::size_t a = zelle.find(stil);
    if (a == std::string::npos) {
      s.zelle = zelle;
    } else {
      const std::size_t e = zelle.find("&quot;)\"", a);
      std::string svg = zelle.substr(a + stil.size(), e - a - stil.size());
      for (std::size_t i; (i = svg.find("%3C")) != std::string::npos;) svg.replace(i, 3, "<");
      for (std::size_t i; (i = svg.find("%3E")) != std::string::npos;) svg.replace(i, 3, ">");
      s.zelle = zelle.substr(0, a) + zelle.substr(e + 8);
      s.rot = Pfad(svg, "f6c9c9");
      s.grau = Pfad(svg, "cccccc");
      s.schwarz = Pfad(svg, "000000");
      const std::string box = "viewBox='0 0 100 ";
      const std::size_t b = svg.find(box) + box.size();
      s.hoehe = svg.substr(b, svg.find('\'', b) - b);
    }
    spalten.push_back(s);
  }
  return spalten;
}

TEST(Drucktabellen, JedeSpalteEineZelleIhrerZeilen) {
  const std::string html = "<p>vorher</p>\n" +
                           Tabelle("<tr><td>1</td><td class=\"name\">H1</td><td>1,25</td></tr>\n"
                                   "<tr><td>2</td><td class=\"name\"></td><td>2,25</td></tr>\n"
                                   "<tr><td>3</td><td class=\"name\">H&amp;3</td><td></td></tr>\n") +
                           "<p>nachher</p>\n";
  const std::string gedruckt = plan::TabellenInSpalten(html);
  // Everything but the body as written.
  const std::size_t rumpf = gedruckt.find("<tbody>\n");
  ASSERT_NE(rumpf, std::string::npos);
  EXPECT_EQ(gedruckt.substr(0, rumpf), "<p>vorher</p>\n" + Kopf);
  EXPECT_EQ(gedruckt.substr(gedruckt.find("</tbody>\n")), "</tbody>\n" + Fuss + "<p>nachher</p>\n");
  const std::vector<Spalte> s = Spalten(gedruckt);
  ASSERT_EQ(s.size(), 3u) << gedruckt;
  // An empty cell keeps its line; the names stay a column of names.
  EXPECT_EQ(s[0].zelle, "<td>1\n2\n3</td>");
  EXPECT_EQ(s[1].zelle, "<td class=\"name\">H1\n\nH&amp;3</td>");
  EXPECT_EQ(s[2].zelle, "<td>1,25\n2,25\n</td>");
  for (const Spalte& c : s) {
    // Three lines of 100 units, the grey line at the foot of each.
    EXPECT_EQ(c.hoehe, "300");
    EXPECT_EQ(c.grau, "M0 95h100v5h-100zM0 195h100v5h-100zM0 295h100v5h-100z");
    EXPECT_EQ(c.rot, "");
    EXPECT_EQ(c.schwarz, "");
  }
}

TEST(Drucktabellen, DieMarkenEinerZeileBleibenIhrer) {
  const std::string html =
      Tabelle("<tr><td>1</td><td class=\"name\">H1</td><td>1,25</td></tr>\n"
              "<tr class=\"block ueberlastet\"><td>2</td><td class=\"name\">H2</td><td>2,25</td></tr>\n"
              "<tr class=\"ueberlastet\"><td>3</td><td class=\"name\">H3</td><td>3,25</td></tr>\n"
              "<tr class=\"leer\"><td>4</td><td class=\"name\"></td><td>0,00</td></tr>\n"
              "<tr class=\"block\"><td>5</td><td class=\"name\">H5</td><td class=\"ueber\">5,25 !</td></tr>\n");
  const std::vector<Spalte> s = Spalten(plan::TabellenInSpalten(html));
  ASSERT_EQ(s.size(), 3u);
  // The reach numbers of overloaded reaches each in a span of their own
  // (the sheet sets " !" after each); elsewhere a run of lines with the
  // same marks in one span.
  EXPECT_EQ(s[0].zelle,
            "<td>1\n<span class=\"ueberlastet\">2</span>\n<span class=\"ueberlastet\">3</span>\n"
            "<span class=\"leer\">4</span>\n5</td>");
  EXPECT_EQ(s[1].zelle,
            "<td class=\"name\">H1\n<span class=\"ueberlastet\">H2\nH3</span>\n"
            "<span class=\"leer\"></span>\nH5</td>");
  EXPECT_EQ(s[2].zelle,
            "<td>1,25\n<span class=\"ueberlastet\">2,25\n3,25</span>\n"
            "<span class=\"leer\">0,00</span>\n<span class=\"ueber\">5,25 !</span></td>");
  // Red behind the overloaded rows 2 and 3 in every column, behind row 5
  // only in the column of its overloaded value; the black line across the
  // boundary over the blocks' first rows 2 and 5.
  for (std::size_t c = 0; c < s.size(); ++c) {
    EXPECT_EQ(s[c].hoehe, "500");
    EXPECT_EQ(s[c].rot, c == 2 ? "M0 100h100v100h-100zM0 200h100v100h-100zM0 400h100v100h-100z"
                               : "M0 100h100v100h-100zM0 200h100v100h-100z");
    EXPECT_EQ(s[c].schwarz, "M0 96h100v7h-100zM0 396h100v7h-100z");
  }
}

// A block on the first row draws its line inside the picture.
TEST(Drucktabellen, BlockAufDerErstenZeile) {
  const std::vector<Spalte> s = Spalten(
      plan::TabellenInSpalten(Tabelle("<tr class=\"block\"><td>1</td><td class=\"name\">H1</td>"
                                      "<td>1,25</td></tr>\n")));
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].schwarz, "M0 0h100v4h-100z");
  EXPECT_EQ(s[0].zelle, "<td>1</td>");
}

// Bodies of another form than the tables of values write stay as written,
// and so does a table of another class.
TEST(Drucktabellen, AndereFormenBleibenWieGeschrieben) {
  const std::string zeile = "<tr><td>1</td><td class=\"name\">H1</td><td>1,25</td></tr>\n";
  const struct {
    const char* was;
    std::string html;
  } faelle[] = {
      {"ein Element in einer Zelle",
       Tabelle(zeile + "<tr><td>2</td><td class=\"name\"><b>H2</b></td><td>2,25</td></tr>\n")},
      {"eine fremde Klasse der Zeile",
       Tabelle(zeile + "<tr class=\"summe\"><td>2</td><td class=\"name\">H2</td><td>2</td></tr>\n")},
      {"eine fremde Klasse der Zelle",
       Tabelle(zeile + "<tr><td class=\"rechts\">2</td><td class=\"name\">H2</td><td>2</td></tr>\n")},
      {"ein Attribut", Tabelle("<tr id=\"z\"><td>1</td><td class=\"name\">H1</td><td>1</td></tr>\n")},
      {"Zeilen ungleicher Länge", Tabelle(zeile + "<tr><td>2</td><td class=\"name\">H2</td></tr>\n")},
      {"Namen und Werte in einer Spalte",
       Tabelle(zeile + "<tr><td>2</td><td>H2</td><td>2,25</td></tr>\n")},
      {"ein Zeilenumbruch in einer Zelle",
       Tabelle(zeile + "<tr><td>2</td><td class=\"name\">H\n2</td><td>2,25</td></tr>\n")},
      {"eine Zeile ohne Zellen", Tabelle(zeile + "<tr></tr>\n")},
      {"ein leerer Rumpf", Tabelle("")},
      {"eine Zeile ohne ihr Zeilenende", Tabelle(zeile.substr(0, zeile.size() - 1))},
      {"eine Tabelle anderer Klasse",
       "<table class=\"gebiet\">\n<tbody>\n" + zeile + "</tbody>\n</table>\n"},
      {"ein Rumpf ohne Ende", Kopf + "<tbody>\n" + zeile + "</table>\n"},
      {"keine Tabelle ohne ihr Ende", Kopf + "<tbody>\n" + zeile + "</tbody>\n"},
  };
  for (const auto& f : faelle) EXPECT_EQ(plan::TabellenInSpalten(f.html), f.html) << f.was;
}

// Every table of values of a page is set, each on its own, and one that
// stays as written leaves the next to be set.
TEST(Drucktabellen, JedeTabelleFuerSich) {
  const std::string gut = Tabelle("<tr><td>1</td><td class=\"name\">H1</td><td>1,25</td></tr>\n");
  const std::string fremd =
      Tabelle("<tr><td>1</td><td class=\"name\"><i>H1</i></td><td>1,25</td></tr>\n");
  const std::string gedruckt = plan::TabellenInSpalten(gut + fremd + gut);
  const std::size_t erste = gedruckt.find("<tr class=\"spalten\">");
  ASSERT_NE(erste, std::string::npos);
  const std::size_t zweite = gedruckt.find("<tr class=\"spalten\">", erste + 1);
  ASSERT_NE(zweite, std::string::npos);
  EXPECT_EQ(gedruckt.find("<tr class=\"spalten\">", zweite + 1), std::string::npos);
  EXPECT_NE(gedruckt.find(fremd), std::string::npos);
  EXPECT_EQ(gedruckt.substr(0, erste).find(fremd), std::string::npos);
}

// The print's copy carries the rules that set such a table; the screen's
// copy has neither the columns nor their rules.
TEST(Drucktabellen, DruckfassungSetztSpalten) {
  const std::string html = "<html><head><style>\nbody { }\n</style></head><body>\n" +
                           Tabelle("<tr><td>1</td><td class=\"name\">H1</td><td>1,25</td></tr>\n") +
                           "</body></html>\n";
  const std::string druck = plan::Druckfassung(html);
  EXPECT_NE(druck.find("<tr class=\"spalten\">"), std::string::npos);
  const std::size_t regeln = druck.find("table.werte tr.spalten td { white-space: pre;");
  ASSERT_NE(regeln, std::string::npos);
  EXPECT_LT(regeln, druck.find("</style>"));
  EXPECT_NE(druck.find("line-height: 5.2mm"), std::string::npos);
  EXPECT_EQ(html.find("spalten"), std::string::npos);
}

}  // namespace
}  // namespace kanalnetz::test
