// kanalplan lageplan: the network in its place, from the manholes'
// coordinates of the project's register, as an SVG drawing.
#include "drawing/lageplan.h"

#include "commands/befehl.h"
#include "gis/gis.h"
#include "network/netz.h"

namespace kanalnetz::plan {

namespace {

constexpr Befehlsoption Optionen[] = {
    {.option = Option::Datei,
     .wert = "DATEI",
     .hilfe = "in die Datei statt auf die Standardausgabe"},
    {.option = Option::Dezimalpunkt, .hilfe = "Zahlen mit Dezimalpunkt statt Dezimalkomma"},
};

// The project's name for the title line, without its directory.
std::string Plantitel(const std::string& name) {
  std::string titel = Basisname(name);
  if (auto schraeg = titel.rfind('/'); schraeg != std::string::npos) titel.erase(0, schraeg + 1);
  return titel;
}

// The file's extension in lower case, ".dxf"; empty without one.
std::string Endung(const std::string& datei) {
  const std::size_t punkt = datei.rfind('.');
  if (punkt == std::string::npos || datei.find('/', punkt) != std::string::npos) return {};
  std::string endung = datei.substr(punkt);
  for (char& c : endung) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return endung;
}

// -o X.dxf: the plan as a CAD drawing at the manholes' coordinates.
int DxfSchreiben(Lauf& lauf, const Aufruf& a, const std::string& datei) {
  DxfOptionen optionen;
  if (int code = lauf.Zahlform(a, optionen.zahlen)) return code;
  const std::string& name = a.namen.front();
  if (int code = lauf.ProjektNehmen(a, name)) return code;
  lauf.VeraltetWarnen();
  optionen.titel = Plantitel(name);
  Gisausgabe e = LageplanAlsDxf(lauf.projekt(), lauf.Projektregister(), datei, optionen);
  for (const std::string& f : e.fehler) lauf.Fehler(f);
  if (!e.fehler.empty()) return 2;
  return lauf.Schreiben(name, e.dateien);
}

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (int code = lauf.EinProjekt(a)) return code;
  if (const std::optional<std::string> datei = a.Wert(Option::Datei);
      datei && Endung(*datei) == ".dxf")
    return DxfSchreiben(lauf, a, *datei);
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
    "Lageplan als SVG- oder DXF-Zeichnung",
    "Aufruf: kanalplan lageplan NAME [-o DATEI] [--dezimalpunkt]\n"
    "\n"
    "Zeichnet den Lageplan (SVG, A4 quer) aus den Schächten und ihren Koordinaten\n"
    "(kanalplan entwerfen mit Schacht_oben, Schacht_unten und --schaechte): jede\n"
    "Haltung als Linie von Schacht zu Schacht, gefärbt nach Qg/Qv (bis 0,9, bis 1,0,\n"
    "überlastet), mit Fließpfeil und Beschriftung (Haltung, DN, Gefälle, Länge), die\n"
    "Schächte mit ihren Namen, Nordpfeil, Maßstabsleiste, Koordinatenrahmen und\n"
    "Lagebezug (EPSG-Code).\n"
    "\n"
    "Mit -o DATEI.dxf eine CAD-Zeichnung (DXF, AutoCAD 2004) in Metern an den\n"
    "Koordinaten der Schächte: die Layer Haltungen (nach Qg/Qv gefärbt), Schaechte\n"
    "(der Block Schacht an jedem Schacht), Beschriftung (DXF-Text, 2,5 mm hoch im\n"
    "Maßstab 1:500) und Fliessrichtung, darunter Titel, Lagebezug und Legende.\n"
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
