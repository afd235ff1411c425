/*
 * Turns the project's reaches and the register's manholes into GIS layers and hands their files
 * back as bytes. NetzAlsGis runs the stages in order: NetzlageAus joins reaches to manholes with
 * coordinates, OstwerteImBezug adapts the eastings to the reference system, and Gisschreiber
 * writes both layers through GDAL into a memory directory. A stage that fails puts its reasons
 * into the Gisausgabe and ends the run. The writer lists its open datasets, which must be closed
 * before their files are read. A GeoPackage gets its style table after the layers, since the style
 * refers to one of them.
 */
#include "gis/gis.h"

#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>

#include "drawing/auslastung.h"
#include "files/arbeitsdateien.h"
#include "gis/gdalspeicher.h"
#include "network/netz.h"
#include "register/lagebezug.h"

namespace kanalnetz::plan {

// Works in two passes over the reaches: the first collects their manholes, the second links each
// reach to them by index. The indices are only valid after the sort in between. A reach 1 from S2
// to S1 first collects S2, S1; sorted, S1 is 0 and S2 is 1, so the reach becomes {1, 1, 0}.
bool NetzlageAus(const Projekt& p, const Register& r, Netzlage& lage, std::string& fehler) {
  lage = {};
  std::map<std::string, std::size_t> index;
  std::vector<std::string> ohne;
  for (const auto& [i, h] : r.kanaele) {
    // A reach that is not entered or lacks either manhole name is left out without an error. The
    // second pass below repeats this condition and must stay the same, or index.at would throw for
    // a name never collected.
    if (!Erfasst(p, i) || h.schachtOben.empty() || h.schachtUnten.empty()) continue;
    for (const std::string* name : {&h.schachtOben, &h.schachtUnten}) {
      if (index.count(*name)) continue;
      const Schacht* s = r.SchachtNamens(*name);
      if (s && s->rechtswert && s->hochwert) {
        // The 0 only marks the name as seen, so that a manhole shared by several reaches is
        // collected once; the real position follows after the sort.
        index[*name] = 0;
        lage.schaechte.push_back({s, static_cast<double>(s->rechtswert->wert()),
                                  static_cast<double>(s->hochwert->wert())});
      } else if (std::find(ohne.begin(), ohne.end(), *name) == ohne.end()) {
        // Missing manholes are gathered instead of stopping at the first, so that one message
        // names them all, each once.
        ohne.push_back(*name);
      }
    }
  }
  if (!ohne.empty()) {
    std::sort(ohne.begin(), ohne.end());
    fehler = ohne.size() == 1 ? "Ohne Koordinaten: Schacht " : "Ohne Koordinaten: Schächte ";
    for (std::size_t k = 0; k < ohne.size(); ++k) fehler += (k ? ", " : "") + ohne[k];
    fehler += "; die Schächte brauchen Rechts- und Hochwert (kanalplan entwerfen --schaechte).";
    // The manholes that did have coordinates are dropped again, so a failed call leaves no partial
    // network behind.
    lage = {};
    return false;
  }
  // Past the check above, an empty list can only mean that no reach passed the filter, because
  // each one that did put two names forward.
  if (lage.schaechte.empty()) {
    fehler =
        "Das Projekt hat keine Koordinaten: keine Haltung mit Schächten (kanalplan entwerfen mit "
        "Schacht_oben, Schacht_unten und --schaechte).";
    return false;
  }
  std::sort(lage.schaechte.begin(), lage.schaechte.end(),
            [](const Netzlage::Ort& a, const Netzlage::Ort& b) {
              return a.schacht->name < b.schacht->name;
            });
  // Replaces the placeholders by the sorted positions. From here on the order of the manholes must
  // not change, as the reaches hold bare indices into it.
  for (std::size_t k = 0; k < lage.schaechte.size(); ++k)
    index[lage.schaechte[k].schacht->name] = k;
  for (const auto& [i, h] : r.kanaele)
    if (Erfasst(p, i) && !h.schachtOben.empty() && !h.schachtUnten.empty())
      lage.haltungen.push_back({i, index.at(h.schachtOben), index.at(h.schachtUnten)});
  return true;
}

std::optional<long double> Schachtsohle(const Projekt& p, const Netzlage& lage,
                                        std::size_t schacht) {
  std::optional<long double> sohle;
  for (const Netzlage::Strecke& s : lage.haltungen) {
    const Kanal& k = p.Kanaele(s.kanal);
    for (const auto& [ende, rohr] : {std::pair{s.oben, &k.Rohr_o}, std::pair{s.unten, &k.Rohr_u}}) {
      // A level of exactly 0 counts as not given; without this test such an end would pull the
      // minimum down to a false invert.
      if (ende != schacht || rohr->wert() == 0) continue;
      const long double h = Sohlhoehe(*rohr, k.DN);
      sohle = sohle ? std::min(*sohle, h) : h;
    }
  }
  return sohle;
}

namespace {

// A value as the field holds it: rounded to the decimals it is shown with,
// so that a reader sees 5.2, not 5.199999999999999.
double Gerundet(long double x, int stellen) {
  return static_cast<double>(WieGezeigt(x, stellen));
}

// A field of a layer: its name, its type, its width and decimals where
// the format keeps them (the Shapefile's table does), and its name for
// people (the column's alias, where the GDAL at hand writes one into a
// GeoPackage; Debian's 3.6 does not).
struct Feld {
  const char* name;
  OGRFieldType typ;
  int breite, stellen;
  const char* bezeichnung;
};

// The names are what Haltungen and Qgisstil use to address the columns, so a renamed field has to
// be changed there too. A Shapefile's table allows ten characters for a field name, and all of
// these fit. The width of befunde equals ShapeTextBytes.
constexpr Feld Haltungsfelder[] = {
    {"name", OFTString, 30, 0, "Haltung"},
    {"kanal", OFTInteger, 4, 0, "Kanal"},
    {"schacht_o", OFTString, 30, 0, "Schacht oben"},
    {"schacht_u", OFTString, 30, 0, "Schacht unten"},
    {"dn", OFTInteger, 5, 0, "DN [mm]"},
    {"laenge", OFTReal, 10, 2, "Länge [m]"},
    {"gefaelle", OFTReal, 8, 2, "Gefälle [‰]"},
    {"material", OFTString, 10, 0, "Material"},
    {"kb", OFTReal, 6, 2, "kb [mm]"},
    {"qtr", OFTReal, 10, 2, "Qtr [l/s]"},
    {"qgesamt", OFTReal, 10, 2, "Qgesamt [l/s]"},
    {"qvoll", OFTReal, 10, 2, "Qvoll [l/s]"},
    {"qg_qv", OFTReal, 7, 3, "Qg/Qv"},
    {"h_d", OFTReal, 6, 3, "h/d bei Qgesamt"},
    {"v", OFTReal, 6, 2, "v bei Qgesamt [m/s]"},
    {"befunde", OFTString, 254, 0, "Befunde der Prüfung"},
};
constexpr Feld Schachtfelder[] = {
    {"name", OFTString, 30, 0, "Schacht"},
    {"deckel", OFTReal, 8, 2, "Deckel [m]"},
    {"sohle", OFTReal, 8, 2, "Sohle [m]"},
};

// The byte limit of a Shapefile's text field.
constexpr std::size_t ShapeTextBytes = 254;

// The text cut to `bytes` at the start of a UTF-8 character.
std::string Gekuerzt(const std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  // text[ende] is the first byte dropped. If it continues a character, the cut moves back to that
  // character's first byte: with a two-byte ü at positions 253 and 254, the limit 254 becomes 253
  // and the ü is dropped whole.
  std::size_t ende = bytes;
  while (ende > 0 && (static_cast<unsigned char>(text[ende]) & 0xC0) == 0x80) --ende;
  return text.substr(0, ende);
}

// Writes one output and is used once. It holds references to the project, register, options and
// network, which must outlive it. The methods that write return false after adding a reason to the
// Gisausgabe, so a caller can simply pass the false on.
class Gisschreiber {
 public:
  Gisschreiber(const Projekt& p, const Register& r, const GisOptionen& o, const Netzlage& lage)
      : p_(p), r_(r), o_(o), lage_(lage) {}
  ~Gisschreiber() {
    // Closes what an early exit left open. This body runs before the members are destroyed, so the
    // memory directory and the reference system still exist while GDAL writes its last bytes.
    for (GDALDataset* d : daten_) GDALClose(d);
  }
  Gisschreiber(const Gisschreiber&) = delete;
  Gisschreiber& operator=(const Gisschreiber&) = delete;

  bool Schreiben(Gisausgabe& aus) {
    if (o_.epsg) {
      bezug_ = std::make_unique<OGRSpatialReference>();
      // The code is tested before any dataset is created, so an unknown one fails with nothing to
      // clean up.
      if (bezug_->importFromEPSG(*o_.epsg) != OGRERR_NONE) {
        aus.fehler.push_back("EPSG:" + std::to_string(*o_.epsg) +
                             " ist kein Koordinatensystem, das GDAL kennt (" + gdal::Meldung() +
                             ").");
        return false;
      }
      // Some EPSG systems list the northing first. This keeps x as easting and y as northing, the
      // order in which the points are filled below; without it the network could appear with its
      // axes swapped.
      bezug_->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    } else {
      aus.hinweise.push_back(
          "Das Projekt nennt keinen Lagebezug; die Schichten tragen keinen (--epsg CODE).");
    }
    const bool einzeln = o_.format != Gisformat::GeoPackage;
    // The reaches come first, and for a GeoPackage their call creates the dataset that the
    // manholes then share.
    if (!Schicht(Haltungsschicht, einzeln, aus) || !Schicht(Schachtschicht, einzeln, aus))
      return false;
    if (o_.format == Gisformat::GeoPackage && !Stil(aus)) return false;
    // Drivers may hold back data until the dataset is closed, so reading the directory before this
    // could return incomplete files.
    if (!Schliessen(aus)) return false;
    aus.dateien = speicher_.Dateien(o_.datei);
    return true;
  }

 private:
  const char* Treiber() const {
    switch (o_.format) {
      case Gisformat::GeoPackage:
        return "GPKG";
      case Gisformat::Shapefile:
        return "ESRI Shapefile";
      case Gisformat::GeoJson:
        return "GeoJSON";
    }
    return "GPKG";
  }

  // The file name of a layer in the memory directory: the name given for
  // a GeoPackage; NAME_LAYER.EXT for a format of one layer a file.
  std::string Dateiname(const char* schicht, bool einzeln) const {
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole name is kept.
    std::string name = o_.datei.substr(o_.datei.rfind('/') + 1);
    if (!einzeln) return name;
    // The name needs an extension here, since substr at npos would throw. "out/netz.shp" is by now
    // "netz.shp" and becomes "netz_haltungen.shp" for the reaches.
    const std::size_t punkt = name.rfind('.');
    return name.substr(0, punkt) + "_" + schicht + name.substr(punkt);
  }

  // The dataset a layer goes into: the one GeoPackage, else a file of its
  // own.
  GDALDataset* Datensatz(const char* schicht, bool einzeln) {
    if (!daten_.empty() && !einzeln) return daten_.back();
    GDALDriver* treiber = GetGDALDriverManager()->GetDriverByName(Treiber());
    if (!treiber) return nullptr;
    // The zeros and GDT_Unknown ask for a dataset without raster bands, as suits vector layers. A
    // null result is not recorded; Schicht reports it.
    GDALDataset* d = treiber->Create(speicher_.Pfad(Dateiname(schicht, einzeln)).c_str(), 0, 0, 0,
                                     GDT_Unknown, nullptr);
    if (d) daten_.push_back(d);
    return d;
  }

  // The message must be taken before Schliessen, which resets GDAL's last error. Schliessen then
  // sees a reason already present and adds no second one.
  bool Gescheitert(Gisausgabe& aus, const std::string& was) {
    aus.fehler.push_back(was + " kann nicht geschrieben werden: " + gdal::Meldung() + ".");
    Schliessen(aus);
    return false;
  }

  // Creates one layer with its fields and fills it. All fields must exist before the first
  // feature, because a feature takes its columns from the layer's definition.
  bool Schicht(const char* schicht, bool einzeln, Gisausgabe& aus) {
    GDALDataset* d = Datensatz(schicht, einzeln);
    const bool haltungen = std::string_view(schicht) == Haltungsschicht;
    char** optionen = nullptr;
    if (o_.format == Gisformat::Shapefile)
      optionen = CSLSetNameValue(optionen, "ENCODING", "UTF-8");
    OGRLayer* l =
        d ? d->CreateLayer(schicht, bezug_.get(), haltungen ? wkbLineString : wkbPoint, optionen)
          : nullptr;
    CSLDestroy(optionen);
    // Covers a missing driver, a dataset that could not be created and a refused layer alike,
    // since d is null in the first two cases.
    if (!l) return Gescheitert(aus, std::string("Die Schicht ") + schicht);
    for (const Feld& f :
         haltungen ? std::span<const Feld>(Haltungsfelder) : std::span<const Feld>(Schachtfelder)) {
      OGRFieldDefn feld(f.name, f.typ);
      if (o_.format == Gisformat::Shapefile) {
        feld.SetWidth(f.breite);
        feld.SetPrecision(f.stellen);
      }
      feld.SetAlternativeName(f.bezeichnung);
      if (l->CreateField(&feld) != OGRERR_NONE)
        return Gescheitert(aus, std::string("Das Feld ") + f.name);
    }
    return haltungen ? Haltungen(l, aus) : Schaechte(l, aus);
  }

  bool Haltungen(OGRLayer* l, Gisausgabe& aus) {
    for (const Netzlage::Strecke& s : lage_.haltungen) {
      const Kanal& k = p_.Kanaele(s.kanal);
      // Dereferenced without a test: the reach numbers in lage_ were taken from the entries of
      // this same register by NetzlageAus.
      const Haltungsangaben& h = *r_.Kanal(s.kanal);
      OGRFeature m(l->GetLayerDefn());
      if (!h.haltung.empty()) m.SetField("name", h.haltung.c_str());
      m.SetField("kanal", s.kanal);
      m.SetField("schacht_o", h.schachtOben.c_str());
      m.SetField("schacht_u", h.schachtUnten.c_str());
      // Rounded rather than cut off, so that a diameter stored slightly below 0.3 m still gives
      // 300 and not 299.
      m.SetField("dn", static_cast<int>(std::lround(k.DN.wert() * Tausend)));
      m.SetField("laenge", Gerundet(k.Laenge.wert(), 2));
      m.SetField("gefaelle", Gerundet(k.Js.wert() * Tausend, 2));
      if (!h.material.empty()) m.SetField("material", h.material.c_str());
      m.SetField("kb", Gerundet(k.kb.wert() * Tausend, 2));
      m.SetField("qtr", Gerundet(k.Qtr.wert() * Tausend, 2));
      m.SetField("qgesamt", Gerundet(k.Qgesamt.wert() * Tausend, 2));
      m.SetField("qvoll", Gerundet(k.Qvoll.wert() * Tausend, 2));
      // The guards here and on the next line avoid a division by zero; the field then stays unset.
      if (k.Qvoll.wert() > 0) m.SetField("qg_qv", Gerundet(Auslastung(k.Qgesamt, k.Qvoll), 3));
      if (k.DN.wert() > 0) m.SetField("h_d", Gerundet(k.hges.wert() / k.DN.wert(), 3));
      m.SetField("v", Gerundet(k.vges.wert(), 2));
      if (auto b = o_.befunde.find(s.kanal); b != o_.befunde.end()) {
        // A copy, because the options are read-only and the text may be shortened for the
        // Shapefile.
        std::string text = b->second;
        if (o_.format == Gisformat::Shapefile && text.size() > ShapeTextBytes) {
          text = Gekuerzt(text, ShapeTextBytes);
          aus.hinweise.push_back("Die Befunde von Kanal " + std::to_string(s.kanal) +
                                 " sind im Shapefile auf 254 Bytes gekürzt (ein GeoPackage "
                                 "hält sie ganz).");
        }
        m.SetField("befunde", text.c_str());
      }
      OGRLineString linie;
      linie.addPoint(lage_.schaechte[s.oben].rechts, lage_.schaechte[s.oben].hoch);
      linie.addPoint(lage_.schaechte[s.unten].rechts, lage_.schaechte[s.unten].hoch);
      // SetGeometry clones the line, so the local object may go out of scope.
      m.SetGeometry(&linie);
      if (l->CreateFeature(&m) != OGRERR_NONE)
        return Gescheitert(aus, "Kanal " + std::to_string(s.kanal));
    }
    return true;
  }

  bool Schaechte(OGRLayer* l, Gisausgabe& aus) {
    // Counts by index because Schachtsohle identifies a manhole by its position in the list.
    for (std::size_t i = 0; i < lage_.schaechte.size(); ++i) {
      const Netzlage::Ort& o = lage_.schaechte[i];
      OGRFeature m(l->GetLayerDefn());
      m.SetField("name", o.schacht->name.c_str());
      if (o.schacht->deckel) m.SetField("deckel", Gerundet(o.schacht->deckel->wert(), 2));
      if (auto sohle = Schachtsohle(p_, lage_, i)) m.SetField("sohle", Gerundet(*sohle, 2));
      OGRPoint punkt(o.rechts, o.hoch);
      m.SetGeometry(&punkt);
      if (l->CreateFeature(&m) != OGRERR_NONE)
        return Gescheitert(aus, "Der Schacht " + o.schacht->name);
    }
    return true;
  }

  bool Stil(Gisausgabe& aus);

  // Closes every dataset even after one has failed. The list is emptied so that neither a second
  // call nor the destructor closes a dataset again.
  bool Schliessen(Gisausgabe& aus) {
    bool gut = true;
    for (GDALDataset* d : daten_)
      if (!gdal::Schliessen(d)) gut = false;
    daten_.clear();
    if (!gut && aus.fehler.empty())
      aus.fehler.push_back("Die Datei kann nicht geschrieben werden: " + gdal::Meldung() + ".");
    return gut;
  }

  const Projekt& p_;
  const Register& r_;
  const GisOptionen& o_;
  const Netzlage& lage_;
  gdal::Speicher speicher_;
  std::unique_ptr<OGRSpatialReference> bezug_;
  // The open datasets, owned here: one for a GeoPackage, otherwise one for each layer.
  std::vector<GDALDataset*> daten_;
};

// A colour of the site plan, "#4a78b5", as QGIS writes one: "74,120,181,255".
std::string Qgisfarbe(const char* farbe) {
  // Skips the leading # and reads six hex digits as one number: 4a78b5 shifted by 16 leaves 4a,
  // which is 74, by 8 and masked 78, which is 120, and the last byte b5 is 181.
  const unsigned long rgb = std::strtoul(farbe + 1, nullptr, 16);
  return std::to_string((rgb >> 16) & 0xFF) + "," + std::to_string((rgb >> 8) & 0xFF) + "," +
         std::to_string(rgb & 0xFF) + ",255";
}

// The style of the reaches as QGIS keeps it: graduated by qg_qv in the
// site plan's three classes and colours.
std::string Qgisstil(const Zahlform& form) {
  const auto zahl = [&form](long double x) { return Zahltext(x, 1, form.dezimalzeichen); };
  struct Klasse {
    const char* unten;
    const char* oben;
    std::string bezeichnung;
    const char* farbe;
  };
  // The bounds are fixed text with a decimal point, while the labels follow Reserve and the
  // project's decimal sign. If Reserve changes, both "0.9" bounds must change with it.
  const Klasse klassen[] = {
      {"0", "0.9", "Qg/Qv bis " + zahl(Reserve), FarbeInnerhalb},
      {"0.9", "1", "Qg/Qv über " + zahl(Reserve) + " bis " + zahl(1), FarbeUeberReserve},
      {"1", "1000000", "Qg/Qv über " + zahl(1) + " (überlastet)", FarbeUeberlastet},
  };
  // The attribute qg_qv must match the field name in Haltungsfelder, or the classes find no value
  // to sort by.
  std::string qml =
      "<!DOCTYPE qgis PUBLIC 'http://mrcc.com/qgis.dtd' 'SYSTEM'>\n"
      "<qgis version=\"3.22.0\" styleCategories=\"Symbology\">\n"
      " <renderer-v2 type=\"graduatedSymbol\" attr=\"qg_qv\" graduatedMethod=\"GraduatedColor\""
      " symbollevels=\"0\" forceraster=\"0\" enableorderby=\"0\">\n"
      "  <ranges>\n";
  // The labels go into XML attributes unescaped, so they must not contain quotation marks, < or &.
  for (std::size_t i = 0; i < std::size(klassen); ++i)
    qml += "   <range symbol=\"" + std::to_string(i) + "\" lower=\"" + klassen[i].unten +
           "\" upper=\"" + klassen[i].oben + "\" label=\"" + klassen[i].bezeichnung +
           "\" render=\"true\"/>\n";
  qml += "  </ranges>\n  <symbols>\n";
  // The symbol's name is the same running number the range above refers to; that number alone ties
  // a class to its colour.
  for (std::size_t i = 0; i < std::size(klassen); ++i)
    qml += "   <symbol type=\"line\" name=\"" + std::to_string(i) +
           "\" alpha=\"1\" clip_to_extent=\"1\" force_rhr=\"0\">\n"
           "    <layer class=\"SimpleLine\" enabled=\"1\" locked=\"0\" pass=\"0\">\n"
           "     <prop k=\"capstyle\" v=\"round\"/>\n"
           "     <prop k=\"line_color\" v=\"" +
           Qgisfarbe(klassen[i].farbe) +
           "\"/>\n"
           "     <prop k=\"line_style\" v=\"solid\"/>\n"
           "     <prop k=\"line_width\" v=\"0.8\"/>\n"
           "     <prop k=\"line_width_unit\" v=\"MM\"/>\n"
           "    </layer>\n"
           "   </symbol>\n";
  qml += "  </symbols>\n </renderer-v2>\n</qgis>\n";
  return qml;
}

// The table layer_styles of the GeoPackage as QGIS reads it when it opens
// a layer: one row, the reaches' style as their default.
bool Gisschreiber::Stil(Gisausgabe& aus) {
  // Registers the table as one of plain attributes, without geometry, and names its key column id.
  char** optionen = CSLSetNameValue(nullptr, "ASPATIAL_VARIANT", "GPKG_ATTRIBUTES");
  optionen = CSLSetNameValue(optionen, "FID", "id");
  OGRLayer* l = daten_.back()->CreateLayer("layer_styles", nullptr, wkbNone, optionen);
  CSLDestroy(optionen);
  if (!l) return Gescheitert(aus, "Der Stil der Haltungen");
  struct Spalte {
    const char* name;
    OGRFieldType typ;
    OGRFieldSubType untertyp;
  };
  const Spalte spalten[] = {
      {"f_table_catalog", OFTString, OFSTNone},
      {"f_table_schema", OFTString, OFSTNone},
      {"f_table_name", OFTString, OFSTNone},
      {"f_geometry_column", OFTString, OFSTNone},
      {"styleName", OFTString, OFSTNone},
      {"styleQML", OFTString, OFSTNone},
      {"styleSLD", OFTString, OFSTNone},
      {"useAsDefault", OFTInteger, OFSTBoolean},
      {"description", OFTString, OFSTNone},
      {"owner", OFTString, OFSTNone},
      {"ui", OFTString, OFSTNone},
      {"update_time", OFTDateTime, OFSTNone},
  };
  for (const Spalte& s : spalten) {
    OGRFieldDefn feld(s.name, s.typ);
    feld.SetSubType(s.untertyp);
    if (l->CreateField(&feld) != OGRERR_NONE) return Gescheitert(aus, "Der Stil der Haltungen");
  }
  OGRFeature m(l->GetLayerDefn());
  m.SetField("f_table_catalog", "");
  m.SetField("f_table_schema", "");
  m.SetField("f_table_name", Haltungsschicht);
  // Asks the layer for the name of its geometry column, so the row stays right if the driver picks
  // another name. This needs the reaches' layer to exist already.
  OGRLayer* haltungen = daten_.back()->GetLayerByName(Haltungsschicht);
  m.SetField("f_geometry_column", haltungen ? haltungen->GetGeometryColumn() : "geom");
  m.SetField("styleName", "Auslastung Qg/Qv");
  m.SetField("styleQML", Qgisstil(o_.zahlen).c_str());
  m.SetField("styleSLD", "");
  m.SetField("useAsDefault", 1);
  m.SetField("description", "Haltungen nach Qgesamt/Qvoll gefärbt, wie im Lageplan");
  m.SetField("owner", "");
  m.SetField("ui", "");
  const std::time_t jetzt = std::time(nullptr);
  std::tm t{};
  ::gmtime_r(&jetzt, &t);
  // std::tm counts years from 1900 and months from 0, so March 2024 is held as 124 and 2 and
  // written as 2024 and 3. The 100 is GDAL's flag for UTC, matching gmtime_r.
  m.SetField("update_time", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
             static_cast<float>(t.tm_sec), 100);
  if (l->CreateFeature(&m) != OGRERR_NONE) return Gescheitert(aus, "Der Stil der Haltungen");
  return true;
}

}  // namespace

namespace {

// The eastings as the layers' reference system holds them: a UTM easting
// with its zone in front, as surveys hand them, would put the network
// 32 000 km east in a GIS; it is written without the zone, with a note.
// False, with an error line for each manhole, where an easting lies
// outside its system.
bool OstwerteImBezug(const GisOptionen& o, Netzlage& lage, Gisausgabe& aus) {
  // Without a code, or with one that has no entry, the eastings stay as they are and writing goes
  // on.
  const Lagebezug* bezug = o.epsg ? LagebezugZumCode(*o.epsg) : nullptr;
  if (!bezug) return true;
  // One flag for all manholes, so the note appears once however many eastings were changed, and
  // only if none failed.
  bool abgezogen = false;
  for (Netzlage::Ort& ort : lage.schaechte) {
    std::string fehler;
    ort.rechts = static_cast<double>(OstwertImBezug(ort.rechts, *bezug, abgezogen, fehler));
    if (!fehler.empty())
      aus.fehler.push_back(OstwertFehler(ort.schacht->name, ort.rechts, fehler, *bezug));
  }
  if (abgezogen && aus.fehler.empty()) aus.hinweise.push_back(ZoneAbgezogenHinweis(*bezug));
  return aus.fehler.empty();
}

}  // namespace

Gisausgabe NetzAlsGis(const Projekt& p, const Register& r, const GisOptionen& o) {
  Gisausgabe aus;
  Netzlage lage;
  std::string fehler;
  if (!NetzlageAus(p, r, lage, fehler)) {
    aus.fehler.push_back(fehler);
    return aus;
  }
  if (!OstwerteImBezug(o, lage, aus)) return aus;
  // The temporary writer is destroyed at the end of this statement, which removes the memory
  // directory and restores GDAL's error handler; the bytes in aus are copies. The returned bool
  // can be ignored because each failure also leaves a line in aus.fehler.
  Gisschreiber(p, r, o, lage).Schreiben(aus);
  // Keeps the rule that a result carries either files or errors, never both.
  if (!aus.fehler.empty()) aus.dateien.clear();
  return aus;
}

}  // namespace kanalnetz::plan
