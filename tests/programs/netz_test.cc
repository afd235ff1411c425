// One whole run of the built program: the title screen, a new project with
// the default area-wide values, a network of seven reaches (reaches with 0,
// 1, 2 and 3 inflows; reach 4 takes 2 and 3, reach 7 takes 4, 5 and 6; reach
// 6 is laid steeper than proposed, reach 7 has its own roughness of
// 0.25 mm), reach number 0, the save under the name typed at the start, the
// report, the closing notice. Every screen, both work files and the report
// are compared with values worked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/entwurf.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"

namespace kanalnetz::test {
namespace {

struct Strecke {
  std::vector<std::string> antworten;  // one reach from its number to the key
  std::string bild;                    // its three screens
};

// The screens of the seven reaches. Levels: reach 1 from 110.00 to 108.50
// over 80 m, 2 to 107.00 over 60 m, 3 from 109.00 to 107.20 over 70 m, 4 to
// 105.50 over 90 m with 2 l/s of commercial waste water, 5 from 106.00 to
// 104.80 over 50 m, 6 from 105.50 to 104.60 over 40 m, 7 to 103.00 over 100 m.
std::vector<Strecke> Netz() {
  return {
      // Reach 1
      {{"", "0", "80", "", "1.2", "", "", "", "", "110", "", "108.5", "", "", "N", ""},
       Bildloeschen + Frage("Kanalnummer, 0 fuer Ende", "       1", "") +
           Frage("Anzahl Zufluesse (0..3)", "       1", "0") +
           Frage("Kanallänge", "   50.00", "80") + Frage("kb-Wert", "    1.50", "") +
           Frage("Abflußklasse II:   Fläche (ha)", "    0.00", "1.2") +
           Frage("Abflußklasse III:  Fläche (ha)", "    0.00", "") +
           Frage("Abflußklasse IV:   Fläche (ha)", "    0.00", "") +
           Frage("Einwohnerzahl", "  360.00", "") + Zeilen({"Häusl. Schmutzw. Qsh =     2.00"}) +
           Frage("Gewerbl. Schmutzw. Qsg", "    0.00", "") +
           Zeilen({"Regenabfluß       Qr =    79.20", "", ""}) +
           Frage("Geländehöhe oben", "    0.00", "110") +
           Frage("Rohrhöhe    oben", "  107.80", "") +
           Zeilen({"Bisher max Qr      =   102.85",
                   "Bisher Trockenw.abfl.=     2.00     Bisher Gesamt Q    =   104.85", ""}) +
           Frage("Geländehöhe unten", "    0.00", "108.5") + Iterationskopf() +
           Zeilen({"Das kleinstmögliche Gefälle bei DN  300 ist  18.75%."}) +
           Frage("Gefälle [%.] ", "   18.75", "") +
           Zeilen({"", "Die kleinstmögliche Nennweite bei diesem Gefälle ist DN  300.",
                   "Das topografisch kleinstmögliche Gefälle ist dabei 18.75%.", ""}) +
           Frage("(0 fuer neues Gefaelle)   Nennweite DN ", "  300.00", "") +
           Zeilen({"", "vvoll =  1.900, Qvoll =   134.29", "vtr   =  0.720, Qtr   =     2.00", "",
                   "Neues Gefälle-Nennweiten-Paar (J/N) ? Nein"}) +
           Bildloeschen +
           Zeilen({"*------ Ermittelte Kennwerte von Kanal 1: ------*",
                   "",
                   "Nennweite DN    300",
                   "",
                   "Gefälle          18.75 %.",
                   "Rohrhöhe (u)    106.30 m ü. NN",
                   "Überdeckung       2.20 m",
                   "Grabentiefe       2.50 m",
                   "",
                   "Q voll          134.29 l/s",
                   "Q trocken         2.00 l/s",
                   "Qtr/Qv            0.015",
                   "Q gesamt        104.85 l/s",
                   "Qges/Qv           0.781",
                   "",
                   "h trocken        25 mm",
                   "h gesamt        205 mm",
                   "",
                   "v voll            1.90 m/s",
                   "v trocken         0.72 m/s",
                   "v gesamt          2.04 m/s"}) +
           "\n\nEine Taste drücken\r\n"},
      // Reach 2
      {{"", "", "", "60", "", "", "1.5", "", "", "", "107", "", "", "N", ""},
       Bildloeschen + Frage("Kanalnummer, 0 fuer Ende", "       2", "") +
           Frage("Anzahl Zufluesse (0..3)", "       1", "") + Zeilen({"1. Zufluß:"}) +
           Frage("Von Kanal", "       1", "") + Frage("Kanallänge", "   50.00", "60") +
           Frage("kb-Wert", "    1.50", "") +
           Frage("Abflußklasse II:   Fläche (ha)", "    0.00", "") +
           Frage("Abflußklasse III:  Fläche (ha)", "    0.00", "1.5") +
           Frage("Abflußklasse IV:   Fläche (ha)", "    0.00", "") +
           Frage("Einwohnerzahl", "  225.00", "") + Zeilen({"Häusl. Schmutzw. Qsh =     1.25"}) +
           Frage("Gewerbl. Schmutzw. Qsg", "    0.00", "") +
           Zeilen({"Regenabfluß       Qr =    66.00", "",
                   "Geländehöhe oben     =   108.50     Rohrhöhe oben      =   106.30",
                   "Bisher Gesamtlänge   =   140.00     Bisher Gesamteinw. =   585",
                   "Bisher Gesamt Qsh    =     3.25     Bisher Gesamt Qsg  =     0.00"}) +
           "Bisher Gesamt Qr     =   145.20     " +
           Zeilen({"Bisher max Qr      =   145.07",
                   "Bisher Trockenw.abfl.=     3.25     Bisher Gesamt Q    =   148.32", ""}) +
           Frage("Geländehöhe unten", "    0.00", "107") + Iterationskopf() +
           Zeilen({"Das kleinstmögliche Gefälle bei DN  300 ist  25.00%."}) +
           Frage("Gefälle [%.] ", "   25.00", "") +
           Zeilen({"", "Die kleinstmögliche Nennweite bei diesem Gefälle ist DN  300.",
                   "Das topografisch kleinstmögliche Gefälle ist dabei 25.00%.", ""}) +
           Frage("(0 fuer neues Gefaelle)   Nennweite DN ", "  300.00", "") +
           Zeilen({"", "vvoll =  2.195, Qvoll =   155.14", "vtr   =  0.918, Qtr   =     3.25", "",
                   "Neues Gefälle-Nennweiten-Paar (J/N) ? Nein"}) +
           Bildloeschen +
           Zeilen({"*------ Ermittelte Kennwerte von Kanal 2: ------*",
                   "",
                   "Nennweite DN    300",
                   "",
                   "Gefälle          25.00 %.",
                   "Rohrhöhe (u)    104.80 m ü. NN",
                   "Überdeckung       2.20 m",
                   "Grabentiefe       2.50 m",
                   "",
                   "Q voll          155.14 l/s",
                   "Q trocken         3.25 l/s",
                   "Qtr/Qv            0.021",
                   "Q gesamt        148.32 l/s",
                   "Qges/Qv           0.956",
                   "",
                   "h trocken        29 mm",
                   "h gesamt        258 mm",
                   "",
                   "v voll            2.19 m/s",
                   "v trocken         0.92 m/s",
                   "v gesamt          2.30 m/s"}) +
           "\n\nEine Taste drücken\r\n"},
      // Reach 3
      {{"", "0", "70", "", "0.8", "", "0.5", "", "", "109", "", "107.2", "", "", "N", ""},
       Bildloeschen + Frage("Kanalnummer, 0 fuer Ende", "       3", "") +
           Frage("Anzahl Zufluesse (0..3)", "       1", "0") +
           Frage("Kanallänge", "   50.00", "70") + Frage("kb-Wert", "    1.50", "") +
           Frage("Abflußklasse II:   Fläche (ha)", "    0.00", "0.8") +
           Frage("Abflußklasse III:  Fläche (ha)", "    0.00", "") +
           Frage("Abflußklasse IV:   Fläche (ha)", "    0.00", "0.5") +
           Frage("Einwohnerzahl", "  290.00", "") + Zeilen({"Häusl. Schmutzw. Qsh =     1.61"}) +
           Frage("Gewerbl. Schmutzw. Qsg", "    0.00", "") +
           Zeilen({"Regenabfluß       Qr =    72.05", "", ""}) +
           Frage("Geländehöhe oben", "    0.00", "109") +
           Frage("Rohrhöhe    oben", "  106.80", "") +
           Zeilen({"Bisher max Qr      =    85.27",
                   "Bisher Trockenw.abfl.=     1.61     Bisher Gesamt Q    =    86.88", ""}) +
           Frage("Geländehöhe unten", "    0.00", "107.2") + Iterationskopf() +
           Zeilen({"Das kleinstmögliche Gefälle bei DN  300 ist  25.71%."}) +
           Frage("Gefälle [%.] ", "   25.71", "") +
           Zeilen({"", "Die kleinstmögliche Nennweite bei diesem Gefälle ist DN  300.",
                   "Das topografisch kleinstmögliche Gefälle ist dabei 25.71%.", ""}) +
           Frage("(0 fuer neues Gefaelle)   Nennweite DN ", "  300.00", "") +
           Zeilen({"", "vvoll =  2.226, Qvoll =   157.35", "vtr   =  0.757, Qtr   =     1.61", "",
                   "Neues Gefälle-Nennweiten-Paar (J/N) ? Nein"}) +
           Bildloeschen +
           Zeilen({"*------ Ermittelte Kennwerte von Kanal 3: ------*",
                   "",
                   "Nennweite DN    300",
                   "",
                   "Gefälle          25.71 %.",
                   "Rohrhöhe (u)    105.00 m ü. NN",
                   "Überdeckung       2.20 m",
                   "Grabentiefe       2.50 m",
                   "",
                   "Q voll          157.35 l/s",
                   "Q trocken         1.61 l/s",
                   "Qtr/Qv            0.010",
                   "Q gesamt         86.88 l/s",
                   "Qges/Qv           0.552",
                   "",
                   "h trocken        21 mm",
                   "h gesamt        160 mm",
                   "",
                   "v voll            2.23 m/s",
                   "v trocken         0.76 m/s",
                   "v gesamt          2.27 m/s"}) +
           "\n\nEine Taste drücken\r\n"},
      // Reach 4
      {{"", "2", "", "", "90", "", "", "2", "", "", "2", "105.5", "", "", "N", ""},
       Bildloeschen + Frage("Kanalnummer, 0 fuer Ende", "       4", "") +
           Frage("Anzahl Zufluesse (0..3)", "       1", "2") + Zeilen({"1. Zufluß:"}) +
           Frage("Von Kanal", "       2", "") + Zeilen({"2. Zufluß:"}) +
           Frage("Von Kanal", "       3", "") + Frage("Kanallänge", "   50.00", "90") +
           Frage("kb-Wert", "    1.50", "") +
           Frage("Abflußklasse II:   Fläche (ha)", "    0.00", "") +
           Frage("Abflußklasse III:  Fläche (ha)", "    0.00", "2") +
           Frage("Abflußklasse IV:   Fläche (ha)", "    0.00", "") +
           Frage("Einwohnerzahl", "  300.00", "") + Zeilen({"Häusl. Schmutzw. Qsh =     1.67"}) +
           Frage("Gewerbl. Schmutzw. Qsg", "    0.00", "2") +
           Zeilen({"Regenabfluß       Qr =    88.00", "",
                   "Geländehöhe oben     =   107.00     Rohrhöhe oben      =   104.80",
                   "Bisher Gesamtlänge   =   300.00     Bisher Gesamteinw. =  1175",
                   "Bisher Gesamt Qsh    =     6.53     Bisher Gesamt Qsg  =     2.00"}) +
           "Bisher Gesamt Qr     =   305.25     " +
           Zeilen({"Bisher max Qr      =   304.97",
                   "Bisher Trockenw.abfl.=     8.53     Bisher Gesamt Q    =   313.50", ""}) +
           Frage("Geländehöhe unten", "    0.00", "105.5") + Iterationskopf() +
           Zeilen({"Das kleinstmögliche Gefälle bei DN  300 ist  16.67%."}) +
           Frage("Gefälle [%.] ", "   16.67", "") +
           Zeilen({"", "Die kleinstmögliche Nennweite bei diesem Gefälle ist DN  450.",
                   "Das topografisch kleinstmögliche Gefälle ist dabei 15.00%.", ""}) +
           Frage("(0 fuer neues Gefaelle)   Nennweite DN ", "  450.00", "") +
           Zeilen({"", "vvoll =  2.330, Qvoll =   370.55", "vtr   =  1.001, Qtr   =     8.53", "",
                   "Neues Gefälle-Nennweiten-Paar (J/N) ? Nein"}) +
           Bildloeschen +
           Zeilen({"*------ Ermittelte Kennwerte von Kanal 4: ------*",
                   "",
                   "Nennweite DN    450",
                   "",
                   "Gefälle          16.67 %.",
                   "Rohrhöhe (u)    103.30 m ü. NN",
                   "Überdeckung       2.20 m",
                   "Grabentiefe       2.65 m",
                   "",
                   "Q voll          370.55 l/s",
                   "Q trocken         8.53 l/s",
                   "Qtr/Qv            0.023",
                   "Q gesamt        313.50 l/s",
                   "Qges/Qv           0.846",
                   "",
                   "h trocken        46 mm",
                   "h gesamt        330 mm",
                   "",
                   "v voll            2.33 m/s",
                   "v trocken         1.00 m/s",
                   "v gesamt          2.50 m/s"}) +
           "\n\nEine Taste drücken\r\n"},
      // Reach 5
      {{"", "0", "50", "", "0.6", "", "", "", "", "106", "", "104.8", "", "", "N", ""},
       Bildloeschen + Frage("Kanalnummer, 0 fuer Ende", "       5", "") +
           Frage("Anzahl Zufluesse (0..3)", "       1", "0") +
           Frage("Kanallänge", "   50.00", "50") + Frage("kb-Wert", "    1.50", "") +
           Frage("Abflußklasse II:   Fläche (ha)", "    0.00", "0.6") +
           Frage("Abflußklasse III:  Fläche (ha)", "    0.00", "") +
           Frage("Abflußklasse IV:   Fläche (ha)", "    0.00", "") +
           Frage("Einwohnerzahl", "  180.00", "") + Zeilen({"Häusl. Schmutzw. Qsh =     1.00"}) +
           Frage("Gewerbl. Schmutzw. Qsg", "    0.00", "") +
           Zeilen({"Regenabfluß       Qr =    39.60", "", ""}) +
           Frage("Geländehöhe oben", "    0.00", "106") +
           Frage("Rohrhöhe    oben", "  103.80", "") +
           Zeilen({"Bisher max Qr      =    51.43",
                   "Bisher Trockenw.abfl.=     1.00     Bisher Gesamt Q    =    52.43", ""}) +
           Frage("Geländehöhe unten", "    0.00", "104.8") + Iterationskopf() +
           Zeilen({"Das kleinstmögliche Gefälle bei DN  300 ist  24.00%."}) +
           Frage("Gefälle [%.] ", "   24.00", "") +
           Zeilen({"", "Die kleinstmögliche Nennweite bei diesem Gefälle ist DN  300.",
                   "Das topografisch kleinstmögliche Gefälle ist dabei 24.00%.", ""}) +
           Frage("(0 fuer neues Gefaelle)   Nennweite DN ", "  300.00", "") +
           Zeilen({"", "vvoll =  2.150, Qvoll =   152.00", "vtr   =  0.643, Qtr   =     1.00", "",
                   "Neues Gefälle-Nennweiten-Paar (J/N) ? Nein"}) +
           Bildloeschen +
           Zeilen({"*------ Ermittelte Kennwerte von Kanal 5: ------*",
                   "",
                   "Nennweite DN    300",
                   "",
                   "Gefälle          24.00 %.",
                   "Rohrhöhe (u)    102.60 m ü. NN",
                   "Überdeckung       2.20 m",
                   "Grabentiefe       2.50 m",
                   "",
                   "Q voll          152.00 l/s",
                   "Q trocken         1.00 l/s",
                   "Qtr/Qv            0.007",
                   "Q gesamt         52.43 l/s",
                   "Qges/Qv           0.345",
                   "",
                   "h trocken        17 mm",
                   "h gesamt        121 mm",
                   "",
                   "v voll            2.15 m/s",
                   "v trocken         0.64 m/s",
                   "v gesamt          1.96 m/s"}) +
           "\n\nEine Taste drücken\r\n"},
      // Reach 6
      {{"", "0", "40", "", "", "", "1", "", "", "105.5", "", "104.6", "30", "", "N", ""},
       Bildloeschen + Frage("Kanalnummer, 0 fuer Ende", "       6", "") +
           Frage("Anzahl Zufluesse (0..3)", "       1", "0") +
           Frage("Kanallänge", "   50.00", "40") + Frage("kb-Wert", "    1.50", "") +
           Frage("Abflußklasse II:   Fläche (ha)", "    0.00", "") +
           Frage("Abflußklasse III:  Fläche (ha)", "    0.00", "") +
           Frage("Abflußklasse IV:   Fläche (ha)", "    0.00", "1") +
           Frage("Einwohnerzahl", "  100.00", "") + Zeilen({"Häusl. Schmutzw. Qsh =     0.56"}) +
           Frage("Gewerbl. Schmutzw. Qsg", "    0.00", "") +
           Zeilen({"Regenabfluß       Qr =    38.50", "", ""}) +
           Frage("Geländehöhe oben", "    0.00", "105.5") +
           Frage("Rohrhöhe    oben", "  103.30", "") +
           Zeilen({"Bisher max Qr      =    38.46",
                   "Bisher Trockenw.abfl.=     0.56     Bisher Gesamt Q    =    39.02", ""}) +
           Frage("Geländehöhe unten", "    0.00", "104.6") + Iterationskopf() +
           Zeilen({"Das kleinstmögliche Gefälle bei DN  300 ist  22.50%."}) +
           Frage("Gefälle [%.] ", "   22.50", "30") +
           Zeilen({"", "Die kleinstmögliche Nennweite bei diesem Gefälle ist DN  300.",
                   "Das topografisch kleinstmögliche Gefälle ist dabei 22.50%.", ""}) +
           Frage("(0 fuer neues Gefaelle)   Nennweite DN ", "  300.00", "") +
           Zeilen({"", "vvoll =  2.405, Qvoll =   170.00", "vtr   =  0.587, Qtr   =     0.56", "",
                   "Neues Gefälle-Nennweiten-Paar (J/N) ? Nein"}) +
           Bildloeschen +
           Zeilen({"*------ Ermittelte Kennwerte von Kanal 6: ------*",
                   "",
                   "Nennweite DN    300",
                   "",
                   "Gefälle          30.00 %.",
                   "Rohrhöhe (u)    102.10 m ü. NN",
                   "Überdeckung       2.50 m",
                   "Grabentiefe       2.80 m",
                   "",
                   "Q voll          170.00 l/s",
                   "Q trocken         0.56 l/s",
                   "Qtr/Qv            0.003",
                   "Q gesamt         39.02 l/s",
                   "Qges/Qv           0.230",
                   "",
                   "h trocken        12 mm",
                   "h gesamt         97 mm",
                   "",
                   "v voll            2.40 m/s",
                   "v trocken         0.59 m/s",
                   "v gesamt          1.97 m/s"}) +
           "\n\nEine Taste drücken\r\n"},
      // Reach 7
      {{"", "3", "", "", "", "100", "0.25", "", "1", "", "", "", "103", "", "", "N", ""},
       Bildloeschen + Frage("Kanalnummer, 0 fuer Ende", "       7", "") +
           Frage("Anzahl Zufluesse (0..3)", "       1", "3") + Zeilen({"1. Zufluß:"}) +
           Frage("Von Kanal", "       4", "") + Zeilen({"2. Zufluß:"}) +
           Frage("Von Kanal", "       5", "") + Zeilen({"3. Zufluß:"}) +
           Frage("Von Kanal", "       6", "") + Frage("Kanallänge", "   50.00", "100") +
           Frage("kb-Wert", "    1.50", "0.25") +
           Frage("Abflußklasse II:   Fläche (ha)", "    0.00", "") +
           Frage("Abflußklasse III:  Fläche (ha)", "    0.00", "1") +
           Frage("Abflußklasse IV:   Fläche (ha)", "    0.00", "") +
           Frage("Einwohnerzahl", "  150.00", "") + Zeilen({"Häusl. Schmutzw. Qsh =     0.83"}) +
           Frage("Gewerbl. Schmutzw. Qsg", "    0.00", "") +
           Zeilen({"Regenabfluß       Qr =    44.00", "",
                   "Geländehöhe oben     =   105.50     Rohrhöhe oben      =   102.10",
                   "Bisher Gesamtlänge   =   490.00     Bisher Gesamteinw. =  1605",
                   "Bisher Gesamt Qsh    =     8.92     Bisher Gesamt Qsg  =     2.00"}) +
           "Bisher Gesamt Qr     =   427.35     " +
           Zeilen({"Bisher max Qr      =   426.96",
                   "Bisher Trockenw.abfl.=    10.92     Bisher Gesamt Q    =   437.87", ""}) +
           Frage("Geländehöhe unten", "    0.00", "103") + Iterationskopf() +
           Zeilen({"Das kleinstmögliche Gefälle bei DN  450 ist  11.50%."}) +
           Frage("Gefälle [%.] ", "   11.50", "") +
           Zeilen({"", "Die kleinstmögliche Nennweite bei diesem Gefälle ist DN  500.",
                   "Das topografisch kleinstmögliche Gefälle ist dabei 11.00%.", ""}) +
           Frage("(0 fuer neues Gefaelle)   Nennweite DN ", "  500.00", "") +
           Zeilen({"", "vvoll =  2.560, Qvoll =   502.65", "vtr   =  1.082, Qtr   =    10.92", "",
                   "Neues Gefälle-Nennweiten-Paar (J/N) ? Nein"}) +
           Bildloeschen +
           Zeilen({"*------ Ermittelte Kennwerte von Kanal 7: ------*",
                   "",
                   "Nennweite DN    500",
                   "",
                   "Gefälle          11.50 %.",
                   "Rohrhöhe (u)    100.95 m ü. NN",
                   "Überdeckung       2.05 m",
                   "Grabentiefe       2.55 m",
                   "",
                   "Q voll          502.65 l/s",
                   "Q trocken        10.92 l/s",
                   "Qtr/Qv            0.022",
                   "Q gesamt        437.87 l/s",
                   "Qges/Qv           0.871",
                   "",
                   "h trocken        50 mm",
                   "h gesamt        379 mm",
                   "",
                   "v voll            2.56 m/s",
                   "v trocken         1.08 m/s",
                   "v gesamt          2.75 m/s"}) +
           "\n\nEine Taste drücken\r\n"},
  };
}

std::string Gebietsdialog() {
  std::string b = Zeilen({""}) + Frage("Name der Arbeitsdatei", "Nelrop", "netz") +
                  Zeilen({"Datei ist nicht vorhanden.  Neu anlegen (J/N) ? Ja", "",
                          "Allgemeine Angaben für das gesamte Gebiet:", ""}) +
                  Frage("Ergiebigkeit des 15-Minuten-Regens [l/s]", "  110.00", "") +
                  Frage("Häusl. Schmutzwasseranfall     [l/(E*d)]", "  240.00", "") +
                  Frage("Heranzuziehende Stundenzahl qhh         ", "   12.00", "") +
                  Zeilen({"", "Es ergibt sich ein qsh-Wert von 5.56 l/(s*1000 E)", "",
                          "Wird für das ganze Gebiet nur ein kb-Wert angewendet (J/N) ? Nein",
                          "Welcher kb-Wert wird vermutlich am häufigsten verwendet werden?"}) +
                  Frage("Geben Sie den kb-Wert in mm an:", "    1.50", "") + Bildloeschen;
  const char* klasse[][5] = {{"2", "    0.60", "  300.00", "    0.50", "1.299"},
                             {"3", "    0.40", "  150.00", "    1.00", "0.999"},
                             {"4", "    0.35", "  100.00", "    1.00", "0.999"}};
  for (const auto& k : klasse) {
    b += Zeilen({std::string("Allgemeine Werte zur Bebauungsklasse ") + k[0] + ":"}) +
         Frage("Abflußbeiwert Psi       ", k[1], "") + Frage("Siedlungsdichte EW/ha   ", k[2], "") +
         Frage("Regenhäufigkeit n (r15) ", k[3], "") +
         Zeilen({std::string("Daraus ergibt sich ein Zeitbeiwert Phi von ") + k[4], ""});
  }
  return b;
}

// The stored records: inflows, and in this order l_ges, EWges, Qsh_ges,
// Qsg_ges, Qr_ges, maxQr, Qtr, Qgesamt, DN, Js, Qvoll, vvoll, htr, vtr, hges,
// vges, Gel_o, Gel_u, Rohr_o, Rohr_u, kb.
struct Satz {
  int anzahl;
  int zufluss[3];
  long double wert[21];
};
const Satz Saetze[] = {
    {0,
     {0, 0, 0},
     {80L,
      360L,
      0.00199999999999889L,
      0L,
      0.0792000000001281L,
      0.10285397222151L,
      0.00199999999999889L,
      0.104853972221463L,
      0.300000000000182L,
      0.0187500000000114L,
      0.134291834961687L,
      1.8998408312018L,
      0.0247924804687614L,
      0.720144894736222L,
      0.204785156250182L,
      2.03975760309913L,
      110L,
      108.5L,
      107.800000000047L,
      106.300000000047L,
      0.00150000000000006L}},
    {1,
     {1, 0, 0},
     {140L,
      585L,
      0.00325000000000131L,
      0L,
      0.145200000000159L,
      0.145066900000074L,
      0.00325000000000131L,
      0.148316900000054L,
      0.300000000000182L,
      0.0250000000000057L,
      0.155142373266926L,
      2.19481560785789L,
      0.0292236328125171L,
      0.917782941464793L,
      0.2578125L,
      2.29677999455089L,
      108.5L,
      107L,
      106.300000000047L,
      104.800000000047L,
      0.00150000000000006L}},
    {0,
     {0, 0, 0},
     {70L,
      290L,
      0.0016111111111119L,
      0L,
      0.0720499999999902L,
      0.0852667787862629L,
      0.0016111111111119L,
      0.0868778898973233L,
      0.300000000000182L,
      0.0257142857149404L,
      0.157350021000184L,
      2.22604743446936L,
      0.02069091796875L,
      0.756791991619139L,
      0.15966796875L,
      2.27088721312975L,
      109L,
      107.199999999953L,
      106.800000000047L,
      105L,
      0.00150000000000006L}},
    {2,
     {2, 3, 0},
     {300L,
      1175L,
      0.00652777777778368L,
      0.00199999999999889L,
      0.305250000000342L,
      0.304970187500203L,
      0.00852777777778613L,
      0.313497965278202L,
      0.450000000000728L,
      0.0166666666666799L,
      0.370553030299561L,
      2.32989023011032L,
      0.0458679199219318L,
      1.00084159224571L,
      0.330468750000364L,
      2.50395038904753L,
      107L,
      105.5L,
      104.800000000047L,
      103.300000000047L,
      0.00150000000000006L}},
    {0,
     {0, 0, 0},
     {50L,
      180L,
      0.000999999999999446L,
      0L,
      0.039600000000064L,
      0.051426986110755L,
      0.000999999999999446L,
      0.0524269861107314L,
      0.300000000000182L,
      0.023999999999063L,
      0.15199798417143L,
      2.1503316018534L,
      0.0167358398437614L,
      0.642850004800493L,
      0.121142578125045L,
      1.96104090683548L,
      106L,
      104.800000000047L,
      103.800000000047L,
      102.600000000093L,
      0.00150000000000006L}},
    {0,
     {0, 0, 0},
     {40L,
      100L,
      0.000555555555555642L,
      0L,
      0.0384999999999991L,
      0.0384647083333221L,
      0.000555555555555642L,
      0.0390202638888582L,
      0.300000000000182L,
      0.0300000000000011L,
      0.169996664793416L,
      2.40496084541883L,
      0.0119934082031392L,
      0.586600117293528L,
      0.0971191406250682L,
      1.97124797246033L,
      105.5L,
      104.599999999977L,
      103.300000000047L,
      102.100000000093L,
      0.00150000000000006L}},
    {3,
     {4, 5, 6},
     {490L,
      1605L,
      0.00891666666666424L,
      0.00199999999999889L,
      0.427350000000388L,
      0.426958262500193L,
      0.0109166666666596L,
      0.43787492916681L,
      0.500000000000909L,
      0.0115000000013907L,
      0.502647190750395L,
      2.55996112124558L,
      0.0495605468751137L,
      1.08159290238473L,
      0.378906250000909L,
      2.74530400847652L,
      105.5L,
      103L,
      102.100000000093L,
      100.949999999953L,
      0.000249999999999861L}},
};

TEST(Netz, SiebenKanaeleVomTitelbildBisZuDenDateien) {
  TempVerzeichnis dir;
  // The area dialogue: the name, J for a new project, the defaults, N for
  // one roughness per reach.
  std::vector<std::string> antworten = {"netz", "J", "", "", "", "N", "", "",
                                        "",     "",  "", "", "", "",  "", ""};
  std::string erwartet = Titelbild() + Gebietsdialog();
  for (const auto& s : Netz()) {
    antworten.insert(antworten.end(), s.antworten.begin(), s.antworten.end());
    erwartet += s.bild;
  }
  // Reach number 0, the name confirmed, the report.
  for (const char* a : {"0", "", "J"}) antworten.push_back(a);
  erwartet += Bildloeschen + Frage("Kanalnummer, 0 fuer Ende", "       8", "0") +
              Frage("Dateiname zur Speicherung ", "netz", "") +
              Zeilen({"Soll eine Textdatei zum Druck angelegt werden (J/N) ? Ja",
                      "netz.TXT wird angelegt."}) +
              Schlusshinweis();
  std::string skript;
  for (const auto& a : antworten) skript += a + "\n";

  Ergebnis e = LaufProgramm(skript);
  EXPECT_EQ(e.code, 0);
  EXPECT_EQ(e.fehler, "");
  auto ist = Bilder(e.ausgabe);
  auto soll = Bilder(erwartet);
  ASSERT_EQ(ist.size(), soll.size()) << e.ausgabe;
  for (std::size_t i = 0; i < soll.size(); ++i) EXPECT_EQ(ist[i], soll[i]) << "screen " << i;

  EXPECT_EQ(LiesDatei(dir.datei("netz.SEQ")),
            Zeilen({"7 1.10000000000000E+0002 2.40000000000000E+0002 1.20000000000000E+0001 "
                    "1.50000000000006E-0003",
                    " 6.00000000000364E-0001 3.00000000000000E+0002 5.00000000000000E-0001",
                    " 4.00000000000091E-0001 1.50000000000000E+0002 1.00000000000000E+0000",
                    " 3.49999999999909E-0001 1.00000000000000E+0002 1.00000000000000E+0000"}));

  std::string dat = LiesDatei(dir.datei("netz.DAT"));
  ASSERT_EQ(dat.size(), 7u * KanalBytes);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i + 1);
    Kanal k = KanalAusBytes(reinterpret_cast<const std::uint8_t*>(dat.data()) + i * KanalBytes);
    const Satz& s = Saetze[i];
    EXPECT_EQ(k.AnzZufluesse, s.anzahl);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(k.Zufluss[static_cast<std::size_t>(j + 1)], s.zufluss[j]);
    const Float48* feld[] = {&k.l_ges,  &k.EWges,   &k.Qsh_ges, &k.Qsg_ges, &k.Qr_ges, &k.maxQr,
                             &k.Qtr,    &k.Qgesamt, &k.DN,      &k.Js,      &k.Qvoll,  &k.vvoll,
                             &k.htr,    &k.vtr,     &k.hges,    &k.vges,    &k.Gel_o,  &k.Gel_u,
                             &k.Rohr_o, &k.Rohr_u,  &k.kb};
    for (int f = 0; f < 21; ++f) {
      EXPECT_NEAR(feld[f]->wert(), s.wert[f], 1e-11L * (1.0L + s.wert[f])) << "field " << f;
    }
  }

  // Reach 7's roughness, 0.25 mm, is held just below 0.00025 m and printed
  // as 0.2; reach 1's slope, held just above 18.75 per mille, as 18.8.
  std::vector<std::string> bericht = {
      "Kan. Laenge  l_ges.  Fl.2  Fl.3  Fl.4  Psi    EW   EWges  Zufluesse",
      "",
      "  1    80.0    80.0  1.20  0.00  0.00  0.60   360    360   0,  0,  0",
      "  2    60.0   140.0  0.00  1.50  0.00  0.40   225    585   1,  0,  0",
      "",
      "  3    70.0    70.0  0.80  0.00  0.50  0.50   290    290   0,  0,  0",
      "",
      "  4    90.0   300.0  0.00  2.00  0.00  0.40   300   1175   2,  3,  0",
      "",
      "  5    50.0    50.0  0.60  0.00  0.00  0.60   180    180   0,  0,  0",
      "",
      "  6    40.0    40.0  0.00  0.00  1.00  0.35   100    100   0,  0,  0",
      "",
      "  7   100.0   490.0  0.00  1.00  0.00  0.40   150   1605   4,  5,  6",
      "\f",
      "  Qsh   Qsh.ges   Qsg   Qsg.ges   Qtr    Phi     Qr     Qr.ges   maxQr  Kan.",
      "",
      "  2.00    2.00    0.00    0.00    2.00  1.299   79.20    79.20   102.85   1",
      "  1.25    3.25    0.00    0.00    3.25  0.999   66.00   145.20   145.07   2",
      "",
      "  1.61    1.61    0.00    0.00    1.61  1.183   72.05    72.05    85.27   3",
      "",
      "  1.67    6.53    2.00    2.00    8.53  0.999   88.00   305.25   304.97   4",
      "",
      "  1.00    1.00    0.00    0.00    1.00  1.299   39.60    39.60    51.43   5",
      "",
      "  0.56    0.56    0.00    0.00    0.56  0.999   38.50    38.50    38.46   6",
      "",
      "  0.83    8.92    0.00    2.00   10.92  0.999   44.00   427.35   426.96   7",
      "\f",
      "Qgesamt  kb     Js    DN   Qvoll  vvoll  Qtr/Qv  htr  vtr  Kan.",
      "",
      " 104.85  1.5   18.8   300    134   1.90   0.015   25  0.72   1",
      " 148.32  1.5   25.0   300    155   2.19   0.021   29  0.92   2",
      "",
      "  86.88  1.5   25.7   300    157   2.23   0.010   21  0.76   3",
      "",
      " 313.50  1.5   16.7   450    371   2.33   0.023   46  1.00   4",
      "",
      "  52.43  1.5   24.0   300    152   2.15   0.007   17  0.64   5",
      "",
      "  39.02  1.5   30.0   300    170   2.40   0.003   12  0.59   6",
      "",
      " 437.87  0.2   11.5   500    503   2.56   0.022   50  1.08   7",
      "\f",
      "Qg/Qv  hges  vges   Gel_o  Gel_u Grbt_o Grbt_u Sohl_o Sohl_u Kan.",
      "",
      "0.781   205   2.04 110.00 108.50   2.50   2.50 107.50 106.00   1",
      "0.956   258   2.30 108.50 107.00   2.50   2.50 106.00 104.50   2",
      "",
      "0.552   160   2.27 109.00 107.20   2.50   2.50 106.50 104.70   3",
      "",
      "0.846   330   2.50 107.00 105.50   2.65   2.65 104.35 102.85   4",
      "",
      "0.345   121   1.96 106.00 104.80   2.50   2.50 103.50 102.30   5",
      "",
      "0.230    97   1.97 105.50 104.60   2.50   2.80 103.00 101.80   6",
      "",
      "0.871   379   2.75 105.50 103.00   3.90   2.55 101.60 100.45   7",
  };
  EXPECT_EQ(LiesDatei(dir.datei("netz.TXT")), Zeilen(bericht));
}

}  // namespace
}  // namespace kanalnetz::test
