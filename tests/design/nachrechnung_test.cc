// kanalplan nachrechnen on projects entered in the built kanalnetz: a
// project never changed stays as it is; a reach entered again with other
// areas, and a change of r15, are carried down to the outlet with the values
// the dialogue would give (the design of the same stored values, typed with
// every digit, by kanalplan entwerfen); --bemessen; the refusals with the
// findings of pruefen; and a full disk under --ersetzen.
#include "design/nachrechnung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "network/netz.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "project/zahlen.h"
#include "support/entwurfsnetz.h"
#include "support/lauf.h"
#include "support/netzfixture.h"

namespace kanalnetz::test {
namespace {

namespace fs = std::filesystem;

// Eight reaches with the proposed slope and diameter everywhere; 1 takes 5,
// 2 takes 3 and 7, 4 takes 1, 2 and 6, 8 takes 4. Flow order 3, 5, 1, 6, 7,
// 2, 4, 8. Reaches 1 and 8 carry the most for their pipes.
std::vector<Reihe> Netz() {
  return {
      {3, {}, "75.5", "", "0.5", "0.3", "0", "", "1.5", "111", "108.6", "110.2", "", ""},
      {5, {}, "60", "", "0.8", "0", "0", "250", "", "112.4", "", "111.2", "", ""},
      {1, {5}, "80", "", "1.1", "0.2", "0", "", "", "", "", "110.1", "", ""},
      {6, {}, "45", "", "0", "0", "0.9", "", "0.4", "110.8", "", "109.9", "", ""},
      {7, {}, "55", "", "0.6", "0", "0.2", "", "", "111.5", "109", "110", "", ""},
      {2, {3, 7}, "90", "", "0.4", "0.4", "0", "", "2", "", "", "109", "", ""},
      {4, {1, 2, 6}, "120", "", "1.5", "0", "0.5", "", "", "", "", "108", "", ""},
      {8, {4}, "100", "", "2", "1", "0", "", "", "", "", "107.5", "", ""},
  };
}
const std::vector<int> Folge = {3, 5, 1, 6, 7, 2, 4, 8};

// The stored real fields of a reach and the levels derived from them, as
// the table names them.
const std::set<std::string> Gespeichert = {"Laenge",
                                           "l_ges",
                                           "Fl2",
                                           "Fl3",
                                           "Fl4",
                                           "EW",
                                           "EWges",
                                           "Qsh",
                                           "Qsh_ges",
                                           "Qsg",
                                           "Qsg_ges",
                                           "Qr",
                                           "Qr_ges",
                                           "maxQr",
                                           "Qtr",
                                           "Qgesamt",
                                           "kb",
                                           "Js",
                                           "DN",
                                           "Qvoll",
                                           "vvoll",
                                           "htr",
                                           "vtr",
                                           "hges",
                                           "vges",
                                           "Gel_o",
                                           "Gel_u",
                                           "Rohr_o",
                                           "Rohr_u",
                                           "Sohl_o",
                                           "Sohl_u",
                                           "Grbt_o",
                                           "Grbt_u",
                                           "Ueberdeckung_o",
                                           "Ueberdeckung_u"};

struct Spalte {
  std::string name, einheit;
};
struct Csv {
  std::vector<Spalte> spalten;
  std::map<int, std::vector<std::string>> zeilen;  // by reach number
};

// A table of `kanalplan csv --dezimalpunkt`.
Csv LiesCsv(const std::string& text) {
  Csv csv;
  std::istringstream ein(text);
  std::string zeile;
  bool kopf = true;
  while (std::getline(ein, zeile)) {
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    std::vector<std::string> felder;
    std::istringstream z(zeile);
    for (std::string f; std::getline(z, f, ',');) felder.push_back(f);
    if (kopf) {
      for (const std::string& f : felder) {
        Spalte s;
        const auto k = f.find(" [");
        s.name = f.substr(0, k);
        if (k != std::string::npos) s.einheit = f.substr(k + 2, f.size() - k - 3);
        if (s.einheit == "-") s.einheit.clear();
        csv.spalten.push_back(s);
      }
      kopf = false;
    } else {
      csv.zeilen[std::stoi(felder[0])] = felder;
    }
  }
  return csv;
}

std::string Zahlwort(int n) {
  return n == 0 ? "keiner" : std::to_string(n);
}

// The findings of `kanalplan pruefen` on a saved project under the open
// rules: its lines that begin "Kanal ", and their count.
struct Befunde {
  std::string zeilen;
  int zahl = 0;
};
Befunde BefundeVon(const std::string& name) {
  Befunde b;
  std::istringstream ein(Kanalplan({"pruefen", name, "--regeln", "offen.regeln"}).ausgabe);
  for (std::string zeile; std::getline(ein, zeile);) {
    if (zeile.rfind("Kanal ", 0) != 0) continue;
    b.zeilen += zeile + "\n";
    ++b.zahl;
  }
  return b;
}

// The change list as described: reach by reach in flow order, every stored
// field and derived level whose value at the decimals of the table changed,
// old → new with its unit; the new diameters; the findings of the result;
// the summary naming the overloaded reaches.
std::string Aenderungen(const Csv& alt, const Csv& neu, const std::vector<int>& folge,
                        const std::vector<int>& bemessen, const std::vector<int>& ueberlastet,
                        const Befunde& befunde) {
  std::string text;
  int geaendert = 0;
  for (int i : folge) {
    std::string zeilen;
    for (std::size_t s = 0; s < alt.spalten.size(); ++s) {
      const Spalte& sp = alt.spalten[s];
      if (!Gespeichert.count(sp.name)) continue;
      const std::string& a = alt.zeilen.at(i)[s];
      const std::string& n = neu.zeilen.at(i)[s];
      if (a == n) continue;
      // The export's header keeps "m ü. NN"; kanalplan's console lines give
      // levels in m ü. NHN.
      const std::string einheit = sp.einheit == "m ü. NN" ? "m ü. NHN" : sp.einheit;
      zeilen += "  " + sp.name + " " + a + " → " + n + (einheit.empty() ? "" : " " + einheit);
      bool neuBemessen = false;
      for (int b : bemessen) neuBemessen = neuBemessen || b == i;
      if (sp.name == "DN" && neuBemessen) zeilen += ", neu bemessen";
      zeilen += "\n";
    }
    if (zeilen.empty()) continue;
    ++geaendert;
    text += "Kanal " + std::to_string(i) + ":\n" + zeilen;
  }
  if (!bemessen.empty()) {
    text += "Neu bemessen: ";
    for (std::size_t j = 0; j < bemessen.size(); ++j) {
      std::size_t dn = 0;
      while (neu.spalten[dn].name != "DN") ++dn;
      text += (j ? ", " : "") + std::string("Kanal ") + std::to_string(bemessen[j]) + " DN " +
              neu.zeilen.at(bemessen[j])[dn] + " mm";
    }
    text += ".\n";
  }
  std::string ueber = "keiner überlastet";
  for (std::size_t j = 0; j < ueberlastet.size(); ++j)
    ueber = (j ? ueber + ", " : std::string("überlastet: ")) + std::to_string(ueberlastet[j]);
  return text + befunde.zeilen + "Nachgerechnet: " + std::to_string(folge.size()) + " Kanäle, " +
         Zahlwort(geaendert) + " geändert, " + ueber + "; " +
         (befunde.zahl == 0   ? std::string("keine Befunde")
          : befunde.zahl == 1 ? std::string("1 Befund")
                              : std::to_string(befunde.zahl) + " Befunde") +
         ".\n";
}

std::string CsvVon(const std::string& name) {
  Ergebnis e = Kanalplan({"csv", name, "--dezimalpunkt"});
  EXPECT_EQ(e.code, 0) << e.fehler;
  return e.ausgabe;
}

// The reaches of a saved project whose Qgesamt lies above Qvoll.
std::vector<int> Ueberlastete(const std::string& name) {
  EXPECT_EQ(plan::ProjektLesen(name, Dialogprojekt()), 0);
  std::vector<int> liste;
  for (int i = 1; i <= AnzahlKanaele; ++i)
    if (Kanaele(i).Qgesamt.wert() > Kanaele(i).Qvoll.wert()) liste.push_back(i);
  return liste;
}

class Nachrechnen : public testing::Test {
 protected:
  void SetUp() override {
    Ergebnis e = LaufProgramm(Skript({}, Netz()));
    ASSERT_EQ(e.code, 0);
    SchreibeDatei("offen.regeln", OffeneRegeln);
    seq_ = LiesDatei("netz.SEQ");
    dat_ = LiesDatei("netz.DAT");
    ASSERT_EQ(dat_.size(), 8u * KanalBytes);
  }

  // What entering every reach again in flow order with its stored values
  // gives: the project exported with every digit and designed by entwerfen,
  // as project `ref` beside it (it starts as a copy of netz, for its
  // area-wide values), with the diameter cells of `ohneDN` left empty.
  void Bezug(const std::vector<int>& ohneDN = {}) {
    ASSERT_EQ(Kanalplan({"csv", "netz", "-o", "alle.csv", "--alle-stellen"}).code, 0);
    std::string tabelle = LiesDatei("alle.csv");
    for (int i : ohneDN) {
      // The row of reach i; DN is its 26th field.
      std::size_t zeile = 0;
      for (int z = 0; z < i; ++z) zeile = tabelle.find("\r\n", zeile) + 2;
      std::size_t feld = zeile;
      for (int f = 0; f < 25; ++f) feld = tabelle.find(';', feld) + 1;
      tabelle.erase(feld, tabelle.find(';', feld) - feld);
    }
    SchreibeDatei("alle.csv", tabelle);
    fs::copy_file("netz.SEQ", "ref.SEQ", fs::copy_options::overwrite_existing);
    fs::copy_file("netz.DAT", "ref.DAT", fs::copy_options::overwrite_existing);
    Ergebnis e = Kanalplan({"entwerfen", "ref", "alle.csv"});
    ASSERT_TRUE(e.code == 0 || e.code == 1) << e.fehler;
  }

  TempVerzeichnis tmp_;
  std::string seq_, dat_;
};

TEST_F(Nachrechnen, UnveraendertesProjekt) {
  Ergebnis e = Kanalplan({"nachrechnen", "netz", "--regeln", "offen.regeln"});
  EXPECT_EQ(e.code, 0) << e.fehler;
  EXPECT_EQ(e.ausgabe,
            "Nachgerechnet: 8 Kanäle, keiner geändert, keiner überlastet; keine Befunde.\n");
  EXPECT_EQ(e.fehler, "");

  e = Kanalplan({"nachrechnen", "netz", "-o", "neu", "--regeln", "offen.regeln"});
  EXPECT_EQ(e.code, 0) << e.fehler;
  EXPECT_EQ(LiesDatei("neu.SEQ"), seq_);
  EXPECT_EQ(LiesDatei("neu.DAT"), dat_);
  EXPECT_EQ(LiesDatei("netz.SEQ"), seq_);
  EXPECT_EQ(LiesDatei("netz.DAT"), dat_);
}

// Reach 5 entered again in kanalnetz with other areas: reach 1 below it,
// and 4 and 8 below that, are stale; 3, 6, 7 and 2 are not touched.
TEST_F(Nachrechnen, KanalObenNeuEingegeben) {
  Sitzung wieder;
  wieder.neu = false;
  ASSERT_EQ(
      LaufProgramm(
          Skript(wieder,
                 {{5, {}, "60", "", "1.3", "0.2", "0", "", "", "112.4", "", "111.2", "", ""}}))
          .code,
      0);
  const std::string vorher = CsvVon("netz");
  Ergebnis pruefen = Kanalplan({"pruefen", "netz"});
  EXPECT_NE(pruefen.ausgabe.find("Kanal 1: Summen passen nicht"), std::string::npos)
      << pruefen.ausgabe;

  Ergebnis e = Kanalplan({"nachrechnen", "netz", "-o", "neu", "--regeln", "offen.regeln"});
  const std::vector<int> ueber = Ueberlastete("neu");
  const Befunde befunde = BefundeVon("neu");
  EXPECT_EQ(e.code, befunde.zahl == 0 ? 0 : 1) << e.fehler;
  EXPECT_EQ(e.fehler, "");

  // The values of the dialogue, reach by reach.
  Bezug();
  EXPECT_EQ(LiesDatei("neu.DAT"), LiesDatei("ref.DAT"));
  EXPECT_EQ(LiesDatei("neu.SEQ"), LiesDatei("netz.SEQ"));
  EXPECT_EQ(e.ausgabe,
            Aenderungen(LiesCsv(vorher), LiesCsv(CsvVon("neu")), Folge, {}, ueber, befunde));
  for (const char* z : {"Kanal 3:", "Kanal 6:", "Kanal 7:", "Kanal 2:", "Kanal 5:"})
    EXPECT_EQ(e.ausgabe.find(z), std::string::npos) << z;
  for (const char* z : {"Kanal 1:", "Kanal 4:", "Kanal 8:"})
    EXPECT_NE(e.ausgabe.find(z), std::string::npos) << z;

  // No stale sums are left, and the old project was not written.
  pruefen = Kanalplan({"pruefen", "neu"});
  EXPECT_EQ(pruefen.ausgabe.find("Summen passen nicht"), std::string::npos) << pruefen.ausgabe;
  EXPECT_EQ(CsvVon("netz"), vorher);
}

// r15 raised from 110 to 125 l/(s·ha) in kanalnetz: every reach carries more
// storm runoff, and reaches 1 and 8 no longer fit their pipes.
TEST_F(Nachrechnen, NeuesR15UeberlastetZweiKanaele) {
  Sitzung r15;
  r15.neu = false;
  r15.gebiet = {"125"};
  ASSERT_EQ(LaufProgramm(Skript(r15, {})).code, 0);
  const std::string vorher = CsvVon("netz");
  const std::string seq = LiesDatei("netz.SEQ"), dat = LiesDatei("netz.DAT");

  Ergebnis e = Kanalplan({"nachrechnen", "netz", "--regeln", "offen.regeln"});
  EXPECT_EQ(e.code, 1) << e.fehler;
  Bezug();
  ASSERT_EQ(Ueberlastete("ref"), (std::vector<int>{1, 8}));
  EXPECT_EQ(e.ausgabe, Aenderungen(LiesCsv(vorher), LiesCsv(CsvVon("ref")), Folge, {}, {1, 8},
                                   BefundeVon("ref")));
  EXPECT_NE(e.ausgabe.find("Kanal 8:\n"), std::string::npos);
  // Nothing written without -o or --ersetzen.
  EXPECT_EQ(LiesDatei("netz.SEQ"), seq);
  EXPECT_EQ(LiesDatei("netz.DAT"), dat);

  // With --bemessen both get the diameter the dialogue's search proposes at
  // their slope, the others keep theirs.
  e = Kanalplan({"nachrechnen", "netz", "--bemessen", "--ersetzen", "--regeln", "offen.regeln"});
  EXPECT_EQ(e.code, 0) << e.ausgabe << e.fehler;
  fs::rename("netz.DAT", "bemessen.DAT");
  fs::copy_file("netz.SEQ", "bemessen.SEQ");
  SchreibeDatei("netz.DAT", dat);
  Bezug({1, 8});
  EXPECT_EQ(LiesDatei("bemessen.DAT"), LiesDatei("ref.DAT"));
  EXPECT_EQ(LiesDatei("bemessen.SEQ"), seq);
  EXPECT_TRUE(Ueberlastete("bemessen").empty());
  EXPECT_EQ(e.ausgabe, Aenderungen(LiesCsv(vorher), LiesCsv(CsvVon("bemessen")), Folge, {1, 8}, {},
                                   BefundeVon("bemessen")));
  EXPECT_NE(e.ausgabe.find("Neu bemessen: Kanal 1 DN "), std::string::npos) << e.ausgabe;
}

// A diameter of the ladder passes the diameter prompt unchanged, so the
// search's diameter is taken as it is, without the prompt's conversion.
TEST(Nennweitenreihe, BleibtDurchDieEingabeGleich) {
  Float48 dn = 0.25L;
  for (int i = 0; i < 15; ++i) {
    const long double mm = std::rint(dn * 1000.0L);
    dn = dn + (mm >= 150 && mm <= 450 ? 0.05L : mm >= 500 && mm <= 900 ? 0.1L : 0.2L);
    const Float48 angezeigt = dn * 1000.0L;
    const Float48 zurueck = angezeigt / 1000.0L;
    EXPECT_EQ(zurueck.wert(), dn.wert()) << Fest(dn * 1000.0L, 0, 0);
  }
}

// Networks that have no flow order are refused with the findings pruefen
// gives for them; nothing is written.
TEST(NachrechnenAbgelehnt, MitDenBefundenVonPruefen) {
  struct Fall {
    const char* name;
    void (*aendern)();
    std::vector<std::string> befunde;
  };
  const Fall faelle[] = {
      {"Schleife", [] {}, {"Kanal 4: Zuflüsse bilden eine Schleife über die Kanäle 4, 5"}},
      {"sich selbst",
       [] {
         Kanaele(4).Zufluss[1] = 3;
         Kanaele(5).Zufluss[1] = 5;
       },
       {"Kanal 5: nennt sich selbst als Zufluss"}},
      {"nicht erfasst",
       [] {
         Kanaele(4).Zufluss[1] = 3;
         Kanaele(5).Zufluss[1] = 9;
       },
       {"Kanal 5: Zufluss 9 ist kein erfasster Kanal"}},
      {"Anzahl",
       [] {
         Kanaele(4).Zufluss[1] = 3;
         Kanaele(5).Zufluss[1] = 4;
         Kanaele(2).AnzZufluesse = 4;  // slots 2 and 3 name reach 1 as slot 1 does
         Kanaele(2).Zufluss[2] = Kanaele(2).Zufluss[3] = 1;
       },
       {"Kanal 2: Anzahl Zuflüsse 4 außerhalb von 0 bis 3"}},
  };
  for (const Fall& f : faelle) {
    TempVerzeichnis tmp;
    BeispielNetz();
    f.aendern();
    Speichern("netz");
    const auto vorher = Dateien();
    const std::string pruefen = Kanalplan({"pruefen", "netz"}).ausgabe;
    std::string erwartet;
    for (const std::string& b : f.befunde) {
      erwartet += b + "\n";
      EXPECT_NE(pruefen.find(b + "\n"), std::string::npos) << f.name;
    }
    for (const std::vector<std::string>& ziel : {std::vector<std::string>{},
                                                 {"-o", "neu"},
                                                 {"--ersetzen"},
                                                 {"--bemessen", "--ersetzen"}}) {
      std::vector<std::string> argumente = {"nachrechnen", "netz"};
      argumente.insert(argumente.end(), ziel.begin(), ziel.end());
      Ergebnis e = Kanalplan(argumente);
      EXPECT_EQ(e.code, 2) << f.name;
      EXPECT_EQ(e.fehler, erwartet) << f.name;
      EXPECT_EQ(e.ausgabe, "") << f.name;
      EXPECT_EQ(Dateien(), vorher) << f.name;
    }
  }
}

TEST(NachrechnenAbgelehnt, Aufruf) {
  TempVerzeichnis tmp;
  LeeresProjekt();
  Speichern("netz");
  const auto vorher = Dateien();
  struct Fall {
    std::vector<std::string> argumente;
    std::string fehler;
  };
  const Fall faelle[] = {
      {{"nachrechnen", "netz", "-o", "neu", "--ersetzen"},
       "kanalplan: Nur eines von -o und --ersetzen.\nHilfe: kanalplan --help\n"},
      {{"nachrechnen", "netz", "-o", "netz.SEQ"},
       "kanalplan: -o nennt das Projekt selbst; zum Ersetzen --ersetzen angeben.\nHilfe: "
       "kanalplan --help\n"},
      {{"nachrechnen", "netz", "--dezimalpunkt"},
       "kanalplan: nachrechnen kennt nur --bemessen, -o, --ersetzen, --regeln, --verfahren, --kostra, --zelle, --T, --anlaufzeit und --help.\nHilfe: "
       "kanalplan --help\n"},
      {{"csv", "netz", "--bemessen"},
       "kanalplan: csv kennt --bemessen nicht.\nHilfe: kanalplan --help\n"},
      {{"entwerfen", "netz", "t.csv", "--ersetzen"},
       "kanalplan: entwerfen kennt --ersetzen nicht.\nHilfe: kanalplan --help\n"},
      {{"nachrechnen", "fehlt"},
       "kanalplan: Das Projekt fehlt kann nicht gelesen werden: Fehler 002, Datei nicht "
       "gefunden.\n"},
  };
  for (const Fall& f : faelle) {
    Ergebnis e = Kanalplan(f.argumente);
    EXPECT_EQ(e.code, 2) << f.fehler;
    EXPECT_EQ(e.fehler, f.fehler);
    EXPECT_EQ(Dateien(), vorher);
  }
  EXPECT_EQ(Kanalplan({"nachrechnen", "--help"}).code, 0);
}

// --ersetzen on a disk that fills up: exit code 2, and the old pair keeps
// its bytes (and no temporary file is left). The change list went out
// before the files were written.
TEST_F(Nachrechnen, ErsetzenBeiVollerFestplatte) {
  Sitzung r15;
  r15.neu = false;
  r15.gebiet = {"125"};
  ASSERT_EQ(LaufProgramm(Skript(r15, {})).code, 0);
  const auto vorher = Dateien();
  KindOptionen voll;
  voll.dateigroesse = 1000;  // the .DAT of eight reaches needs 1456 bytes
  Ergebnis e = Kanalplan({"nachrechnen", "netz", "--ersetzen"}, voll);
  EXPECT_EQ(e.code, 2);
  EXPECT_EQ(e.fehler,
            "kanalplan: Das Projekt netz kann nicht geschrieben werden: Fehler 101, "
            "Schreibfehler.\n");
  EXPECT_NE(e.ausgabe.find("\nNachgerechnet: 8 Kanäle"), std::string::npos) << e.ausgabe;
  EXPECT_EQ(Dateien(), vorher);
}

// A report that cannot be written (standard output closed, or a pipe
// whose reader went away) replaces nothing: exit code 2, and the pair
// keeps its bytes, although a new r15 changes every reach.
TEST_F(Nachrechnen, OhneStandardausgabeWirdNichtsErsetzt) {
  Sitzung r15;
  r15.neu = false;
  r15.gebiet = {"125"};
  ASSERT_EQ(LaufProgramm(Skript(r15, {})).code, 0);
  const auto vorher = Dateien();
  for (bool geschlossen : {true, false}) {
    KindOptionen opt;
    opt.ausgabeGeschlossen = geschlossen;
    opt.ausgabeKaputtesRohr = !geschlossen;
    Ergebnis e = Kanalplan({"nachrechnen", "netz", "--bemessen", "--ersetzen"}, opt);
    EXPECT_EQ(e.code, 2) << geschlossen;
    EXPECT_EQ(e.fehler,
              "kanalplan: Die Standardausgabe kann nicht geschrieben werden; nichts ersetzt.\n");
    EXPECT_EQ(Dateien(), vorher);
  }
  // With the output there, the same call does replace the pair.
  EXPECT_LT(Kanalplan({"nachrechnen", "netz", "--bemessen", "--ersetzen"}).code, 2);
  EXPECT_FALSE(Dateien() == vorher);
}

// -o NEU where a work file of NEU leads to one of the project's by a link,
// whichever its extension: refused, the project keeps its bytes.
TEST_F(Nachrechnen, NeuesProjektDasAufDasAlteZeigt) {
  for (const auto& [link, ziel] :
       {std::pair{"neu.SEQ", "netz.DAT"}, {"neu.DAT", "netz.SEQ"}, {"neu.DAT", "netz.DAT"}}) {
    SCOPED_TRACE(link);
    ASSERT_EQ(::symlink(ziel, link), 0);
    const auto vorher = Dateien();
    Ergebnis e = Kanalplan({"nachrechnen", "netz", "--bemessen", "-o", "neu"});
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.fehler,
              "kanalplan: -o nennt das Projekt selbst; zum Ersetzen --ersetzen angeben.\nHilfe: "
              "kanalplan --help\n");
    EXPECT_EQ(Dateien(), vorher);
    EXPECT_EQ(LiesDatei("netz.SEQ"), seq_);
    EXPECT_EQ(LiesDatei("netz.DAT"), dat_);
    ::unlink(link);
  }
}

}  // namespace
}  // namespace kanalnetz::test

namespace kanalnetz::test {
namespace {

// The comparison of the rains that the command and the document both show:
// three reaches under two scenarios, one at exactly full flow (not
// overloaded), one without capacity (Qg/Qv 0), one overloaded only in the
// second scenario.
TEST(Szenariovergleich, UeberlastetErstmalsUndGroesstes) {
  using entwurf::Szenarioabfluss;
  const std::vector<std::vector<Szenarioabfluss>> szenarien = {
      {{4, 0.100L, 0.100L}, {7, 0.050L, 0.0L}, {9, 0.090L, 0.100L}},
      {{4, 0.120L, 0.100L}, {7, 0.060L, 0.0L}, {9, 0.110L, 0.100L}},
  };
  const entwurf::Szenariovergleich v = entwurf::SzenarienVergleichen(szenarien);
  ASSERT_EQ(v.zeilen.size(), 3u);
  EXPECT_EQ(v.zeilen[0].kanal, 4);
  EXPECT_FALSE(v.zeilen[0].werte[0].ueberlastet);  // Qg/Qv 1.0 is full, not above it
  EXPECT_TRUE(v.zeilen[0].werte[1].ueberlastet);
  EXPECT_EQ(v.zeilen[0].erstmals, 1);
  EXPECT_EQ(v.zeilen[1].werte[0].grad, 0.0L);  // a pipe without capacity
  EXPECT_EQ(v.zeilen[1].erstmals, -1);
  EXPECT_EQ(v.zeilen[2].erstmals, 1);
  EXPECT_EQ(v.ueberlastet, (std::vector<std::vector<int>>{{}, {4, 9}}));
  EXPECT_NEAR(static_cast<double>(v.groesste), 1.2, 1e-12);
  EXPECT_TRUE(entwurf::SzenarienVergleichen({}).zeilen.empty());
}

}  // namespace
}  // namespace kanalnetz::test
