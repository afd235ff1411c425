// Whole-screen transcripts of the area-wide dialogue: the work-file choice,
// the values with their defaults, qsh and the time coefficients, the refused
// answers, and a project that does not load.
#include "area/allgemein.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/fehler.h"
#include "doubles/speicherkonsole.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "project/zahlen.h"
#include "support/lauf.h"

namespace kanalnetz {
namespace {

using test::Bildloeschen;
using test::Label40;
using test::SchreibeDatei;
using test::Zeilen;

std::string Frage(const std::string& label, const std::string& wert,
                  const std::string& antwort = "") {
  return Label40(label) + " [" + wert + "] :" + antwort;
}

const std::string NichtPositiv = "\aDer Wert muß größer als null sein!";
const std::string KbNegativ = "\aDer kb-Wert darf nicht negativ sein!";

// The three class blocks when every value is confirmed.
std::string Klassen(const char* psi2, const char* sd2, const char* n2, const char* phi2,
                    const char* psi3, const char* sd3, const char* n3, const char* phi3,
                    const char* psi4, const char* sd4, const char* n4, const char* phi4) {
  return Bildloeschen + Zeilen({
                            "Allgemeine Werte zur Bebauungsklasse 2:",
                            Frage("Abflußbeiwert Psi       ", psi2),
                            Frage("Siedlungsdichte EW/ha   ", sd2),
                            Frage("Regenhäufigkeit n (r15) ", n2),
                            std::string("Daraus ergibt sich ein Zeitbeiwert Phi von ") + phi2,
                            "",
                            "Allgemeine Werte zur Bebauungsklasse 3:",
                            Frage("Abflußbeiwert Psi       ", psi3),
                            Frage("Siedlungsdichte EW/ha   ", sd3),
                            Frage("Regenhäufigkeit n (r15) ", n3),
                            std::string("Daraus ergibt sich ein Zeitbeiwert Phi von ") + phi3,
                            "",
                            "Allgemeine Werte zur Bebauungsklasse 4:",
                            Frage("Abflußbeiwert Psi       ", psi4),
                            Frage("Siedlungsdichte EW/ha   ", sd4),
                            Frage("Regenhäufigkeit n (r15) ", n4),
                            std::string("Daraus ergibt sich ein Zeitbeiwert Phi von ") + phi4,
                            "",
                        });
}

// From the empty line after the choice of the file to the kb prompt, every
// default confirmed and one kb value for the whole area.
std::string VorgabenBisKb() {
  return Zeilen({
      "",
      "Allgemeine Angaben für das gesamte Gebiet:",
      "",
      "Ergiebigkeit des 15-Minuten-Regens [l/s] [  110.00] :",
      "Häusl. Schmutzwasseranfall     [l/(E*d)] [  240.00] :",
      "Heranzuziehende Stundenzahl qhh          [   12.00] :",
      "",
      "Es ergibt sich ein qsh-Wert von 5.56 l/(s*1000 E)",
      "",
      "Wird für das ganze Gebiet nur ein kb-Wert angewendet (J/N) ? Ja",
      "Wie groß ist dieser kb-Wert?",
      Frage("Geben Sie den kb-Wert in mm an:", "    1.50"),
  });
}

std::string VorgabeKlassen() {
  return Klassen("    0.60", "  300.00", "    0.50", "1.299", "    0.40", "  150.00", "    1.00",
                 "0.999", "    0.35", "  100.00", "    1.00", "0.999");
}

std::string Enter(int mal) {
  std::string s;
  for (int i = 0; i < mal; ++i) s += "\n";
  return s;
}

// A project of one reach with the default values, written by hand: the
// record's only non-zero fields are AnzZufluesse 1 and Laenge 50.
void VorgabeProjektAnlegen(const std::string& name) {
  SchreibeDatei(name + ".SEQ",
                "1 1.10000000000000E+0002 2.40000000000000E+0002 1.20000000000000E+0001"
                " 1.50000000000006E-0003\r\n"
                " 6.00000000000364E-0001 3.00000000000000E+0002 5.00000000000000E-0001\r\n"
                " 4.00000000000091E-0001 1.50000000000000E+0002 1.00000000000000E+0000\r\n"
                " 3.49999999999909E-0001 1.00000000000000E+0002 1.00000000000000E+0000\r\n");
  std::string satz(182, '\0');
  satz[24] = 1;                                        // AnzZufluesse
  satz.replace(26, 6, "\x86\x00\x00\x00\x00\x48", 6);  // Laenge 50.0
  SchreibeDatei(name + ".DAT", satz);
}

class AllgemeineAngabenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProjektZuruecksetzen();
    FehlerLoeschen();
  }
  // Runs the dialogue on the script; the stop number, or 0.
  int Dialog(const std::string& skript) {
    konsole_ = std::make_unique<SpeicherKonsole>(skript);
    KonsoleSetzen(konsole_.get());
    try {
      AllgemeineAngaben();
    } catch (const Programmende& ende) {
      return ende.code;
    }
    return 0;
  }
  const std::string& Bild() const { return konsole_->protokoll(); }

  test::TempVerzeichnis dir_;
  std::unique_ptr<SpeicherKonsole> konsole_;
};

TEST_F(AllgemeineAngabenTest, AlleVorgabenBestaetigt) {
  ASSERT_EQ(Dialog("\nJ\n" + Enter(3) + "J\n" + Enter(10)), 0);
  EXPECT_EQ(Bild(), Zeilen({"", Frage("Name der Arbeitsdatei", "Nelrop"),
                            "Datei ist nicht vorhanden.  Neu anlegen (J/N) ? Ja"}) +
                        VorgabenBisKb() + VorgabeKlassen());
  EXPECT_EQ(Arbeitsdatei, "Nelrop");
  EXPECT_FALSE(DateiVorhanden);
  EXPECT_TRUE(EinKbWert);
  EXPECT_EQ(AnzahlKanaele, 0);
  EXPECT_NEAR(qsh.wert(), 5.55555555555555556e-6L, 1e-17L);  // 240 / 12 / 3600 / 1000
  EXPECT_NEAR(Phi[2].wert(), 1.29866126542097502L, 1e-11L);  // (0.5^-1/4 - 0.369) * 38/24
  EXPECT_NEAR(Phi[3].wert(), 0.999083333333333333L, 1e-11L);
  EXPECT_NEAR(Phi[4].wert(), 0.999083333333333333L, 1e-11L);
  EXPECT_EQ(Wissenschaftlich(kbGebiet), " 1.50000000000006E-0003");
  EXPECT_EQ(Psi[2].wert(), Float48(0.6L).wert());
  EXPECT_EQ(n[2].wert(), 0.5L);
}

TEST_F(AllgemeineAngabenTest, VorhandenesProjektZeigtGespeicherteWerte) {
  SchreibeDatei("netz.SEQ",
                "2 1.20000000000000E+0002 1.50000000000000E+0002 1.00000000000000E+0001"
                " 1.00000000000000E-0003\r\n"
                " 5.00000000000000E-0001 2.00000000000000E+0002 2.00000000000000E+0000\r\n"
                " 4.00000000000000E-0001 1.20000000000000E+0002 1.00000000000000E+0000\r\n"
                " 2.50000000000000E-0001 8.00000000000000E+0001 5.00000000000000E+0000\r\n");
  std::string saetze(2 * 182, '\0');
  saetze[182 + 24] = 1;                                        // reach 2: AnzZufluesse 1
  saetze.replace(182 + 26, 6, "\x86\x00\x00\x00\x00\x48", 6);  // Laenge 50.0
  SchreibeDatei("netz.DAT", saetze);

  ASSERT_EQ(Dialog("netz\n" + Enter(3) + "N\n" + Enter(10)), 0);
  EXPECT_EQ(Bild(), Zeilen({
                        "",
                        Frage("Name der Arbeitsdatei", "Nelrop", "netz"),
                        "",
                        "Allgemeine Angaben für das gesamte Gebiet:",
                        "",
                        "Ergiebigkeit des 15-Minuten-Regens [l/s] [  120.00] :",
                        "Häusl. Schmutzwasseranfall     [l/(E*d)] [  150.00] :",
                        "Heranzuziehende Stundenzahl qhh          [   10.00] :",
                        "",
                        "Es ergibt sich ein qsh-Wert von 4.17 l/(s*1000 E)",  // 4.1666...
                        "",
                        "Wird für das ganze Gebiet nur ein kb-Wert angewendet (J/N) ? Nein",
                        "Welcher kb-Wert wird vermutlich am häufigsten verwendet werden?",
                        Frage("Geben Sie den kb-Wert in mm an:", "    1.00"),
                    }) +
                        // n = 2: (0.840896 - 0.369) * 38/24 = 0.7472; n = 5 gives 0.4746
                        Klassen("    0.50", "  200.00", "    2.00", "0.747", "    0.40", "  120.00",
                                "    1.00", "0.999", "    0.25", "   80.00", "    5.00", "0.475"));
  EXPECT_TRUE(DateiVorhanden);
  EXPECT_FALSE(EinKbWert);
  EXPECT_EQ(AnzahlKanaele, 2);
  EXPECT_EQ(Kanaele(2).AnzZufluesse, 1);
  EXPECT_EQ(Kanaele(2).Laenge.wert(), 50.0L);
  EXPECT_EQ(Kanaele(1).Laenge.wert(), 0.0L);
  EXPECT_NEAR(qsh.wert(), 4.16666666666666667e-6L, 1e-17L);
  EXPECT_NEAR(Phi[2].wert(), 0.747169324151714693L, 1e-11L);
  EXPECT_NEAR(Phi[4].wert(), 0.474588816212668205L, 1e-11L);
}

// N asks the name again with the name just entered; a name with an
// extension is cut before the file is looked for.
TEST_F(AllgemeineAngabenTest, NeinUndZweiterName) {
  VorgabeProjektAnlegen("neu");
  ASSERT_EQ(Dialog("alt\nN\nneu.dat\n" + Enter(3) + "J\n" + Enter(10)), 0);
  EXPECT_EQ(Bild(), Zeilen({
                        "",
                        Frage("Name der Arbeitsdatei", "Nelrop", "alt"),
                        "Datei ist nicht vorhanden.  Neu anlegen (J/N) ? Nein",
                        Frage("Name der Arbeitsdatei", "alt", "neu.dat"),
                        "\aExtension wurde entfernt. Dateiname ist neu",
                    }) + VorgabenBisKb() +
                        VorgabeKlassen());
  EXPECT_EQ(Arbeitsdatei, "neu");
  EXPECT_TRUE(DateiVorhanden);
  EXPECT_EQ(AnzahlKanaele, 1);
  EXPECT_EQ(Kanaele(1).Laenge.wert(), 50.0L);
}

// qhh and n[k] must be above 0, the roughness must not be below 0; a
// refused value stays the default and is refused again when confirmed.
TEST_F(AllgemeineAngabenTest, UnzulaessigeWerteWerdenWiederGefragt) {
  std::string skript =
      "\nJ\n" + Enter(2) + "0\n\n-2\n12\n" + "J\n-1\n\n0\n" + Enter(2) + "0\n0.5\n" + Enter(6);
  ASSERT_EQ(Dialog(skript), 0);
  const std::string qhh_label = "Heranzuziehende Stundenzahl qhh         ";
  const std::string kb_label = "Geben Sie den kb-Wert in mm an:";
  EXPECT_EQ(Bild(), Zeilen({
                        "",
                        Frage("Name der Arbeitsdatei", "Nelrop"),
                        "Datei ist nicht vorhanden.  Neu anlegen (J/N) ? Ja",
                        "",
                        "Allgemeine Angaben für das gesamte Gebiet:",
                        "",
                        "Ergiebigkeit des 15-Minuten-Regens [l/s] [  110.00] :",
                        "Häusl. Schmutzwasseranfall     [l/(E*d)] [  240.00] :",
                        Frage(qhh_label, "   12.00", "0"),
                        NichtPositiv,
                        Frage(qhh_label, "    0.00"),
                        NichtPositiv,
                        Frage(qhh_label, "    0.00", "-2"),
                        NichtPositiv,
                        Frage(qhh_label, "   -2.00", "12"),
                        "",
                        "Es ergibt sich ein qsh-Wert von 5.56 l/(s*1000 E)",
                        "",
                        "Wird für das ganze Gebiet nur ein kb-Wert angewendet (J/N) ? Ja",
                        "Wie groß ist dieser kb-Wert?",
                        Frage(kb_label, "    1.50", "-1"),
                        KbNegativ,
                        Frage(kb_label, "   -1.00"),
                        KbNegativ,
                        Frage(kb_label, "   -1.00", "0"),  // a smooth wall: 0 is taken
                    }) + Bildloeschen +
                        Zeilen({
                            "Allgemeine Werte zur Bebauungsklasse 2:",
                            Frage("Abflußbeiwert Psi       ", "    0.60"),
                            Frage("Siedlungsdichte EW/ha   ", "  300.00"),
                            Frage("Regenhäufigkeit n (r15) ", "    0.50", "0"),
                            NichtPositiv,
                            Frage("Regenhäufigkeit n (r15) ", "    0.00", "0.5"),
                            "Daraus ergibt sich ein Zeitbeiwert Phi von 1.299",
                            "",
                            "Allgemeine Werte zur Bebauungsklasse 3:",
                            Frage("Abflußbeiwert Psi       ", "    0.40"),
                            Frage("Siedlungsdichte EW/ha   ", "  150.00"),
                            Frage("Regenhäufigkeit n (r15) ", "    1.00"),
                            "Daraus ergibt sich ein Zeitbeiwert Phi von 0.999",
                            "",
                            "Allgemeine Werte zur Bebauungsklasse 4:",
                            Frage("Abflußbeiwert Psi       ", "    0.35"),
                            Frage("Siedlungsdichte EW/ha   ", "  100.00"),
                            Frage("Regenhäufigkeit n (r15) ", "    1.00"),
                            "Daraus ergibt sich ein Zeitbeiwert Phi von 0.999",
                            "",
                        }));
  EXPECT_EQ(qhh.wert(), 12.0L);
  EXPECT_EQ(kbGebiet.wert(), 0.0L);
  EXPECT_EQ(n[2].wert(), 0.5L);
}

// A project whose files do not read stops the run at the empty line after
// the load, before any area-wide prompt.
TEST_F(AllgemeineAngabenTest, LadefehlerEndenBeimErstenLeerzeilenSchreiben) {
  struct Fall {
    const char* was;
    const char* seq;  // nullptr: no .SEQ
    std::string dat;
    int nummer;
  };
  const Fall faelle[] = {
      {"missing .SEQ", nullptr, "", 2},
      {"token that does not convert", "1 110 240 zwoelf 0.0015\r\n", std::string(182, '\0'), 106},
      {"count above 200", "250 110 240 12 0.0015\r\n", std::string(182, '\0'), 106},
      {".DAT shorter than the count", "2 110 240 12 0.0015\r\n", std::string(300, '\0'), 100},
  };
  for (const auto& f : faelle) {
    test::TempVerzeichnis dir;
    if (f.seq) SchreibeDatei("netz.SEQ", f.seq);
    SchreibeDatei("netz.DAT", f.dat);
    test::Ergebnis e = test::LaufInProzess("netz\n" + Enter(20));
    EXPECT_EQ(e.code, f.nummer) << f.was;
    std::string nr = std::to_string(f.nummer);
    nr.insert(0, 3 - nr.size(), '0');
    EXPECT_EQ(e.ausgabe, test::Titelbild() +
                             Zeilen({"", Frage("Name der Arbeitsdatei", "Nelrop", "netz")}) +
                             "Runtime error " + nr + " at AllgemeineAngaben.\r\n")
        << f.was;
  }
}

}  // namespace
}  // namespace kanalnetz
