// Entry of a reach and the accumulation of its flows. Each call is stopped
// by the end of its script at the slope prompt of the next phase, so the
// screens end with the head of the slope and diameter screen.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "design/entwurf.h"
#include "project/dialogprojekt.h"

namespace kanalnetz::test {
namespace {

// The worked example with the default area-wide values: reach 1 with 1 ha
// of class II, then reach 2 with 2 ha of class III and reach 1 flowing in.
TEST_F(Entwurf, BeispielZweierKanaele) {
  std::string bild1 = Dialog({"", "0", "", "", "1", "", "", "", "", "102", "", "101"});
  EXPECT_EQ(code_, 100);
  EXPECT_EQ(
      bild1,
      Bildloeschen + Frage("Kanalnummer, 0 fuer Ende", "       1", "") +
          Frage("Anzahl Zufluesse (0..3)", "       1", "0") + Frage("Kanallänge", "   50.00", "") +
          Frage("kb-Wert", "    1.50", "") +
          Frage("Abflußklasse II:   Fläche (ha)", "    0.00", "1") +
          Frage("Abflußklasse III:  Fläche (ha)", "    0.00", "") +
          Frage("Abflußklasse IV:   Fläche (ha)", "    0.00", "") +
          Frage("Einwohnerzahl", "  300.00", "") + Zeilen({"Häusl. Schmutzw. Qsh =     1.67"}) +
          Frage("Gewerbl. Schmutzw. Qsg", "    0.00", "") +
          Zeilen({"Regenabfluß       Qr =    66.00", "", ""}) +
          Frage("Geländehöhe oben", "    0.00", "102") + Frage("Rohrhöhe    oben", "   99.80", "") +
          Zeilen({"Bisher max Qr      =    85.71",
                  "Bisher Trockenw.abfl.=     1.67     Bisher Gesamt Q    =    87.38", ""}) +
          Frage("Geländehöhe unten", "    0.00", "101") + Iterationskopf() +
          Zeilen({"Das kleinstmögliche Gefälle bei DN  300 ist  20.00%."}) +
          Label40("Gefälle [%.] ") + " [   20.00] :" + Ausgelaufen);
  EXPECT_EQ(AnzahlKanaele, 1);

  // Reach 1 holds its provisional lower level 98.80 (101.00 less 2.2 m cover).
  std::string bild2 = Dialog({"", "", "", "", "", "", "2", "", "", "", "100"});
  EXPECT_EQ(code_, 100);
  EXPECT_EQ(bild2, Bildloeschen + Frage("Kanalnummer, 0 fuer Ende", "       2", "") +
                       Frage("Anzahl Zufluesse (0..3)", "       1", "") + Zeilen({"1. Zufluß:"}) +
                       Frage("Von Kanal", "       1", "") + Frage("Kanallänge", "   50.00", "") +
                       Frage("kb-Wert", "    1.50", "") +
                       Frage("Abflußklasse II:   Fläche (ha)", "    0.00", "") +
                       Frage("Abflußklasse III:  Fläche (ha)", "    0.00", "2") +
                       Frage("Abflußklasse IV:   Fläche (ha)", "    0.00", "") +
                       Frage("Einwohnerzahl", "  300.00", "") +
                       Zeilen({"Häusl. Schmutzw. Qsh =     1.67"}) +
                       Frage("Gewerbl. Schmutzw. Qsg", "    0.00", "") +
                       Zeilen({
                           "Regenabfluß       Qr =    88.00",
                           "",
                           "Geländehöhe oben     =   101.00     Rohrhöhe oben      =    98.80",
                           "Bisher Gesamtlänge   =   100.00     Bisher Gesamteinw. =   600",
                           "Bisher Gesamt Qsh    =     3.33     Bisher Gesamt Qsg  =     0.00",
                           "Bisher Gesamt Qr     =   154.00     Bisher max Qr      =   153.86",
                           "Bisher Trockenw.abfl.=     3.33     Bisher Gesamt Q    =   157.19",
                           "",
                       }) +
                       Frage("Geländehöhe unten", "    0.00", "100") + Iterationskopf() +
                       Zeilen({"Das kleinstmögliche Gefälle bei DN  300 ist  20.00%."}) +
                       Label40("Gefälle [%.] ") + " [   20.00] :" + Ausgelaufen);
  EXPECT_EQ(AnzahlKanaele, 2);
  const auto& k = Kanaele(2);
  EXPECT_EQ(k.AnzZufluesse, 1);
  EXPECT_EQ(k.Zufluss[1], 1);
  EXPECT_EQ(k.Zufluss[2], 0);
  EXPECT_EQ(k.l_ges.wert(), 100.0L);
  EXPECT_EQ(k.EWges.wert(), 600.0L);
  EXPECT_EQ(k.Gel_o.wert(), 101.0L);
}

TEST_F(Entwurf, NullBeendetOhneEtwasZuAendern) {
  AnzahlKanaele = 2;
  Kanaele(1).Laenge = 70.0L;
  std::uint8_t vorher[KanalBytes], nachher[KanalBytes];
  KanalInBytes(Kanaele(1), vorher);
  std::string bild = Dialog({"0"});
  EXPECT_EQ(code_, 0);
  EXPECT_TRUE(Ende);
  EXPECT_EQ(bild, Bildloeschen + Frage("Kanalnummer, 0 fuer Ende", "       3", "0"));
  EXPECT_EQ(AnzahlKanaele, 2);
  KanalInBytes(Kanaele(1), nachher);
  EXPECT_EQ(std::memcmp(vorher, nachher, KanalBytes), 0);
  for (int i = 2; i <= MaxKanaele; ++i) EXPECT_EQ(Kanaele(i).Laenge.wert(), 0.0L) << i;
}

// With the table full the proposal 201 names no record: it is refused when
// confirmed, and 0 still ends the loop.
TEST_F(Entwurf, VolleTabelleSchlaegtKeinenNeuenKanalVor) {
  AnzahlKanaele = MaxKanaele;
  std::string bild = Dialog({"", "0"});
  EXPECT_EQ(code_, 0);
  EXPECT_TRUE(Ende);
  EXPECT_EQ(bild, Bildloeschen + Frage("Kanalnummer, 0 fuer Ende", "     201", "") +
                      Abgewiesen("Nur Kanalnummern von 0 bis 200!") +
                      Frage("Kanalnummer, 0 fuer Ende", "     201", "0"));
  EXPECT_EQ(AnzahlKanaele, MaxKanaele);
}

// A reach with inflows as stored after its own dialogue: lower levels, the
// accumulated values, its diameter.
void Gespeichert(int i, long double gel_u, long double rohr_u, long double l_ges,
                 long double ew_ges) {
  Kanal& k = Kanaele(i);
  k.Gel_u = gel_u;
  k.Rohr_u = rohr_u;
  k.l_ges = l_ges;
  k.EWges = ew_ges;
  k.Laenge = l_ges;
  k.DN = 0.3L;
}

// The edges of the entry, each from a prepared table to the answers up to
// the lower ground level; the check looks at the screen and the records.
TEST_F(Entwurf, RandfaelleDerErfassung) {
  struct Fall {
    const char* name;
    std::function<void()> vorher;
    std::vector<std::string> antworten;
    std::function<void(const std::string& bild)> pruefe;
  };
  auto enthaelt = [](const std::string& bild, const std::string& teil) {
    EXPECT_NE(bild.find(teil), std::string::npos) << "missing:\n" << teil << "\nin:\n" << bild;
  };
  const Fall faelle[] = {
      {"neues Projekt schlägt Kanal 1 vor",
       [] {},
       {"", "0", "", "", "1", "", "", "", "", "", "", ""},
       [&](const std::string& bild) {
         enthaelt(bild, Frage("Kanalnummer, 0 fuer Ende", "       1", ""));
         EXPECT_EQ(AnzahlKanaele, 1);
         EXPECT_TRUE(NeuerKanal);
       }},
      {"nach Kanal 2 erneut bleibt der Vorschlag 5",
       [] {
         AnzahlKanaele = 4;
         for (int i = 1; i <= 4; ++i) Gespeichert(i, 100, 98, 50, 0);
       },
       {"2", "0", "", "", "1", "", "", "", "", "", "", ""},
       [&](const std::string& bild) {
         enthaelt(bild, Frage("Kanalnummer, 0 fuer Ende", "       5", "2"));
         EXPECT_EQ(AnzahlKanaele, 4);
         EXPECT_FALSE(NeuerKanal);
         EXPECT_EQ(Dialog({"0"}),
                   Bildloeschen + Frage("Kanalnummer, 0 fuer Ende", "       5", "0"));
       }},
      {"neuer Kanal 7 mit 3 Zuflüssen schlägt 4, 5, 6 vor",
       [] { AnzahlKanaele = 6; },
       {"", "3", "", "", "", "", "", "1", "", "", "", "", ""},
       [&](const std::string& bild) {
         enthaelt(bild, Frage("Kanalnummer, 0 fuer Ende", "       7", "") +
                            Frage("Anzahl Zufluesse (0..3)", "       1", "3") +
                            Zeilen({"1. Zufluß:"}) + Frage("Von Kanal", "       4", "") +
                            Zeilen({"2. Zufluß:"}) + Frage("Von Kanal", "       5", "") +
                            Zeilen({"3. Zufluß:"}) + Frage("Von Kanal", "       6", ""));
         const auto& z = Kanaele(7).Zufluss;
         EXPECT_EQ(z[1], 4);
         EXPECT_EQ(z[2], 5);
         EXPECT_EQ(z[3], 6);
       }},
      {"neuer Kanal 7 mit 2 Zuflüssen schlägt 5, 6 vor",
       [] { AnzahlKanaele = 6; },
       {"", "2", "", "", "", "", "1", "", "", "", "", ""},
       [&](const std::string& bild) {
         enthaelt(bild, Frage("Anzahl Zufluesse (0..3)", "       1", "2") + Zeilen({"1. Zufluß:"}) +
                            Frage("Von Kanal", "       5", "") + Zeilen({"2. Zufluß:"}) +
                            Frage("Von Kanal", "       6", "") +
                            Frage("Kanallänge", "   50.00", ""));
         EXPECT_EQ(Kanaele(7).Zufluss[3], 0);
       }},
      {"weniger Zuflüsse leeren die übrigen Plätze",
       [] {
         AnzahlKanaele = 4;
         for (int i = 1; i <= 3; ++i) Gespeichert(i, 100, 98, 50, 0);
         Gespeichert(4, 100, 98, 50, 0);
         Kanaele(4).AnzZufluesse = 3;
         Kanaele(4).Zufluss = {0, 1, 2, 3};
       },
       {"4", "1", "", "", "", "1", "", "", "", "", ""},
       [&](const std::string& bild) {
         // An existing reach keeps its stored inflow as the default.
         enthaelt(bild, Frage("Anzahl Zufluesse (0..3)", "       3", "1") + Zeilen({"1. Zufluß:"}) +
                            Frage("Von Kanal", "       1", ""));
         const auto& z = Kanaele(4).Zufluss;
         EXPECT_EQ(z[1], 1);
         EXPECT_EQ(z[2], 0);
         EXPECT_EQ(z[3], 0);
       }},
      {"übersprungene Nummern bleiben Nullsätze",
       [] { AnzahlKanaele = 5; },
       {"9", "0", "", "", "1", "", "", "", "", "", "", ""},
       [&](const std::string&) {
         EXPECT_EQ(AnzahlKanaele, 9);
         std::uint8_t null[KanalBytes] = {}, satz[KanalBytes];
         for (int i = 6; i <= 8; ++i) {
           KanalInBytes(Kanaele(i), satz);
           EXPECT_EQ(std::memcmp(null, satz, KanalBytes), 0) << i;
         }
       }},
      {"ein übersprungener Kanal zeigt Nullen statt der Vorgaben",
       [] { AnzahlKanaele = 9; },
       // Its length 0.00 is refused when confirmed.
       {"7", "", "", "40", "", "1", "", "", "", "", "", "", ""},
       [&](const std::string& bild) {
         enthaelt(bild, Frage("Anzahl Zufluesse (0..3)", "       0", "") +
                            Frage("Kanallänge", "    0.00", "") +
                            Abgewiesen("Die Länge muß größer als null sein!") +
                            Frage("Kanallänge", "    0.00", "40") +
                            Frage("kb-Wert", "    0.00", ""));
         EXPECT_EQ(AnzahlKanaele, 9);
         EXPECT_EQ(Kanaele(7).kb.wert(), 0.0L);
       }},
      {"Flächen 0, 0, 0 werden abgewiesen, 2, -1, 0 angenommen",
       [] {},
       {"", "0", "", "", "", "", "", "2", "-1", "", "", "", "", "", ""},
       [&](const std::string& bild) {
         enthaelt(bild, Frage("Abflußklasse II:   Fläche (ha)", "    0.00", "") +
                            Frage("Abflußklasse III:  Fläche (ha)", "    0.00", "") +
                            Frage("Abflußklasse IV:   Fläche (ha)", "    0.00", "") +
                            "\a\nDas geht leider nicht. Ich muß gleich durch die Flächensumme\r\n"
                            "dividieren. Sie muß daher größer als null sein!\n\r\n" +
                            Frage("Abflußklasse II:   Fläche (ha)", "    0.00", "2") +
                            Frage("Abflußklasse III:  Fläche (ha)", "    0.00", "-1") +
                            Frage("Abflußklasse IV:   Fläche (ha)", "    0.00", "") +
                            // 2 × 300 − 1 × 150
                            Frage("Einwohnerzahl", "  450.00", ""));
       }},
      {"0.125 ha der Klasse IV ergeben 12 Einwohner",
       [] {},
       {"", "0", "", "", "", "", "0.125", "", "", "", "", ""},
       [&](const std::string& bild) {
         // 12.5 goes to the even neighbour.
         enthaelt(bild, Frage("Einwohnerzahl", "   12.00", ""));
         EXPECT_EQ(Kanaele(1).EW.wert(), 12.0L);
       }},
      {"0.375 ha der Klasse IV ergeben 38 Einwohner",
       [] {},
       {"", "0", "", "", "", "", "0.375", "", "", "", "", ""},
       [&](const std::string& bild) { enthaelt(bild, Frage("Einwohnerzahl", "   38.00", "")); }},
      {"ein kb-Wert für das Gebiet: keine Frage, kbGebiet auch für einen alten Kanal",
       [] {
         EinKbWert = true;
         AnzahlKanaele = 1;
         Gespeichert(1, 100, 98, 50, 0);
         Kanaele(1).kb = 0.0004L;
       },
       {"1", "0", "", "1", "", "", "", "", "", "", ""},
       [&](const std::string& bild) {
         enthaelt(bild, Frage("Kanallänge", "   50.00", "") +
                            Frage("Abflußklasse II:   Fläche (ha)", "    0.00", "1"));
         EXPECT_EQ(bild.find("kb-Wert"), std::string::npos);
         EXPECT_EQ(Kanaele(1).kb.wert(), kbGebiet.wert());
       }},
      {"ein alter Kanal: Qsg 0.00, Einwohner aus den Flächen, Rohrhöhe 2.20 unter Gelände",
       [] {
         AnzahlKanaele = 1;
         Kanal& k = Kanaele(1);
         k.Laenge = 80.0L;
         k.kb = 0.0005L;
         k.Fl2 = 2.0L;
         k.EW = 999.0L;
         k.Qsg = 0.004L;
         k.Gel_o = 105.0L;
         k.Rohr_o = 101.0L;
         k.Gel_u = 104.0L;
       },
       {"1", "", "", "", "", "", "", "", "", "", "", ""},
       [&](const std::string& bild) {
         enthaelt(bild, Frage("Kanallänge", "   80.00", "") + Frage("kb-Wert", "    0.50", "") +
                            Frage("Abflußklasse II:   Fläche (ha)", "    2.00", "") +
                            Frage("Abflußklasse III:  Fläche (ha)", "    0.00", "") +
                            Frage("Abflußklasse IV:   Fläche (ha)", "    0.00", "") +
                            Frage("Einwohnerzahl", "  600.00", "") +
                            Zeilen({"Häusl. Schmutzw. Qsh =     3.33"}) +
                            Frage("Gewerbl. Schmutzw. Qsg", "    0.00", "") +
                            Zeilen({"Regenabfluß       Qr =   132.00", "", ""}) +
                            Frage("Geländehöhe oben", "  105.00", "") +
                            Frage("Rohrhöhe    oben", "  102.80", "") +
                            Zeilen({"Bisher max Qr      =   171.42"}));
         EXPECT_EQ(Kanaele(1).Qsg.wert(), 0.0L);
         EXPECT_EQ(Kanaele(1).Gel_u.wert(), 104.0L);
       }},
      {"zwei Zuflüsse in dieser Reihenfolge: Rohrhöhe die tiefere, Gelände vom ersten",
       [] {
         AnzahlKanaele = 4;
         Gespeichert(3, 103, 101.5L, 120, 150);
         Gespeichert(4, 102, 100.8L, 80, 50);
       },
       {"", "2", "", "", "", "", "1", "", "", "", "", ""},
       [&](const std::string& bild) {
         enthaelt(bild,
                  Zeilen({"", "Geländehöhe oben     =   103.00     Rohrhöhe oben      =   100.80",
                          "Bisher Gesamtlänge   =   250.00     Bisher Gesamteinw. =   500"}));
         EXPECT_EQ(Kanaele(5).Rohr_o.wert(), Float48(100.8L).wert());
       }},
      {"zwei Zuflüsse umgekehrt: dieselbe Rohrhöhe",
       [] {
         AnzahlKanaele = 4;
         Gespeichert(3, 103, 101.5L, 120, 150);
         Gespeichert(4, 102, 100.8L, 80, 50);
       },
       {"", "2", "4", "3", "", "", "1", "", "", "", "", ""},
       [&](const std::string& bild) {
         enthaelt(bild,
                  Zeilen({"", "Geländehöhe oben     =   102.00     Rohrhöhe oben      =   100.80",
                          "Bisher Gesamtlänge   =   250.00     Bisher Gesamteinw. =   500"}));
         EXPECT_EQ(Kanaele(5).Rohr_o.wert(), Float48(100.8L).wert());
       }},
      {"ein nie eingegebener Zufluß zählt nichts, seine Rohrhöhe 0.00 aber mit",
       [] {
         AnzahlKanaele = 1;
         Gespeichert(1, 101, 98.8L, 50, 300);
       },
       {"", "2", "1", "150", "", "", "1", "", "", "", "", ""},
       [&](const std::string& bild) {
         enthaelt(bild,
                  Zeilen({"", "Geländehöhe oben     =   101.00     Rohrhöhe oben      =     0.00",
                          "Bisher Gesamtlänge   =   100.00     Bisher Gesamteinw. =   600"}));
         EXPECT_EQ(AnzahlKanaele, 2);
         EXPECT_EQ(Kanaele(150).Laenge.wert(), 0.0L);
       }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    f.vorher();
    std::string bild = Dialog(f.antworten);
    // Every case runs to the slope prompt of the next phase.
    EXPECT_EQ(code_, 100);
    EXPECT_NE(bild.find(Label40("Gefälle [%.] ")), std::string::npos);
    EXPECT_TRUE(bild.ends_with("] :" + Ausgelaufen));
    f.pruefe(bild);
  }
}

// Answers the table cannot hold are refused at their prompt: the bell, one
// line, and the same prompt with the refused value as its default, where
// ENTER is refused again.
TEST_F(Entwurf, ZurueckweisungenDerErfassung) {
  struct Fall {
    const char* label;
    std::vector<std::string> davor;  // answers before the prompt
    const char* vorschlag;           // its default as shown
    const char* falsch;              // refused answer
    const char* falschGezeigt;       // and as shown in the repeated prompt
    const char* meldung;
    const char* richtig;
    std::vector<std::string> danach;  // answers after it, up to the lower ground level
  };
  const Fall faelle[] = {
      {"Kanalnummer, 0 fuer Ende",
       {},
       "       1",
       "201",
       "     201",
       "Nur Kanalnummern von 0 bis 200!",
       "1",
       {"0", "", "", "1", "", "", "", "", "", "", ""}},
      {"Kanalnummer, 0 fuer Ende",
       {},
       "       1",
       "-1",
       "      -1",
       "Nur Kanalnummern von 0 bis 200!",
       "1",
       {"0", "", "", "1", "", "", "", "", "", "", ""}},
      {"Anzahl Zufluesse (0..3)",
       {""},
       "       1",
       "4",
       "       4",
       "Nur 0 bis 3 Zuflüsse!",
       "0",
       {"", "", "1", "", "", "", "", "", "", ""}},
      {"Anzahl Zufluesse (0..3)",
       {""},
       "       1",
       "-1",
       "      -1",
       "Nur 0 bis 3 Zuflüsse!",
       "0",
       {"", "", "1", "", "", "", "", "", "", ""}},
      // The proposal for reach 1 with one inflow is 0, refused when confirmed.
      {"Von Kanal",
       {"", ""},
       "       0",
       "",
       "       0",
       "Nur Kanalnummern von 1 bis 200!",
       "5",
       {"", "", "1", "", "", "", "", ""}},
      {"Von Kanal",
       {"", ""},
       "       0",
       "201",
       "     201",
       "Nur Kanalnummern von 1 bis 200!",
       "200",
       {"", "", "1", "", "", "", "", ""}},
      {"Kanallänge",
       {"", "0"},
       "   50.00",
       "0",
       "    0.00",
       "Die Länge muß größer als null sein!",
       "20",
       {"", "1", "", "", "", "", "", "", ""}},
      {"Kanallänge",
       {"", "0"},
       "   50.00",
       "-5",
       "   -5.00",
       "Die Länge muß größer als null sein!",
       "20",
       {"", "1", "", "", "", "", "", "", ""}},
      {"kb-Wert",
       {"", "0", ""},
       "    1.50",
       "-0.5",
       "   -0.50",
       "Der kb-Wert darf nicht negativ sein!",
       "0",
       {"1", "", "", "", "", "", "", ""}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.label) + " " + f.falsch);
    SetUp();
    std::vector<std::string> antworten = f.davor;
    antworten.push_back(f.falsch);
    antworten.push_back("");
    antworten.push_back(f.richtig);
    antworten.insert(antworten.end(), f.danach.begin(), f.danach.end());
    std::string bild = Dialog(antworten);
    EXPECT_EQ(code_, 100);
    std::string erwartet = Frage(f.label, f.vorschlag, f.falsch) + Abgewiesen(f.meldung) +
                           Frage(f.label, f.falschGezeigt, "") + Abgewiesen(f.meldung) +
                           Frage(f.label, f.falschGezeigt, f.richtig);
    EXPECT_NE(bild.find(erwartet), std::string::npos) << bild;
    EXPECT_NE(bild.find(Label40("Gefälle [%.] ")), std::string::npos) << bild;
  }
}

}  // namespace
}  // namespace kanalnetz::test
