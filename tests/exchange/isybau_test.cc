// The ISYBAU XML 2013 export, read by two independent readers: the official
// schema through xmllint, and GDAL's GMLAS driver, which must find the
// manholes and reaches with their names and levels. The expected values are
// worked from the tables by hand: an invert is the pipe level (crown) less
// DN, a reach without inflows lies at ground level less 2.20 m, a manhole's
// depth runs from its cover to its lowest invert.
#include "exchange/isybau.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "exchange/swmm.h"
#include "network/netz.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "project/zahlen.h"
#include "register/projektdatei.h"
#include "support/entwurfsnetz.h"
#include "support/lauf.h"
#include "support/netzfixture.h"

namespace kanalnetz::test {
namespace {

const std::string Schema =
    std::string(KANALNETZ_QUELLEN) + "/schema/isybau-2013/1302-metadaten.xsd";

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
  // The survey's eastings carry the zone in front; ETRS89_UTM32 has none.
  EXPECT_EQ(e.fehler,
            "kanalplan: Hinweis: Rechtswerte ohne die Zone 32 davor geschrieben, wie "
            "ETRS89_UTM32 sie führt.\n");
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
  EXPECT_EQ(s40->at("geometrie_crslage"), "ETRS89_UTM32");
  // Its cover (DMP) and lowest invert (SMP) at its place.
  int dmp = 0;
  for (const Merkmal& p : Lesen("netz.xml", Punkte)) {
    if (p.at("rechtswert") != "500255" || p.at("hochwert") != "5600360") continue;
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

// A project without a reach is written in neither exchange format: each
// says so and what it does not write, and writes nothing.
TEST(IsybauExport, OhneKanalWederIsybauNochSwmm) {
  LeeresProjekt();
  const plan::IsybauErgebnis isybau =
      plan::IsybauSchreiben(Dialogprojekt(), {}, {"netz", "netz", "", ""});
  EXPECT_EQ(isybau.fehler, std::vector<std::string>{
                               "Das Projekt hat keinen erfassten Kanal; keine ISYBAU-Datei."});
  EXPECT_TRUE(isybau.xml.empty());
  EXPECT_TRUE(isybau.hinweise.empty());
  const plan::SwmmModell swmm = plan::SwmmSchreiben(Dialogprojekt(), {}, {"netz", ""});
  EXPECT_EQ(swmm.fehler,
            std::vector<std::string>{"Das Projekt hat keinen erfassten Kanal; kein SWMM-Modell."});
  EXPECT_TRUE(swmm.inp.empty());
  EXPECT_TRUE(swmm.hinweise.empty());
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
  // Every name given, none formed; reach 2 of the fixture is overloaded
  // and named by its designation.
  EXPECT_EQ(e.fehler.find("Schachtnamen"), std::string::npos) << e.fehler;
  EXPECT_NE(e.fehler.find("kanalplan: Hinweis: Überlastet, ohne maximalen Wasserstand in der "
                          "Datei (die Bemessung kennt keine Drucklinie): Kanal 2 (Кана́л 2).\n"),
            std::string::npos)
      << e.fehler;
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

// The results of one reach in the Berechnung: from its designation there
// to the end of its HydraulikObjekt.
std::string Ergebnisblock(const std::string& xml, const std::string& haltung) {
  const std::size_t berechnung = xml.find("<BerechnungInfo>");
  const std::size_t a =
      xml.find("<Objektbezeichnung>" + haltung + "</Objektbezeichnung>", berechnung);
  if (berechnung == std::string::npos || a == std::string::npos) return {};
  return xml.substr(a, xml.find("</HydraulikObjekt>", a) - a);
}

// An overloaded reach runs under pressure, and the design knows no
// pressure line: its maximum water levels are left out and the reach named.
// Its Auslastungsgrad is written to one decimal below 1000 %; at 1000 % or
// more (after rounding) it is left out of that reach alone, with a line
// naming it, and the file is still written and valid. Reach 2 of the chain
// 1-2-3 runs full at Qvoll 125 l/s, its inverts at 101.70 and 101.20, hges
// 0.30 m. The fixture's values are not those the formulas give, so the
// export warns of them first.
TEST(IsybauExport, UeberlastetOhneWasserstandUndAuslastungUeberTausendProzent) {
  TempVerzeichnis dir;
  plan::Register r;
  r.kanaele[1] = {"H1", "S1", "S2", "", {}};
  r.kanaele[2] = {"H2", "S2", "S3", "", {1}};
  r.kanaele[3] = {"H3", "S3", "S4", "", {2}};
  const std::string veraltet =
      "kanalplan: Warnung: Werte veraltet bei Kanal 1, 2, 3 (neu rechnen: kanalplan "
      "nachrechnen).\n";
  const std::string ueberlastet =
      "kanalplan: Hinweis: Überlastet, ohne maximalen Wasserstand in der Datei (die Bemessung "
      "kennt keine Drucklinie): Kanal 2 (H2).\n";
  struct Fall {
    const char* was;
    long double qgesamt;     // m³/s, against Qvoll 0.125
    const char* auslastung;  // the element's text, nullptr where left out
    bool wasserstand;        // maxWasserstandOben/Unten written
    std::string hinweise;    // standard error, every line
  };
  const std::vector<Fall> faelle = {
      {"running just full", 0.125L, "100.0", true, ""},
      {"overloaded by a fifth", 0.15L, "120.0", false, ueberlastet},
      {"just below 1000 %", 1.249925L, "999.9", false, ueberlastet},
      {"1000 % after rounding", 1.24995L, nullptr, false,
       "kanalplan: Hinweis: Ohne Auslastungsgrad in der Datei (ISYBAU erlaubt ihn unter "
       "1000 %): Kanal 2 (H2) mit 1000.0 %.\n" +
           ueberlastet},
      {"the stock network at 1077.5 %", 1.346875L, nullptr, false,
       "kanalplan: Hinweis: Ohne Auslastungsgrad in der Datei (ISYBAU erlaubt ihn unter "
       "1000 %): Kanal 2 (H2) mit 1077.5 %.\n" +
           ueberlastet},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    BeispielNetz();
    AnzahlKanaele = 3;
    Kanaele(2).Qgesamt = Float48(f.qgesamt);
    Speichern("netz");
    SchreibeDatei("netz.kanalplan.json", plan::RegisterText(r));
    Ergebnis e = Kanalplan({"isybau", "netz", "-o", "netz.xml"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(e.fehler, veraltet + f.hinweise);
    const std::string xml = LiesDatei("netz.xml");
    const std::string h2 = Ergebnisblock(xml, "H2");
    ASSERT_NE(h2, "");
    EXPECT_EQ(h2.find("<Auslastungsgrad>") != std::string::npos, f.auslastung != nullptr) << h2;
    if (f.auslastung) {
      EXPECT_NE(h2.find(std::string("<Auslastungsgrad>") + f.auslastung + "</Auslastungsgrad>"),
                std::string::npos)
          << h2;
    }
    EXPECT_EQ(h2.find("<maxWasserstandOben>102.000</maxWasserstandOben>") != std::string::npos,
              f.wasserstand)
        << h2;
    EXPECT_EQ(h2.find("<maxWasserstandUnten>101.500</maxWasserstandUnten>") != std::string::npos,
              f.wasserstand)
        << h2;
    EXPECT_EQ(h2.find("<maxWasserstand") != std::string::npos, f.wasserstand) << h2;
    // The reach above, at 66 %, keeps all its results.
    const std::string h1 = Ergebnisblock(xml, "H1");
    EXPECT_NE(h1.find("<Auslastungsgrad>65.6</Auslastungsgrad>"), std::string::npos) << h1;
    EXPECT_NE(h1.find("<maxWasserstandOben>"), std::string::npos) << h1;
    if (Vorhanden("xmllint")) {
      EXPECT_EQ(Schemafehler("netz.xml"), "");
    }
  }
}

// ---- reading stock data ----------------------------------------------

// A hand-written file in the schema: manholes M1 - M2 - M3 (combined, M3
// without coordinates), a storm sewer R1 from M4 to M2 to be left out, a
// connection pipe (KantenTyp 1) and kb from the Hydraulikdaten.
std::string Anlage(const std::string& innen) {
  return "<AbwassertechnischeAnlage>" + innen + "</AbwassertechnischeAnlage>\n";
}
std::string Schacht(const std::string& name, const std::string& punkte,
                    const std::string& tiefe = "") {
  return Anlage("<Objektbezeichnung>" + name +
                "</Objektbezeichnung><Objektart>2</Objektart><Entwaesserungsart>KM</"
                "Entwaesserungsart><Knoten><KnotenTyp>0</KnotenTyp>" +
                (tiefe.empty() ? std::string("<Schacht/>")
                               : "<Schacht><Schachttiefe>" + tiefe + "</Schachttiefe></Schacht>") +
                "</Knoten><Geometrie><Geometriedaten><Knoten>" + punkte +
                "</Knoten></Geometriedaten></Geometrie>");
}
std::string Punkt(const std::string& ort, const std::string& hoehe, const char* attribut) {
  return "<Punkt>" + ort + "<Punkthoehe>" + hoehe + "</Punkthoehe><PunktattributAbwasser>" +
         attribut + "</PunktattributAbwasser></Punkt>";
}
std::string Kante(const std::string& name, const char* art, int typ, const std::string& von,
                  const std::string& nach, const char* zu, const char* ab, const char* laenge,
                  const std::string& profil =
                      "<Profilart>0</Profilart><Profilbreite>300</"
                      "Profilbreite><Profilhoehe>300</Profilhoehe>") {
  return Anlage("<Objektbezeichnung>" + name + "</Objektbezeichnung><Objektart>1</Objektart>" +
                "<Entwaesserungsart>" + art + "</Entwaesserungsart><Kante><KantenTyp>" +
                std::to_string(typ) + "</KantenTyp><KnotenZulauf>" + von +
                "</KnotenZulauf><KnotenZulaufTyp>0</KnotenZulaufTyp><KnotenAblauf>" + nach +
                "</KnotenAblauf><KnotenAblaufTyp>0</KnotenAblaufTyp><SohlhoeheZulauf>" + zu +
                "</SohlhoeheZulauf><SohlhoeheAblauf>" + ab + "</SohlhoeheAblauf><Laenge>" + laenge +
                "</Laenge><Material>B</Material><Profil><SonderprofilVorhanden>false" +
                "</SonderprofilVorhanden>" + profil + "</Profil><Haltung/></Kante>");
}
std::string Ort(const char* e, const char* n) {
  return std::string("<Rechtswert>") + e + "</Rechtswert><Hochwert>" + n + "</Hochwert>";
}
std::string Bestand(const std::string& anlagen, const std::string& version = "2013-02",
                    const std::string& hydraulik = "", const std::string& objekte = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<Identifikation xmlns=\"http://www.ofd-hannover.la/Identifikation\">"
         "<Version>" +
         version +
         "</Version><Admindaten><Liegenschaft><Liegenschaftsnummer>1"
         "</Liegenschaftsnummer><Liegenschaftsbezeichnung>Bestand</Liegenschaftsbezeichnung>"
         "</Liegenschaft></Admindaten><Datenkollektive><Datenstatus>1</Datenstatus>"
         "<Erstellungsdatum>2026-12-01</Erstellungsdatum><Kennungen><Kollektiv><Kennung>STA01"
         "</Kennung><Kollektivart>1</Kollektivart><Kollektiveigenschaft><Stammdaten>"
         "<Stammdatentyp>1</Stammdatentyp><Bautechnik>true</Bautechnik><Geometrie>true"
         "</Geometrie><Sanierung>false</Sanierung><Umfeld>false</Umfeld></Stammdaten>"
         "</Kollektiveigenschaft><Regelwerk>5</Regelwerk><Bearbeitungsstand>2026-12-01"
         "</Bearbeitungsstand></Kollektiv><Kollektiv><Kennung>HYD01</Kennung><Kollektivart>3"
         "</Kollektivart><Kollektiveigenschaft><Hydraulikdaten><Verfahren>false</Verfahren>"
         "<Rechennetz>true</Rechennetz><Gebiet>false</Gebiet><Flaechen>false</Flaechen>"
         "<Belastung>false</Belastung><Berechnung>false</Berechnung></Hydraulikdaten>"
         "</Kollektiveigenschaft><Regelwerk>5</Regelwerk><Bearbeitungsstand>2026-12-01"
         "</Bearbeitungsstand></Kollektiv></Kennungen><Stammdatenkollektiv><Kennung>STA01"
         "</Kennung>\n" +
         anlagen +
         "</Stammdatenkollektiv><Hydraulikdatenkollektiv><Kennung>HYD01</Kennung><Rechennetz>"
         "<Stammdatenkennung>STA01</Stammdatenkennung><HydraulikObjekte><HydraulikObjekt>"
         "<Objektbezeichnung>M1-M2</Objektbezeichnung><HydObjektTyp>1</HydObjektTyp><Haltung>"
         "<Rauigkeitsansatz>1</Rauigkeitsansatz><RauigkeitsbeiwertKb>0.75</RauigkeitsbeiwertKb>"
         "</Haltung></HydraulikObjekt>" +
         objekte + "</HydraulikObjekte></Rechennetz>" + hydraulik +
         "</Hydraulikdatenkollektiv></Datenkollektive></Identifikation>\n";
}
std::string Schaechte() {
  return Schacht("M1", Punkt(Ort("500000.000", "5600000.000"), "101.50", "DMP")) +
         Schacht("M2", Punkt(Ort("500040.000", "5600000.000"), "101.00", "DMP")) +
         Schacht("M3", Punkt("", "100.60", "DMP")) +
         Schacht("M4", Punkt(Ort("500040.000", "5600050.000"), "101.20", "DMP"));
}

TEST(IsybauLesen, BestandAlsEntwurfstabellen) {
  TempVerzeichnis dir;
  const std::string xml =
      Bestand(Schaechte() + Kante("M1-M2", "KM", 0, "M1", "M2", "98.900", "98.800", "40.00") +
              Kante("M2-M3", "KM", 0, "M2", "M3", "98.750", "98.500", "50.00") +
              Kante("R1", "KR", 0, "M4", "M2", "100.000", "99.500", "50.00") +
              Kante("AL1", "KM", 1, "M4", "M1", "100.100", "99.900", "5.00"));
  SchreibeDatei("bestand.xml", xml);
  if (Vorhanden("xmllint")) {
    EXPECT_EQ(Schemafehler("bestand.xml"), "");  // the fixture is a file of the format
  }
  Ergebnis e = Kanalplan({"isybau-lesen", "bestand.xml", "-o", "t.csv", "--schaechte", "s.csv"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  for (const char* soll : {"kanalplan: 2 Haltungen der Entwässerungsart KM gelesen.\n",
                           "kanalplan: 1 Anschlussleitungen (KantenTyp 1) ausgelassen.\n",
                           "kanalplan: 1 Haltungen anderer Entwässerungsart ausgelassen (--art).\n",
                           "kanalplan: Ohne Koordinaten, nicht in der Schachttabelle: M3.\n"})
    EXPECT_NE(e.fehler.find(soll), std::string::npos) << soll << e.fehler;
  // The crown of M1-M2 at 98.90 + 0.30 = 99.20 (not the 99.30 a 2.20 m
  // cover below 101.50 would propose), its slope 0.10 m over 40 m = 2.5 per
  // mille; M2-M3 has an inflow and starts 5 cm below its invert, a drop:
  // its crown 98.75 + 0.30 = 99.05 stands, and it falls 0.25 m over 50 m.
  EXPECT_EQ(LiesDatei("t.csv"),
            "Haltung;Schacht_oben;Schacht_unten;Material;Laenge [m];DN [mm];Gel_o [m ü. NN];"
            "Rohr_o [m ü. NN];Gel_u [m ü. NN];Js [‰];kb [mm];Fl2 [ha];Fl3 [ha];Fl4 [ha];EW [-];"
            "Qsg [l/s]\r\n"
            "M1-M2;M1;M2;B;40,00;300;101,50;99,20;101,00;2,50;0,7500;;;;;\r\n"
            "M2-M3;M2;M3;B;50,00;300;101,00;99,05;100,60;5,00;;;;;;\r\n");
  EXPECT_EQ(LiesDatei("s.csv"),
            "Schacht;Rechtswert [m];Hochwert [m];Deckel [m]\r\n"
            "M1;500000;5600000;101,5\r\nM2;500040;5600000;101\r\n");
  // A file in ISO-8859-1, as its declaration says: its names come out in
  // UTF-8.
  std::string latin = xml;
  latin.replace(latin.find("encoding=\"UTF-8\""), 16, "encoding=\"ISO-8859-1\"");
  for (std::size_t p = latin.find("M1-M2"); p != std::string::npos; p = latin.find("M1-M2", p))
    latin.replace(p, 5,
                  "Stra\xDF"
                  "e");
  SchreibeDatei("latin.xml", latin);
  Ergebnis l = Kanalplan({"isybau-lesen", "latin.xml"});
  ASSERT_EQ(l.code, 0) << l.fehler;
  EXPECT_NE(l.ausgabe.find("\r\nStraße;M1;M2;B;40,00;"), std::string::npos) << l.ausgabe;

  // The storm sewer alone with --art KR.
  Ergebnis kr = Kanalplan({"isybau-lesen", "bestand.xml", "--art", "KR"});
  ASSERT_EQ(kr.code, 0) << kr.fehler;
  EXPECT_NE(kr.ausgabe.find("\r\nR1;M4;M2;B;50,00;300;"), std::string::npos) << kr.ausgabe;
}

// What the method cannot take, each refused with its object named; the
// tables are not written.
TEST(IsybauLesen, Ablehnungen) {
  TempVerzeichnis dir;
  const std::string s = Schaechte() + Schacht("M5", Punkt("", "101.00", "DMP"));
  auto kante = [](const char* name, const char* von, const char* nach) {
    return Kante(name, "KM", 0, von, nach, "99.000", "98.800", "40.00");
  };
  struct Fall {
    const char* was;
    std::string xml;
    const char* meldung;
  };
  const std::vector<Fall> faelle = {
      {"egg profile",
       Bestand(s + Kante("E1", "KM", 0, "M1", "M2", "99.0", "98.8", "40.00",
                         "<Profilart>1</Profilart><Profilbreite>300</Profilbreite>")),
       "Haltung E1: das Profil ist kein Kreis (Profilart 1)"},
      {"four arriving",
       Bestand(s + kante("A", "M1", "M2") + kante("B", "M3", "M2") + kante("C", "M4", "M2") +
               kante("D", "M5", "M2")),
       "Schacht M2: 4 ankommende Haltungen (A, B, C, D)"},
      {"a split", Bestand(s + kante("A", "M1", "M2") + kante("B", "M1", "M3")),
       "Schacht M1: 2 abgehende Haltungen (A, B)"},
      {"a loop",
       Bestand(s + kante("A", "M1", "M2") + kante("B", "M2", "M3") + kante("C", "M3", "M1")),
       "Eine Schleife: die Haltungen A, B, C fließen in sich zurück."},
      {"a node not in the file", Bestand(s + kante("A", "M1", "M9")),
       "Haltung A: der Knoten M9 steht nicht in der Datei."},
      {"format 2017", Bestand(s + kante("A", "M1", "M2"), "2017-07"),
       "ISYBAU 2017-07 wird noch nicht gelesen"},
      {"another namespace", "<Identifikation xmlns=\"urn:anders\"/>",
       "Keine ISYBAU-Datei im Format 2013"},
      {"a DTD",
       "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaa\">]><Identifikation "
       "xmlns=\"http://www.ofd-hannover.la/Identifikation\">&a;</Identifikation>",
       "Die Datei hat eine Dokumenttypdeklaration (DTD)"},
      {"not XML", "<Identifikation", "Die Datei ist kein wohlgeformtes XML"},
  };
  std::string viele = s;
  for (int i = 0; i < 201; ++i) {
    const std::string n = "N" + std::to_string(i);
    viele += Schacht(n, Punkt("", "100", "DMP"));
    viele += kante(("H" + std::to_string(i)).c_str(), n.c_str(), "M5");
  }
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    SchreibeDatei("b.xml", f.xml);
    Ergebnis e = Kanalplan({"isybau-lesen", "b.xml", "-o", "t.csv"});
    EXPECT_EQ(e.code, 2);
    EXPECT_NE(e.fehler.find(std::string("b.xml: ") + f.meldung), std::string::npos) << e.fehler;
    EXPECT_FALSE(DateiExistiert("t.csv"));
  }
  SchreibeDatei("b.xml", Bestand(viele));
  Ergebnis e = Kanalplan({"isybau-lesen", "b.xml"});
  EXPECT_EQ(e.code, 2);
  EXPECT_NE(e.fehler.find("Die Datei hat 201 Haltungen; das Verfahren rechnet höchstens 200."),
            std::string::npos)
      << e.fehler;
  EXPECT_EQ(Kanalplan({"isybau-lesen", "b.xml", "--art", "XX"}).code, 2);
}

// What the file gives that the tables cannot hold as it is, each named on
// standard error beside the tables written: a level reach (equal inverts)
// and one that falls by less than 0.05 per mille, both at that least slope
// of the method, with their inverts and their fall; areas at reaches whose
// runoff class is neither their Gebietskennung nor the name of their
// region, counted with their sum and named; covers that lie more than
// 0.10 m from the Schachttiefe above the manhole's sole (its SMP point, or
// the lowest invert of its reaches), a manhole of no reach read not among
// them.
std::string Gebiet(const char* kennung, const char* name) {
  return std::string("<Gebiet><Gebietskennung>") + kennung + "</Gebietskennung><Gebietsname>" +
         name + "</Gebietsname></Gebiet>";
}
std::string Flaeche(int nr, const char* name, const char* groesse, const char* gebiet,
                    const char* haltung) {
  return "<Flaeche><Flaechennummer>" + std::to_string(nr) + "</Flaechennummer>" +
         "<Flaechenbezeichnung>" + name + "</Flaechenbezeichnung><Flaechengroesse>" + groesse +
         "</Flaechengroesse>" +
         (*gebiet ? std::string("<Gebietskennung>") + gebiet + "</Gebietskennung>" : "") +
         "<HydraulikObjekt><Objektbezeichnung>" + haltung +
         "</Objektbezeichnung><HydObjektTyp>1</HydObjektTyp></HydraulikObjekt></Flaeche>";
}

std::string Objekt(const char* haltung) {
  return std::string("<HydraulikObjekt><Objektbezeichnung>") + haltung +
         "</Objektbezeichnung><HydObjektTyp>1</HydObjektTyp><Haltung/></HydraulikObjekt>";
}

TEST(IsybauLesen, WasDieTabellenNichtFassenWirdGenannt) {
  TempVerzeichnis dir;
  const std::string kopf =
      "Haltung;Schacht_oben;Schacht_unten;Material;Laenge [m];DN [mm];Gel_o [m ü. NN];"
      "Rohr_o [m ü. NN];Gel_u [m ü. NN];Js [‰];kb [mm];Fl2 [ha];Fl3 [ha];Fl4 [ha];EW [-];"
      "Qsg [l/s]\r\n";
  const std::string zwei = Kante("M1-M2", "KM", 0, "M1", "M2", "98.900", "98.800", "40.00") +
                           Kante("M2-M3", "KM", 0, "M2", "M3", "98.750", "98.500", "50.00");
  // III is a class, G7 is named as one, G9 is not; the area at the storm
  // sewer R1 is not one of the reaches read.
  const std::string flaechen =
      "<Gebiete>" + Gebiet("III", "Mitte") + Gebiet("G7", "Abflussklasse II") +
      Gebiet("G9", "Wohngebiet Nord") + "</Gebiete><Flaechen>" +
      Flaeche(1, "F1", "0.5", "III", "M1-M2") + Flaeche(2, "F2", "0.25", "G7", "M1-M2") +
      Flaeche(3, "Dach 3", "0.125", "G9", "M1-M2") + Flaeche(4, "Hof", "0.0625", "", "M2-M3") +
      Flaeche(5, "F5", "1.0", "G9", "R1") + "</Flaechen>";
  // M1 with its sole as the point SMP, M2 just within 0.10 m (cover 101.00
  // less the lowest invert 98.75 is 2.25 m), M3 with a cover of 555 m, M4
  // at no reach read.
  const std::string deckel =
      Schacht("M1",
              Punkt(Ort("500000.000", "5600000.000"), "101.50", "DMP") +
                  Punkt(Ort("500000.000", "5600000.000"), "98.900", "SMP"),
              "1.10") +
      Schacht("M2", Punkt(Ort("500040.000", "5600000.000"), "101.00", "DMP"), "2.35") +
      Schacht("M3", Punkt("", "555.00", "DMP"), "1.10") +
      Schacht("M4", Punkt(Ort("500040.000", "5600050.000"), "101.20", "DMP"), "5.00");
  struct Fall {
    const char* was;
    std::string xml;
    std::vector<std::string> meldungen;  // lines of standard error after the count
    std::vector<std::string> zeilen;     // rows of the reach table
  };
  const std::vector<Fall> faelle = {
      {"a level reach and one falling by less than 0.05 per mille",
       Bestand(Schaechte() + Kante("L1", "KM", 0, "M1", "M2", "98.900", "98.900", "40.00") +
               Kante("N1", "KM", 0, "M2", "M3", "98.751", "98.750", "50.00")),
       {"kanalplan: Haltung L1 liegt waagerecht (Sohle oben 98.900, unten 98.900): Js 0.05 ‰ "
        "geschrieben, das kleinste Gefälle des Verfahrens; die Sohle fällt damit auf 40.00 m um "
        "2.0 mm, in der Datei um 0.0 mm.\n",
        "kanalplan: Haltung N1 fällt um weniger als 0.05 ‰ (Sohle oben 98.751, unten 98.750): Js "
        "0.05 ‰ geschrieben, das kleinste Gefälle des Verfahrens; die Sohle fällt damit auf 50.00 "
        "m um 2.5 mm, in der Datei um 1.0 mm.\n"},
       {"L1;M1;M2;B;40,00;300;101,50;99,20;101,00;0,05;;;;;;\r\n",
        "N1;M2;M3;B;50,00;300;101,00;99,051;100,60;0,05;;;;;;\r\n"}},
      {"areas of a class and of none",
       Bestand(Schaechte() + zwei + Kante("R1", "KR", 0, "M4", "M2", "100.000", "99.500", "50.00"),
               "2013-02", flaechen, Objekt("M2-M3") + Objekt("R1")),
       {"kanalplan: 2 Flächen an Haltungen (0.1875 ha) ohne ableitbare Abflussklasse nicht in "
        "Fl2 bis Fl4 übernommen: Dach 3 (Gebiet G9, an M1-M2), Hof (ohne Gebietskennung, an "
        "M2-M3).\n"},
       {"M1-M2;M1;M2;B;40,00;300;101,50;99,20;101,00;2,50;0,7500;0,2500;0,5000;0,0000;;\r\n",
        "M2-M3;M2;M3;B;50,00;300;101,00;99,05;100,60;5,00;;;;;;\r\n"}},
      {"covers against the Schachttiefe",
       Bestand(deckel + zwei + Kante("R1", "KR", 0, "M4", "M2", "100.000", "99.500", "50.00")),
       {"kanalplan: Schacht M1: der Deckel 101.500 liegt 2.600 m über der Schachtsohle 98.900, "
        "die Schachttiefe ist 1.10 m; Gel_o und Gel_u stehen wie der Deckel der Datei, bitte "
        "prüfen.\n",
        "kanalplan: Schacht M3: der Deckel 555.000 liegt 456.500 m über der tiefsten Sohle "
        "98.500, die Schachttiefe ist 1.10 m; Gel_o und Gel_u stehen wie der Deckel der Datei, "
        "bitte prüfen.\n"},
       {"M2-M3;M2;M3;B;50,00;300;101,00;99,05;555,00;5,00;;;;;;\r\n"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    SchreibeDatei("b.xml", f.xml);
    if (Vorhanden("xmllint")) {
      EXPECT_EQ(Schemafehler("b.xml"), "");  // the fixture is a file of the format
    }
    Ergebnis e = Kanalplan({"isybau-lesen", "b.xml", "-o", "t.csv", "--schaechte", "s.csv"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    // Every line the file calls for, in that order, after the count and
    // what was left out, and nothing else.
    std::string nachZahl = e.fehler.substr(e.fehler.find("gelesen.\n") + 9);
    for (const char* ausgelassen :
         {"kanalplan: 1 Haltungen anderer Entwässerungsart ausgelassen (--art).\n",
          "kanalplan: Ohne Koordinaten, nicht in der Schachttabelle: M3.\n"})
      if (nachZahl.rfind(ausgelassen, 0) == 0) nachZahl.erase(0, std::string(ausgelassen).size());
    std::string soll;
    for (const std::string& m : f.meldungen) soll += m;
    EXPECT_EQ(nachZahl, soll);
    const std::string tabelle = LiesDatei("t.csv");
    EXPECT_EQ(tabelle.rfind(kopf, 0), 0u);
    for (const std::string& z : f.zeilen) EXPECT_NE(tabelle.find(z), std::string::npos) << tabelle;
  }

  // The level reaches designed from the tables: the least slope is taken,
  // where the table refused the 0,00 of their inverts before.
  SchreibeDatei("offen.regeln", OffeneRegeln);
  SchreibeDatei("b.xml", faelle.front().xml);
  ASSERT_EQ(Kanalplan({"isybau-lesen", "b.xml", "-o", "t.csv"}).code, 0);
  std::string tabelle = LiesDatei("t.csv");  // the areas filled in, as the engineer does
  for (std::size_t p = tabelle.find(";0,05;;;;;;\r\n"); p != std::string::npos;
       p = tabelle.find(";0,05;;;;;;\r\n", p))
    tabelle.replace(p, 11, ";0,05;;0,01;0;0;;");
  SchreibeDatei("t.csv", tabelle);
  Ergebnis entwurf = Kanalplan({"entwerfen", "flach", "t.csv", "--regeln", "offen.regeln"});
  EXPECT_EQ(entwurf.code, 0) << entwurf.fehler << entwurf.ausgabe;
  for (const char* zeile :
       {"Kanal   1: DN  300 mm, Js   0.05 ‰", "Kanal   2: DN  300 mm, Js   0.05 ‰"})
    EXPECT_NE(entwurf.ausgabe.find(zeile), std::string::npos) << entwurf.ausgabe;
}

// A file of storm and foul sewers alone read without --art names the
// systems it holds with their counts; --art reads them.
TEST(IsybauLesen, AndereEntwaesserungsarten) {
  TempVerzeichnis dir;
  struct Fall {
    const char* was;
    std::string xml;
    const char* meldung;
  };
  const std::vector<Fall> faelle = {
      {"storm and foul sewers alone",
       Bestand(Schaechte() + Kante("R1", "KR", 0, "M4", "M2", "100.000", "99.500", "50.00") +
               Kante("S1", "KS", 0, "M1", "M2", "98.900", "98.800", "40.00") +
               Kante("S2", "KS", 0, "M2", "M3", "98.750", "98.500", "50.00")),
       "b.xml: Die Datei hat keine Haltung der Entwässerungsart KM; sie hat 1 Haltung der "
       "Entwässerungsart KR und 2 der Entwässerungsart KS (zu lesen mit --art).\n"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    SchreibeDatei("b.xml", f.xml);
    Ergebnis e = Kanalplan({"isybau-lesen", "b.xml", "-o", "t.csv"});
    EXPECT_EQ(e.code, 2);
    EXPECT_NE(e.fehler.find(f.meldung), std::string::npos) << e.fehler;
    EXPECT_EQ(e.ausgabe, "");
    EXPECT_FALSE(DateiExistiert("t.csv"));
  }
  Ergebnis ks = Kanalplan({"isybau-lesen", "b.xml", "--art", "KS"});
  ASSERT_EQ(ks.code, 0) << ks.fehler;
  EXPECT_NE(ks.fehler.find("kanalplan: 2 Haltungen der Entwässerungsart KS gelesen.\n"),
            std::string::npos);
  EXPECT_NE(ks.fehler.find("kanalplan: 1 Haltungen anderer Entwässerungsart ausgelassen"),
            std::string::npos);
}

// Exported and read back, the twelve-reach tree gives its tables again:
// designed anew from them (--neu-bemessen, as it was designed, with the
// proposed slopes and the diameters of the ladder), the same .SEQ and .DAT
// to the byte, and the same names, materials and places of the manholes;
// checked as it lies (the file's DN and slope), every value to the last
// printed digit.
TEST(IsybauLesen, RundreiseUeberIsybau) {
  TempVerzeichnis dir;
  SchreibeDatei("offen.regeln", OffeneRegeln);
  SchreibeDatei("namen.csv", SchachtnetzNurNamen());
  SchreibeDatei("schaechte.csv", SchachtnetzSchaechte);
  auto entwerfen = [](const std::string& name, const std::string& tabelle,
                      const std::string& schaechte, bool neu) {
    std::vector<std::string> a = {"entwerfen", name,    tabelle,    "--schaechte", schaechte,
                                  "--epsg",    "25832", "--regeln", "offen.regeln"};
    if (neu) a.push_back("--neu-bemessen");
    return Kanalplan(a).code;
  };
  ASSERT_EQ(entwerfen("a", "namen.csv", "schaechte.csv", false), 0);
  ASSERT_EQ(Kanalplan({"isybau", "a", "-o", "a.xml"}).code, 0);
  Ergebnis e = Kanalplan({"isybau-lesen", "a.xml", "-o", "b.csv", "--schaechte", "bs.csv"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  ASSERT_EQ(entwerfen("b", "b.csv", "bs.csv", true), 0);
  EXPECT_EQ(LiesDatei("a.SEQ"), LiesDatei("b.SEQ"));
  EXPECT_EQ(LiesDatei("a.DAT"), LiesDatei("b.DAT"));
  plan::Register ra, rb;
  std::string grund;
  ASSERT_EQ(plan::RegisterLaden("a", ra, grund), 0) << grund;
  ASSERT_EQ(plan::RegisterLaden("b", rb, grund), 0) << grund;
  EXPECT_EQ(ra.epsg, rb.epsg);
  ASSERT_EQ(ra.kanaele.size(), rb.kanaele.size());
  for (const auto& [i, h] : ra.kanaele) {
    const plan::Haltungsangaben& g = rb.kanaele.at(i);
    EXPECT_EQ(std::tie(h.haltung, h.schachtOben, h.schachtUnten, h.material),
              std::tie(g.haltung, g.schachtOben, g.schachtUnten, g.material))
        << i;
  }
  ASSERT_EQ(ra.schaechte.size(), rb.schaechte.size());
  for (const plan::Schacht& s : ra.schaechte) {
    const plan::Schacht* t = rb.SchachtNamens(s.name);
    ASSERT_NE(t, nullptr) << s.name;
    // The file holds the eastings of ETRS89_UTM32, without the zone 32.
    EXPECT_EQ(s.rechtswert->wert() - 32000000, t->rechtswert->wert()) << s.name;
    EXPECT_EQ(s.hochwert->wert(), t->hochwert->wert()) << s.name;
  }

  ASSERT_EQ(entwerfen("c", "b.csv", "bs.csv", false), 0);
  EXPECT_EQ(LiesDatei("a.SEQ"), LiesDatei("c.SEQ"));
  EXPECT_EQ(Kanalplan({"csv", "a"}).ausgabe, Kanalplan({"csv", "c"}).ausgabe);
}

// A file of more than 200 reaches: three networks, a chain of 150 reaches
// to the outlet X1, a chain of 60 to X2 with the side reach Z entering
// its node C2-10, and one reach to X3 beside the egg profile E1 arriving
// there too. Without --auslass it is refused with its outlets and the
// reaches upstream of each; with it, the network upstream of the node
// named is read alone, and a reach refused elsewhere does not stand in
// its way.
std::string Kette(int c, int n, const std::string& auslass) {
  std::string xml;
  auto knoten = [&](int i) {
    return i == n ? auslass : "C" + std::to_string(c) + "-" + std::to_string(i);
  };
  auto sohle = [](int i) { return Zahltext(100.0L - 0.05L * i, 3, '.'); };
  for (int i = 0; i <= n; ++i) xml += Schacht(knoten(i), Punkt("", "105.00", "DMP"));
  for (int i = 0; i < n; ++i)
    xml += Kante(knoten(i) + "/" + knoten(i + 1), "KM", 0, knoten(i), knoten(i + 1),
                 sohle(i).c_str(), sohle(i + 1).c_str(), "40.00");
  return xml;
}

TEST(IsybauLesen, NetzOberhalbEinesAuslasses) {
  TempVerzeichnis dir;
  const std::string xml =
      Bestand(Kette(1, 150, "X1") + Kette(2, 60, "X2") + Schacht("Z", Punkt("", "105.00", "DMP")) +
              Kante("Z/C2-10", "KM", 0, "Z", "C2-10", "100.000", "99.600", "40.00") +
              Schacht("Y", Punkt("", "105.00", "DMP")) + Schacht("X3", Punkt("", "105.00", "DMP")) +
              Kante("Y/X3", "KM", 0, "Y", "X3", "100.000", "99.900", "40.00") +
              Schacht("Q", Punkt("", "105.00", "DMP")) +
              Kante("E1", "KM", 0, "Q", "X3", "100.000", "99.900", "40.00",
                    "<Profilart>1</Profilart><Profilbreite>300</Profilbreite>"));
  SchreibeDatei("b.xml", xml);
  const std::string ei =
      "b.xml: Haltung E1: das Profil ist kein Kreis (Profilart 1); das Verfahren rechnet nur "
      "Kreisprofile.\n";
  const std::string auslaesse =
      "b.xml: Das Netz oberhalb eines Auslasses liest --auslass SCHACHT; die Datei hat 3 "
      "Auslässe:\n"
      "b.xml: Auslass X1: 150 Haltungen.\n"
      "b.xml: Auslass X2: 61 Haltungen.\n"
      "b.xml: Auslass X3: 1 Haltung.\n";
  struct Abgelehnt {
    const char* was;
    std::vector<std::string> aufruf;
    std::string fehler;
  };
  for (const Abgelehnt& f : {
           Abgelehnt{"no outlet given",
                     {},
                     ei +
                         "b.xml: Die Datei hat 212 Haltungen; das Verfahren rechnet höchstens "
                         "200.\n" +
                         auslaesse},
           Abgelehnt{"the outlet of the egg profile", {"--auslass", "X3"}, ei},
           Abgelehnt{"a node where nothing arrives",
                     {"--auslass", "C1-0"},
                     "b.xml: Am Knoten C1-0 kommt keine Haltung der Entwässerungsart KM an "
                     "(--auslass).\n" +
                         auslaesse},
           Abgelehnt{"no node of the file",
                     {"--auslass", "X9"},
                     "b.xml: Am Knoten X9 kommt keine Haltung der Entwässerungsart KM an "
                     "(--auslass).\n" +
                         auslaesse},
       }) {
    SCOPED_TRACE(f.was);
    std::vector<std::string> aufruf = {"isybau-lesen", "b.xml", "-o", "t.csv"};
    aufruf.insert(aufruf.end(), f.aufruf.begin(), f.aufruf.end());
    Ergebnis e = Kanalplan(aufruf);
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.fehler, f.fehler);
    EXPECT_FALSE(DateiExistiert("t.csv"));
  }
  EXPECT_EQ(Kanalplan({"isybau-lesen", "b.xml", "--auslass", ""}).code, 2);

  // The reaches of each network read, in the order of the file.
  auto kette = [](int c, int von, int bis, const std::string& auslass, int n) {
    std::vector<std::string> namen;
    auto knoten = [&](int i) {
      return i == n ? auslass : "C" + std::to_string(c) + "-" + std::to_string(i);
    };
    for (int i = von; i < bis; ++i) namen.push_back(knoten(i) + "/" + knoten(i + 1));
    return namen;
  };
  std::vector<std::string> x2 = kette(2, 0, 60, "X2", 60), oberhalb = kette(2, 0, 10, "X2", 60);
  x2.push_back("Z/C2-10");
  oberhalb.push_back("Z/C2-10");
  struct Gelesen {
    const char* auslass;
    std::vector<std::string> haltungen;
    int ausgelassen;  // the reaches upstream of other outlets
  };
  for (const Gelesen& f : {Gelesen{"X1", kette(1, 0, 150, "X1", 150), 62}, Gelesen{"X2", x2, 151},
                           Gelesen{"C2-10", oberhalb, 201}}) {
    SCOPED_TRACE(f.auslass);
    Ergebnis e = Kanalplan({"isybau-lesen", "b.xml", "--auslass", f.auslass});
    ASSERT_EQ(e.code, 0) << e.fehler;
    std::vector<std::string> namen;
    for (std::size_t a = e.ausgabe.find("\r\n") + 2; a < e.ausgabe.size();
         a = e.ausgabe.find("\r\n", a) + 2)
      namen.push_back(e.ausgabe.substr(a, e.ausgabe.find(';', a) - a));
    EXPECT_EQ(namen, f.haltungen);
    for (const std::string& soll :
         {"kanalplan: " + std::to_string(f.haltungen.size()) +
              " Haltungen der Entwässerungsart KM gelesen.\n",
          "kanalplan: " + std::to_string(f.ausgelassen) +
              " Haltungen oberhalb anderer Auslässe ausgelassen (--auslass).\n"})
      EXPECT_NE(e.fehler.find(soll), std::string::npos) << soll << e.fehler;
  }
}

// A file whose collectives stand out of the format's order (the
// Hydraulikdaten before the Stammdaten, a collective's Flaechen before its
// Gebiete) gives the tables the file in order gives: each roughness and
// area finds its reach and its region.
TEST(IsybauLesen, KollektiveAusserDerReihe) {
  TempVerzeichnis dir;
  const std::string anlagen = Schaechte() +
                              Kante("M1-M2", "KM", 0, "M1", "M2", "98.900", "98.800", "40.00") +
                              Kante("M2-M3", "KM", 0, "M2", "M3", "98.750", "98.500", "50.00");
  const std::string gebiete = "<Gebiete>" + Gebiet("G7", "Abflussklasse III") + "</Gebiete>";
  const std::string flaechen = "<Flaechen>" + Flaeche(1, "F1", "0.5", "G7", "M1-M2") +
                               Flaeche(2, "F2", "0.25", "IV", "M2-M3") + "</Flaechen>";
  const std::string geordnet = Bestand(anlagen, "2013-02", gebiete + flaechen);
  auto tausche = [](std::string xml, const std::string& vorn, const std::string& hinten) {
    const std::size_t a = xml.find(vorn), b = xml.find(hinten);
    return xml.substr(0, a) + hinten + xml.substr(a + vorn.size(), b - a - vorn.size()) + vorn +
           xml.substr(b + hinten.size());
  };
  const std::size_t s0 = geordnet.find("<Stammdatenkollektiv>"),
                    s1 = geordnet.find("</Stammdatenkollektiv>") + 22,
                    h1 = geordnet.find("</Hydraulikdatenkollektiv>") + 26;
  const std::string stamm = geordnet.substr(s0, s1 - s0), hydraulik = geordnet.substr(s1, h1 - s1);
  const std::string soll =
      "Haltung;Schacht_oben;Schacht_unten;Material;Laenge [m];DN [mm];Gel_o [m ü. NN];"
      "Rohr_o [m ü. NN];Gel_u [m ü. NN];Js [‰];kb [mm];Fl2 [ha];Fl3 [ha];Fl4 [ha];EW [-];"
      "Qsg [l/s]\r\n"
      "M1-M2;M1;M2;B;40,00;300;101,50;99,20;101,00;2,50;0,7500;0,0000;0,5000;0,0000;;\r\n"
      "M2-M3;M2;M3;B;50,00;300;101,00;99,05;100,60;5,00;;0,0000;0,0000;0,2500;;\r\n";
  for (const auto& [was, xml] : std::vector<std::pair<const char*, std::string>>{
           {"in order", geordnet},
           {"Flaechen before Gebiete", tausche(geordnet, gebiete, flaechen)},
           {"Hydraulikdaten before Stammdaten", tausche(geordnet, stamm, hydraulik)},
           {"both", tausche(tausche(geordnet, gebiete, flaechen), stamm,
                            tausche(hydraulik, gebiete, flaechen))},
       }) {
    SCOPED_TRACE(was);
    SchreibeDatei("b.xml", xml);
    Ergebnis e = Kanalplan({"isybau-lesen", "b.xml"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(e.ausgabe, soll);
  }
}

}  // namespace
}  // namespace kanalnetz::test

namespace kanalnetz::test {
namespace {

// The text of `element` in the reach `haltung` of an export.
std::string Haltungswert(const std::string& xml, const std::string& haltung, const char* element) {
  const std::string name = "<Objektbezeichnung>" + haltung + "</Objektbezeichnung>\n";
  for (std::size_t p = xml.find(name); p != std::string::npos; p = xml.find(name, p + 1)) {
    const std::size_t ende = xml.find("</AbwassertechnischeAnlage>", p);
    const std::string block = xml.substr(p, ende - p);
    if (block.find("<Objektart>1</Objektart>") == std::string::npos) continue;
    const std::string auf = std::string("<") + element + ">";
    const std::size_t a = block.find(auf);
    if (a == std::string::npos) return "";
    return block.substr(a + auf.size(), block.find('<', a + auf.size()) - a - auf.size());
  }
  return "(keine Haltung " + haltung + ")";
}

// Stock data read, designed as it lies and exported again: every invert of
// the file comes back within a millimetre. M1-M2 ends at 98.800 (DN 300):
// below it a drop, a larger pipe joined at the invert, a short level
// reach, a reach that rises.
TEST(IsybauLesen, RundreiseDerSohlen) {
  TempVerzeichnis dir;
  SchreibeDatei("offen.regeln", OffeneRegeln);
  const std::string dn400 =
      "<Profilart>0</Profilart><Profilbreite>400</Profilbreite><Profilhoehe>400</Profilhoehe>";
  const std::string oben = Kante("M1-M2", "KM", 0, "M1", "M2", "98.900", "98.800", "40.00");
  struct Fall {
    const char* was;
    std::string unten;  // the reach M2-M3
    std::string zu, ab;  // its inverts in the file, and so in the export
  };
  const std::vector<Fall> faelle = {
      {"a drop of 0.23 m", Kante("M2-M3", "KM", 0, "M2", "M3", "98.570", "98.320", "50.00"),
       "98.570", "98.320"},
      {"DN 400 joined at the invert",
       Kante("M2-M3", "KM", 0, "M2", "M3", "98.800", "98.613", "50.00", dn400), "98.800",
       "98.613"},
      {"a level reach of 10 m", Kante("M2-M3", "KM", 0, "M2", "M3", "98.790", "98.790", "10.00"),
       "98.790", "98.790"},
      {"a rising reach of 30 m", Kante("M2-M3", "KM", 0, "M2", "M3", "98.800", "98.950", "30.00"),
       "98.800", "98.950"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    SchreibeDatei("b.xml", Bestand(Schaechte() + oben + f.unten));
    Ergebnis e = Kanalplan({"isybau-lesen", "b.xml", "-o", "t.csv", "--schaechte", "s.csv"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    // The areas filled in, as the engineer does, and kb where the file has none.
    std::string tabelle = LiesDatei("t.csv");
    for (auto [leer, voll] : {std::pair{";;;;;;\r\n", ";0,7500;0,01;0;0;;\r\n"},
                              std::pair{";;;;;\r\n", ";0,01;0;0;;\r\n"}})
      for (std::size_t p = tabelle.find(leer); p != std::string::npos; p = tabelle.find(leer, p))
        tabelle.replace(p, std::string_view(leer).size(), voll);
    SchreibeDatei("t.csv", tabelle);
    Ergebnis d =
        Kanalplan({"entwerfen", "b", "t.csv", "--regeln", "offen.regeln"});
    ASSERT_NE(d.code, 2) << d.fehler;
    ASSERT_EQ(Kanalplan({"isybau", "b", "-o", "b2.xml"}).code, 0);
    const std::string xml = LiesDatei("b2.xml");
    for (auto [haltung, element, soll] :
         {std::tuple{"M1-M2", "SohlhoeheZulauf", std::string("98.900")},
          std::tuple{"M1-M2", "SohlhoeheAblauf", std::string("98.800")},
          std::tuple{"M2-M3", "SohlhoeheZulauf", f.zu},
          std::tuple{"M2-M3", "SohlhoeheAblauf", f.ab}}) {
      const std::string ist = Haltungswert(xml, haltung, element);
      EXPECT_LE(std::fabs(std::strtod(ist.c_str(), nullptr) - std::strtod(soll.c_str(), nullptr)),
                0.0010001)
          << haltung << " " << element << " " << ist << " statt " << soll;
    }
    if (Vorhanden("xmllint")) {
      EXPECT_EQ(Schemafehler("b2.xml"), "");
    }
  }
  // An upper end above its inflow at the crown and the invert is refused.
  std::filesystem::remove("t.csv");
  SchreibeDatei("b.xml", Bestand(Schaechte() + oben +
                                 Kante("M2-M3", "KM", 0, "M2", "M3", "98.850", "98.600", "50.00")));
  Ergebnis e = Kanalplan({"isybau-lesen", "b.xml", "-o", "t.csv"});
  EXPECT_EQ(e.code, 2);
  EXPECT_NE(e.fehler.find("Haltung M2-M3 liegt oben über ihren Zuflüssen: Sohle oben 98.850, "
                          "Rohr oben 99.150; M1-M2 Sohle unten 98.800, Rohr unten 99.100;"),
            std::string::npos)
      << e.fehler;
  EXPECT_FALSE(std::filesystem::exists("t.csv"));
}

}  // namespace
}  // namespace kanalnetz::test

namespace kanalnetz::test {
namespace {

// The cell of column `spalte` (its name before " [") in the row of the
// reach `haltung` of a table isybau-lesen writes.
std::string Zelle(const std::string& tabelle, const std::string& haltung, const std::string& spalte) {
  auto felder = [](const std::string& zeile) {
    std::vector<std::string> f;
    std::size_t a = 0;
    for (std::size_t b; (b = zeile.find(';', a)) != std::string::npos; a = b + 1)
      f.push_back(zeile.substr(a, b - a));
    f.push_back(zeile.substr(a));
    return f;
  };
  const std::vector<std::string> kopf = felder(tabelle.substr(0, tabelle.find("\r\n")));
  const std::size_t z = tabelle.find("\r\n" + haltung + ";");
  if (z == std::string::npos) return "(keine Zeile " + haltung + ")";
  const std::vector<std::string> zeile =
      felder(tabelle.substr(z + 2, tabelle.find("\r\n", z + 2) - z - 2));
  for (std::size_t i = 0; i < kopf.size() && i < zeile.size(); ++i)
    if (kopf[i].substr(0, kopf[i].find(" [")) == spalte) return zeile[i];
  return "(keine Spalte " + spalte + ")";
}

// Stock data with its status, its reference systems and its loads (the
// inhabitants of a region with Einwohnerwerte, the commercial inflow of a
// single discharger), and a network of our own with EW and Qsg: read,
// designed as they lie, exported and read again, each comes back with its
// inverts within a millimetre, its loads, its status and its CRSLage.
TEST(IsybauLesen, RundreiseDerLastenStatusUndBezuege) {
  TempVerzeichnis dir;
  SchreibeDatei("offen.regeln", OffeneRegeln);
  const std::string dn400 =
      "<Profilart>0</Profilart><Profilbreite>400</Profilbreite><Profilhoehe>400</Profilhoehe>";
  const std::string oben = Kante("M1-M2", "KM", 0, "M1", "M2", "98.900", "98.800", "40.00");
  const std::string bauwerk = Anlage(
      "<Objektbezeichnung>M3</Objektbezeichnung><Objektart>2</Objektart><Entwaesserungsart>KM"
      "</Entwaesserungsart><Knoten><KnotenTyp>2</KnotenTyp></Knoten><Geometrie><Geometriedaten>"
      "<Knoten>" +
      Punkt(Ort("500090.000", "5600000.000"), "100.60", "SBD") +
      "</Knoten></Geometriedaten></Geometrie>");
  const std::string schaechteOhneM3 =
      Schacht("M1", Punkt(Ort("500000.000", "5600000.000"), "101.50", "DMP")) +
      Schacht("M2", Punkt(Ort("500040.000", "5600000.000"), "101.00", "DMP"));
  // The loads and the kb of both reaches in the Hydraulikdaten.
  const std::string lasten =
      "<Gebiete>" + Gebiet("II", "Abflussklasse II") +
      "<Gebiet><Gebietskennung>W1</Gebietskennung><Gebietsname>Wohnen 1</Gebietsname>"
      "<Einwohnerwerte>0</Einwohnerwerte></Gebiet>"
      "<Gebiet><Gebietskennung>W2</Gebietskennung><Gebietsname>Wohnen 2</Gebietsname>"
      "<Einwohnerwerte>25</Einwohnerwerte></Gebiet></Gebiete><Flaechen>" +
      Flaeche(1, "F1", "0.5", "II", "M1-M2") + Flaeche(2, "F2", "0.25", "II", "M2-M3") +
      Flaeche(3, "E1", "0", "W1", "M1-M2") + Flaeche(4, "E2", "0", "W2", "M2-M3") +
      "</Flaechen><Systembelastungen><Einleiterkollektive><Einleiterkollektiv>"
      "<Einleiterkollektivkennung>G</Einleiterkollektivkennung><ListeEinzeleinleiter>";
  std::string einleiter;
  for (auto [haltung, q] : {std::pair{"M1-M2", "1.5"}, std::pair{"M2-M3", "0.8"}})
    einleiter += std::string("<Einzeleinleiter><HydraulikObjekt><Objektbezeichnung>") + haltung +
                 "</Objektbezeichnung><HydObjektTyp>1</HydObjektTyp></HydraulikObjekt>"
                 "<Trockenwetter><TrwEinzelwerte><Schmutzwasser><SwEinzelwerte>"
                 "<GewerblicherZufluss>" +
                 q + "</GewerblicherZufluss></SwEinzelwerte></Schmutzwasser></TrwEinzelwerte>"
                     "</Trockenwetter></Einzeleinleiter>";
  const std::string hydraulik = lasten + einleiter +
                                "</ListeEinzeleinleiter></Einleiterkollektiv>"
                                "</Einleiterkollektive></Systembelastungen>";
  const std::string kb =
      "<HydraulikObjekt><Objektbezeichnung>M2-M3</Objektbezeichnung><HydObjektTyp>1"
      "</HydObjektTyp><Haltung><Rauigkeitsansatz>1</Rauigkeitsansatz><RauigkeitsbeiwertKb>1.5"
      "</RauigkeitsbeiwertKb></Haltung></HydraulikObjekt>";
  // The stock in operation (Status 0), placed in ETRS89_UTM32, heights in
  // DHHN2016.
  auto bestand = [&](const std::string& knoten, const std::string& unten) {
    std::string xml = Bestand(knoten + oben + unten, "2013-02", hydraulik, kb);
    auto ersetzen = [&xml](const std::string& was, const std::string& durch) {
      for (std::size_t p = xml.find(was); p != std::string::npos;
           p = xml.find(was, p + durch.size()))
        xml.replace(p, was.size(), durch);
    };
    ersetzen("</Objektart>", "</Objektart><Status>0</Status>");
    ersetzen("</Geometriedaten></Geometrie>",
             "</Geometriedaten><CRSLage>ETRS89_UTM32</CRSLage></Geometrie>");
    ersetzen("</Liegenschaft></Admindaten>",
             "</Liegenschaft><Geometrie><CRSHoehe>DE_DHHN2016_NH</CRSHoehe></Geometrie>"
             "</Admindaten>");
    return xml;
  };
  const std::string m3 = Schacht("M3", Punkt(Ort("500090.000", "5600000.000"), "100.60", "DMP"));
  // Our own network with EW and Qsg, its eastings with the zone in front.
  SchreibeDatei("eigen.csv",
                "Haltung;Schacht_oben;Schacht_unten;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u;Material;EW;Qsg\n"
                "M1-M2;M1;M2;40;0,5;0;0;101,50;101,00;B;0;1,5\n"
                "M2-M3;M2;M3;50;0,25;0;0;;100,60;B;25;0,8\n");
  SchreibeDatei("eigen_s.csv",
                "Schacht;Rechtswert;Hochwert;Deckel\nM1;32500000;5600000;101,50\n"
                "M2;32500040;5600000;101,00\nM3;32500090;5600000;100,60\n");
  ASSERT_NE(Kanalplan({"entwerfen", "eigen", "eigen.csv", "--schaechte", "eigen_s.csv", "--epsg",
                       "25832", "--regeln", "offen.regeln"})
                .code,
            2);
  ASSERT_EQ(Kanalplan({"isybau", "eigen", "-o", "eigen.xml"}).code, 0);

  struct Fall {
    const char* was;
    std::string xml;
    const char* status;  // of every reach in the export
    const char* zelle;   // in the table's Status column (none: geplant)
  };
  const std::vector<Fall> faelle = {
      {"a drop of 0.23 m",
       bestand(schaechteOhneM3 + m3,
               Kante("M2-M3", "KM", 0, "M2", "M3", "98.570", "98.320", "50.00")),
       "0", "0"},
      {"DN 400 joined at the invert",
       bestand(schaechteOhneM3 + m3,
               Kante("M2-M3", "KM", 0, "M2", "M3", "98.800", "98.613", "50.00", dn400)),
       "0", "0"},
      {"a level reach of 10 m",
       bestand(schaechteOhneM3 + m3,
               Kante("M2-M3", "KM", 0, "M2", "M3", "98.790", "98.790", "10.00")),
       "0", "0"},
      {"a structure as the lower node",
       bestand(schaechteOhneM3 + bauwerk,
               Kante("M2-M3", "KM", 0, "M2", "M3", "98.750", "98.500", "50.00")),
       "0", "0"},
      {"our own export with EW and Qsg", LiesDatei("eigen.xml"), "1", "(keine Spalte Status)"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    SchreibeDatei("b.xml", f.xml);
    Ergebnis e = Kanalplan({"isybau-lesen", "b.xml", "-o", "t.csv", "--schaechte", "s.csv"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const std::string tabelle = LiesDatei("t.csv");
    Ergebnis d =
        Kanalplan({"entwerfen", "b", "t.csv", "--schaechte", "s.csv", "--regeln", "offen.regeln"});
    ASSERT_NE(d.code, 2) << d.fehler;
    ASSERT_EQ(Kanalplan({"isybau", "b", "-o", "b2.xml"}).code, 0);
    const std::string xml = LiesDatei("b2.xml");
    // The file read, its names on lines of their own as the export writes them.
    std::string eingabe = f.xml;
    for (std::size_t p = eingabe.find("</Objektbezeichnung><"); p != std::string::npos;
         p = eingabe.find("</Objektbezeichnung><", p + 1))
      eingabe.insert(p + 20, "\n");
    for (const char* haltung : {"M1-M2", "M2-M3"})
      for (const char* element : {"SohlhoeheZulauf", "SohlhoeheAblauf"}) {
        const std::string soll = Haltungswert(eingabe, haltung, element);
        const std::string ist = Haltungswert(xml, haltung, element);
        EXPECT_LE(std::fabs(std::strtod(ist.c_str(), nullptr) - std::strtod(soll.c_str(), nullptr)),
                  0.0010001)
            << haltung << " " << element << " " << ist << " statt " << soll;
      }
    for (const char* haltung : {"M1-M2", "M2-M3"})
      EXPECT_EQ(Haltungswert(xml, haltung, "Status"), f.status) << haltung;
    // Both manholes of M1-M2 have a place: its line is in ETRS89_UTM32.
    EXPECT_EQ(Haltungswert(xml, "M1-M2", "CRSLage"), "ETRS89_UTM32");
    if (std::string(f.status) == "0") {
      EXPECT_NE(xml.find("<CRSHoehe>DE_DHHN2016_NH</CRSHoehe>"), std::string::npos);
    }
    // The loads, read from the file and from its export alike.
    SchreibeDatei("b2.xml", xml);
    Ergebnis wieder = Kanalplan({"isybau-lesen", "b2.xml", "-o", "t2.csv"});
    ASSERT_EQ(wieder.code, 0) << wieder.fehler;
    const std::string zurueck = LiesDatei("t2.csv");
    for (auto [haltung, ew, qsg] :
         {std::tuple{"M1-M2", "0", "1,5"}, std::tuple{"M2-M3", "25", "0,8"}})
      for (const std::string* t : {&tabelle, &zurueck}) {
        EXPECT_EQ(Zelle(*t, haltung, "EW"), ew) << haltung;
        EXPECT_EQ(Zelle(*t, haltung, "Qsg"), qsg) << haltung;
        EXPECT_EQ(Zelle(*t, haltung, "Status"), f.zelle) << haltung;
      }
    if (Vorhanden("xmllint")) {
      EXPECT_EQ(Schemafehler("b2.xml"), "");
    }
    if (Vorhanden("ogrinfo")) {
      const std::vector<Merkmal> anlagen = Lesen("b2.xml", Anlagen);
      const Merkmal* m = Anlage(anlagen, "M1-M2", "1");
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->at("status"), f.status);
    }
  }
  // Our own export designed anew from its tables: the same work files to
  // the byte, its loads included.
  SchreibeDatei("b.xml", LiesDatei("eigen.xml"));
  ASSERT_EQ(Kanalplan({"isybau-lesen", "b.xml", "-o", "t.csv", "--schaechte", "s.csv"}).code, 0);
  ASSERT_NE(Kanalplan({"entwerfen", "neu", "t.csv", "--schaechte", "s.csv", "--neu-bemessen",
                       "--regeln", "offen.regeln"})
                .code,
            2);
  EXPECT_EQ(LiesDatei("eigen.SEQ"), LiesDatei("neu.SEQ"));
  EXPECT_EQ(LiesDatei("eigen.DAT"), LiesDatei("neu.DAT"));
}

// A stock reach that rises keeps both of its levels through the import,
// the design and the export: S1 climbs from 98.800, where A1 ends, to
// 98.950 over 30 m, Js -5.00 per mille. It carries nothing by gravity, so
// it is designed at the least slope, 0.05 per mille, where DN 300 with kb
// 0.75 mm runs full at 0.0989 m/s and 6.99 l/s (Prandtl-Colebrook, worked
// by hand; at its rise taken as a fall, 5 per mille, it would be 1.06 m/s);
// the check names it with both inverts and the rise, as a fault of the
// stock that no rule's justification accepts.
TEST(IsybauLesen, SteigendeHaltungBleibtUndWirdGenannt) {
  TempVerzeichnis dir;
  SchreibeDatei("b.xml",
                Bestand(Schaechte() + Kante("A1", "KM", 0, "M1", "M2", "98.900", "98.800", "40.00") +
                        Kante("S1", "KM", 0, "M2", "M3", "98.800", "98.950", "30.00")));
  Ergebnis e = Kanalplan({"isybau-lesen", "b.xml", "-o", "t.csv", "--schaechte", "s.csv"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_NE(e.fehler.find("kanalplan: Haltung S1 steigt: Sohle oben 98.800, unten 98.950 (0.150 m "
                          "höher auf 30.00 m): beide Sohlhöhen geschrieben, Js unter 0; entwerfen "
                          "rechnet sie mit dem kleinsten Gefälle 0.05 ‰, pruefen nennt sie; bitte "
                          "die Sohlhöhen in der Datei prüfen.\n"),
            std::string::npos)
      << e.fehler;
  std::string tabelle = LiesDatei("t.csv");
  EXPECT_EQ(Zelle(tabelle, "S1", "Js"), "-5,00");
  EXPECT_EQ(Zelle(tabelle, "S1", "Rohr_o"), "");  // the crowns joined, as the dialogue lays them
  // The areas and kb filled in, as the engineer does.
  for (std::size_t p = tabelle.find(";;;;;;\r\n"); p != std::string::npos;
       p = tabelle.find(";;;;;;\r\n", p))
    tabelle.replace(p, 8, ";0,7500;0,01;0;0;;\r\n");
  SchreibeDatei("t.csv", tabelle);

  const std::string befund =
      "Kanal 2 (S1): Haltung steigt in Fließrichtung um 0.150 m (Js -5.00 ‰): Sohle oben 98.800 m "
      "ü. NHN, unten 98.950 m ü. NHN; bemessen mit dem kleinsten Gefälle 0.05 ‰, im Freispiegel "
      "fließt nichts ab: die Sohlhöhen des Bestands prüfen\n";
  Ergebnis d = Kanalplan({"entwerfen", "b", "t.csv"});
  ASSERT_EQ(d.code, 1) << d.fehler;
  EXPECT_NE((d.ausgabe + d.fehler).find(befund), std::string::npos) << d.ausgabe << d.fehler;
  Ergebnis p = Kanalplan({"pruefen", "b"});
  EXPECT_EQ(p.code, 1);
  EXPECT_NE(p.ausgabe.find(befund), std::string::npos) << p.ausgabe;
  // The rise is the finding; its slope below every least slope is no second one.
  EXPECT_EQ(p.ausgabe.find("Kanal 2 (S1): Gefälle"), std::string::npos) << p.ausgabe;

  // No value of the design is lost to the rise.
  ASSERT_EQ(Kanalplan({"csv", "b", "-o", "b.csv"}).code, 0);
  std::string werte = LiesDatei("b.csv");
  std::transform(werte.begin(), werte.end(), werte.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  EXPECT_EQ(werte.find("nan"), std::string::npos) << werte;
  EXPECT_EQ(werte.find("inf"), std::string::npos) << werte;
  const std::string csv = LiesDatei("b.csv");
  EXPECT_EQ(Zelle(csv, "2", "vvoll"), "0,10") << csv;
  EXPECT_EQ(Zelle(csv, "2", "Qvoll"), "6,99") << csv;
  EXPECT_EQ(Zelle(csv, "2", "Js"), "-5,00") << csv;
  EXPECT_EQ(Zelle(csv, "2", "Sohl_u"), "98,95") << csv;

  // Exported, both levels come back within a millimetre.
  ASSERT_EQ(Kanalplan({"isybau", "b", "-o", "b2.xml"}).code, 0);
  const std::string xml = LiesDatei("b2.xml");
  for (auto [element, soll] : {std::pair{"SohlhoeheZulauf", 98.800}, std::pair{"SohlhoeheAblauf", 98.950}})
    EXPECT_NEAR(std::strtod(Haltungswert(xml, "S1", element).c_str(), nullptr), soll, 0.0010001)
        << element;

  // Into the engine as it lies: the conduit rises from 98.800 to 98.950 m,
  // its Manning n that of its capacity at the least slope, 0,05 ‰:
  // n = (DN/4)^(2/3) · sqrt(0.00005) / vvoll, finite and positive.
  Ergebnis m = Kanalplan({"swmm", "b", "-o", "b.inp"});
  ASSERT_EQ(m.code, 0) << m.fehler;
  const std::string inp = LiesDatei("b.inp");
  const std::size_t leitung = inp.find("\nS1 ", inp.find("[CONDUITS]"));
  ASSERT_NE(leitung, std::string::npos) << inp;
  std::istringstream zeile(inp.substr(leitung + 1, inp.find('\n', leitung + 1) - leitung - 1));
  std::string name, oben, unten;
  double laenge = 0, n = 0, sohleOben = 0, sohleUnten = 0;
  zeile >> name >> oben >> unten >> laenge >> n >> sohleOben >> sohleUnten;
  EXPECT_DOUBLE_EQ(sohleOben, 98.800);
  EXPECT_DOUBLE_EQ(sohleUnten, 98.950);
  EXPECT_GT(n, 0.0);
  EXPECT_LT(n, 0.05) << n;

  // Mended, not justified: no rule has a finding of S1 to accept.
  Ergebnis b = Kanalplan({"begruenden", "b", "S1", "mindestgefaelle", "Bestand"});
  EXPECT_EQ(b.code, 2);
  EXPECT_NE(b.fehler.find("Kanal 2 (S1) hat keinen Befund der Regel mindestgefaelle"), std::string::npos)
      << b.fehler;
}

}  // namespace
}  // namespace kanalnetz::test
