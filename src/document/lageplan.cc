#include "document/kapitel.h"
#include "drawing/xmltext.h"

namespace kanalnetz::plan {

void KapitelLageplan(std::string& s, std::string_view plan) {
  s += "<p>Die Haltungen zwischen ihren Schächten, nach Auslastung Qgesamt/Qvoll gefärbt, mit "
       "Fließrichtung und Beschriftung (Haltung, Nennweite, Gefälle, Länge).</p>\n";
  s += "<div class=\"bild\">\n";
  SvgEingebettetAnhaengen(s, plan, "lageplan-", "lageplan",
                          "Lageplan des Netzes mit Haltungen, Schächten und Maßstab");
  s += "</div>\n";
}

}  // namespace kanalnetz::plan
