// The EPA SWMM 5 model of a design and the reading of SWMM's report. The
// model is checked section by section against values worked by hand from
// the rules of the export (a junction at the lowest invert of its pipes, as
// deep as its ground, an invert the crown less DN, the inflow at a reach's
// upper manhole its Qgesamt less its inflows'); the reader against reports
// the engine wrote for models of this exporter. Where the engine is on the
// machine (KANALPLAN_SWMM, or runswmm or swmm5 on PATH), the exported
// worked example and a seven-reach network are run by it.
#include "exchange/swmm.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "files/fremdprogramm.h"
#include "network/netz.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "register/projektdatei.h"
#include "support/entwurfsnetz.h"
#include "support/lauf.h"
#include "support/netzfixture.h"
#include "support/svgbild.h"

namespace kanalnetz::test {
namespace {

const std::string Daten = std::string(KANALNETZ_QUELLEN) + "/tests/exchange/swmm/";

// The lines of a section, without its comment lines.
std::vector<std::vector<std::string>> Abschnitt(const std::string& inp, const std::string& name) {
  std::vector<std::vector<std::string>> zeilen;
  std::size_t a = inp.find("[" + name + "]\n");
  if (a == std::string::npos) return zeilen;
  a = inp.find('\n', a) + 1;
  while (a < inp.size() && inp[a] != '[') {
    std::size_t e = inp.find('\n', a);
    std::string z = inp.substr(a, e - a);
    a = e + 1;
    if (z.empty() || z[0] == ';') continue;
    std::vector<std::string> w;
    std::size_t p = 0;
    while (p < z.size()) {
      while (p < z.size() && z[p] == ' ') ++p;
      std::size_t q = z.find(' ', p);
      if (q == std::string::npos) q = z.size();
      if (q > p) w.push_back(z.substr(p, q - p));
      p = q;
    }
    zeilen.push_back(w);
  }
  return zeilen;
}

std::string Zahl(long double x, int stellen) {
  char t[64];
  std::snprintf(t, sizeof t, "%.*Lf", stellen, x);
  return t;
}

// The worked example of the reach dialogue designed from its table: reach
// 1 (1 ha of class II, ground 101.00 to 100.00) and reach 2 below it (2 ha
// of class III, to 99.00), 50 m each.
void Rechenbeispiel() {
  SchreibeDatei("beispiel.csv",
                "Kanal;Zufluss1;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n1;;50;1;0;0;101;100\n"
                "2;1;50;0;2;0;;99\n");
  ASSERT_EQ(Kanalplan({"entwerfen", "netz", "beispiel.csv"}).code, 0);
}

TEST(SwmmExport, AbschnitteUndFelderAmRechenbeispiel) {
  TempVerzeichnis dir;
  Rechenbeispiel();
  Ergebnis e = Kanalplan({"swmm", "netz", "-o", "netz.inp", "--titel", "Musterstraße"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  EXPECT_NE(e.fehler.find("Schachtnamen aus den Kanalnummern gebildet"), std::string::npos);
  const std::string inp = LiesDatei("netz.inp");
  // The sections in their order.
  std::size_t vorher = 0;
  for (const char* a : {"[TITLE]", "[OPTIONS]", "[REPORT]", "[JUNCTIONS]", "[OUTFALLS]",
                        "[CONDUITS]", "[XSECTIONS]", "[INFLOWS]"}) {
    const std::size_t p = inp.find(std::string("\n") + a + "\n");
    ASSERT_NE(p == std::string::npos && inp.rfind(a, 0) != 0, true) << a;
    const std::size_t an = inp.rfind(a, 0) == 0 ? 0 : p;
    EXPECT_GE(an, vorher) << a;
    vorher = an;
  }
  EXPECT_EQ(inp.find("[COORDINATES]"), std::string::npos);  // no places in the project
  EXPECT_NE(inp.find("Projekt netz\nMusterstraße\n"), std::string::npos);

  std::map<std::string, std::string> optionen;
  for (const auto& z : Abschnitt(inp, "OPTIONS")) optionen[z.at(0)] = z.at(1);
  EXPECT_EQ(optionen["FLOW_UNITS"], "LPS");
  EXPECT_EQ(optionen["FLOW_ROUTING"], "DYNWAVE");
  EXPECT_EQ(optionen["LINK_OFFSETS"], "ELEVATION");
  EXPECT_EQ(optionen["END_TIME"], "01:00:00");  // 100 m at about 2 m/s: one hour
  EXPECT_EQ(optionen["REPORT_STEP"], "00:05:00");
  // The routing step: the shorter wave time, 50 / (vvoll + √(9.81 · DN)),
  // is some 11 s; at most 1 s.
  EXPECT_EQ(optionen["ROUTING_STEP"], "1.0");
  // Against the swing of a flat run, stated in the model.
  EXPECT_EQ(optionen["NORMAL_FLOW_LIMITED"], "BOTH");
  EXPECT_EQ(optionen["INERTIAL_DAMPING"], "PARTIAL");
  EXPECT_EQ(optionen.count("INFILTRATION"), 0u);  // no rain in the steady model
  for (const auto& z : Abschnitt(inp, "REPORT"))
    if (z.at(0) == "INPUT") {
      EXPECT_EQ(z.at(1), "YES");
    }

  plan::ProjektLesen("netz", Dialogprojekt());
  const Kanal& k1 = Kanaele(1);
  const Kanal& k2 = Kanaele(2);
  // Reach 1 without inflows: its crown 2.20 m below 101.00, DN 300, so the
  // upper manhole S1 lies at 98.50 and is 2.50 m deep. Its slope runs to
  // 2.20 m below 100.00: the lower invert 97.50.
  const auto junctions = Abschnitt(inp, "JUNCTIONS");
  ASSERT_EQ(junctions.size(), 2u);
  EXPECT_EQ(junctions[0], (std::vector<std::string>{"S1", "98.500", "2.500", "0", "0", "0"}));
  // S2: the lower of reach 1's lower invert and reach 2's upper one, as
  // deep as the ground of 100.00 above it.
  const long double sohle2 = std::min(97.5L, k2.Rohr_o.wert() - k2.DN.wert());
  EXPECT_EQ(junctions[1], (std::vector<std::string>{"S2", Zahl(sohle2, 3), Zahl(100.0L - sohle2, 3),
                                                    "0", "0", "0"}));
  const auto outfalls = Abschnitt(inp, "OUTFALLS");
  ASSERT_EQ(outfalls.size(), 1u);
  // The outlet at the normal depth of its reach, the design's assumption.
  EXPECT_EQ(outfalls[0], (std::vector<std::string>{"A2", Zahl(k2.Rohr_u.wert() - k2.DN.wert(), 3),
                                                   "NORMAL", "NO"}));

  const auto conduits = Abschnitt(inp, "CONDUITS");
  ASSERT_EQ(conduits.size(), 2u);
  EXPECT_EQ(conduits[0][0], "1");
  EXPECT_EQ(conduits[0][1], "S1");
  EXPECT_EQ(conduits[0][2], "S2");
  EXPECT_EQ(conduits[0][3], "50.000");
  EXPECT_EQ(conduits[0][5], "98.500");
  EXPECT_EQ(conduits[0][6], "97.500");
  EXPECT_EQ(conduits[1][2], "A2");
  // Manning's n for the same full flow over the fall as written:
  // n = (DN/4)^(2/3) · √(fall / L) / vvoll, with at least five significant
  // digits.
  for (int i : {1, 2}) {
    const Kanal& k = Kanaele(i);
    const auto& c = conduits[static_cast<std::size_t>(i - 1)];
    const long double fall = std::strtold(c[5].c_str(), nullptr) - std::strtold(c[6].c_str(), nullptr);
    const long double n = std::pow(k.DN.wert() / 4, 2.0L / 3) *
                          std::sqrt(fall / k.Laenge.wert()) / k.vvoll.wert();
    const std::string text = c[4];
    EXPECT_NEAR(std::strtold(text.c_str(), nullptr), n, n * 1e-5L) << text;
    EXPECT_GE(text.size() - text.find_first_not_of("0."), 5u) << text;
  }
  const auto xsections = Abschnitt(inp, "XSECTIONS");
  EXPECT_EQ(xsections[0], (std::vector<std::string>{"1", "CIRCULAR", "0.300", "0", "0", "0", "1"}));
  // The inflows: reach 1's Qgesamt at S1, reach 2's less reach 1's at S2.
  const auto inflows = Abschnitt(inp, "INFLOWS");
  ASSERT_EQ(inflows.size(), 2u);
  EXPECT_EQ(inflows[0], (std::vector<std::string>{"S1", "FLOW", "\"\"", "FLOW", "1.0", "1.0",
                                                  Zahl(k1.Qgesamt.wert() * 1000, 3)}));
  EXPECT_EQ(inflows[1][6], Zahl((k2.Qgesamt.wert() - k1.Qgesamt.wert()) * 1000, 3));

  // The outlet's boundary as chosen: free, normal, or a fixed water level
  // in m (the decimal comma or point).
  struct Auslass {
    const char* wahl;
    std::vector<std::string> felder;  // after the name and the invert
  };
  for (const Auslass& f : {Auslass{"frei", {"FREE", "NO"}}, Auslass{"normal", {"NORMAL", "NO"}},
                           Auslass{"96,8", {"FIXED", "96.800", "NO"}},
                           Auslass{"97.25", {"FIXED", "97.250", "NO"}}}) {
    Ergebnis e = Kanalplan({"swmm", "netz", "--auslass", f.wahl});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const auto felder = Abschnitt(e.ausgabe, "OUTFALLS").at(0);
    EXPECT_EQ(std::vector<std::string>(felder.begin() + 2, felder.end()), f.felder) << f.wahl;
  }
  EXPECT_EQ(Kanalplan({"swmm", "netz", "--auslass", "tief"}).code, 2);
}

// The model of a network set in memory: reaches 1 and 2 flow into 3.
class Modell : public testing::Test {
 protected:
  void SetUp() override {
    ProjektZuruecksetzen();
    AnzahlKanaele = 3;
    for (int i = 1; i <= 3; ++i) {
      Kanal& k = Kanaele(i);
      k.Laenge = Float48(50.0L);
      k.Fl2 = Float48(1.0L);
      k.DN = Float48(0.3L);
      k.Js = Float48(0.01L);
      k.vvoll = Float48(1.5L);
      k.Qvoll = Float48(0.1L);
      k.Qgesamt = Float48(0.05L);
      k.Gel_o = Float48(101.0L);
      k.Gel_u = Float48(100.0L);
    }
    Kanaele(3).AnzZufluesse = 2;
    Kanaele(3).Zufluss[1] = 1;
    Kanaele(3).Zufluss[2] = 2;
    Kanaele(1).Rohr_u = Float48(100.0L);  // invert 99.70
    Kanaele(2).Rohr_u = Float48(100.2L);  // invert 99.90
    Kanaele(3).DN = Float48(0.5L);
    Kanaele(3).Rohr_o = Float48(100.5L);  // invert 100.00
    Kanaele(3).Rohr_u = Float48(100.0L);
    Kanaele(1).Rohr_o = Float48(100.5L);
    Kanaele(2).Rohr_o = Float48(100.7L);
  }
};

// A junction lies at the lowest invert of its pipes: reach 1 arrives at
// 99.70, lower than reach 2 (99.90) and reach 3 leaving at 100.00.
TEST_F(Modell, KnotenAufDerTiefstenSohle) {
  plan::SwmmModell m = plan::SwmmSchreiben(Dialogprojekt(), {}, {"netz", ""});
  ASSERT_TRUE(m.fehler.empty());
  for (const auto& z : Abschnitt(m.inp, "JUNCTIONS"))
    if (z[0] == "S3") {
      EXPECT_EQ(z[1], "99.700");
      EXPECT_EQ(z[2], "1.300");  // up to the ground of 101.00 of reach 3
    }
}

// A run longer than a day moves on through the calendar: reaches 1 and 3
// at 0.0005 m/s take 100 000 s each, so twice the longest flow time is
// 400 000 s, 112 whole hours: the end on 5 January at 16:00, the reported
// half from 3 January at 08:00.
TEST_F(Modell, LangerLaufUeberMehrereTage) {
  for (int i : {1, 2, 3}) Kanaele(i).vvoll = Float48(0.0005L);
  plan::SwmmModell m = plan::SwmmSchreiben(Dialogprojekt(), {}, {"netz", ""});
  ASSERT_TRUE(m.fehler.empty());
  EXPECT_EQ(m.dauerStunden, 112.0L);
  std::map<std::string, std::string> o;
  for (const auto& z : Abschnitt(m.inp, "OPTIONS")) o[z[0]] = z[1];
  EXPECT_EQ(o["START_DATE"], "01/01/2000");
  EXPECT_EQ(o["REPORT_START_DATE"], "01/03/2000");
  EXPECT_EQ(o["REPORT_START_TIME"], "08:00:00");
  EXPECT_EQ(o["END_DATE"], "01/05/2000");
  EXPECT_EQ(o["END_TIME"], "16:00:00");
}

// A reach that carries less than its inflows together has no inflow of its
// own (0, never negative); the others carry the difference.
TEST_F(Modell, ZuflussNieNegativ) {
  Kanaele(3).Qgesamt = Float48(0.08L);  // below 0.05 + 0.05
  plan::SwmmModell m = plan::SwmmSchreiben(Dialogprojekt(), {}, {"netz", ""});
  ASSERT_TRUE(m.fehler.empty());
  std::map<std::string, std::string> zufluss;
  for (const auto& z : Abschnitt(m.inp, "INFLOWS")) zufluss[z[0]] = z[6];
  EXPECT_EQ(zufluss["S1"], "50.000");
  EXPECT_EQ(zufluss["S3"], "0.000");
  Kanaele(3).Qgesamt = Float48(0.1L);  // exactly the two: an increment of zero
  m = plan::SwmmSchreiben(Dialogprojekt(), {}, {"netz", ""});
  for (const auto& z : Abschnitt(m.inp, "INFLOWS"))
    if (z[0] == "S3") {
      EXPECT_EQ(z[6], "0.000");
    }
  Kanaele(2).vvoll = Float48(0.0L);  // not designed
  m = plan::SwmmSchreiben(Dialogprojekt(), {}, {"netz", ""});
  ASSERT_EQ(m.fehler.size(), 1u);
  EXPECT_NE(m.fehler[0].find("Kanal 2 ist nicht bemessen"), std::string::npos) << m.fehler[0];
}

// Names SWMM cannot read as they are (a blank, a leading ";" or "[", a
// quote) are made safe, unique also where SWMM compares them without case,
// and the line before the object names the manhole or reach.
TEST_F(Modell, NamenSicherUndEindeutig) {
  plan::Register r;
  r.kanaele[1] = {"Haltung 1", "S 1", "s_1", "", {}};
  r.kanaele[2] = {";H2", "\"S2\"", "s_1", "", {}};
  r.kanaele[3] = {"[H3]", "s_1", "[Ende", "", {1, 2}};
  plan::SwmmModell m = plan::SwmmSchreiben(Dialogprojekt(), r, {"netz", ""});
  ASSERT_TRUE(m.fehler.empty());
  std::vector<std::string> knoten;
  for (const char* a : {"JUNCTIONS", "OUTFALLS"})
    for (const auto& z : Abschnitt(m.inp, a)) knoten.push_back(z[0]);
  EXPECT_EQ(knoten, (std::vector<std::string>{"S_1", "s_1_2", "_S2_", "_Ende"}));
  for (const char* soll :
       {";Schacht S 1\nS_1 ", ";Schacht \"S2\"\n_S2_ ", ";Schacht [Ende\n_Ende ",
        ";Haltung Haltung 1\nHaltung_1 ", ";Haltung ;H2\n_H2 ", ";Haltung [H3]\n_H3] "})
    EXPECT_NE(m.inp.find(soll), std::string::npos) << soll;
  // The conduits run between the names given to their manholes.
  const auto conduits = Abschnitt(m.inp, "CONDUITS");
  EXPECT_EQ(conduits[2][1], "s_1_2");
  EXPECT_EQ(conduits[2][2], "_Ende");
  EXPECT_EQ(m.haltungen[2].knoten, "s_1_2");
  EXPECT_EQ(m.haltungen[2].schacht, "s_1");
}

// The model is one section after another whatever the texts: a name, the
// project's name or the title with a line break, a carriage return or
// another control character never starts a line of its own (an injected
// "[FILES]" with "SAVE HOTSTART" would make the engine write any file), and
// a title that begins with "[" is no section heading. The names reach the
// writer here past the project file's reader, which refuses them.
TEST_F(Modell, KeinTextVerlaesstSeineZeile) {
  const std::string eingeschleust = "\n[FILES]\nSAVE HOTSTART \"/tmp/x\"\r[JUNCTIONS]\x01\x1b\x7f";
  plan::Register r;
  r.kanaele[1] = {"H1" + eingeschleust, "S1" + eingeschleust, "S3", "", {}};
  r.kanaele[2] = {"H2", "S2", "S3", "", {}};
  r.kanaele[3] = {"H3", "S3", "S4", "", {1, 2}};
  for (const std::string& titel :
       std::vector<std::string>{"[FILES]" + eingeschleust, "  [FILES]", "T\tU"}) {
    SCOPED_TRACE(titel);
    plan::SwmmModell m =
        plan::SwmmSchreiben(Dialogprojekt(), r, {"netz" + eingeschleust, titel});
    ASSERT_TRUE(m.fehler.empty());
    std::vector<std::string> abschnitte;
    for (std::size_t a = 0; a < m.inp.size();) {
      const std::size_t e = m.inp.find('\n', a);
      const std::string zeile = m.inp.substr(a, e - a);
      for (char c : zeile) EXPECT_FALSE(static_cast<unsigned char>(c) < ' ' || c == 0x7F) << zeile;
      const std::size_t erstes = zeile.find_first_not_of(' ');
      if (erstes != std::string::npos && zeile[erstes] == '[') abschnitte.push_back(zeile);
      a = e + 1;
    }
    EXPECT_EQ(abschnitte,
              (std::vector<std::string>{"[TITLE]", "[OPTIONS]", "[REPORT]", "[JUNCTIONS]",
                                        "[OUTFALLS]", "[CONDUITS]", "[XSECTIONS]", "[INFLOWS]"}));
  }
  // Each text on its one line, every control character a blank.
  const std::string zeile = " [FILES] SAVE HOTSTART \"/tmp/x\" [JUNCTIONS]   ";
  plan::SwmmModell m = plan::SwmmSchreiben(Dialogprojekt(), r, {"netz", "[FILES]"});
  for (const std::string& soll : std::vector<std::string>{
           "\n;Schacht S1" + zeile + "\n", "\n;Haltung H1" + zeile + "\n",
           "[TITLE]\n;;Hydraulische Nachprüfung des Entwurfs\nProjekt netz\n_FILES]\n"})
    EXPECT_NE(m.inp.find(soll), std::string::npos) << soll;
}

// Where every manhole has a place, the places stand in [COORDINATES]; where
// one lacks it, there is no such section at all.
TEST_F(Modell, KoordinatenDerSchaechte) {
  plan::Register r;
  r.kanaele[1] = {"H1", "S1", "S3", "", {}};
  r.kanaele[2] = {"H2", "S2", "S3", "", {}};
  r.kanaele[3] = {"H3", "S3", "S4", "", {1, 2}};
  const long double e[] = {500000.0L, 500000.0L, 500040.5L, 500090.0L};
  const long double n[] = {5600000.0L, 5600060.0L, 5600030.0L, 5600030.0L};
  for (int i = 0; i < 4; ++i)
    r.schaechte.push_back({"S" + std::to_string(i + 1), Float48(e[i]), Float48(n[i]), {}});
  plan::SwmmModell m = plan::SwmmSchreiben(Dialogprojekt(), r, {"netz", ""});
  ASSERT_TRUE(m.fehler.empty());
  std::map<std::string, std::vector<std::string>> orte;
  for (const auto& z : Abschnitt(m.inp, "COORDINATES")) orte[z[0]] = {z[1], z[2]};
  ASSERT_EQ(orte.size(), 4u);
  EXPECT_EQ(orte["S3"], (std::vector<std::string>{"500040.500", "5600030.000"}));
  EXPECT_EQ(orte["S4"], (std::vector<std::string>{"500090.000", "5600030.000"}));
  r.schaechte.pop_back();
  EXPECT_EQ(plan::SwmmSchreiben(Dialogprojekt(), r, {"netz", ""}).inp.find("[COORDINATES]"),
            std::string::npos);
}

// ---- the design storm ------------------------------------------------------

// A KOSTRA series of one cell and return period as the reader gives it.
plan::KostraReihe Reihe(std::vector<std::pair<int, long double>> stufen) {
  plan::KostraReihe r{"KOSTRA-DWD-2020", 49011, 5, {}};
  for (auto [d, h] : stufen) r.stufen.push_back({d, Float48(h), Float48(h * 10000 / (60.0L * d))});
  return r;
}

// The Euler type II storm worked by hand: the increments of hN at 5, 10,
// ... D sorted, the largest in the step ending at or after D / 3, the next
// ones after it, the rest before it rising towards it. hN(25) between the
// tabled 20 and 30 min in ln D and ln hN: 12.5 · (14.5 / 12.5)^(ln 1.25 /
// ln 1.5) = 13.56388, so the steps 20-25 and 25-30 hold 1.06388 and
// 0.93612 mm.
TEST(SwmmModellregen, EulerZweiVonHandGerechnet) {
  const plan::KostraReihe reihe =
      Reihe({{5, 6.0L}, {10, 9.0L}, {15, 11.0L}, {20, 12.5L}, {30, 14.5L}, {60, 18.0L}});
  struct Fall {
    plan::KostraReihe reihe;
    int dauer;
    std::vector<long double> hoehen;
    std::size_t spitze;
  };
  const Fall faelle[] = {
      // D / 3 = 10 min: the peak in 5-10; the smallest step before it.
      {reihe, 30, {0.93612L, 6.0L, 3.0L, 2.0L, 1.5L, 1.06388L}, 1},
      // D / 3 = 6.7 min: the peak in 5-10, which ends after it.
      {reihe, 20, {1.5L, 6.0L, 3.0L, 2.0L}, 1},
      // A series whose first five minutes hold less than the next: sorted,
      // the largest first (D / 3 = 5 min).
      {Reihe({{5, 4.0L}, {10, 9.0L}, {15, 11.0L}}), 15, {5.0L, 4.0L, 2.0L}, 0},
      {reihe, 5, {6.0L}, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.dauer);
    std::string fehler;
    const auto r = plan::SwmmEulerZwei(f.reihe, f.dauer, fehler);
    ASSERT_TRUE(r) << fehler;
    ASSERT_EQ(r->hoehen.size(), f.hoehen.size());
    long double summe = 0;
    for (std::size_t i = 0; i < f.hoehen.size(); ++i) {
      EXPECT_NEAR(r->hoehen[i], f.hoehen[i], 5e-6L) << i;
      summe += r->hoehen[i];
    }
    EXPECT_EQ(r->spitze, f.spitze);
    // The total is hN(D) of the table.
    EXPECT_NEAR(summe, plan::KostraHoehe(f.reihe, f.dauer).value(), 1e-9L);
    EXPECT_NEAR(r->summe, summe, 1e-9L);
    EXPECT_EQ(r->dauer, f.dauer);
    EXPECT_EQ(r->zelle, 49011);
  }
  struct Falsch {
    int dauer;
    const char* fehler;
  };
  for (const Falsch& f :
       {Falsch{7, "Die Dauer des Modellregens 7 min ist kein Vielfaches von 5 min."},
        Falsch{0, "Die Dauer des Modellregens 0 min ist kein Vielfaches von 5 min."},
        Falsch{90, "Die KOSTRA-Reihe hat keine Regenhöhe für 65 min (Dauern 5 bis 60 min)."}}) {
    std::string fehler;
    EXPECT_FALSE(plan::SwmmEulerZwei(reihe, f.dauer, fehler));
    EXPECT_EQ(fehler, f.fehler);
  }
}

// The duration without --dauer: the larger of 60 min and twice the longest
// flow time, up to a tabled duration, the longest where none is as long.
TEST(SwmmModellregen, DauerAusDerFliesszeit) {
  const plan::KostraReihe bis60 = Reihe({{5, 6.0L}, {30, 14.5L}, {60, 18.0L}});
  const plan::KostraReihe bis120 = Reihe({{5, 6.0L}, {60, 18.0L}, {90, 21.0L}, {120, 23.0L}});
  struct Fall {
    const plan::KostraReihe* reihe;
    long double fliesszeit;  // s
    int dauer;
  };
  for (const Fall& f : {Fall{&bis60, 0, 60}, Fall{&bis60, 1200, 60}, Fall{&bis60, 1800, 60},
                        Fall{&bis60, 2000, 60}, Fall{&bis120, 1800, 60}, Fall{&bis120, 1801, 90},
                        Fall{&bis120, 3000, 120}, Fall{&bis120, 9000, 120}})
    EXPECT_EQ(plan::SwmmRegendauer(*f.reihe, f.fliesszeit), f.dauer) << f.fliesszeit;
}

// The storm's model of the three reaches (1 and 2 into 3): a subcatchment
// per reach at its upper manhole, the rain in its time series, each
// manhole's waste water as dry-weather flow, no constant inflows.
TEST_F(Modell, TeilflaechenUndRegen) {
  Dialogprojekt().Psi[2] = Float48(0.4L);
  Dialogprojekt().Psi[3] = Float48(0.8L);
  Kanaele(2).Fl2 = Float48(0.5L);
  Kanaele(2).Fl3 = Float48(0.7L);
  Kanaele(3).Js = Float48(0.025L);
  Kanaele(3).Laenge = Float48(40.0L);
  Kanaele(1).Qsh = Float48(0.002L);
  Kanaele(1).Qsg = Float48(0.0005L);
  Kanaele(2).Qsh = Float48(0.001L);
  std::string fehler;
  const auto regen = plan::SwmmEulerZwei(Reihe({{5, 6.0L}, {10, 9.0L}, {15, 11.0L}}), 15, fehler);
  ASSERT_TRUE(regen) << fehler;
  plan::SwmmOptionen o{"netz", ""};
  o.regen = &*regen;
  plan::SwmmModell m = plan::SwmmSchreiben(Dialogprojekt(), {}, o);
  ASSERT_TRUE(m.fehler.empty());
  const auto flaechen = Abschnitt(m.inp, "SUBCATCHMENTS");
  ASSERT_EQ(flaechen.size(), 3u);
  // Reach 1: 1 ha of class II, 40 % impervious; width 2 · 50 m; Js 1 %.
  EXPECT_EQ(flaechen[0], (std::vector<std::string>{"1", "Regen", "S1", "1.0000", "40.00", "100.00",
                                                   "1.000", "0"}));
  // Reach 2: 0.5 + 0.7 ha, (0.5 · 0.4 + 0.7 · 0.8) / 1.2 = 63.33 % impervious.
  EXPECT_EQ(flaechen[1], (std::vector<std::string>{"2", "Regen", "S2", "1.2000", "63.33", "100.00",
                                                   "1.000", "0"}));
  // Reach 3: width 2 · 40 m, its slope of 2.5 %.
  EXPECT_EQ(flaechen[2], (std::vector<std::string>{"3", "Regen", "S3", "1.0000", "40.00", "80.00",
                                                   "2.500", "0"}));
  EXPECT_EQ(Abschnitt(m.inp, "SUBAREAS")[1],
            (std::vector<std::string>{"2", "0.013", "0.15", "0", "0", "100", "OUTLET"}));
  EXPECT_EQ(Abschnitt(m.inp, "INFILTRATION")[1],
            (std::vector<std::string>{"2", "1000", "1000", "4", "7", "0"}));
  EXPECT_EQ(Abschnitt(m.inp, "RAINGAGES")[0],
            (std::vector<std::string>{"Regen", "VOLUME", "0:05", "1.0", "TIMESERIES", "Modellregen"}));
  EXPECT_EQ(Abschnitt(m.inp, "TIMESERIES"),
            (std::vector<std::vector<std::string>>{{"Modellregen", "0:00", "6.0000"},
                                                   {"Modellregen", "0:05", "3.0000"},
                                                   {"Modellregen", "0:10", "2.0000"},
                                                   {"Modellregen", "0:15", "0"}}));
  // Qsh + Qsg of the reaches that start at a manhole; none where they are 0.
  EXPECT_EQ(Abschnitt(m.inp, "DWF"), (std::vector<std::vector<std::string>>{
                                         {"S1", "FLOW", "2.500"}, {"S2", "FLOW", "1.000"}}));
  EXPECT_EQ(m.inp.find("[INFLOWS]"), std::string::npos);
  std::map<std::string, std::string> optionen;
  for (const auto& z : Abschnitt(m.inp, "OPTIONS")) optionen[z.at(0)] = z.at(1);
  EXPECT_EQ(optionen["INFILTRATION"], "HORTON");
  // The whole run reported: 15 min of rain and an hour after it.
  EXPECT_EQ(optionen["REPORT_START_TIME"], "00:00:00");
  EXPECT_EQ(optionen["END_TIME"], "02:00:00");
}

// A flat reach keeps its fall of a few millimetres: its inverts are written
// with the decimals that hold it within 1 %, its node with the same text.
TEST_F(Modell, FlacheHaltungBehaeltIhrGefaelle) {
  // Reach 3: 0.07 ‰ over 33 m is 2.31 mm, from 100.00 (crown 100.50).
  Kanaele(3).Js = Float48(0.00007L);
  Kanaele(3).Laenge = Float48(33.0L);
  Kanaele(3).Rohr_u = Float48(100.5L - 0.00231L);
  plan::SwmmModell m = plan::SwmmSchreiben(Dialogprojekt(), {}, {"netz", ""});
  ASSERT_TRUE(m.fehler.empty());
  const auto conduits = Abschnitt(m.inp, "CONDUITS");
  ASSERT_EQ(conduits.size(), 3u);
  // Three decimals give 2 mm (13 % off), four 2.3 mm (0.4 %).
  EXPECT_EQ(conduits[2][5], "100.0000");
  EXPECT_EQ(conduits[2][6], "99.9977");
  EXPECT_EQ(conduits[0][5], "100.200");  // 1 % over 50 m: three decimals
  EXPECT_EQ(Abschnitt(m.inp, "OUTFALLS")[0][1], "99.9977");
}

// The verdict at the manholes: a flooded one and one whose water stands
// less than the freeboard below the ground fail, the outlet is not judged.
TEST(SwmmUeberstau, FreibordUndUeberflutung) {
  plan::SwmmModell m;
  m.schaechte = {{"S1", "S1", 100.0L, 97.0L, 98.0L, false},
                 {"S2", "S2", 99.5L, 96.5L, 97.5L, false},
                 {"S3", "S3", 99.0L, 96.0L, 97.0L, false},
                 {"A3", "A3", 98.5L, 95.5L, 96.5L, true}};
  plan::SwmmBericht b;
  auto knoten = [](const char* name, long double hgl, bool flut) {
    plan::SwmmKnoten k;
    k.name = name;
    k.maxWasserspiegel = hgl;
    k.geflutet = flut;
    k.flutRate = flut ? 12.5L : 0;
    k.flutVolumen = flut ? 0.0042L : 0;
    return k;
  };
  // S1 0.25 m below the ground, S2 at it and flooded, S3 below its crown.
  b.knoten = {knoten("S1", 99.75L, false), knoten("S2", 99.5L, true), knoten("S3", 96.8L, false),
              knoten("A3", 98.6L, true)};
  struct Fall {
    long double freibord;
    std::vector<bool> versagt;
    const char* text;
  };
  const Fall faelle[] = {
      {0.0L, {false, true, false}, "Ergebnis: 3 Schächte; überflutet: S2."},
      {0.25L, {false, true, false}, "Ergebnis: 3 Schächte; überflutet: S2."},
      {0.30L, {true, true, false}, "Ergebnis: 3 Schächte; überflutet: S2; Freibord unter 0.30 m: S1."},
  };
  for (const Fall& f : faelle) {
    const auto befunde = plan::SwmmSchaechteBeurteilen(m, b, f.freibord);
    ASSERT_EQ(befunde.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(befunde[i].versagt, f.versagt[i]) << i;
    EXPECT_EQ(plan::SwmmUeberstautext(befunde, f.freibord), f.text);
  }
  const auto befunde = plan::SwmmSchaechteBeurteilen(m, b, 0);
  EXPECT_NEAR(*befunde[0].freibord, 0.25L, 1e-12L);
  EXPECT_NEAR(befunde[0].ueberKrone, 1.75L, 1e-12L);
  EXPECT_EQ(*befunde[1].freibord, 0.0L);
  EXPECT_NEAR(befunde[1].flutVolumen, 4.2L, 1e-12L);  // 10^6 l as m³
  EXPECT_EQ(befunde[2].ueberKrone, 0.0L);
  b.knoten.pop_back();
  b.knoten[1].geflutet = false;
  EXPECT_EQ(plan::SwmmUeberstautext(plan::SwmmSchaechteBeurteilen(m, b, 0.2L), 0.2L),
            "Ergebnis: 3 Schächte; keiner überflutet; Freibord unter 0.20 m: S2.");
  b.knoten[1].maxWasserspiegel = 99.0L;
  EXPECT_EQ(plan::SwmmUeberstautext(plan::SwmmSchaechteBeurteilen(m, b, 0.2L), 0.2L),
            "Ergebnis: 3 Schächte; keiner überflutet, jeder mindestens 0.20 m unter dem Gelände.");
}

// ---- SWMM's report --------------------------------------------------------

TEST(SwmmBericht, ZwoelfHaltungenOhneUeberstau) {
  plan::SwmmBericht b = plan::SwmmBerichtLesen(LiesDatei(Daten + "zwoelf.rpt"));
  EXPECT_TRUE(b.fehler.empty());
  // Every node has its highest water level, none surcharged or flooded.
  ASSERT_EQ(b.knoten.size(), 13u);
  for (const plan::SwmmKnoten& k : b.knoten) {
    EXPECT_FALSE(k.ueberstaut || k.geflutet) << k.name;
    EXPECT_TRUE(k.maxWasserspiegel) << k.name;
  }
  EXPECT_EQ(*b.Knoten("S40")->maxWasserspiegel, 96.82L);
  EXPECT_EQ(b.version, "5.2.4");
  EXPECT_EQ(plan::SwmmVersion(b), "EPA SWMM 5.2.4");
  EXPECT_EQ(plan::SwmmVersion(plan::SwmmBericht{}), "EPA SWMM 5");
  ASSERT_EQ(b.leitungen.size(), 12u);
  const plan::SwmmLeitung* h11 = b.Leitung("H11");
  ASSERT_NE(h11, nullptr);
  EXPECT_EQ(*h11->vollAbfluss, 204.52L);
  EXPECT_EQ(*h11->maxAbfluss, 69.96L);
  EXPECT_EQ(*h11->maxVollAbfluss, 0.34L);
  EXPECT_EQ(*h11->maxVollTiefe, 0.40L);
  EXPECT_EQ(*h11->maxGeschwindigkeit, 2.62L);
  EXPECT_EQ(*b.kontinuitaetsfehler, -0.305L);
  EXPECT_NE(b.Leitung("h11"), nullptr);  // as SWMM compares names
}

TEST(SwmmBericht, UeberstauUndUeberflutung) {
  plan::SwmmBericht b = plan::SwmmBerichtLesen(LiesDatei(Daten + "ueberlastet.rpt"));
  const plan::SwmmKnoten* s3 = b.Knoten("S3");
  ASSERT_NE(s3, nullptr);
  EXPECT_TRUE(s3->ueberstaut);
  EXPECT_EQ(s3->ueberstauStunden, 0.99L);
  EXPECT_EQ(s3->ueberKrone, 2.1L);
  EXPECT_TRUE(s3->geflutet);
  EXPECT_EQ(s3->flutStunden, 0.99L);
  EXPECT_EQ(s3->flutVolumen, 1.391L);
  EXPECT_EQ(s3->flutRate, 392.54L);
  EXPECT_EQ(*s3->maxWasserspiegel, 100.00L);
  EXPECT_EQ(*b.kontinuitaetsfehler, -0.055L);
  EXPECT_EQ(*b.Leitung("H3")->maxVollAbfluss, 2.83L);
}

TEST(SwmmBericht, FehlerzeilenDerEingabe) {
  plan::SwmmBericht b = plan::SwmmBerichtLesen(LiesDatei(Daten + "fehler.rpt"));
  ASSERT_EQ(b.fehler.size(), 1u);
  EXPECT_EQ(b.fehler[0], "ERROR 209: undefined object S9 at line 62 of [CONDUIT] section:");
  EXPECT_TRUE(b.leitungen.empty());
  EXPECT_FALSE(b.kontinuitaetsfehler);
}

// A report holds results for the model only with its three tables of
// results whole and a row of every conduit: otherwise no manhole may be
// counted dry by it. The model of zwoelf.rpt is its twelve conduits H1 ...
// H12.
TEST(SwmmBericht, OhneErgebnisseBenannt) {
  const std::string zwoelf = LiesDatei(Daten + "zwoelf.rpt");
  plan::SwmmModell modell;
  for (int i = 1; i <= 12; ++i) {
    const std::string n = std::to_string(i);
    modell.haltungen.push_back({i, n, "H" + n, "S" + n, "S" + n, 0.0128L, "", ""});
  }
  const std::size_t abfluss = zwoelf.find("Link Flow Summary");
  const std::size_t flut = zwoelf.find("Node Flooding Summary");
  ASSERT_NE(abfluss, std::string::npos);
  ASSERT_NE(flut, std::string::npos);
  std::string ohneH7 = zwoelf;
  const std::size_t h7 = zwoelf.find("  H7  ", abfluss);
  ASSERT_NE(h7, std::string::npos);
  ohneH7.erase(h7, zwoelf.find('\n', h7) + 1 - h7);
  struct Fall {
    const char* was;
    std::string bericht;
    const char* fehlt;  // empty: the report has results
  };
  const Fall faelle[] = {
      {"the whole report", zwoelf, ""},
      {"garbage", "\x01\x02 kein Bericht\n\n\n", "keine vollständige Tabelle Link Flow Summary"},
      {"empty lines alone", std::string(100000, '\n'),
       "keine vollständige Tabelle Link Flow Summary"},
      {"another layout: the titles without their tables",
       "  Node Surcharge Summary\n  Node Flooding Summary\n  Link Flow Summary\n",
       "keine vollständige Tabelle Link Flow Summary"},
      {"cut in the middle of the Link Flow Summary", zwoelf.substr(0, zwoelf.find("H4 ", abfluss)),
       "keine vollständige Tabelle Link Flow Summary"},
      {"a conduit without its row", ohneH7, "keine Zeile der Leitung H7 in der Link Flow Summary"},
      {"without the Node Flooding Summary",
       zwoelf.substr(0, flut) + zwoelf.substr(zwoelf.find("Outfall Loading", flut)),
       "keine vollständige Tabelle Node Flooding Summary"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    EXPECT_EQ(plan::SwmmErgebnisseFehlen(modell, plan::SwmmBerichtLesen(f.bericht)), f.fehlt);
  }
}

// Of a report full of messages the first hundred of each kind are kept and
// the rest counted.
TEST(SwmmBericht, MeldungenGezaehltUeberDieHoechstzahl) {
  std::string rpt;
  for (int i = 0; i < 250; ++i) rpt += "  ERROR 200: Zeile " + std::to_string(i) + "\n";
  for (int i = 0; i < 101; ++i) rpt += "  WARNING 04: Zeile " + std::to_string(i) + "\n";
  const plan::SwmmBericht b = plan::SwmmBerichtLesen(rpt);
  ASSERT_EQ(b.fehler.size(), plan::SwmmMeldungenHoechstens);
  EXPECT_EQ(b.fehler.back(), "ERROR 200: Zeile 99");
  EXPECT_EQ(b.weitereFehler, 150u);
  EXPECT_EQ(b.warnungen.size(), plan::SwmmMeldungenHoechstens);
  EXPECT_EQ(b.weitereWarnungen, 1u);
}

// ---- the summary of the comparison ------------------------------------------

// The sentence that sums the comparison up, in singular or plural as each
// count asks.
TEST(SwmmErgebnis, EinzahlUndMehrzahl) {
  struct Fall {
    plan::SwmmErgebnis ergebnis;
    const char* text;
  };
  const Fall faelle[] = {
      {{1, 0, 0}, "1 Haltung; kein oberer Schacht überstaut, keiner überflutet."},
      {{1, 1, 1}, "1 Haltung; 1 oberer Schacht überstaut, 1 überflutet."},
      {{3, 1, 0}, "3 Haltungen; 1 oberer Schacht überstaut, keiner überflutet."},
      {{3, 2, 2}, "3 Haltungen; 2 obere Schächte überstaut, 2 überflutet."},
      {{12, 0, 0}, "12 Haltungen; kein oberer Schacht überstaut, keiner überflutet."},
  };
  for (const Fall& f : faelle) EXPECT_EQ(plan::SwmmErgebnistext(f.ergebnis), f.text);
}

// The counts are those of the reaches' upper manholes: the outlet below the
// last reach may flood without being counted.
TEST(SwmmErgebnis, ZaehltDieOberenSchaechte) {
  plan::SwmmModell modell;
  modell.haltungen = {{1, "H1", "H1", "S1", "S1", 0.0128L, "", ""},
                      {2, "H2", "H2", "S2", "S2", 0.0128L, "", ""},
                      {3, "H3", "H3", "S3", "S3", 0.0128L, "", ""}};
  plan::SwmmBericht bericht;
  bericht.knoten = {{"S2", 0.5L, 0.3L, 0, 0, true, false, 0, {}},
                    {"S3", 0.9L, 1.2L, 0.4L, 0.002L, true, true, 0, {}},
                    {"A3", 0, 0, 0.1L, 0.001L, false, true, 0, {}}};
  const plan::SwmmErgebnis e =
      plan::SwmmZusammenfassen(plan::SwmmVergleichen(Dialogprojekt(), modell, bericht));
  EXPECT_EQ(e.haltungen, 3);
  EXPECT_EQ(e.ueberstaut, 2);
  EXPECT_EQ(e.geflutet, 1);
}

// SWMM's Link Flow Summary of the worked example's two conduits, 1 and 2.
const std::string AbflussTabelle =
    "  ********************\n"
    "  Link Flow Summary\n"
    "  ********************\n"
    "\n"
    "  -----------------------------------------------------------------------------\n"
    "                                 Maximum  Time of Max   Maximum    Max/    Max/\n"
    "                                  |Flow|   Occurrence   |Veloc|    Full    Full\n"
    "  Link                 Type          LPS  days hr:min     m/sec    Flow   Depth\n"
    "  -----------------------------------------------------------------------------\n"
    "  1                    CONDUIT     87.38     0  00:01      2.62    0.63    0.58\n"
    "  2                    CONDUIT    157.19     0  00:02      2.32    0.75    0.65\n"
    "\n";

// The highest water levels of the worked example's three nodes.
const std::string TiefenTabelle =
    "  Node Depth Summary\n"
    "  ---------------------------------------------------------------------------------\n"
    "                                 Average  Maximum  Maximum  Time of Max    Reported\n"
    "                                   Depth    Depth      HGL   Occurrence   Max Depth\n"
    "  Node                 Type       Meters   Meters   Meters  days hr:min      Meters\n"
    "  ---------------------------------------------------------------------------------\n"
    "  S1                   JUNCTION     0.17     0.17    98.67     0  00:00        0.17\n"
    "  S2                   JUNCTION     0.50     0.50    97.40     0  00:00        0.50\n"
    "  A2                   OUTFALL      0.19     0.19    96.64     0  00:00        0.19\n"
    "\n";

// The command's last line is the summary, and it ends with 1 where an upper
// manhole surcharges above the crown or floods (the design's flows do not
// pass at normal depth): an engine whose report has reach 2's upper manhole
// S2 dry, surcharged, and then flooded too.
TEST(SwmmErgebnis, LetzteZeileDesBefehls) {
  TempVerzeichnis dir;
  Rechenbeispiel();
  const std::string ueberstau =
      "  Node Surcharge Summary\n"
      "  ---------------------------------------------------------------------\n"
      "  Node                 Type      Surcharged         Meters       Meters\n"
      "  ---------------------------------------------------------------------\n"
      "  S2                   JUNCTION        0.50          0.300        1.200\n"
      "\n";
  const std::string flut =
      "  Node Flooding Summary\n"
      "  --------------------------------------------------------------------------\n"
      "  Node                 Flooded       LPS   days hr:min    10^6 ltr    Meters\n"
      "  --------------------------------------------------------------------------\n"
      "  S2                      0.25     12.00      0  00:30       0.004     0.000\n"
      "\n";
  struct Fall {
    std::string bericht;
    int code;
    const char* zeile;
  };
  const std::string trocken =
      "  Node Flooding Summary\n  *********************\n\n"
      "  No nodes were flooded.\n\n";
  const std::string ohneStau =
      "  Node Surcharge Summary\n  **********************\n\n"
      "  No nodes were surcharged.\n\n";
  const Fall faelle[] = {
      {ohneStau + trocken + AbflussTabelle + TiefenTabelle, 0,
       "\nErgebnis: 2 Haltungen; kein oberer Schacht überstaut, keiner überflutet.\n"},
      {ueberstau + trocken + AbflussTabelle + TiefenTabelle, 1,
       "\nErgebnis: 2 Haltungen; 1 oberer Schacht überstaut, keiner überflutet.\n"},
      {ueberstau + flut + AbflussTabelle + TiefenTabelle, 1,
       "\nErgebnis: 2 Haltungen; 1 oberer Schacht überstaut, 1 überflutet.\n"},
  };
  for (const Fall& f : faelle) {
    SchreibeDatei("ein.rpt", f.bericht);
    SchreibeDatei("swmm.sh", "#!/bin/sh\ncp '" + dir.datei("ein.rpt") + "' \"$2\"\nexit 0\n");
    ::chmod("swmm.sh", 0755);
    Ergebnis e = Kanalplan({"swmm", "netz", "--rechnen", "--swmm", "./swmm.sh"});
    EXPECT_EQ(e.code, f.code) << e.fehler;
    const std::string& aus = e.ausgabe;
    EXPECT_TRUE(aus.size() >= std::strlen(f.zeile) &&
                aus.compare(aus.size() - std::strlen(f.zeile), std::string::npos, f.zeile) == 0)
        << aus;
  }
}

// An engine that ends with 0 but whose report holds no results, or one too
// large to read, is an error (exit 2) of both commands that run it, with
// nothing printed or set; an engine's long last line on standard error is
// cut.
TEST(SwmmRechnen, OhneErgebnisseKeinErfolg) {
  TempVerzeichnis dir;
  Rechenbeispiel();
  const std::string ohne =
      "kanalplan: SWMM (./swmm.sh) schrieb keine Ergebnisse: sein Bericht hat ";
  struct Fall {
    const char* was;
    std::string skript;  // after "#!/bin/sh\n", with the report's path in $2
    std::string meldung;
  };
  const Fall faelle[] = {
      {"garbage", "printf 'Segmentation\\001 fault\\n\\n' > \"$2\"\n",
       ohne + "keine vollständige Tabelle Link Flow Summary.\n"},
      {"another layout", "printf '  Link Flow Summary\\n  1 CONDUIT 5\\n' > \"$2\"\n",
       ohne + "keine vollständige Tabelle Link Flow Summary.\n"},
      {"larger than 256 MiB, sparse", "truncate -s 300M \"$2\"\n",
       "kanalplan: SWMM (./swmm.sh) schrieb einen Bericht über 256 MiB; der wird nicht "
       "gelesen.\n"},
      {"no report, a long last line", "printf 'a\\n%03000d\\n\\n' 0 | tr 0 x >&2\nexit 3\n",
       "kanalplan: SWMM (./swmm.sh) endete mit Rückgabewert 3 ohne Bericht: " +
           std::string(1000, 'x') + "….\n"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    SchreibeDatei("swmm.sh", "#!/bin/sh\n" + f.skript);
    ::chmod("swmm.sh", 0755);
    Ergebnis e = Kanalplan({"swmm", "netz", "--rechnen", "--swmm", "./swmm.sh"});
    // The last line of the message; before it the hint on the manholes'
    // names formed from the reach numbers.
    auto zuletzt = [&f](const std::string& fehler) {
      return fehler.size() >= f.meldung.size() &&
             fehler.compare(fehler.size() - f.meldung.size(), std::string::npos, f.meldung) == 0;
    };
    EXPECT_EQ(e.code, 2);
    EXPECT_TRUE(zuletzt(e.fehler)) << e.fehler;
    EXPECT_EQ(e.ausgabe, "");
    ::setenv("KANALPLAN_SWMM", "./swmm.sh", 1);
    e = Kanalplan({"bericht", "netz", "--swmm", "-o", "netz.html"});
    ::unsetenv("KANALPLAN_SWMM");
    EXPECT_EQ(e.code, 2);
    EXPECT_TRUE(zuletzt(e.fehler)) << e.fehler;
    EXPECT_FALSE(DateiExistiert("netz.html"));
  }
}

// ---- the engine itself, where it is installed -------------------------------

std::string Engine() {
  const char* gewaehlt = std::getenv("KANALPLAN_SWMM");
  const char* pfad = std::getenv("PATH");
  return ProgrammSuchen(gewaehlt ? gewaehlt : "", plan::SwmmNamen, pfad ? pfad : "");
}

// SWMM's full flow of every conduit is our Qvoll within 0.5 %, without an
// error, with a continuity error below 1 %; the comparison prints a line
// per reach and ends with 0 where no manhole floods.
TEST(SwmmRechnen, RechenbeispielUndSiebenHaltungen) {
  if (Engine().empty())
    GTEST_SKIP() << "kein SWMM: runswmm oder swmm5 nicht auf PATH und KANALPLAN_SWMM nicht "
                    "gesetzt";
  TempVerzeichnis dir;
  Rechenbeispiel();
  // Seven reaches: 4 takes 2 and 3, 7 takes 4, 5 and 6.
  SchreibeDatei("sieben.csv",
                "Kanal;Zufluss1;Zufluss2;Zufluss3;Laenge;Fl2;Fl3;Fl4;Qsg;Gel_o;Gel_u\n"
                "1;;;;80;1,2;0;0;;110;108,5\n2;1;;;60;0,8;0;0;;;107\n"
                "3;;;;70;0;1;0;;109;107,2\n4;2;3;;90;0;0,5;0,3;2;;105,5\n"
                "5;;;;50;0,6;0;0;;106;104,8\n6;;;;40;0;0,4;0;;105,5;104,6\n"
                "7;4;5;6;100;0,5;0,5;0;;;103\n");
  SchreibeDatei("offen.regeln", OffeneRegeln);
  ASSERT_EQ(Kanalplan({"entwerfen", "sieben", "sieben.csv", "--regeln", "offen.regeln"}).code, 0);
  for (const char* projekt : {"netz", "sieben"}) {
    SCOPED_TRACE(projekt);
    const std::string inp = std::string(projekt) + ".inp";
    Ergebnis e = Kanalplan({"swmm", projekt, "--rechnen", "-o", inp, "--swmm", Engine()});
    ASSERT_EQ(e.code, 0) << e.fehler << e.ausgabe;
    EXPECT_TRUE(DateiExistiert(inp));
    EXPECT_NE(e.ausgabe.find("Kanal  Haltung"), std::string::npos) << e.ausgabe;
    EXPECT_NE(e.ausgabe.find("keiner überflutet."), std::string::npos) << e.ausgabe;
    EXPECT_EQ(e.fehler.find("SWMM: WARNING"), std::string::npos) << e.fehler;

    // The engine's own report of the kept model.
    TempVerzeichnis lauf;
    Ergebnis r = LaufBefehl(Engine(), {std::string(dir.pfad()) + "/" + inp, "b.rpt", "b.out"});
    ASSERT_EQ(r.code, 0) << r.fehler;
    plan::SwmmBericht b = plan::SwmmBerichtLesen(LiesDatei("b.rpt"));
    EXPECT_TRUE(b.fehler.empty());
    EXPECT_TRUE(b.warnungen.empty());
    ASSERT_TRUE(b.kontinuitaetsfehler);
    EXPECT_LT(std::fabs(*b.kontinuitaetsfehler), 1.0L);
    plan::ProjektLesen(std::string(dir.pfad()) + "/" + projekt, Dialogprojekt());
    for (int i = 1; i <= plan::Kanalzahl(Dialogprojekt()); ++i) {
      const plan::SwmmLeitung* l = b.Leitung(std::to_string(i));
      ASSERT_NE(l, nullptr) << i;
      ASSERT_TRUE(l->vollAbfluss) << i;
      const long double qvoll = Kanaele(i).Qvoll.wert() * 1000;
      EXPECT_NEAR(*l->vollAbfluss, qvoll, qvoll * 0.005L) << "Kanal " << i;
    }
  }
}

// The Überstau check in the engine: three reaches in a row under a
// two-year storm pass as designed (exit 0) and flood where the lower two
// are laid as DN 250 (exit 1, the flooded manholes named).
TEST(SwmmRechnen, ModellregenUeberflutetNurZuKleineRohre) {
  if (Engine().empty())
    GTEST_SKIP() << "kein SWMM: runswmm oder swmm5 nicht auf PATH und KANALPLAN_SWMM nicht "
                    "gesetzt";
  TempVerzeichnis dir;
  SchreibeDatei("StatRR_KOSTRA-DWD-2020.csv",
                "INDEX_RC;D;HN_002A\n49011;5;4,0\n49011;10;6,4\n49011;15;8,0\n49011;20;9,1\n"
                "49011;30;10,6\n49011;45;12,0\n49011;60;13,0\n49011;90;14,5\n");
  const std::string kopf = "Kanal;Zufluss1;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u;DN\n";
  SchreibeDatei("entwurf.csv", kopf + "1;;60;0,8;0,4;0;102;101\n2;1;60;0,6;0,6;0;;100\n"
                                      "3;2;60;0,4;0,8;0;;99\n");
  SchreibeDatei("eng.csv", kopf + "1;;60;0,8;0,4;0;102;101\n2;1;60;0,6;0,6;0;;100;250\n"
                                  "3;2;60;0,4;0,8;0;;99;250\n");
  SchreibeDatei("offen.regeln", OffeneRegeln);
  ASSERT_EQ(Kanalplan({"entwerfen", "entwurf", "entwurf.csv", "--regeln", "offen.regeln"}).code, 0);
  Kanalplan({"entwerfen", "eng", "eng.csv", "--regeln", "offen.regeln"});
  ASSERT_TRUE(DateiExistiert("eng.SEQ"));
  const std::vector<std::string> regen = {"--modellregen", "--kostra", "StatRR_KOSTRA-DWD-2020.csv",
                                          "--zelle", "49011", "--T", "2", "--rechnen",
                                          "--swmm", Engine()};
  auto rufe = [&regen](const char* projekt) {
    std::vector<std::string> a = {"swmm", projekt};
    a.insert(a.end(), regen.begin(), regen.end());
    return Kanalplan(a);
  };
  Ergebnis gut = rufe("entwurf");
  EXPECT_EQ(gut.code, 0) << gut.fehler << gut.ausgabe;
  EXPECT_NE(gut.ausgabe.find("EPA SWMM 5."), std::string::npos) << gut.ausgabe;
  EXPECT_NE(gut.ausgabe.find("T = 2 a, D = 60 min, hN = 13.00 mm"), std::string::npos)
      << gut.ausgabe;
  EXPECT_NE(gut.ausgabe.find("Ergebnis: 3 Schächte; keiner überflutet"), std::string::npos)
      << gut.ausgabe;
  Ergebnis eng = rufe("eng");
  EXPECT_EQ(eng.code, 1) << eng.fehler << eng.ausgabe;
  EXPECT_NE(eng.ausgabe.find("Ergebnis: 3 Schächte; überflutet: S"), std::string::npos)
      << eng.ausgabe;
  EXPECT_NE(eng.ausgabe.find("überflutet\n"), std::string::npos) << eng.ausgabe;
  // A freeboard the designed network does not keep fails it too.
  SchreibeDatei("freibord.regeln", "freibord = 5\n");
  std::vector<std::string> a = {"swmm", "entwurf", "--regeln", "freibord.regeln"};
  a.insert(a.end(), regen.begin(), regen.end());
  Ergebnis streng = Kanalplan(a);
  EXPECT_EQ(streng.code, 1) << streng.fehler;
  EXPECT_NE(streng.ausgabe.find("keiner überflutet; Freibord unter 5.00 m: S1, S2, S3."),
            std::string::npos)
      << streng.ausgabe;
}

// The networks of the Überstau check: three reaches in a row of 60 m,
// designed (project "entwurf"), and with the lower two laid as DN 300
// ("eng"), and the KOSTRA table of a two-year rain.
void UeberstauNetze() {
  SchreibeDatei("StatRR_KOSTRA-DWD-2020.csv",
                "INDEX_RC;D;HN_002A\n49011;5;4,0\n49011;10;6,4\n49011;15;8,0\n49011;20;9,1\n"
                "49011;30;10,6\n49011;45;12,0\n49011;60;13,0\n49011;90;14,5\n");
  const std::string kopf = "Kanal;Zufluss1;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u;DN\n";
  SchreibeDatei("entwurf.csv", kopf +
                                   "1;;60;0,8;0,4;0;102;101\n2;1;60;0,6;0,6;0;;100\n"
                                   "3;2;60;0,4;0,8;0;;99\n");
  SchreibeDatei("eng.csv", kopf +
                               "1;;60;0,8;0,4;0;102;101\n2;1;60;0,6;0,6;0;;100;300\n"
                               "3;2;60;0,4;0,8;0;;99;300\n");
  SchreibeDatei("offen.regeln", OffeneRegeln);
  ASSERT_EQ(Kanalplan({"entwerfen", "entwurf", "entwurf.csv", "--regeln", "offen.regeln"}).code, 0);
  Kanalplan({"entwerfen", "eng", "eng.csv", "--regeln", "offen.regeln"});
  ASSERT_TRUE(DateiExistiert("eng.SEQ"));
}

// The document's Überstau chapter from the engine's run under the
// two-year storm: the designed network passes, no manhole marked or
// flooded in the section; with the lower pipes too small the backwater
// floods S2 and S3, marked in the table and by a triangle at their places
// on the main line, while S1 keeps its freeboard. Without --modellregen
// the steady chapter stands as before.
TEST(SwmmRechnen, BerichtMitDemUeberstaunachweis) {
  if (Engine().empty())
    GTEST_SKIP() << "kein SWMM: runswmm oder swmm5 nicht auf PATH und KANALPLAN_SWMM nicht "
                    "gesetzt";
  TempVerzeichnis dir;
  UeberstauNetze();
  struct Fall {
    const char* projekt;
    std::vector<std::string> markiert, trocken;  // the manholes' rows
    std::vector<std::size_t> dreiecke;           // the manholes of the main line marked, from 0
    const char* ergebnis;
  };
  const Fall faelle[] = {
      {"entwurf",
       {},
       {"S1", "S2", "S3"},
       {},
       "Der Überstaunachweis ist erbracht: an keinem der 3 "
       "Schächte tritt Wasser aus"},
      {"eng",
       {"S2", "S3"},
       {"S1"},
       {1, 2},
       "Der Überstaunachweis ist nicht erbracht: "
       "überflutet S2, S3 (zusammen "},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.projekt);
    const std::string html = std::string(f.projekt) + ".html";
    Ergebnis e = Kanalplan({"bericht", f.projekt, "--regeln", "offen.regeln", "--swmm",
                            "--modellregen", "--kostra", "StatRR_KOSTRA-DWD-2020.csv", "--zelle",
                            "49011", "--T", "2", "-o", html});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const std::string text = LiesDatei(html);
    const std::size_t kapitel = text.find("<section class=\"kapitel\" id=\"ueberstau\">");
    ASSERT_NE(kapitel, std::string::npos);
    const std::string ueberstau = text.substr(kapitel, text.find("</section>", kapitel) - kapitel);
    for (const char* k :
         {"<h2>7 Überstaunachweis (EPA SWMM 5)</h2>", "Wiederkehrzeit T = 2 a, Dauer D = 60 min",
          "hN(D, T) = 13,00 mm", "gerechnet mit EPA SWMM 5&#46;", f.ergebnis})
      EXPECT_NE(ueberstau.find(k), std::string::npos) << k;
    EXPECT_EQ(text.find(Engine()), std::string::npos);
    EXPECT_EQ(text.find("id=\"swmm\""), std::string::npos);
    for (const std::string& s : f.markiert)
      EXPECT_NE(ueberstau.find("<tr class=\"ueberlastet\"><td>" + s + "</td>"), std::string::npos)
          << s;
    for (const std::string& s : f.trocken)
      EXPECT_NE(ueberstau.find("<tr><td>" + s + "</td>"), std::string::npos) << s;
    // The triangles stand at the manholes' lines of the main line's
    // section (S1, S2, S3, the outlet).
    std::vector<double> schaechte, dreiecke;
    for (const Element& x : Elemente(ueberstau)) {
      if (x.name == "line" && Wert(x, "class") == "schacht") schaechte.push_back(Zahl(x, "x1"));
      if (x.name == "polygon" && Wert(x, "class") == "ueberflutet")
        dreiecke.push_back(PunkteVon(Wert(x, "points")).front().first);
    }
    ASSERT_EQ(schaechte.size(), 4u);
    ASSERT_EQ(dreiecke.size(), f.dreiecke.size());
    for (std::size_t i = 0; i < dreiecke.size(); ++i)
      EXPECT_NEAR(dreiecke[i], schaechte[f.dreiecke[i]], 0.006) << i;
    EXPECT_NE(ueberstau.find("id=\"u1-wasserspiegel-max\""), std::string::npos);
  }
  Ergebnis stationaer = Kanalplan({"bericht", "entwurf", "--swmm", "-o", "stationaer.html"});
  ASSERT_EQ(stationaer.code, 0) << stationaer.fehler;
  const std::string text = LiesDatei("stationaer.html");
  EXPECT_NE(text.find("<h2>7 Hydrodynamische Nachprüfung (EPA SWMM 5)</h2>"), std::string::npos);
  EXPECT_EQ(text.find("id=\"ueberstau\""), std::string::npos);
}

// The storm's options of the report belong to --swmm --modellregen, and
// --kostra, --zelle and --T to either the storm or the scenarios; each
// refused before any engine is looked for.
TEST(SwmmRechnen, BerichtRegenoptionen) {
  TempVerzeichnis dir;
  Rechenbeispiel();
  const char* vorher = std::getenv("KANALPLAN_SWMM");
  const std::string engine = vorher ? vorher : "";
  ::setenv("KANALPLAN_SWMM", "/nicht/da/runswmm", 1);
  struct Fall {
    std::vector<std::string> optionen;
    const char* fehler;
  };
  const Fall faelle[] = {
      {{"--modellregen", "--kostra", "k.csv", "--zelle", "1", "--T", "2"},
       "--modellregen gilt im Bericht nur mit --swmm."},
      {{"--swmm", "--dauer", "60"}, "--dauer gilt im Bericht nur mit --swmm --modellregen."},
      {{"--swmm", "--modellregen", "--szenarien", "--kostra", "k.csv", "--zelle", "1", "--T", "2"},
       "--kostra, --zelle und --T gelten im Bericht dem Modellregen (--swmm --modellregen) oder "
       "den Szenarien, nicht beiden; die Szenarien dann mit --r15 oder --n."},
      {{"--swmm", "--modellregen", "--kostra", "k.csv", "--zelle", "1", "--T", "2", "--r15", "130"},
       "--r15 und --n gelten im Bericht nur mit --szenarien."},
      {{"--kostra", "k.csv"},
       "--r15, --kostra, --zelle, --T und --n gelten im Bericht nur mit --szenarien."},
      {{"--swmm", "--modellregen", "--kostra", "k.csv"},
       "Der Regen braucht --kostra QUELLE, --zelle INDEX_RC und --T J."},
      {{"--swmm", "--modellregen", "--kostra", "fehlt.csv", "--zelle", "1", "--T", "2"},
       "fehlt.csv"},
  };
  for (const Fall& f : faelle) {
    std::vector<std::string> a = {"bericht", "netz", "-o", "netz.html"};
    a.insert(a.end(), f.optionen.begin(), f.optionen.end());
    Ergebnis e = Kanalplan(a);
    EXPECT_EQ(e.code, 2) << f.fehler;
    EXPECT_NE(e.fehler.find(f.fehler), std::string::npos) << e.fehler;
    EXPECT_EQ(e.fehler.find("/nicht/da"), std::string::npos) << e.fehler;
    EXPECT_FALSE(DateiExistiert("netz.html"));
  }
  if (vorher) {
    ::setenv("KANALPLAN_SWMM", engine.c_str(), 1);
  } else {
    ::unsetenv("KANALPLAN_SWMM");
  }
}

TEST(SwmmRechnen, OhneProgrammKlarerFehler) {
  TempVerzeichnis dir;
  Rechenbeispiel();
  Ergebnis e = Kanalplan({"swmm", "netz", "--rechnen", "--swmm", "/nicht/da/runswmm"});
  EXPECT_EQ(e.code, 2);
  EXPECT_NE(e.fehler.find("Das SWMM-Programm /nicht/da/runswmm ist nicht ausführbar"),
            std::string::npos)
      << e.fehler;
  // A program that writes a report with errors and ends with 0, as SWMM does.
  SchreibeDatei("falsch.sh", "#!/bin/sh\ncp '" + Daten + "fehler.rpt' \"$2\"\nexit 0\n");
  ::chmod("falsch.sh", 0755);
  e = Kanalplan({"swmm", "netz", "--rechnen", "--swmm", "./falsch.sh"});
  EXPECT_EQ(e.code, 2);
  EXPECT_NE(e.fehler.find("SWMM meldet Fehler im Modell:\n  ERROR 209: undefined object S9"),
            std::string::npos)
      << e.fehler;
  EXPECT_EQ(e.ausgabe, "");
  // The report's chapter needs the engine too, and sets no document without it.
  ::setenv("KANALPLAN_SWMM", "./falsch.sh", 1);
  e = Kanalplan({"bericht", "netz", "--swmm", "-o", "netz.html"});
  ::unsetenv("KANALPLAN_SWMM");
  EXPECT_EQ(e.code, 2);
  EXPECT_NE(e.fehler.find("SWMM meldet Fehler im Modell:"), std::string::npos) << e.fehler;
  EXPECT_FALSE(DateiExistiert("netz.html"));
}

}  // namespace
}  // namespace kanalnetz::test
