// What kanalplan hands on, on a network of thirteen reaches with two side
// branches: a design that makes pipes smaller downstream is found, and
// avoided with --regeltreu; data errors (a reach counted twice, a ground
// level typed wrong, negative flows, a misspelt column) are caught with
// their messages; a project whose area-wide values changed after its
// reaches were computed is stale for pruefen, refused by bericht and warned
// of by csv and laengsschnitt; the rules file of the checks; and on flat
// ground the terrain rule of --regeltreu with its least slopes and depth.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "area/allgemein.h"
#include "files/arbeitsdateien.h"
#include "network/netz.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "support/entwurfsnetz.h"
#include "support/lauf.h"

namespace kanalnetz::test {
namespace {

// Main path 1-2-3-6-7-10-11-12-13, branch 4-5 joining at 6, branch 8-9
// joining at 10. Reach 13 runs down a steep slope to the outlet; reach 11
// falls more steeply than reach 10 above it.
struct Zeile {
  int nr;
  std::string zufluss1, zufluss2, laenge, fl2, fl3, fl4, ew, qsg, gel_o, gel_u;
};
const std::vector<Zeile> Dreizehn = {
    {1, "", "", "120", "1,2", "0,8", "0", "", "", "124,00", "123,20"},
    {2, "1", "", "110", "0,9", "1,1", "0,2", "", "", "", "122,50"},
    {3, "2", "", "100", "0,6", "1,4", "0", "", "", "", "121,90"},
    {4, "", "", "90", "0,5", "0,9", "0,3", "", "", "123,50", "122,60"},
    {5, "4", "", "95", "0,4", "1,2", "0", "", "", "", "121,80"},
    {6, "3", "5", "105", "1,0", "1,0", "0,5", "", "", "", "121,10"},
    {7, "6", "", "115", "0,8", "1,5", "0,4", "", "", "", "120,40"},
    {8, "", "", "85", "0,3", "1,0", "0,2", "", "", "122,00", "121,20"},
    {9, "8", "", "90", "0,5", "0,8", "0", "", "", "", "120,60"},
    {10, "7", "9", "120", "1,1", "1,3", "0,6", "", "", "", "119,60"},
    {11, "10", "", "110", "0,7", "1,0", "0,5", "", "", "", "118,00"},
    {12, "11", "", "100", "0,6", "0,9", "0,4", "", "", "", "117,20"},
    {13, "12", "", "90", "0,2", "0,3", "0,1", "", "", "", "113,00"},
};

std::string Tabelle(const std::vector<Zeile>& zeilen, const std::string& zufluss2 = "Zufluss2") {
  std::string t = "Kanal;Zufluss1;" + zufluss2 +
                  ";Laenge [m];Fl2 [ha];Fl3 [ha];Fl4 [ha];EW [-];Qsg [l/s];Gel_o [m ü. NN];"
                  "Gel_u [m ü. NN]\n";
  for (const Zeile& z : zeilen)
    t += std::to_string(z.nr) + ";" + z.zufluss1 + ";" + z.zufluss2 + ";" + z.laenge + ";" + z.fl2 +
         ";" + z.fl3 + ";" + z.fl4 + ";" + z.ew + ";" + z.qsg + ";" + z.gel_o + ";" + z.gel_u +
         "\n";
  return t;
}

std::vector<std::string> Zeilen(const std::string& text) {
  std::vector<std::string> zeilen;
  std::istringstream ein(text);
  for (std::string z; std::getline(ein, z);) zeilen.push_back(z);
  return zeilen;
}

bool Hat(const std::string& text, const std::string& teil) {
  return text.find(teil) != std::string::npos;
}

// The export of a project with the decimal point: reach number to column
// name (before " [") to cell.
using Werte = std::map<int, std::map<std::string, std::string>>;
Werte CsvWerte(const std::string& name) {
  Ergebnis e = Kanalplan({"csv", name, "--dezimalpunkt"});
  EXPECT_EQ(e.code, 0) << e.fehler;
  Werte werte;
  std::vector<std::string> kopf;
  for (std::string zeile : Zeilen(e.ausgabe)) {
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    std::vector<std::string> felder;
    std::istringstream z(zeile);
    for (std::string f; std::getline(z, f, ',');) felder.push_back(f);
    if (kopf.empty()) {
      for (const std::string& f : felder) kopf.push_back(f.substr(0, f.find(" [")));
      continue;
    }
    for (std::size_t i = 0; i < felder.size() && i < kopf.size(); ++i)
      werte[std::stoi(felder[0])][kopf[i]] = felder[i];
  }
  return werte;
}

int Dn(const Werte& w, int i) {
  return std::stoi(w.at(i).at("DN"));
}

class Netz13 : public testing::Test {
 protected:
  void SetUp() override { SchreibeDatei("offen.regeln", OffeneRegeln); }
  TempVerzeichnis tmp_;
};

// With DN left empty the ladder gives the steeper reaches 11 and 13 smaller
// pipes than the reaches above them: the design says so and ends with 1.
// With --regeltreu the search starts at the largest inflow's diameter:
// nothing is smaller than its inflow, and nothing else differs.
TEST_F(Netz13, KleinereNennweiteGefundenUndRegeltreuVermieden) {
  SchreibeDatei("netz.csv", Tabelle(Dreizehn));
  Ergebnis frei = Kanalplan({"entwerfen", "netz", "netz.csv", "--regeln", "offen.regeln"});
  EXPECT_EQ(frei.code, 1) << frei.ausgabe << frei.fehler;
  const Werte w = CsvWerte("netz");
  const std::string dat = LiesDatei("netz.DAT");
  ASSERT_LT(Dn(w, 11), Dn(w, 10));
  ASSERT_LT(Dn(w, 13), Dn(w, 12));
  for (int i : {11, 13}) {
    const std::string oben = std::to_string(i - 1);
    EXPECT_TRUE(Hat(frei.ausgabe, "Kanal " + std::to_string(i) + ": DN " + w.at(i).at("DN") +
                                      " mm kleiner als DN " + w.at(i - 1).at("DN") +
                                      " mm von Zufluss " + oben + "\n"))
        << frei.ausgabe;
    // The crowns are joined, so the smaller pipe lays its invert higher.
    EXPECT_TRUE(
        Hat(frei.ausgabe, "Kanal " + std::to_string(i) + ": Sohle steigt in Fließrichtung um "))
        << frei.ausgabe;
  }
  EXPECT_EQ(Zeilen(frei.ausgabe).back(), "Bemessen: 13 Kanäle, keiner überlastet; 4 Befunde.");

  Ergebnis treu =
      Kanalplan({"entwerfen", "netz", "netz.csv", "--regeltreu", "--regeln", "offen.regeln"});
  EXPECT_EQ(treu.code, 0) << treu.ausgabe << treu.fehler;
  EXPECT_FALSE(Hat(treu.ausgabe, "kleiner als DN")) << treu.ausgabe;
  EXPECT_FALSE(Hat(treu.ausgabe, "Sohle steigt")) << treu.ausgabe;
  const Werte r = CsvWerte("netz");
  const std::string datTreu = LiesDatei("netz.DAT");
  std::vector<int> vergroessert;
  for (int i = 1; i <= 13; ++i) {
    if (Dn(r, i) != Dn(w, i)) {
      vergroessert.push_back(i);
      EXPECT_GT(Dn(r, i), Dn(w, i)) << i;
    } else {
      // A reach the start did not enlarge keeps its record to the byte.
      EXPECT_EQ(datTreu.substr((i - 1) * KanalBytes, KanalBytes),
                dat.substr((i - 1) * KanalBytes, KanalBytes))
          << i;
    }
    for (const std::string& z : {r.at(i).at("Zufluss1"), r.at(i).at("Zufluss2")})
      if (z != "0") {
        EXPECT_GE(Dn(r, i), Dn(r, std::stoi(z))) << i;
      }
  }
  // 11 starts at the 1000 mm of 10, and 12 and 13 below it at theirs.
  EXPECT_EQ(vergroessert, (std::vector<int>{11, 12, 13}));
  EXPECT_EQ(Zeilen(treu.ausgabe).back(),
            "Bemessen: 13 Kanäle, keiner überlastet; regeltreu vergrößert: 3 Kanäle (11, 12, "
            "13); keine Befunde.");
}

// nachrechnen --bemessen on the free design works down in flow order: 11
// gets at least the diameter of 10, and 12 and 13 below it grow where the
// reach above them grew; every changed level is listed.
TEST_F(Netz13, NachrechnenBemessenInFliessrichtung) {
  SchreibeDatei("netz.csv", Tabelle(Dreizehn));
  ASSERT_EQ(Kanalplan({"entwerfen", "netz", "netz.csv", "--regeln", "offen.regeln"}).code, 1);
  const Werte vorher = CsvWerte("netz");
  Ergebnis e =
      Kanalplan({"nachrechnen", "netz", "--bemessen", "-o", "neu", "--regeln", "offen.regeln"});
  EXPECT_EQ(e.code, 0) << e.ausgabe << e.fehler;
  const Werte nachher = CsvWerte("neu");
  for (int i = 1; i <= 13; ++i) {
    for (const std::string& z : {nachher.at(i).at("Zufluss1"), nachher.at(i).at("Zufluss2")})
      if (z != "0") {
        EXPECT_GE(Dn(nachher, i), Dn(nachher, std::stoi(z))) << i;
      }
    if (Dn(nachher, i) == Dn(vorher, i)) continue;
    // The block of an enlarged reach: the diameter, and the invert and the
    // trench depth at both ends, which move with it.
    const std::string block = "Kanal " + std::to_string(i) + ":\n";
    ASSERT_TRUE(Hat(e.ausgabe, block)) << e.ausgabe;
    const std::string teil = e.ausgabe.substr(e.ausgabe.find(block));
    EXPECT_TRUE(Hat(teil, "  DN " + vorher.at(i).at("DN") + " → " + nachher.at(i).at("DN") +
                              " mm, neu bemessen\n"))
        << teil;
    for (const char* hoehe : {"Sohl_o", "Sohl_u", "Grbt_o", "Grbt_u"})
      EXPECT_TRUE(Hat(teil, std::string("  ") + hoehe + " " + vorher.at(i).at(hoehe) + " → " +
                                nachher.at(i).at(hoehe) + " m"))
          << hoehe << "\n"
          << teil;
  }
  EXPECT_GT(Dn(nachher, 11), Dn(vorher, 11));
  EXPECT_TRUE(Hat(e.ausgabe, "Neu bemessen: Kanal 11 DN " + nachher.at(11).at("DN") + " mm"));
  EXPECT_EQ(Zeilen(e.ausgabe).back().rfind("Nachgerechnet: 13 Kanäle, ", 0), 0u);
  EXPECT_TRUE(Hat(Zeilen(e.ausgabe).back(), "keiner überlastet; keine Befunde."));
}

// Data errors of a table that kanalnetz would take: each is caught with its
// message. Those of the network come after the reach lines (exit 1), those
// of the table refuse it (exit 2, nothing written).
TEST_F(Netz13, DatenfehlerMitIhrerMeldung) {
  struct Fall {
    const char* name;
    std::string tabelle;
    int code;
    std::vector<std::string> meldungen;  // lines of standard output (1) or error (2)
  };
  std::vector<Zeile> doppelt = Dreizehn;
  doppelt[10].zufluss2 = "9";  // 11 takes 10 and 9, and 10 takes 9 too
  std::vector<Zeile> gelaende = Dreizehn;
  gelaende[10].gel_u = "125,00";  // 118,00 was meant
  std::vector<Zeile> negativ = Dreizehn;
  negativ[4].ew = "-300";
  negativ[6].qsg = "-2,5";
  const Fall faelle[] = {
      {"doppelter Zufluss",
       Tabelle(doppelt),
       1,
       {"Kanal 9: wird mehrfach als Zufluss genannt (von Kanal 10, 11), sein Abfluss zählt "
        "mehrfach"}},
      // The lower end of 11 lies far below the ground typed: the slope
      // proposal is the least, the pipe wide and deep.
      {"Geländehöhe vertippt",
       Tabelle(gelaende),
       1,
       {"Kanal 11: Überdeckung unten ", " m über der Höchstüberdeckung 6.00 m"}},
      {"negative Werte",
       Tabelle(negativ),
       2,
       {"Zeile 6, EW [-]: \"-300\" ist eine Einwohnerzahl unter 0.",
        "Zeile 8, Qsg [l/s]: \"-2,5\" ist ein gewerblicher Schmutzwasserabfluss unter 0."}},
      {"vertippte Spalte",
       Tabelle(Dreizehn, "Zuflus2"),
       2,
       {"Zeile 1, Zuflus2: keine bekannte Spalte; gemeint ist wohl Zufluss2."}},
  };
  // The default rules apply; --regeln is not given.
  for (const Fall& f : faelle) {
    TempVerzeichnis tmp;
    SchreibeDatei("netz.csv", f.tabelle);
    Ergebnis e = Kanalplan({"entwerfen", "netz", "netz.csv"});
    EXPECT_EQ(e.code, f.code) << f.name << "\n" << e.ausgabe << e.fehler;
    const std::string& text = f.code == 2 ? e.fehler : e.ausgabe;
    if (f.code == 2) {
      std::string erwartet;
      for (const std::string& m : f.meldungen) erwartet += m + "\n";
      EXPECT_EQ(e.fehler, erwartet) << f.name;
      EXPECT_FALSE(DateiExistiert("netz.SEQ")) << f.name;
      continue;
    }
    bool gefunden = false;
    for (const std::string& zeile : Zeilen(text)) {
      bool alle = zeile.rfind(f.meldungen.front(), 0) == 0;
      for (const std::string& m : f.meldungen) alle = alle && Hat(zeile, m);
      gefunden = gefunden || alle;
    }
    EXPECT_TRUE(gefunden) << f.name << "\n" << text;
  }
}

// A project whose area-wide values were changed in kanalnetz after its
// reaches were computed (the value written into the .SEQ as the area
// dialogue saves it): every reach computed from it is stale. pruefen names
// each with its fields, old and recomputed; bericht refuses the project,
// or marks every page with --veraltet-zulassen; csv and laengsschnitt warn.
// The densities and the area's kb only propose a reach's EW and kb: their
// change is a note.
TEST_F(Netz13, VeralteteWerte) {
  SchreibeDatei("netz.csv", Tabelle(Dreizehn));
  ASSERT_EQ(
      Kanalplan({"entwerfen", "netz", "netz.csv", "--regeltreu", "--regeln", "offen.regeln"}).code,
      0);
  const std::string seq = LiesDatei("netz.SEQ"), dat = LiesDatei("netz.DAT");
  Ergebnis sauber = Kanalplan({"pruefen", "netz", "--regeln", "offen.regeln"});
  ASSERT_EQ(sauber.code, 0) << sauber.ausgabe;
  ASSERT_FALSE(Hat(sauber.ausgabe, "veraltet"));

  struct Fall {
    const char* name;
    void (*aendern)();
    bool veraltet;
    std::string hinweis;  // the note of a value that only proposes
  };
  const Fall faelle[] = {
      {"r15", [] { r15 = 130.0L; }, true, ""},
      {"ws", [] { ws = 200.0L; }, true, ""},
      {"qhh", [] { qhh = 10.0L; }, true, ""},
      {"Psi", [] { Psi[2] = 0.7L; }, true, ""},
      {"n", [] { n[3] = 2.0L; }, true, ""},
      {"kb", [] { kbGebiet = 0.001L; }, false,
       "Hinweis: alle Kanäle haben kb 1.50 mm, die allgemeinen Angaben kb 1.00 mm"},
      {"Siedlungsdichte", [] { Siedlungsdichte[3] = 200.0L; }, false,
       "aus Flächen und Siedlungsdichten (eigene Eingabe oder geänderte Dichte)"},
  };
  for (const Fall& f : faelle) {
    SchreibeDatei("netz.DAT", dat);
    ASSERT_EQ(LiesSeqInhalt(seq, Dialogprojekt()), 0);
    f.aendern();
    SchreibeDatei("netz.SEQ", SeqInhalt(Dialogprojekt()));
    const Werte vorher = CsvWerte("netz");

    Ergebnis p = Kanalplan({"pruefen", "netz", "--regeln", "offen.regeln"});
    Ergebnis b = Kanalplan({"bericht", "netz", "-o", "netz.html", "--regeln", "offen.regeln"});
    if (!f.veraltet) {
      EXPECT_EQ(p.code, 0) << f.name << "\n" << p.ausgabe;
      EXPECT_TRUE(Hat(p.ausgabe, f.hinweis)) << f.name << "\n" << p.ausgabe;
      EXPECT_FALSE(Hat(p.ausgabe, "veraltet")) << f.name;
      EXPECT_EQ(b.code, 0) << f.name << b.fehler;
      EXPECT_FALSE(Hat(LiesDatei("netz.html"), "<p class=\"veraltet\">")) << f.name;
      continue;
    }
    // Every reach has areas of class II and III and inhabitants: all
    // thirteen are stale, each named once with its Qgesamt old and as the
    // recompute gives it.
    // (more rain may overload a pipe: exit 1)
    ASSERT_NE(Kanalplan({"nachrechnen", "netz", "-o", "neu", "--regeln", "offen.regeln"}).code, 2);
    const Werte neu = CsvWerte("neu");
    EXPECT_EQ(p.code, 1) << f.name;
    for (int i = 1; i <= 13; ++i) {
      const std::string kopf = "Kanal " + std::to_string(i) + ": Werte veraltet: ";
      std::string zeile;
      for (const std::string& z : Zeilen(p.ausgabe))
        if (z.rfind(kopf, 0) == 0) zeile = z;
      ASSERT_FALSE(zeile.empty()) << f.name << " " << i << "\n" << p.ausgabe;
      EXPECT_TRUE(Hat(zeile, "Qgesamt " + vorher.at(i).at("Qgesamt") + " → " +
                                 neu.at(i).at("Qgesamt") + " l/s"))
          << zeile;
      EXPECT_TRUE(Hat(zeile, " (neu rechnen: kanalplan nachrechnen)")) << zeile;
    }
    // bericht: the list and exit 2, nothing written.
    EXPECT_EQ(b.code, 2) << f.name;
    EXPECT_TRUE(Hat(b.fehler, "Kanal 13: Werte veraltet: ")) << b.fehler;
    EXPECT_TRUE(Hat(b.fehler, "--veraltet-zulassen")) << b.fehler;
    EXPECT_FALSE(DateiExistiert("netz.html")) << f.name;
  }

  // Allowed, the document says it at the head of every page and of every
  // chapter, and chapter 4 lists the reaches. r15 130 instead of 110, as
  // the dialogue saves it.
  SchreibeDatei("netz.DAT", dat);
  std::string hoeher = seq;
  ASSERT_NE(hoeher.find(" 1.10000000000000E+0002"), std::string::npos);
  hoeher.replace(hoeher.find(" 1.10000000000000E+0002"), 23, " 1.30000000000000E+0002");
  SchreibeDatei("netz.SEQ", hoeher);
  Ergebnis b = Kanalplan({"bericht", "netz", "-o", "netz.html", "--veraltet-zulassen"});
  ASSERT_EQ(b.code, 0) << b.fehler;
  const std::string html = LiesDatei("netz.html");
  const std::string zeile = "Werte veraltet: Kanäle 1-13 – nicht nachgerechnet";
  std::size_t chapters = 0;
  for (std::size_t p = html.find("<p class=\"veraltet\">" + zeile); p != std::string::npos;
       p = html.find("<p class=\"veraltet\">" + zeile, p + 1))
    ++chapters;
  EXPECT_EQ(chapters, 7u);
  EXPECT_TRUE(Hat(html, "@top-left { content: \"Werte veraltet\\3a  13 Kan"))
      << html.substr(0, 2000);
  EXPECT_TRUE(Hat(html, "<h3>Veraltete Werte</h3>"));

  // csv and laengsschnitt: one warning line.
  const std::string warnung =
      "kanalplan: Warnung: Werte veraltet bei Kanal 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 "
      "(neu rechnen: kanalplan nachrechnen).\n";
  EXPECT_EQ(Kanalplan({"csv", "netz", "-o", "netz.csv"}).fehler, warnung);
  EXPECT_EQ(Kanalplan({"laengsschnitt", "netz", "-o", "netz.svg"}).fehler, warnung);
}

// An area-wide value the dialogue refuses (only a file edited by hand holds
// one) leaves nothing to recompute the reaches with: a finding of its own,
// and no document.
TEST_F(Netz13, GebietswertOhneNachrechnung) {
  SchreibeDatei("netz.csv", Tabelle(Dreizehn));
  ASSERT_EQ(
      Kanalplan({"entwerfen", "netz", "netz.csv", "--regeltreu", "--regeln", "offen.regeln"}).code,
      0);
  ASSERT_EQ(LiesSeqInhalt(LiesDatei("netz.SEQ"), Dialogprojekt()), 0);
  qhh = 0.0L;
  SchreibeDatei("netz.SEQ", SeqInhalt(Dialogprojekt()));
  Ergebnis p = Kanalplan({"pruefen", "netz", "--regeln", "offen.regeln"});
  EXPECT_EQ(p.code, 1);
  EXPECT_EQ(Zeilen(p.ausgabe).front(), "Gebietswert qhh 0.00 ist nicht größer als 0.");
  Ergebnis b = Kanalplan({"bericht", "netz", "-o", "netz.html", "--veraltet-zulassen"});
  EXPECT_EQ(b.code, 2);
  EXPECT_EQ(b.fehler,
            "Gebietswert qhh 0.00 ist nicht größer als 0.\n"
            "kanalplan: Das Projekt netz hat allgemeine Angaben, die der Dialog nicht annimmt; "
            "kein Dokument.\n");
  EXPECT_FALSE(DateiExistiert("netz.html"));
}

// A reach entered again in kanalnetz with another length: the reaches below
// it are stale, those beside and above it are not.
TEST_F(Netz13, ObererKanalNeuEingegeben) {
  SchreibeDatei("netz.csv", Tabelle(Dreizehn));
  ASSERT_EQ(Kanalplan({"entwerfen", "netz", "netz.csv", "--regeltreu"}).code, 1);
  Sitzung wieder;
  wieder.neu = false;
  ASSERT_EQ(
      LaufProgramm(
          Skript(wieder,
                 {{4, {}, "150", "", "0.5", "0.9", "0.3", "", "", "123.5", "", "122.6", "", ""}}))
          .code,
      0);
  Ergebnis p = Kanalplan({"pruefen", "netz"});
  EXPECT_EQ(p.code, 1);
  std::vector<int> veraltet;
  for (const std::string& z : Zeilen(p.ausgabe))
    if (Hat(z, ": Werte veraltet: ")) veraltet.push_back(std::stoi(z.substr(6)));
  EXPECT_EQ(veraltet, (std::vector<int>{5, 6, 7, 10, 11, 12, 13}));
  EXPECT_TRUE(Hat(p.ausgabe, "Kanal 5: Summen passen nicht zu den Zuflüssen: l_ges ")) << p.ausgabe;
  EXPECT_EQ(Kanalplan({"bericht", "netz", "-o", "netz.html"}).code, 2);
}

// The rules: the defaults as shipped beside the program, a user's file
// that changes what the check finds, and a file that is no rules file.
TEST(Bemessungsregeln, VoreinstellungEigeneUndFalscheDatei) {
  TempVerzeichnis tmp;
  Ergebnis standard = Kanalplan({"regeln"});
  EXPECT_EQ(standard.code, 0);
  EXPECT_EQ(standard.ausgabe,
            LiesDatei(std::string(KANALNETZ_QUELLEN) + "/src/rules/standard.regeln"));
  const std::string programm = KANALPLAN_PROGRAMM;
  EXPECT_EQ(LiesDatei(programm.substr(0, programm.rfind('/')) + "/kanalplan.regeln"),
            standard.ausgabe);

  SchreibeDatei("netz.csv", Tabelle(Dreizehn));
  ASSERT_EQ(Kanalplan({"entwerfen", "netz", "netz.csv", "--regeltreu"}).code, 1);
  Ergebnis mitStandard = Kanalplan({"pruefen", "netz"});
  EXPECT_TRUE(Hat(mitStandard.ausgabe, "Mindestgeschwindigkeit zur Selbstreinigung"));

  // The engineer's own table: 0.30 m/s for every diameter.
  SchreibeDatei("eigen.regeln", "# Planung Mühlbach\nselbstreinigung = 300 0,30\n");
  Ergebnis eigen = Kanalplan({"pruefen", "netz", "--regeln", "eigen.regeln"});
  EXPECT_FALSE(Hat(eigen.ausgabe, "Selbstreinigung")) << eigen.ausgabe;
  Ergebnis gelesen = Kanalplan({"regeln", "--regeln", "eigen.regeln"});
  EXPECT_EQ(gelesen.code, 0);
  EXPECT_EQ(gelesen.ausgabe,
            "# Bemessungsregeln aus eigen.regeln, wie kanalplan sie anwendet\n"
            "mindestueberdeckung = 1.00\n"
            "hoechstueberdeckung = 6.00\n"
            "hoechsttiefe = 0.00\n"
            "mindestgefaelle = 0.05\n"
            "mindestgefaelle_dn = 1000\n"
            "hoechstgeschwindigkeit = 6.0\n"
            "freibord = 0.00\n"
            "selbstreinigung = 300 0.30\n");

  SchreibeDatei("falsch.regeln",
                "mindestueberdeckung = 1\nmaximal = 3\nhoechstgeschwindigkeit 5\n");
  for (const std::vector<std::string>& aufruf :
       {std::vector<std::string>{"pruefen", "netz", "--regeln", "falsch.regeln"},
        {"entwerfen", "netz", "netz.csv", "--regeln", "falsch.regeln"},
        {"regeln", "--regeln", "falsch.regeln"}}) {
    Ergebnis e = Kanalplan(aufruf);
    EXPECT_EQ(e.code, 2) << aufruf.front();
    EXPECT_EQ(e.fehler,
              "kanalplan: Regeln falsch.regeln, Zeile 2: \"maximal\" ist keine bekannte Regel.\n"
              "kanalplan: Regeln falsch.regeln, Zeile 3: \"hoechstgeschwindigkeit 5\" ist keine "
              "Regel NAME = WERT.\n")
        << aufruf.front();
    EXPECT_EQ(e.ausgabe, "");
  }
  EXPECT_EQ(Kanalplan({"pruefen", "netz", "--regeln", "fehlt.regeln"}).fehler,
            "kanalplan: Die Regeldatei fehlt.regeln kann nicht gelesen werden: Fehler 002, Datei "
            "nicht gefunden.\n");
}

// Six reaches of 80 m in a chain on flat ground (100.00 m everywhere),
// each with 1.5 ha of class II and 0.5 ha of class III: reach k carries k
// times the 150.99 l/s of reach 1 (453 l/s at reach 3). The dialogue
// proposes 0.05 ‰ and lays DN 1000 to 2000; the check finds each below 1 : DN.
// On the terrain rule each diameter lies at 1000 / DN ‰: with kb 1.5 mm
// (Prandtl-Colebrook) DN 450 at 2.22 ‰ carries 134.55 l/s, 500 at 2.00
// 168.71, 600 at 1.67 249.47, 700 at 1.43 346.61, 800 at 1.25 460.65, 900
// at 1.11 591.82, 1000 at 1.00 741.08 and 1200 at 0.83 1090.04, so the
// chain is 500, 700, 800, 1000, 1200, 1200. The crown starts 2.20 m below
// the ground and falls 80 m times each slope: 97.64, 97.53, 97.43, 97.35,
// 97.28, 97.21 at the lower ends, the inverts there 2.86, 3.17, 3.37,
// 3.65, 3.92 and 3.99 m deep.
std::vector<Zeile> FlacheKette() {
  std::vector<Zeile> kette;
  for (int i = 1; i <= 6; ++i)
    kette.push_back({i, i == 1 ? "" : std::to_string(i - 1), "", "80", "1,5", "0,5", "0", "", "",
                     i == 1 ? "100,00" : "", "100,00"});
  return kette;
}

// The self-cleansing of the dry-weather flow is not this test's matter.
constexpr const char* OhneSelbstreinigung = "selbstreinigung = 300 0\n";

TEST(Gelaende, FlacheKetteRegeltreuMitMindestgefaelleJeNennweite) {
  TempVerzeichnis tmp;
  SchreibeDatei("flach.csv", Tabelle(FlacheKette()));
  SchreibeDatei("flach.regeln", OhneSelbstreinigung);
  Ergebnis dialog = Kanalplan({"entwerfen", "netz", "flach.csv", "--regeln", "flach.regeln"});
  EXPECT_EQ(dialog.code, 1);
  // DN 900 carries 122.56 l/s at 0.05 ‰, DN 1000 161.98.
  EXPECT_TRUE(Hat(dialog.ausgabe,
                  "Kanal   1: DN 1000 mm, Js   0.05 ‰, Qgesamt   150.99 l/s, Qvoll   161.98 l/s"))
      << dialog.ausgabe;
  EXPECT_TRUE(Hat(dialog.ausgabe,
                  "Kanal 1: Gefälle Js 0.05 ‰ unter dem Mindestgefälle 1.00 ‰ für DN 1000 mm "
                  "[mindestgefaelle]\n"))
      << dialog.ausgabe;
  EXPECT_EQ(Zeilen(dialog.ausgabe).back(), "Bemessen: 6 Kanäle, keiner überlastet; 6 Befunde.");

  Ergebnis treu =
      Kanalplan({"entwerfen", "netz", "flach.csv", "--regeltreu", "--regeln", "flach.regeln"});
  EXPECT_EQ(treu.code, 0) << treu.ausgabe;
  const std::vector<std::string> zeilen = Zeilen(treu.ausgabe);
  const char* erwartet[] = {
      "Kanal   1: DN  500 mm, Js   2.00 ‰", "Kanal   2: DN  700 mm, Js   1.43 ‰",
      "Kanal   3: DN  800 mm, Js   1.25 ‰", "Kanal   4: DN 1000 mm, Js   1.00 ‰",
      "Kanal   5: DN 1200 mm, Js   0.83 ‰", "Kanal   6: DN 1200 mm, Js   0.83 ‰"};
  ASSERT_EQ(zeilen.size(), 7u) << treu.ausgabe;
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(zeilen[i].rfind(erwartet[i], 0), 0u) << zeilen[i];
  EXPECT_EQ(zeilen[6],
            "Bemessen: 6 Kanäle, keiner überlastet; regeltreu vergrößert: keiner; keine Befunde.");
  const Werte w = CsvWerte("netz");
  EXPECT_EQ(w.at(1).at("Rohr_o"), "97.80");
  EXPECT_EQ(w.at(6).at("Rohr_u"), "97.21");
  EXPECT_EQ(Kanalplan({"pruefen", "netz", "--regeln", "flach.regeln"}).code, 0);

  // A greatest depth of 3.90 m: the lower end of 5 and both ends of 6 lie
  // deeper; the design stays the smallest diameter that carries.
  SchreibeDatei("tief.regeln", std::string(OhneSelbstreinigung) + "hoechsttiefe = 3,90\n");
  Ergebnis tief =
      Kanalplan({"entwerfen", "netz", "flach.csv", "--regeltreu", "--regeln", "tief.regeln"});
  EXPECT_EQ(tief.code, 1);
  const std::vector<std::string> tiefZeilen = Zeilen(tief.ausgabe);
  ASSERT_EQ(tiefZeilen.size(), 10u) << tief.ausgabe;
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(tiefZeilen[i], zeilen[i]);
  EXPECT_EQ(tiefZeilen[6],
            "Kanal 5: Sohle unten 3.92 m unter dem Gelände, tiefer als die Höchsttiefe 3.90 m "
            "[hoechsttiefe]");
  EXPECT_EQ(tiefZeilen[7],
            "Kanal 6: Sohle oben 3.92 m unter dem Gelände, tiefer als die Höchsttiefe 3.90 m "
            "[hoechsttiefe]");
  EXPECT_EQ(tiefZeilen[8],
            "Kanal 6: Sohle unten 3.99 m unter dem Gelände, tiefer als die Höchsttiefe 3.90 m "
            "[hoechsttiefe]");
  // Without a depth of its own the greatest cover plus DN: 2.79 m of cover
  // at the lower end of 6 lie above 2.70 m.
  SchreibeDatei("deckung.regeln",
                std::string(OhneSelbstreinigung) + "hoechstueberdeckung = 2,70\n");
  Ergebnis deckung = Kanalplan({"pruefen", "netz", "--regeln", "deckung.regeln"});
  EXPECT_TRUE(Hat(deckung.ausgabe,
                  "Kanal 6: Überdeckung unten 2.79 m über der Höchstüberdeckung 2.70 m "
                  "[hoechstueberdeckung]\n"))
      << deckung.ausgabe;
  EXPECT_FALSE(Hat(deckung.ausgabe, "[hoechsttiefe]")) << deckung.ausgabe;
}

// The engineer's own least slopes, 500 / DN ‰: DN 600 at 0.83 ‰ carries
// 175.32 l/s, 800 at 0.63 326.07, 1000 at 0.50 522.51, 1200 at 0.42 773.25
// and 1400 at 0.36 1072.97. The shipped rule, 1 : DN, then finds every one
// of them too flat.
TEST(Gelaende, EigeneMindestgefaelleDerRegeldatei) {
  TempVerzeichnis tmp;
  SchreibeDatei("flach.csv", Tabelle(FlacheKette()));
  SchreibeDatei("halb.regeln", std::string(OhneSelbstreinigung) + "mindestgefaelle_dn = 500\n");
  Ergebnis halb =
      Kanalplan({"entwerfen", "netz", "flach.csv", "--regeltreu", "--regeln", "halb.regeln"});
  EXPECT_EQ(halb.code, 0) << halb.ausgabe;
  const std::vector<std::string> zeilen = Zeilen(halb.ausgabe);
  const char* erwartet[] = {
      "Kanal   1: DN  600 mm, Js   0.83 ‰", "Kanal   2: DN  800 mm, Js   0.63 ‰",
      "Kanal   3: DN 1000 mm, Js   0.50 ‰", "Kanal   4: DN 1200 mm, Js   0.42 ‰",
      "Kanal   5: DN 1200 mm, Js   0.42 ‰", "Kanal   6: DN 1400 mm, Js   0.36 ‰"};
  ASSERT_EQ(zeilen.size(), 7u) << halb.ausgabe;
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(zeilen[i].rfind(erwartet[i], 0), 0u) << zeilen[i];
  SchreibeDatei("flach.regeln", OhneSelbstreinigung);
  Ergebnis streng = Kanalplan({"pruefen", "netz", "--regeln", "flach.regeln"});
  EXPECT_EQ(streng.code, 1);
  EXPECT_TRUE(Hat(streng.ausgabe,
                  "Kanal 6: Gefälle Js 0.36 ‰ unter dem Mindestgefälle 0.71 ‰ für DN 1400 mm "
                  "[mindestgefaelle]\n"))
      << streng.ausgabe;
  // The notes: reaches 2 (301.98 of 326.07 l/s) and 5 (754.96 of 773.25)
  // above 0.9, and the outlet.
  EXPECT_EQ(Zeilen(streng.ausgabe).back(), "Geprüft: 6 Kanäle, 6 Befunde, 3 Hinweise.");
}

}  // namespace
}  // namespace kanalnetz::test
