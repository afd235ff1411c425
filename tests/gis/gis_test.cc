// The network for GIS and CAD, read back by GDAL's own reader, ogrinfo:
// the GeoPackage, Shapefile and GeoJSON layers at the manholes'
// coordinates of the tables, with their fields and reference system, the
// QGIS style in the GeoPackage, and the DXF site plan's layers, texts and
// code page. The design values are compared with the design table that
// `kanalplan csv` writes of the same project, at the decimals it shows; the
// places and names with the tables the project was designed from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "register/projektdatei.h"
#include "support/entwurfsnetz.h"
#include "support/lauf.h"

namespace kanalnetz::test {
namespace {

// One feature as ogrinfo prints it: field name to value, its geometry
// under "WKT", its style under "Style".
using Merkmal = std::map<std::string, std::string>;

std::vector<Merkmal> Lesen(const std::vector<std::string>& argumente) {
  std::vector<std::string> aufruf = {"ogrinfo", "-ro", "-al", "-q"};
  aufruf.insert(aufruf.end(), argumente.begin(), argumente.end());
  Ergebnis e = LaufBefehl("/usr/bin/env", aufruf);
  EXPECT_EQ(e.code, 0) << e.fehler;
  std::vector<Merkmal> merkmale;
  std::size_t a = 0;
  while (a < e.ausgabe.size()) {
    std::size_t ende = e.ausgabe.find('\n', a);
    if (ende == std::string::npos) ende = e.ausgabe.size();
    const std::string zeile = e.ausgabe.substr(a, ende - a);
    a = ende + 1;
    if (zeile.rfind("OGRFeature(", 0) == 0) {
      merkmale.emplace_back();
      continue;
    }
    if (merkmale.empty() || zeile.rfind("  ", 0) != 0) continue;
    const std::string inhalt = zeile.substr(2);
    if (inhalt.rfind("Style = ", 0) == 0) {
      merkmale.back()["Style"] = inhalt.substr(8);
    } else if (inhalt.rfind("POINT", 0) == 0 || inhalt.rfind("LINESTRING", 0) == 0 ||
               inhalt.rfind("POLYGON", 0) == 0) {
      merkmale.back()["WKT"] = inhalt;
    } else if (const std::size_t klammer = inhalt.find(" ("), gleich = inhalt.find(") = ");
               klammer != std::string::npos && gleich != std::string::npos) {
      merkmale.back()[inhalt.substr(0, klammer)] = inhalt.substr(gleich + 4);
    }
  }
  return merkmale;
}

// The numbers of a text in order ("LINESTRING (1 2,3 4)": 1, 2, 3, 4).
std::vector<double> Zahlen(const std::string& text) {
  std::vector<double> z;
  for (const char* c = text.c_str(); *c;) {
    char* ende = nullptr;
    const double x = std::strtod(c, &ende);
    if (ende != c && (std::isdigit(static_cast<unsigned char>(*c)) || *c == '-')) {
      z.push_back(x);
      c = ende;
    } else {
      ++c;
    }
  }
  return z;
}

// The lines of a table split at `trenner`, the header's names as keys.
std::vector<std::map<std::string, std::string>> Tabelle(const std::string& text, char trenner) {
  std::vector<std::vector<std::string>> zeilen;
  std::size_t a = 0;
  while (a < text.size()) {
    std::size_t ende = text.find('\n', a);
    if (ende == std::string::npos) ende = text.size();
    std::vector<std::string> felder(1);
    for (char c : text.substr(a, ende - a)) {
      if (c == trenner) {
        felder.emplace_back();
      } else if (c != '\r') {
        felder.back() += c;
      }
    }
    zeilen.push_back(felder);
    a = ende + 1;
  }
  std::vector<std::map<std::string, std::string>> tabelle;
  for (std::size_t i = 1; i < zeilen.size(); ++i) {
    std::map<std::string, std::string> z;
    for (std::size_t k = 0; k < zeilen[0].size() && k < zeilen[i].size(); ++k)
      z[zeilen[0][k]] = zeilen[i][k];
    tabelle.push_back(z);
  }
  return tabelle;
}

double Zahl(std::string text) {
  for (char& c : text) c = c == ',' ? '.' : c;
  return std::strtod(text.c_str(), nullptr);
}

// The manholes of the tables: name to easting, northing and cover.
std::map<std::string, std::vector<double>> Schaechte() {
  std::map<std::string, std::vector<double>> s;
  for (const auto& z : Tabelle(SchachtnetzSchaechte, ';'))
    s[z.at("Schacht")] = {Zahl(z.at("Rechtswert")), Zahl(z.at("Hochwert")), Zahl(z.at("Deckel"))};
  return s;
}

class Gis : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Vorhanden("ogrinfo")) GTEST_SKIP() << "ogrinfo fehlt (apt-get install gdal-bin)";
    SchreibeDatei("offen.regeln", OffeneRegeln);
    SchreibeDatei("namen.csv", SchachtnetzNurNamen());
    SchreibeDatei("schaechte.csv", SchachtnetzSchaechte);
    Ergebnis e = Kanalplan({"entwerfen", "netz", "namen.csv", "--schaechte", "schaechte.csv",
                            "--epsg", "25832", "--regeln", "offen.regeln"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    Ergebnis csv = Kanalplan({"csv", "netz", "--dezimalpunkt"});
    ASSERT_EQ(csv.code, 0) << csv.fehler;
    for (const auto& z : Tabelle(csv.ausgabe, ',')) tabelle_[z.at("Haltung")] = z;
    ASSERT_EQ(tabelle_.size(), 12u);
  }

  // The reaches of a layer read back: each at its manholes' coordinates,
  // with the values of the design table.
  void HaltungenPruefen(const std::vector<Merkmal>& haltungen, double abzug = 0) {
    const auto schaechte = Schaechte();
    ASSERT_EQ(haltungen.size(), 12u);
    std::set<std::string> namen;
    for (const Merkmal& m : haltungen) {
      const std::string& name = m.at("name");
      SCOPED_TRACE(name);
      namen.insert(name);
      const auto& z = tabelle_.at(name);
      EXPECT_EQ(m.at("kanal"), z.at("Kanal"));
      EXPECT_EQ(m.at("schacht_o"), z.at("Schacht_oben"));
      EXPECT_EQ(m.at("schacht_u"), z.at("Schacht_unten"));
      EXPECT_EQ(m.at("material"), z.at("Material"));
      const auto& o = schaechte.at(m.at("schacht_o"));
      const auto& u = schaechte.at(m.at("schacht_u"));
      EXPECT_EQ(Zahlen(m.at("WKT")), (std::vector<double>{o[0] - abzug, o[1], u[0] - abzug, u[1]}));
      const std::pair<const char*, const char*> gleich[] = {
          {"dn", "DN [mm]"},        {"laenge", "Laenge [m]"}, {"gefaelle", "Js [‰]"},
          {"kb", "kb [mm]"},        {"qtr", "Qtr [l/s]"},     {"qgesamt", "Qgesamt [l/s]"},
          {"qvoll", "Qvoll [l/s]"}, {"qg_qv", "Qg/Qv [-]"},   {"v", "vges [m/s]"},
      };
      for (const auto& [feld, spalte] : gleich)
        EXPECT_DOUBLE_EQ(Zahl(m.at(feld)), Zahl(z.at(spalte))) << feld;
      // The table shows hges in whole millimetres.
      EXPECT_NEAR(Zahl(m.at("h_d")), Zahl(z.at("hges [mm]")) / Zahl(z.at("DN [mm]")),
                  0.5 / Zahl(z.at("DN [mm]")) + 0.0005);
    }
    EXPECT_EQ(namen.size(), 12u);
  }

  // The manholes of a layer read back: at their coordinates with their
  // cover; the invert the lowest of the reaches' inverts there.
  void SchaechtePruefen(const std::vector<Merkmal>& gelesen, double abzug = 0) {
    const auto schaechte = Schaechte();
    ASSERT_EQ(gelesen.size(), schaechte.size());
    std::map<std::string, double> sohle;
    for (const auto& [name, z] : tabelle_)
      for (const auto& [schacht, spalte] : {std::pair{"Schacht_oben", "Sohl_o [m ü. NN]"},
                                            std::pair{"Schacht_unten", "Sohl_u [m ü. NN]"}}) {
        const double h = Zahl(z.at(spalte));
        auto [wo, neu] = sohle.emplace(z.at(schacht), h);
        if (!neu) wo->second = std::min(wo->second, h);
      }
    for (const Merkmal& m : gelesen) {
      const std::string& name = m.at("name");
      SCOPED_TRACE(name);
      const auto& s = schaechte.at(name);
      EXPECT_EQ(Zahlen(m.at("WKT")), (std::vector<double>{s[0] - abzug, s[1]}));
      EXPECT_DOUBLE_EQ(Zahl(m.at("deckel")), s[2]);
      EXPECT_DOUBLE_EQ(Zahl(m.at("sohle")), sohle.at(name));
    }
  }

  TempVerzeichnis dir_;
  std::map<std::string, std::map<std::string, std::string>> tabelle_;
};

// Each format read back: its files, both layers at the coordinates with
// their fields, and the reference system of the project or of --epsg.
TEST_F(Gis, JedesFormatMitFeldernUndLagebezug) {
  struct Fall {
    std::vector<std::string> aufruf;
    std::set<std::string> dateien;
    // What ogrinfo opens for each layer: the file, and the layer in a file
    // of more.
    std::vector<std::string> haltungen, schaechte;
    const char* bezug;  // the system's name as GDAL's WKT gives it
    // The zone that stood in front of the manholes' eastings (32500000 in
    // ETRS89 / UTM 32N) and is taken off, with its note; none where the
    // system keeps it (EPSG:4647, the zone-prefixed form).
    double abzug;
  };
  const std::string hinweis =
      "kanalplan: Hinweis: Rechtswerte ohne die Zone 32 davor geschrieben, wie ETRS89_UTM32 sie "
      "führt.\n";
  const std::vector<Fall> faelle = {
      {{"-o", "netz.gpkg"},
       {"netz.gpkg"},
       {"netz.gpkg", "haltungen"},
       {"netz.gpkg", "schaechte"},
       "ETRS89 / UTM zone 32N",
       32e6},
      {{"-o", "netz.shp"},
       {"netz_haltungen.shp", "netz_haltungen.shx", "netz_haltungen.dbf", "netz_haltungen.prj",
        "netz_haltungen.cpg", "netz_schaechte.shp", "netz_schaechte.shx", "netz_schaechte.dbf",
        "netz_schaechte.prj", "netz_schaechte.cpg"},
       {"netz_haltungen.shp"},
       {"netz_schaechte.shp"},
       "ETRS89 / UTM zone 32N",
       32e6},
      {{"-o", "aus/Netz.GeoJSON", "--epsg", "4647"},
       {"aus/Netz_haltungen.GeoJSON", "aus/Netz_schaechte.GeoJSON"},
       {"aus/Netz_haltungen.GeoJSON"},
       {"aus/Netz_schaechte.GeoJSON"},
       "ETRS89 / UTM zone 32N (zE-N)",
       0},
  };
  std::filesystem::create_directory("aus");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.aufruf[1]);
    const std::set<std::string> vorher = Verzeichnisinhalt();
    std::vector<std::string> aufruf = {"gis", "netz"};
    aufruf.insert(aufruf.end(), f.aufruf.begin(), f.aufruf.end());
    Ergebnis e = Kanalplan(aufruf);
    ASSERT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(e.fehler, f.abzug ? hinweis : "");
    EXPECT_EQ(e.ausgabe, "");
    std::set<std::string> neu;
    for (const std::string& n : Verzeichnisinhalt())
      if (!vorher.count(n)) neu.insert(n);
    for (const std::string& n : Verzeichnisinhalt("aus")) neu.insert("aus/" + n);
    EXPECT_EQ(neu, f.dateien);
    HaltungenPruefen(Lesen(f.haltungen), f.abzug);
    SchaechtePruefen(Lesen(f.schaechte), f.abzug);
    for (const std::string& datei : {f.haltungen[0], f.schaechte[0]}) {
      Ergebnis so = LaufBefehl("/usr/bin/env", {"ogrinfo", "-ro", "-so", "-al", datei});
      EXPECT_NE(so.ausgabe.find(std::string("PROJCRS[\"") + f.bezug + "\""), std::string::npos)
          << so.ausgabe;
    }
  }
}

// The GeoPackage's style: the row QGIS reads for the reaches' layer, and
// its three classes of Qg/Qv in the colours of the site plan (#4a78b5,
// #e08a00, #c00000 as QGIS writes them).
TEST_F(Gis, GeoPackageHaeltDenQgisStil) {
  ASSERT_EQ(Kanalplan({"gis", "netz", "-o", "netz.gpkg"}).code, 0);
  const std::vector<Merkmal> stile = Lesen({"netz.gpkg", "layer_styles"});
  ASSERT_EQ(stile.size(), 1u);
  const Merkmal& s = stile.front();
  EXPECT_EQ(s.at("f_table_name"), "haltungen");
  EXPECT_EQ(s.at("f_geometry_column"), "geom");
  EXPECT_EQ(s.at("useAsDefault"), "1");
  Ergebnis qml = LaufBefehl("/usr/bin/env", {"ogrinfo", "-ro", "-q", "netz.gpkg", "-sql",
                                             "SELECT styleQML FROM layer_styles"});
  const std::size_t an = qml.ausgabe.find("<qgis");
  ASSERT_NE(an, std::string::npos) << qml.ausgabe;
  const std::size_t ende = qml.ausgabe.find("</qgis>", an);
  ASSERT_NE(ende, std::string::npos);
  SchreibeDatei("stil.qml", qml.ausgabe.substr(an, ende + 7 - an));
  if (!Vorhanden("xmllint")) GTEST_SKIP() << "xmllint fehlt";
  const auto xpath = [](const std::string& ausdruck) {
    std::string wert =
        LaufBefehl("/usr/bin/env", {"xmllint", "--xpath", ausdruck, "stil.qml"}).ausgabe;
    if (!wert.empty() && wert.back() == '\n') wert.pop_back();
    return wert;
  };
  EXPECT_EQ(xpath("string(//renderer-v2/@type)"), "graduatedSymbol");
  EXPECT_EQ(xpath("string(//renderer-v2/@attr)"), "qg_qv");
  const std::vector<std::vector<std::string>> klassen = {
      {"0", "0.9", "Qg/Qv bis 0,9", "74,120,181,255"},
      {"0.9", "1", "Qg/Qv über 0,9 bis 1,0", "224,138,0,255"},
      {"1", "1000000", "Qg/Qv über 1,0 (überlastet)", "192,0,0,255"},
  };
  for (std::size_t i = 0; i < klassen.size(); ++i) {
    const std::string r = "//range[" + std::to_string(i + 1) + "]";
    EXPECT_EQ(xpath("string(" + r + "/@lower)"), klassen[i][0]);
    EXPECT_EQ(xpath("string(" + r + "/@upper)"), klassen[i][1]);
    EXPECT_EQ(xpath("string(" + r + "/@label)"), klassen[i][2]);
    EXPECT_EQ(xpath("string(//symbol[@name=" + r + "/@symbol]//prop[@k='line_color']/@v)"),
              klassen[i][3]);
  }
}

// The findings of the check, with the rules of --regeln, stand in the
// reach's field as the check writes them, with the rule's short name.
TEST_F(Gis, BefundeImFeldDerHaltung) {
  std::string streng = OffeneRegeln;
  streng.replace(streng.find("mindestueberdeckung = 0"), 23, "mindestueberdeckung = 5");
  SchreibeDatei("streng.regeln", streng);
  ASSERT_EQ(Kanalplan({"gis", "netz", "-o", "netz.gpkg", "--regeln", "streng.regeln"}).code, 0);
  for (const Merkmal& m : Lesen({"netz.gpkg", "haltungen"})) {
    SCOPED_TRACE(m.at("name"));
    EXPECT_NE(m.at("befunde").find("[mindestueberdeckung]"), std::string::npos) << m.at("befunde");
    EXPECT_EQ(m.at("befunde").find("Kanal "), std::string::npos) << "without the line's lead";
  }
  ASSERT_EQ(Kanalplan({"gis", "netz", "-o", "offen.gpkg", "--regeln", "offen.regeln"}).code, 0);
  for (const Merkmal& m : Lesen({"offen.gpkg", "haltungen"}))
    EXPECT_EQ(m.at("befunde"), "(null)") << m.at("name");
}

// The refusals: each says why on standard error, exit 2, and writes no file.
TEST_F(Gis, AbgelehntOhneDatei) {
  // A project of the same network without the manholes' table: names, no
  // places.
  SchreibeDatei("ohne.csv", SchachtnetzNurNamen());
  ASSERT_EQ(Kanalplan({"entwerfen", "ohne", "ohne.csv", "--regeln", "offen.regeln"}).code, 0);
  // One manhole without coordinates in the project's file.
  for (const char* datei : {"netz.SEQ", "netz.DAT"})
    SchreibeDatei(std::string("teils") + (datei + 4), LiesDatei(datei));
  plan::Register r;
  std::string grund;
  ASSERT_TRUE(plan::RegisterLesen(LiesDatei("netz.kanalplan.json"), r, grund)) << grund;
  for (plan::Schacht& s : r.schaechte)
    if (s.name == "S07") s.rechtswert.reset();
  r.paar.reset();
  SchreibeDatei("teils.kanalplan.json", plan::RegisterText(r));
  struct Fall {
    std::vector<std::string> aufruf;
    std::string meldung;
  };
  const std::vector<Fall> faelle = {
      {{"gis", "ohne", "-o", "x.gpkg"},
       "kanalplan: Ohne Koordinaten: Schächte S01, S02, S03, S04, S05, S06, S07, S10, S11, S20, "
       "S30, S31, S40; die Schächte brauchen Rechts- und Hochwert (kanalplan entwerfen "
       "--schaechte).\n"},
      {{"gis", "teils", "-o", "x.gpkg"},
       "kanalplan: Ohne Koordinaten: Schacht S07; die Schächte brauchen Rechts- und Hochwert "
       "(kanalplan entwerfen --schaechte).\n"},
      {{"lageplan", "teils", "-o", "x.dxf"},
       "kanalplan: Ohne Koordinaten: Schacht S07; die Schächte brauchen Rechts- und Hochwert "
       "(kanalplan entwerfen --schaechte).\n"},
      {{"gis", "netz", "-o", "x.kml"},
       "kanalplan: Die Endung von x.kml nennt kein Format: .gpkg (GeoPackage), .shp (Shapefile) "
       "oder .geojson.\n"},
      {{"gis", "netz"},
       "kanalplan: gis schreibt in eine Datei: -o DATEI.gpkg, .shp oder .geojson.\n"},
      {{"gis", "netz", "-o", "x.gpkg", "--epsg", "1100"}, "kanalplan: EPSG:1100 ist kein "},
      // Eastings of UTM 32 with its zone are no Gauss-Krüger eastings of
      // strip 3: a GIS would place the network 29 000 km east.
      {{"gis", "netz", "-o", "x.gpkg", "--epsg", "31467"},
       "kanalplan: Schacht S01: der Rechtswert 32500000.000 liegt nicht im Streifen 3, der "
       "Lagebezug ist DE_DHDN_3GK3 (EPSG:31467); bitte --epsg oder die Koordinaten prüfen.\n"},
      {{"gis", "netz", "-o", "x.gpkg", "--epsg", "utm"},
       "kanalplan: \"utm\" nach --epsg ist kein gültiger EPSG-Code"},
      {{"gis", "netz", "-o", "netz.DAT"}, "kanalplan: Die Endung von netz.DAT nennt kein Format"},
  };
  const std::map<std::string, std::string> vorher = Dateien();
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.aufruf[1] + " " + (f.aufruf.size() > 3 ? f.aufruf[3] : ""));
    Ergebnis e = Kanalplan(f.aufruf);
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.fehler.substr(0, f.meldung.size()), f.meldung) << e.fehler;
    EXPECT_EQ(e.ausgabe, "");
    EXPECT_EQ(Dateien(), vorher);
  }
}

// All files of a layer per file replaced together or none: a companion
// file that cannot be replaced (a directory of its name) leaves every file
// as it was, no temporary file behind.
TEST_F(Gis, AlleDateienOderKeine) {
  std::filesystem::create_directory("netz_schaechte.dbf");
  const std::set<std::string> vorher = Verzeichnisinhalt();
  Ergebnis e = Kanalplan({"gis", "netz", "-o", "netz.shp"});
  EXPECT_EQ(e.code, 2);
  EXPECT_NE(e.fehler.find("nicht geschrieben werden"), std::string::npos) << e.fehler;
  EXPECT_EQ(Verzeichnisinhalt(), vorher);
}

// The DXF site plan read back: each reach a line on its layer at the
// manholes' coordinates, each manhole the block Schacht inserted at its
// place, the labels as text, an arrow on each reach; in metres.
TEST_F(Gis, DxfLageplanAnDenKoordinaten) {
  Ergebnis e = Kanalplan({"lageplan", "netz", "-o", "netz.dxf"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_EQ(e.ausgabe, "");
  const auto schaechte = Schaechte();
  std::map<std::string, std::vector<Merkmal>> ebenen;
  for (Merkmal& m : Lesen({"--config", "DXF_INLINE_BLOCKS", "FALSE", "netz.dxf", "entities"}))
    ebenen[m.at("Layer")].push_back(m);
  std::set<std::string> ebenennamen;
  for (const auto& [name, m] : ebenen) ebenennamen.insert(name);
  EXPECT_EQ(ebenennamen,
            (std::set<std::string>{"Beschriftung", "Fliessrichtung", "Haltungen", "Schaechte"}));

  std::set<std::vector<double>> linien, soll;
  for (const Merkmal& m : ebenen["Haltungen"]) linien.insert(Zahlen(m.at("WKT")));
  for (const Haltungszeile& h : Schachtnetz()) {
    const auto &o = schaechte.at(h.oben), &u = schaechte.at(h.unten);
    soll.insert({o[0], o[1], u[0], u[1]});
  }
  EXPECT_EQ(linien, soll);

  std::set<std::vector<double>> orte, sollOrte;
  for (const Merkmal& m : ebenen["Schaechte"]) {
    EXPECT_EQ(m.at("BlockName"), "Schacht");
    orte.insert(Zahlen(m.at("WKT")));
  }
  for (const auto& [name, s] : schaechte) sollOrte.insert({s[0], s[1], 0});
  EXPECT_EQ(orte, sollOrte);

  std::set<std::string> texte;
  for (const Merkmal& m : ebenen["Beschriftung"]) texte.insert(m.at("Text"));
  for (const Haltungszeile& h : Schachtnetz()) {
    EXPECT_TRUE(texte.count(h.name)) << h.name;
    EXPECT_TRUE(texte.count(h.oben)) << h.oben;
  }
  EXPECT_TRUE(texte.count("DN " + tabelle_.at("H1").at("DN [mm]") + " · 30,00 ‰ · 60,00 m"));
  EXPECT_TRUE(texte.count("Lageplan netz"));

  // An arrow at the middle of each reach.
  ASSERT_EQ(ebenen["Fliessrichtung"].size(), 12u);
  std::set<std::vector<double>> mitten;
  for (const Merkmal& m : ebenen["Fliessrichtung"]) {
    const std::vector<double> z = Zahlen(m.at("WKT"));
    ASSERT_EQ(z.size(), 8u);  // a closed triangle
    mitten.insert({std::round((z[0] + z[2] + z[4]) / 3 * 10) / 10,
                   std::round((z[1] + z[3] + z[5]) / 3 * 10) / 10});
  }
  EXPECT_EQ(mitten.size(), 12u);

  // The header: metres, the code page.
  const std::string dxf = LiesDatei("netz.dxf");
  EXPECT_NE(dxf.find("$INSUNITS\n 70\n     6\n"), std::string::npos);
  EXPECT_NE(dxf.find("$DWGCODEPAGE\n  3\nANSI_1252\n"), std::string::npos);
}

// Names with the characters of text formats and of other scripts: read
// back as they are; those of Windows-1252 written in it, others as
// \U+XXXX; one that DXF text takes as formatting refused.
TEST_F(Gis, NamenImDxf) {
  std::string tabelle = SchachtnetzNurNamen();
  const std::vector<std::pair<std::string, std::string>> namen = {
      {"H1", "Süd·1 ‰"}, {"H2", "Ωμέγα"}, {"H3", "S\"3\" a\\b"}, {"H4", "^J <&>"}};
  for (const auto& [alt, neu] : namen)
    tabelle.replace(tabelle.find("\n" + alt + ";"), alt.size() + 2, "\n" + neu + ";");
  SchreibeDatei("namen2.csv", tabelle);
  ASSERT_EQ(Kanalplan({"entwerfen", "netz", "namen2.csv", "--schaechte", "schaechte.csv",
                       "--regeln", "offen.regeln"})
                .code,
            0);
  Ergebnis e = Kanalplan({"lageplan", "netz", "-o", "netz.dxf"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  std::set<std::string> texte;
  for (const Merkmal& m : Lesen({"netz.dxf", "entities"}))
    if (m.at("Layer") == "Beschriftung") texte.insert(m.at("Text"));
  for (const auto& [alt, neu] : namen) EXPECT_TRUE(texte.count(neu)) << neu;
  const std::string dxf = LiesDatei("netz.dxf");
  EXPECT_NE(dxf.find("S\xFC"
                     "d\xB7"
                     "1"),
            std::string::npos)
      << "ü and · in Windows-1252";
  EXPECT_NE(dxf.find("\\U+03a9"), std::string::npos) << "Ω outside it";
  EXPECT_EQ(dxf.find("Ω"), std::string::npos);

  for (const char* formatiert : {"S{1}", "H}", "100%%c"}) {
    SCOPED_TRACE(formatiert);
    std::string t = SchachtnetzNurNamen();
    t.replace(t.find("\nH5;"), 4, std::string("\n") + formatiert + ";");
    SchreibeDatei("namen3.csv", t);
    ASSERT_EQ(Kanalplan({"entwerfen", "netz", "namen3.csv", "--schaechte", "schaechte.csv",
                         "--regeln", "offen.regeln"})
                  .code,
              0);
    const std::string vorher = LiesDatei("netz.dxf");
    Ergebnis f = Kanalplan({"lageplan", "netz", "-o", "netz.dxf"});
    EXPECT_EQ(f.code, 2);
    EXPECT_EQ(f.fehler, std::string("kanalplan: \"") + formatiert +
                            "\" hält \"{\", \"}\" oder \"%%\", die ein DXF-Text als Formatierung "
                            "liest: der Name stünde in der Zeichnung anders da.\n");
    EXPECT_EQ(LiesDatei("netz.dxf"), vorher);
  }
}

}  // namespace
}  // namespace kanalnetz::test
