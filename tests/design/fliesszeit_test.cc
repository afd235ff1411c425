// The flow-time method: a branched network worked by hand in the test's own
// arithmetic (Prandtl-Colebrook, the rain between two durations in ln D and
// ln hN, the ladder of diameters), and a flow-time project through the
// commands that must treat it as what it is: entwerfen, pruefen (not stale),
// nachrechnen (unchanged), csv, bericht (its comparison of both methods),
// and the refusals of a rain that cannot be used, with nothing written.
#include "design/fliesszeit.h"

#include <gtest/gtest.h>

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

// r(D) in l/(s·ha): hN linear in ln D and ln hN, then hN · 10 000 / (60 D).
double Spende(double d) {
  for (std::size_t i = 0; i + 1 < Regen.size(); ++i) {
    const Stufe& a = Regen[i];
    const Stufe& b = Regen[i + 1];
    if (d < a.dauer || d > b.dauer) continue;
    const double h =
        std::exp(std::log(a.hoehe) + std::log(d / a.dauer) / std::log(b.dauer / a.dauer) *
                                         std::log(b.hoehe / a.hoehe));
    return h * 10000 / (60 * d);
  }
  ADD_FAILURE() << "D = " << d << " min außerhalb der Reihe";
  return 0;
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

}  // namespace
}  // namespace kanalnetz::test
