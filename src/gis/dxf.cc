// The site plan as a DXF drawing, written through GDAL's DXF driver into
// its memory file system.
#include <cpl_conv.h>
#include <cpl_vsi.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <numbers>

#include "drawing/auslastung.h"
#include "drawing/lageplan.h"
#include "files/arbeitsdateien.h"
#include "gis/gdalspeicher.h"
#include "gis/gis.h"

namespace kanalnetz::plan {

namespace {

// The drawing's layers.
constexpr const char* EbeneHaltungen = "Haltungen";
constexpr const char* EbeneSchaechte = "Schaechte";
constexpr const char* EbeneBeschriftung = "Beschriftung";
constexpr const char* EbeneFliessrichtung = "Fliessrichtung";
constexpr const char* BlockSchacht = "Schacht";

// The sizes on paper, in mm: the text, the manhole's circle, the arrow.
constexpr double TextMm = 2.5, SchachtMm = 3.0, PfeilMm = 3.0;

// A text that DXF text takes as its own formatting: a brace groups, "%%"
// begins a special character (%%c the diameter sign).
bool Formatiert(std::string_view text) {
  return text.find_first_of("{}") != std::string_view::npos ||
         text.find("%%") != std::string_view::npos;
}

// The text within the quotes of a LABEL of GDAL's style string.
std::string Stiltext(std::string_view text) {
  std::string t;
  for (char c : text) {
    if (c == '"' || c == '\\') t += '\\';
    t += c;
  }
  return t;
}

// GDAL's header template of the drawing with its units set to metres
// ($INSUNITS 6, $MEASUREMENT 1, metric): the coordinates are metres. The
// template as it is where GDAL's has no such line.
std::string Kopfvorlage() {
  const char* pfad = CPLFindFile("GDAL", "header.dxf");
  std::string text;
  if (VSILFILE* f = pfad ? VSIFOpenL(pfad, "rb") : nullptr) {
    char puffer[4096];
    for (std::size_t n; (n = VSIFReadL(puffer, 1, sizeof puffer, f)) > 0;) text.append(puffer, n);
    VSIFCloseL(f);
  }
  for (const auto& [variable, wert] :
       {std::pair{"$INSUNITS", "6"}, std::pair{"$MEASUREMENT", "1"}}) {
    const std::size_t name = text.find(std::string(variable) + "\n");
    if (name == std::string::npos) continue;
    // The group code's line, then the value's line.
    const std::size_t code = text.find('\n', name);
    const std::size_t anfang = code == std::string::npos ? code : text.find('\n', code + 1);
    const std::size_t ende = anfang == std::string::npos ? anfang : text.find('\n', anfang + 1);
    if (ende == std::string::npos) continue;
    text.replace(anfang + 1, ende - anfang - 1, std::string("     ") + wert);
  }
  return text;
}

class Dxfschreiber {
 public:
  Dxfschreiber(const Projekt& p, const Register& r, const DxfOptionen& o, const Netzlage& lage)
      : p_(p), r_(r), o_(o), lage_(lage), m_(static_cast<double>(o.massstab) / 1000) {}

  bool Schreiben(const std::string& datei, Gisausgabe& aus) {
    gdal::Speicher vorlage;
    const std::string kopf = vorlage.Pfad("kopf.dxf");
    if (VSILFILE* f = VSIFOpenL(kopf.c_str(), "wb")) {
      const std::string text = Kopfvorlage();
      VSIFWriteL(text.data(), 1, text.size(), f);
      VSIFCloseL(f);
    }
    GDALDriver* treiber = GetGDALDriverManager()->GetDriverByName("DXF");
    char** optionen = CSLSetNameValue(nullptr, "HEADER", kopf.c_str());
    GDALDataset* d =
        treiber ? treiber->Create(speicher_.Pfad(datei.substr(datei.rfind('/') + 1)).c_str(), 0, 0,
                                  0, GDT_Unknown, optionen)
                : nullptr;
    CSLDestroy(optionen);
    bool gut = d && Bloecke(d) && Zeichnen(d);
    if (d && !gdal::Schliessen(d)) gut = false;
    if (!gut) {
      aus.fehler.push_back("Die Zeichnung kann nicht geschrieben werden: " + gdal::Meldung() + ".");
      return false;
    }
    aus.dateien = speicher_.Dateien(datei);
    return true;
  }

 private:
  // The block of a manhole: its circle about the insertion point.
  bool Bloecke(GDALDataset* d) {
    OGRLayer* l = d->CreateLayer("blocks", nullptr, wkbUnknown, nullptr);
    if (!l) return false;
    OGRFieldDefn block("Block", OFTString);
    if (l->CreateField(&block) != OGRERR_NONE) return false;
    OGRFeature m(l->GetLayerDefn());
    m.SetField("Block", BlockSchacht);
    const double r = SchachtMm / 2 * m_;
    OGRCircularString kreis;
    kreis.addPoint(r, 0);
    kreis.addPoint(-r, 0);
    kreis.addPoint(r, 0);
    m.SetGeometry(&kreis);
    return l->CreateFeature(&m) == OGRERR_NONE;
  }

  bool Zeichnen(GDALDataset* d) {
    l_ = d->CreateLayer("entities", nullptr, wkbUnknown, nullptr);
    if (!l_) return false;
    for (const char* name : {"Layer", "BlockName"}) {
      OGRFieldDefn feld(name, OFTString);
      if (l_->CreateField(&feld) != OGRERR_NONE) return false;
    }
    for (const Netzlage::Strecke& s : lage_.haltungen)
      if (!Haltung(s)) return false;
    for (const Netzlage::Ort& o : lage_.schaechte) {
      OGRFeature m(l_->GetLayerDefn());
      m.SetField("BlockName", BlockSchacht);
      OGRPoint punkt(o.rechts, o.hoch);
      const double a = SchachtMm / 2 * m_ * 1.2;
      if (!Setzen(m, EbeneSchaechte, punkt) ||
          !Text(o.schacht->name, o.rechts + a, o.hoch + a, 0, 1, TextMm))
        return false;
    }
    return Legende();
  }

  bool Setzen(OGRFeature& m, const char* ebene, const OGRGeometry& g,
              const std::string& stil = {}) {
    m.SetField("Layer", ebene);
    m.SetGeometry(&g);
    if (!stil.empty()) m.SetStyleString(stil.c_str());
    return l_->CreateFeature(&m) == OGRERR_NONE;
  }

  // A text of `mm` on paper at (x, y), turned by `grad` counter-clockwise,
  // held at its anchor `anker` (GDAL's LABEL: 1 lower left, 2 lower
  // middle, 7 upper left).
  bool Text(const std::string& text, double x, double y, double grad, int anker, double mm) {
    OGRFeature m(l_->GetLayerDefn());
    char zahlen[96];
    std::snprintf(zahlen, sizeof zahlen, "\",s:%.3fg,a:%.2f,p:%d,c:#000000)", mm * m_, grad, anker);
    return Setzen(m, EbeneBeschriftung, OGRPoint(x, y),
                  "LABEL(f:\"Arial\",t:\"" + Stiltext(text) + zahlen);
  }

  std::string Zahl(long double x, int stellen) const {
    return Zahltext(x, stellen, o_.zahlen.dezimalzeichen);
  }

  // A reach: its line, its flow arrow and its label along it, read from
  // the left: the designation above the line, DN, slope and length below.
  bool Haltung(const Netzlage::Strecke& s) {
    const Kanal& k = p_.Kanaele(s.kanal);
    const Netzlage::Ort &a = lage_.schaechte[s.oben], &b = lage_.schaechte[s.unten];
    OGRFeature linie(l_->GetLayerDefn());
    OGRLineString strich;
    strich.addPoint(a.rechts, a.hoch);
    strich.addPoint(b.rechts, b.hoch);
    if (!Setzen(linie, EbeneHaltungen, strich, std::string("PEN(c:") + Auslastungsfarbe(k) + ")"))
      return false;
    const double dx = b.rechts - a.rechts, dy = b.hoch - a.hoch, l = std::hypot(dx, dy);
    if (l <= 0) return true;
    const double ux = dx / l, uy = dy / l, mx = (a.rechts + b.rechts) / 2,
                 my = (a.hoch + b.hoch) / 2;
    const double p = PfeilMm * m_;
    if (l > 3 * p) {
      OGRLinearRing ring;
      ring.addPoint(mx + p / 2 * ux, my + p / 2 * uy);
      ring.addPoint(mx - p / 2 * ux - p / 3 * uy, my - p / 2 * uy + p / 3 * ux);
      ring.addPoint(mx - p / 2 * ux + p / 3 * uy, my - p / 2 * uy - p / 3 * ux);
      ring.closeRings();
      OGRPolygon pfeil;
      pfeil.addRing(&ring);
      OGRFeature m(l_->GetLayerDefn());
      if (!Setzen(m, EbeneFliessrichtung, pfeil, "BRUSH(fc:#222222)")) return false;
    }
    double grad = std::atan2(dy, dx) * 180 / std::numbers::pi;
    if (grad > 90) grad -= 180;
    if (grad <= -90) grad += 180;
    const double bogen = grad * std::numbers::pi / 180, abstand = TextMm * 0.6 * m_;
    const Haltungsangaben* h = r_.Kanal(s.kanal);
    const std::string name =
        h && !h->haltung.empty() ? h->haltung : "Kanal " + std::to_string(s.kanal);
    const std::string werte = "DN " + Fest(k.DN.wert() * Tausend, 0, 0) + " · " +
                              Zahl(k.Js.wert() * Tausend, 2) + " ‰ · " + Zahl(k.Laenge.wert(), 2) +
                              " m";
    const double nx = -std::sin(bogen) * abstand, ny = std::cos(bogen) * abstand;
    return Text(name, mx + nx, my + ny, grad, 2, TextMm) &&
           Text(werte, mx - nx, my - ny, grad, 8, TextMm);
  }

  // Below the network: the title, the reference system and the key.
  bool Legende() {
    double x = 1e300, y = 1e300;
    for (const Netzlage::Ort& o : lage_.schaechte) {
      x = std::min(x, o.rechts);
      y = std::min(y, o.hoch);
    }
    std::string bezug = "Lagebezug: ";
    if (r_.epsg) {
      bezug += "EPSG:" + std::to_string(*r_.epsg);
      if (std::string_view n = Bezugssystemname(*r_.epsg); !n.empty())
        bezug += " (" + std::string(n) + ")";
    } else {
      bezug += "nicht angegeben";
    }
    const std::string zeilen[] = {
        "Lageplan " + o_.titel,
        bezug + " · Texthöhen für den Maßstab 1:" + Fest(o_.massstab, 0, 0),
        "Beschriftung: Haltung · DN [mm] · Gefälle [‰] · Länge [m]",
        "Farben: Qg/Qv bis " + Zahl(Reserve, 1) + ", über " + Zahl(Reserve, 1) + " bis " +
            Zahl(1, 1) + ", über " + Zahl(1, 1) + " (überlastet)",
    };
    y -= 4 * TextMm * m_;
    for (std::size_t i = 0; i < std::size(zeilen); ++i) {
      const double mm = i == 0 ? TextMm * 1.6 : TextMm;
      if (!Text(zeilen[i], x, y, 0, 7, mm)) return false;
      y -= mm * 1.6 * m_;
    }
    return true;
  }

  const Projekt& p_;
  const Register& r_;
  const DxfOptionen& o_;
  const Netzlage& lage_;
  const double m_;  // metres in the drawing for a mm on paper
  gdal::Speicher speicher_;
  OGRLayer* l_ = nullptr;
};

}  // namespace

Gisausgabe LageplanAlsDxf(const Projekt& p, const Register& r, const std::string& datei,
                          const DxfOptionen& o) {
  Gisausgabe aus;
  Netzlage lage;
  std::string fehler;
  if (!NetzlageAus(p, r, lage, fehler)) {
    aus.fehler.push_back(fehler);
    return aus;
  }
  std::vector<std::string> namen = {o.titel};
  for (const Netzlage::Ort& s : lage.schaechte) namen.push_back(s.schacht->name);
  for (const Netzlage::Strecke& s : lage.haltungen) namen.push_back(r.Kanal(s.kanal)->haltung);
  for (const std::string& n : namen)
    if (Formatiert(n))
      aus.fehler.push_back("\"" + n +
                           "\" hält \"{\", \"}\" oder \"%%\", die ein DXF-Text als Formatierung "
                           "liest: der Name stünde in der Zeichnung anders da.");
  if (!aus.fehler.empty()) return aus;
  Dxfschreiber(p, r, o, lage).Schreiben(datei, aus);
  return aus;
}

}  // namespace kanalnetz::plan
