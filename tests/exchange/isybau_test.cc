// The ISYBAU XML 2013 export, read by two independent readers: the official
// schema through xmllint, and GDAL's GMLAS driver, which must find the
// manholes and reaches with their names and levels. The expected values are
// worked from the tables by hand: an invert is the pipe level (crown) less
// DN, a reach without inflows lies at ground level less 2.20 m, a manhole's
// depth runs from its cover to its lowest invert.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "network/netz.h"
#include "project/projekt.h"
#include "register/projektdatei.h"
#include "support/entwurfsnetz.h"
#include "support/lauf.h"
#include "support/netzfixture.h"

namespace kanalnetz::test {
namespace {

const std::string Schema =
    std::string(KANALNETZ_QUELLEN) + "/../shared/isybau-2013/1302-metadaten.xsd";

bool Vorhanden(const char* programm) {
  return LaufBefehl("/bin/sh", {"-c", std::string("command -v ") + programm}).code == 0;
}

// xmllint's verdict on the file: empty when it validates.
std::string Schemafehler(const std::string& datei) {
  Ergebnis e = LaufBefehl("/usr/bin/env", {"xmllint", "--noout", "--schema", Schema, datei});
  return e.code == 0 ? std::string() : e.fehler + e.ausgabe;
}

// One feature of a GMLAS layer: field name to value as ogrinfo prints it.
using Merkmal = std::map<std::string, std::string>;

std::vector<Merkmal> Lesen(const std::string& datei, const std::string& schicht) {
  Ergebnis e = LaufBefehl("/usr/bin/env", {"ogrinfo", "-ro", "-al", "-q", "GMLAS:" + datei, "-oo",
                                           "XSD=" + Schema, schicht});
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
    const std::size_t klammer = zeile.find(" ("), gleich = zeile.find(") = ");
    if (merkmale.empty() || zeile.rfind("  ", 0) != 0 || klammer == std::string::npos ||
        gleich == std::string::npos)
      continue;
    merkmale.back()[zeile.substr(2, klammer - 2)] = zeile.substr(gleich + 4);
  }
  return merkmale;
}

constexpr const char* Anlagen = "identifikati_datenkollekti_stammdatenkol_abwassertechnanlage";
constexpr const char* Punkte = "identi_datenk_stammd_abwassanlage_geomet_geomet_knoten_punkt";

const Merkmal* Anlage(const std::vector<Merkmal>& m, const std::string& name, const char* art) {
  for (const Merkmal& x : m)
    if (x.count("objektbezeichnung") && x.at("objektbezeichnung") == name &&
        x.at("objektart") == art)
      return &x;
  return nullptr;
}

// The twelve-reach tree from its two tables, exported: valid, and read
// back with every manhole and reach, their names and levels.
TEST(IsybauExport, ZwoelfHaltungenGueltigUndVomZweitenLeserGelesen) {
  TempVerzeichnis dir;
  SchreibeDatei("offen.regeln", OffeneRegeln);
  SchreibeDatei("namen.csv", SchachtnetzNurNamen());
  SchreibeDatei("schaechte.csv", SchachtnetzSchaechte);
  ASSERT_EQ(Kanalplan({"entwerfen", "netz", "namen.csv", "--schaechte", "schaechte.csv", "--epsg",
                       "25832", "--regeln", "offen.regeln"})
                .code,
            0);
  Ergebnis e = Kanalplan({"isybau", "netz", "-o", "netz.xml"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_EQ(e.fehler, "");
  EXPECT_EQ(e.ausgabe, "");
  const std::string xml = LiesDatei("netz.xml");
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Identifikation "
                      "xmlns=\"http://www.ofd-hannover.la/Identifikation\">\n  "
                      "<Version>2013-02</Version>\n",
                      0),
            0u);
  // Without -o the same document on standard output.
  EXPECT_EQ(Kanalplan({"isybau", "netz"}).ausgabe, xml);

  if (!Vorhanden("xmllint")) GTEST_SKIP() << "xmllint fehlt (apt-get install libxml2-utils)";
  EXPECT_EQ(Schemafehler("netz.xml"), "");

  if (!Vorhanden("ogrinfo")) GTEST_SKIP() << "ogrinfo fehlt (apt-get install gdal-bin)";
  const std::vector<Merkmal> anlagen = Lesen("netz.xml", Anlagen);
  int schaechte = 0, haltungen = 0;
  for (const Merkmal& m : anlagen) {
    EXPECT_EQ(m.at("entwaesserungsart"), "KM");
    (m.at("objektart") == "2" ? schaechte : haltungen) += 1;
  }
  EXPECT_EQ(schaechte, 13);
  EXPECT_EQ(haltungen, 12);
  for (const Haltungszeile& h : Schachtnetz()) {
    const Merkmal* m = Anlage(anlagen, h.name, "1");
    ASSERT_NE(m, nullptr) << h.name;
    EXPECT_EQ(m->at("kante_knotenzulauf"), h.oben);
    EXPECT_EQ(m->at("kante_knotenablauf"), h.unten);
    EXPECT_EQ(m->at("kante_material"), h.material);
    std::string laenge = h.laenge;  // written with the decimal comma
    for (char& c : laenge) c = c == ',' ? '.' : c;
    EXPECT_EQ(std::strtod(m->at("kante_laenge").c_str(), nullptr),
              std::strtod(laenge.c_str(), nullptr));
    EXPECT_EQ(m->at("kante_profil_profilart"), "0");
    EXPECT_NE(Anlage(anlagen, h.oben, "2"), nullptr) << h.oben;
  }
  // H11 runs without inflows from S40 (ground 99.20) to S06: its crown at
  // 99.20 - 2.20 = 97.00, DN 300, so its upper invert is 96.70 and S40 is
  // 2.50 m deep.
  const Merkmal* h11 = Anlage(anlagen, "H11", "1");
  ASSERT_NE(h11, nullptr);
  EXPECT_EQ(h11->at("kante_profil_profilbreite"), "300");
  EXPECT_EQ(h11->at("kante_sohlhoehezulauf"), "96.7");
  const Merkmal* s40 = Anlage(anlagen, "S40", "2");
  ASSERT_NE(s40, nullptr);
  EXPECT_EQ(s40->at("knoten_schacht_schachttiefe"), "2.5");
  EXPECT_EQ(s40->at("geometrie_crslage"), "EPSG:25832");
  // Its cover (DMP) and lowest invert (SMP) at its place.
  int dmp = 0;
  for (const Merkmal& p : Lesen("netz.xml", Punkte)) {
    if (p.at("rechtswert") != "32500255" || p.at("hochwert") != "5600360") continue;
    if (p.at("punktattributabwasser") == "DMP") {
      EXPECT_EQ(p.at("punkthoehe"), "99.2");
      ++dmp;
    } else {
      EXPECT_EQ(p.at("punktattributabwasser"), "SMP");
      EXPECT_EQ(p.at("punkthoehe"), "96.7");
    }
  }
  EXPECT_EQ(dmp, 1);
}

// A project without names: the manholes are named from the reach numbers,
// and the command says so; without coordinates the points carry their
// levels alone.
TEST(IsybauExport, OhneNamenGebildetUndGemeldet) {
  TempVerzeichnis dir;
  BeispielNetz();
  Speichern("netz");
  Ergebnis e = Kanalplan({"isybau", "netz", "-o", "netz.xml"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_NE(e.fehler.find("kanalplan: Hinweis: Schachtnamen aus den Kanalnummern gebildet"),
            std::string::npos)
      << e.fehler;
  const std::string xml = LiesDatei("netz.xml");
  for (const char* soll : {"<KnotenZulauf>S1</KnotenZulauf>", "<KnotenAblauf>S2</KnotenAblauf>",
                           "<Objektbezeichnung>3</Objektbezeichnung>"})
    EXPECT_NE(xml.find(soll), std::string::npos) << soll;
  EXPECT_EQ(xml.find("<Rechtswert>"), std::string::npos);
  if (!Vorhanden("xmllint")) GTEST_SKIP() << "xmllint fehlt";
  EXPECT_EQ(Schemafehler("netz.xml"), "");
}

// Names and titles that are markup, quotes, an ampersand or not Latin
// stand escaped and are read back as they are; a name longer than the
// schema allows is an error that names it, never cut.
TEST(IsybauExport, FeindlicheNamenUndZuLange) {
  TempVerzeichnis dir;
  BeispielNetz();
  AnzahlKanaele = 3;  // the chain 1-2-3
  Speichern("netz");
  plan::Register r;
  r.titel.gemeinde = "Gemeinde \"Ober<&>tal\"";
  r.kanaele[1] = {"<H1 & \"x\">", "Ωμέγα 'S'", "S&2", "", {}};
  r.kanaele[2] = {"Кана́л 2", "S&2", "]]>", "", {1}};
  r.kanaele[3] = {std::string(30, 'W'), "]]>", "Ende", "", {2}};
  SchreibeDatei("netz.kanalplan.json", plan::RegisterText(r));
  Ergebnis e = Kanalplan({"isybau", "netz", "-o", "netz.xml"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_EQ(e.fehler.find("Hinweis"), std::string::npos) << e.fehler;  // every name given
  const std::string xml = LiesDatei("netz.xml");
  EXPECT_NE(xml.find("<Objektbezeichnung>&lt;H1 &amp; &quot;x&quot;&gt;</Objektbezeichnung>"),
            std::string::npos);
  if (Vorhanden("xmllint")) {
    EXPECT_EQ(Schemafehler("netz.xml"), "");
  }
  if (Vorhanden("ogrinfo")) {
    const std::vector<Merkmal> anlagen = Lesen("netz.xml", Anlagen);
    for (const char* name : {"<H1 & \"x\">", "Кана́л 2"})
      EXPECT_NE(Anlage(anlagen, name, "1"), nullptr) << name;
    for (const char* name : {"Ωμέγα 'S'", "S&2", "]]>", "Ende"})
      EXPECT_NE(Anlage(anlagen, name, "2"), nullptr) << name;
  }

  struct Fall {
    const char* was;
    std::vector<std::string> aufruf;
    std::function<void(plan::Register&)> aendern;
    const char* meldung;
  };
  const std::vector<Fall> faelle = {
      {"designation of 31 characters",
       {"isybau", "netz"},
       [](plan::Register& x) { x.kanaele[3].haltung = std::string(31, 'W'); },
       "Die Haltung von Kanal 3 \"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\" ist länger als 30 Zeichen"},
      {"manhole of 31 characters",
       {"isybau", "netz"},
       [](plan::Register& x) { x.kanaele[3].schachtUnten = std::string(31, 'E'); },
       "Der Schacht \"EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE\" ist länger als 30 Zeichen"},
      {"property number of 21 characters",
       {"isybau", "netz", "--liegenschaft", std::string(21, '1')},
       [](plan::Register&) {},
       "Die Liegenschaftsnummer \"111111111111111111111\" ist länger als 20 Zeichen"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    plan::Register x = r;
    f.aendern(x);
    SchreibeDatei("netz.kanalplan.json", plan::RegisterText(x));
    Ergebnis fehl = Kanalplan(f.aufruf);
    EXPECT_EQ(fehl.code, 2);
    EXPECT_EQ(fehl.ausgabe, "");
    EXPECT_NE(fehl.fehler.find(f.meldung), std::string::npos) << fehl.fehler;
  }

  // A length beyond the schema's four whole digits, named with its reach.
  SchreibeDatei("netz.kanalplan.json", plan::RegisterText(r));
  Kanaele(2).Laenge = Float48(12000.0L);
  Speichern("netz");
  Ergebnis lang = Kanalplan({"isybau", "netz", "-o", "lang.xml"});
  EXPECT_EQ(lang.code, 2);
  EXPECT_NE(lang.fehler.find("Haltung Кана́л 2: Laenge 12000.00 liegt außerhalb"), std::string::npos)
      << lang.fehler;
  EXPECT_FALSE(DateiExistiert("lang.xml"));
}

}  // namespace
}  // namespace kanalnetz::test
