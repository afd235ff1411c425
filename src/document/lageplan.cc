#include "drawing/lageplan.h"

#include "document/kapitel.h"
#include "drawing/xmltext.h"

namespace kanalnetz::plan {

namespace {

// The site plan's sheet within a page under its chapter's head, in pixels
// of 1/96 inch, printed at its size so its scale holds: on A4 landscape
// 264.6 × 156.1 mm, on A3 landscape 391.6 × 242.1 mm. The plan takes a
// standard scale by the rule of the sheets of a set of plans
// (PlanblattWaehlen): the finest at which the network fits the page of
// A3, on A4 where that holds it at that scale. A network too large for A3
// even at 1:5000 is drawn on A3 at the scale the page gives it.
constexpr long double PlanBreite = 1000.0L, PlanHoehe = 590.0L;
constexpr long double PlanBreiteA3 = 1480.0L, PlanHoeheA3 = 915.0L;

}  // namespace

void LageplanSetzen(Satz& satz) {
  satz.lageplan.clear();
  satz.lageplanAufA3 = false;
  const Dokumentkopf& kopf = satz.kopf;
  if (!kopf.namen || kopf.namen->schaechte.empty()) return;
  LageplanOptionen a4{{}, kopf.zahlen, kopf.projekt, PlanBreite, PlanHoehe};
  LageplanOptionen gross{{}, kopf.zahlen, kopf.projekt, PlanBreiteA3, PlanHoeheA3};
  long double ost = 0, nord = 0;
  std::string fehler;
  if (!LageplanAusdehnung(satz.projekt, *kopf.namen, ost, nord, fehler)) return;
  const Blattfeld felder[] = {LageplanFeld(a4), LageplanFeld(gross)};
  const std::optional<Planblatt> wahl = PlanblattWaehlen(ost, nord, felder, 1, Planmassstaebe);
  const bool a3 = !wahl || wahl->blatt == 1;
  LageplanOptionen& optionen = a3 ? gross : a4;
  if (wahl) optionen.massstab = wahl->massstab;
  if (!LageplanSvg(satz.projekt, *kopf.namen, optionen, satz.lageplan, fehler)) {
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
