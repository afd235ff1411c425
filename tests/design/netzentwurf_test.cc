// kanalplan entwerfen against the dialogue: the built kanalnetz is run with
// the values of a network typed at its prompts, and the built kanalplan
// designs the same values from a table; the work files (and the report) of
// both must be the same bytes. Then the round trip through csv
// --alle-stellen, the redesign with --neu-bemessen, and the lines printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/entwurfsnetz.h"
#include "support/lauf.h"

namespace kanalnetz::test {
namespace {

namespace fs = std::filesystem;

// The two reaches of the worked example of the reach dialogue (default
// area-wide values): reach 1 with 1 ha of class II, reach 2 below it with
// 2 ha of class III, 50 m each, the proposed inhabitants and no commercial
// waste water.
std::vector<Reihe> Beispiel() {
  return {
      {1, {}, "50", "", "1", "0", "0", "", "", "101", "", "100", "", ""},
      {2, {1}, "50", "", "0", "2", "0", "", "", "", "", "99", "", ""},
  };
}

// Eight reaches whose numbers are not in flow order, with 0, 1, 2 and 3
// inflows: 1 takes 5; 2 takes 3 and 7; 4 takes 1, 2 and 6; 8 takes 4.
// Flow order: 3, 5 (the smallest ready ones first), 1, 6, 7, 2, 4, 8.
// Typed: Qsg at 3, 6 and 2, EW at 5, the upper pipe level at 3 and 7, the
// slope at 1 and 8, the diameter at 7 and 8 (300 mm at 8, too small: it is
// overloaded); everything else is the proposal.
std::vector<Reihe> Achterbaum() {
  return {
      {1, {5}, "80", "1.5", "1.1", "0.2", "0", "", "", "", "", "110.1", "9.5", ""},
      {2, {3, 7}, "90", "0.25", "0.4", "0.4", "0", "", "2", "", "", "109", "", ""},
      {3, {}, "75.5", "1", "0.5", "0.3", "0", "", "1.5", "111", "108.6", "110.2", "", ""},
      {4, {1, 2, 6}, "120", "1.5", "1.5", "0", "0.5", "", "", "", "", "108", "", ""},
      {5, {}, "60", "0.4", "0.8", "0", "0", "250", "", "112.4", "", "111.2", "", ""},
      {6, {}, "45", "1.5", "0", "0", "0.9", "", "0.4", "110.8", "", "109.9", "", ""},
      {7, {}, "55", "1.5", "0.6", "0", "0.2", "", "", "111.5", "109", "110", "", "400"},
      {8, {4}, "100", "2", "2", "1", "0", "", "", "", "", "107.5", "3", "300"},
  };
}

std::vector<Reihe> InFlussordnung(const std::vector<Reihe>& reihen, const std::vector<int>& folge) {
  std::vector<Reihe> aus;
  for (int nr : folge)
    for (const Reihe& r : reihen)
      if (r.nr == nr) aus.push_back(r);
  return aus;
}

class Entwerfen : public testing::Test {
 protected:
  // The session typed in kanalnetz, in directory "dialog"; returns its files.
  std::map<std::string, std::string> Dialog(const Sitzung& sitzung,
                                            const std::vector<Reihe>& reihen) {
    fs::create_directory("dialog");
    fs::current_path("dialog");
    Ergebnis e = LaufProgramm(Skript(sitzung, reihen));
    fs::current_path("..");
    EXPECT_EQ(e.code, 0) << e.ausgabe.substr(e.ausgabe.size() > 2000 ? e.ausgabe.size() - 2000 : 0);
    return Dateien("dialog");
  }

  // The table designed by kanalplan in directory "tabelle"; returns its
  // files without the table itself.
  std::map<std::string, std::string> AusTabelle(const std::string& tabelle,
                                                const std::vector<std::string>& optionen = {},
                                                int code = 0) {
    fs::create_directory("tabelle");
    SchreibeDatei("netz.csv", tabelle);
    SchreibeDatei("offen.regeln", OffeneRegeln);
    fs::current_path("tabelle");
    std::vector<std::string> argumente = {"entwerfen", "netz", "../netz.csv", "--regeln",
                                          "../offen.regeln"};
    argumente.insert(argumente.end(), optionen.begin(), optionen.end());
    ergebnis_ = Kanalplan(argumente);
    fs::current_path("..");
    EXPECT_EQ(ergebnis_.code, code) << ergebnis_.fehler;
    EXPECT_EQ(ergebnis_.fehler, "");
    return Dateien("tabelle");
  }

  TempVerzeichnis tmp_;
  Ergebnis ergebnis_;
};

TEST_F(Entwerfen, ZweiKanaeleDesBeispiels) {
  Sitzung sitzung;
  sitzung.bericht = true;
  auto dialog = Dialog(sitzung, Beispiel());
  ASSERT_EQ(dialog.size(), 3u);  // netz.SEQ, netz.DAT, netz.TXT
  auto tabelle = AusTabelle(Tabelle(Beispiel(), false), {"--bericht"});
  EXPECT_EQ(tabelle, dialog);

  // The design flows of the worked example: 87.38 and 157.19 l/s.
  const std::string& aus = ergebnis_.ausgabe;
  const auto zeile2 = aus.find("\n") + 1;
  EXPECT_EQ(aus.rfind("Kanal   1: ", 0), 0u) << aus;
  EXPECT_NE(aus.substr(0, zeile2).find("Qgesamt    87.38 l/s"), std::string::npos) << aus;
  EXPECT_EQ(aus.substr(zeile2, 11), "Kanal   2: ");
  EXPECT_NE(aus.find("Qgesamt   157.19 l/s"), std::string::npos) << aus;
  EXPECT_EQ(aus.substr(aus.rfind('\n', aus.size() - 2) + 1),
            "Bemessen: 2 Kanäle, keiner überlastet; keine Befunde.\n");
}

TEST_F(Entwerfen, AchtKanaeleAusserDerReihe) {
  const std::vector<int> folge = {3, 5, 1, 6, 7, 2, 4, 8};
  auto dialog = Dialog({}, InFlussordnung(Achterbaum(), folge));
  ASSERT_EQ(dialog.size(), 2u);
  // The rows in their own order, which is not the flow order; a ground
  // level given for reach 1, which has an inflow, is passed over, with a
  // note that its first inflow's Gel_u holds. A pipe level given there is
  // taken, and one far above its inflow (reach 5 ends at a crown of
  // 109.00, DN 300) is refused.
  std::vector<Reihe> reihen = Achterbaum();
  reihen[0].gel_o = "999";
  reihen[0].rohr_o = "998";
  {
    SchreibeDatei("netz.csv", Tabelle(reihen, false));
    SchreibeDatei("offen.regeln", OffeneRegeln);
    Ergebnis e = Kanalplan({"entwerfen", "netz", "netz.csv", "--regeln", "offen.regeln"});
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.fehler.rfind("Zeile 2, Rohr_o [m ü. NN]: \"998\" liegt über den Zuflüssen: Rohr "
                             "oben 998,000 über Rohr unten 109,000 von Kanal 5 (Zeile 6), Sohle "
                             "oben ",
                             0),
              0u)
        << e.fehler;
    EXPECT_FALSE(fs::exists("netz.DAT"));
  }
  reihen[0].rohr_o = "";
  auto tabelle = AusTabelle(Tabelle(reihen, false), {}, 1);
  EXPECT_EQ(tabelle, dialog);

  // One line per reach in the order designed; reach 8 is overloaded. Then
  // the findings of the result: the 300 mm typed at reach 8 lie below the
  // 600 mm of reach 4, and with the crowns joined its invert lies 0.30 m
  // higher (the open rules ask no least slope, by the diameter neither).
  std::vector<std::string> zeilen;
  std::string aus = ergebnis_.ausgabe;
  for (std::size_t p = 0; p < aus.size();) {
    std::size_t q = aus.find('\n', p);
    zeilen.push_back(aus.substr(p, q - p));
    p = q + 1;
  }
  ASSERT_EQ(zeilen.size(), 13u) << aus;
  // Reach 1 (line 2) takes the Gel_u of reach 2 (line 6), its first inflow.
  EXPECT_EQ(zeilen.front(),
            "Hinweis: Zeile 2, Gel_o [m ü. NN]: \"999\" ist nicht Gel_u 111,20 des ersten "
            "Zuflusses (Zeile 6); es gilt der Wert des Zuflusses, wie im Dialog.");
  zeilen.erase(zeilen.begin());
  for (std::size_t i = 0; i < folge.size(); ++i) {
    std::string kopf =
        "Kanal " + std::string(folge[i] < 10 ? "  " : " ") + std::to_string(folge[i]) + ": ";
    EXPECT_EQ(zeilen[i].rfind(kopf, 0), 0u) << zeilen[i];
    const bool ueberlastet = zeilen[i].find(", überlastet") != std::string::npos;
    EXPECT_EQ(ueberlastet, folge[i] == 8) << zeilen[i];
  }
  EXPECT_NE(zeilen[7].find("DN  300 mm, Js   3.00 ‰"), std::string::npos) << zeilen[7];
  EXPECT_EQ(zeilen[8],
            "Kanal 8: überlastet, Qgesamt 737.93 l/s über Qvoll 53.43 l/s (Qg/Qv 13.811)");
  EXPECT_EQ(zeilen[9], "Kanal 8: DN 300 mm kleiner als DN 600 mm von Zufluss 4");
  EXPECT_EQ(zeilen[10].rfind("Kanal 8: Sohle steigt in Fließrichtung um 0.300 m: ", 0), 0u)
      << zeilen[10];
  EXPECT_EQ(zeilen[11], "Bemessen: 8 Kanäle, überlastet: 8; 3 Befunde.");
}

TEST_F(Entwerfen, RauheitJeKanalUndBericht) {
  Sitzung sitzung;
  sitzung.mitKb = true;
  sitzung.bericht = true;
  auto dialog = Dialog(sitzung, InFlussordnung(Achterbaum(), {3, 5, 1, 6, 7, 2, 4, 8}));
  auto tabelle = AusTabelle(Tabelle(Achterbaum(), true, true), {"--bericht"}, 1);
  EXPECT_EQ(tabelle, dialog);
}

// An existing project gives its area-wide values, and its reaches are not
// kept: the session opens a project with changed area-wide values and no
// reaches; the table is designed onto a project with those values that held
// other reaches.
TEST_F(Entwerfen, GebietswerteDesProjekts) {
  Sitzung anlegen;
  anlegen.gebiet = {"150", "200", "10", "1", "0.7", "250", "1", "", "", "", "0.3", "", "2"};
  fs::create_directory("dialog");
  fs::current_path("dialog");
  ASSERT_EQ(LaufProgramm(Skript(anlegen, {})).code, 0);
  fs::current_path("..");
  fs::create_directory("tabelle");
  fs::copy("dialog/netz.SEQ", "tabelle/netz.SEQ");
  fs::copy("dialog/netz.DAT", "tabelle/netz.DAT");
  fs::current_path("tabelle");
  SchreibeDatei("alt.csv", Tabelle(Beispiel(), false));
  ASSERT_EQ(Kanalplan({"entwerfen", "netz", "alt.csv"}).code, 0);
  fs::remove("alt.csv");
  fs::current_path("..");

  Sitzung sitzung;
  sitzung.neu = false;
  auto dialog = Dialog(sitzung, InFlussordnung(Achterbaum(), {3, 5, 1, 6, 7, 2, 4, 8}));
  auto tabelle = AusTabelle(Tabelle(Achterbaum(), false), {}, 1);
  EXPECT_EQ(tabelle, dialog);
}

// With --neu-bemessen the Js and DN of the table are passed over: the
// result is that of a session that takes the proposed slope and the
// diameter of the ladder at every reach.
TEST_F(Entwerfen, NeuBemessen) {
  std::vector<Reihe> vorgeschlagen = Achterbaum();
  for (Reihe& r : vorgeschlagen) r.js = r.dn = "";
  auto dialog = Dialog({}, InFlussordnung(vorgeschlagen, {3, 5, 1, 6, 7, 2, 4, 8}));
  // Slopes and diameters in the table, one of them below the least slope
  // and one not above 0: neither is read. Every diameter is the ladder's
  // for its flow, so nothing is overloaded.
  std::vector<Reihe> reihen = Achterbaum();
  reihen[1].js = "0.01";
  reihen[3].dn = "0";
  auto tabelle = AusTabelle(Tabelle(reihen, false), {"--neu-bemessen"}, 0);
  EXPECT_EQ(tabelle, dialog);
}

// Entered in kanalnetz in flow order, exported with every digit, designed
// again: the same bytes. The network skips number 3, gives its own
// roughness to some reaches and takes the proposal at others, types
// inhabitants and commercial waste water with many digits, and takes the
// proposals of levels, slope and diameter with ENTER.
TEST_F(Entwerfen, RundreiseMitAllenStellen) {
  const std::vector<Reihe> reihen = {
      {1,
       {},
       "47.123456789",
       "",
       "0.77",
       "0.05",
       "0",
       "123.4567",
       "0.3333",
       "105.55",
       "",
       "104.1",
       "",
       ""},
      {2,
       {},
       "61.7",
       "0.4",
       "0",
       "1.2345",
       "0.1",
       "",
       "1.75",
       "104.9",
       "102.777",
       "103.95",
       "",
       ""},
      {4, {1, 2}, "88.8", "", "0.3", "0.3", "0.3", "", "", "", "", "102.5", "7.777", ""},
      {5, {4}, "100", "0.123", "1", "0", "0", "99.5", "", "", "", "101.2", "", "600"},
  };
  Sitzung sitzung;
  sitzung.mitKb = true;
  fs::create_directory("dialog");
  fs::current_path("dialog");
  ASSERT_EQ(LaufProgramm(Skript(sitzung, reihen)).code, 0);
  const std::string seq = LiesDatei("netz.SEQ"), dat = LiesDatei("netz.DAT");
  ASSERT_EQ(dat.size(), 5u * 182u);
  SchreibeDatei("offen.regeln", OffeneRegeln);

  for (bool punkt : {false, true}) {
    std::vector<std::string> csv = {"csv", "netz", "-o", "netz.csv", "--alle-stellen"};
    if (punkt) csv.push_back("--dezimalpunkt");
    ASSERT_EQ(Kanalplan(csv).code, 0);
    Ergebnis e = Kanalplan({"entwerfen", "netz", "netz.csv", "--regeln", "offen.regeln"});
    EXPECT_EQ(e.code, 0) << e.ausgabe << e.fehler;
    EXPECT_EQ(LiesDatei("netz.SEQ"), seq);
    EXPECT_EQ(LiesDatei("netz.DAT"), dat);
  }

  // Without every digit the table reads back other values.
  ASSERT_EQ(Kanalplan({"csv", "netz", "-o", "kurz.csv"}).code, 0);
  ASSERT_EQ(Kanalplan({"entwerfen", "netz", "kurz.csv", "--regeln", "offen.regeln"}).code, 0);
  EXPECT_NE(LiesDatei("netz.DAT"), dat);
  fs::current_path("..");
}

// The export of any design reads back: seeded tables whose single areas
// may be negative while their sum is not (the proposal of inhabitants may
// then lie below 0, and the design takes 0), designed, exported with every
// digit and designed again from the export, leave the same work files.
TEST(EntwurfRundreise, NegativeEinzelflaechen) {
  TempVerzeichnis dir;
  SchreibeDatei("offen.regeln", OffeneRegeln);
  std::mt19937 zufall(4317u);
  auto flaeche = [&zufall] {
    return std::uniform_int_distribution<int>(-1500, 2500)(zufall) / 1000.0;
  };
  int negativ = 0;
  for (int tabelle = 0; tabelle < 12; ++tabelle) {
    SCOPED_TRACE(tabelle);
    const int kanaele = std::uniform_int_distribution<int>(2, 12)(zufall);
    std::string text = "Kanal;Zufluss1;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n";
    for (int i = 1; i <= kanaele; ++i) {
      double f2, f3, f4;
      do {
        f2 = flaeche(), f3 = flaeche(), f4 = flaeche();
      } while (!(f2 + f3 + f4 > 0));
      if (300 * f2 + 150 * f3 + 100 * f4 < -0.5) ++negativ;
      char zeile[160];
      std::snprintf(zeile, sizeof zeile, "%d;%s;50;%.3f;%.3f;%.3f;%s;%.2f\n", i,
                    i == 1 ? "" : std::to_string(i - 1).c_str(), f2, f3, f4, i == 1 ? "120" : "",
                    120.0 - 0.6 * i);
      text += zeile;
    }
    for (char& c : text)
      if (c == '.') c = ',';
    SchreibeDatei("t.csv", text);
    Ergebnis e = Kanalplan({"entwerfen", "p", "t.csv", "--regeln", "offen.regeln"});
    ASSERT_LE(e.code, 1) << e.fehler;
    const std::string seq = LiesDatei("p.SEQ"), dat = LiesDatei("p.DAT");
    ASSERT_EQ(Kanalplan({"csv", "p", "-o", "alle.csv", "--alle-stellen"}).code, 0);
    e = Kanalplan({"entwerfen", "p", "alle.csv", "--regeln", "offen.regeln"});
    ASSERT_LE(e.code, 1) << e.fehler;
    EXPECT_EQ(LiesDatei("p.SEQ"), seq);
    EXPECT_EQ(LiesDatei("p.DAT"), dat);
    EXPECT_EQ(Kanalplan({"pruefen", "p"}).ausgabe.find("EW"), std::string::npos);
  }
  EXPECT_GE(negativ, 3);  // the seeded set meets proposals below 0
}

// The reproduction: 0.5 ha of class II withdrawn beside 1.25 ha of class
// IV proposes 300 · -0.5 + 100 · 1.25 = -25 inhabitants; the design takes
// 0, and its export reads back.
TEST(EntwurfRundreise, VorschlagUnterNull) {
  TempVerzeichnis dir;
  SchreibeDatei("t.csv",
                "Kanal;Zufluss1;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n1;;50;-0,5;0;1,25;101;100\n");
  ASSERT_LE(Kanalplan({"entwerfen", "p", "t.csv"}).code, 1);
  Ergebnis csv = Kanalplan({"csv", "p", "--alle-stellen"});
  ASSERT_EQ(csv.code, 0);
  // Fl2, Fl3, Fl4, Psi, then EW and EWges 0.
  EXPECT_NE(csv.ausgabe.find(";-0,5;0;1,25;0,183333333333;0;0;"), std::string::npos) << csv.ausgabe;
  SchreibeDatei("alle.csv", csv.ausgabe);
  Ergebnis e = Kanalplan({"entwerfen", "p", "alle.csv"});
  EXPECT_LE(e.code, 1) << e.fehler;
  EXPECT_EQ(e.fehler.find("Einwohnerzahl unter 0"), std::string::npos) << e.fehler;
}

// An engineer changes one cell of the exported table: that reach and the
// reaches below it change, the others keep their bytes.
TEST_F(Entwerfen, GeaenderteZelle) {
  auto dialog = Dialog({}, InFlussordnung(Achterbaum(), {3, 5, 1, 6, 7, 2, 4, 8}));
  fs::current_path("dialog");
  ASSERT_EQ(Kanalplan({"csv", "netz", "-o", "netz.csv", "--alle-stellen"}).code, 0);
  std::string tabelle = LiesDatei("netz.csv");
  // Reach 3 is the third row; its Fl2 is the eighth field: 0,5 becomes 0,9.
  std::size_t zeile = 0;
  for (int i = 0; i < 3; ++i) zeile = tabelle.find("\r\n", zeile) + 2;
  std::size_t feld = zeile;
  for (int i = 0; i < 7; ++i) feld = tabelle.find(';', feld) + 1;
  ASSERT_EQ(tabelle.substr(zeile, 2), "3;");
  ASSERT_EQ(tabelle.substr(feld, 4), "0,5;");
  tabelle.replace(feld, 3, "0,9");
  SchreibeDatei("netz.csv", tabelle);
  Ergebnis e = Kanalplan({"entwerfen", "netz", "netz.csv"});
  EXPECT_EQ(e.code, 1) << e.fehler;
  const std::string alt = dialog["netz.DAT"], neu = LiesDatei("netz.DAT");
  fs::current_path("..");
  ASSERT_EQ(neu.size(), alt.size());
  for (int i = 1; i <= 8; ++i) {
    const bool unterhalb = i == 3 || i == 2 || i == 4 || i == 8;
    EXPECT_EQ(neu.substr((i - 1) * 182, 182) != alt.substr((i - 1) * 182, 182), unterhalb)
        << "Kanal " << i;
  }
}

// The call: what it refuses, its help, a table that cannot be read, and
// work files that cannot be written, which stay as they were.
TEST_F(Entwerfen, Aufruf) {
  SchreibeDatei("netz.csv", Tabelle(Beispiel(), false));
  struct Fall {
    std::vector<std::string> argumente;
    std::string fehler;
  };
  const Fall faelle[] = {
      {{"entwerfen"}, "kanalplan: Der Projektname fehlt.\nHilfe: kanalplan --help\n"},
      {{"entwerfen", "netz"}, "kanalplan: Die Tabelle fehlt.\nHilfe: kanalplan --help\n"},
      {{"entwerfen", "netz", "netz.csv", "mehr"},
       "kanalplan: Zu viele Namen: \"mehr\" ist zu viel.\nHilfe: kanalplan --help\n"},
      // every option entwerfen takes is named, the manholes' table and the
      // reference system with the rest
      {{"entwerfen", "netz", "netz.csv", "-o", "x"},
       "kanalplan: entwerfen kennt nur --neu-bemessen, --regeltreu, --verfahren, --kostra, --zelle, --T, --anlaufzeit, --bericht, --regeln, "
       "--schaechte, --epsg und --help.\nHilfe: kanalplan --help\n"},
      {{"entwerfen", "netz", "netz.csv", "--dezimalpunkt"},
       "kanalplan: entwerfen kennt nur --neu-bemessen, --regeltreu, --verfahren, --kostra, --zelle, --T, --anlaufzeit, --bericht, --regeln, "
       "--schaechte, --epsg und --help.\nHilfe: kanalplan --help\n"},
      {{"csv", "netz", "--neu-bemessen"},
       "kanalplan: csv kennt --neu-bemessen nicht.\nHilfe: kanalplan --help\n"},
      {{"pruefen", "netz", "--bericht"},
       "kanalplan: pruefen kennt nur --regeln und --help.\nHilfe: kanalplan --help\n"},
      {{"laengsschnitt", "netz", "--alle-stellen"},
       "kanalplan: laengsschnitt kennt --alle-stellen nicht.\nHilfe: kanalplan --help\n"},
      {{"entwerfen", "netz", "fehlt.csv"},
       "kanalplan: Die Tabelle fehlt.csv kann nicht gelesen werden: Fehler 002, Datei nicht "
       "gefunden.\n"},
  };
  for (const Fall& f : faelle) {
    Ergebnis e = Kanalplan(f.argumente);
    EXPECT_EQ(e.code, 2) << f.fehler;
    EXPECT_EQ(e.fehler, f.fehler);
    EXPECT_EQ(e.ausgabe, "");
    EXPECT_FALSE(DateiExistiert("netz.SEQ")) << f.fehler;
  }
  Ergebnis hilfe = Kanalplan({"entwerfen", "--help"});
  EXPECT_EQ(hilfe.code, 0);
  EXPECT_EQ(hilfe.ausgabe.rfind("Aufruf: kanalplan entwerfen NAME TABELLE", 0), 0u);
  EXPECT_NE(Kanalplan({"--help"}).ausgabe.find("  entwerfen NAME TABELLE"), std::string::npos);
}

// A disk that fills up while the work files and the report are written:
// exit code 2, and the old pair and report keep their bytes. The lines of
// the design went out before the files were written.
TEST_F(Entwerfen, VolleFestplatte) {
  SchreibeDatei("klein.csv", Tabelle(Beispiel(), false));
  ASSERT_EQ(Kanalplan({"entwerfen", "netz", "klein.csv", "--bericht"}).code, 0);
  const auto vorher = Dateien(".");
  SchreibeDatei("gross.csv", Tabelle(Achterbaum(), false));
  const auto mitTabelle = Dateien(".");
  KindOptionen voll;
  voll.dateigroesse = 600;  // the .DAT of eight reaches needs 1456 bytes
  Ergebnis e = Kanalplan({"entwerfen", "netz", "gross.csv", "--bericht"}, voll);
  EXPECT_EQ(e.code, 2);
  EXPECT_EQ(e.fehler,
            "kanalplan: Das Projekt netz kann nicht geschrieben werden: Fehler 101, "
            "Schreibfehler.\n");
  EXPECT_NE(e.ausgabe.find("\nBemessen: 8 Kanäle"), std::string::npos) << e.ausgabe;
  EXPECT_EQ(Dateien("."), mitTabelle);
  EXPECT_EQ(vorher.size() + 1, mitTabelle.size());
}

// entwerfen with standard output closed: the design's lines cannot be
// written, so the project is not replaced.
TEST_F(Entwerfen, OhneStandardausgabeWirdNichtsErsetzt) {
  SchreibeDatei("klein.csv", Tabelle(Beispiel(), false));
  ASSERT_LT(Kanalplan({"entwerfen", "netz", "klein.csv"}).code, 2);
  SchreibeDatei("gross.csv", Tabelle(Achterbaum(), false));
  const auto vorher = Dateien(".");
  KindOptionen zu;
  zu.ausgabeGeschlossen = true;
  Ergebnis e = Kanalplan({"entwerfen", "netz", "gross.csv"}, zu);
  EXPECT_EQ(e.code, 2);
  EXPECT_EQ(e.fehler,
            "kanalplan: Die Standardausgabe kann nicht geschrieben werden; nichts ersetzt.\n");
  EXPECT_EQ(Dateien("."), vorher);
}

// A table larger than any design table is not read.
TEST_F(Entwerfen, ZuGrosseTabelle) {
  SchreibeDatei("gross.csv", Tabelle(Beispiel(), false) + std::string(17 << 20, '\n'));
  Ergebnis e = Kanalplan({"entwerfen", "netz", "gross.csv"});
  EXPECT_EQ(e.code, 2);
  EXPECT_EQ(e.fehler,
            "kanalplan: Die Tabelle gross.csv ist größer als 16 MiB; so groß ist keine "
            "Entwurfstabelle.\n");
  EXPECT_EQ(Verzeichnisinhalt(), std::set<std::string>{"gross.csv"});
}

}  // namespace
}  // namespace kanalnetz::test
