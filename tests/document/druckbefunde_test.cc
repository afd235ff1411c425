// The lists of the check as the browser prints them: each list of
// findings or notes one paragraph, an item a line begun by its bullet, the
// text as the list showed it; a justified finding grey with its
// justification after it; every other list as written.
#include "document/druckbefunde.h"

#include <gtest/gtest.h>

#include <string>

namespace kanalnetz::test {
namespace {

TEST(Druckbefunde, JedeListeEinAbsatzIhrerPunkte) {
  const std::string html =
      "<h3>Befunde</h3>\n<ul class=\"befunde\">\n"
      "<li>Kanal 1 (H1): vtr 0,44 m/s unter 0,56 m/s <span class=\"regel\">[selbstreinigung]</span></li>\n"
      "<li>Kanal 2 (H&amp;2):  DN 300 mm  kleiner als DN 800 mm </li>\n"
      "</ul>\n<h3>Hinweise</h3>\n<ul class=\"hinweise\">\n"
      "<li>Schacht S3: Deckel fehlt</li>\n"
      "</ul>\n<p class=\"summe\">Geprüft.</p>\n";
  EXPECT_EQ(plan::BefundeAlsBloecke(html),
            "<h3>Befunde</h3>\n<p class=\"befunde\">"
            "\u2022\u2002Kanal 1 (H1): vtr 0,44 m/s unter 0,56 m/s [selbstreinigung]\n"
            "\u2022\u2002Kanal 2 (H&amp;2): DN 300 mm kleiner als DN 800 mm</p>\n"
            "<h3>Hinweise</h3>\n<p class=\"hinweise\">\u2022\u2002Schacht S3: Deckel fehlt</p>\n"
            "<p class=\"summe\">Geprüft.</p>\n");
}

// A justified finding: its text grey, its justification in its span on
// the line after it, the next item on a line of its own.
TEST(Druckbefunde, EinBegruendeterBefundMitSeinerBegruendung) {
  const std::string html =
      "<ul class=\"befunde\">\n"
      "<li>Kanal 1 (H1): a</li>\n"
      "<li class=\"begruendet\">Kanal 2 (H2): b <span class=\"regel\">[mindestgefaelle]</span>"
      "<br/><span class=\"begruendet\">begründet: Bestand &lt;1970&gt;</span></li>\n"
      "<li>Kanal 3 (H3): c</li>\n"
      "<li class=\"begruendet\">Kanal 4 (H4): d</li>\n"
      "</ul>\n";
  EXPECT_EQ(plan::BefundeAlsBloecke(html),
            "<p class=\"befunde\">\u2022\u2002Kanal 1 (H1): a\n"
            "<span class=\"grau\">\u2022\u2002Kanal 2 (H2): b [mindestgefaelle]</span>"
            "<br/><span class=\"begruendet\">begründet: Bestand &lt;1970&gt;</span>\n"
            "\u2022\u2002Kanal 3 (H3): c\n"
            "<span class=\"grau\">\u2022\u2002Kanal 4 (H4): d</span></p>\n");
}

// Lists of another form stay as written: another list, an element the
// check does not write, a line break in an item, an item without its end,
// an empty list, a justification with an element in it.
TEST(Druckbefunde, AndereListenBleibenWieGeschrieben) {
  const struct {
    const char* was;
    std::string html;
  } faelle[] = {
      {"eine andere Liste", "<ul class=\"verwaist\">\n<li>H1 [regel]: text</li>\n</ul>\n"},
      {"eine Liste ohne Klasse", "<ul>\n<li>a</li>\n</ul>\n"},
      {"ein fremdes Element", "<ul class=\"befunde\">\n<li>a <b>b</b></li>\n</ul>\n"},
      {"eine fremde Klasse des Punkts", "<ul class=\"befunde\">\n<li class=\"neu\">a</li>\n</ul>\n"},
      {"ein Zeilenumbruch im Punkt", "<ul class=\"befunde\">\n<li>a\nb</li>\n</ul>\n"},
      {"ein Punkt ohne Ende", "<ul class=\"befunde\">\n<li>a</ul>\n"},
      {"eine leere Liste", "<ul class=\"befunde\">\n</ul>\n"},
      {"eine Begründung mit Element",
       "<ul class=\"befunde\">\n<li class=\"begruendet\">a<br/><span class=\"begruendet\">"
       "begründet: <i>b</i></span></li>\n</ul>\n"},
      {"eine Liste ohne Ende", "<ul class=\"befunde\">\n<li>a</li>\n"},
  };
  for (const auto& f : faelle) EXPECT_EQ(plan::BefundeAlsBloecke(f.html), f.html) << f.was;
}

}  // namespace
}  // namespace kanalnetz::test
