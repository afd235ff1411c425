// kanalplan gis: the network with its design values and findings as layers
// for the engineer's GIS (GeoPackage, Shapefile, GeoJSON).
#include "commands/zusatzmodul.h"
#include "gis/gis.h"

#include "commands/befehl.h"
#include "design/nachrechnung.h"
#include "network/netz.h"
#include "network/pruefung.h"

namespace kanalnetz::plan {

namespace {

constexpr Befehlsoption Optionen[] = {
    {.option = Option::Datei,
     .wert = "DATEI",
     .hilfe = "die Datei; ihre Endung wählt das Format: .gpkg, .shp\n"
              "oder .geojson"},
    {.option = Option::Epsg,
     .wert = "CODE",
     .hilfe = "der Lagebezug der Koordinaten als EPSG-Code (etwa 25832\n"
              "für ETRS89 / UTM 32N); ohne der des Projekts"},
    {.option = Option::Regeln,
     .wert = "DATEI",
     .hilfe = "die Grenzen der Prüfung für die Befunde (kanalplan regeln)"},
};

// The findings of each reach as one text: each as the check gives it after
// its reach, with the rule's short name and the justification, " | "
// between them.
std::map<int, std::string> Befundtexte(const Pruefbericht& bericht) {
  // Keyed by reach number. A reach without findings gets no entry, so a reader of the map must
  // treat a missing key as no findings.
  std::map<int, std::string> texte;
  for (const Befund& b : bericht.befundliste) {
    // Findings with a number of zero or below belong to no single reach and are left out of the
    // layer texts.
    if (b.kanal <= 0) continue;
    std::string& t = texte[b.kanal];
    // The text is empty only for the first finding of a reach, so no separator leads. Findings "A"
    // with rule "x" and "B" without a rule but justified by "C" give "A [x] | B; begründet: C".
    if (!t.empty()) t += " | ";
    t += b.text;
    if (const std::string_view regel = Regelname(b.art); !regel.empty())
      t += " [" + std::string(regel) + "]";
    if (!b.begruendung.empty()) t += "; begründet: " + b.begruendung;
  }
  return texte;
}

// Checks everything the call itself can get wrong (target, ending, EPSG code, rules file) before
// the project is taken, so a mistyped call fails early. The layers are then built by the add-on
// module, and this function only prepares its input and writes its output.
int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (int code = lauf.EinProjekt(a)) return code;
  GisOptionen o;
  const std::optional<std::string> datei = a.Wert(Option::Datei);
  if (!datei) return lauf.Falsch("gis schreibt in eine Datei: -o DATEI.gpkg, .shp oder .geojson.");
  if (int code = lauf.Ziel(*datei, "-o", "")) return code;
  // Decided by the file name alone; an ending that names no format is refused here, so the
  // dereference below is valid.
  const std::optional<Gisformat> format = GisformatAus(*datei);
  if (!format)
    return lauf.Falsch("Die Endung von " + *datei +
                       " nennt kein Format: .gpkg (GeoPackage), .shp (Shapefile) oder .geojson.");
  o.format = *format;
  o.datei = *datei;
  std::optional<int> epsg;
  if (int code = EpsgAusDemAufruf(lauf, a, epsg)) return code;
  Regeln regeln;
  if (int code = lauf.RegelnLaden(a, regeln)) return code;
  const std::string& name = a.namen.front();
  if (int code = lauf.ProjektNehmen(a, name)) return code;
  // Nothing is returned to test here: stale reaches do not stop the export.
  lauf.VeraltetWarnen();
  const Register& r = lauf.Projektregister();
  // The code of the call wins over the project's: --epsg 25832 on a project with 25833 exports as
  // 25832. The register is const here, so the project keeps its own code. With neither, the option
  // stays empty.
  o.epsg = epsg ? epsg : r.epsg;
  // Uses the limits from --regeln and adds the register's own findings and justifications. Open
  // findings end up in the layer only; unlike in entwerfen they do not change the return value.
  o.befunde =
      Befundtexte(entwurf::NetzPruefen(lauf.projekt(), regeln, RegisterPruefen(r, lauf.projekt()),
                                       Begruendungen(r, lauf.projekt()), Haltungsnamen(r)));
  std::string grund;
  // A null pointer means the module could not be had, with the reason left in grund; it must be
  // tested before the call through it.
  const Gismodul* gis = Modul<Gismodul>("kanalplan_gis", grund);
  if (!gis) return lauf.Fehler(grund);
  Gisausgabe e = gis->netz(lauf.projekt(), r, o);
  // The code from Fehler is dropped on purpose inside the loop, so that every error is reported
  // before the command ends with 2 and without writing a file.
  for (const std::string& f : e.fehler) lauf.Fehler(f);
  if (!e.fehler.empty()) return 2;
  for (const std::string& h : e.hinweise) lauf.aus().fehler += "kanalplan: Hinweis: " + h + "\n";
  // The module returns contents and does not replace files itself. All of them go into one call,
  // since a Shapefile export consists of several files that belong together.
  return lauf.Schreiben(name, e.dateien);
}

}  // namespace

const Befehl BefehlGis = {
    "gis",
    "gis NAME -o DATEI.gpkg",
    "das Netz als GIS-Schichten (GeoPackage,\nShapefile, GeoJSON)",
    "Aufruf: kanalplan gis NAME -o DATEI.gpkg|.shp|.geojson [--epsg CODE]\n"
    "                  [--regeln DATEI]\n"
    "\n"
    "Schreibt das Netz an den Koordinaten seiner Schächte (kanalplan entwerfen mit\n"
    "Schacht_oben, Schacht_unten und --schaechte) für ein GIS, etwa QGIS: die\n"
    "Schicht schaechte mit den Schächten als Punkten (name, deckel, sohle) und die\n"
    "Schicht haltungen mit den Haltungen als Linien vom oberen zum unteren Schacht\n"
    "(name, kanal, schacht_o, schacht_u, dn [mm], laenge [m], gefaelle [‰],\n"
    "material, kb [mm], qtr, qgesamt, qvoll [l/s], qg_qv, h_d und v [m/s] bei\n"
    "Qgesamt, befunde: die Befunde der Prüfung als Text), im Lagebezug des\n"
    "Projekts. Ein GeoPackage (.gpkg) hält beide Schichten und den QGIS-Stil, der\n"
    "die Haltungen nach Qg/Qv färbt wie der Lageplan; ein Shapefile (.shp) und\n"
    "GeoJSON (.geojson) halten eine Schicht je Datei: -o netz.shp schreibt\n"
    "netz_haltungen.shp und netz_schaechte.shp (mit .shx, .dbf, .prj, .cpg).\n"
    "Alle Dateien werden zusammen ersetzt oder keine.\n"
    "\n",
    Optionen,
    18,
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler (etwa Schächte ohne Koordinaten: sie\n"
    "werden genannt; ein EPSG-Code, den GDAL nicht kennt).\n",
    Projektzugriff::Lesen,
    {},
    Ausfuehren,
};

}  // namespace kanalnetz::plan
