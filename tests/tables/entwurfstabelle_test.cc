// The table that kanalplan entwerfen reads: both number conventions, a
// byte-order mark, CR LF, quoted fields, columns in another order and case,
// columns it passes over; and every kind of bad table, each with its one
// line, exit code 2 and the directory as it was.
#include "tables/entwurfstabelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "commands/befehle.h"
#include "files/felder.h"
#include "project/dialogprojekt.h"
#include "support/entwurfsnetz.h"
#include "support/lauf.h"
#include "support/netzfixture.h"

namespace kanalnetz::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

plan::Ausgabe Entwerfen(const std::string& tabelle, int& code,
                        const std::vector<std::string>& optionen = {}) {
  SchreibeDatei("netz.csv", tabelle);
  // The tables are the subject here, not the design rules.
  SchreibeDatei("offen.regeln", OffeneRegeln);
  std::vector<std::string> argumente = {"entwerfen", "netz", "netz.csv", "--regeln",
                                        "offen.regeln"};
  argumente.insert(argumente.end(), optionen.begin(), optionen.end());
  plan::Ausgabe ausgabe;
  code = plan::Kanalplan(argumente, ausgabe);
  std::filesystem::remove("offen.regeln");
  return ausgabe;
}

// Three reaches: 2 and 3 flow into 1.
std::vector<Reihe> Dreier() {
  return {
      {1, {2, 3}, "80.5", "", "1.25", "0", "0.5", "", "1.5", "", "", "104.2", "", ""},
      {2, {}, "60", "", "0.8", "0.1", "0", "200", "", "107", "104.5", "105.6", "", ""},
      {3, {}, "45", "", "0", "0.9", "0", "", "", "106.2", "", "105.9", "6.5", "350"},
  };
}

// The work files of the three reaches designed from the plain table.
std::map<std::string, std::string> Bezug() {
  TempVerzeichnis tmp;
  int code = -1;
  Entwerfen(Tabelle(Dreier(), false), code);
  EXPECT_EQ(code, 0);
  auto dateien = Dateien();
  dateien.erase("netz.csv");
  return dateien;
}

std::string CrLf(std::string text) {
  std::string aus;
  for (char c : text) {
    if (c == '\n') aus += '\r';
    aus += c;
  }
  return aus;
}

TEST(Entwurfstabelle, Schreibweisen) {
  const auto bezug = Bezug();
  ASSERT_EQ(bezug.size(), 2u);
  const std::string Bom = "\xEF\xBB\xBF";
  struct Fall {
    const char* name;
    std::string tabelle;
  };
  const Fall faelle[] = {
      {"Dezimalpunkt", Tabelle(Dreier(), false, true)},
      {"Bom und CR LF", Bom + CrLf(Tabelle(Dreier(), false))},
      {"Punkt, Bom und CR LF", Bom + CrLf(Tabelle(Dreier(), false, true))},
      // Another order, other case, no units, the count of inflows, and
      // columns that are not read: one quoted with the separator, a doubled
      // quote and a line break in it.
      {"Spalten",
       "GEL_U [m];bemerkung;kanal;ANZZUFLUESSE;zufluss1;Zufluss2;laenge;FL2 [ha];fl3;Fl4;"
       "Qsh [l/s];Gel_o;Rohr_o;Qsg;ew;js [‰];DN [mm]\n"
       "104,2;\"Haupt;strang \"\"Nord\"\"\nzweite Zeile\";1;2;2;3;80,5;1,25;0;0,5;99;;;1,5;;;\n"
       "105,6;;2;0;;;60;0,8;0,1;0;;107;104,5;;200;;\n"
       "105,9;;3;;;;45;0;0,9;0;;106,2;;;;6,5;350\n"},
      // Every field quoted, the header too; the slope of reach 3 typed.
      {"Alles in Anführungszeichen",
       "\"Kanal\",\"Zufluss1\",\"Zufluss2\",\"Laenge [m]\",\"Fl2 [ha]\",\"Fl3 [ha]\",\"Fl4 "
       "[ha]\",\"EW [-]\",\"Qsg [l/s]\",\"Gel_o [m ü. NN]\",\"Rohr_o [m ü. NN]\",\"Gel_u [m ü. "
       "NN]\",\"Js [‰]\",\"DN [mm]\"\r\n"
       "\"3\",\"\",\"\",\"45\",\"0\",\"0.9\",\"0\",\"\",\"\",\"106.2\",\"\",\"105.9\",\"6.5\","
       "\"350\"\r\n"
       "\"1\",\"2\",\"3\",\"80.5\",\"1.25\",\"0\",\"0.5\",\"\",\"1.5\",\"\",\"\",\"104.2\",\"\","
       "\"\"\r\n"
       "\"2\",\"\",\"\",\"60\",\"0.8\",\"0.1\",\"0\",\"200\",\"\",\"107\",\"104.5\",\"105.6\","
       "\"\",\"\"\r\n"},
      // The spellings of practice: umlauts, a blank in "Zufluss 1", Gefälle
      // for Js, Nennweite for DN, Einwohner for EW; a title and an empty
      // line above the header; blanks after a number.
      {"Umlaute, Titel und Leerzeichen",
       "Erschließung Am Mühlbach;;;\n"
       "\n"
       "Kanal;Zufluss 1;Zufluß 2;Länge [m];Fl2;Fl3;Fl4;Einwohner;Qsg;Geländehöhe oben;Rohr_o;"
       "Gel u;Gefälle [‰];Nennweite [mm]\n"
       "1;2;3;80,5 ;1,25;0;0,5;;1,5 ;;;104,2;;\n"
       "2;;;60;0,8;0,1;0;200;;107;104,5;105,6;;\n"
       "3;;;45;0;0,9;0;;;106,2;;105,9;6,5 ; 350 \n"},
      // Empty rows of a spreadsheet and rows shorter than the header; the
      // prompt syntax also takes an exponent and leading blanks.
      {"Leere und kurze Zeilen",
       "Kanal;Zufluss1;Zufluss2;Laenge [m];Fl2 [ha];Fl3 [ha];Fl4 [ha];EW [-];Gel_o [m ü. "
       "NN];Gel_u [m ü. NN];Qsg [l/s];Rohr_o;Js;DN\n"
       ";;;;;;;;;;;;;\n"
       "1;2;3;8,05E1;1,25;0;0,5;;;104,2;1,5\n"
       "2;;;60;0,8;0,1;0;200;107;105,6;;104,5\n"
       "\n"
       "3;;;  45;0;0,9;0;;106,2;105,9;;;6,5;350\n"
       ";;;\n"},
  };
  for (const Fall& f : faelle) {
    TempVerzeichnis tmp;
    int code = -1;
    plan::Ausgabe aus = Entwerfen(f.tabelle, code);
    EXPECT_EQ(code, 0) << f.name << "\n" << aus.fehler;
    auto dateien = Dateien();
    dateien.erase("netz.csv");
    EXPECT_EQ(dateien, bezug) << f.name;
  }
}

// A table exported from a project with a skipped number reads back: the
// row of zeros designs nothing.
TEST(Entwurfstabelle, UebersprungeneNummer) {
  const std::string kopf =
      "Kanal;AnzZufluesse;Zufluss1;Zufluss2;Zufluss3;Laenge [m];l_ges [m];Fl2 [ha];Fl3 "
      "[ha];Fl4 [ha];EW [-];kb [mm];Gel_o;Gel_u;Rohr_o;Js;DN\n";
  const std::string tabelle = kopf +
                              "1;0;0;0;0;50,00;50,00;1,00;0,00;0,00;300;1,50;101,00;100,00;98,80;"
                              "20,00;300\n"
                              "2;0;0;0;0;0,00;0,00;0,00;0,00;0,00;0;0,00;0,00;0,00;0,00;0,00;0\n"
                              "3;1;1;0;0;50;50;0;2;0;;1,5;;99;;;\n";
  const plan::Entwurfstabelle t = plan::LiesEntwurfstabelle(tabelle, false);
  ASSERT_TRUE(t.fehler.empty()) << plan::Fehlerzeile(t.fehler.front());
  ASSERT_EQ(t.kanaele.size(), 2u);
  EXPECT_EQ(t.kanaele[0].antwort.Kanalnummer, 1);
  EXPECT_EQ(t.kanaele[1].antwort.Kanalnummer, 3);
  EXPECT_TRUE(t.mitKb);

  TempVerzeichnis tmp;
  int code = -1;
  Entwerfen(tabelle, code);
  EXPECT_EQ(code, 0);
  const std::string dat = LiesDatei("netz.DAT");
  ASSERT_EQ(dat.size(), 3u * KanalBytes);
  EXPECT_EQ(dat.substr(KanalBytes, KanalBytes), std::string(KanalBytes, '\0'));
}

TEST(Entwurfstabelle, Flussordnung) {
  // 6 takes 2 and 9, 2 takes 7; 9 and 7 have no inflow; 1 takes 6.
  const std::string tabelle =
      "Kanal,Zufluss1,Zufluss2,Laenge,Fl2,Fl3,Fl4,Gel_o,Gel_u\n"
      "1,6,,10,1,0,0,,90\n"
      "2,7,,10,1,0,0,,95\n"
      "6,2,9,10,1,0,0,,92\n"
      "7,,,10,1,0,0,100,97\n"
      "9,,,10,1,0,0,100,96\n";
  const plan::Entwurfstabelle t = plan::LiesEntwurfstabelle(tabelle, false);
  ASSERT_TRUE(t.fehler.empty()) << plan::Fehlerzeile(t.fehler.front());
  std::vector<int> folge;
  for (const plan::Tabellenkanal* k : plan::Flussordnung(t))
    folge.push_back(k->antwort.Kanalnummer);
  // Ready at first 7 and 9: 7; then 2 and 9 are ready: 2; then 9; 6; 1.
  EXPECT_EQ(folge, (std::vector<int>{7, 2, 9, 6, 1}));
}

// The table of bad tables. Every row starts from the good table below and
// changes it; each problem is one line on standard error, the exit code is
// 2, and the directory (which holds a project netz) is left as it was.
const std::string Kopf =
    "Kanal;Zufluss1;Zufluss2;Zufluss3;AnzZufluesse;Laenge [m];Fl2 [ha];Fl3 [ha];Fl4 [ha];"
    "EW [-];Qsg [l/s];Gel_o [m ü. NN];Rohr_o [m ü. NN];Gel_u [m ü. NN];Js [‰];DN [mm]\n";
const std::string Z2 = "1;;;;0;50,00;1,00;0,00;0,00;;;101,00;;100,00;;\n";
const std::string Z3 = "2;1;;;1;50,00;0,00;2,00;0,00;;;;;99,00;;\n";
const std::string Z4 = "3;;;;;40,00;0,50;0,00;0,00;;;100,50;;99,50;;\n";

struct Schlecht {
  const char* name;
  std::string tabelle;
  std::vector<std::string> meldungen;
};

const std::vector<Schlecht>& SchlechteTabellen() {
  static const std::vector<Schlecht> faelle = {
      // A header one or two letters from a column is a misspelling of it,
      // not a column to pass over: both side branches would be cut off.
      {"Spaltenname vertippt",
       "Kanal;Zufluss1;Zuflus2;Zufluss3;AnzZufluesse;Lange [m];Fl2 [ha];Fl3 [ha];Fl4 [ha];"
       "EW [-];Qsg [l/s];Gel_o [m ü. NN];Rohr_o [m ü. NN];Gel_u [m ü. NN];Js [‰];DN [mm]\n" +
           Z2 + Z3 + Z4,
       {"Zeile 1, Zuflus2: keine bekannte Spalte; gemeint ist wohl Zufluss2.",
        "Zeile 1, Lange [m]: keine bekannte Spalte; gemeint ist wohl Laenge.",
        "Zeile 1, Laenge: die Spalte fehlt."}},
      // Excel's "Unicode-Text" (UTF-16 with its byte-order mark).
      {"UTF-16",
       [] {
         std::string text = "\xFF\xFE";
         for (char c : Kopf + Z2) {
           text += c;
           text += '\0';
         }
         return text;
       }(),
       {"Die Tabelle ist in UTF-16 gespeichert (in Excel „Unicode-Text“); bitte als „CSV UTF-8 "
        "(durch Trennzeichen getrennt)“ speichern."}},
      {"Tabulatoren",
       "Kanal\tZufluss1\tLaenge\tFl2\tFl3\tFl4\tGel_o\tGel_u\n1\t\t50\t1\t0\t0\t101\t100\n",
       {"Die Tabelle trennt ihre Felder mit Tabulatoren (in Excel „Text (Tabstopp-getrennt)“); "
        "bitte als „CSV UTF-8 (durch Trennzeichen getrennt)“ speichern, mit \";\" oder \",\" "
        "zwischen den Feldern."}},
      // Windows-1252 beside UTF-8 is no code page: "Länge" in Windows-1252,
      // "Straße" in UTF-8 heads a column that is not read.
      {"Windows-1252 neben UTF-8",
       "Kanal;Zufluss1;L\xE4nge [m];Fl2;Fl3;Fl4;Gel_o;Gel_u;Straße\n"
       "1;;50;1;0;0;101;100,5;Am M\xFChlbach\n",
       {"Zeile 1, Feld 3: Byte 0xE4 ist kein UTF-8 (in Windows-1252 „ä“); bitte die Tabelle als "
        "„CSV UTF-8“ speichern.",
        "Zeile 1, Laenge: die Spalte fehlt."}},
      {"Windows-1252 in einer Zelle",
       Kopf + Z2 + "2;1;;;1;50,00;0,00;2,00;0,00;;;;;99,00\xB0;;\n" + Z4,
       {"Zeile 3, Gel_u [m ü. NN]: Byte 0xB0 ist kein UTF-8 (in Windows-1252 „°“); bitte die "
        "Tabelle als „CSV UTF-8“ speichern."}},
      // A title row above the header: the lines are those of the file.
      {"Titelzeile und Fehler darunter",
       "Netz Am Mühlbach\n\n" + Kopf + Z2 + "2;1;;;1;0,00;0,00;2,00;0,00;;;;;99,00;;\n" + Z4,
       {"Zeile 5, Laenge [m]: \"0,00\" ist keine Länge über 0."}},
      {"Einwohner und Gewerbe negativ",
       Kopf + Z2 + "2;1;;;1;50,00;0,00;2,00;0,00;-300;-1,5;;;99,00;;\n" + Z4,
       {"Zeile 3, EW [-]: \"-300\" ist eine Einwohnerzahl unter 0.",
        "Zeile 3, Qsg [l/s]: \"-1,5\" ist ein gewerblicher Schmutzwasserabfluss unter 0."}},
      {"Laenge 0",
       Kopf + Z2 + "2;1;;;1;0,00;0,00;2,00;0,00;;;;;99,00;;\n" + Z4,
       {"Zeile 3, Laenge [m]: \"0,00\" ist keine Länge über 0."}},
      {"Laenge negativ",
       Kopf + Z2 + Z3 + "3;;;;;-4;0,50;0,00;0,00;;;100,50;;99,50;;\n",
       {"Zeile 4, Laenge [m]: \"-4\" ist keine Länge über 0."}},
      {"Laenge leer",
       Kopf + Z2 + "2;1;;;1;;0,00;2,00;0,00;;;;;99,00;;\n" + Z4,
       {"Zeile 3, Laenge [m]: das Feld ist leer."}},
      {"Kanal 0",
       Kopf + "0;;;;0;50,00;1,00;0,00;0,00;;;101,00;;100,00;;\n" + Z4,
       {"Zeile 2, Kanal: \"0\" ist keine Kanalnummer von 1 bis 200."}},
      {"Kanal 201",
       Kopf + Z2 + Z3 + "201;;;;;40,00;0,50;0,00;0,00;;;100,50;;99,50;;\n",
       {"Zeile 4, Kanal: \"201\" ist keine Kanalnummer von 1 bis 200."}},
      {"Kanal keine Zahl",
       Kopf + Z2 + Z3 + "3a;;;;;40,00;0,50;0,00;0,00;;;100,50;;99,50;;\n",
       {"Zeile 4, Kanal: \"3a\" ist keine ganze Zahl."}},
      {"Kanal leer",
       Kopf + Z2 + Z3 + ";;;;;40,00;0,50;0,00;0,00;;;100,50;;99,50;;\n",
       {"Zeile 4, Kanal: das Feld ist leer."}},
      {"Kanal doppelt",
       Kopf + Z2 + Z3 + "1;;;;;40,00;0,50;0,00;0,00;;;100,50;;99,50;;\n",
       {"Zeile 4, Kanal: \"1\" steht schon in Zeile 2."}},
      {"Luecke vor einem Zufluss",
       Kopf + Z2 + "2;;1;;;50,00;0,00;2,00;0,00;;;;;99,00;;\n" + Z4,
       {"Zeile 3, Zufluss2: \"1\" folgt auf ein leeres Zuflussfeld."}},
      {"Zufluss ausserhalb",
       Kopf + Z2 + Z3 + "3;201;;;;40,00;0,50;0,00;0,00;;;100,50;;99,50;;\n",
       {"Zeile 4, Zufluss1: \"201\" ist keine Kanalnummer von 1 bis 200."}},
      {"Zufluss nicht in der Tabelle",
       Kopf + Z2 + Z3 + "3;1;7;;;40,00;0,50;0,00;0,00;;;100,50;;99,50;;\n",
       {"Zeile 4, Zufluss2: \"7\" ist kein Kanal der Tabelle."}},
      {"Zufluss der Kanal selbst",
       Kopf + Z2 + Z3 + "3;3;;;;40,00;0,50;0,00;0,00;;;;;99,50;;\n",
       {"Zeile 4, Zufluss1: \"3\" ist der Kanal selbst."}},
      {"Schleife",
       Kopf + Z2 + "2;1;3;;;50,00;0,00;2,00;0,00;;;;;99,00;;\n" +
           "3;2;;;;40,00;0,50;0,00;0,00;;;;;99,50;;\n",
       {"Zeile 3, Zufluss2: \"3\" schließt eine Schleife über die Kanäle 2, 3."}},
      {"Anzahl der Zuflüsse",
       Kopf + Z2 + "2;1;;;2;50,00;0,00;2,00;0,00;;;;;99,00;;\n" + Z4,
       {"Zeile 3, AnzZufluesse: \"2\" passt nicht zu 1 genanntem Zufluss."}},
      {"kb nur in einer Zeile",
       "Kanal;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u;kb [mm]\n"
       "1;50;1;0;0;101;100;1,5\n"
       "2;50;1;0;0;101;100;\n"
       "3;50;1;0;0;101;100;\n",
       {"Zeile 3, kb [mm]: das Feld ist leer, andere Zeilen geben einen kb-Wert an.",
        "Zeile 4, kb [mm]: das Feld ist leer, andere Zeilen geben einen kb-Wert an."}},
      {"kb negativ",
       "Kanal;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u;kb [mm]\n"
       "1;50;1;0;0;101;100;-0,5\n",
       {"Zeile 2, kb [mm]: \"-0,5\" ist ein kb-Wert unter 0."}},
      {"Flächensumme 0",
       Kopf + Z2 + "2;1;;;1;50,00;1,00;-1,00;0,00;;;;;99,00;;\n" + Z4,
       {"Zeile 3, Fl2 [ha]: die Flächensumme 0,00 ha (Fl2 + Fl3 + Fl4) ist nicht größer als 0."}},
      {"Fläche leer",
       Kopf + Z2 + "2;1;;;1;50,00;0,00;;0,00;;;;;99,00;;\n" + Z4,
       {"Zeile 3, Fl3 [ha]: das Feld ist leer."}},
      {"Gel_u leer",
       Kopf + Z2 + Z3 + "3;;;;;40,00;0,50;0,00;0,00;;;100,50;;;;\n",
       {"Zeile 4, Gel_u [m ü. NN]: das Feld ist leer."}},
      {"Gefälle unter 0,05",
       Kopf + Z2 + "2;1;;;1;50,00;0,00;2,00;0,00;;;;;99,00;0,04;\n" + Z4,
       {"Zeile 3, Js [‰]: \"0,04\" ist ein Gefälle unter 0,05 ‰."}},
      {"Nennweite 0",
       Kopf + Z2 + "2;1;;;1;50,00;0,00;2,00;0,00;;;;;99,00;;0\n" + Z4,
       {"Zeile 3, DN [mm]: \"0\" ist keine Nennweite von 100 bis 4000 mm."}},
      {"Nennweite unter dem Zahlenbereich",
       Kopf + Z2 + "2;1;;;1;50,00;0,00;2,00;0,00;;;;;99,00;;1E-37\n" + Z4,
       {"Zeile 3, DN [mm]: \"1E-37\" ist keine Nennweite von 100 bis 4000 mm."}},
      // A unit slipped: the diameter in m or cm in a column of mm, a level
      // in cm in a column of m; the limits themselves are taken (reach 3).
      {"Nennweite und Höhen ausserhalb",
       Kopf + "1;;;;0;50,00;1,00;0,00;0,00;;;10100;-500,01;100,00;;0,3\n" +
           "2;1;;;1;50,00;0,00;2,00;0,00;;;;;9000,01;;4000,5\n" +
           "3;;;;;40,00;0,50;0,00;0,00;;;9000;-500;99,50;;100\n" +
           "4;;;;;40,00;0,50;0,00;0,00;;;100,50;;99,50;;99,99\n",
       {"Zeile 2, Gel_o [m ü. NN]: \"10100\" ist keine Höhe von -500 bis 9000 m.",
        "Zeile 2, Rohr_o [m ü. NN]: \"-500,01\" ist keine Höhe von -500 bis 9000 m.",
        "Zeile 2, DN [mm]: \"0,3\" ist keine Nennweite von 100 bis 4000 mm.",
        "Zeile 3, Gel_u [m ü. NN]: \"9000,01\" ist keine Höhe von -500 bis 9000 m.",
        "Zeile 3, DN [mm]: \"4000,5\" ist keine Nennweite von 100 bis 4000 mm.",
        "Zeile 5, DN [mm]: \"99,99\" ist keine Nennweite von 100 bis 4000 mm."}},
      // Given in another unit, a value beyond a limit is named as typed and
      // as it is in the column's own unit.
      {"Ausserhalb in einer anderen Einheit",
       "Kanal;Zufluss1;Laenge [cm];Fl2;Fl3;Fl4;Gel_o [cm ü. NN];Gel_u;Js [%];DN [m];Qsg [m³/s]\n"
       "1;;0;1;0;0;1010000;100;0,004;5;-0,0015\n"
       "2;1;5000;1;0;0;;99;;0,05;\n",
       {"Zeile 2, Laenge [cm]: \"0\" (0 m) ist keine Länge über 0.",
        "Zeile 2, Qsg [m³/s]: \"-0,0015\" (-1,5 l/s) ist ein gewerblicher Schmutzwasserabfluss "
        "unter 0.",
        "Zeile 2, Gel_o [cm ü. NN]: \"1010000\" (10100 m) ist keine Höhe von -500 bis 9000 m.",
        "Zeile 2, Js [%]: \"0,004\" (0,04 ‰) ist ein Gefälle unter 0,05 ‰.",
        "Zeile 2, DN [m]: \"5\" (5000 mm) ist keine Nennweite von 100 bis 4000 mm.",
        "Zeile 3, DN [m]: \"0,05\" (50 mm) ist keine Nennweite von 100 bis 4000 mm."}},
      // A unit a column does not take: each named with the units the column
      // takes, and nothing is read.
      {"Einheiten unbekannt",
       "Kanal;Zufluss1;Laenge [ft];Fl2 [km²];Fl3 [ha];Fl4 [qm];Gel_o [mm ü. NN];Gel_u [m ü. NN];"
       "Js [m/km];DN [zoll];Qsg [m³/h];kb [cm];Rohr_o [M]\n"
       "1;;50;1;0;0;101;100;;;;1;\n",
       {"Zeile 1, Laenge [ft]: \"ft\" ist keine Einheit der Spalte Laenge; sie nimmt m oder cm.",
        "Zeile 1, Fl2 [km²]: \"km²\" ist keine Einheit der Spalte Fl2; sie nimmt ha, m², m2 oder "
        "a.",
        "Zeile 1, Fl4 [qm]: \"qm\" ist keine Einheit der Spalte Fl4; sie nimmt ha, m², m2 oder a.",
        "Zeile 1, Gel_o [mm ü. NN]: \"mm ü. NN\" ist keine Einheit der Spalte Gel_o; sie nimmt m "
        "oder cm, auch mit dem Höhensystem dahinter (etwa m ü. NHN).",
        "Zeile 1, Js [m/km]: \"m/km\" ist keine Einheit der Spalte Js; sie nimmt ‰, % oder m/m.",
        "Zeile 1, DN [zoll]: \"zoll\" ist keine Einheit der Spalte DN; sie nimmt mm, cm oder m.",
        "Zeile 1, Qsg [m³/h]: \"m³/h\" ist keine Einheit der Spalte Qsg; sie nimmt l/s, m³/s oder "
        "m3/s.",
        "Zeile 1, kb [cm]: \"cm\" ist keine Einheit der Spalte kb; sie nimmt mm.",
        "Zeile 1, Rohr_o [M]: \"M\" ist keine Einheit der Spalte Rohr_o; sie nimmt m oder cm, auch "
        "mit dem Höhensystem dahinter (etwa m ü. NHN)."}},
      {"Dezimalpunkt in einer Komma-Tabelle",
       Kopf + Z2 + "2;1;;;1;50.5;0,00;2,00;0,00;;;;;99,00;;\n" + Z4,
       {"Zeile 3, Laenge [m]: \"50.5\" ist keine Zahl."}},
      {"Keine Zahl",
       Kopf + Z2 + "2;1;;;1;50,00;0,00;2,00;0,00;viele;;;;99,00;;\n" + Z4,
       {"Zeile 3, EW [-]: \"viele\" ist keine Zahl."}},
      {"Ausserhalb der Float48",
       Kopf + Z2 + "2;1;;;1;50,00;0,00;2,00;0,00;;1E39;;;99,00;;\n" + Z4,
       {"Zeile 3, Qsg [l/s]: \"1E39\" liegt außerhalb des Zahlenbereichs."}},
      // Beyond every real, not only beyond the stored ones: the same word.
      {"Ausserhalb jeder Zahl",
       Kopf + Z2 + "2;1;;;1;1e4933;0,00;2,00;0,00;;-1E99999999999;;;99,00;;\n" + Z4,
       {"Zeile 3, Laenge [m]: \"1e4933\" liegt außerhalb des Zahlenbereichs.",
        "Zeile 3, Qsg [l/s]: \"-1E99999999999\" liegt außerhalb des Zahlenbereichs."}},
      {"Zu lang für eine Eingabe",
       Kopf + Z2 +
           "2;1;;;1;50,000000000000000000000000000000000000000;0,00;2,00;0,00;;;;;99,00;;\n" + Z4,
       {"Zeile 3, Laenge [m]: \"50,0000000000000000000000000000000000000...\" ist länger als 40 "
        "Zeichen."}},
      // A refused value with a line break and a control character is quoted
      // on one line.
      {"Zeilenumbruch im Wert",
       Kopf + Z2 + "2;1;;;1;50,00;0,00;2,00;0,00;\"3\r\n4\x01\";;;;99,00;;\n" + Z4,
       {"Zeile 3, EW [-]: \"3??4?\" ist keine Zahl."}},
      // A table without the column of the upper ground level: reaches
      // without inflows need it.
      {"Gel_o fehlt",
       "Kanal;Laenge;Fl2;Fl3;Fl4;Gel_u\n1;50;1;0;0;100\n",
       {"Zeile 2, Gel_o: das Feld ist leer, für einen Kanal ohne Zufluss ist ein Wert nötig."}},
      {"Spalte fehlt",
       "Kanal;Laenge;Fl2;Fl3;Gel_o\n1;50;1;0;101\n",
       {"Zeile 1, Fl4: die Spalte fehlt.", "Zeile 1, Gel_u: die Spalte fehlt."}},
      {"Spalte doppelt",
       "Kanal;Laenge [m];Fl2;Fl3;Fl4;Gel_o;Gel_u;LAENGE\n1;50;1;0;0;101;100;50\n",
       {"Zeile 1, LAENGE: die Spalte steht schon in Feld 2."}},
      {"Anführungszeichen offen",
       Kopf + Z2 + "2;\"1;;;1;50,00;0,00;2,00;0,00;;;;;99,00;;\n" + Z4,
       {"Zeile 3, Feld 2: ein Anführungszeichen wird nicht geschlossen."}},
      {"Text nach dem Anführungszeichen",
       Kopf + Z2 + "2;\"1\"x;;;1;50,00;0,00;2,00;0,00;;;;;99,00;;\n" + Z4,
       {"Zeile 3, Feld 2: nach dem schließenden Anführungszeichen geht das Feld weiter."}},
      {"Zu viele Felder",
       Kopf + Z2 + Z3 + "3;;;;;40,00;0,50;0,00;0,00;;;100,50;;99,50;;;7\n",
       {"Zeile 4, Feld 17: 17 Felder, die Kopfzeile hat 16."}},
      {"Kein Kanal", Kopf, {"Zeile 1, Kanal: die Tabelle enthält keinen Kanal."}},
      // The limits that keep the memory of a reading in proportion to the
      // file: a header of 100 000 separators, a line of 100 KiB, rows of
      // 1000 fields (the limit is passed in the 200th, line 201).
      {"Kopfzeile mit zu vielen Feldern",
       "Kanal;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u" + std::string(100000, ';') + "\n" + Z2,
       {"Zeile 1, Feld 1001: mehr als 1000 Felder; mehr hat eine Zeile der Tabelle nicht."}},
      {"Zeile zu lang",
       Kopf + Z2 + "2;1;;;1;50,00;0,00;2,00;0,00;\"" + std::string(100 << 10, 'x') + "\"\n" + Z4,
       {"Zeile 3: die Zeile ist länger als 64 KiB; mehr hat eine Zeile der Tabelle nicht."}},
      {"Zu viele Felder in allen Zeilen",
       [] {
         std::string t = Kopf;
         for (int i = 0; i < 201; ++i) t += std::string(999, ';') + "1\n";
         return t;
       }(),
       {"Zeile 201: bis hier mehr als 200000 Felder; mehr hat eine Tabelle nicht."}},
      {"Nur übersprungene Nummern",
       Kopf + "1;;;;0;0;0;0;0;;;;;;;\n",
       {"Zeile 2, Kanal: die Tabelle enthält keinen Kanal."}},
      {"Leere Datei", "", {"Zeile 1, Feld 1: die Kopfzeile mit den Spaltennamen fehlt."}},
      {"Mehrere Fehler in mehreren Zeilen",
       Kopf + "1;;;;0;0;1,00;0,00;0,00;;;101,00;;100,00;0;\n" +
           "2;1;;;1;50,00;0,00;2,00;0,00;;;;;;;-300\n" + Z4,
       {"Zeile 2, Laenge [m]: \"0\" ist keine Länge über 0.",
        "Zeile 2, Js [‰]: \"0\" ist ein Gefälle unter 0,05 ‰.",
        "Zeile 3, Gel_u [m ü. NN]: das Feld ist leer.",
        "Zeile 3, DN [mm]: \"-300\" ist keine Nennweite von 100 bis 4000 mm."}},
  };
  return faelle;
}

TEST(Entwurfstabelle, SchlechteTabellen) {
  // The good table designs.
  {
    TempVerzeichnis tmp;
    int code = -1;
    plan::Ausgabe aus = Entwerfen(Kopf + Z2 + Z3 + Z4, code);
    ASSERT_EQ(code, 0) << aus.fehler;
  }
  for (const Schlecht& f : SchlechteTabellen()) {
    TempVerzeichnis tmp;
    BeispielNetz();
    Speichern("netz");
    SchreibeDatei("netz.csv", f.tabelle);
    const auto vorher = Dateien();
    int code = -1;
    plan::Ausgabe aus = Entwerfen(f.tabelle, code);
    std::string erwartet;
    for (const std::string& m : f.meldungen) erwartet += m + "\n";
    EXPECT_EQ(aus.fehler, erwartet) << f.name;
    EXPECT_EQ(aus.standard, "") << f.name;
    EXPECT_EQ(code, 2) << f.name;
    EXPECT_EQ(Dateien(), vorher) << f.name;
  }
}

// The work files of a table designed, the table left out.
std::map<std::string, std::string> Entworfen(const std::string& tabelle) {
  TempVerzeichnis tmp;
  int code = -1;
  plan::Ausgabe aus = Entwerfen(tabelle, code);
  EXPECT_EQ(code, 0) << aus.fehler;
  EXPECT_EQ(aus.fehler, "");
  auto dateien = Dateien();
  dateien.erase("netz.csv");
  return dateien;
}

// A unit in the brackets is read: each table below gives the values of
// the three reaches in other units and designs to the very files of the
// plain table, whose units are the columns' own. A value converted by a
// product of binary numbers would not: 4512,3 cm read and divided by 100
// is another Float48 than 45,123 m read.
TEST(Entwurfstabelle, Einheiten) {
  const auto bezug = Bezug();
  ASSERT_EQ(bezug.size(), 2u);
  struct Fall {
    const char* name;
    std::string tabelle;
    std::string bezug = "";  // the table in the columns' own units; empty: Dreier()
  };
  const Fall faelle[] = {
      {"cm, m², a, m2, m³/s, %, Höhen in cm mit und ohne Höhensystem",
       "Kanal;Zufluss1;Zufluss2;Laenge [cm];Fl2 [m²];Fl3 [a];Fl4 [m2];EW [-];Qsg [m³/s];"
       "Gel_o [cm];Rohr_o [cm ü. NN];Gel_u [cm ü. NHN];Js [%];DN [cm]\n"
       "1;2;3;8050;12500;0;5000;;0,0015;;;10420;;\n"
       "2;;;6000;8000;10;0;200;;10700;10450;10560;;\n"
       "3;;;4500;0;90;0;;;10620;;10590;0,65;35\n"},
      {"Dezimalpunkt, m/m, m, m3/s, Höhensysteme, Exponent",
       "Kanal,Zufluss1,Zufluss2,Laenge [cm],Fl2 [a],Fl3 [m²],Fl4 [a],EW,Qsg [m3/s],Gel_o [m NHN],"
       "Rohr_o [m ü. DHHN2016],Gel_u [m],Js [m/m],DN [m]\n"
       "1,2,3,8050.0,125,0,50,,0.0015,,,104.2,,\n"
       "2,,,6E3,80,1000,0,200,,107,104.5,105.6,,\n"
       "3,,,4.5E3,0,9000,0,,,106.2,,105.9,0.0065,0.35\n"},
      // Brackets of a column of numbers or counts are a remark; blanks in
      // the brackets and zeros and a sign before a number are no part of
      // its value.
      {"Klammern ohne Einheit, Blanks, Nullen und Vorzeichen",
       "Kanal [Nr.];Zufluss1 [Kanal];Zufluss2 [-];Laenge [ cm ];Fl2 [ha];Fl3 [ha];Fl4 [ha];"
       "EW [E];Qsg [l/s];Gel_o [m ü. NN];Rohr_o;Gel_u;Js [‰];DN [mm]\n"
       "1;2;3;+08050,00;1,25;0;0,5;;1,5;;;104,2;;\n"
       "2;;;006000;0,8;0,1;0;200;;107;104,5;105,6;;\n"
       "3;;;4500,;0;0,9;0;;;106,2;;105,9;6,5;350\n"},
      {"Bruchteile eines cm",
       "Kanal;Laenge [cm];Fl2 [m²];Fl3;Fl4;Gel_o [cm];Gel_u [cm]\n"
       "1;4512,3;12345;0;0;10100,5;10010,25\n",
       "Kanal;Laenge [m];Fl2 [ha];Fl3;Fl4;Gel_o [m];Gel_u [m]\n"
       "1;45,123;1,2345;0;0;101,005;100,1025\n"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Entworfen(f.tabelle), f.bezug.empty() ? bezug : Entworfen(f.bezug));
  }

  // --neu-bemessen reads no Js and DN, nor the units of their heads.
  std::string tabelle = Kopf + Z2 + Z3 + Z4;
  tabelle.replace(tabelle.find("Js [‰]"), std::string("Js [‰]").size(), "Js [m/km]");
  tabelle.replace(tabelle.find("DN [mm]"), 7, "DN [zoll]");
  TempVerzeichnis tmp;
  int code = -1;
  plan::Ausgabe aus = Entwerfen(tabelle, code, {"--neu-bemessen"});
  EXPECT_EQ(code, 0) << aus.fehler;
  Entwerfen(tabelle, code);
  EXPECT_EQ(code, 2);
}

// The export's heads read back as they are written: its units are the
// columns' own.
TEST(Entwurfstabelle, KoepfeDesExports) {
  const char* koepfe[] = {"Laenge [m]",       "Fl2 [ha]",       "Qsg [l/s]", "kb [mm]",
                          "Js [‰]",           "DN [mm]",        "EW [-]",    "Gel_o [m ü. NN]",
                          "Rohr_o [m ü. NN]", "Gel_u [m ü. NN]"};
  std::vector<std::string> geschrieben;
  for (const Kanalfeld& f : Kanalfelder()) geschrieben.push_back(f.kopf);
  for (const char* kopf : koepfe)
    EXPECT_NE(std::find(geschrieben.begin(), geschrieben.end(), kopf), geschrieben.end()) << kopf;
  EXPECT_EQ(Entworfen(Kopf + Z2 + Z3 + Z4),
            Entworfen("Kanal;Zufluss1;Zufluss2;Zufluss3;AnzZufluesse;Laenge;Fl2;Fl3;Fl4;EW;Qsg;"
                      "Gel_o;Rohr_o;Gel_u;Js;DN\n" +
                      Z2 + Z3 + Z4));
}

// Excel's tables: a title above a header that names the reaches by
// Haltung alone; a file saved in Windows-1252 ("CSV (Trennzeichen-
// getrennt)" on a German Windows) is read as such, with a note.
TEST(Entwurfstabelle, TabellenAusExcel) {
  const std::string haltungen =
      "Haltung;Schacht_oben;Schacht_unten;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n"
      "H1;S1;S2;60;0,7;0;0,2;100,6;98,8\n"
      "H2;S2;S3;50;0,6;0,1;0;;98,2\n";
  const auto ohneTitel = Entworfen(haltungen);
  EXPECT_EQ(Entworfen("Baugebiet Am Mühlbach;;;\n;;;\n" + haltungen), ohneTitel);

  // "Länge", "Straße" (a column passed over), "‰", "ü" in Windows-1252.
  const std::string utf8 =
      "Titel: Stra\xC3\x9F"
      "e Am M\xC3\xBC"
      "hlbach\r\n"
      "Kanal;Zufluss1;Zufluss2;L\xC3\xA4nge [m];Fl2;Fl3;Fl4;EW;Qsg;Gel_o [m \xC3\xBC. NN];Rohr_o;"
      "Gel_u;Js [\xE2\x80\xB0];DN;Stra\xC3\x9F"
      "e\r\n"
      "1;2;3;80,5;1,25;0;0,5;;1,5;;;104,2;;;M\xC3\xBC"
      "hlweg\r\n"
      "2;;;60;0,8;0,1;0;200;;107;104,5;105,6;;;\r\n"
      "3;;;45;0;0,9;0;;;106,2;;105,9;6,5;350;\xE2\x80\x9E"
      "Am Bach\xE2\x80\x9C\r\n";
  const std::string windows =
      "Titel: Stra\xDF"
      "e Am M\xFC"
      "hlbach\r\n"
      "Kanal;Zufluss1;Zufluss2;L\xE4nge [m];Fl2;Fl3;Fl4;EW;Qsg;Gel_o [m \xFC. NN];Rohr_o;"
      "Gel_u;Js [\x89];DN;Stra\xDF"
      "e\r\n"
      "1;2;3;80,5;1,25;0;0,5;;1,5;;;104,2;;;M\xFC"
      "hlweg\r\n"
      "2;;;60;0,8;0,1;0;200;;107;104,5;105,6;;;\r\n"
      "3;;;45;0;0,9;0;;;106,2;;105,9;6,5;350;\x84"
      "Am Bach\x93\r\n";
  std::string text = windows;
  ASSERT_TRUE(plan::Windows1252Lesen(text));
  EXPECT_EQ(text, utf8);
  EXPECT_EQ(Entworfen(utf8), Bezug());

  TempVerzeichnis tmp;
  int code = -1;
  plan::Ausgabe aus = Entwerfen(windows, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(aus.fehler,
            "kanalplan: Hinweis: Die Tabelle netz.csv ist nicht in UTF-8 gespeichert; sie wird "
            "als Windows-1252 gelesen.\n");
  auto dateien = Dateien();
  dateien.erase("netz.csv");
  EXPECT_EQ(dateien, Bezug());

  // UTF-8 and ASCII stay as they are; so does a file that mixes UTF-8 and
  // Windows-1252, holds a byte the code page leaves undefined, or a zero.
  for (const std::string& bleibt : {utf8, std::string(Kopf + Z2), "L\xC3\xA4nge;L\xE4nge\n"s,
                                    "L\xE4nge;\x81\n"s, "L\xE4nge;\0\n"s}) {
    std::string t = bleibt;
    EXPECT_FALSE(plan::Windows1252Lesen(t));
    EXPECT_EQ(t, bleibt);
  }
}

// Area-wide values that the area dialogue does not take with ENTER: the
// session described cannot be run, so nothing is designed.
TEST(Entwurfstabelle, GebietswerteDieDerDialogAblehnt) {
  TempVerzeichnis tmp;
  LeeresProjekt();
  qhh = 0.0L;
  n[3] = -1.0L;
  Speichern("netz");
  const auto vorher = Dateien();
  int code = -1;
  plan::Ausgabe aus = Entwerfen(Kopf + Z2 + Z3 + Z4, code);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(aus.fehler,
            "Gebietswert qhh 0.00 ist nicht größer als 0.\n"
            "Gebietswert n der Klasse 3 -1.00 ist nicht größer als 0.\n");
  auto nachher = Dateien();
  nachher.erase("netz.csv");
  EXPECT_EQ(nachher, vorher);
}

}  // namespace
}  // namespace kanalnetz::test

namespace kanalnetz::test {
namespace {

// The value of a column (by the name before " [") in row `zeile` (1 the
// first after the header) of a table `csv` writes.
std::string Spaltenwert(const std::string& csv, std::size_t zeile, const std::string& spalte) {
  std::vector<std::vector<std::string>> zeilen;
  std::size_t a = 0;
  while (a < csv.size()) {
    std::size_t e = csv.find("\r\n", a);
    if (e == std::string::npos) e = csv.size();
    std::vector<std::string> felder;
    std::string feld;
    for (char c : csv.substr(a, e - a)) {
      if (c == ';') {
        felder.push_back(feld);
        feld.clear();
      } else {
        feld += c;
      }
    }
    felder.push_back(feld);
    zeilen.push_back(felder);
    a = e + 2;
  }
  for (std::size_t i = 0; i < zeilen.at(0).size(); ++i)
    if (zeilen[0][i].substr(0, zeilen[0][i].find(" [")) == spalte) return zeilen.at(zeile).at(i);
  return "(keine Spalte " + spalte + ")";
}

// The upper end of a reach with an inflow given in the table: reach 1
// ends at a crown of 99.20 - 40 m * 2.5 per mille = 99.10, its invert
// 98.80 (DN 300). Reach 2 below it joins the crowns at 99.10 unless a level
// is given: a lower one is a drop and stands, a larger pipe may lie higher
// with its invert at or below 98.80, a level above both the crown and the
// invert of its inflow is refused with both; the levels stand through
// pruefen and nachrechnen.
TEST(Entwurfstabelle, ObenGegebenMitZufluss) {
  const std::string kopf = "Kanal;Zufluss1;Laenge;Fl2;Fl3;Fl4;Gel_o;Rohr_o;Sohle_o;Gel_u;Js;DN\n";
  const std::string erster = "1;;40;0,5;0;0;101,50;99,20;;101,00;2,5;300\n";
  struct Fall {
    std::string rohr, sohle, dn;
    int code;
    std::string rohrOben, sohleOben, rohrUnten;  // as csv shows them, or the refusal
  };
  const std::vector<Fall> faelle = {
      {"", "", "300", 0, "99,10", "98,80", "98,85"},        // the crowns joined
      {"99,10", "", "300", 0, "99,10", "98,80", "98,85"},   // the join given
      {"99,1", "", "300", 0, "99,10", "98,80", "98,85"},    // the join to one decimal
      {"98,90", "", "300", 0, "98,90", "98,60", "98,65"},   // a drop of 0.20 m
      {"", "98,60", "300", 0, "98,90", "98,60", "98,65"},   // the same drop by its invert
      {"", "98,80", "400", 0, "99,20", "98,80", "98,95"},   // a larger pipe joined at the invert
      {"99,15", "", "400", 0, "99,15", "98,75", "98,90"},   // a larger pipe, invert 5 cm lower
      {"99,20", "", "300", 2,
       "Zeile 3, Rohr_o: \"99,20\" liegt über den Zuflüssen: Rohr oben 99,200 über Rohr unten "
       "99,100 von Kanal 1 (Zeile 2), Sohle oben 98,900 über Sohle unten 98,800 von Kanal 1 "
       "(Zeile 2); das Wasser stiege im Schacht. Ein Absturz liegt auf oder unter dem Rohr "
       "unten des Zuflusses.\n",
       "", ""},
      {"", "98,85", "400", 2,
       "Zeile 3, Sohle_o: \"98,85\" liegt über den Zuflüssen: Rohr oben 99,250 über Rohr unten "
       "99,100 von Kanal 1 (Zeile 2), Sohle oben 98,850 über Sohle unten 98,800 von Kanal 1 "
       "(Zeile 2); das Wasser stiege im Schacht. Ein Absturz liegt auf oder unter dem Rohr "
       "unten des Zuflusses.\n",
       "", ""},
      {"", "98,60", "", 2,
       "Zeile 3, Sohle_o: \"98,60\" braucht einen DN in der Zeile: das Rohr oben liegt um DN "
       "über der Sohle.\n",
       "", ""},
      {"98,90", "98,60", "300", 2,
       "Zeile 3, Sohle_o: \"98,60\" steht neben Rohr_o; eine der beiden Höhen genügt.\n", "", ""},
  };
  std::string bezug;  // the work files of the join
  for (const Fall& f : faelle) {
    TempVerzeichnis tmp;
    int code = -1;
    const std::string zweiter =
        "2;1;50;0,1;0;0;;" + f.rohr + ";" + f.sohle + ";100,60;5;" + f.dn + "\n";
    plan::Ausgabe aus = Entwerfen(kopf + erster + zweiter, code);
    ASSERT_EQ(code, f.code) << f.rohr << f.sohle << aus.fehler << aus.standard;
    if (f.code != 0) {
      EXPECT_EQ(aus.fehler, f.rohrOben);
      EXPECT_FALSE(fs::exists("netz.DAT"));
      continue;
    }
    const std::string dat = LiesDatei("netz.DAT");
    if (f.rohrOben == "99,10" && f.dn == "300") {
      if (bezug.empty()) bezug = dat;
      EXPECT_EQ(dat, bezug) << f.rohr;  // the join given is the join computed
    }
    for (int runde = 0; runde < 2; ++runde) {
      const std::string csv = Kanalplan({"csv", "netz"}).ausgabe;
      EXPECT_EQ(Spaltenwert(csv, 2, "Rohr_o"), f.rohrOben) << f.rohr << f.sohle << runde;
      EXPECT_EQ(Spaltenwert(csv, 2, "Sohl_o"), f.sohleOben) << f.rohr << f.sohle << runde;
      // 5 per mille over 50 m below the upper end.
      EXPECT_EQ(Spaltenwert(csv, 2, "Rohr_u"), f.rohrUnten) << f.rohr << f.sohle << runde;
      SchreibeDatei("offen.regeln", OffeneRegeln);
      Ergebnis p = Kanalplan({"pruefen", "netz", "--regeln", "offen.regeln"});
      EXPECT_EQ(p.ausgabe.find("veraltet"), std::string::npos) << p.ausgabe;
      // The recompute keeps the level given.
      if (runde == 0) {
        EXPECT_NE(Kanalplan({"nachrechnen", "netz"}).code, 2);
      }
    }
  }
}

}  // namespace
}  // namespace kanalnetz::test
