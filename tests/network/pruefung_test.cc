// The check of a whole network: the fixture with a stale reach, an overload,
// a diameter reduction and a loop; each other finding and note on a small
// network of two reaches; and a network entered through the dialogue, clean
// at first and stale after an upstream reach was entered again.
#include "network/pruefung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "network/netz.h"
#include "project/dialogprojekt.h"
#include "support/lauf.h"
#include "support/netzfixture.h"

namespace kanalnetz::test {
namespace {

using plan::Pruefbericht;
using plan::Pruefen;

TEST(Pruefung, BeispielNetzZeigtGenauSeineVierBefunde) {
  BeispielNetz();
  Pruefbericht b = Pruefen(Dialogprojekt(), OhneGrenzen());
  EXPECT_EQ(b.text,
            "Kanal 2: überlastet, Qgesamt 150.00 l/s über Qvoll 125.00 l/s (Qg/Qv 1.200)\n"
            "Kanal 3: Summen passen nicht zu den Zuflüssen: l_ges 180.00 statt 200.00 m\n"
            "Kanal 3: DN 250 mm kleiner als DN 300 mm von Zufluss 2\n"
            "Kanal 4: Zuflüsse bilden eine Schleife über die Kanäle 4, 5\n"
            "Hinweis: Kanal 3: Qgesamt 100.00 l/s kleiner als 150.00 l/s von Zufluss 2 "
            "(Regenabfluss mit den Zeitbeiwerten der eigenen Flächen gewichtet)\n"
            "Hinweis: Auslass (von keinem Kanal als Zufluss genannt): 3\n"
            "Geprüft: 5 Kanäle, 4 Befunde, 2 Hinweise.\n");
  EXPECT_EQ(b.befunde(), 4);
  EXPECT_EQ(b.hinweise(), 2);
}

// The same findings as values: the reach, the kind, the values in their
// shown units and the reaches they name, as design rules or the document
// use them without reading the text.
TEST(Pruefung, BefundeAlsWerte) {
  BeispielNetz();
  const Pruefbericht b = Pruefen(Dialogprojekt(), OhneGrenzen());
  ASSERT_EQ(b.befundliste.size(), 4u);
  const plan::Befund& ueber = b.befundliste[0];
  EXPECT_EQ(ueber.kanal, 2);
  EXPECT_EQ(ueber.art, plan::Befundart::Ueberlastet);
  ASSERT_EQ(ueber.werte.size(), 3u);
  EXPECT_NEAR(static_cast<double>(ueber.werte[0]), 150.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(ueber.werte[1]), 125.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(ueber.werte[2]), 1.2, 1e-9);
  const plan::Befund& summen = b.befundliste[1];
  EXPECT_EQ(summen.art, plan::Befundart::Summen);
  ASSERT_EQ(summen.summen.size(), 1u);
  EXPECT_EQ(summen.summen[0].name, "l_ges");
  EXPECT_NEAR(static_cast<double>(summen.summen[0].gespeichert), 180.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(summen.summen[0].summe), 200.0, 1e-9);
  const plan::Befund& dn = b.befundliste[2];
  EXPECT_EQ(dn.kanal, 3);
  EXPECT_EQ(dn.art, plan::Befundart::KleinereNennweite);
  EXPECT_EQ(dn.kanaele, std::vector<int>{2});
  EXPECT_EQ(dn.text, "DN 250 mm kleiner als DN 300 mm von Zufluss 2");
  const plan::Befund& schleife = b.befundliste[3];
  EXPECT_EQ(schleife.art, plan::Befundart::Schleife);
  EXPECT_EQ(schleife.kanaele, (std::vector<int>{4, 5}));
  ASSERT_EQ(b.hinweisliste.size(), 2u);
  EXPECT_EQ(b.hinweisliste[0].kanal, 3);
  EXPECT_EQ(b.hinweisliste[0].art, plan::Befundart::KleinererAbfluss);
  EXPECT_EQ(b.hinweisliste[0].kanaele, std::vector<int>{2});
  EXPECT_EQ(b.hinweisliste[1].kanal, 0);
  EXPECT_EQ(b.hinweisliste[1].art, plan::Befundart::Auslaesse);
  EXPECT_EQ(b.hinweisliste[1].kanaele, std::vector<int>{3});
  EXPECT_EQ(b.summe, "Geprüft: 5 Kanäle, 4 Befunde, 2 Hinweise.");
}

// Reaches 1 and 2 of the fixture, reach 2 no longer overloaded: nothing to
// find, reach 2 the outlet.
void ZweiKanaele() {
  BeispielNetz();
  AnzahlKanaele = 2;
  Kanaele(2).Qvoll = 0.25L;
}

struct Fall {
  const char* name;
  std::function<void()> aendern;
  std::string erwartet;
};

TEST(Pruefung, JederBefundUndHinweisAnZweiKanaelen) {
  const std::string auslass2 = "Hinweis: Auslass (von keinem Kanal als Zufluss genannt): 2\n";
  const Fall faelle[] = {
      {"sauber", [] {}, auslass2 + "Geprüft: 2 Kanäle, keine Befunde, 1 Hinweis.\n"},
      // Its own sums then hold itself twice; they are not compared.
      {"nennt sich selbst",
       [] {
         Kanaele(2).AnzZufluesse = 2;
         Kanaele(2).Zufluss[2] = 2;
       },
       "Kanal 2: nennt sich selbst als Zufluss\n" + auslass2 +
           "Geprüft: 2 Kanäle, 1 Befund, 1 Hinweis.\n"},
      // A number never entered adds nothing, so the stored sums of reach 1
      // are now too much; reach 1 becomes an outlet of its own.
      {"unbekannter Zufluss", [] { Kanaele(2).Zufluss[1] = 7; },
       "Kanal 2: Zufluss 7 ist kein erfasster Kanal\n"
       "Kanal 2: Summen passen nicht zu den Zuflüssen: l_ges 150.00 statt 50.00 m; "
       "EWges 600 statt 300; Qsh_ges 7.81 statt 3.91 l/s; Qr_ges 125.00 statt 62.50 l/s\n"
       "Hinweis: Auslässe (von keinem Kanal als Zufluss genannt): 1, 2\n"
       "Geprüft: 2 Kanäle, 2 Befunde, 1 Hinweis.\n"},
      {"Zuflusszahl beschädigt", [] { Kanaele(2).AnzZufluesse = 4; },
       "Kanal 2: Anzahl Zuflüsse 4 außerhalb von 0 bis 3\n"
       "Kanal 2: Zufluss 0 ist kein erfasster Kanal\n"
       "Kanal 2: Zufluss 0 ist kein erfasster Kanal\n" +
           auslass2 + "Geprüft: 2 Kanäle, 3 Befunde, 1 Hinweis.\n"},
      // Invert of reach 2 at its upper end 102.10 - 0.30, of reach 1 at its
      // lower end 102.00 - 0.30; kanalplan's lines give levels in m ü. NHN.
      {"Sohle steigt", [] { Kanaele(2).Rohr_o = 102.1L; },
       "Kanal 2: Sohle steigt in Fließrichtung um 0.100 m: oben 101.800 m ü. NHN, "
       "Zufluss 1 unten 101.700 m ü. NHN\n" +
           auslass2 + "Geprüft: 2 Kanäle, 1 Befund, 1 Hinweis.\n"},
      // Less than half a millimetre is no rise.
      {"Sohle steigt kaum", [] { Kanaele(2).Rohr_o = 102.0004L; },
       auslass2 + "Geprüft: 2 Kanäle, keine Befunde, 1 Hinweis.\n"},
      {"Sohle fällt", [] { Kanaele(2).Rohr_o = 101.9L; },
       auslass2 + "Geprüft: 2 Kanäle, keine Befunde, 1 Hinweis.\n"},
      {"Rohr über dem Gelände",
       [] {
         Kanaele(1).Gel_u = 101.5L;
         Kanaele(2).Gel_o = 101.75L;
       },
       "Kanal 1: Überdeckung unten -0.50 m, der Rohrscheitel liegt über dem Gelände "
       "[mindestueberdeckung]\n"
       "Kanal 2: Überdeckung oben -0.25 m, der Rohrscheitel liegt über dem Gelände "
       "[mindestueberdeckung]\n" +
           auslass2 + "Geprüft: 2 Kanäle, 2 Befunde, 1 Hinweis.\n"},
      {"größere Nennweite oben", [] { Kanaele(1).DN = 0.4L; },
       // The larger pipe upstream also lays its invert 0.10 m lower there.
       "Kanal 2: DN 300 mm kleiner als DN 400 mm von Zufluss 1\n"
       "Kanal 2: Sohle steigt in Fließrichtung um 0.100 m: oben 101.700 m ü. NHN, "
       "Zufluss 1 unten 101.600 m ü. NHN\n" +
           auslass2 + "Geprüft: 2 Kanäle, 2 Befunde, 1 Hinweis.\n"},
      // 150 l/s in 155 l/s: 0.968, above the reserve of 0.9.
      {"Auslastung über 0.9", [] { Kanaele(2).Qvoll = 0.155L; },
       "Hinweis: Kanal 2 zu 0.968 ausgelastet (Qgesamt/Qvoll über 0.9)\n" + auslass2 +
           "Geprüft: 2 Kanäle, keine Befunde, 2 Hinweise.\n"},
      // Exactly full is no overload yet.
      {"voll ausgelastet", [] { Kanaele(2).Qvoll = 0.15L; },
       "Hinweis: Kanal 2 zu 1.000 ausgelastet (Qgesamt/Qvoll über 0.9)\n" + auslass2 +
           "Geprüft: 2 Kanäle, keine Befunde, 2 Hinweise.\n"},
      // A reach without capacity carries nothing: any flow overloads it.
      {"ohne Leistung", [] { Kanaele(2).Qvoll = 0.0L; },
       "Kanal 2: überlastet, Qgesamt 150.00 l/s über Qvoll 0.00 l/s\n" + auslass2 +
           "Geprüft: 2 Kanäle, 1 Befund, 1 Hinweis.\n"},
      // Reach 1 named twice: the dialogue would have added it twice.
      {"doppelt genannt",
       [] {
         Kanaele(2).AnzZufluesse = 2;
         Kanaele(2).Zufluss[2] = 1;
       },
       "Kanal 1: wird mehrfach als Zufluss genannt (von Kanal 2, 2), sein Abfluss "
       "zählt mehrfach\n"
       "Kanal 2: Summen passen nicht zu den Zuflüssen: l_ges 150.00 statt 250.00 m; "
       "EWges 600 statt 900; Qsh_ges 7.81 statt 11.72 l/s; Qr_ges 125.00 statt 187.50 l/s\n" +
           auslass2 + "Geprüft: 2 Kanäle, 2 Befunde, 1 Hinweis.\n"},
      // Two reaches naming reach 1: its flow reaches the outlet twice.
      {"von zwei Kanälen genannt",
       [] {
         AnzahlKanaele = 3;
         Kanaele(3) = Kanaele(2);
       },
       "Kanal 1: wird mehrfach als Zufluss genannt (von Kanal 2, 3), sein Abfluss "
       "zählt mehrfach\n"
       "Hinweis: Auslässe (von keinem Kanal als Zufluss genannt): 2, 3\n"
       "Geprüft: 3 Kanäle, 1 Befund, 1 Hinweis.\n"},
      // The sums are stored as they were: only the signs are looked at.
      {"negative Einwohner und Gewerbe",
       [] {
         Kanaele(2).EW = -300.0L;
         Kanaele(2).EWges = 0.0L;
         Kanaele(2).Qsg = -0.0015L;
         Kanaele(2).Qsg_ges = -0.0015L;
       },
       "Kanal 2: Einwohnerzahl EW -300 ist negativ\n"
       "Kanal 2: gewerblicher Schmutzwasserabfluss Qsg -1.50 l/s ist negativ\n"
       "Hinweis: Kanal 2: EW -300 statt 300 aus Flächen und Siedlungsdichten (eigene Eingabe "
       "oder geänderte Dichte)\n" +
           auslass2 + "Geprüft: 2 Kanäle, 2 Befunde, 2 Hinweise.\n"},
      // Reach 1 carries 160 l/s, reach 2 below it 150 l/s.
      {"kleinerer Abfluss unten",
       [] {
         Kanaele(1).Qgesamt = 0.16L;
         Kanaele(1).Qvoll = 0.25L;
       },
       "Hinweis: Kanal 2: Qgesamt 150.00 l/s kleiner als 160.00 l/s von Zufluss 1 "
       "(Regenabfluss mit den Zeitbeiwerten der eigenen Flächen gewichtet)\n" +
           auslass2 + "Geprüft: 2 Kanäle, keine Befunde, 2 Hinweise.\n"},
      // 1 ha of class II proposes 300 inhabitants; 250 were typed.
      {"eigene Einwohnerzahl",
       [] {
         Kanaele(1).EW = Kanaele(1).EWges = 250.0L;
         Kanaele(2).EWges = 550.0L;
       },
       "Hinweis: Kanal 1: EW 250 statt 300 aus Flächen und Siedlungsdichten (eigene Eingabe "
       "oder geänderte Dichte)\n" +
           auslass2 + "Geprüft: 2 Kanäle, keine Befunde, 2 Hinweise.\n"},
      {"Lücke", [] { AnzahlKanaele = 3; },
       "Hinweis: nicht erfasste Kanalnummer: 3\n" + auslass2 +
           "Geprüft: 2 Kanäle, keine Befunde, 2 Hinweise.\n"},
      // Skipped numbers 3 to 6 written as one run; reach 7 stands alone.
      {"Lücken und zweiter Auslass",
       [] {
         AnzahlKanaele = 7;
         Kanaele(7) = Kanaele(1);
       },
       "Hinweis: nicht erfasste Kanalnummern: 3-6\n"
       "Hinweis: Auslässe (von keinem Kanal als Zufluss genannt): 2, 7\n"
       "Geprüft: 3 Kanäle, keine Befunde, 2 Hinweise.\n"},
  };
  for (const Fall& f : faelle) {
    ZweiKanaele();
    for (int i = 3; i <= 7; ++i) Kanaele(i) = Kanal{};
    f.aendern();
    EXPECT_EQ(Pruefen(Dialogprojekt(), OhneGrenzen()).text, f.erwartet) << f.name;
  }
}

// Each limit of the design rules on the two reaches, alone: a value that
// shows the limit itself passes, one beyond it is a finding with the value,
// the limit and the reach. Covers of the fixture are 2.00 m, slopes 10 ‰,
// DN 300, vtr 0.50 and 0.60 m/s, vges 1.50 and 1.70 m/s.
TEST(Pruefung, BemessungsregelnMitIhrenGrenzen) {
  struct Regelfall {
    const char* name;
    std::function<void(plan::Regeln&)> regeln;
    std::function<void()> aendern;
    std::string befunde;
  };
  const Regelfall faelle[] = {
      {"Mindestüberdeckung", [](plan::Regeln& r) { r.mindestueberdeckung = 1.0L; },
       [] { Kanaele(2).Gel_u = 102.45L; },
       "Kanal 2: Überdeckung unten 0.95 m unter der Mindestüberdeckung 1.00 m "
       "[mindestueberdeckung]\n"},
      {"Mindestüberdeckung genau erreicht", [](plan::Regeln& r) { r.mindestueberdeckung = 1.0L; },
       [] { Kanaele(2).Gel_u = 102.5L; }, ""},
      {"Höchstüberdeckung", [](plan::Regeln& r) { r.hoechstueberdeckung = 6.0L; },
       [] { Kanaele(1).Gel_o = 109.5L; },
       "Kanal 1: Überdeckung oben 6.50 m über der Höchstüberdeckung 6.00 m "
       "[hoechstueberdeckung]\n"},
      // A crown above the ground is named as such, not as too little cover.
      {"Rohr über dem Gelände", [](plan::Regeln& r) { r.mindestueberdeckung = 1.0L; },
       [] { Kanaele(2).Gel_u = 101.0L; },
       "Kanal 2: Überdeckung unten -0.50 m, der Rohrscheitel liegt über dem Gelände "
       "[mindestueberdeckung]\n"},
      {"Mindestgefälle", [](plan::Regeln& r) { r.mindestgefaelle = 12.5L; },
       [] { Kanaele(2).Js = 0.015L; },
       "Kanal 1: Gefälle Js 10.00 ‰ unter dem Mindestgefälle 12.50 ‰ [mindestgefaelle]\n"},
      // 4000 / DN: 13.33 ‰ for DN 300, 8.00 ‰ for DN 500; the finding names
      // the diameter whose limit it is.
      {"Mindestgefälle der Nennweite", [](plan::Regeln& r) { r.mindestgefaelleDn = 4000.0L; },
       [] { Kanaele(2).DN = 0.5L; },
       "Kanal 1: Gefälle Js 10.00 ‰ unter dem Mindestgefälle 13.33 ‰ für DN 300 mm "
       "[mindestgefaelle]\n"},
      // The larger of both: 12.50 ‰ for every diameter above the 3.33 ‰ of
      // 1 : DN, a finding of the one rule without a diameter.
      {"Mindestgefälle über dem der Nennweite",
       [](plan::Regeln& r) {
         r.mindestgefaelle = 12.5L;
         r.mindestgefaelleDn = 1000.0L;
       },
       [] { Kanaele(2).Js = 0.015L; },
       "Kanal 1: Gefälle Js 10.00 ‰ unter dem Mindestgefälle 12.50 ‰ [mindestgefaelle]\n"},
      // The invert of DN 300 at 2.00 m cover lies 2.30 m deep: that passes
      // 2.30 m, 2.35 m at the lower end of reach 2 do not.
      {"Höchsttiefe", [](plan::Regeln& r) { r.hoechsttiefe = 2.3L; },
       [] { Kanaele(2).Gel_u = 103.55L; },
       "Kanal 2: Sohle unten 2.35 m unter dem Gelände, tiefer als die Höchsttiefe 2.30 m "
       "[hoechsttiefe]\n"},
      // Without a greatest depth it is the greatest cover plus DN: the
      // cover's finding says it, once.
      {"Höchsttiefe ohne Angabe", [](plan::Regeln& r) { r.hoechstueberdeckung = 2.0L; },
       [] { Kanaele(2).Gel_u = 103.55L; },
       "Kanal 2: Überdeckung unten 2.05 m über der Höchstüberdeckung 2.00 m "
       "[hoechstueberdeckung]\n"},
      {"Höchstgeschwindigkeit", [](plan::Regeln& r) { r.hoechstgeschwindigkeit = 1.6L; }, [] {},
       "Kanal 2: vges 1.70 m/s bei Qgesamt über der Höchstgeschwindigkeit 1.60 m/s "
       "[hoechstgeschwindigkeit]\n"},
      // The shipped table: DN 300 needs 0.56 m/s; DN 350 lies half way to
      // the 0.67 m/s of DN 400.
      {"Selbstreinigung", [](plan::Regeln& r) { r = plan::StandardRegeln(); },
       [] { Kanaele(2).DN = 0.35L; },
       "Kanal 1: vtr 0.50 m/s bei Trockenwetter unter der Mindestgeschwindigkeit zur "
       "Selbstreinigung 0.56 m/s für DN 300 mm [selbstreinigung]\n"
       "Kanal 2: vtr 0.60 m/s bei Trockenwetter unter der Mindestgeschwindigkeit zur "
       "Selbstreinigung 0.615 m/s für DN 350 mm [selbstreinigung]\n"},
  };
  for (const Regelfall& f : faelle) {
    ZweiKanaele();
    f.aendern();
    plan::Regeln regeln = OhneGrenzen();
    f.regeln(regeln);
    const Pruefbericht b = Pruefen(Dialogprojekt(), regeln);
    std::string befunde;
    for (const plan::Befund& x : b.befundliste) befunde += plan::Befundzeile(x) + "\n";
    EXPECT_EQ(befunde, f.befunde) << f.name;
  }
}

// The engineer's justifications given to the findings of their reach and
// rule: a justified line ends with its text and no longer fails the check;
// one whose finding is not there (another rule, a reach gone) is listed
// after the notes and counted, never dropped. The shipped table asks 0.56
// m/s of DN 300 and 0.615 m/s of DN 350; vtr is 0.50 and 0.60 m/s.
TEST(Pruefung, BegruendungenBeiIhrenBefunden) {
  ZweiKanaele();
  Kanaele(2).DN = 0.35L;
  const plan::Begruendet begruendet[] = {
      {1, "H1", "selbstreinigung", "Anfangshaltung, Spülplan"},
      {2, "Kanal 2", "mindestgefaelle", "steiles Gelände"},
      {0, "H9", "selbstreinigung", "Haltung entfallen"},
  };
  const Pruefbericht b = Pruefen(Dialogprojekt(), plan::StandardRegeln(), {}, {}, {}, begruendet);
  EXPECT_EQ(b.text,
            "Kanal 1: vtr 0.50 m/s bei Trockenwetter unter der Mindestgeschwindigkeit zur "
            "Selbstreinigung 0.56 m/s für DN 300 mm [selbstreinigung]; begründet: "
            "Anfangshaltung, Spülplan\n"
            "Kanal 2: vtr 0.60 m/s bei Trockenwetter unter der Mindestgeschwindigkeit zur "
            "Selbstreinigung 0.615 m/s für DN 350 mm [selbstreinigung]\n"
            "Hinweis: Auslass (von keinem Kanal als Zufluss genannt): 2\n"
            "Begründung ohne Befund: Kanal 2 [mindestgefaelle]: steiles Gelände (veraltet; "
            "entfernen mit einem leeren Text: kanalplan begruenden)\n"
            "Begründung ohne Befund: H9 [selbstreinigung]: Haltung entfallen (veraltet; "
            "entfernen mit einem leeren Text: kanalplan begruenden)\n"
            "Geprüft: 2 Kanäle, 2 Befunde (1 begründet), 1 Hinweis, 2 Begründungen ohne "
            "Befund.\n");
  EXPECT_EQ(b.befunde(), 2);
  EXPECT_EQ(b.begruendet(), 1);
  EXPECT_EQ(b.offen(), 1);
  ASSERT_EQ(b.verwaist.size(), 2u);
  EXPECT_EQ(b.verwaist[1].haltung, "H9");

  // Both justified: nothing is left open, and the summary says so.
  const plan::Begruendet beide[] = {{1, "H1", "selbstreinigung", "Spülplan"},
                                    {2, "H2", "selbstreinigung", "Spülplan"}};
  const Pruefbericht c = Pruefen(Dialogprojekt(), plan::StandardRegeln(), {}, {}, {}, beide);
  EXPECT_EQ(c.offen(), 0);
  EXPECT_TRUE(c.verwaist.empty());
  EXPECT_EQ(c.summe, "Geprüft: 2 Kanäle, 2 Befunde (2 begründet), 1 Hinweis.");
}

// A finding in a document's form: its numbers with the form's decimal
// sign, its levels above the form's datum, a limit of the rules with every
// decimal it has; in the dialogue's form the very line of the report.
TEST(Pruefung, BefundtextInDerFormDesDokuments) {
  struct Formfall {
    const char* name;
    std::function<void(plan::Regeln&)> regeln;
    std::function<void()> aendern;
    plan::Befundart art;
    std::string deutsch;  // in the default form: the comma, m ü. NHN
  };
  const Formfall faelle[] = {
      {"Sohle steigt", [](plan::Regeln&) {}, [] { Kanaele(2).Rohr_o = 102.1L; },
       plan::Befundart::SohleSteigt,
       "Sohle steigt in Fließrichtung um 0,100 m: oben 101,800 m ü. NHN, Zufluss 1 unten "
       "101,700 m ü. NHN"},
      {"Summen", [](plan::Regeln&) {}, [] { Kanaele(2).Zufluss[1] = 7; }, plan::Befundart::Summen,
       "Summen passen nicht zu den Zuflüssen: l_ges 150,00 statt 50,00 m; EWges 600 statt 300; "
       "Qsh_ges 7,81 statt 3,91 l/s; Qr_ges 125,00 statt 62,50 l/s"},
      {"Auslastung", [](plan::Regeln&) {}, [] { Kanaele(2).Qvoll = 0.155L; },
       plan::Befundart::Auslastung, "Kanal 2 zu 0,968 ausgelastet (Qgesamt/Qvoll über 0,9)"},
      {"Mindestgefälle", [](plan::Regeln& r) { r.mindestgefaelle = 12.5L; },
       [] { Kanaele(2).Js = 0.015L; }, plan::Befundart::Mindestgefaelle,
       "Gefälle Js 10,00 ‰ unter dem Mindestgefälle 12,50 ‰"},
      {"Mindestgefälle der Nennweite", [](plan::Regeln& r) { r.mindestgefaelleDn = 4000.0L; },
       [] {}, plan::Befundart::Mindestgefaelle,
       "Gefälle Js 10,00 ‰ unter dem Mindestgefälle 13,33 ‰ für DN 300 mm"},
      {"Höchsttiefe", [](plan::Regeln& r) { r.hoechsttiefe = 2.25L; }, [] {},
       plan::Befundart::HoechsttiefeOben,
       "Sohle oben 2,30 m unter dem Gelände, tiefer als die Höchsttiefe 2,25 m"},
      {"Selbstreinigung", [](plan::Regeln& r) { r = plan::StandardRegeln(); },
       [] { Kanaele(2).DN = 0.35L; }, plan::Befundart::Selbstreinigung,
       "vtr 0,50 m/s bei Trockenwetter unter der Mindestgeschwindigkeit zur Selbstreinigung "
       "0,56 m/s für DN 300 mm"},
  };
  for (const Formfall& f : faelle) {
    ZweiKanaele();
    f.aendern();
    plan::Regeln regeln = OhneGrenzen();
    f.regeln(regeln);
    const Pruefbericht b = Pruefen(Dialogprojekt(), regeln);
    std::vector<plan::Befund> alle = b.befundliste;
    alle.insert(alle.end(), b.hinweisliste.begin(), b.hinweisliste.end());
    const auto x = std::find_if(alle.begin(), alle.end(),
                                [&](const plan::Befund& y) { return y.art == f.art; });
    ASSERT_NE(x, alle.end()) << f.name << "\n" << b.text;
    EXPECT_EQ(plan::Befundtext(*x, Zahlform{}), f.deutsch) << f.name;
    // The report's text is that of kanalplan's console lines.
    EXPECT_EQ(plan::Befundtext(*x, Konsolenform), x->text) << f.name;
    EXPECT_NE(b.text.find(x->text), std::string::npos) << f.name;
  }
  // A stale level: its values and its datum in the form.
  ZweiKanaele();
  const plan::Veralteter veraltet[] = {{2, {{"Sohl_o", "m ü. NN", "101.70", "101.80"}}}};
  const Pruefbericht b = Pruefen(Dialogprojekt(), OhneGrenzen(), veraltet);
  ASSERT_FALSE(b.befundliste.empty()) << b.text;
  const plan::Befund& v = b.befundliste.front();
  // The console line gives the level in m ü. NHN.
  EXPECT_EQ(v.text,
            "Werte veraltet: Sohl_o 101.70 → 101.80 m ü. NHN (neu rechnen: kanalplan "
            "nachrechnen)");
  EXPECT_EQ(plan::Befundtext(v, {',', "DHHN2016"}),
            "Werte veraltet: Sohl_o 101,70 → 101,80 m ü. DHHN2016 (neu rechnen: kanalplan "
            "nachrechnen)");
}

TEST(Pruefung, LeeresProjekt) {
  LeeresProjekt();
  EXPECT_EQ(Pruefen(Dialogprojekt(), OhneGrenzen()).text,
            "Geprüft: keine Kanäle, keine Befunde, keine Hinweise.\n");
}

// Reaches 1 and 2 of the dialogue's worked network (default area-wide
// values; reach 1 of 80 m from 110.00 to 108.50, reach 2 of 60 m to 107.00),
// saved as netz. Every answer as in a person's session.
std::string ErsteSitzung() {
  std::vector<std::string> a = {"netz", "J", "", "", "", "N", "", "",
                                "",     "",  "", "", "", "",  "", ""};
  for (const char* x :
       {"", "0", "80", "", "1.2", "", "", "", "", "110", "", "108.5", "", "", "N", ""})
    a.push_back(x);
  for (const char* x : {"", "", "", "60", "", "", "1.5", "", "", "", "107", "", "", "N", ""})
    a.push_back(x);
  for (const char* x : {"0", "", "N"}) a.push_back(x);
  std::string s;
  for (const auto& x : a) s += x + "\n";
  return s;
}

// The project opened again and reach 1 entered again with 100 m instead of
// 80 m; everything else confirmed. Reach 2 is not entered again.
std::string ZweiteSitzung() {
  std::vector<std::string> a = {"netz", "", "", "", "N", "", "", "", "", "", "", "", "", "", ""};
  for (const char* x : {"1", "", "100", "", "", "", "", "", "", "", "", "", "", "", "N", ""})
    a.push_back(x);
  for (const char* x : {"0", "", "N"}) a.push_back(x);
  std::string s;
  for (const auto& x : a) s += x + "\n";
  return s;
}

TEST(Pruefung, ImDialogErfasstesNetzPasstBisEinZuflussGeaendertWird) {
  TempVerzeichnis dir;
  Ergebnis e = LaufProgramm(ErsteSitzung());
  ASSERT_EQ(e.code, 0) << e.ausgabe << e.fehler;
  ASSERT_EQ(plan::ProjektLesen("netz", Dialogprojekt()), 0);
  // Reach 2 runs at 148.32 l/s in 155.14 l/s.
  EXPECT_EQ(Pruefen(Dialogprojekt(), OhneGrenzen()).text,
            "Hinweis: Kanal 2 zu 0.956 ausgelastet (Qgesamt/Qvoll über 0.9)\n"
            "Hinweis: Auslass (von keinem Kanal als Zufluss genannt): 2\n"
            "Geprüft: 2 Kanäle, keine Befunde, 2 Hinweise.\n");

  e = LaufProgramm(ZweiteSitzung());
  ASSERT_EQ(e.code, 0) << e.ausgabe << e.fehler;
  ASSERT_EQ(plan::ProjektLesen("netz", Dialogprojekt()), 0);
  ASSERT_EQ(Kanaele(1).Laenge.wert(), 100.0L);
  Pruefbericht b = Pruefen(Dialogprojekt(), OhneGrenzen());
  EXPECT_EQ(b.text,
            "Kanal 2: Summen passen nicht zu den Zuflüssen: l_ges 140.00 statt 160.00 m\n"
            "Hinweis: Kanal 2 zu 0.956 ausgelastet (Qgesamt/Qvoll über 0.9)\n"
            "Hinweis: Auslass (von keinem Kanal als Zufluss genannt): 2\n"
            "Geprüft: 2 Kanäle, 1 Befund, 2 Hinweise.\n");
  EXPECT_EQ(b.befunde(), 1);
}

// A reach the project names is named as the engineer does, "Kanal 2 (H2)",
// in the lead of its lines, in a note about it and where a text cites it;
// a reach without a name keeps its number alone, and so does the reach a
// designation is given twice to (it bears that name already).
TEST(Pruefung, KanalMitHaltungsnamen) {
  struct Namensfall {
    const char* name;
    plan::Kanalnamen namen;
    std::string erwartet;
  };
  const Namensfall faelle[] = {
      {"ohne Namen",
       {},
       "Kanal 2: DN 300 mm kleiner als DN 400 mm von Zufluss 1\n"
       "Kanal 2: Sohle steigt in Fließrichtung um 0.100 m: oben 101.700 m ü. NHN, Zufluss 1 "
       "unten 101.600 m ü. NHN\n"
       "Hinweis: Kanal 2 zu 0.968 ausgelastet (Qgesamt/Qvoll über 0.9)\n"},
      {"beide benannt",
       {{1, "H107"}, {2, "H108"}},
       "Kanal 2 (H108): DN 300 mm kleiner als DN 400 mm von Zufluss 1 (H107)\n"
       "Kanal 2 (H108): Sohle steigt in Fließrichtung um 0.100 m: oben 101.700 m ü. NHN, "
       "Zufluss 1 (H107) unten 101.600 m ü. NHN\n"
       "Hinweis: Kanal 2 (H108) zu 0.968 ausgelastet (Qgesamt/Qvoll über 0.9)\n"},
      {"nur der Zufluss benannt",
       {{1, "H107"}},
       "Kanal 2: DN 300 mm kleiner als DN 400 mm von Zufluss 1 (H107)\n"
       "Kanal 2: Sohle steigt in Fließrichtung um 0.100 m: oben 101.700 m ü. NHN, Zufluss 1 "
       "(H107) unten 101.600 m ü. NHN\n"
       "Hinweis: Kanal 2 zu 0.968 ausgelastet (Qgesamt/Qvoll über 0.9)\n"},
  };
  for (const Namensfall& f : faelle) {
    SCOPED_TRACE(f.name);
    ZweiKanaele();
    Kanaele(1).DN = 0.4L;
    Kanaele(2).Qvoll = 0.155L;
    const plan::Befund doppelt =
        plan::Befundeintrag(2, plan::Befundart::HaltungDoppelt, {}, {1}, {"H108"});
    const Pruefbericht b =
        Pruefen(Dialogprojekt(), OhneGrenzen(), {}, {}, std::span(&doppelt, 1), {}, f.namen);
    const std::string lead = f.namen.count(2) ? "Kanal 2 (H108): " : "Kanal 2: ";
    EXPECT_EQ(b.text, f.erwartet.substr(0, f.erwartet.rfind("Hinweis")) + lead +
                          "Haltung \"H108\" trägt schon Kanal 1\n" +
                          f.erwartet.substr(f.erwartet.rfind("Hinweis")) +
                          "Hinweis: Auslass (von keinem Kanal als Zufluss genannt): 2\n"
                          "Geprüft: 2 Kanäle, 3 Befunde, 2 Hinweise.\n");
    // Each line as the design and the recompute write it, from the report.
    for (const plan::Befund& x : b.befundliste)
      EXPECT_NE(b.text.find(plan::Befundzeile(x, b.namen) + "\n"), std::string::npos);
    // The document's form names them alike, its numbers with the comma.
    EXPECT_EQ(plan::Befundtext(b.befundliste.front(), Zahlform{}, f.namen),
              f.namen.count(1) ? "DN 300 mm kleiner als DN 400 mm von Zufluss 1 (H107)"
                               : "DN 300 mm kleiner als DN 400 mm von Zufluss 1");
  }
}

}  // namespace
}  // namespace kanalnetz::test
