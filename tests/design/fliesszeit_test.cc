// The flow-time method: a branched network worked by hand in the test's own
// arithmetic (Prandtl-Colebrook, the rain between two durations in ln D and
// ln hN, the ladder of diameters), and a flow-time project through the
// commands that must treat it as what it is: entwerfen, pruefen (not stale),
// nachrechnen (unchanged), csv, bericht (its comparison of both methods),
// szenarien (the return period varied, each reach's Qgesamt by hand),
// and the refusals of a rain that cannot be used, with nothing written.
#include "design/fliesszeit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "area/allgemein.h"
#include "design/netzentwurf.h"
#include "project/projekt.h"
#include "support/lauf.h"

namespace kanalnetz::test {
namespace {

namespace fs = std::filesystem;

// ---- The test's own arithmetic ------------------------------------------

constexpr double G = 9.80665, Nu = 1.31e-6, Kb = 0.0015;

// Full-flow velocity of Prandtl-Colebrook (m/s) and capacity (m³/s).
double Vvoll(double dn, double js) {
  const double w = std::sqrt(2 * G * dn * js);
  return -2 * std::log10(2.51 * Nu / (dn * w) + Kb / (3.71 * dn)) * w;
}
double Qvoll(double dn, double js) {
  return M_PI * dn * dn / 4 * Vvoll(dn, js);
}

// The rain of the test: KOSTRA-like depths of one cell for T = 5 a.
struct Stufe {
  double dauer, hoehe;
};
const std::vector<Stufe> Regen = {{5, 10.0}, {10, 14.0}, {15, 17.0}, {30, 21.5}, {60, 27.0}};

// r(D) in l/(s·ha) of the series `reihe`: hN linear in ln D and ln hN,
// then hN · 10 000 / (60 D).
double Spende(const std::vector<Stufe>& reihe, double d) {
  for (std::size_t i = 0; i + 1 < reihe.size(); ++i) {
    const Stufe& a = reihe[i];
    const Stufe& b = reihe[i + 1];
    if (d < a.dauer || d > b.dauer) continue;
    const double h =
        std::exp(std::log(a.hoehe) + std::log(d / a.dauer) / std::log(b.dauer / a.dauer) *
                                         std::log(b.hoehe / a.hoehe));
    return h * 10000 / (60 * d);
  }
  ADD_FAILURE() << "D = " << d << " min außerhalb der Reihe";
  return 0;
}
double Spende(double d) {
  return Spende(Regen, d);
}

std::vector<double> Leiter() {
  std::vector<double> mm;
  for (int d = 300; d <= 500; d += 50) mm.push_back(d);
  for (int d = 600; d <= 1000; d += 100) mm.push_back(d);
  for (int d = 1200; d <= 2000; d += 200) mm.push_back(d);
  return mm;
}

// One reach worked by hand: from the inflows' tf and reduced area, the
// first pass without a flow time of its own, each next one with the
// velocity of the diameter before, until the diameter stays.
struct VonHand {
  double tf, dauer, spende, flaeche, qr, dnMm;
};
VonHand Rechnen(double tfZu, double flaeche, double laenge, double js, double qtr) {
  VonHand h{};
  double eigen = 0, vorher = -1;
  for (int n = 0; n < 20; ++n) {
    h.tf = tfZu + eigen;
    h.dauer = 5 + h.tf;  // the Anlaufzeit of 5 min
    h.spende = Spende(h.dauer);
    h.flaeche = flaeche;
    h.qr = h.spende * flaeche / 1000;
    h.dnMm = 2000;
    for (double mm : Leiter())
      if (Qvoll(mm / 1000, js) >= qtr + h.qr) {
        h.dnMm = mm;
        break;
      }
    if (h.dnMm == vorher) return h;
    vorher = h.dnMm;
    eigen = laenge / Vvoll(h.dnMm / 1000, js) / 60;
  }
  ADD_FAILURE() << "von Hand nicht eingeschwungen";
  return h;
}

plan::KostraReihe Reihe() {
  plan::KostraReihe r;
  r.ausgabe = "KOSTRA-DWD-2020";
  r.zelle = 4711;
  r.jahre = 5;
  for (const Stufe& s : Regen)
    r.stufen.push_back({static_cast<int>(s.dauer), s.hoehe, s.hoehe * 10000 / (60 * s.dauer)});
  return r;
}

entwurf::Antworten Antwort(int nr, std::vector<int> zu, double laenge, double fl2, double fl3,
                           double gelO, double gelU, double jsPromille) {
  entwurf::Antworten a;
  a.Kanalnummer = static_cast<std::int16_t>(nr);
  a.AnzZufluesse = static_cast<std::int16_t>(zu.size());
  for (std::size_t j = 0; j < zu.size(); ++j)
    a.Zufluss[j + 1] = static_cast<std::int16_t>(zu[j]);
  a.Laenge = laenge;
  a.Fl2 = fl2;
  a.Fl3 = fl3;
  a.Fl4 = 0.0L;
  a.EW = 0.0L;
  a.Gel_o = gelO;
  a.Gel_u = gelU;
  a.Js = jsPromille;
  return a;
}

// Reaches 1 and 2 meet at the junction where reach 3 begins.
TEST(Fliesszeit, VerzweigtesNetzVonHand) {
  Projekt p;
  GebietsVorgaben(p);
  p.Psi[2] = 0.9L;
  p.Psi[3] = 0.5L;
  p.fliesszeit = Fliesszeitverfahren{Reihe(), 5.0L};
  const std::vector<entwurf::Antworten> antworten = {
      Antwort(1, {}, 140, 1.2, 0.8, 105.0, 104.0, 6.0),
      Antwort(2, {}, 60, 0.4, 0.3, 104.6, 104.0, 12.0),
      Antwort(3, {1, 2}, 180, 0.9, 0.5, 0, 103.0, 4.0),
  };
  std::vector<const entwurf::Antworten*> folge;
  for (const entwurf::Antworten& a : antworten) folge.push_back(&a);
  const entwurf::Entwurf e = entwurf::NetzEntwerfen(p, folge, true);
  ASSERT_TRUE(e.fehler.empty()) << e.fehler.front();
  EXPECT_TRUE(e.befunde.empty());

  const double a1 = 0.9 * 1.2 + 0.5 * 0.8, a2 = 0.9 * 0.4 + 0.5 * 0.3, a3 = 0.9 * 0.9 + 0.5 * 0.5;
  const VonHand h1 = Rechnen(0, a1, 140, 0.006, p.Kanaele(1).Qtr);
  const VonHand h2 = Rechnen(0, a2, 60, 0.012, p.Kanaele(2).Qtr);
  // The junction: the areas of both branches add, the longer flow time
  // counts.
  const VonHand h3 =
      Rechnen(std::max(h1.tf, h2.tf), a3 + a1 + a2, 180, 0.004, p.Kanaele(3).Qtr);

  const entwurf::Fliesszeiten f = entwurf::FliesszeitenRechnen(p);
  ASSERT_TRUE(f.fehler.empty());
  EXPECT_EQ(f.reihenfolge, (std::vector<int>{1, 2, 3}));
  const VonHand* hand[] = {nullptr, &h1, &h2, &h3};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE("Kanal " + std::to_string(i));
    const VonHand& h = *hand[i];
    const Kanal& k = p.Kanaele(i);
    const entwurf::Fliesswerte& w = f.werte.at(i);
    EXPECT_EQ(std::rint(k.DN * 1000), h.dnMm);
    EXPECT_NEAR(static_cast<double>(w.tf), h.tf, 1e-6 * h.tf);
    EXPECT_NEAR(static_cast<double>(w.dauer), h.dauer, 1e-6 * h.dauer);
    EXPECT_NEAR(static_cast<double>(w.spende), h.spende, 1e-6 * h.spende);
    EXPECT_NEAR(static_cast<double>(w.flaeche), h.flaeche, 1e-9);
    EXPECT_NEAR(static_cast<double>(k.maxQr), h.qr, 1e-6 * h.qr);
    EXPECT_NEAR(static_cast<double>(k.Qgesamt), k.Qtr + h.qr, 1e-6 * h.qr);
    EXPECT_LE(k.Qgesamt, k.Qvoll);
  }
  // The rain weakens downstream: reach 3 runs the longest.
  EXPECT_GT(h3.dauer, std::max(h1.dauer, h2.dauer));
  EXPECT_LT(h3.spende, std::min(h1.spende, h2.spende));
}

// A rain whose longest duration the flow time outgrows is refused.
TEST(Fliesszeit, RegenZuKurz) {
  Projekt p;
  GebietsVorgaben(p);
  plan::KostraReihe kurz = Reihe();
  kurz.stufen.resize(2);  // 5 and 10 min
  p.fliesszeit = Fliesszeitverfahren{kurz, 5.0L};
  // 2 km at a slope of 0.5 per mille run longer than 5 minutes.
  const entwurf::Antworten a = Antwort(1, {}, 2000, 1, 0, 105, 104, 0.5);
  const entwurf::Antworten* folge[] = {&a};
  const entwurf::Entwurf e = entwurf::NetzEntwerfen(p, folge, true);
  ASSERT_EQ(e.fehler.size(), 1u);
  EXPECT_EQ(e.fehler[0].rfind("Kanal 1: die Regendauer D = ", 0), 0u) << e.fehler[0];
  EXPECT_NE(e.fehler[0].find("über der längsten Dauer der Regenreihe (10 min)"),
            std::string::npos)
      << e.fehler[0];
}

// ---- Through the commands -------------------------------------------------

const std::string Tabelle =
    "Kanal;Zufluss1;Zufluss2;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\r\n"
    "1;;;120;0,8;0,4;0;105,0;103,8\r\n"
    "2;;;90;0,5;0,2;0,1;104,5;103,8\r\n"
    "3;1;2;150;0,6;0,3;0;;102,3\r\n";

// The published form: one file per duration, depths for T = 5 a.
void KostraSchreiben(const std::string& verzeichnis) {
  fs::create_directory(verzeichnis);
  for (const Stufe& s : Regen) {
    char name[64];
    std::snprintf(name, sizeof name, "/StatRR_KOSTRA-DWD-2020_D%05d.csv",
                  static_cast<int>(s.dauer));
    std::string hoehe = std::to_string(s.hoehe);
    hoehe.replace(hoehe.find('.'), 1, ",");
    SchreibeDatei(verzeichnis + name, "INDEX_RC;HN_005A\n4711;" + hoehe + "\n4712;1,0\n");
  }
}

const std::vector<std::string> Fliesszeitregen = {"--verfahren", "fliesszeit", "--kostra",
                                                  "kostra",      "--zelle",    "4711",
                                                  "--T",         "5"};

std::vector<std::string> Mit(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(FliesszeitBefehle, ProjektBleibtWasEsIst) {
  TempVerzeichnis tmp;
  KostraSchreiben("kostra");
  SchreibeDatei("netz.csv", Tabelle);
  const Ergebnis e = Kanalplan(Mit({"entwerfen", "fz", "netz.csv"}, Fliesszeitregen));
  ASSERT_NE(e.code, 2) << e.fehler;
  // Every reach line names tf, D and r; the project file keeps the method
  // and the depths of the series.
  for (const char* kanal : {"Kanal   1: ", "Kanal   2: ", "Kanal   3: "}) {
    const std::size_t an = e.ausgabe.find(kanal);
    ASSERT_NE(an, std::string::npos) << e.ausgabe;
    const std::string zeile = e.ausgabe.substr(an, e.ausgabe.find('\n', an) - an);
    EXPECT_NE(zeile.find(", tf "), std::string::npos) << zeile;
    EXPECT_NE(zeile.find(" min, D "), std::string::npos) << zeile;
    EXPECT_NE(zeile.find(" l/(s·ha)"), std::string::npos) << zeile;
  }
  const std::string projektdatei = LiesDatei("fz.kanalplan.json");
  EXPECT_NE(projektdatei.find("\"name\": \"fliesszeit\""), std::string::npos) << projektdatei;
  EXPECT_NE(projektdatei.find("\"hn\": 21.5"), std::string::npos) << projektdatei;
  // Without the KOSTRA files the project is computed all the same.
  fs::remove_all("kostra");
  const auto vorher = Dateien(".");

  const Ergebnis pruefen = Kanalplan({"pruefen", "fz"});
  EXPECT_EQ(pruefen.fehler, "");
  EXPECT_EQ(pruefen.ausgabe.find("veraltet"), std::string::npos) << pruefen.ausgabe;
  const Ergebnis nach = Kanalplan({"nachrechnen", "fz", "--ersetzen"});
  EXPECT_NE(nach.ausgabe.find("Nachgerechnet: 3 Kanäle, keiner geändert"), std::string::npos)
      << nach.ausgabe << nach.fehler;
  const auto danach = Dateien(".");
  EXPECT_EQ(danach.at("fz.SEQ"), vorher.at("fz.SEQ"));
  EXPECT_EQ(danach.at("fz.DAT"), vorher.at("fz.DAT"));

  // csv: the method's columns after the fields.
  const Ergebnis csv = Kanalplan({"csv", "fz"});
  const std::string kopf = csv.ausgabe.substr(0, csv.ausgabe.find("\r\n"));
  EXPECT_NE(kopf.find(";tf [min];D [min];rD [l/(s*ha)]"), std::string::npos) << kopf;

  // The document: the rain table, the flow times and both methods.
  const Ergebnis bericht = Kanalplan({"bericht", "fz", "-o", "fz.html"});
  ASSERT_EQ(bericht.code, 0) << bericht.fehler;
  const std::string html = LiesDatei("fz.html");
  EXPECT_NE(html.find("Fließzeitverfahren</h2>"), std::string::npos);
  const std::size_t vergleich = html.find("Vergleich der Verfahren</h2>");
  ASSERT_NE(vergleich, std::string::npos);
  const std::string kapitel = html.substr(vergleich, html.find("</table>", vergleich) - vergleich);
  EXPECT_NE(kapitel.find("Zeitbeiwertverfahren"), std::string::npos);
  for (const char* zeile : {"<tr><td>1</td>", "<tr><td>2</td>", "<tr><td>3</td>"})
    EXPECT_NE(kapitel.find(zeile), std::string::npos) << zeile;
  EXPECT_NE(html.find("<tr><td>30</td><td>21,5</td>"), std::string::npos);
  // The method chapter tells the reviewer the method the network is
  // designed by, not the time coefficient's rain.
  const std::size_t verfahren = html.find("Verfahren und Grenzen</h2>");
  ASSERT_NE(verfahren, std::string::npos);
  const std::string methode = html.substr(verfahren, html.find("</p>", verfahren) - verfahren);
  EXPECT_NE(methode.find("Das Netz ist nach dem Fließzeitverfahren bemessen (Kapitel 4): der "
                         "maßgebende Regenabfluss maxQr ist die Regenspende r(D, T)"),
            std::string::npos)
      << methode;
  EXPECT_EQ(methode.find("Zeitbeiwert nach Reinhold"), std::string::npos) << methode;

  // r15 and n take no part in the method: their scenarios are refused.
  const Ergebnis szenarien = Kanalplan({"szenarien", "fz", "--r15", "100,150"});
  EXPECT_EQ(szenarien.code, 2);
  EXPECT_NE(szenarien.fehler.find("nach dem Fließzeitverfahren bemessen"), std::string::npos)
      << szenarien.fehler;

  // Named back to the time coefficient, the same stored pipes carry other
  // flows, and the project forgets its rain.
  const Ergebnis zurueck =
      Kanalplan({"nachrechnen", "fz", "--ersetzen", "--verfahren", "zeitbeiwert"});
  EXPECT_NE(zurueck.ausgabe.find("Qgesamt"), std::string::npos) << zurueck.ausgabe;
  EXPECT_EQ(LiesDatei("fz.kanalplan.json").find("fliesszeit"), std::string::npos);
  EXPECT_EQ(Kanalplan({"pruefen", "fz"}).ausgabe.find("veraltet"), std::string::npos);
}

TEST(FliesszeitBefehle, Ablehnungen) {
  struct Fall {
    const char* was;
    std::vector<std::string> optionen;
    std::string dateiname, inhalt;  // one KOSTRA table beside the 5-minute one
    std::string meldung;
  };
  const std::string d05 = "kostra/StatRR_KOSTRA-DWD-2020_D00005.csv";
  const std::string d10 = "kostra/StatRR_KOSTRA-DWD-2020_D00010.csv";
  const std::string kopf = "INDEX_RC;HN_005A\n";
  const std::vector<std::string> regen = {"--verfahren", "fliesszeit", "--kostra", "kostra"};
  const Fall faelle[] = {
      {"ohne Zelle", Mit(regen, {"--T", "5"}), d10, kopf + "4711;14,0\n",
       "--kostra QUELLE, --zelle INDEX_RC und --T J"},
      {"ohne T", Mit(regen, {"--zelle", "4711"}), d10, kopf + "4711;14,0\n",
       "--kostra QUELLE, --zelle INDEX_RC und --T J"},
      {"Zelle fehlt", Mit(regen, {"--zelle", "4711", "--T", "5"}), d10, kopf + "4712;14,0\n",
       d10 + ": Die Zelle 4711 steht nicht in der Tabelle."},
      {"eine Dauer", Mit(regen, {"--zelle", "4711", "--T", "5"}), "", "",
       "mindestens zwei Dauern"},
      {"ohne Wert", Mit(regen, {"--zelle", "4711", "--T", "5"}), d10, kopf + "4711;-99,9\n",
       d10 + ": Die Zelle 4711 hat für D = 10 min und T = 5 a keinen Wert (-99,9)."},
      {"Verfahren unbekannt", {"--verfahren", "zeit"}, "", "",
       "--verfahren \"zeit\" ist kein Verfahren: zeitbeiwert oder fliesszeit."},
      {"Regen ohne Verfahren", {"--kostra", "kostra", "--zelle", "4711", "--T", "5"}, "", "",
       "--kostra gilt nur mit --verfahren fliesszeit."},
      {"Anlaufzeit unter der Reihe", Mit(regen, {"--zelle", "4711", "--T", "5", "--anlaufzeit", "3"}),
       d10, kopf + "4711;14,0\n",
       "Die Anlaufzeit 3.0 min liegt unter der kürzesten Dauer der Regenreihe (5 min)."},
      {"Regen reicht nicht", Mit(regen, {"--zelle", "4711", "--T", "5", "--anlaufzeit", "9"}),
       d10, kopf + "4711;14,0\n", "über der längsten Dauer der Regenreihe (10 min)"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    TempVerzeichnis tmp;
    fs::create_directory("kostra");
    SchreibeDatei(d05, kopf + "4711;10,0\n");
    if (!f.dateiname.empty()) SchreibeDatei(f.dateiname, f.inhalt);
    SchreibeDatei("netz.csv", Tabelle);
    const auto vorher = Verzeichnisinhalt(".");
    const Ergebnis e = Kanalplan(Mit({"entwerfen", "fz", "netz.csv"}, f.optionen));
    EXPECT_EQ(e.code, 2);
    EXPECT_NE(e.fehler.find(f.meldung), std::string::npos) << e.fehler;
    EXPECT_EQ(e.ausgabe, "");
    EXPECT_EQ(Verzeichnisinhalt("."), vorher);
  }
}

// ---- Scenarios of the return period -------------------------------------

// The depths of cell 4711 for T = 1, 2, 5 and 10 a (the 5-year one is the
// design rain above), duration by duration as in Regen.
const std::vector<int> Jahre = {1, 2, 5, 10};
const std::vector<std::vector<Stufe>> Reihen = {
    {{5, 6.5}, {10, 9.2}, {15, 11.0}, {30, 14.0}, {60, 17.5}},
    {{5, 8.0}, {10, 11.3}, {15, 13.6}, {30, 17.3}, {60, 21.6}},
    Regen,
    {{5, 13.0}, {10, 18.2}, {15, 22.1}, {30, 28.0}, {60, 35.1}},
};

std::string Komma(double x) {
  std::string t = std::to_string(x);
  t.replace(t.find('.'), 1, ",");
  return t;
}

// The published form, one file per duration, each with a column of depths
// for every return period; cell 4712 beside it.
void KostraJahreSchreiben(const std::string& verzeichnis) {
  fs::create_directory(verzeichnis);
  for (std::size_t d = 0; d < Regen.size(); ++d) {
    char name[64];
    std::snprintf(name, sizeof name, "/StatRR_KOSTRA-DWD-2020_D%05d.csv",
                  static_cast<int>(Regen[d].dauer));
    std::string kopf = "INDEX_RC", zeile = "4711", andere = "4712";
    for (std::size_t t = 0; t < Jahre.size(); ++t) {
      char spalte[16];
      std::snprintf(spalte, sizeof spalte, ";HN_%03dA", Jahre[t]);
      kopf += spalte;
      zeile += ";" + Komma(Reihen[t][d].hoehe);
      andere += ";1,0";
    }
    SchreibeDatei(verzeichnis + name, kopf + "\n" + zeile + "\n" + andere + "\n");
  }
}

// The pipes given, no dry-weather flow: each scenario's Qgesamt is the
// storm runoff r(D, T) · Σ (Psi · area) alone, and the flow times follow
// from the pipes, whatever the rain.
const std::string Rohrtabelle =
    "Kanal;Zufluss1;Zufluss2;Laenge;Fl2;Fl3;Fl4;EW;Qsg;Gel_o;Gel_u;Js;DN\r\n"
    "1;;;120;0,8;0,4;0;0;0;105,0;103,8;8;400\r\n"
    "2;;;90;0,5;0,2;0,1;0;0;104,5;103,8;6;350\r\n"
    "3;1;2;150;0,6;0,3;0;0;0;;102,3;5;600\r\n";

double CsvZahl(std::string feld) {
  if (!feld.empty() && feld.back() == '!') feld.pop_back();
  std::replace(feld.begin(), feld.end(), ',', '.');
  return std::stod(feld);
}

std::vector<std::string> CsvFelder(const std::string& zeile) {
  std::vector<std::string> f;
  for (std::size_t a = 0;;) {
    const std::size_t e = zeile.find(';', a);
    f.push_back(zeile.substr(a, e == std::string::npos ? std::string::npos : e - a));
    if (e == std::string::npos) return f;
    a = e + 1;
  }
}

std::vector<std::vector<std::string>> CsvZeilen(const std::string& csv) {
  std::vector<std::vector<std::string>> zeilen;
  for (std::size_t a = 0; a < csv.size();) {
    const std::size_t e = csv.find("\r\n", a);
    zeilen.push_back(CsvFelder(csv.substr(a, e - a)));
    a = e == std::string::npos ? csv.size() : e + 2;
  }
  return zeilen;
}

// A reach of Rohrtabelle worked by hand: its flow time from its given
// pipe, D = 5 min + tf, the areas of all reaches upstream.
struct Haltung {
  const char* kanal;
  double dauer, flaeche, qvoll;  // min, ha, l/s
};
std::vector<Haltung> Haltungen() {
  Projekt p;
  GebietsVorgaben(p);
  const double a1 = p.Psi[2] * 0.8 + p.Psi[3] * 0.4;
  const double a2 = p.Psi[2] * 0.5 + p.Psi[3] * 0.2 + p.Psi[4] * 0.1;
  const double a3 = p.Psi[2] * 0.6 + p.Psi[3] * 0.3 + a1 + a2;
  const double tf1 = 120 / Vvoll(0.40, 0.008) / 60;
  const double tf2 = 90 / Vvoll(0.35, 0.006) / 60;
  const double tf3 = std::max(tf1, tf2) + 150 / Vvoll(0.60, 0.005) / 60;
  return {
      {"1", 5 + tf1, a1, 1000 * Qvoll(0.40, 0.008)},
      {"2", 5 + tf2, a2, 1000 * Qvoll(0.35, 0.006)},
      {"3", 5 + tf3, a3, 1000 * Qvoll(0.60, 0.005)},
  };
}

class FliesszeitSzenarien : public testing::Test {
 protected:
  void SetUp() override {
    KostraJahreSchreiben("kostra");
    SchreibeDatei("netz.csv", Rohrtabelle);
    const Ergebnis e = Kanalplan(Mit({"entwerfen", "fz", "netz.csv"}, Fliesszeitregen));
    ASSERT_NE(e.code, 2) << e.fehler;
  }
  TempVerzeichnis tmp_;
};

// Each reach worked by hand: its flow time from the given pipes, D = 5 min
// + tf, the rain of each T at D, and the areas of all reaches upstream.
TEST_F(FliesszeitSzenarien, QgesamtJeWiederkehrzeitVonHand) {
  const Ergebnis e = Kanalplan({"szenarien", "fz", "--kostra", "kostra", "--T", "1,2,5",
                                "-o", "s.csv"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  const std::vector<std::vector<std::string>> zeilen = CsvZeilen(LiesDatei("s.csv"));
  ASSERT_EQ(zeilen.size(), 4u);
  EXPECT_EQ(zeilen[0], (std::vector<std::string>{
                           "Kanal", "Haltung", "T = 1 a Qgesamt [l/s]", "T = 1 a Qg/Qv [-]",
                           "T = 2 a Qgesamt [l/s]", "T = 2 a Qg/Qv [-]", "T = 5 a Qgesamt [l/s]",
                           "T = 5 a Qg/Qv [-]", "erstmals überlastet"}));

  const std::vector<Haltung> haltungen = Haltungen();
  for (std::size_t k = 0; k < 3; ++k) {
    const Haltung& h = haltungen[k];
    const std::vector<std::string>& zeile = zeilen[k + 1];
    SCOPED_TRACE(std::string("Kanal ") + h.kanal);
    ASSERT_EQ(zeile.size(), 9u);
    EXPECT_EQ(zeile[0], h.kanal);
    std::string erstmals;
    for (std::size_t t = 0; t < 3; ++t) {
      SCOPED_TRACE("T = " + std::to_string(Jahre[t]));
      const double qgesamt = Spende(Reihen[t], h.dauer) * h.flaeche;  // l/s
      const std::string& grad = zeile[3 + 2 * t];
      EXPECT_NEAR(CsvZahl(zeile[2 + 2 * t]), qgesamt, 0.006);
      EXPECT_NEAR(CsvZahl(grad), qgesamt / h.qvoll, 0.0006);
      EXPECT_EQ(grad.back() == '!', qgesamt > h.qvoll) << grad;
      if (erstmals.empty() && qgesamt > h.qvoll) erstmals = "T = " + std::to_string(Jahre[t]) + " a";
    }
    EXPECT_EQ(zeile[8], erstmals);
  }

  // The project's own T is the project; nothing of it is written.
  const std::vector<std::vector<std::string>> gespeichert = CsvZeilen(Kanalplan({"csv", "fz"}).ausgabe);
  const std::size_t qg = static_cast<std::size_t>(
      std::find(gespeichert[0].begin(), gespeichert[0].end(), "Qgesamt [l/s]") -
      gespeichert[0].begin());
  ASSERT_LT(qg, gespeichert[0].size());
  for (std::size_t k = 1; k <= 3; ++k) EXPECT_EQ(zeilen[k][6], gespeichert[k][qg]);
  EXPECT_EQ(Kanalplan({"pruefen", "fz"}).ausgabe.find("veraltet"), std::string::npos);
  EXPECT_NE(LiesDatei("fz.kanalplan.json").find("\"wiederkehrzeit\": 5"), std::string::npos);
}

// --zelle, given, is the cell read; the text and the document name the
// scenarios by their T and the method they are computed by.
TEST_F(FliesszeitSzenarien, ZelleTextUndBericht) {
  const Ergebnis eigene = Kanalplan({"szenarien", "fz", "--kostra", "kostra", "--T", "1,10"});
  ASSERT_EQ(eigene.code, 0) << eigene.fehler;
  EXPECT_NE(eigene.ausgabe.find("Szenarien von fz: T = 1 a; T = 10 a\n"), std::string::npos);
  EXPECT_NE(eigene.ausgabe.find("T = 1 a: keiner von 3 Kanälen überlastet.\n"), std::string::npos)
      << eigene.ausgabe;
  EXPECT_NE(eigene.ausgabe.find("T = 10 a: 3 von 3 Kanälen überlastet: 1, 2, 3.\n"),
            std::string::npos)
      << eigene.ausgabe;
  // Cell 4712 has 1 mm at every duration: r = 10 000 / (60 D).
  const Ergebnis andere =
      Kanalplan({"szenarien", "fz", "--kostra", "kostra", "--zelle", "4712", "--T", "1", "-o",
                 "a.csv"});
  ASSERT_EQ(andere.code, 0) << andere.fehler;
  const std::vector<std::vector<std::string>> zeilen = CsvZeilen(LiesDatei("a.csv"));
  ASSERT_EQ(zeilen.size(), 4u);
  const std::vector<Haltung> haltungen = Haltungen();
  for (std::size_t k = 0; k < 3; ++k)
    EXPECT_NEAR(CsvZahl(zeilen[k + 1][2]), 10000 / (60 * haltungen[k].dauer) * haltungen[k].flaeche,
                0.006)
        << haltungen[k].kanal;

  const Ergebnis bericht = Kanalplan(
      {"bericht", "fz", "-o", "fz.html", "--szenarien", "--kostra", "kostra", "--T", "1,2,5"});
  ASSERT_EQ(bericht.code, 0) << bericht.fehler;
  const std::string html = LiesDatei("fz.html");
  for (const char* t : {"T = 1 a", "T = 2 a", "T = 5 a"})
    EXPECT_NE(html.find(std::string("<th colspan=\"2\">") + t + "</th>"), std::string::npos) << t;
  EXPECT_NE(html.find("mit dem Fließzeitverfahren des Entwurfs"), std::string::npos);
  EXPECT_EQ(html.find("Zeitbeiwertverfahren des Entwurfs"), std::string::npos);
}

// --bemessen S designs the network for the rain of S as nachrechnen
// --bemessen does with that rain, and the new project keeps it.
TEST_F(FliesszeitSzenarien, BemessenAlsNeuesProjekt) {
  const Ergebnis e = Kanalplan(
      {"szenarien", "fz", "--kostra", "kostra", "--T", "5,10", "--bemessen", "10", "-o", "neu"});
  ASSERT_LT(e.code, 2) << e.fehler;
  EXPECT_NE(e.ausgabe.find("Bemessen für T = 10 a:\n"), std::string::npos) << e.ausgabe;
  EXPECT_NE(e.ausgabe.find("neu bemessen"), std::string::npos) << e.ausgabe;
  const Ergebnis c = Kanalplan({"nachrechnen", "fz", "--bemessen", "-o", "c", "--verfahren",
                                "fliesszeit", "--kostra", "kostra", "--zelle", "4711", "--T", "10"});
  ASSERT_LT(c.code, 2) << c.fehler;
  EXPECT_EQ(LiesDatei("neu.SEQ"), LiesDatei("c.SEQ"));
  EXPECT_EQ(LiesDatei("neu.DAT"), LiesDatei("c.DAT"));
  EXPECT_EQ(LiesDatei("neu.kanalplan.json"), LiesDatei("c.kanalplan.json"));
  EXPECT_NE(LiesDatei("neu.kanalplan.json").find("\"wiederkehrzeit\": 10"), std::string::npos);
  EXPECT_EQ(Kanalplan({"pruefen", "neu"}).ausgabe.find("veraltet"), std::string::npos);
}

TEST_F(FliesszeitSzenarien, Ablehnungen) {
  // A series that starts after the Anlaufzeit, and one that ends before
  // the longest flow time of the network (D = 7 min, below reach 3's).
  fs::create_directory("spaet");
  SchreibeDatei("spaet/StatRR_KOSTRA-DWD-2020_D00010.csv", "INDEX_RC;HN_001A\n4711;9,2\n");
  SchreibeDatei("spaet/StatRR_KOSTRA-DWD-2020_D00015.csv", "INDEX_RC;HN_001A\n4711;11,0\n");
  SchreibeDatei("kurz.csv", "INDEX_RC;D;HN_001A\n4711;5;6,5\n4711;7;7,8\n");
  struct Fall {
    const char* was;
    std::vector<std::string> aufruf;
    std::string meldung;
  };
  const std::vector<std::string> sz = {"szenarien", "fz"};
  const Fall faelle[] = {
      {"r15", Mit(sz, {"--r15", "100,150"}), "r15 und n wirken darin nicht"},
      {"n", Mit(sz, {"--n", "0.5,1"}), "r15 und n wirken darin nicht"},
      {"r15 im Bericht", {"bericht", "fz", "--szenarien", "--r15", "100"},
       "r15 und n wirken darin nicht"},
      {"ohne T", Mit(sz, {"--kostra", "kostra"}),
       "brauchen --kostra QUELLE und --T 1,2,...; ohne --zelle gilt die Zelle des Projekts (4711)"},
      {"T nicht in der Tabelle", Mit(sz, {"--kostra", "kostra", "--T", "1,3"}),
       "kostra/StatRR_KOSTRA-DWD-2020_D00005.csv: Die Tabelle hat keine Wiederkehrzeit T = 3 a."},
      {"Zelle nicht in der Tabelle", Mit(sz, {"--kostra", "kostra", "--zelle", "9999", "--T", "1"}),
       "Die Zelle 9999 steht nicht in der Tabelle."},
      {"Zelle keine Zahl", Mit(sz, {"--kostra", "kostra", "--zelle", "x", "--T", "1"}),
       "--zelle \"x\" ist keine Zellennummer."},
      {"T keine Zahl", Mit(sz, {"--kostra", "kostra", "--T", "1,zwei"}),
       "--T \"zwei\" ist keine Wiederkehrzeit in Jahren."},
      {"Quelle fehlt", Mit(sz, {"--kostra", "fehlt", "--T", "1"}), "Die Tabelle fehlt"},
      {"Anlaufzeit vor der Reihe", Mit(sz, {"--kostra", "spaet", "--T", "1"}),
       "T = 1 a: Die Anlaufzeit 5.0 min liegt unter der kürzesten Dauer der Regenreihe (10 min)."},
      {"Reihe kürzer als das Netz", Mit(sz, {"--kostra", "kurz.csv", "--T", "1"}),
       "Kanal 3: die Regendauer D = "},
      {"Bemessen ohne Szenario", Mit(sz, {"--kostra", "kostra", "--T", "1,2", "--bemessen", "5",
                                          "-o", "neu"}),
       "--bemessen 5 ist keins der Szenarien."},
  };
  const auto vorher = Dateien(".");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const Ergebnis e = Kanalplan(f.aufruf);
    EXPECT_EQ(e.code, 2);
    EXPECT_NE(e.fehler.find(f.meldung), std::string::npos) << e.fehler;
    EXPECT_EQ(e.ausgabe, "");
    EXPECT_EQ(Dateien("."), vorher);
  }
}

}  // namespace
}  // namespace kanalnetz::test
