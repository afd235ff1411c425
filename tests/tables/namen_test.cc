// A network that comes in with manhole names: twelve reaches of a tree with
// their designations, manholes and materials, and a table of the manholes
// with coordinates. Given with inflow columns and reach numbers, or with
// the manhole names alone (rows in another order, no numbers), it designs
// to the same work files and the same register; the export writes the
// names and the manholes back so that they read in again as they were. The
// refusals of the topology from the names stand as rows of one table.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "area/allgemein.h"
#include "commands/befehle.h"
#include "project/dialogprojekt.h"
#include "register/projektdatei.h"
#include "support/entwurfsnetz.h"
#include "support/lauf.h"
#include "tables/entwurfstabelle.h"

namespace kanalnetz::test {
namespace {

// The numbers a names-only table gives, by the rule: each reach after its
// inflows, the earliest row first among those ready. H11 (row 2) is ready
// first, then H8 (row 5), which makes H9 (row 4) ready, ...
const std::map<std::string, int> Nummer = {
    {"H11", 1}, {"H8", 2}, {"H9", 3}, {"H6", 4},  {"H3", 5},   {"H4", 6},
    {"H1", 7},  {"H2", 8}, {"H5", 9}, {"H7", 10}, {"H10", 11}, {"H12", 12},
};

// The same network as a table with numbers and inflow columns, the rows
// in the order of their numbers.
std::string MitZufluessen() {
  std::map<int, std::string> zeilen;
  for (const Haltungszeile& h : Schachtnetz()) {
    std::vector<int> zu;
    for (const Haltungszeile& o : Schachtnetz())
      if (std::string(o.unten) == h.oben) zu.push_back(Nummer.at(o.name));
    std::string z = std::to_string(Nummer.at(h.name));
    for (std::size_t j = 0; j < 3; ++j) z += ";" + (j < zu.size() ? std::to_string(zu[j]) : "");
    z += std::string(";") + h.laenge + ";" + h.fl2 + ";0;0;" + (zu.empty() ? h.gel_o : "") + ";" +
         h.gel_u + ";" + h.name + ";" + h.oben + ";" + h.unten + ";" + h.material + "\n";
    zeilen[Nummer.at(h.name)] = z;
  }
  std::string t =
      "Kanal;Zufluss1;Zufluss2;Zufluss3;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u;Haltung;Schacht_oben;"
      "Schacht_unten;Material\n";
  for (const auto& [n, z] : zeilen) t += z;
  return t;
}

TEST(Schachtnamen, NurNamenGibtDasselbeWieZufluesse) {
  TempVerzeichnis dir;
  SchreibeDatei("offen.regeln", OffeneRegeln);
  SchreibeDatei("namen.csv", SchachtnetzNurNamen());
  SchreibeDatei("zufluesse.csv", MitZufluessen());
  SchreibeDatei("schaechte.csv", SchachtnetzSchaechte);
  for (const char* name : {"a", "b"}) {
    const std::string tabelle = std::string(name) == "a" ? "zufluesse.csv" : "namen.csv";
    Ergebnis e = Kanalplan({"entwerfen", name, tabelle, "--schaechte", "schaechte.csv", "--epsg",
                            "25832", "--regeln", "offen.regeln"});
    ASSERT_EQ(e.code, 0) << e.fehler;
  }
  for (const char* endung : {".SEQ", ".DAT", ".kanalplan.json"})
    EXPECT_EQ(LiesDatei(std::string("a") + endung), LiesDatei(std::string("b") + endung)) << endung;
  const std::string reg = LiesDatei("b.kanalplan.json");
  EXPECT_NE(reg.find("\"epsg\": 25832"), std::string::npos);
  EXPECT_NE(reg.find("\"schacht_oben\": \"S40\""), std::string::npos);
  EXPECT_NE(reg.find("\"rechtswert\": 32500255.0"), std::string::npos) << reg;

  // The export writes the names after the fields, and the manholes; read
  // back with every digit, they give the same files again.
  Ergebnis csv = Kanalplan({"csv", "b", "--alle-stellen", "-o", "b.csv", "--schaechte", "bs.csv"});
  ASSERT_EQ(csv.code, 0) << csv.fehler;
  const std::string export_ = LiesDatei("b.csv");
  EXPECT_NE(export_.find(";Haltung;Schacht_oben;Schacht_unten;Material\r\n"), std::string::npos);
  EXPECT_NE(export_.find(";H11;S40;S06;STZ\r\n"), std::string::npos);
  EXPECT_EQ(
      LiesDatei("bs.csv").rfind(
          "Schacht;Rechtswert [m];Hochwert [m];Deckel [m]\r\nS01;32500000;5600300;100,6\r\n", 0),
      0u);
  Ergebnis rund = Kanalplan({"entwerfen", "c", "b.csv", "--schaechte", "bs.csv", "--epsg", "25832",
                             "--regeln", "offen.regeln"});
  ASSERT_EQ(rund.code, 0) << rund.fehler;
  for (const char* endung : {".SEQ", ".DAT", ".kanalplan.json"})
    EXPECT_EQ(LiesDatei(std::string("c") + endung), LiesDatei(std::string("b") + endung)) << endung;
}

// The title page as the project keeps it, unless the call gives another.
TEST(Schachtnamen, TitelblattAusDemProjekt) {
  TempVerzeichnis dir;
  SchreibeDatei("namen.csv", SchachtnetzNurNamen());
  ASSERT_LT(Kanalplan({"entwerfen", "netz", "namen.csv"}).code, 2);
  plan::Register r;
  std::string grund;
  ASSERT_EQ(plan::RegisterLaden("netz", r, grund), 0) << grund;
  r.titel.auftraggeber = "Gemeinde Musterdorf";
  r.titel.planungsphase = "Entwurfsplanung";
  SchreibeDatei("netz.kanalplan.json", plan::RegisterText(r));
  const std::string gespeichert = Kanalplan({"bericht", "netz"}).ausgabe;
  EXPECT_NE(gespeichert.find("Gemeinde Musterdorf"), std::string::npos);
  EXPECT_NE(gespeichert.find("Entwurfsplanung"), std::string::npos);
  const std::string gegeben =
      Kanalplan({"bericht", "netz", "--auftraggeber", "Stadtwerke"}).ausgabe;
  EXPECT_NE(gegeben.find("Stadtwerke"), std::string::npos);
  EXPECT_EQ(gegeben.find("Gemeinde Musterdorf"), std::string::npos);
}

// The section names its manholes in a first row of the manhole band, its
// reaches by their designations, and its path by its manholes in the title.
TEST(Schachtnamen, ImLaengsschnitt) {
  TempVerzeichnis dir;
  SchreibeDatei("namen.csv", SchachtnetzNurNamen());
  ASSERT_LT(Kanalplan({"entwerfen", "netz", "namen.csv"}).code, 2);
  Ergebnis e = Kanalplan({"laengsschnitt", "netz"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  const std::string& svg = e.ausgabe;
  // The main path to the outlet follows the street, S01 to S07: at S03 the
  // inflow H2 carries the larger Qgesamt (areas 0.7 + 0.6 ha against H4's
  // 0.5 + 0.4 ha), though H4's way upstream is the longer (117.08 m against
  // 110 m); at S05 and S06 the street's reach carries all but one branch.
  EXPECT_NE(svg.find(" bis 12 (S01 – S07)"), std::string::npos);
  for (const char* schacht : {"S01", "S02", "S03", "S04", "S05", "S06", "S07"})
    EXPECT_NE(svg.find(">" + std::string(schacht) + "</"), std::string::npos) << schacht;
  std::size_t schachtwerte = 0, namen = 0;
  for (std::size_t an = svg.find("data-zeile=\"schacht\""); an != std::string::npos;
       an = svg.find("data-zeile=\"schacht\"", an + 1))
    ++schachtwerte;
  EXPECT_EQ(schachtwerte, 7u);  // one name at each manhole of the path
  for (const char* haltung : {">H1<", ">H2<", ">H5<", ">H7<", ">H10<", ">H12<"})
    namen += svg.find(haltung) != std::string::npos ? 1 : 0;
  EXPECT_EQ(namen, 6u);
}

// A project without names writes no register, and its export no name
// columns.
TEST(Schachtnamen, OhneNamenKeinRegister) {
  TempVerzeichnis dir;
  SchreibeDatei("t.csv", "Kanal;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n1;50;1;0;0;100;99\n");
  ASSERT_LT(Kanalplan({"entwerfen", "p", "t.csv"}).code, 2);
  EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"p.DAT", "p.SEQ", "t.csv"}));
  EXPECT_EQ(Kanalplan({"csv", "p"}).ausgabe.find("Haltung"), std::string::npos);
}

TEST(Schachtnamen, AbgelehnteTopologie) {
  const std::string Kopf = "Schacht_oben;Schacht_unten;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n";
  const auto Zeile = [](const char* oben, const char* unten) {
    return std::string(oben) + ";" + unten + ";50;1;0;0;100;99\n";
  };
  struct Fall {
    const char* was;
    std::string tabelle;
    std::vector<std::string> meldungen;
  };
  const Fall faelle[] = {
      {"vier kommen an",
       Kopf + Zeile("A", "X") + Zeile("B", "X") + Zeile("C", "X") + Zeile("D", "X") +
           Zeile("X", "Y"),
       {"Zeile 5, Schacht_unten: \"X\": 4 Kanäle kommen im Schacht an (Zeilen 2, 3, 4, 5); ein "
        "Kanal hat höchstens drei Zuflüsse."}},
      {"zwei gehen ab",
       Kopf + Zeile("A", "B") + Zeile("B", "C") + Zeile("B", "D"),
       {"Zeile 4, Schacht_oben: \"B\": aus dem Schacht geht schon der Kanal der Zeile 3 ab; ein "
        "Schacht hat einen Ablauf."}},
      {"Schleife",
       Kopf + Zeile("A", "B") + Zeile("B", "C") + Zeile("C", "B"),
       {"Zeile 3, Schacht_oben: \"B\" schließt eine Schleife über die Zeilen 3, 4."}},
      {"oben gleich unten",
       Kopf + Zeile("A", "A"),
       {"Zeile 2, Schacht_unten: \"A\" ist auch der obere Schacht des Kanals."}},
      {"Name fehlt", Kopf + Zeile("A", ""), {"Zeile 2, Schacht_unten: das Feld ist leer."}},
      {"Zufluss widerspricht den Namen",
       "Kanal;Zufluss1;Schacht_oben;Schacht_unten;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n"
       "1;;A;B;50;1;0;0;100;99\n2;1;C;D;50;1;0;0;;98\n",
       {"Zeile 3, Zufluss1: Kanal 1 endet im Schacht \"B\", nicht im oberen Schacht \"C\" dieses "
        "Kanals."}},
      {"Material unbekannt",
       "Kanal;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u;Material\n1;50;1;0;0;100;99;Ton\n",
       {"Zeile 2, Material: \"Ton\" ist kein Material der ISYBAU-Liste (etwa STZ Steinzeug, B "
        "Beton, PVCU, PP, GGG)."}},
      {"Name zu lang",
       "Kanal;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u;Haltung\n1;50;1;0;0;100;99;" + std::string(31, 'h') +
           "\n",
       {"Zeile 2, Haltung: \"" + std::string(31, 'h') + "\" ist länger als 30 Zeichen."}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const entwurf::Entwurf e = plan::EntwurfAusTabelle(Dialogprojekt(), f.tabelle, false);
    EXPECT_EQ(e.fehler, f.meldungen);
  }
}

// The manhole rules on their own, on a list of reaches by their manholes:
// the inflows of every reach by its place in the list, and the refusals,
// written as "kind manhole: places".
TEST(Schachtregeln, ZufluesseUndAbweisungen) {
  using Art = plan::Schachtfehlerart;
  const auto text = [](const plan::Schachtfehler& f) {
    std::string t = f.art == Art::ObenGleichUnten        ? "oben=unten"
                    : f.art == Art::ZweiAbgehend         ? "zwei ab"
                    : f.art == Art::MehrAlsDreiAnkommend ? "vier an"
                                                         : "Schleife";
    t += " " + f.schacht + ":";
    for (std::size_t h : f.haltungen) t += " " + std::to_string(h);
    return t;
  };
  struct Fall {
    const char* was;
    std::vector<plan::Haltungsenden> haltungen;
    std::vector<std::vector<std::size_t>> zufluesse;
    std::vector<std::string> fehler;
  };
  const Fall faelle[] = {
      // Listed against the flow: the places, not the order, make the inflows.
      {"Kette", {{"B", "C"}, {"A", "B"}, {"C", "D"}}, {{1}, {}, {0}}, {}},
      {"drei kommen an",
       {{"X", "Y"}, {"C", "X"}, {"A", "X"}, {"B", "X"}},
       {{1, 2, 3}, {}, {}, {}},
       {}},
      {"vier kommen an",
       {{"A", "X"}, {"B", "X"}, {"C", "X"}, {"D", "X"}, {"X", "Y"}},
       {{}, {}, {}, {}, {0, 1, 2, 3}},
       {"vier an X: 0 1 2 3"}},
      {"zwei gehen ab", {{"A", "B"}, {"B", "C"}, {"B", "D"}}, {{}, {0}, {0}}, {"zwei ab B: 1 2"}},
      // C -> D -> B -> C, fed from A: walked down from its first reach.
      {"Schleife",
       {{"C", "D"}, {"B", "C"}, {"D", "B"}, {"A", "B"}},
       {{1}, {2, 3}, {0}, {}},
       {"Schleife C: 0 2 1"}},
      {"oben gleich unten", {{"B", "B"}, {"A", "B"}}, {{1}, {}}, {"oben=unten B: 0"}},
      // By kind, then by manhole; with two reaches leaving one manhole a loop
      // through it is not looked for.
      {"mehrere",
       {{"Z", "X"}, {"X", "Z"}, {"X", "W"}, {"A", "Z"}, {"B", "Z"}, {"C", "Z"}, {"Q", "Q"}},
       {{1, 3, 4, 5}, {0}, {0}, {}, {}, {}, {}},
       {"oben=unten Q: 6", "zwei ab X: 1 2", "vier an Z: 1 3 4 5"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const plan::Schachtzufluesse netz = plan::ZufluesseAusSchaechten(f.haltungen);
    EXPECT_EQ(netz.zufluesse, f.zufluesse);
    std::vector<std::string> fehler;
    for (const plan::Schachtfehler& s : netz.fehler) fehler.push_back(text(s));
    EXPECT_EQ(fehler, f.fehler);
  }
}

TEST(Schachtnamen, AbgelehnteSchachttabelle) {
  struct Fall {
    std::string tabelle;
    std::vector<std::string> meldungen;
  };
  const Fall faelle[] = {
      {"Schacht;Rechtswert\nS1;1\n", {"Zeile 1, Hochwert: die Spalte fehlt."}},
      {"Schacht;Rechtswert;Hochwert\nS1;1;2\nS1;1;2\nS1;1;3\n",
       {"Zeile 4, Schacht: \"S1\" steht schon in Zeile 2, mit anderen Koordinaten."}},
      {"Schacht;Rechtswert;Hochwert\n;1;2\nS2;x;2\n",
       {"Zeile 2, Schacht: das Feld ist leer.", "Zeile 3, Rechtswert: \"x\" ist keine Zahl."}},
      // Units the columns do not take; a cover level beyond those a table
      // takes (a unit slipped), named as typed and in m; the lines are
      // those of the file below a title.
      {"Schächte\nSchacht;Rechtswert [km];Hochwert [m];Deckel [mm ü. NN]\nS1;1;2;3\n",
       {"Zeile 2, Rechtswert [km]: \"km\" ist keine Einheit der Spalte Rechtswert; sie nimmt m "
        "oder cm.",
        "Zeile 2, Deckel [mm ü. NN]: \"mm ü. NN\" ist keine Einheit der Spalte Deckel; sie nimmt m "
        "oder cm, auch mit dem Höhensystem dahinter (etwa m ü. NHN)."}},
      {"Schächte\nSchacht;Rechtswert;Hochwert;Deckel\nS1;1;2;10100\nS2;1;3;-500,5\nS3;1;4;9000\n",
       {"Zeile 3, Deckel: \"10100\" ist keine Höhe von -500 bis 9000 m.",
        "Zeile 4, Deckel: \"-500,5\" ist keine Höhe von -500 bis 9000 m."}},
      {"Schacht;Rechtswert;Hochwert;Deckel [cm]\nS1;1;2;1010000\n",
       {"Zeile 2, Deckel [cm]: \"1010000\" (10100 m) ist keine Höhe von -500 bis 9000 m."}},
  };
  for (const Fall& f : faelle) {
    std::vector<plan::Schacht> s;
    std::vector<std::string> zeilen;
    for (const plan::Tabellenfehler& t : plan::LiesSchachttabelle(f.tabelle, s))
      zeilen.push_back(plan::Fehlerzeile(t));
    EXPECT_EQ(zeilen, f.meldungen) << f.tabelle;
  }
}

// The manhole table in the conventions of the reach table: a title above
// the header, units in the brackets, a file in Windows-1252; each gives
// the very manholes of the table in m without a title.
TEST(Schachtnamen, SchachttabelleWieDieKanaltabelle) {
  const std::string bezug =
      "Schacht;Rechtswert;Hochwert;Deckel\n"
      "S01;32500000,12;5600300,5;101,07\n"
      "S02;32500060;5600300;\n";
  auto gelesen = [](std::string tabelle) {
    std::vector<plan::Schacht> schaechte;
    const auto fehler = plan::LiesSchachttabelle(tabelle, schaechte);
    EXPECT_TRUE(fehler.empty()) << plan::Fehlerzeile(fehler.front());
    std::vector<std::string> aus;
    for (const plan::Schacht& s : schaechte) {
      std::string zeile = s.name;
      for (const std::optional<Float48>& w : {s.rechtswert, s.hochwert, s.deckel}) {
        zeile += ' ';
        if (!w) continue;
        std::uint8_t bytes[6];
        w->inBytes(bytes);
        for (std::uint8_t b : bytes) zeile += std::to_string(b) + ".";
      }
      aus.push_back(zeile);
    }
    return aus;
  };
  const auto erwartet = gelesen(bezug);
  ASSERT_EQ(erwartet.size(), 2u);
  const std::string tabellen[] = {
      "Schächte Am Mühlbach;;;\n\n" + bezug,
      "Schacht;Rechtswert [cm];Hochwert [m];Deckel [cm ü. NHN]\n"
      "S01;3250000012;5600300,5;10107\n"
      "S02;3250006000,00;5600300;\n",
      "Schacht,Rechtswert [m],Hochwert [cm],Deckel [m NN]\n"
      "S01,32500000.12,560030050,101.07\n"
      "S02,32500060,560030000,\n",
  };
  for (const std::string& t : tabellen) EXPECT_EQ(gelesen(t), erwartet) << t;

  std::string windows =
      "Sch\xE4"
      "chte Am M\xFC"
      "hlbach\r\n"
      "Schacht;Rechtswert;Hochwert;Deckel [m \xFC. NN];Stra\xDF"
      "e\r\n"
      "S01;32500000,12;5600300,5;101,07;Hauptstra\xDF"
      "e\r\n"
      "S02;32500060;5600300;;\r\n";
  ASSERT_TRUE(plan::Windows1252Lesen(windows));
  EXPECT_EQ(gelesen(windows), erwartet);
}

// entwerfen --schaechte with a manhole table in Windows-1252 says so and
// designs; a refused manhole table writes nothing.
TEST(Schachtnamen, SchachttabelleImBefehl) {
  TempVerzeichnis dir;
  SchreibeDatei("offen.regeln", OffeneRegeln);
  SchreibeDatei("namen.csv", SchachtnetzNurNamen());
  std::string windows = std::string(
                            "Sch\xE4"
                            "chte\n") +
                        SchachtnetzSchaechte;
  SchreibeDatei("schaechte.csv", windows);
  Ergebnis e = Kanalplan(
      {"entwerfen", "a", "namen.csv", "--schaechte", "schaechte.csv", "--regeln", "offen.regeln"});
  EXPECT_EQ(e.code, 0) << e.fehler;
  EXPECT_EQ(e.fehler,
            "kanalplan: Hinweis: Die Tabelle schaechte.csv ist nicht in UTF-8 gespeichert; sie "
            "wird als Windows-1252 gelesen.\n");
  EXPECT_NE(LiesDatei("a.kanalplan.json").find("\"rechtswert\": 32500255.0"), std::string::npos);

  std::string falsch = SchachtnetzSchaechte;
  falsch.replace(falsch.find("Deckel"), 6, "Deckel [mm]");
  SchreibeDatei("schaechte.csv", falsch);
  const auto vorher = Dateien();
  Ergebnis abgelehnt = Kanalplan(
      {"entwerfen", "a", "namen.csv", "--schaechte", "schaechte.csv", "--regeln", "offen.regeln"});
  EXPECT_EQ(abgelehnt.code, 2);
  EXPECT_EQ(abgelehnt.fehler,
            "schaechte.csv, Zeile 1, Deckel [mm]: \"mm\" ist keine Einheit der Spalte Deckel; sie "
            "nimmt m oder cm, auch mit dem Höhensystem dahinter (etwa m ü. NHN).\n");
  EXPECT_EQ(Dateien(), vorher);
}

// A manhole name typed wrong: S3O4 for S304 makes an outlet that exists
// nowhere and splits the network. With a manhole table every name must be
// one of it (refused with the nearest); without one, an outlet manhole one
// edit from a manhole of another part at the same ground is refused naming
// both. Numbered names one edit apart along one network (S305 above S306),
// and two outlets at other grounds, are no typo.
TEST(Schachtnamen, VertippterSchacht) {
  const std::string Kopf = "Schacht_oben;Schacht_unten;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n";
  const auto Zeile = [](const char* oben, const char* unten, const char* gelO, const char* gelU) {
    return std::string(oben) + ";" + unten + ";50;1;0;0;" + gelO + ";" + gelU + "\n";
  };
  // S302-S304-S306 with S305 joining at S306; the second row is typed S3O4.
  const std::string vertippt = Kopf + Zeile("S302", "S304", "100", "99") +
                               Zeile("S305", "S3O4", "100", "99") +
                               Zeile("S304", "S306", "", "98") + Zeile("S3O4x", "S3", "97", "96");
  const std::string richtig = Kopf + Zeile("S302", "S304", "100", "99") +
                              Zeile("S305", "S306", "100", "98") + Zeile("S304", "S306", "", "98");
  const std::string schaechte =
      "Schacht;Rechtswert;Hochwert\nS302;0;0\nS304;50;0\nS305;50;50\nS306;100;0\n";
  struct Fall {
    const char* was;
    std::string tabelle;
    bool mitSchaechten;
    std::vector<std::string> meldungen;
  };
  const Fall faelle[] = {
      {"vertippt, ohne Schachttabelle",
       Kopf + Zeile("S302", "S304", "100", "99") + Zeile("S305", "S3O4", "100", "99") +
           Zeile("S304", "S306", "", "98"),
       false,
       {"Zeile 3, Schacht_unten: \"S3O4\" ist ein Auslass und nur ein Zeichen anders als der "
        "Schacht \"S304\" der Zeile 2: vertippt? Sind es zwei Schächte, nennt sie die "
        "Schachttabelle (--schaechte)."}},
      // The typo in the upper manhole: S304 becomes the outlet; the reach
      // below it has lost its inflow and its Gel_o, told beside.
      {"oben vertippt, ohne Schachttabelle",
       Kopf + Zeile("S302", "S304", "100", "99") + Zeile("S3O4", "S306", "", "98"),
       false,
       {"Zeile 2, Schacht_unten: \"S304\" ist ein Auslass und nur ein Zeichen anders als der "
        "Schacht \"S3O4\" der Zeile 3: vertippt? Sind es zwei Schächte, nennt sie die "
        "Schachttabelle (--schaechte).",
        "Zeile 3, Gel_o: das Feld ist leer, für einen Kanal ohne Zufluss ist ein Wert nötig."}},
      {"vertippt, mit Schachttabelle",
       vertippt,
       true,
       {"Zeile 3, Schacht_unten: \"S3O4\" ist kein Schacht der Schachttabelle; am nächsten "
        "kommt \"S304\".",
        "Zeile 5, Schacht_oben: \"S3O4x\" ist kein Schacht der Schachttabelle; am nächsten "
        "kommt \"S304\".",
        // S1 and S2 lie one edit from S3, S1 first in the table.
        "Zeile 5, Schacht_unten: \"S3\" ist kein Schacht der Schachttabelle; am nächsten kommt "
        "\"S1\"."}},
      {"richtig, ohne Schachttabelle", richtig, false, {}},
      {"richtig, mit Schachttabelle", richtig, true, {}},
      {"zwei Auslässe an anderem Gelände",
       Kopf + Zeile("S1", "A1", "100", "99") + Zeile("S2", "A2", "100", "97,5"),
       false,
       {}},
      {"zwei Auslässe am selben Gelände",
       Kopf + Zeile("S1", "A1", "100", "99") + Zeile("S2", "A2", "100", "99,05"),
       false,
       {"Zeile 2, Schacht_unten: \"A1\" ist ein Auslass und nur ein Zeichen anders als der "
        "Schacht \"A2\" der Zeile 3: vertippt? Sind es zwei Schächte, nennt sie die "
        "Schachttabelle (--schaechte)."}},
      {"zwei Auslässe mit Schachttabelle",
       Kopf + Zeile("S1", "A1", "100", "99") + Zeile("S2", "A2", "100", "99"),
       true,
       {}},
  };
  std::vector<plan::Schacht> tabelle;
  ASSERT_TRUE(plan::LiesSchachttabelle(schaechte + "S1;0;10\nS2;0;20\nA1;0;30\nA2;0;40\n", tabelle)
                  .empty());
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    GebietsVorgaben(Dialogprojekt());
    const entwurf::Entwurf e = plan::EntwurfAusTabelle(
        Dialogprojekt(), f.tabelle, false, false, nullptr, f.mitSchaechten ? &tabelle : nullptr);
    EXPECT_EQ(e.fehler, f.meldungen);
  }

  // Through the command: refused, nothing written, with or without the
  // manhole table; the corrected table designs.
  TempVerzeichnis dir;
  SchreibeDatei("t.csv", Kopf + Zeile("S302", "S304", "100", "99") +
                             Zeile("S305", "S3O4", "100", "99") + Zeile("S304", "S306", "", "98"));
  SchreibeDatei("s.csv", schaechte);
  const auto vorher = Dateien();
  for (const std::vector<std::string>& aufruf :
       {std::vector<std::string>{"entwerfen", "netz", "t.csv"},
        std::vector<std::string>{"entwerfen", "netz", "t.csv", "--schaechte", "s.csv"}}) {
    const Ergebnis e = Kanalplan(aufruf);
    EXPECT_EQ(e.code, 2);
    EXPECT_NE(e.fehler.find("Zeile 3, Schacht_unten: \"S3O4\" "), std::string::npos) << e.fehler;
    EXPECT_EQ(Dateien(), vorher);
  }
  SchreibeDatei("t.csv", richtig);
  EXPECT_LT(Kanalplan({"entwerfen", "netz", "t.csv", "--schaechte", "s.csv"}).code, 2);
}

// A Gel_o given for a reach with inflows is not asked: the first inflow's
// Gel_u holds, as in the dialogue, and one that differs is a note at its
// cell; the design is that of the empty cell.
TEST(Schachtnamen, GelOBeiZufluessen) {
  struct Fall {
    const char* was;
    std::string tabelle;
    std::vector<std::string> hinweise;
  };
  const std::string namen =
      "Schacht_oben;Schacht_unten;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n"
      "A;B;50;1;0;0;100;99,20\nB;C;50;1;0;0;";
  const std::string nummern =
      "Kanal;Zufluss1;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n"
      "1;;50;1;0;0;100;99,20\n2;1;50;1;0;0;";
  const Fall faelle[] = {
      {"Namen, leer", namen + ";98\n", {}},
      {"Namen, gleich", namen + "99,2;98\n", {}},
      {"Namen, anders",
       namen + "100,00;98\n",
       {"Hinweis: Zeile 3, Gel_o: \"100,00\" ist nicht Gel_u 99,20 des ersten Zuflusses (Zeile "
        "2); es gilt der Wert des Zuflusses, wie im Dialog."}},
      {"Nummern, anders",
       nummern + "99,00;98\n",
       {"Hinweis: Zeile 3, Gel_o: \"99,00\" ist nicht Gel_u 99,20 des ersten Zuflusses (Zeile "
        "2); es gilt der Wert des Zuflusses, wie im Dialog."}},
      // Beside inflow numbers the cell is not read: no number, no note.
      {"Nummern, keine Zahl", nummern + "hoch;98\n", {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    GebietsVorgaben(Dialogprojekt());
    const entwurf::Entwurf e = plan::EntwurfAusTabelle(Dialogprojekt(), f.tabelle, false);
    ASSERT_TRUE(e.fehler.empty()) << e.fehler.front();
    EXPECT_EQ(e.hinweise, f.hinweise);
    EXPECT_EQ(Dialogprojekt().Kanaele(2).Gel_o.wert(), Float48(99.2L).wert());
  }
}

}  // namespace
}  // namespace kanalnetz::test
