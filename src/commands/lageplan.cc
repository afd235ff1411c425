// kanalplan lageplan: the network in its place, from the manholes'
// coordinates of the project's register, as an SVG drawing.
#include "drawing/lageplan.h"

#include "commands/befehl.h"
#include "network/netz.h"

namespace kanalnetz::plan {

namespace {

constexpr Befehlsoption Optionen[] = {
    {.option = Option::Datei,
     .wert = "DATEI",
     .hilfe = "in die Datei statt auf die Standardausgabe"},
    {.option = Option::Dezimalpunkt, .hilfe = "Zahlen mit Dezimalpunkt statt Dezimalkomma"},
};

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (int code = lauf.EinProjekt(a)) return code;
  LageplanOptionen optionen;
  if (int code = lauf.Zahlform(a, optionen.zahlen)) return code;
  const std::string& name = a.namen.front();
  if (int code = lauf.ProjektNehmen(a, name)) return code;
  lauf.VeraltetWarnen();
  optionen.titel = Basisname(name);
  if (auto schraeg = optionen.titel.rfind('/'); schraeg != std::string::npos)
    optionen.titel.erase(0, schraeg + 1);
  std::string svg, grund;
  if (!LageplanSvg(lauf.projekt(), lauf.Projektregister(), optionen, svg, grund))
    return lauf.Fehler(grund);
  return lauf.Schreiben(a.Wert(Option::Datei), name, svg);
}

}  // namespace

const Befehl BefehlLageplan = {
    "lageplan",
    "lageplan NAME [-o DATEI] [--dezimalpunkt]",
    "Lageplan als SVG-Zeichnung",
    "Aufruf: kanalplan lageplan NAME [-o DATEI] [--dezimalpunkt]\n"
    "\n"
    "Zeichnet den Lageplan (SVG, A4 quer) aus den Schächten und ihren Koordinaten\n"
    "(kanalplan entwerfen mit Schacht_oben, Schacht_unten und --schaechte): jede\n"
    "Haltung als Linie von Schacht zu Schacht, gefärbt nach Qg/Qv (bis 0,9, bis 1,0,\n"
    "überlastet), mit Fließpfeil und Beschriftung (Haltung, DN, Gefälle, Länge), die\n"
    "Schächte mit ihren Namen, Nordpfeil, Maßstabsleiste, Koordinatenrahmen und\n"
    "Lagebezug (EPSG-Code).\n"
    "\n",
    Optionen,
    18,
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler (etwa Schächte ohne Koordinaten: sie\n"
    "werden genannt).\n",
    Projektzugriff::Lesen,
    {},
    Ausfuehren,
};

}  // namespace kanalnetz::plan
