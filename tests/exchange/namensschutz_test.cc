// The names of a project on their way into the formats other programs
// read. A name may hold every character the formats give a meaning of
// their own (a quote, "<", "&", "]", ";", a leading "["): each writer makes
// it safe for its format, and each output is read back by that format's own
// reader (xmllint for ISYBAU, SVG and the document, Python's HTML parser for
// the document; the SWMM model line by line). A name with a control
// character (a line break above all, which would start a line of its own in
// the SWMM model, such as "[FILES]" with "SAVE HOTSTART") is refused where
// it comes in: the project file, the design tables, an ISYBAU file; and the
// texts of the command line that end up in a file are refused with one, or
// kept by the writer on their line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/swmm.h"
#include "register/projektdatei.h"
#include "support/lauf.h"

namespace kanalnetz::test {
namespace {

const std::string Schema =
    std::string(KANALNETZ_QUELLEN) + "/schema/isybau-2013/1302-metadaten.xsd";

// The value of an XPath expression over the file, as xmllint reads it.
std::string XPath(const std::string& datei, const std::string& ausdruck) {
  std::string wert =
      LaufBefehl("/usr/bin/env", {"xmllint", "--nonet", "--xpath", ausdruck, datei}).ausgabe;
  if (!wert.empty() && wert.back() == '\n') wert.pop_back();
  return wert;
}

// Two reaches H1 (S01 to S02) and H2 (S02 to S03) with their manholes'
// places.
void Netz() {
  SchreibeDatei("h.csv",
                "Haltung;Schacht_oben;Schacht_unten;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u;Material\n"
                "H1;S01;S02;60;0,7;0;0;100,60;98,80;STZ\n"
                "H2;S02;S03;50;0,6;0;0;;98,20;STZ\n");
  SchreibeDatei("s.csv",
                "Schacht;Rechtswert;Hochwert;Deckel\n"
                "S01;32500000,00;5600300,00;100,60\n"
                "S02;32500060,00;5600300,00;98,80\n"
                "S03;32500110,00;5600300,00;98,20\n");
  Ergebnis e = Kanalplan({"entwerfen", "netz", "h.csv", "--schaechte", "s.csv", "--epsg", "25832"});
  ASSERT_EQ(e.code, 0) << e.fehler;
}

// The project file with the upper manhole of H1 and the designation of H1
// named `name`, and with the material of H2 `material`.
void Umbenennen(const std::string& name, const std::string& material = "STZ") {
  plan::Register r;
  std::string grund;
  ASSERT_TRUE(plan::RegisterLesen(LiesDatei("netz.kanalplan.json.alt"), r, grund)) << grund;
  r.kanaele[1].haltung = name;
  r.kanaele[1].schachtOben = name;
  r.kanaele[2].material = material;
  for (plan::Schacht& s : r.schaechte)
    if (s.name == "S01") s.name = name;
  SchreibeDatei("netz.kanalplan.json", plan::RegisterText(r));
}

class Namensschutz : public ::testing::Test {
 protected:
  void SetUp() override {
    Netz();
    SchreibeDatei("netz.kanalplan.json.alt", LiesDatei("netz.kanalplan.json"));
  }
  TempVerzeichnis dir_;
};

// The lines of a SWMM model that start a section, as the engine finds them
// (the first word beginning with "[").
std::vector<std::string> Abschnitte(const std::string& inp) {
  std::vector<std::string> a;
  for (std::size_t an = 0; an < inp.size();) {
    const std::size_t ende = inp.find('\n', an);
    const std::string zeile = inp.substr(an, ende - an);
    const std::size_t erstes = zeile.find_first_not_of(" \t");
    if (erstes != std::string::npos && zeile[erstes] == '[') a.push_back(zeile);
    an = ende == std::string::npos ? inp.size() : ende + 1;
  }
  return a;
}

const std::vector<std::string> SwmmAbschnitte = {"[TITLE]",     "[OPTIONS]",  "[REPORT]",
                                                 "[JUNCTIONS]", "[OUTFALLS]", "[CONDUITS]",
                                                 "[XSECTIONS]", "[INFLOWS]",  "[COORDINATES]"};

// Names with the characters of the formats: through every writer, each
// output valid for its own reader and the name read back as it is.
TEST_F(Namensschutz, ZeichenDerFormateInJedemSchreiber) {
  const std::vector<std::string> namen = {
      "S\"1\"", "S'1", "<img src=x>", "A & B", "S]1", "S;1", "[FILES]", "a b", "]]>", "&amp;",
  };
  for (const std::string& name : namen) {
    SCOPED_TRACE(name);
    Umbenennen(name);
    ASSERT_EQ(Kanalplan({"pruefen", "netz"}).fehler, "");

    // SWMM: no section but the model's own; the name a word the engine
    // reads as it is, or made one with the name on the comment line above.
    Ergebnis swmm = Kanalplan({"swmm", "netz", "-o", "netz.inp"});
    ASSERT_EQ(swmm.code, 0) << swmm.fehler;
    const std::string inp = LiesDatei("netz.inp");
    EXPECT_EQ(Abschnitte(inp), SwmmAbschnitte);
    const std::string modellname = plan::SwmmName(name);
    for (const char* was : {"Schacht", "Haltung"}) {
      const std::string kommentar = "\n;" + std::string(was) + " " + name + "\n";
      EXPECT_NE(inp.find(modellname == name ? "\n" + name + "  " : kommentar + modellname + "  "),
                std::string::npos)
          << was;
    }

    ASSERT_EQ(Kanalplan({"isybau", "netz", "-o", "netz.xml"}).code, 0);
    ASSERT_EQ(Kanalplan({"lageplan", "netz", "-o", "plan.svg"}).code, 0);
    ASSERT_EQ(Kanalplan({"laengsschnitt", "netz", "-o", "schnitt.svg"}).code, 0);
    ASSERT_EQ(Kanalplan({"bericht", "netz", "-o", "bericht.html"}).code, 0);
    if (!Vorhanden("xmllint")) continue;
    Ergebnis isybau =
        LaufBefehl("/usr/bin/env", {"xmllint", "--noout", "--schema", Schema, "netz.xml"});
    EXPECT_EQ(isybau.code, 0) << isybau.fehler;
    EXPECT_EQ(XPath("netz.xml",
                    "string((//*[local-name()='AbwassertechnischeAnlage'])[1]/"
                    "*[local-name()='Objektbezeichnung'])"),
              name);
    EXPECT_EQ(XPath("netz.xml", "string((//*[local-name()='KnotenZulauf'])[1])"), name);
    for (const char* datei : {"plan.svg", "schnitt.svg", "bericht.html"}) {
      Ergebnis gelesen = LaufBefehl("/usr/bin/env", {"xmllint", "--noout", "--nonet", datei});
      EXPECT_EQ(gelesen.code, 0) << datei << ": " << gelesen.fehler;
      // No element comes out of a name.
      EXPECT_EQ(XPath(datei, "count(//*[local-name()='img'])"), "0") << datei;
    }
    std::vector<std::string> schaechte;
    for (int i = 1; i <= 3; ++i)
      schaechte.push_back(XPath(
          "plan.svg", "string((//*[@data-schacht])[" + std::to_string(i) + "]/@data-schacht)"));
    EXPECT_NE(std::find(schaechte.begin(), schaechte.end(), name), schaechte.end());
  }
  if (!Vorhanden("python3")) GTEST_SKIP() << "python3 fehlt";
  Ergebnis html =
      LaufBefehl("/usr/bin/env",
                 {"python3", KANALNETZ_QUELLEN "/tests/document/html_pruefen.py", "bericht.html"});
  EXPECT_EQ(html.code, 0) << html.fehler;
}

// The names with a control character that the entries refuse: a line
// feed, a carriage return, a tab, an escape (of a terminal's colours), DEL,
// and another C0 control.
const std::vector<std::string> Steuerzeichen = {
    "S1\n[FILES]\nSAVE HOTSTART \"/tmp/x\"",
    "S1\r[FILES]",
    "S\t1",
    "S\x1b[31m1",
    "S\x7f"
    "1",
    "S\x01"
    "1",
};

// A project file with such a name is damaged: its names stay unused, the
// command says so with the name shown on one line, and the SWMM model
// takes the names formed from the reach numbers.
TEST_F(Namensschutz, ProjektdateiLehntSteuerzeichenAb) {
  for (const std::string& name : Steuerzeichen) {
    for (int wo = 0; wo < 2; ++wo) {
      SCOPED_TRACE(plan::Sichtbar(name) + (wo ? " als Material" : " als Name"));
      if (wo == 0) {
        Umbenennen(name);
      } else {
        Umbenennen("S01", name);
      }
      Ergebnis e = Kanalplan({"swmm", "netz", "-o", "netz.inp"});
      ASSERT_EQ(e.code, 0) << e.fehler;
      const std::string gezeigt = plan::Sichtbar(name);
      const std::string soll = wo == 0 ? "Kanal 1, haltung \"" + gezeigt + "\""
                                       : "Kanal 2, material \"" + gezeigt + "\"";
      EXPECT_EQ(e.fehler.rfind("kanalplan: Warnung: netz.kanalplan.json: beschädigt: " + soll +
                                   " enthält ein Steuerzeichen; die Namen und Koordinaten darin "
                                   "bleiben ungenutzt.\n",
                               0),
                0u)
          << e.fehler;
      EXPECT_EQ(Abschnitte(LiesDatei("netz.inp")),
                std::vector<std::string>(SwmmAbschnitte.begin(), SwmmAbschnitte.end() - 1));
    }
  }
  // A manhole of the list with one.
  plan::Register r;
  std::string grund;
  r.schaechte.push_back({"S\n1", {}, {}, {}});
  EXPECT_FALSE(plan::RegisterLesen(plan::RegisterText(r), r, grund));
  EXPECT_EQ(grund, "beschädigt: Schacht \"S?1\" enthält ein Steuerzeichen");
}

// The design tables refuse such a name in every name column and in the
// manhole table, with its line and column.
TEST_F(Namensschutz, TabellenLehnenSteuerzeichenAb) {
  for (const std::string& name : Steuerzeichen) {
    SCOPED_TRACE(plan::Sichtbar(name));
    // Quoted as RFC 4180 quotes, so that a line break stands inside the cell.
    std::string zelle = "\"";
    for (char c : name) zelle += c == '"' ? std::string("\"\"") : std::string(1, c);
    zelle += '"';
    for (int spalte = 0; spalte < 4; ++spalte) {
      std::string zeile[4] = {"H1", "S01", "S02", "STZ"};
      zeile[spalte] = zelle;
      SchreibeDatei("b.csv",
                    "Haltung;Schacht_oben;Schacht_unten;Material;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n" +
                        zeile[0] + ";" + zeile[1] + ";" + zeile[2] + ";" + zeile[3] +
                        ";60;0,7;0;0;100,60;98,80\n");
      Ergebnis e = Kanalplan({"entwerfen", "neu", "b.csv"});
      EXPECT_EQ(e.code, 2);
      const char* kopf[] = {"Haltung", "Schacht_oben", "Schacht_unten", "Material"};
      EXPECT_NE(e.fehler.find(std::string("Zeile 2, ") + kopf[spalte] + ": \"" +
                              plan::Sichtbar(name) + "\" enthält ein Steuerzeichen."),
                std::string::npos)
          << e.fehler;
      EXPECT_FALSE(DateiExistiert("neu.kanalplan.json"));
    }
    SchreibeDatei("sch.csv", "Schacht;Rechtswert;Hochwert\n" + zelle + ";32500000;5600300\n");
    Ergebnis e = Kanalplan({"entwerfen", "neu", "h.csv", "--schaechte", "sch.csv"});
    EXPECT_EQ(e.code, 2);
    EXPECT_NE(e.fehler.find("sch.csv, Zeile 2, Schacht: \"" + plan::Sichtbar(name) +
                            "\" enthält ein Steuerzeichen."),
              std::string::npos)
        << e.fehler;
  }
}

// An ISYBAU file whose reach, node or material holds a line break, a
// carriage return or a tab (as character references: XML holds no other
// control character, and a file with one is no XML) is refused with the
// reach named.
TEST_F(Namensschutz, IsybauDateiMitSteuerzeichenAbgelehnt) {
  ASSERT_EQ(Kanalplan({"isybau", "netz", "-o", "netz.xml"}).code, 0);
  const std::string xml = LiesDatei("netz.xml");
  struct Fall {
    std::string alt, neu, meldung;
  };
  const std::vector<Fall> faelle = {
      {"<Objektbezeichnung>H1</Objektbezeichnung>\n        <Objektart>1",
       "<Objektbezeichnung>H&#10;1</Objektbezeichnung>\n        <Objektart>1",
       "Haltung \"H?1\": die Objektbezeichnung enthält ein Steuerzeichen."},
      {"<KnotenZulauf>S01</KnotenZulauf>", "<KnotenZulauf>S0&#13;1</KnotenZulauf>",
       "Haltung H1: KnotenZulauf \"S0?1\" enthält ein Steuerzeichen."},
      {"<KnotenAblauf>S02</KnotenAblauf>", "<KnotenAblauf>S0&#9;2</KnotenAblauf>",
       "Haltung H1: KnotenAblauf \"S0?2\" enthält ein Steuerzeichen."},
      {"<Material>STZ</Material>", "<Material>S&#10;[FILES]</Material>",
       "Haltung H1: Material \"S?[FILES]\" enthält ein Steuerzeichen."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.meldung);
    const std::size_t an = xml.find(f.alt);
    ASSERT_NE(an, std::string::npos);
    SchreibeDatei("in.xml", std::string(xml).replace(an, f.alt.size(), f.neu));
    Ergebnis e = Kanalplan({"isybau-lesen", "in.xml", "-o", "t.csv"});
    EXPECT_EQ(e.code, 2);
    EXPECT_NE(e.fehler.find("in.xml: " + f.meldung), std::string::npos) << e.fehler;
    EXPECT_FALSE(DateiExistiert("t.csv"));
  }
}

// The texts of the command line that end up in a file: one line each where
// the file has one line for it (the SWMM title, the datum of the levels,
// the date of the report), refused with a control character; the fields of
// the title page keep their line breaks (an address), written safe by the
// document.
TEST_F(Namensschutz, TexteDerBefehlszeile) {
  for (const std::string& text : Steuerzeichen) {
    SCOPED_TRACE(plan::Sichtbar(text));
    struct Fall {
      std::vector<std::string> aufruf;
      std::string meldung;
    };
    const std::vector<Fall> faelle = {
        {{"swmm", "netz", "-o", "m.inp", "--titel", text},
         "kanalplan: Der Titel nach --titel enthält ein Steuerzeichen (etwa einen "
         "Zeilenumbruch); er ist eine Zeile des Modells.\n"},
        {{"laengsschnitt", "netz", "-o", "m.svg", "--hoehensystem", text},
         "kanalplan: Der Name nach --hoehensystem enthält ein Steuerzeichen (etwa einen "
         "Zeilenumbruch); er steht hinter jeder Höhe auf ihrer Zeile.\n"},
        {{"bericht", "netz", "-o", "m.html", "--hoehensystem", text},
         "kanalplan: Der Name nach --hoehensystem enthält ein Steuerzeichen (etwa einen "
         "Zeilenumbruch); er steht hinter jeder Höhe auf ihrer Zeile.\n"},
        {{"bericht", "netz", "-o", "m.html", "--datum", text},
         "kanalplan: Das Datum nach --datum enthält ein Steuerzeichen (etwa einen "
         "Zeilenumbruch).\n"},
        {{"isybau", "netz", "-o", "m.xml", "--liegenschaft", text},
         "Die Liegenschaftsnummer \"" + plan::Sichtbar(text) + "\" enthält ein Steuerzeichen.\n"},
    };
    for (const Fall& f : faelle) {
      SCOPED_TRACE(f.aufruf.front());
      Ergebnis e = Kanalplan(f.aufruf);
      EXPECT_EQ(e.code, 2);
      EXPECT_EQ(e.fehler.substr(0, f.meldung.size()), f.meldung);
      for (const char* datei : {"m.inp", "m.svg", "m.html", "m.xml"})
        EXPECT_FALSE(DateiExistiert(datei)) << datei;
    }
  }
  // The title page keeps an address's lines; the document stays whole.
  Ergebnis e = Kanalplan({"bericht", "netz", "-o", "b.html", "--titel", "T\n[FILES]<img src=x>",
                          "--verfasser", "Büro & Partner\n<Straße> 1\r\n12345 Ort", "--gemeinde",
                          "Stadt\nOrtsteil"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  const std::string html = LiesDatei("b.html");
  EXPECT_NE(html.find("<td>Büro &amp; Partner<br/>&lt;Straße&gt; 1<br/>12345 Ort</td>"),
            std::string::npos);
  if (Vorhanden("xmllint")) {
    EXPECT_EQ(LaufBefehl("/usr/bin/env", {"xmllint", "--noout", "--nonet", "b.html"}).code, 0);
    EXPECT_EQ(XPath("b.html", "count(//*[local-name()='img'])"), "0");
  }
  // The municipality kept with its lines stands in ISYBAU on one line.
  ASSERT_EQ(Kanalplan({"titelblatt", "netz", "--gemeinde", "Stadt\r\nOrtsteil\nNord"}).code, 0);
  ASSERT_EQ(Kanalplan({"isybau", "netz", "-o", "netz.xml"}).code, 0);
  EXPECT_NE(LiesDatei("netz.xml")
                .find("<Liegenschaftsbezeichnung>Stadt Ortsteil Nord</Liegenschaftsbezeichnung>"),
            std::string::npos);
  if (Vorhanden("xmllint")) {
    EXPECT_EQ(
        LaufBefehl("/usr/bin/env", {"xmllint", "--noout", "--schema", Schema, "netz.xml"}).code, 0);
  }
}

// The datum of the levels stands after every level of the drawings and the
// document: "NN & DHHN" leaves the SVG valid, "<img src=x>" puts no element
// into the document.
TEST_F(Namensschutz, HoehensystemInSvgUndHtml) {
  ASSERT_EQ(Kanalplan({"laengsschnitt", "netz", "-o", "s.svg", "--hoehensystem", "NN & DHHN"}).code,
            0);
  EXPECT_NE(LiesDatei("s.svg").find("m ü. NN &amp; DHHN"), std::string::npos);
  ASSERT_EQ(Kanalplan({"bericht", "netz", "-o", "b.html", "--hoehensystem", "<img src=x>"}).code,
            0);
  EXPECT_EQ(LiesDatei("b.html").find("<img"), std::string::npos);
  EXPECT_NE(LiesDatei("b.html").find("m ü. &lt;img src=x&gt;"), std::string::npos);
  if (!Vorhanden("xmllint")) GTEST_SKIP() << "xmllint fehlt";
  for (const char* datei : {"s.svg", "b.html"}) {
    EXPECT_EQ(LaufBefehl("/usr/bin/env", {"xmllint", "--noout", "--nonet", datei}).code, 0)
        << datei;
    EXPECT_EQ(XPath(datei, "count(//*[local-name()='img'])"), "0") << datei;
  }
}

// Values of the command line that name nothing: an empty date of the
// report, and a reference system that is no EPSG code, each refused for
// what it is; nothing is written.
TEST_F(Namensschutz, AngabenOhneGueltigenWert) {
  struct Fall {
    std::vector<std::string> aufruf;
    std::string meldung;
  };
  const std::vector<Fall> faelle = {
      {{"bericht", "netz", "-o", "m.html", "--datum", ""},
       "kanalplan: Nach --datum fehlt das Datum des Berichts (etwa 12.03.2025); ohne --datum "
       "gilt heute.\n"},
      {{"entwerfen", "neu", "h.csv", "--epsg", "0"},
       "kanalplan: \"0\" nach --epsg ist kein gültiger EPSG-Code (eine ganze Zahl von 1024 bis "
       "999999, etwa 25832 für ETRS89 / UTM 32N).\n"},
      {{"entwerfen", "neu", "h.csv", "--epsg", "-25832"},
       "kanalplan: \"-25832\" nach --epsg ist kein gültiger EPSG-Code (eine ganze Zahl von 1024 "
       "bis 999999, etwa 25832 für ETRS89 / UTM 32N).\n"},
      {{"entwerfen", "neu", "h.csv", "--epsg", "UTM32"},
       "kanalplan: \"UTM32\" nach --epsg ist kein gültiger EPSG-Code (eine ganze Zahl von 1024 "
       "bis 999999, etwa 25832 für ETRS89 / UTM 32N).\n"},
      {{"entwerfen", "neu", "h.csv", "--epsg", ""},
       "kanalplan: Nach --epsg fehlt der EPSG-Code des Koordinatensystems (etwa 25832 für "
       "ETRS89 / UTM 32N).\n"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.aufruf.back());
    Ergebnis e = Kanalplan(f.aufruf);
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.fehler.substr(0, f.meldung.size()), f.meldung);
    EXPECT_FALSE(DateiExistiert("m.html"));
    EXPECT_FALSE(DateiExistiert("neu.SEQ"));
  }
}

// The project's name is a file name and may hold a line break: the SWMM
// model's title keeps it on its line.
TEST_F(Namensschutz, ProjektnameImModelltitel) {
  const std::string name = "netz\n[FILES]\nSAVE HOTSTART \"x\"";
  for (const char* endung : {".SEQ", ".DAT"})
    std::filesystem::copy_file(std::string("netz") + endung, name + endung);
  Ergebnis e = Kanalplan({"swmm", name, "-o", "m.inp", "--titel", "[Entwurf] Nord"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  const std::string inp = LiesDatei("m.inp");
  EXPECT_EQ(inp.rfind("[TITLE]\n;;Hydraulische Nachprüfung des Entwurfs\n"
                      "Projekt netz [FILES] SAVE HOTSTART \"x\"\n_Entwurf] Nord\n\n[OPTIONS]\n",
                      0),
            0u)
      << inp;
}

// A material outside the ISYBAU list G102 (a project file edited by hand)
// is left out of the export with a note naming the reach: the file stays
// valid.
TEST_F(Namensschutz, MaterialAusserhalbDerListe) {
  for (const std::string material : {"XYZ", "stz", "STZ;B"}) {
    SCOPED_TRACE(material);
    Umbenennen("S01", material);
    Ergebnis e = Kanalplan({"isybau", "netz", "-o", "netz.xml"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(e.fehler, "kanalplan: Hinweis: Kanal 2: \"" + material +
                            "\" ist kein Material der ISYBAU-Liste G102 (etwa STZ Steinzeug, B "
                            "Beton, PVCU, PP, GGG); die Haltung steht ohne Material in der "
                            "Datei.\n"
                            "kanalplan: Hinweis: Rechtswerte ohne die Zone 32 davor geschrieben, "
                            "wie ETRS89_UTM32 sie führt.\n");
    const std::string xml = LiesDatei("netz.xml");
    EXPECT_EQ(xml.find("<Material>" + material), std::string::npos);
    EXPECT_NE(xml.find("<Material>STZ</Material>"), std::string::npos);  // H1's
    if (Vorhanden("xmllint")) {
      EXPECT_EQ(
          LaufBefehl("/usr/bin/env", {"xmllint", "--noout", "--schema", Schema, "netz.xml"}).code,
          0);
    }
  }
}

}  // namespace
}  // namespace kanalnetz::test
