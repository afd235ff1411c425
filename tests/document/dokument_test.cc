// The document for the approval authority, formed in process from the
// five-reach network: read by Python's HTML parser and by xmllint as XML,
// the cells of the four tables worked by hand and held against every value
// of the print report, the chapters in their order, the title block, the
// check with and without findings, the marks of an overloaded reach, and
// drawings whose ids stay apart in one page, and the sections of networks of
// up to 200 reaches as laid out for the page, every text clear of the others.
#include "document/dokument.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "design/nachrechnung.h"
#include "drawing/xmltext.h"
#include "files/arbeitsdateien.h"
#include "network/netz.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "register/projektdatei.h"
#include "support/lauf.h"
#include "support/netzfixture.h"
#include "support/svgbild.h"

namespace kanalnetz::test {
namespace {

using Zeile = std::vector<std::string>;  // the row's classes, then its cells
using Tabelle = std::vector<Zeile>;

// The head of the document the tests read; its numbers with the decimal
// point and the levels in m ü. NN, so that every value can be compared with
// the print report's digits (the German form has a test of its own).
plan::Dokumentkopf Kopf(const std::string& projekt = "netz") {
  plan::Dokumentkopf kopf{projekt, "14.03.2026", "kanalplan 1.0"};
  kopf.titelblatt.titel = "Erschließung Musterstraße – Ingenieurbüro Beispiel";
  kopf.zahlen = {'.', "NN"};
  return kopf;
}

std::vector<std::string> Teile(const std::string& text, char trenner) {
  std::vector<std::string> teile;
  std::size_t a = 0;
  for (;;) {
    std::size_t e = text.find(trenner, a);
    teile.push_back(text.substr(a, e == std::string::npos ? std::string::npos : e - a));
    if (e == std::string::npos) return teile;
    a = e + 1;
  }
}

// The document as the parser of Python reads it: the tables of values, or
// a failure with the parser's complaints.
struct Gelesen {
  int code = -1;
  std::string fehler;
  std::vector<Tabelle> tabellen;  // the body rows of every table
  std::vector<Tabelle> fuesse;    // the rows of its foot (sums, outlets)
};

Gelesen Lesen(const std::string& html) {
  TempVerzeichnis dir;
  SchreibeDatei("dokument.html", html);
  Ergebnis e =
      LaufBefehl("/usr/bin/env",
                 {"python3", KANALNETZ_QUELLEN "/tests/document/html_pruefen.py", "dokument.html"});
  Gelesen g;
  g.code = e.code;
  g.fehler = e.fehler;
  for (const std::string& zeile : Teile(e.ausgabe, '\n')) {
    if (zeile == "TABELLE") {
      g.tabellen.emplace_back();
      g.fuesse.emplace_back();
    } else if (zeile.rfind("FUSS\t", 0) == 0 && !g.fuesse.empty()) {
      g.fuesse.back().push_back(Teile(zeile.substr(5), '\t'));
    } else if (!zeile.empty() && !g.tabellen.empty()) {
      g.tabellen.back().push_back(Teile(zeile, '\t'));
    }
  }
  return g;
}

// xmllint reads the document as XML: the stricter test of well-formedness.
Ergebnis AlsXml(const std::string& html) {
  TempVerzeichnis dir;
  SchreibeDatei("dokument.html", html);
  return LaufBefehl("/usr/bin/env", {"xmllint", "--noout", "--nonet", "dokument.html"});
}

// The fixture saved and read back as kanalplan reads a project, so that qsh
// and Phi are derived from the stored values.
class Dokument : public testing::Test {
 protected:
  void SetUp() override {
    BeispielNetz();
    Speichern("netz");
    ASSERT_EQ(plan::ProjektLesen("netz", Dialogprojekt()), 0);
  }
  TempVerzeichnis dir_;
};

TEST_F(Dokument, EinRichtigerParserLiestEsOhneKlage) {
  // A project name and a title with every character that could break out
  // of text, an attribute, a CSS string or the style sheet.
  plan::Dokumentkopf kopf = Kopf("netz\"<b>&'</style>\\");
  kopf.titelblatt.titel = "<script>x</script> & \"Büro\"";
  std::string html = plan::DokumentHtml(Dialogprojekt(), kopf);
  Gelesen g = Lesen(html);
  EXPECT_EQ(g.code, 0) << g.fehler;
  EXPECT_EQ(g.tabellen.size(), 4u);
  Ergebnis xml = AlsXml(html);
  EXPECT_EQ(xml.code, 0) << xml.fehler;
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;x&lt;/script&gt; &amp; &quot;Büro&quot;"), std::string::npos);
  EXPECT_EQ(html.find("</style>\\"), std::string::npos);
}

TEST_F(Dokument, LeeresProjektIstEbensoWohlgeformt) {
  LeeresProjekt();
  std::string html = plan::DokumentHtml(Dialogprojekt(), Kopf());
  Gelesen g = Lesen(html);
  EXPECT_EQ(g.code, 0) << g.fehler;
  ASSERT_EQ(g.tabellen.size(), 4u);
  for (const Tabelle& t : g.tabellen) EXPECT_TRUE(t.empty());
  EXPECT_EQ(AlsXml(html).code, 0);
}

// Reach 2 of the fixture, worked by hand from its record: one inflow (1),
// 50 m of 150 m, 2 ha of class III (Psi 0.4, n 1 so Phi 0.999), 300 of 600
// inhabitants, 3.90625 of 7.8125 l/s domestic, 62.5 of 125 l/s storm
// runoff, maxQr 142.1875 l/s, Qgesamt 150 over Qvoll 125 l/s, DN 300 at
// 10 per mille, ground 104.00/103.50 and pipe level 102.00/101.50.
TEST_F(Dokument, ZeilenEinesKanalsVonHandGerechnet) {
  Gelesen g = Lesen(plan::DokumentHtml(Dialogprojekt(), Kopf()));
  ASSERT_EQ(g.tabellen.size(), 4u);
  const std::vector<Zeile> soll = {
      // A_u = 2 ha × 0.40.
      {"ueberlastet", "2", "50.00", "150.00", "0.00", "2.00", "0.00", "0.40", "0.800", "300", "600",
       "1"},
      // 3.90625 rounds up, 7.8125 down; 142.1875 to 142.19.
      {"ueberlastet", "2", "3.91", "7.81", "0.00", "0.00", "7.81", "0.999", "62.50", "125.00",
       "142.19"},
      // Qtr/Qv = 0.0625 exactly: the tie goes away from zero; htr/d 30 / 300.
      {"ueberlastet", "2", "150.00", "1.50", "10.00", "300", "125.00", "1.75", "0.063", "30",
       "0.10", "0.60"},
      // hges/d 300 / 300; crown 102.00 and 101.50, cover 104 - 102 and 103.5 - 101.5; trench
      // depth (104 - 102) + 0.3 and (103.5 - 101.5) + 0.3; invert 102 - 0.3, 101.5 - 0.3.
      {"ueberlastet", "2", "1.200", "300", "1.00", "1.70", "104.00", "103.50", "102.00", "101.50",
       "2.00", "2.00", "2.30", "2.30", "101.70", "101.20"},
  };
  for (std::size_t t = 0; t < 4; ++t) {
    ASSERT_EQ(g.tabellen[t].size(), 5u) << "table " << t + 1;
    EXPECT_EQ(g.tabellen[t][1], soll[t]) << "table " << t + 1;
    // Reach 1 opens a block (no inflow) but is not overloaded; reach 3
    // continues reach 2's block.
    EXPECT_EQ(g.tabellen[t][0][0], "") << "table " << t + 1;
    EXPECT_EQ(g.tabellen[t][0][1], "1");
    EXPECT_EQ(g.tabellen[t][2][0], "");
  }
}

// What a reviewer looks for beside the print report's columns, worked by
// hand for reaches 1 and 3 of the fixture: the impervious area (1 ha of
// class II × 0.60; 1 ha of class IV × 0.35), h/d at Qtr (20 / 300 mm, 40 /
// 250 mm) and at Qgesamt (150 / 300, 120 / 250), the crown levels as
// stored, the cover from ground to crown (105 − 103, 104 − 102; 103.5 −
// 101.4, 103 − 100.9) and the invert a diameter below the crown; the
// material in the first table where the project names one, its code
// explained under the table.
TEST_F(Dokument, SpaltenFuerDiePruefungVonHandGerechnet) {
  plan::Register namen;
  namen.kanaele[1] = {"H1", "S1", "S2", "STZ", {}};
  namen.kanaele[3] = {"H3", "S3", "S4", "", {2}};
  plan::Dokumentkopf kopf = Kopf();
  kopf.namen = &namen;
  const std::string html = plan::DokumentHtml(Dialogprojekt(), kopf);
  Gelesen g = Lesen(html);
  ASSERT_EQ(g.tabellen.size(), 4u);
  struct Fall {
    std::size_t tabelle, reihe;
    Zeile soll;
  };
  const Fall faelle[] = {
      {0,
       0,
       {"", "1", "H1", "S1 – S2", "STZ", "100.00", "100.00", "1.00", "0.00", "0.00", "0.60",
        "0.600", "300", "300", "–"}},
      {0,
       2,
       {"", "3", "H3", "S3 – S4", "", "50.00", "180.00", "0.00", "0.00", "1.00", "0.35", "0.350",
        "100", "700", "2"}},
      {2,
       0,
       {"", "1", "H1", "82.03", "1.50", "10.00", "300", "125.00", "1.75", "0.031", "20", "0.07",
        "0.50"}},
      {2,
       2,
       {"", "3", "H3", "100.00", "1.50", "10.00", "250", "200.00", "2.00", "0.050", "40", "0.16",
        "0.70"}},
      {3,
       0,
       {"", "1", "H1", "0.656", "150", "0.50", "1.50", "105.00", "104.00", "103.00", "102.00",
        "2.00", "2.00", "2.30", "2.30", "102.70", "101.70"}},
      {3,
       2,
       {"", "3", "H3", "0.500", "120", "0.48", "1.90", "103.50", "103.00", "101.40", "100.90",
        "2.10", "2.10", "2.35", "2.35", "101.15", "100.65"}},
  };
  for (const Fall& f : faelle) {
    ASSERT_LT(f.reihe, g.tabellen[f.tabelle].size());
    EXPECT_EQ(g.tabellen[f.tabelle][f.reihe], f.soll) << "table " << f.tabelle + 1;
  }
  EXPECT_NE(html.find("<th>Haltung</th><th>Schächte</th><th>Material</th>"), std::string::npos);
  EXPECT_NE(html.find("Material (ISYBAU): STZ Steinzeug."), std::string::npos);
  // The units of the added columns, in the document's form.
  kopf.zahlen = {};
  const std::string komma = plan::DokumentHtml(Dialogprojekt(), kopf);
  for (const char* text :
       {"<th>A_u</th>", "<th>htr/d</th>", "<th>hges/d</th>", "<th>Scheitel_o</th>",
        "<th>Überd._u</th>", ">0,600<", ">2,10<", ">101,40<", "<th>[m ü. NHN]</th>"})
    EXPECT_NE(komma.find(text), std::string::npos) << text;

  // Without a material for any reach, no column of it.
  namen.kanaele[1].material.clear();
  EXPECT_EQ(plan::DokumentHtml(Dialogprojekt(), kopf).find("<th>Material</th>"), std::string::npos);
}

// The sums where a sum means something, in the foot of the table: the own
// lengths, areas and inhabitants of all reaches, their own waste water and
// storm runoff (each the sum of the values as the cells show them: 3.91 +
// 3.91 + 1.95 l/s of Qsh), and the design flow at the outlet, the network's
// result. A reach without inflows has "–" in its inflow column.
TEST_F(Dokument, SummenUndAuslass) {
  Gelesen g = Lesen(plan::DokumentHtml(Dialogprojekt(), Kopf()));
  ASSERT_EQ(g.fuesse.size(), 4u);
  // A_u: 1 × 0.60 + 2 × 0.40 + 1 × 0.35 + 2 × 0.5 × 0.60.
  EXPECT_EQ(g.fuesse[0], (Tabelle{{"summe", "Summe", "280.00", "", "2.00", "2.00", "1.00", "",
                                   "2.350", "1000", "", ""}}));
  EXPECT_EQ(g.fuesse[1],
            (Tabelle{{"summe", "Summe", "9.77", "", "0.00", "", "", "", "156.25", "", ""}}));
  EXPECT_EQ(g.fuesse[2],
            (Tabelle{{"summe", "Auslass 3", "100.00", "", "", "", "", "", "", "", "", ""}}));
  EXPECT_TRUE(g.fuesse[3].empty());
  EXPECT_EQ(g.tabellen[0][0].back(), "–");  // reach 1 has no inflow
}

// Every value of NAME.TXT: each report row cut at the column widths of the
// report, each field found in the cell of the same column (the reach number
// first), equal to the digits the report shows.
TEST_F(Dokument, HaeltJedenWertDesDruckberichts) {
  const std::vector<std::vector<int>> breiten = {
      {3, 8, 8, 6, 6, 6, 6, 6, 7, 12},
      {6, 8, 8, 8, 8, 7, 8, 9, 9, 4},
      {7, 5, 7, 6, 7, 7, 8, 5, 6, 4},
      {5, 6, 7, 7, 7, 7, 7, 7, 7, 4},
  };
  // The document's columns that the report does not have (the reach number
  // the first): A_u; htr/d; hges/d, the crown levels and the covers.
  const std::vector<std::vector<std::size_t>> dazu = {{7}, {}, {9}, {3, 7, 8, 9, 10}};
  Gelesen g = Lesen(plan::DokumentHtml(Dialogprojekt(), Kopf()));
  ASSERT_EQ(g.tabellen.size(), 4u);
  std::vector<std::string> seiten;
  for (const std::string& seite : Teile(BerichtInhalt(Dialogprojekt()), '\f'))
    seiten.push_back(seite);
  ASSERT_EQ(seiten.size(), 4u);
  auto stellen = [](const std::string& zahl) {
    std::size_t p = zahl.find('.');
    return p == std::string::npos ? 0 : static_cast<int>(zahl.size() - p - 1);
  };
  auto ohneBlanks = [](std::string s) {
    std::erase(s, ' ');
    return s;
  };
  for (std::size_t t = 0; t < 4; ++t) {
    std::vector<std::string> zeilen;
    for (std::string z : Teile(seiten[t], '\n')) {
      if (!z.empty() && z.back() == '\r') z.pop_back();
      zeilen.push_back(z);
    }
    std::size_t reihe = 0;
    // Line 0 is the form-feed rest or empty, then the header; rows follow.
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
      const std::string& zeile = zeilen[z];
      if (zeile.empty() || zeile.find("Kan.") != std::string::npos) continue;
      ASSERT_LT(reihe, g.tabellen[t].size());
      const Zeile& zellen = g.tabellen[t][reihe++];
      std::size_t pos = 0;
      for (std::size_t c = 0; c < breiten[t].size(); ++c) {
        std::string feld = ohneBlanks(zeile.substr(pos, breiten[t][c]));
        pos += breiten[t][c];
        // Table 1 starts with the reach number; the others end with it.
        std::size_t spalte = t == 0 ? c : (c + 1) % breiten[t].size();
        // The columns the document adds stand between the report's.
        for (std::size_t neu : dazu[t])
          if (neu <= spalte) ++spalte;
        std::string zelle = ohneBlanks(zellen[1 + spalte]);
        if (feld.find(',') != std::string::npos) {
          // The report's three inflow slots; the document names the filled
          // ones, "–" for none.
          std::string genannt;
          for (const std::string& z : Teile(feld, ','))
            if (z != "0") genannt += (genannt.empty() ? "" : ", ") + z;
          EXPECT_EQ(zelle, genannt.empty() ? "–" : genannt)
              << "table " << t + 1 << " row " << reihe;
          continue;
        }
        long double h = std::strtold(zelle.c_str(), nullptr);
        long double r = std::strtold(feld.c_str(), nullptr);
        long double spiel =
            0.5L * std::pow(10.0L, -stellen(feld)) + 0.5L * std::pow(10.0L, -stellen(zelle));
        EXPECT_LE(std::fabs(h - r), spiel)
            << "table " << t + 1 << " row " << reihe << ": " << zelle << " against " << feld;
        EXPECT_GE(stellen(zelle), stellen(feld)) << zelle << " against " << feld;
      }
    }
    EXPECT_EQ(reihe, g.tabellen[t].size());
  }
}

TEST_F(Dokument, KapitelInIhrerReihenfolge) {
  std::string html = plan::DokumentHtml(Dialogprojekt(), Kopf());
  std::size_t vorher = 0;
  for (const char* id :
       {"titel", "gebiet", "tabellen", "pruefung", "auslastung", "laengsschnitte", "verfahren"}) {
    std::size_t an = html.find("id=\"" + std::string(id) + "\"");
    ASSERT_NE(an, std::string::npos) << id;
    EXPECT_GT(an, vorher) << id;
    vorher = an;
  }
  EXPECT_NE(html.find("size: A4 landscape"), std::string::npos);
  EXPECT_NE(html.find("display: table-header-group"), std::string::npos);
  EXPECT_NE(html.find("counter(page)"), std::string::npos);
}

// With names and places that place the network, a chapter "6 Lageplan"
// follows the utilisation, the chapters after it count on, and the check's
// reference to the method follows; the plan is one figure, well formed.
TEST_F(Dokument, LageplanAlsKapitelSechs) {
  plan::Register namen;
  namen.epsg = 25832;
  namen.kanaele[1] = {"H1", "S1", "S2", "", {}};
  namen.kanaele[2] = {"H2", "S2", "S3", "", {1}};
  namen.kanaele[3] = {"H3", "S3", "S4", "", {2}};
  const long double e[] = {3000.0L, 3100.0L, 3150.0L, 3200.0L};
  for (int i = 0; i < 4; ++i)
    namen.schaechte.push_back(
        {"S" + std::to_string(i + 1), Float48(e[i]), Float48(5000.0L), std::nullopt});
  plan::Dokumentkopf kopf = Kopf();
  const std::string ohne = plan::DokumentHtml(Dialogprojekt(), kopf);
  kopf.namen = &namen;
  const std::string mit = plan::DokumentHtml(Dialogprojekt(), kopf);
  for (const char* k :
       {"<h2>6 Längsschnitte</h2>", "<h2>7 Verfahren und Grenzen</h2>", "(Kapitel 7).</p>"})
    EXPECT_NE(ohne.find(k), std::string::npos) << k;
  EXPECT_EQ(ohne.find("id=\"lageplan\""), std::string::npos);
  for (const char* k : {"<h2>6 Lageplan</h2>", "<h2>7 Längsschnitte</h2>",
                        "<h2>8 Verfahren und Grenzen</h2>", "(Kapitel 8).</p>", "<li>Lageplan</li>",
                        "class=\"lageplan\" role=\"img\"", "Lagebezug: EPSG:25832"})
    EXPECT_NE(mit.find(k), std::string::npos) << k;
  EXPECT_LT(mit.find("id=\"auslastung\""), mit.find("id=\"lageplan\""));
  EXPECT_LT(mit.find("id=\"lageplan\""), mit.find("id=\"laengsschnitte\""));
  // The designations beside the numbers in every table, the manholes in
  // the first.
  EXPECT_NE(mit.find("<th>Kan.</th><th>Haltung</th><th>Schächte</th><th>Länge</th>"),
            std::string::npos);
  EXPECT_NE(mit.find("<td class=\"name\">H2</td><td class=\"name\">S2 – S3</td>"),
            std::string::npos);
  EXPECT_NE(mit.find("<th>Kan.</th><th>Haltung</th><th>Qsh</th>"), std::string::npos);
  EXPECT_EQ(ohne.find("<th>Haltung</th>"), std::string::npos);
  // The section's caption names its path by its manholes.
  EXPECT_NE(mit.find("Kanal 1 bis 3 (S1 – S4)"), std::string::npos);
  // The plan at its own size: 1000 by 590 pixels, no scaling in the style.
  EXPECT_NE(mit.find("width=\"1000\" height=\"590\""), std::string::npos);
  Ergebnis xml = AlsXml(mit);
  EXPECT_EQ(xml.code, 0) << xml.fehler;
}

// The hydrodynamic re-check as a chapter after the sections, the method
// counting on: the engine's report of an overloaded chain (SWMM wrote it for
// a model of this exporter) beside the design, reach by reach.
TEST_F(Dokument, SwmmKapitelNachDenLaengsschnitten) {
  plan::SwmmModell modell;
  modell.haltungen = {{1, "H1", "H1", "S1", "S1", 0.0128L, "", ""},
                      {2, "H2", "H2", "S2", "S2", 0.0128L, "", ""},
                      {3, "H3", "H3", "S3", "S3", 0.0128L, "", ""}};
  const plan::SwmmBericht bericht = plan::SwmmBerichtLesen(
      LiesDatei(std::string(KANALNETZ_QUELLEN) + "/tests/exchange/swmm/ueberlastet.rpt"));
  const plan::SwmmNachpruefung n{&modell, &bericht, "runswmm"};
  plan::Dokumentkopf kopf = Kopf();
  kopf.zahlen = {};
  kopf.swmm = &n;
  const std::string html = plan::DokumentHtml(Dialogprojekt(), kopf);
  for (const char* k :
       {"<h2>6 Längsschnitte</h2>", "<h2>7 Hydrodynamische Nachprüfung (EPA SWMM 5)</h2>",
        "<h2>8 Verfahren und Grenzen</h2>", "(Kapitel 8).</p>",
        "<li>Hydrodynamische Nachprüfung (EPA SWMM 5)</li>"})
    EXPECT_NE(html.find(k), std::string::npos) << k;
  EXPECT_LT(html.find("id=\"laengsschnitte\""), html.find("id=\"swmm\""));
  // Reach 3: SWMM's 131.99 l/s at 2.83 of full flow, its upper manhole S3
  // 2.10 m above the crown for 0.99 h, 1.391 · 10^6 l flooded.
  EXPECT_NE(html.find("<td class=\"name\">H3</td><td class=\"name\">S3</td>"), std::string::npos);
  EXPECT_NE(html.find("<td>131,99</td><td>2,83</td><td>1,00</td><td>2,10</td><td>0,99</td>"
                      "<td>1391,0</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("Kontinuitätsfehler der Abflussberechnung: -0,055 %. 3 Haltungen; 3 obere "
                      "Schächte überstaut, 3 überflutet."),
            std::string::npos);
  EXPECT_EQ(plan::DokumentHtml(Dialogprojekt(), Kopf()).find("id=\"swmm\""), std::string::npos);
  Ergebnis xml = AlsXml(html);
  EXPECT_EQ(xml.code, 0) << xml.fehler;
}

// The Überstau check as the chapter in place of the steady re-check: a
// report for the fixture's manholes written by hand (S1 at 104.70 keeps
// 0.30 m of freeboard, S2 floods, S3 keeps 0.20 m, S4 off the main line
// floods), the rule freibord 0.30 m, and the 30-minute storm of the
// exchange's worked example; and the same network where every manhole
// keeps its freeboard.
TEST_F(Dokument, UeberstaunachweisMitRegenSchaechtenUndHauptstrang) {
  plan::SwmmModell modell;
  modell.modellregen = true;
  modell.dauerStunden = 2;
  modell.haltungen = {{1, "1", "1", "S1", "S1", 0.0128L, "S2", "S2"},
                      {2, "2", "2", "S2", "S2", 0.0128L, "S3", "S3"},
                      {3, "3", "3", "S3", "S3", 0.0128L, "A3", "A3"},
                      {4, "4", "4", "S4", "S4", 0.0128L, "S5", "S5"},
                      {5, "5", "5", "S5", "S5", 0.0128L, "S4", "S4"}};
  modell.schaechte = {
      {"S1", "S1", 105.0L, 102.7L, 103.0L, false},  {"S2", "S2", 104.0L, 101.7L, 102.0L, false},
      {"S3", "S3", 103.5L, 101.15L, 101.5L, false}, {"S4", "S4", 101.0L, 98.6L, 99.0L, false},
      {"S5", "S5", 101.0L, 98.6L, 99.0L, false},    {"A3", "A3", 103.0L, 100.65L, 100.9L, true}};
  const plan::SwmmModellregen regen{
      "KOSTRA-DWD-2020", 49011, 2, 30, {0.93612L, 6.0L, 3.0L, 2.0L, 1.5L, 1.06388L}, 14.5L, 1};
  plan::Regeln regeln = plan::StandardRegeln();
  regeln.freibord = 0.3L;
  // A node of the report: its highest water level, and its flooding (rate
  // in l/s, volume in 10^6 l) where it floods.
  auto knoten = [](const char* name, long double wsp, long double rate = 0,
                   long double volumen = 0) {
    plan::SwmmKnoten k;
    k.name = name;
    k.maxWasserspiegel = wsp;
    k.geflutet = rate > 0;
    k.flutRate = rate;
    k.flutVolumen = volumen;
    return k;
  };
  struct Fall {
    const char* name;
    std::vector<plan::SwmmKnoten> knoten;
    Tabelle zeilen;  // the table's rows: classes, then cells
    std::string ergebnis;
    std::size_t dreiecke;  // the flooded manholes on the main line
    bool abseits;          // a flooded manhole off it named
  };
  const Fall faelle[] = {
      {"überflutet",
       {knoten("S1", 104.70L), knoten("S2", 104.0L, 12.34L, 0.015L), knoten("S3", 103.30L),
        knoten("S4", 101.0L, 3.0L, 0.002L), knoten("S5", 100.5L), knoten("A3", 101.0L)},
       {{"", "S1", "105,00", "103,00", "104,70", "1,70", "0,30", "–", "–", ""},
        {"ueberlastet", "S2", "104,00", "102,00", "104,00", "2,00", "0,00", "12,34", "15",
         "überflutet"},
        {"ueberlastet", "S3", "103,50", "101,50", "103,30", "1,80", "0,20", "–", "–",
         "Freibord unter 0,30 m"},
        {"ueberlastet", "S4", "101,00", "99,00", "101,00", "2,00", "0,00", "3,00", "2",
         "überflutet"},
        {"", "S5", "101,00", "99,00", "100,50", "1,50", "0,50", "–", "–", ""}},
       "<p style=\"break-inside: avoid\"><strong>Ergebnis.</strong> Der Überstaunachweis ist nicht erbracht: "
       "überflutet S2, S4 "
       "(zusammen 17 m³); Freibord unter 0,30 m: S3.</p>",
       1,
       true},
      {"trocken",
       {knoten("S1", 104.70L), knoten("S2", 102.10L), knoten("S3", 101.40L), knoten("S4", 99.20L),
        knoten("S5", 99.10L), knoten("A3", 100.80L)},
       {{"", "S1", "105,00", "103,00", "104,70", "1,70", "0,30", "–", "–", ""},
        {"", "S2", "104,00", "102,00", "102,10", "0,10", "1,90", "–", "–", ""},
        {"", "S3", "103,50", "101,50", "101,40", "–", "2,10", "–", "–", ""},
        {"", "S4", "101,00", "99,00", "99,20", "0,20", "1,80", "–", "–", ""},
        {"", "S5", "101,00", "99,00", "99,10", "0,10", "1,90", "–", "–", ""}},
       "<p style=\"break-inside: avoid\"><strong>Ergebnis.</strong> Der Überstaunachweis ist erbracht: an "
       "keinem der 5 Schächte "
       "tritt Wasser aus, und das Wasser bleibt überall mindestens 0,30 m unter dem Gelände "
       "(kleinstes Freibord 0,30 m am Schacht S1).</p>",
       0,
       false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    plan::SwmmBericht bericht;
    bericht.knoten = f.knoten;
    bericht.version = "5.2.4";
    bericht.kontinuitaetsfehler = -0.132L;
    bericht.kontinuitaetOberflaeche = -0.051L;
    const plan::SwmmNachpruefung n{&modell, &bericht, "/opt/swmm/bin/runswmm", &regen};
    plan::Dokumentkopf kopf = Kopf();
    kopf.zahlen = {};
    kopf.regeln = &regeln;
    kopf.swmm = &n;
    const std::string html = plan::DokumentHtml(Dialogprojekt(), kopf);
    for (const char* k :
         {"<h2>7 Überstaunachweis (EPA SWMM 5)</h2>", "<h2>8 Verfahren und Grenzen</h2>",
          "<li>Überstaunachweis (EPA SWMM 5)</li>",
          "Tabelle 5: Höchster Wasserstand, Freibord und Überflutung je Schacht",
          "Euler Typ II aus KOSTRA-DWD-2020, Rasterfeld INDEX_RC 49011, Wiederkehrzeit T = 2 a, "
          "Dauer D = 30 min",
          "der größte im Schritt 5–10 min", "zusammen hN(D, T) = 14,50 mm.",
          // The version stands as a name does, its points as references.
          "Kontinuitätsfehler: Oberflächenabfluss -0,051 %, Abflussberechnung -0,132 %; "
          "gerechnet mit EPA SWMM 5&#46;2&#46;4.</p>",
          "<figcaption>Hauptstrang zum Auslass 3, Kanal 1 bis 3</figcaption>"})
      EXPECT_NE(html.find(k), std::string::npos) << k;
    EXPECT_NE(html.find(f.ergebnis), std::string::npos) << f.ergebnis;
    // The steady chapter stands only without the storm; the engine by its
    // version, never by its path.
    EXPECT_EQ(html.find("id=\"swmm\""), std::string::npos);
    EXPECT_EQ(html.find("/opt/swmm"), std::string::npos);
    EXPECT_EQ(html.find("außerhalb des Hauptstrangs (Tabelle 5): S4.") != std::string::npos,
              f.abseits);
    Gelesen g = Lesen(html);
    ASSERT_EQ(g.code, 0) << g.fehler;
    ASSERT_EQ(g.tabellen.size(), 5u);
    EXPECT_EQ(g.tabellen[4], f.zeilen);

    // The hyetograph: a bar for every step, in the storm's order.
    const std::size_t regenbild =
        html.find("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"regen\"");
    ASSERT_NE(regenbild, std::string::npos);
    const std::string bild = html.substr(regenbild, html.find("</svg>", regenbild) - regenbild);
    std::vector<std::string> titel;
    for (std::size_t a = bild.find("<title>"); a != std::string::npos;
         a = bild.find("<title>", a + 1))
      titel.push_back(bild.substr(a + 7, bild.find("</title>", a) - a - 7));
    EXPECT_EQ(titel, (std::vector<std::string>{"0–5 min: 0,94 mm", "5–10 min: 6,00 mm",
                                               "10–15 min: 3,00 mm", "15–20 min: 2,00 mm",
                                               "20–25 min: 1,50 mm", "25–30 min: 1,06 mm"}));

    // The main line's section with the highest water level, and a flooded
    // manhole's triangle on its ground: the top of its manhole's line.
    const std::size_t kapitel = html.find("id=\"ueberstau\"");
    const std::string schnitt = html.substr(kapitel, html.find("</section>", kapitel) - kapitel);
    std::vector<Element> e = Elemente(schnitt);
    const Element* linie = MitId(e, "u1-wasserspiegel-max");
    ASSERT_NE(linie, nullptr);
    EXPECT_EQ(PunkteVon(Wert(*linie, "points")).size(), 6u);
    std::vector<const Element*> schaechte, dreiecke;
    for (const Element& x : e) {
      if (x.name == "line" && Wert(x, "class") == "schacht") schaechte.push_back(&x);
      if (x.name == "polygon" && Wert(x, "class") == "ueberflutet") dreiecke.push_back(&x);
    }
    ASSERT_EQ(schaechte.size(), 4u);
    ASSERT_EQ(dreiecke.size(), f.dreiecke);
    for (const Element* d : dreiecke) {
      const auto spitze = PunkteVon(Wert(*d, "points")).front();
      EXPECT_NEAR(spitze.first, Zahl(*schaechte[1], "x1"), 0.006);
      EXPECT_NEAR(spitze.second, Zahl(*schaechte[1], "y1"), 0.006);
    }
    Ergebnis xml = AlsXml(html);
    EXPECT_EQ(xml.code, 0) << xml.fehler;
  }
}

// The rains compared as a chapter before the method, which then says what
// a scenario is; the numbers of the table and the labels of the charts with
// the decimal comma, the charts' coordinates with the point.
TEST_F(Dokument, SzenarienKapitelVorDemVerfahren) {
  const std::vector<plan::Szenariospalte> spalten = {
      {{"r15", "110", ""}, {{1, 0.0501L, 0.1L}, {2, 0.0902L, 0.1L}}},
      {{"r15", "130.5", ""}, {{1, 0.0602L, 0.1L}, {2, 0.1104L, 0.1L}}},
  };
  plan::Dokumentkopf kopf = Kopf();
  kopf.zahlen = {};
  kopf.szenarien = &spalten;
  const std::string html = plan::DokumentHtml(Dialogprojekt(), kopf);
  for (const char* k :
       {"<h2>7 Szenarien</h2>", "<h2>8 Verfahren und Grenzen</h2>", "<li>Szenarien</li>",
        "<th colspan=\"2\">r15 = 130,5</th>", "<td>50,10</td><td>0,501</td>",
        "<td class=\"ueber\">110,40</td><td class=\"ueber\">1,104 !</td>",
        "<td class=\"name\">r15 = 130,5</td></tr>",
        "<li>r15 = 110: keiner von 2 Kanälen überlastet.</li>",
        "<li>r15 = 130,5: 1 von 2 Kanälen überlastet: 2.</li>", "<strong>Szenarien.</strong>",
        ">1,1</text>", ">r15 = 130,5</text>"})
    EXPECT_NE(html.find(k), std::string::npos) << k;
  const std::size_t bild = html.find("aria-label=\"Qg/Qv je Kanal und Szenario\"");
  ASSERT_NE(bild, std::string::npos);
  const std::string svg = html.substr(bild, html.find("</svg>", bild) - bild);
  EXPECT_EQ(svg.find("=\"70,"), std::string::npos);
  EXPECT_NE(svg.find("x1=\"70.0\""), std::string::npos);
  EXPECT_EQ(plan::DokumentHtml(Dialogprojekt(), Kopf()).find("<strong>Szenarien.</strong>"),
            std::string::npos);
  Ergebnis xml = AlsXml(html);
  EXPECT_EQ(xml.code, 0) << xml.fehler;
}

// The chapters a document has, numbered in order; a chapter it lacks (the
// site plan without coordinates, the re-check and the scenarios where the
// call does not ask for them) takes no number, and the chapters after it
// count on, the contents list every head, the tables count on through the
// document, and the check names the method by its number.
TEST_F(Dokument, KapitelUndTabellenZaehlenWeiterWoEinsFehlt) {
  plan::Register namen;
  namen.kanaele[1] = {"H1", "S1", "S2", "", {}};
  namen.kanaele[2] = {"H2", "S2", "S3", "", {1}};
  namen.kanaele[3] = {"H3", "S3", "S4", "", {2}};
  const long double e[] = {3000.0L, 3100.0L, 3150.0L, 3200.0L};
  for (int i = 0; i < 4; ++i)
    namen.schaechte.push_back(
        {"S" + std::to_string(i + 1), Float48(e[i]), Float48(5000.0L), std::nullopt});
  plan::SwmmModell modell;
  modell.haltungen = {{1, "H1", "H1", "S1", "S1", 0.0128L, "", ""},
                      {2, "H2", "H2", "S2", "S2", 0.0128L, "", ""},
                      {3, "H3", "H3", "S3", "S3", 0.0128L, "", ""}};
  const plan::SwmmBericht bericht = plan::SwmmBerichtLesen(
      LiesDatei(std::string(KANALNETZ_QUELLEN) + "/tests/exchange/swmm/ueberlastet.rpt"));
  const plan::SwmmNachpruefung swmm{&modell, &bericht, "runswmm"};
  const std::vector<plan::Szenariospalte> szenarien = {
      {{"r15", "110", ""}, {{1, 0.0501L, 0.1L}, {2, 0.0902L, 0.1L}}}};
  const std::string gebiet = "2 Allgemeine Angaben für das gesamte Gebiet",
                    tabellen = "3 Berechnungstabellen", pruefung = "4 Prüfung des Netzes",
                    auslastung = "5 Auslastung";
  struct Fall {
    bool plan, swmm, szenarien;
    std::vector<std::string> koepfe;    // after the title block
    std::vector<std::string> tabellen;  // the captions' numbers and titles after table 4
    int verfahren;                      // the method's number, as the check names it
  };
  const Fall faelle[] = {
      {false,
       false,
       false,
       {gebiet, tabellen, pruefung, auslastung, "6 Längsschnitte", "7 Verfahren und Grenzen"},
       {},
       7},
      {true,
       false,
       false,
       {gebiet, tabellen, pruefung, auslastung, "6 Lageplan", "7 Längsschnitte",
        "8 Verfahren und Grenzen"},
       {},
       8},
      {false,
       false,
       true,
       {gebiet, tabellen, pruefung, auslastung, "6 Längsschnitte", "7 Szenarien",
        "8 Verfahren und Grenzen"},
       {"Tabelle 5: Qgesamt und Qg/Qv je Szenario"},
       8},
      {false,
       true,
       false,
       {gebiet, tabellen, pruefung, auslastung, "6 Längsschnitte",
        "7 Hydrodynamische Nachprüfung (EPA SWMM 5)", "8 Verfahren und Grenzen"},
       {"Tabelle 5: Hydrodynamische Nachprüfung je Haltung"},
       8},
      {true,
       false,
       true,
       {gebiet, tabellen, pruefung, auslastung, "6 Lageplan", "7 Längsschnitte", "8 Szenarien",
        "9 Verfahren und Grenzen"},
       {"Tabelle 5: Qgesamt und Qg/Qv je Szenario"},
       9},
      {true,
       true,
       true,
       {gebiet, tabellen, pruefung, auslastung, "6 Lageplan", "7 Längsschnitte",
        "8 Hydrodynamische Nachprüfung (EPA SWMM 5)", "9 Szenarien", "10 Verfahren und Grenzen"},
       {"Tabelle 5: Hydrodynamische Nachprüfung je Haltung",
        "Tabelle 6: Qgesamt und Qg/Qv je Szenario"},
       10},
  };
  // The texts between `anfang` and the next `ende` after it, throughout.
  auto alle = [](const std::string& text, const std::string& anfang, const std::string& ende) {
    std::vector<std::string> gefunden;
    for (std::size_t a = text.find(anfang); a != std::string::npos; a = text.find(anfang, a + 1)) {
      const std::size_t von = a + anfang.size();
      gefunden.push_back(text.substr(von, text.find(ende, von) - von));
    }
    return gefunden;
  };
  for (const Fall& f : faelle) {
    plan::Dokumentkopf kopf = Kopf();
    kopf.namen = f.plan ? &namen : nullptr;
    kopf.swmm = f.swmm ? &swmm : nullptr;
    kopf.szenarien = f.szenarien ? &szenarien : nullptr;
    const std::string html = plan::DokumentHtml(Dialogprojekt(), kopf);
    const std::string fall = std::string(f.plan ? "Lageplan " : "") + (f.swmm ? "SWMM " : "") +
                             (f.szenarien ? "Szenarien" : "");
    EXPECT_EQ(alle(html, "<h2>", "</h2>"), f.koepfe) << fall;
    // The contents: the title block, then every head's title; the tables'
    // chapter with the numbers of its tables.
    const std::size_t inhalt = html.find("<h3>Inhalt</h3>");
    ASSERT_NE(inhalt, std::string::npos) << fall;
    const std::string liste = html.substr(inhalt, html.find("</ol>", inhalt) - inhalt);
    std::vector<std::string> erwartet = {"Titel"};
    for (const std::string& k : f.koepfe) erwartet.push_back(k.substr(k.find(' ') + 1));
    erwartet[2] += " 1 bis 4";
    EXPECT_EQ(alle(liste, "<li>", "</li>"), erwartet) << fall;
    std::vector<std::string> tafeln = {
        "Tabelle 1: Geometrie, Flächen und Einwohner", "Tabelle 2: Abflüsse",
        "Tabelle 3: Rohr und Trockenwetterabfluss", "Tabelle 4: Bemessungsabfluss und Höhen"};
    tafeln.insert(tafeln.end(), f.tabellen.begin(), f.tabellen.end());
    EXPECT_EQ(alle(html, "<caption>", "</caption>"), tafeln) << fall;
    EXPECT_NE(html.find("Selbstreinigung der Nennweite (Kapitel " + std::to_string(f.verfahren) +
                        ").</p>"),
              std::string::npos)
        << fall;
    // Every section in the order of the heads, the title block first.
    EXPECT_EQ(alle(html, "<section class=\"kapitel", "\">").size(), f.koepfe.size() + 1) << fall;
  }
}

// A document of a project whose names carry points between digits: the
// manholes and reaches keep them in the sections and in the check's
// findings of the names and places, while every number beside them takes
// the decimal comma; a datum's name is escaped as every text of the page.
TEST_F(Dokument, NamenMitPunktInSchnittenUndBefunden) {
  plan::Register namen;
  namen.kanaele[1] = {"H1.1", "S1.1", "S1.2", "", {}};
  namen.kanaele[2] = {"H1.2", "S1.2", "S1.3", "", {1}};
  namen.kanaele[3] = {"H1.3", "S1.3", "S1.4", "", {2}};
  // Reach 2 is 50 m long, its manholes 60 m apart.
  const long double e[] = {3000.0L, 3100.0L, 3160.0L, 3200.0L};
  for (int i = 0; i < 4; ++i)
    namen.schaechte.push_back(
        {"S1." + std::to_string(i + 1), Float48(e[i]), Float48(5000.0L), std::nullopt});
  const plan::Pruefbericht pruefung = entwurf::NetzPruefen(
      Dialogprojekt(), plan::StandardRegeln(), plan::RegisterPruefen(namen, Dialogprojekt()));
  plan::Dokumentkopf kopf = Kopf();
  kopf.zahlen = {',', "N&N"};
  kopf.namen = &namen;
  kopf.pruefung = &pruefung;
  const std::string html = plan::DokumentHtml(Dialogprojekt(), kopf);
  EXPECT_NE(html.find("<li>Kanal 2: Länge 50,00 m, die Schächte S1.2 und S1.3 liegen 60,00 m "
                      "auseinander (mehr als 0,60 m Unterschied)</li>"),
            std::string::npos);
  EXPECT_NE(html.find("data-zeile=\"schacht\" data-schacht=\"0\" data-seite=\"ab\">S1.1<"),
            std::string::npos);
  EXPECT_NE(html.find("data-zeile=\"kanal\" data-kanal=\"1\">H1.1<"), std::string::npos);
  EXPECT_EQ(html.find("S1,"), std::string::npos);
  EXPECT_EQ(html.find("H1,"), std::string::npos);
  EXPECT_NE(html.find("<th>[m ü. N&amp;N]</th>"), std::string::npos);
  EXPECT_EQ(html.find("N&N"), std::string::npos);
  Ergebnis xml = AlsXml(html);
  EXPECT_EQ(xml.code, 0) << xml.fehler;
}

// A designation or manhole name is the user's words: "1.3" stays "1.3" in
// the tables (the point written as a reference the number form leaves
// alone), while the numbers beside it take the decimal comma.
TEST_F(Dokument, NamenMitPunktBleibenWieGeschrieben) {
  plan::Register namen;
  namen.kanaele[1] = {"1.3", "10.1", "10.2", "", {}};
  plan::Dokumentkopf kopf = Kopf();
  kopf.zahlen = {};
  kopf.namen = &namen;
  const std::string html = plan::DokumentHtml(Dialogprojekt(), kopf);
  EXPECT_NE(html.find("<td class=\"name\">1&#46;3</td><td class=\"name\">10&#46;1 – 10&#46;2</td>"),
            std::string::npos);
  EXPECT_EQ(html.find("<td class=\"name\">1,3</td>"), std::string::npos);
  EXPECT_EQ(html.find("10,1 – 10,2"), std::string::npos);
  EXPECT_NE(html.find("<td>100,00</td>"), std::string::npos);  // reach 1's length
}

// The plan's page: A4 landscape at 1:1000 or finer; A3 landscape where A4
// would be coarser and A3 is finer; A4 again where A3 gains nothing. The
// sheet within the page (px): 820 x 316 of frame on A4, 1300 x 641 on A3;
// a straight chain of three reaches from west to east.
TEST_F(Dokument, LageplanAufA3NurWoA4ZuGrobWaere) {
  struct Fall {
    long double spanne;  // m from the first to the last manhole
    bool a3;
    const char* massstab;
  };
  const Fall faelle[] = {
      {100.0L, false, "1:500"},    // A4 needs 1:461
      {300.0L, true, "1:1000"},    // A4 needs 1:1383, A3 1:872
      {1000.0L, false, "1:5000"},  // A4 needs 1:4609, A3 1:2907: both 1:5000
      {1200.0L, true, "1:5000"},   // A4 needs 1:5531, A3 1:3489
  };
  for (const Fall& f : faelle) {
    plan::Register namen;
    namen.kanaele[1] = {"H1", "S1", "S2", "", {}};
    namen.kanaele[2] = {"H2", "S2", "S3", "", {1}};
    namen.kanaele[3] = {"H3", "S3", "S4", "", {2}};
    for (int i = 0; i < 4; ++i)
      namen.schaechte.push_back({"S" + std::to_string(i + 1), Float48(30000.0L + f.spanne * i / 3),
                                 Float48(5000.0L), std::nullopt});
    plan::Dokumentkopf kopf = Kopf();
    kopf.namen = &namen;
    const std::string html = plan::DokumentHtml(Dialogprojekt(), kopf);
    EXPECT_EQ(html.find("<section class=\"kapitel a3\" id=\"lageplan\">") != std::string::npos,
              f.a3)
        << f.spanne;
    EXPECT_NE(html.find(f.a3 ? "width=\"1480\" height=\"915\"" : "width=\"1000\" height=\"590\""),
              std::string::npos)
        << f.spanne;
    EXPECT_NE(html.find(std::string(">Maßstab ") + f.massstab + "<"), std::string::npos)
        << f.spanne;
    // The style names the A3 page for that section alone.
    EXPECT_NE(html.find("@page a3 { size: A3 landscape; }"), std::string::npos);
  }
}

// A document for a German authority: the decimal comma in the tables, the
// area-wide values, the findings, the chart, the sections and the method,
// levels in m ü. NHN (or the datum asked for); the words of the title page,
// its dates and the project's name stay as they are.
TEST_F(Dokument, DezimalkommaUndHoehensystem) {
  plan::Dokumentkopf kopf = Kopf("netz v1.2");
  kopf.zahlen = {};
  kopf.datum = "24.12.2026";
  const std::string html = plan::DokumentHtml(Dialogprojekt(), kopf);
  for (const char* text :
       {"<td>110,00</td><td>l/(s·ha)</td>", "<td>5,56</td><td>l/(s·1000 E)</td>",
        "<tr><td>II</td><td>0,60</td><td>300,00</td><td>0,50</td><td>1,299</td>",
        "<th>[m ü. NHN]</th>", "überlastet, Qgesamt 150,00 l/s über Qvoll 125,00 l/s (Qg/Qv 1,200)",
        "Kanal 2: Qgesamt/Qvoll 1,200", ">1,0 voll<", "(n<sup>−1/4</sup> − 0,369)",
        ">82,03 / 125,00<", "<tr><th>Projekt</th><td>netz v1.2</td></tr>", "<td>24.12.2026</td>",
        "<td>14.03.2026</td>"})
    EXPECT_NE(html.find(text), std::string::npos) << text;
  EXPECT_EQ(html.find("m ü. NN"), std::string::npos);
  EXPECT_EQ(html.find(">82.03"), std::string::npos);

  kopf.zahlen = {'.', "DHHN2016"};
  const std::string punkt = plan::DokumentHtml(Dialogprojekt(), kopf);
  for (const char* text : {"<td>110.00</td><td>l/(s·ha)</td>", "<th>[m ü. DHHN2016]</th>",
                           ">82.03 / 125.00<", ">1.0 voll<"})
    EXPECT_NE(punkt.find(text), std::string::npos) << text;
  // The limits of the design rules in chapters 4 and 7 follow the form too.
  EXPECT_NE(html.find("Überdeckung von 1,00\u00a0m bis 6,00\u00a0m"), std::string::npos);
  EXPECT_NE(html.find("kb = 1,0\u00a0mm bei halber Füllung"), std::string::npos);
  EXPECT_NE(punkt.find("Überdeckung von 1.00\u00a0m bis 6.00\u00a0m"), std::string::npos);
  EXPECT_NE(punkt.find("an beiden Enden 1.00\u00a0m bis 6.00\u00a0m"), std::string::npos);
  EXPECT_NE(punkt.find("kb = 1.0\u00a0mm bei halber Füllung"), std::string::npos);
}

// A pipe at 0.996 of its capacity is not shown as "1.00" in the chart, one
// at 1.004 not as a full one either: three decimals there.
TEST_F(Dokument, AuslastungNahEinsMitDreiStellen) {
  Kanaele(1).Qgesamt = 0.1245L;  // 124.5 of 125 l/s
  Kanaele(3).Qgesamt = 0.2008L;  // 200.8 of 200 l/s
  const std::string html = plan::DokumentHtml(Dialogprojekt(), Kopf());
  EXPECT_NE(html.find("paint-order=\"stroke\">0.996</text>"), std::string::npos);
  EXPECT_NE(html.find("paint-order=\"stroke\">1.004</text>"), std::string::npos);
  EXPECT_NE(html.find("paint-order=\"stroke\">1.20</text>"), std::string::npos);
}

TEST_F(Dokument, TitelblockUndGebietswerte) {
  std::string html = plan::DokumentHtml(Dialogprojekt(), Kopf());
  EXPECT_NE(html.find("<title>Hydraulische Berechnung netz – Erschließung Musterstraße – "
                      "Ingenieurbüro Beispiel</title>"),
            std::string::npos);
  // The title heads the page, the project's name stands among the details.
  for (const char* text : {"<h1>Erschließung Musterstraße – Ingenieurbüro Beispiel</h1>",
                           "<tr><th>Projekt</th><td>netz</td></tr>", "<td>14.03.2026</td>",
                           "<td>5</td>", "<td>kanalplan 1.0</td>"})
    EXPECT_NE(html.find(text), std::string::npos) << text;
  // The defaults, qsh and Phi derived on reading: qsh = 240 / 12 / 3600 l/s
  // per inhabitant = 5.56 l/s per 1000; Phi 1.299 for n = 0.5 and 0.999 for
  // n = 1.
  for (const char* text :
       {"<td>110.00</td><td>l/(s·ha)</td>", "<td>240.00</td><td>l/(E·d)</td>",
        "<td>12.00</td><td>h</td>", "<td>5.56</td><td>l/(s·1000 E)</td>",
        "<td>1.50</td><td>mm</td>",
        "<tr><td>II</td><td>0.60</td><td>300.00</td><td>0.50</td><td>1.299</td>",
        "<tr><td>IV</td><td>0.35</td><td>100.00</td><td>1.00</td><td>0.999</td>"})
    EXPECT_NE(html.find(text), std::string::npos) << text;
}

TEST_F(Dokument, UebersprungeneNummernZaehlenFuerSich) {
  AnzahlKanaele = 7;  // 6 and 7 never entered
  std::string html = plan::DokumentHtml(Dialogprojekt(), Kopf());
  EXPECT_NE(html.find("<td>7 Kanalnummern, davon 5 erfasst</td>"), std::string::npos);
  Gelesen g = Lesen(html);
  ASSERT_EQ(g.tabellen.size(), 4u);
  ASSERT_EQ(g.tabellen[0].size(), 7u);
  EXPECT_EQ(g.tabellen[0][5][0], "block leer");  // no inflow: a block of its own
}

TEST_F(Dokument, PruefungMitUndOhneBefunde) {
  std::string html = plan::DokumentHtml(Dialogprojekt(), Kopf());
  for (const char* text :
       {"<li>Kanal 2: überlastet, Qgesamt 150.00 l/s über Qvoll 125.00 l/s (Qg/Qv 1.200)</li>",
        "<li>Kanal 3: Summen passen nicht zu den Zuflüssen: l_ges 180.00 statt 200.00 m</li>",
        "<li>Kanal 3: DN 250 mm kleiner als DN 300 mm von Zufluss 2</li>",
        "<li>Kanal 4: Zuflüsse bilden eine Schleife über die Kanäle 4, 5</li>",
        "<li>Auslass (von keinem Kanal als Zufluss genannt): 3</li>"})
    EXPECT_NE(html.find(text), std::string::npos) << text;
  EXPECT_EQ(html.find("ohne Befunde"), std::string::npos);

  EinSaubererKanal();
  html = plan::DokumentHtml(Dialogprojekt(), Kopf());
  EXPECT_NE(html.find("Das Netz wurde geprüft und ist ohne Befunde."), std::string::npos);
  EXPECT_EQ(html.find("<h3>Befunde</h3>"), std::string::npos);
}

TEST_F(Dokument, AuslastungAlsBalkenMitLinienBeiNeunZehntelnUndEins) {
  std::string html = plan::DokumentHtml(Dialogprojekt(), Kopf());
  std::size_t an = html.find("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"auslastung\"");
  ASSERT_NE(an, std::string::npos);
  std::string bild = html.substr(an, html.find("</svg>", an) - an);
  // One bar per entered reach with its value: 82.03/125, 150/125, 100/200,
  // 50/200 twice.
  for (const char* text : {"Kanal 1: Qgesamt/Qvoll 0.656", "Kanal 2: Qgesamt/Qvoll 1.200",
                           "Kanal 3: Qgesamt/Qvoll 0.500", "Kanal 4: Qgesamt/Qvoll 0.250",
                           "Kanal 5: Qgesamt/Qvoll 0.250", ">1.0 voll<", ">0.9<"})
    EXPECT_NE(bild.find(text), std::string::npos) << text;
  std::size_t balken = 0;
  for (std::size_t p = bild.find("<rect"); p != std::string::npos; p = bild.find("<rect", p + 1))
    ++balken;
  EXPECT_EQ(balken, 5u);
  EXPECT_NE(bild.find("fill=\"#c00000\"><title>Kanal 2:"), std::string::npos);  // overloaded
}

TEST_F(Dokument, LaengsschnitteJeAbschnittEinmal) {
  std::string html = plan::DokumentHtml(Dialogprojekt(), Kopf());
  // The outlet's main path 1-2-3, then the loop 4-5 that reaches no outlet.
  EXPECT_NE(html.find("Längsschnitt 1: Hauptstrang zum Auslass 3, Kanal 1 bis 3"),
            std::string::npos);
  EXPECT_NE(html.find("Längsschnitt 2: Kanäle ohne Auslass"), std::string::npos);
  std::size_t zeichnungen = 0;
  for (std::size_t p = html.find("<svg class=\"laengsschnitt\""); p != std::string::npos;
       p = html.find("<svg class=\"laengsschnitt\"", p + 1))
    ++zeichnungen;
  EXPECT_EQ(zeichnungen, 2u);
  EXPECT_EQ(html.find("<?xml"), std::string::npos);
}

// A network of n reaches in threes: the first of each three has no inflow,
// the second takes the first, the third the second and the third of the
// three before; reach n is the outlet. Lengths of
// 25 to 95 m, levels falling downstream, every seventh reach overloaded.
void Baumnetz(int n) {
  LeeresProjekt();
  AnzahlKanaele = n;
  long double laengen[MaxKanaele + 1] = {};
  for (int i = 1; i <= n; ++i) {
    Kanal& k = Kanaele(i);
    k.Laenge = 25.0L + 10.0L * (i % 8);
    k.AnzZufluesse = 0;
    k.l_ges = k.Laenge;
    if (i % 3 != 1) {
      k.AnzZufluesse = 1;
      k.Zufluss[1] = static_cast<std::int16_t>(i - 1);
      k.l_ges = k.l_ges + laengen[i - 1];
    }
    if (i % 3 == 0 && i > 3) {
      k.AnzZufluesse = 2;
      k.Zufluss[2] = static_cast<std::int16_t>(i - 3);
      k.l_ges = k.l_ges + laengen[i - 3];
    }
    laengen[i] = k.l_ges;
    long double oben = 200.0L - 0.004L * (laengen[i] - k.Laenge) - 0.02L * i;
    k.DN = 0.3L + 0.1L * (i % 5);
    k.Js = 0.004L;
    k.Gel_o = oben + 2.5L;
    k.Gel_u = oben + 2.5L - 0.004L * k.Laenge;
    k.Rohr_o = oben;
    k.Rohr_u = oben - 0.004L * k.Laenge;
    k.Qvoll = 0.1L + 0.01L * i;
    k.Qgesamt = k.Qvoll * (i % 7 == 0 ? 1.1L : 0.5L + 0.04L * (i % 11));
    k.hges = 0.6L * k.DN;
    k.htr = 0.1L * k.DN;
    k.Fl2 = 1.0L;
    k.kb = 0.0015L;
  }
}

// Every section of the document in print: no wider than the printed area of
// A4 landscape (273 mm), its smallest text at least 7 pt (2.47 mm, less
// the rounding of the widths to 0.1 mm), and short enough to stand on a
// page under its caption (184 mm less 10). A path of more than ten reaches
// is drawn in parts.
// Stations run on across the parts of a long path: a part begins at the
// station where the part before it ended. A side branch's caption names the
// station on the section drawn before where it joins, which is the station
// of the upper end of the reach it flows into; a section of one reach is
// captioned with that reach alone.
TEST_F(Dokument, StationenDurchgehendUndMuendungMitStation) {
  Baumnetz(30);
  // Reach 30 alone: its inflows dropped, so it is a section of its own.
  Kanaele(30).AnzZufluesse = 0;
  Kanaele(30).Zufluss = {};
  const std::string html = plan::DokumentHtml(Dialogprojekt(), Kopf());
  struct Figur {
    std::string titel;
    std::map<std::string, std::string> station;  // "schacht seite" -> text
    std::vector<int> kanaele;
  };
  std::vector<Figur> figuren;
  std::map<int, std::string> obenAm;  // reach -> station of its upper end
  for (std::size_t p = html.find("<figure class=\"schnitt\""); p != std::string::npos;
       p = html.find("<figure class=\"schnitt\"", p + 1)) {
    const std::string figur = html.substr(p, html.find("</figure>", p) - p);
    Figur f;
    const std::size_t t = figur.find("<figcaption>") + 12;
    f.titel = figur.substr(t, figur.find("</figcaption>") - t);
    for (std::size_t q = figur.find("data-zeile=\"station\""); q != std::string::npos;
         q = figur.find("data-zeile=\"station\"", q + 1)) {
      const std::size_t a = figur.find("data-schacht=\"", q) + 14;
      const std::string schacht = figur.substr(a, figur.find('"', a) - a);
      const std::size_t b = figur.find("data-seite=\"", q) + 12;
      const std::string seite = figur.substr(b, figur.find('"', b) - b);
      const std::size_t c = figur.find('>', q) + 1;
      f.station[schacht + " " + seite] = figur.substr(c, figur.find('<', c) - c);
    }
    for (std::size_t q = figur.find("data-zeile=\"kanal\" data-kanal=\""); q != std::string::npos;
         q = figur.find("data-zeile=\"kanal\" data-kanal=\"", q + 1))
      f.kanaele.push_back(std::stoi(figur.substr(q + 31)));
    for (std::size_t j = 0; j < f.kanaele.size(); ++j) {
      const std::string n = std::to_string(j);
      obenAm[f.kanaele[j]] =
          f.station.count(n + " ab") ? f.station[n + " ab"] : f.station[n + " beide"];
    }
    figuren.push_back(std::move(f));
  }
  ASSERT_GT(figuren.size(), 2u);
  bool geteilt = false, muendung = false, einzeln = false;
  for (std::size_t i = 0; i < figuren.size(); ++i) {
    const Figur& f = figuren[i];
    ASSERT_FALSE(f.kanaele.empty()) << f.titel;
    if (f.titel.find("(Teil ") != std::string::npos &&
        f.titel.find("(Teil 1 ") == std::string::npos) {
      // The part before ends where this one begins.
      const Figur& vorher = figuren[i - 1];
      const std::string letzte = std::to_string(vorher.kanaele.size()) + " an";
      EXPECT_EQ(f.station.at("0 ab"), vorher.station.at(letzte)) << f.titel;
      EXPECT_NE(f.station.at("0 ab"), "0.00") << f.titel;
      geteilt = true;
    }
    const std::size_t m = f.titel.find("mündet bei Station ");
    if (m != std::string::npos) {
      const std::size_t in = f.titel.find(" in Kanal ", m);
      const std::string station = f.titel.substr(m + 20, in - m - 20);
      const int kanal = std::stoi(f.titel.substr(in + 10));
      EXPECT_EQ(station, obenAm.at(kanal)) << f.titel;
      muendung = true;
    }
    if (f.kanaele == std::vector<int>{30}) {
      EXPECT_NE(f.titel.find(", Kanal 30"), std::string::npos) << f.titel;
      EXPECT_EQ(f.titel.find(" bis "), std::string::npos) << f.titel;
      einzeln = true;
    }
  }
  EXPECT_TRUE(geteilt);
  EXPECT_TRUE(muendung);
  EXPECT_TRUE(einzeln);
}

TEST_F(Dokument, LaengsschnitteLesbarGedruckt) {
  for (int n : {30, 200}) {
    SCOPED_TRACE(n);
    Baumnetz(n);
    std::string html = plan::DokumentHtml(Dialogprojekt(), Kopf());
    std::size_t schnitte = 0;
    for (std::size_t p = html.find("<figure class=\"schnitt\""); p != std::string::npos;
         p = html.find("<figure class=\"schnitt\"", p + 1)) {
      std::size_t ende = html.find("</figure>", p);
      std::string figur = html.substr(p, ende - p);
      std::size_t w = figur.find("style=\"width: ");
      ASSERT_NE(w, std::string::npos) << figur.substr(0, 200);
      double breite = std::strtod(figur.c_str() + w + 14, nullptr);
      EXPECT_LE(breite, 273.0);
      std::size_t svg = figur.find("<svg class=\"laengsschnitt\"");
      ASSERT_NE(svg, std::string::npos);
      std::size_t v = figur.find("viewBox=\"0 0 ", svg);
      char* rest = nullptr;
      double pixelBreit = std::strtod(figur.c_str() + v + 13, &rest);
      double pixelHoch = std::strtod(rest, nullptr);
      double mmJePixel = std::min(breite, 273.0) / pixelBreit;
      double kleinste = 1e9;
      for (std::size_t f = figur.find("font-size=\"", svg); f != std::string::npos;
           f = figur.find("font-size=\"", f + 1))
        kleinste = std::min(kleinste, std::strtod(figur.c_str() + f + 11, nullptr));
      EXPECT_GE(kleinste * mmJePixel, 7.0 * 25.4 / 72.0 - 0.01)
          << kleinste << " px, " << breite << " mm, " << pixelBreit << " x " << pixelHoch << " px "
          << figur.substr(0, figur.find("</figcaption>"));
      EXPECT_LE(pixelHoch * mmJePixel, 174.0);
      std::size_t kanaele = 0;
      for (std::size_t r = figur.find("data-zeile=\"kanal\""); r != std::string::npos;
           r = figur.find("data-zeile=\"kanal\"", r + 1))
        ++kanaele;
      EXPECT_LE(kanaele, 10u);
      // As laid out for the page: no text over another or a line, leader
      // lines included, none off the canvas or out of its cell.
      SCOPED_TRACE(figur.substr(0, figur.find("</figcaption>")));
      ErwarteSaubereTexte(figur.substr(svg, figur.find("</svg>", svg) + 6 - svg));
      ++schnitte;
    }
    EXPECT_GT(schnitte, static_cast<std::size_t>(n / 10));
  }
}

// Every section of the document at one pair of scales, as a set of plans,
// and at that pair on paper: a reach's pipe is as long on the printed page
// (the figure's width in mm over its canvas in pixels) as its length at the
// stated length scale. The pair stands in the chapter's intro too.
TEST_F(Dokument, LaengsschnitteInEinemMassstabspaar) {
  const std::regex massstab("id=\"s[0-9]+-[0-9]+-massstab\"[^>]*>Längen 1:([0-9]+), Höhen 1:([0-9]+)");
  const std::regex rohr("id=\"s[0-9]+-[0-9]+-rohr-([0-9]+)\"[^>]* points=\"([^\"]*)\"");
  for (int n : {30, 200}) {
    SCOPED_TRACE(n);
    Baumnetz(n);
    const std::string html = plan::DokumentHtml(Dialogprojekt(), Kopf());
    std::set<std::pair<std::string, std::string>> paare;
    std::size_t gemessen = 0;
    for (std::size_t p = html.find("<figure class=\"schnitt\""); p != std::string::npos;
         p = html.find("<figure class=\"schnitt\"", p + 1)) {
      const std::string figur = html.substr(p, html.find("</figure>", p) - p);
      std::smatch m;
      ASSERT_TRUE(std::regex_search(figur, m, massstab)) << figur.substr(0, 300);
      paare.insert({m[1], m[2]});
      const double laengen = std::stod(m[1]);
      const double mm = std::strtod(figur.c_str() + figur.find("style=\"width: ") + 14, nullptr);
      const std::size_t v = figur.find("viewBox=\"0 0 ");
      const double mmJePixel = mm / std::strtod(figur.c_str() + v + 13, nullptr);
      for (auto r = std::sregex_iterator(figur.begin(), figur.end(), rohr);
           r != std::sregex_iterator(); ++r) {
        std::istringstream punkte((*r)[2].str());
        double links = 1e9, rechts = -1e9;
        for (std::string punkt; punkte >> punkt;) {
          const double x = std::stod(punkt.substr(0, punkt.find(',')));
          links = std::min(links, x);
          rechts = std::max(rechts, x);
        }
        const int kanal = std::stoi((*r)[1].str());
        SCOPED_TRACE(kanal);
        EXPECT_NEAR((rechts - links) * mmJePixel,
                    static_cast<double>(Kanaele(kanal).Laenge) * 1000.0 / laengen, 0.1);
        ++gemessen;
      }
    }
    ASSERT_EQ(paare.size(), 1u);
    EXPECT_EQ(gemessen, static_cast<std::size_t>(n));  // every reach drawn once, at the pair
    EXPECT_NE(html.find("Alle Längsschnitte stehen im selben Maßstab: Längen 1:" +
                        paare.begin()->first + ", Höhen 1:" + paare.begin()->second + "."),
              std::string::npos);
  }
}

// A steep network whose heights span more than a page at the length scale
// (three reaches of 30 m falling 2 km, as a data fault or a mountain would
// give): the pair coarsens its lengths with the heights instead of drawing
// the heights at the lengths' scale on a canvas kilometres high, and each
// section stays within a page.
TEST_F(Dokument, SteileHoehenVergroebernDasPaar) {
  Baumnetz(3);
  for (int i = 1; i <= 3; ++i) {
    Kanal& k = Kanaele(i);
    k.Laenge = 30.0L;
    k.Js = 22.0L;
    k.Rohr_o = 3000.0L - 660.0L * (i - 1);
    k.Rohr_u = k.Rohr_o - 660.0L;
    k.Gel_o = k.Rohr_o + 2.0L;
    k.Gel_u = k.Rohr_u + 2.0L;
  }
  const std::string html = plan::DokumentHtml(Dialogprojekt(), Kopf());
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(html, m, std::regex("Maßstab: Längen 1:([0-9]+), Höhen 1:([0-9]+)")));
  EXPECT_GE(std::stod(m[1]), std::stod(m[2]));
  for (std::size_t p = html.find("<figure class=\"schnitt\""); p != std::string::npos;
       p = html.find("<figure class=\"schnitt\"", p + 1)) {
    const std::size_t v = html.find("viewBox=\"0 0 ", p);
    ASSERT_NE(v, std::string::npos);
    char* ende = nullptr;
    const double breite = std::strtod(html.c_str() + v + 13, &ende);
    const double hoehe = std::strtod(ende, nullptr);
    EXPECT_LT(hoehe, 2.0 * breite) << html.substr(p, 200);
  }
}

// The utilisation: the bars spread over the chart's width, each at most 40
// wide; no value over a bar sits on the line at 0.9 or 1.0 or on another
// value, and each stands on a white halo at the lettering of the tables (12
// of the chart's 1000 units across the page's 273 mm: 9.3 pt). Reach 3 at
// 0.89 and reach 4 at 0.99 reach just under the lines (Qvoll 200 l/s each).
TEST_F(Dokument, AuslastungFuelltDieBreiteOhneWertAufEinerLinie) {
  Kanaele(3).Qgesamt = 0.178L;
  Kanaele(4).Qgesamt = 0.198L;
  std::string html = plan::DokumentHtml(Dialogprojekt(), Kopf());
  std::size_t an = html.find("class=\"auslastung\"");
  ASSERT_NE(an, std::string::npos);
  std::string bild = html.substr(an, html.find("</svg>", an) - an);
  auto zahl = [](const std::string& tag, const char* name) {
    std::size_t p = tag.find(std::string(" ") + name + "=\"");
    return p == std::string::npos ? -1.0
                                  : std::strtod(tag.c_str() + p + std::strlen(name) + 3, nullptr);
  };
  // The chart runs from 70 to 920: five slots of 170, bars of 40 centred.
  std::vector<double> mitten;
  for (std::size_t p = bild.find("<rect"); p != std::string::npos; p = bild.find("<rect", p + 1)) {
    std::string tag = bild.substr(p, bild.find('>', p) - p);
    EXPECT_NEAR(zahl(tag, "width"), 40.0, 0.01);
    mitten.push_back(zahl(tag, "x") + 20.0);
  }
  ASSERT_EQ(mitten.size(), 5u);
  for (std::size_t j = 0; j < 5; ++j) EXPECT_NEAR(mitten[j], 70.0 + 170.0 * (j + 0.5), 0.01);
  // The lines at 0.9 and 1.0 on a scale to 1.2 from 510 up to 40.
  const double linien[] = {510.0 - 0.9 / 1.2 * 470.0, 510.0 - 1.0 / 1.2 * 470.0};
  struct Kasten {
    double l, o, r, u;
  };
  std::vector<Kasten> kaesten;
  for (std::size_t p = bild.find("<text"); p != std::string::npos; p = bild.find("<text", p + 1)) {
    std::string tag = bild.substr(p, bild.find('>', p) - p);
    // A text without a size of its own has the chart's.
    const double groesse = zahl(tag, "font-size");
    EXPECT_GE(groesse < 0 ? zahl(bild.substr(0, bild.find('>')), "font-size") : groesse, 12.0)
        << tag;
    if (tag.find("stroke=\"white\"") == std::string::npos) continue;  // the values
    EXPECT_NE(tag.find("paint-order=\"stroke\""), std::string::npos);
    std::size_t a = bild.find('>', p) + 1;
    std::string text = bild.substr(a, bild.find('<', a) - a);
    double x = zahl(tag, "x"), y = zahl(tag, "y"), halb = 0.62 * 12.0 * text.size() / 2.0;
    Kasten k{x - halb, y - 0.8 * 12.0, x + halb, y + 0.2 * 12.0};
    for (double linie : linien) EXPECT_FALSE(k.o < linie + 0.6 && k.u > linie - 0.6) << text;
    for (const Kasten& b : kaesten)
      EXPECT_FALSE(k.l < b.r && b.l < k.r && k.o < b.u && b.o < k.u) << text;
    kaesten.push_back(k);
  }
  EXPECT_EQ(kaesten.size(), 5u);
}

// A drawing inlined on its own.
std::string Eingebettet(std::string_view svg, std::string_view praefix, std::string_view klasse) {
  std::string aus;
  plan::SvgEingebettetAnhaengen(aus, svg, praefix, klasse);
  return aus;
}

TEST(SvgEingebettet, PrologWegIdsUndVerweiseMitPraefix) {
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
      "<defs><clipPath id=\"rand\"><rect width=\"5\" height=\"5\"/></clipPath></defs>"
      "<g id=\"sohle\" clip-path=\"url(#rand)\"><use href=\"#rand\"/>"
      "<use xlink:href=\"#rand\"/></g><text>id=\"kein\"</text></svg>\n";
  EXPECT_EQ(Eingebettet(svg, "s1-", "laengsschnitt"),
            "<svg class=\"laengsschnitt\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 "
            "10\"><defs><clipPath id=\"s1-rand\"><rect width=\"5\" height=\"5\"/></clipPath>"
            "</defs><g id=\"s1-sohle\" clip-path=\"url(#s1-rand)\"><use href=\"#s1-rand\"/>"
            "<use xlink:href=\"#s1-rand\"/></g><text>id=\"kein\"</text></svg>\n");
  EXPECT_EQ(Eingebettet("kein Bild", "s1-", "x"), "");
}

TEST(Arbeitsstand, DasSpaetereDatumDerArbeitsdateien) {
  TempVerzeichnis dir;
  SchreibeDatei("netz.SEQ", "x");
  SchreibeDatei("netz.DAT", "x");
  // Noon UTC, so the date is the same in every time zone within 11 hours.
  auto setze = [](const char* name, std::time_t zeit) {
    struct timespec t[2] = {{zeit, 0}, {zeit, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, name, t, 0), 0);
  };
  setze("netz.SEQ", 1773489600);  // 2026-03-14 12:00 UTC
  setze("netz.DAT", 1735732800);  // 2025-01-01 12:00 UTC
  EXPECT_EQ(plan::Arbeitsstand("netz"), "14.03.2026");
  setze("netz.DAT", 1798804800);  // 2027-01-01 12:00 UTC
  EXPECT_EQ(plan::Arbeitsstand("netz"), "01.01.2027");
  EXPECT_EQ(plan::Arbeitsstand("fehlt"), "");
}

}  // namespace
}  // namespace kanalnetz::test
