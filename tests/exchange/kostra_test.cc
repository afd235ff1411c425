// The KOSTRA-DWD reader on small tables of our own in the layout of the
// 2020 and 2010R editions (no real KOSTRA data): both column spellings,
// both conventions, the depth alone, and each refusal; and gebiet
// --kostra, which takes the value as if typed and records its source.
#include "exchange/kostra.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/dialogprojekt.h"
#include "project/zahlen.h"
#include "register/projektdatei.h"
#include "support/lauf.h"

namespace kanalnetz::test {
namespace {

constexpr const char* Datei2020 = "StatRR_KOSTRA-DWD-2020_D00015.csv";

// Cell 123045 with RN for T 1, 2 and 5 a; cell 123046 with RN only at 2 a.
const std::string Tabelle2020 =
    "INDEX_RC;D;HN_001A;HN_002A;HN_005A;RN_001A;RN_002A;RN_005A;UC_001A;UC_002A;UC_005A\n"
    "123045;15;11,2;14,1;17,9;124,4;156,7;198,9;10;11;12\n"
    "123046;15;10,9;13,5;-99,9;-99,9;150,0;-99,9;10;11;12\n";
// The 2010R layout of a shapefile export: names with a trailing "_", ","
// and the point, no duration column (the file name says D00015).
const std::string Tabelle2010 =
    "INDEX_RC_,HN_001A_,HN_010A_,RN_001A_,RN_010A_\n"
    "77120,10.5,20.4,116.7,226.7\n";

long double Spende(const std::string& tabelle, const char* datei, int zelle, int jahre,
                   std::string* ausgabe = nullptr, bool* ausHoehe = nullptr) {
  std::string fehler;
  std::optional<plan::KostraRegen> r = plan::KostraLesen(tabelle, datei, zelle, 15, jahre, fehler);
  EXPECT_TRUE(r) << fehler;
  if (!r) return -1;
  if (ausgabe) *ausgabe = r->ausgabe;
  if (ausHoehe) *ausHoehe = r->ausHoehe;
  return r->regenspende.wert();
}

TEST(Kostra, BeideAusgabenUndSchreibweisen) {
  std::string ausgabe;
  bool ausHoehe = true;
  // RN as the prompt reads "124.4": the same stored value.
  EXPECT_EQ(Spende(Tabelle2020, Datei2020, 123045, 1, &ausgabe, &ausHoehe),
            Float48(*LiesReal("124.4")).wert());
  EXPECT_EQ(ausgabe, "KOSTRA-DWD-2020");
  EXPECT_FALSE(ausHoehe);
  EXPECT_EQ(Spende(Tabelle2020, Datei2020, 123045, 5), Float48(*LiesReal("198.9")).wert());
  EXPECT_EQ(Spende(Tabelle2010, "StatRR_KOSTRA-DWD-2010R_D00015.csv", 77120, 10, &ausgabe),
            Float48(*LiesReal("226.7")).wert());
  EXPECT_EQ(ausgabe, "KOSTRA-DWD-2010R");
  // The depth alone: 10.9 mm in 15 minutes, r = 10.9 / 15 · 166.67.
  EXPECT_EQ(Spende(Tabelle2020, Datei2020, 123046, 1, nullptr, &ausHoehe),
            Float48(10.9L / 15 * 166.67L).wert());
  EXPECT_TRUE(ausHoehe);
  EXPECT_NEAR(Spende(Tabelle2020, Datei2020, 123046, 1), 121.11L, 0.01L);
  // Saved by Excel as "CSV UTF-8": the byte order mark before INDEX_RC is
  // no part of the column's name, in either layout.
  EXPECT_EQ(Spende("\xEF\xBB\xBF" + Tabelle2020, Datei2020, 123045, 2),
            Float48(*LiesReal("156.7")).wert());
  EXPECT_EQ(Spende("\xEF\xBB\xBF" + Tabelle2010, "StatRR_KOSTRA-DWD-2010R_D00015.csv", 77120, 1),
            Float48(*LiesReal("116.7")).wert());
}

// A table of the published size: KOSTRA-DWD-2020 has some 16 000 cells of
// one duration, each with the depths, yields and uncertainties of nine
// return periods. It is read whole, the last cell as the first.
TEST(Kostra, TabelleInVollerGroesse) {
  std::string tabelle = "INDEX_RC;D";
  for (const char* art : {"HN", "RN", "UC"})
    for (const char* t : {"001", "002", "003", "005", "010", "020", "030", "050", "100"})
      tabelle += std::string(";") + art + "_" + t + "A";
  tabelle += "\n";
  int letzte = 0;
  for (int zeile = 1, zellen = 0; zellen < 16000; ++zeile)
    for (int spalte = 1; spalte <= 130 && zellen < 16000; ++spalte, ++zellen) {
      letzte = zeile * 1000 + spalte;
      tabelle += std::to_string(letzte) + ";15";
      for (int j = 0; j < 9; ++j) tabelle += ";11,2";
      for (int j = 0; j < 9; ++j) tabelle += spalte == 7 ? ";130,5" : ";124,4";
      for (int j = 0; j < 9; ++j) tabelle += ";10";
      tabelle += "\n";
    }
  EXPECT_NEAR(static_cast<double>(Spende(tabelle, Datei2020, letzte, 1)), 124.4, 1e-9);
  EXPECT_NEAR(static_cast<double>(Spende(tabelle, Datei2020, 1007, 5)), 130.5, 1e-9);
}

TEST(Kostra, Ablehnungen) {
  struct Fall {
    const char* was;
    std::string tabelle;
    const char* datei;
    int zelle, jahre;
    const char* meldung;
  };
  const std::vector<Fall> faelle = {
      {"another duration by its column", "INDEX_RC;D;RN_001A\n123045;60;50,1\n", Datei2020, 123045,
       1, "Die Tabelle gilt für die Dauer D = 60 min, nicht für 15 min"},
      {"another duration by the file name", Tabelle2010, "StatRR_KOSTRA-DWD-2010R_D00060.csv",
       77120, 1, "Die Tabelle gilt für die Dauer D = 60 min, nicht für 15 min"},
      {"no duration at all", Tabelle2010, "regen.csv", 77120, 1,
       "Die Dauer der Tabelle ist nicht zu erkennen"},
      {"a cell not in the table", Tabelle2020, Datei2020, 999999, 1,
       "Die Zelle 999999 steht nicht in der Tabelle."},
      {"a cell without a value", Tabelle2020, Datei2020, 123046, 5,
       "Die Zelle 123046 hat für T = 5 a keinen Wert (-99.9)."},
      {"a return period not in the table", Tabelle2020, Datei2020, 123045, 10,
       "Die Tabelle hat keine Wiederkehrzeit T = 10 a (nur 1, 2, 5 a)."},
      {"a row that ends before its duration", "INDEX_RC;RN_001A;D\n123045;124,4\n", Datei2020,
       123045, 1, "Die Tabelle gilt für die Dauer D = (leer) min, nicht für 15 min"},
      {"a duration beyond every table's", "INDEX_RC;D;RN_001A\n123045;2e46;124,4\n", Datei2020,
       123045, 1, "Die Tabelle gilt für die Dauer D = 2e46 min, nicht für 15 min"},
      {"no KOSTRA table", "Kanal;Laenge\n1;50\n", Datei2020, 1, 1,
       "Keine KOSTRA-DWD-Tabelle: die Spalte INDEX_RC fehlt."},
      // A value that is there is read or refused, never passed over for HN.
      {"an RN that is no number beside a good HN",
       "INDEX_RC;D;HN_001A;RN_001A\n123045;15;11,2;x12\n", Datei2020, 123045, 1,
       "Die Zelle 123045 hat in RN_001A keine Zahl: \"x12\"."},
      {"an HN that is no number where RN has none",
       "INDEX_RC;D;HN_001A;RN_001A\n123045;15;11.2.3;-99,9\n", Datei2020, 123045, 1,
       "Die Zelle 123045 hat in HN_001A keine Zahl: \"11.2.3\"."},
      // The range of a typed r15: 1e39 is refused, not stored as 1.7e38.
      {"an RN beyond the stored reals", "INDEX_RC;D;RN_001A\n123045;15;1e39\n", Datei2020, 123045,
       1,
       "Die Zelle 123045 hat in RN_001A \"1e39\"; das ergibt ein r15 außerhalb des "
       "Zahlenbereichs."},
      {"an HN whose Regenspende lies beyond them", "INDEX_RC;D;HN_001A\n123045;15;2e37\n",
       Datei2020, 123045, 1,
       "Die Zelle 123045 hat in HN_001A \"2e37\"; das ergibt ein r15 außerhalb des "
       "Zahlenbereichs."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    std::string fehler;
    EXPECT_FALSE(plan::KostraLesen(f.tabelle, f.datei, f.zelle, 15, f.jahre, fehler));
    EXPECT_NE(fehler.find(f.meldung), std::string::npos) << fehler;
  }
}

// gebiet --kostra sets r15 as --r15 with the table's text would, records the
// source in the project's file for the report, and a later --r15 drops it.
TEST(Kostra, GebietMitKostra) {
  TempVerzeichnis dir;
  SchreibeDatei(Datei2020, Tabelle2020);
  ASSERT_EQ(Kanalplan({"gebiet", "a", "--kostra", Datei2020, "--zelle", "123045", "--T", "2"}).code,
            0);
  ASSERT_EQ(Kanalplan({"gebiet", "b", "--r15", "156.7"}).code, 0);
  EXPECT_EQ(LiesDatei("a.SEQ"), LiesDatei("b.SEQ"));
  plan::Register r;
  std::string grund;
  ASSERT_EQ(plan::RegisterLaden("a", r, grund), 0) << grund;
  ASSERT_TRUE(r.regen);
  EXPECT_EQ(plan::Regenquellentext(*r.regen), "KOSTRA-DWD-2020, Zelle 123045, D = 15 min, T = 2 a");
  Ergebnis bericht = Kanalplan({"bericht", "a"});
  ASSERT_EQ(bericht.code, 0) << bericht.fehler;
  EXPECT_NE(bericht.ausgabe.find("<p>r15 nach KOSTRA-DWD-2020, Zelle 123045, D = 15 min, T = 2 a"),
            std::string::npos);

  ASSERT_EQ(Kanalplan({"gebiet", "a", "--r15", "120"}).code, 0);
  ASSERT_EQ(plan::RegisterLaden("a", r, grund), 0) << grund;
  EXPECT_FALSE(r.regen);

  // An entry of the file that no longer fits the network (reach 9 is not
  // entered) stays as it stands: the source is noted, nothing refitted.
  r.kanaele[9] = {"H9", "S8", "S9", "", {4}};
  SchreibeDatei("a.kanalplan.json", plan::RegisterText(r));
  ASSERT_EQ(Kanalplan({"gebiet", "a", "--kostra", Datei2020, "--zelle", "123045"}).code, 0);
  plan::Register danach;
  ASSERT_EQ(plan::RegisterLaden("a", danach, grund), 0) << grund;
  ASSERT_TRUE(danach.regen);
  EXPECT_EQ(danach.kanaele.at(9).zufluesse, std::vector<int>{4});

  for (const std::vector<std::string>& falsch :
       {std::vector<std::string>{"gebiet", "a", "--kostra", Datei2020},
        {"gebiet", "a", "--kostra", Datei2020, "--zelle", "123045", "--r15", "100"},
        {"gebiet", "a", "--zelle", "123045"},
        {"gebiet", "a", "--kostra", Datei2020, "--zelle", "123045", "--T", "0"},
        {"gebiet", "a", "--kostra", "fehlt.csv", "--zelle", "123045"}}) {
    SCOPED_TRACE(falsch.back());
    EXPECT_EQ(Kanalplan(falsch).code, 2);
  }
}

// A value of the table is checked as the same value typed: RN 1e39 is
// refused by gebiet --kostra as --r15 1e39 is, with the cell and column
// named, and the project keeps its r15; a larger table than any is refused
// unread.
TEST(Kostra, WieGetipptGeprueft) {
  TempVerzeichnis dir;
  SchreibeDatei(Datei2020, "INDEX_RC;D;HN_001A;RN_001A\n123045;15;11,2;1e39\n");
  ASSERT_EQ(Kanalplan({"gebiet", "a", "--r15", "120"}).code, 0);
  const std::string seq = LiesDatei("a.SEQ");
  Ergebnis getippt = Kanalplan({"gebiet", "a", "--r15", "1e39"});
  EXPECT_EQ(getippt.code, 2);
  EXPECT_NE(getippt.fehler.find("liegt außerhalb des Zahlenbereichs."), std::string::npos)
      << getippt.fehler;
  Ergebnis tabelle = Kanalplan({"gebiet", "a", "--kostra", Datei2020, "--zelle", "123045"});
  EXPECT_EQ(tabelle.code, 2);
  EXPECT_EQ(tabelle.fehler, std::string("kanalplan: ") + Datei2020 +
                                ": Die Zelle 123045 hat in RN_001A \"1e39\"; das ergibt ein r15 "
                                "außerhalb des Zahlenbereichs.\n");
  EXPECT_EQ(LiesDatei("a.SEQ"), seq);

  std::string gross = Tabelle2020;
  gross.resize((std::size_t{16} << 20) + 1, '\n');
  SchreibeDatei(Datei2020, gross);
  tabelle = Kanalplan({"gebiet", "a", "--kostra", Datei2020, "--zelle", "123045"});
  EXPECT_EQ(tabelle.code, 2);
  EXPECT_NE(tabelle.fehler.find("ist größer als 16 MiB"), std::string::npos) << tabelle.fehler;
  EXPECT_EQ(LiesDatei("a.SEQ"), seq);
}

// ---- the series over the durations ---------------------------------------

// Cell 4711, T = 5 a: hN 10,0 / 14,0 / 17,0 / 27,0 mm for 5, 10, 15, 60 min
// (our own numbers), one file per duration as the 2020 edition publishes them.
std::vector<plan::KostraTabelle> Dauertabellen() {
  auto tabelle = [](const char* d, const char* h) {
    return plan::KostraTabelle{std::string("kostra/StatRR_KOSTRA-DWD-2020_D000") + d + ".csv",
                               std::string("INDEX_RC;D;HN_001A;HN_005A;RN_005A\n"
                                           "4710;") +
                                   d + ";1;2;3\n4711;" + d + ";5,0;" + h + ";-99,9\n"};
  };
  // Given out of order: the series is sorted by duration.
  return {tabelle("15", "17,0"), tabelle("05", "10,0"), tabelle("60", "27,0"),
          tabelle("10", "14,0")};
}

TEST(KostraReihe, ZwischenDenDauernLogarithmisch) {
  std::string fehler;
  const std::optional<plan::KostraReihe> r =
      plan::KostraReiheLesen(Dauertabellen(), 4711, 5, fehler);
  ASSERT_TRUE(r) << fehler;
  EXPECT_EQ(r->ausgabe, "KOSTRA-DWD-2020");
  ASSERT_EQ(r->stufen.size(), 4u);
  EXPECT_EQ(r->stufen[0].dauer, 5);
  EXPECT_EQ(r->stufen[3].dauer, 60);
  // r = hN · 10 000 / (60 · D): 17 mm in 15 min are 188,89 l/(s·ha).
  EXPECT_NEAR(r->stufen[2].regenspende.wert(), 188.888888889L, 1e-6L);
  struct Fall {
    long double dauer, hoehe, spende;
  };
  // Worked by hand: ln h = ln h1 + ln(D/D1) / ln(D2/D1) · ln(h2/h1).
  for (const Fall& f : {Fall{5, 10.0L, 333.333333333L}, Fall{7, 11.7742829637L, 280.340070565L},
                        Fall{15, 17.0L, 188.888888889L}, Fall{30, 21.4242852856L, 119.023807142L},
                        Fall{60, 27.0L, 75.0L}}) {
    SCOPED_TRACE(static_cast<double>(f.dauer));
    ASSERT_TRUE(plan::KostraHoehe(*r, f.dauer));
    EXPECT_NEAR(*plan::KostraHoehe(*r, f.dauer), f.hoehe, 1e-8L);
    EXPECT_NEAR(*plan::KostraSpende(*r, f.dauer), f.spende, 1e-6L);
  }
  // Never extrapolated.
  EXPECT_FALSE(plan::KostraHoehe(*r, 4.99L));
  EXPECT_FALSE(plan::KostraSpende(*r, 60.01L));
}

// One table with a column D holding all durations (the point and ","), the
// depth derived from RN where HN is missing, gives the same series.
TEST(KostraReihe, EineTabelleMitSpalteD) {
  const std::vector<plan::KostraTabelle> t = {
      {"regen.csv",
       "INDEX_RC,D,HN_005A,RN_005A\n4711,60,27.0,-99.9\n4711,5,,333.3333333333\n"
       "4711,15,17.0,188.9\n4711,10,14.0,233.3\n4712,5,1,1\n"}};
  std::string fehler;
  const std::optional<plan::KostraReihe> r = plan::KostraReiheLesen(t, 4711, 5, fehler);
  ASSERT_TRUE(r) << fehler;
  EXPECT_EQ(r->ausgabe, "KOSTRA-DWD");
  ASSERT_EQ(r->stufen.size(), 4u);
  EXPECT_NEAR(r->stufen[0].hoehe.wert(), 10.0L, 1e-9L);  // 333,33 · 60 · 5 / 10 000
  EXPECT_NEAR(*plan::KostraHoehe(*r, 7), 11.7742829637L, 1e-8L);
}

TEST(KostraReihe, Ablehnungen) {
  const std::string d05 = "kostra/StatRR_KOSTRA-DWD-2020_D00005.csv";
  const std::string d10 = "kostra/StatRR_KOSTRA-DWD-2020_D00010.csv";
  const std::string kopf = "INDEX_RC;HN_005A\n";
  struct Fall {
    std::vector<plan::KostraTabelle> tabellen;
    std::string fehler;
  };
  const Fall faelle[] = {
      {{{d05, kopf + "4711;10,0\n"}, {d10, kopf + "4712;14,0\n"}},
       d10 + ": Die Zelle 4711 steht nicht in der Tabelle."},
      {{{d05, "INDEX_RC;HN_002A\n4711;10,0\n"}, {d10, kopf + "4711;14,0\n"}},
       d05 + ": Die Tabelle hat keine Wiederkehrzeit T = 5 a."},
      {{{d05, kopf + "4711;10,0\n"}},
       d05 + ": die Reihe braucht mindestens zwei Dauern, es ist nur "
             "D = 5 min gegeben."},
      {{{d05, kopf + "4711;10,0\n"}, {d10, kopf + "4711;-99,9\n"}},
       d10 + ": Die Zelle 4711 hat für D = 10 min und T = 5 a keinen Wert (-99,9)."},
      {{{d05, kopf + "4711;10,0\n"}, {d10, kopf + "4711;viel\n"}},
       d10 + ": Die Zelle 4711 hat für D = 10 min in HN_005A keine Zahl: \"viel\"."},
      {{{d05, kopf + "4711;10,0\n"}, {d10, kopf + "4711;9,0\n"}},
       d10 + ": die Regenhöhe für D = 10 min ist kleiner als die für 5 min; mit der Dauer wächst "
             "die Regenhöhe."},
      {{{d05, kopf + "4711;10,0\n"}, {"kostra/b_D00005.csv", kopf + "4711;11,0\n"}},
       "kostra/b_D00005.csv: die Tabelle ist aus KOSTRA-DWD, " + d05 +
           " aus KOSTRA-DWD-2020; eine Reihe nimmt die Dauern einer Ausgabe."},
      {{{d05, "RC;HN_005A\n4711;1\n"}},
       d05 + ": Keine KOSTRA-DWD-Tabelle: die Spalte INDEX_RC fehlt."},
      {{{"regen.csv", kopf + "4711;10,0\n"}},
       "regen.csv: Die Dauer der Tabelle ist nicht zu erkennen (keine Spalte D und kein _D00015 "
       "im Dateinamen)."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.fehler);
    std::string fehler;
    EXPECT_FALSE(plan::KostraReiheLesen(f.tabellen, 4711, 5, fehler));
    EXPECT_EQ(fehler, f.fehler);
  }
  // The same duration twice with one depth counts once; with another, refused.
  std::string fehler;
  const std::optional<plan::KostraReihe> doppelt = plan::KostraReiheLesen(
      {{d05, kopf + "4711;10,0\n"}, {d10, kopf + "4711;14,0\n"}, {d05, kopf + "4711;10,0\n"}}, 4711,
      5, fehler);
  ASSERT_TRUE(doppelt) << fehler;
  EXPECT_EQ(doppelt->stufen.size(), 2u);
  EXPECT_FALSE(plan::KostraReiheLesen(
      {{d05, kopf + "4711;10,0\n"}, {d10, kopf + "4711;14,0\n"}, {d05, kopf + "4711;10,5\n"}}, 4711,
      5, fehler));
  EXPECT_EQ(fehler,
            d05 + ": die Dauer D = 5 min steht schon in " + d05 + " mit einer anderen Regenhöhe.");
}

}  // namespace
}  // namespace kanalnetz::test
