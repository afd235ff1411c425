#include "drawing/lageplan.h"

#include "document/kapitel.h"
#include "drawing/xmltext.h"

namespace kanalnetz::plan {

namespace {

// The site plan's sheet within a page under its chapter's head, in pixels
// of 1/96 inch, printed at its size so its scale holds: on A4 landscape
// 264.6 × 156.1 mm, on A3 landscape 391.6 × 242.1 mm. A3 is taken for a
// network that A4 would show coarser than 1:1000, the coarsest scale a
// site plan of a design is usually drawn at, where A3 shows it finer.
constexpr long double PlanBreite = 1000.0L, PlanHoehe = 590.0L;
constexpr long double PlanBreiteA3 = 1480.0L, PlanHoeheA3 = 915.0L;
constexpr long double GroebsterMassstabA4 = 1000.0L;

}  // namespace

void LageplanSetzen(Satz& satz) {
  satz.lageplan.clear();
  satz.lageplanAufA3 = false;
  const Dokumentkopf& kopf = satz.kopf;
  if (!kopf.namen || kopf.namen->schaechte.empty()) return;
  LageplanOptionen a4{{}, kopf.zahlen, kopf.projekt, PlanBreite, PlanHoehe};
  LageplanOptionen gross{{}, kopf.zahlen, kopf.projekt, PlanBreiteA3, PlanHoeheA3};
  const long double m = LageplanMassstab(satz.projekt, *kopf.namen, a4);
  if (m == 0) return;
  const bool a3 = m > GroebsterMassstabA4 && LageplanMassstab(satz.projekt, *kopf.namen, gross) < m;
  std::string fehler;
  if (!LageplanSvg(satz.projekt, *kopf.namen, a3 ? gross : a4, satz.lageplan, fehler)) {
    satz.lageplan.clear();
    return;
  }
  satz.lageplanAufA3 = a3;
}

bool MitLageplan(const Satz& satz) {
  return !satz.lageplan.empty();
}

const char* LageplanSeite(const Satz& satz) {
  return satz.lageplanAufA3 ? "a3" : nullptr;
}

void KapitelLageplan(std::string& s, const Satz& satz) {
  s += "<p>Die Haltungen zwischen ihren Schächten, nach Auslastung Qgesamt/Qvoll gefärbt, mit "
       "Fließrichtung und Beschriftung (Haltung, Nennweite, Gefälle, Länge).</p>\n";
  s += "<div class=\"bild\">\n";
  SvgEingebettetAnhaengen(s, satz.lageplan, "lageplan-", "lageplan",
                          "Lageplan des Netzes mit Haltungen, Schächten und Maßstab");
  s += "</div>\n";
}

}  // namespace kanalnetz::plan
