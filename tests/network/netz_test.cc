// The network as a graph: which reaches count as entered, the inflows that
// can be followed, outlets, loops and the main path; and the reading of a
// saved project with the time coefficients it does not store.
#include "network/netz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "project/zahlen.h"
#include "support/lauf.h"
#include "support/netzfixture.h"

namespace kanalnetz::test {
namespace {

using V = std::vector<int>;

void Kanal_(int i, std::vector<int> zufluesse, long double l_ges) {
  Kanal& k = Kanaele(i);
  k.AnzZufluesse = static_cast<std::int16_t>(zufluesse.size());
  for (std::size_t j = 0; j < zufluesse.size(); ++j)
    k.Zufluss[j + 1] = static_cast<std::int16_t>(zufluesse[j]);
  k.Laenge = 10.0L;
  k.l_ges = l_ges;
  k.Fl2 = 1.0L;
}

// 3 takes 1 (100 m upstream) and 2 (150 m); 4 takes 3 and 5, both 300 m;
// 6 and 7 feed each other and 8 takes 6; 9 names itself and 15, which
// lies beyond the project; 10 was skipped and 11 names it; 12, 13 and 14
// form a loop of three.
void Graph() {
  LeeresProjekt();
  AnzahlKanaele = 14;
  Kanal_(1, {}, 100.0L);
  Kanal_(2, {}, 150.0L);
  Kanal_(3, {1, 2}, 300.0L);
  Kanal_(4, {3, 5}, 610.0L);
  Kanal_(5, {}, 300.0L);
  Kanal_(6, {7}, 20.0L);
  Kanal_(7, {6}, 30.0L);
  Kanal_(8, {6}, 30.0L);
  Kanal_(9, {9, 15}, 10.0L);
  Kanal_(11, {10}, 10.0L);
  Kanal_(12, {13}, 10.0L);
  Kanal_(13, {14}, 10.0L);
  Kanal_(14, {12}, 10.0L);
}

TEST(Netz, ErfassteKanaeleUndFolgbareZufluesse) {
  Graph();
  EXPECT_TRUE(plan::Erfasst(Dialogprojekt(), 1));
  EXPECT_FALSE(plan::Erfasst(Dialogprojekt(), 10));  // skipped: all zero
  EXPECT_FALSE(plan::Erfasst(Dialogprojekt(), 15));  // beyond the count, though its record exists
  EXPECT_FALSE(plan::Erfasst(Dialogprojekt(), 0));
  EXPECT_FALSE(plan::Erfasst(Dialogprojekt(), 201));
  EXPECT_EQ(plan::GenannteZufluesse(Dialogprojekt(), 9), (V{9, 15}));
  EXPECT_EQ(plan::GueltigeZufluesse(Dialogprojekt(), 9), V{});
  EXPECT_EQ(plan::GueltigeZufluesse(Dialogprojekt(), 3), (V{1, 2}));
  EXPECT_EQ(plan::GueltigeZufluesse(Dialogprojekt(), 11), V{});
  // A damaged count never reads past slot 3, and a negative one reads none.
  Kanaele(3).AnzZufluesse = 9;
  EXPECT_EQ(plan::GenannteZufluesse(Dialogprojekt(), 3), (V{1, 2, 0}));
  Kanaele(3).AnzZufluesse = -2;
  EXPECT_EQ(plan::GenannteZufluesse(Dialogprojekt(), 3), V{});
  // Any non-zero field makes a reach entered.
  Kanaele(10).Gel_u = 0.5L;
  EXPECT_TRUE(plan::Erfasst(Dialogprojekt(), 10));
}

TEST(Netz, AuslaesseUndSchleifen) {
  Graph();
  EXPECT_EQ(plan::Auslaesse(Dialogprojekt()), (V{4, 8, 9, 11}));
  EXPECT_EQ(plan::Schleifen(Dialogprojekt()), (std::vector<V>{{6, 7}, {12, 13, 14}}));
  LeeresProjekt();
  EXPECT_EQ(plan::Auslaesse(Dialogprojekt()), V{});
  EXPECT_EQ(plan::Schleifen(Dialogprojekt()), std::vector<V>{});
}

// Loops that share the path of one walk: the inner loop 4-5 closes while
// 1, 2 and 3 still wait for theirs; 6 takes 7 and 8, both taking 6 back (one
// loop of three); 9 and 10 only lead into the loop of 1 to 3.
TEST(Netz, SchleifenAufEinemWeg) {
  LeeresProjekt();
  AnzahlKanaele = 10;
  Kanal_(1, {2}, 10.0L);
  Kanal_(2, {3}, 10.0L);
  Kanal_(3, {1, 4}, 10.0L);
  Kanal_(4, {5}, 10.0L);
  Kanal_(5, {4}, 10.0L);
  Kanal_(6, {7, 8}, 10.0L);
  Kanal_(7, {6}, 10.0L);
  Kanal_(8, {6}, 10.0L);
  Kanal_(9, {10}, 10.0L);
  Kanal_(10, {1}, 10.0L);
  EXPECT_EQ(plan::Schleifen(Dialogprojekt()), (std::vector<V>{{1, 2, 3}, {4, 5}, {6, 7, 8}}));
  EXPECT_EQ(plan::Auslaesse(Dialogprojekt()), V{9});
  EXPECT_EQ(plan::Hauptstrang(Dialogprojekt(), 9), (V{5, 4, 3, 2, 1, 10, 9}));
}

// The largest network: a chain through all 200 reaches, each taking the
// next, is one main path of 200; closed into a ring it is one loop of 200.
TEST(Netz, KetteUndRingAusAllenKanaelen) {
  LeeresProjekt();
  AnzahlKanaele = MaxKanaele;
  for (int i = 1; i < MaxKanaele; ++i) Kanal_(i, {i + 1}, 10.0L);
  Kanal_(MaxKanaele, {}, 10.0L);
  V kette;
  for (int i = MaxKanaele; i >= 1; --i) kette.push_back(i);
  EXPECT_EQ(plan::Auslaesse(Dialogprojekt()), V{1});
  EXPECT_EQ(plan::Hauptstrang(Dialogprojekt(), 1), kette);
  EXPECT_EQ(plan::Abschnitte(Dialogprojekt()), std::vector<V>{kette});
  EXPECT_EQ(plan::Schleifen(Dialogprojekt()), std::vector<V>{});
  Kanal_(MaxKanaele, {1}, 10.0L);
  V ring;
  for (int i = 1; i <= MaxKanaele; ++i) ring.push_back(i);
  EXPECT_EQ(plan::Schleifen(Dialogprojekt()), std::vector<V>{ring});
  EXPECT_EQ(plan::Auslaesse(Dialogprojekt()), V{});
  EXPECT_EQ(plan::Hauptstrang(Dialogprojekt(), 1), kette);  // stops where the ring closes
  EXPECT_EQ(plan::Abschnitte(Dialogprojekt()), std::vector<V>{kette});
}

TEST(Netz, HauptstrangUeberDenLaengstenZufluss) {
  Graph();
  EXPECT_EQ(plan::Hauptstrang(Dialogprojekt(), 3), (V{2, 3}));     // 150 m beats 100 m
  EXPECT_EQ(plan::Hauptstrang(Dialogprojekt(), 4), (V{2, 3, 4}));  // 3 and 5 tie: the first slot
  EXPECT_EQ(plan::Hauptstrang(Dialogprojekt(), 8), (V{7, 6, 8}));  // stops where the loop closes
  EXPECT_EQ(plan::Hauptstrang(Dialogprojekt(), 12), (V{14, 13, 12}));  // 12 takes 13, 13 takes 14
  EXPECT_EQ(plan::Hauptstrang(Dialogprojekt(), 9), V{9});    // itself and an unknown number
  EXPECT_EQ(plan::Hauptstrang(Dialogprojekt(), 11), V{11});  // a skipped number
  Kanaele(5).l_ges = 300.5L;
  EXPECT_EQ(plan::Hauptstrang(Dialogprojekt(), 4), (V{5, 4}));
}

// At a junction the main line follows the inflow that carries the larger
// Qgesamt, the street's main sewer, even where a side branch reaches farther
// upstream; only among equal flows does the longer way l_ges decide.
TEST(Netz, HauptstrangUeberDenGroesserenAbfluss) {
  struct Fall {
    const char* was;
    long double q1, q2, q3, q5;  // Qgesamt in m³/s
    int ende;
    V strang;
  } faelle[] = {
      {"1 carries more than the longer 2", 0.050L, 0.020L, 0.070L, 0.0L, 3, {1, 3}},
      {"2 carries more and is the longer", 0.020L, 0.050L, 0.070L, 0.0L, 3, {2, 3}},
      {"equal flows: the longer 2", 0.030L, 0.030L, 0.060L, 0.0L, 3, {2, 3}},
      {"5 carries more than 3 with its longer way", 0.050L, 0.020L, 0.070L, 0.080L, 4, {5, 4}},
      {"3 carries more than 5, then 1 on", 0.050L, 0.020L, 0.070L, 0.010L, 4, {1, 3, 4}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Graph();
    Kanaele(1).Qgesamt = f.q1;
    Kanaele(2).Qgesamt = f.q2;
    Kanaele(3).Qgesamt = f.q3;
    Kanaele(5).Qgesamt = f.q5;
    EXPECT_EQ(plan::Hauptstrang(Dialogprojekt(), f.ende), f.strang);
  }
  // The sections follow the same line: the outlet's path takes 1, and 2
  // is drawn as the branch that joins it.
  Graph();
  Kanaele(1).Qgesamt = 0.050L;
  Kanaele(2).Qgesamt = 0.020L;
  Kanaele(3).Qgesamt = 0.070L;
  Kanaele(5).Qgesamt = 0.010L;
  const std::vector<V> abschnitte = plan::Abschnitte(Dialogprojekt());
  ASSERT_FALSE(abschnitte.empty());
  EXPECT_EQ(abschnitte.front(), (V{1, 3, 4}));
}

TEST(Netz, AbschnitteZeichnenJedenKanalEinmal) {
  Graph();
  // The outlets' main paths, then 1 and 5 where they join drawn reaches,
  // then the loop 12-13-14 that reaches no outlet.
  EXPECT_EQ(plan::Abschnitte(Dialogprojekt()),
            (std::vector<V>{{2, 3, 4}, {7, 6, 8}, {9}, {11}, {1}, {5}, {14, 13, 12}}));
  // A side branch of two reaches: 5 flows into 3, 3 joins the main path at 4.
  LeeresProjekt();
  AnzahlKanaele = 5;
  Kanal_(1, {}, 10.0L);
  Kanal_(2, {1}, 100.0L);
  Kanal_(3, {5}, 50.0L);
  Kanal_(4, {3, 2}, 160.0L);
  Kanal_(5, {}, 10.0L);
  EXPECT_EQ(plan::Abschnitte(Dialogprojekt()), (std::vector<V>{{1, 2, 4}, {5, 3}}));
  LeeresProjekt();
  EXPECT_EQ(plan::Abschnitte(Dialogprojekt()), std::vector<V>{});
}

TEST(Netz, Basisname) {
  struct {
    const char* name;
    const char* basis;
  } faelle[] = {
      {"netz", "netz"},
      {"netz.SEQ", "netz"},
      {"netz.dat", "netz"},
      {"netz.Dat", "netz"},
      {"netz.TXT", "netz.TXT"},
      {"a.b/netz.SEQ", "a.b/netz"},
      {"netz.SEQ.DAT", "netz.SEQ"},
      {"SEQ", "SEQ"},
  };
  for (const auto& f : faelle) EXPECT_EQ(plan::Basisname(f.name), f.basis) << f.name;
}

TEST(Netz, ProjektLesenLeitetDieZeitbeiwerteAb) {
  TempVerzeichnis dir;
  BeispielNetz();
  n[4] = 0.0L;  // a frequency the dialogue refuses: no coefficient
  Speichern("netz");
  ProjektZuruecksetzen();
  ASSERT_EQ(plan::ProjektLesen("netz.SEQ", Dialogprojekt()), 0);
  EXPECT_EQ(AnzahlKanaele, 5);
  EXPECT_EQ(Kanaele(3).l_ges.wert(), 180.0L);
  // (0.5^-1/4 - 0.369) * 38/24 and (1 - 0.369) * 38/24.
  EXPECT_EQ(Fest(Phi[2], 0, 6), "1.298661");
  EXPECT_EQ(Fest(Phi[3], 0, 6), "0.999083");
  EXPECT_EQ(Phi[4].wert(), 0.0L);
  // Reading resets what was there: a second project of fewer reaches
  // leaves nothing of the first.
  LeeresProjekt();
  AnzahlKanaele = 1;
  Kanaele(1).Laenge = 7.0L;
  Speichern("klein");
  ASSERT_EQ(plan::ProjektLesen("netz", Dialogprojekt()), 0);
  ASSERT_EQ(plan::ProjektLesen("klein", Dialogprojekt()), 0);
  EXPECT_EQ(AnzahlKanaele, 1);
  EXPECT_EQ(Kanaele(2).Laenge.wert(), 0.0L);
}

TEST(Netz, ProjektLesenMeldetDieNummerDesLaders) {
  TempVerzeichnis dir;
  EXPECT_EQ(plan::ProjektLesen("fehlt", Dialogprojekt()), 2);
  BeispielNetz();
  Speichern("netz");
  std::string dat = LiesDatei("netz.DAT");
  SchreibeDatei("kurz.SEQ", LiesDatei("netz.SEQ"));
  SchreibeDatei("kurz.DAT", dat.substr(0, dat.size() - 1));
  EXPECT_EQ(plan::ProjektLesen("kurz", Dialogprojekt()), 100);
  SchreibeDatei("zahl.SEQ", "5 x\r\n");
  SchreibeDatei("zahl.DAT", dat);
  EXPECT_EQ(plan::ProjektLesen("zahl", Dialogprojekt()), 106);
  // A negative count from a damaged file: no reaches.
  SchreibeDatei("minus.SEQ", "-3\r\n");
  SchreibeDatei("minus.DAT", "");
  EXPECT_EQ(plan::ProjektLesen("minus", Dialogprojekt()), 0);
  EXPECT_EQ(plan::Kanalzahl(Dialogprojekt()), 0);
  EXPECT_EQ(plan::Auslaesse(Dialogprojekt()), V{});
}

}  // namespace
}  // namespace kanalnetz::test
