#include "network/pruefung.h"

#include "document/kapitel.h"
#include "drawing/xmltext.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

void KapitelPruefung(std::string& s) {
  const Pruefbericht bericht = Pruefen();
  s += "<p>Die Prüfung von kanalplan über das ganze Netz: Summen, die nicht zu den Zuflüssen "
       "passen, Überlastung, kleinere Nennweite als ein Zufluss, in Fließrichtung steigende "
       "Sohle, Überdeckung unter null und Zuflüsse, die nicht verfolgt werden können.</p>\n";
  auto punkt = [&s](const Befund& b, bool mitKanal) {
    s += "<li>";
    if (mitKanal) {
      s += "Kanal ";
      GanzAnhaengen(s, b.kanal);
      s += ": ";
    }
    XmlTextAnhaengen(s, b.text);
    s += "</li>\n";
  };
  if (bericht.befundliste.empty()) {
    s += "<p class=\"ohne\">Das Netz wurde geprüft und ist ohne Befunde.</p>\n";
  } else {
    s += "<h3>Befunde</h3>\n<ul class=\"befunde\">\n";
    for (const Befund& b : bericht.befundliste) punkt(b, true);
    s += "</ul>\n";
  }
  if (!bericht.hinweisliste.empty()) {
    s += "<h3>Hinweise</h3>\n<ul class=\"hinweise\">\n";
    for (const Befund& b : bericht.hinweisliste) punkt(b, false);
    s += "</ul>\n";
  }
  s += "<p class=\"summe\">";
  XmlTextAnhaengen(s, bericht.summe);
  s += "</p>\n";
}

}  // namespace kanalnetz::plan
