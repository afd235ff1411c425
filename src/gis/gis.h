// The GIS room: the network for the engineer's GIS and CAD, written through
// GDAL, the geospatial library of the field. It is the one room that links
// GDAL, and only kanalplan links it; kanalnetz never does.
//
// It owns two outputs, both at the manholes' coordinates of the register:
//   - the network as layers for a GIS (GeoPackage, Shapefile, GeoJSON): the
//     manholes as points (name, cover, invert), the reaches as lines from
//     the upper to the lower manhole with their design values and their
//     findings as fields, in the project's reference system, and, in a
//     GeoPackage, the QGIS style that colours the reaches by Qg/Qv as the
//     site plan does;
//   - the site plan as a DXF drawing for CAD: the reaches, the manholes,
//     the labels and the flow arrows each on a layer of its own, the labels
//     as DXF text.
// GDAL writes only into its file system in memory; the bytes come back as
// new files for the replacement all or none (files/dateisystem.h), so no
// half file is left where the engineer looks, whatever GDAL does on a
// failure.
#pragma once

#include <cctype>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/dateisystem.h"
#include "project/projekt.h"
#include "project/zahlen.h"
#include "register/projektdatei.h"

namespace kanalnetz::plan {

// The network in its place: every entered reach whose upper and lower
// manhole the register names, and those manholes with their coordinates.
struct Netzlage {
  struct Ort {
    const Schacht* schacht;  // the register's entry
    double rechts, hoch;     // easting and northing, m
  };
  struct Strecke {
    int kanal;
    std::size_t oben, unten;  // indices into `schaechte`
  };
  std::vector<Ort> schaechte;      // by name
  std::vector<Strecke> haltungen;  // by reach number
};

// The place of the network of `p` with the names and places of `r`. False
// with the German reason in `fehler` where a manhole of those reaches has
// no coordinates (all such manholes named) or where no reach has both
// manholes: nothing can be placed then.
bool NetzlageAus(const Projekt& p, const Register& r, Netzlage& lage, std::string& fehler);

// The invert of a manhole (m above the datum): the lowest of the inverts
// the reaches of `lage` have at it, nullopt where none has a level there.
std::optional<long double> Schachtsohle(const Projekt& p, const Netzlage& lage,
                                        std::size_t schacht);

// What a writer gives: the new files for the replacement, or the reasons it
// gives none; and notes for standard error.
struct Gisausgabe {
  std::vector<NeueDatei> dateien;
  std::vector<std::string> fehler;
  std::vector<std::string> hinweise;
};

enum class Gisformat { GeoPackage, Shapefile, GeoJson };

// The format a file name asks for by its extension, in any case: ".gpkg",
// ".shp", ".geojson"; nullopt for another.
inline std::optional<Gisformat> GisformatAus(std::string_view datei) {
  const std::size_t punkt = datei.rfind('.');
  if (punkt == std::string_view::npos || datei.find('/', punkt) != std::string_view::npos)
    return std::nullopt;
  std::string endung(datei.substr(punkt + 1));
  for (char& c : endung) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (endung == "gpkg") return Gisformat::GeoPackage;
  if (endung == "shp") return Gisformat::Shapefile;
  if (endung == "geojson") return Gisformat::GeoJson;
  return std::nullopt;
}

// The names of the files a GIS output of `datei` becomes: a GeoPackage
// holds both layers in the file itself; a Shapefile and GeoJSON hold one
// layer a file, so "netz.shp" becomes "netz_haltungen.shp" and
// "netz_schaechte.shp", each with the files beside it GDAL writes (.shx,
// .dbf, .prj, .cpg).
inline constexpr const char* Haltungsschicht = "haltungen";
inline constexpr const char* Schachtschicht = "schaechte";

struct GisOptionen {
  Gisformat format = Gisformat::GeoPackage;
  std::string datei;        // the name as given
  std::optional<int> epsg;  // the reference system; none: the layers carry none
  // The findings of each reach, one text, by reach number.
  std::map<int, std::string> befunde;
  Zahlform zahlen{};  // for the labels of the style's classes
};

// The manholes and reaches of `p` as the layers `haltungen` and
// `schaechte`. Fields of the reaches: name (the designation), kanal,
// schacht_o, schacht_u, dn [mm], laenge [m], gefaelle [‰], material, kb
// [mm], qtr, qgesamt, qvoll [l/s], qg_qv, h_d (at Qgesamt), v [m/s] (at
// Qgesamt), befunde; of the manholes: name, deckel, sohle [m]. A value the
// project does not give is empty (NULL), a ratio over a Qvoll of 0 too.
// Refused with the reason where the network has no place (NetzlageAus) or
// GDAL does not know the EPSG code. A Shapefile's text field holds 254
// bytes: longer findings are cut at a character there, with a note.
Gisausgabe NetzAlsGis(const Projekt& p, const Register& r, const GisOptionen& o);

struct DxfOptionen {
  Zahlform zahlen{};
  std::string titel;           // the project's name for the title line
  long double massstab = 500;  // the plot scale 1:M the sizes of text and symbols are for
};

// The site plan of `p` as the DXF drawing `datei`, in metres at the
// manholes' coordinates: the layer Haltungen with each reach as a line
// coloured by Qg/Qv (the site plan's colours, as near as the drawing's
// colour index comes), Schaechte with the block Schacht (a circle of 3 mm)
// inserted at each manhole, Beschriftung with each reach's label along its
// line (the designation above it, DN, slope and length below) and each manhole's name beside it,
// Fliessrichtung with a filled arrow at each reach's middle, and below the
// network the title, the reference system and the key of the labels; text
// 2.5 mm high at 1:M. The drawing's code page is Windows-1252 (the DXF of
// AutoCAD 2004): a character outside it is written as \U+XXXX, which CAD
// programs and GDAL read back. Refused with the reason where the network has
// no place, and for a name with "{", "}" or "%%", which DXF text takes as
// its own formatting and would show otherwise.
Gisausgabe LageplanAlsDxf(const Projekt& p, const Register& r, const std::string& datei,
                          const DxfOptionen& o);

// The writers as their module (kanalplan_gis.so, the one that links GDAL
// and the hundred libraries it pulls in) hands them over to kanalplan: the
// table its function kanalplan_modul() returns (commands/zusatzmodul.h).
struct Gismodul {
  std::size_t groesse = sizeof(Gismodul);
  Gisausgabe (*netz)(const Projekt& p, const Register& r, const GisOptionen& o) = nullptr;
  Gisausgabe (*dxf)(const Projekt& p, const Register& r, const std::string& datei,
                    const DxfOptionen& o) = nullptr;
};

}  // namespace kanalnetz::plan
