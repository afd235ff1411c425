// Transcripts of whole runs of the built program, script on standard input.
#include "main/hauptprogramm.h"

#include <gtest/gtest.h>

#include <new>

#include "console/konsole.h"
#include "doubles/speicherkonsole.h"
#include "project/dialogprojekt.h"
#include "support/lauf.h"

namespace kanalnetz::test {
namespace {

// The area-wide dialogue of a new project with every default confirmed.
std::string AllgemeineAngabenMitVorgaben() {
  auto prompt = [](const std::string& label, const std::string& wert) {
    return Label40(label) + " [" + wert + "] :\r\n";  // ENTER echoed as an empty line
  };
  std::string s = "\r\n";
  s += Label40("Name der Arbeitsdatei") + " [Nelrop] :\r\n";
  s += "Datei ist nicht vorhanden.  Neu anlegen (J/N) ? Ja\r\n";
  s += Zeilen({"", "Allgemeine Angaben für das gesamte Gebiet:", ""});
  s += prompt("Ergiebigkeit des 15-Minuten-Regens [l/s]", "  110.00");
  s += prompt("Häusl. Schmutzwasseranfall     [l/(E*d)]", "  240.00");
  s += prompt("Heranzuziehende Stundenzahl qhh         ", "   12.00");
  s += Zeilen({"", "Es ergibt sich ein qsh-Wert von 5.56 l/(s*1000 E)", ""});
  s += "Wird für das ganze Gebiet nur ein kb-Wert angewendet (J/N) ? Ja\r\n";
  s += Zeilen({"Wie groß ist dieser kb-Wert?"});
  s += prompt("Geben Sie den kb-Wert in mm an:", "    1.50");
  s += Bildloeschen;
  const char* psi[] = {"    0.60", "    0.40", "    0.35"};
  const char* dichte[] = {"  300.00", "  150.00", "  100.00"};
  const char* n[] = {"    0.50", "    1.00", "    1.00"};
  const char* phi[] = {"1.299", "0.999", "0.999"};
  for (int k = 0; k < 3; ++k) {
    s += Zeilen({"Allgemeine Werte zur Bebauungsklasse " + std::to_string(k + 2) + ":"});
    s += prompt("Abflußbeiwert Psi       ", psi[k]);
    s += prompt("Siedlungsdichte EW/ha   ", dichte[k]);
    s += prompt("Regenhäufigkeit n (r15) ", n[k]);
    s += Zeilen({std::string("Daraus ergibt sich ein Zeitbeiwert Phi von ") + phi[k], ""});
  }
  return s;
}

const std::string SkriptVorgaben = "\nJ\n\n\n\nJ\n\n\n\n\n\n\n\n\n\n\n";

// A whole run without reaches: title screen, area-wide values confirmed,
// reach number 0, saved under a new name, no report, closing notice.
TEST(Hauptprogramm, LaufOhneKanaele) {
  TempVerzeichnis dir;
  Ergebnis e = LaufProgramm(SkriptVorgaben + "0\nnetz\nN\n");
  std::string erwartet = Titelbild() + AllgemeineAngabenMitVorgaben() + Bildloeschen +
                         Label40("Kanalnummer, 0 fuer Ende") + " [       1] :0\r\n" +
                         Label40("Dateiname zur Speicherung ") + " [Nelrop] :netz\r\n" +
                         "Soll eine Textdatei zum Druck angelegt werden (J/N) ? Nein\r\n" +
                         Schlusshinweis();
  EXPECT_EQ(e.ausgabe, erwartet);
  EXPECT_EQ(e.code, 0);
  EXPECT_EQ(LiesDatei("netz.DAT"), "");
  EXPECT_EQ(LiesDatei("netz.SEQ").rfind("0 1.10000000000000E+0002", 0), 0u);
  EXPECT_FALSE(DateiExistiert("netz.TXT"));  // N writes no report
}

// An answer that does not convert is asked again showing 0.00; keys other
// than J and N leave a question unanswered and unechoed.
TEST(Hauptprogramm, UngueltigeAntwortUndAndereTasten) {
  TempVerzeichnis dir;
  Ergebnis e = LaufProgramm("\nx\n\nJ\n0,6\n110\n\n\n7\nj\n\n\n\n\n\n\n\n\n\n\n0\n\nn\n");
  std::string vorgaben = AllgemeineAngabenMitVorgaben();
  // The r15 prompt of the defaults, answered with 0,6 and then 110.
  const std::string r15 = Label40("Ergiebigkeit des 15-Minuten-Regens [l/s]");
  const std::string r15_vorgabe = r15 + " [  110.00] :\r\n";
  const std::string r15_erneut = r15 + " [  110.00] :0,6\r\n" + r15 + " [    0.00] :110\r\n";
  vorgaben.replace(vorgaben.find(r15_vorgabe), r15_vorgabe.size(), r15_erneut);
  std::string erwartet =
      Titelbild() + vorgaben + Bildloeschen + Label40("Kanalnummer, 0 fuer Ende") +
      " [       1] :0\r\n" + Label40("Dateiname zur Speicherung ") + " [Nelrop] :\r\n" +
      "Soll eine Textdatei zum Druck angelegt werden (J/N) ? Nein\r\n" + Schlusshinweis();
  EXPECT_EQ(e.ausgabe, erwartet);
  EXPECT_EQ(e.code, 0);
  EXPECT_TRUE(DateiExistiert("Nelrop.SEQ"));
}

// The same in process, on the console in memory: the two must agree.
TEST(Hauptprogramm, InProzessGleichesBild) {
  TempVerzeichnis dir;
  Ergebnis im_prozess = LaufInProzess(SkriptVorgaben + "0\nnetz\nJ\n");
  EXPECT_EQ(im_prozess.code, 0);
  std::string ende =
      "Soll eine Textdatei zum Druck angelegt werden (J/N) ? Ja\r\n"
      "netz.TXT wird angelegt.\r\n" +
      Schlusshinweis();
  ASSERT_GE(im_prozess.ausgabe.size(), ende.size());
  EXPECT_EQ(im_prozess.ausgabe.substr(im_prozess.ausgabe.size() - ende.size()), ende);
  EXPECT_TRUE(DateiExistiert("netz.TXT"));
}

TEST(Hauptprogramm, EndeDerEingabeGibtFehler100) {
  TempVerzeichnis dir;
  Ergebnis e = LaufProgramm("");
  EXPECT_EQ(e.code, 100);
  // The stop follows what stands on the screen, right behind "] :".
  EXPECT_EQ(e.ausgabe, Titelbild() + "\r\n" + Label40("Name der Arbeitsdatei") +
                           " [Nelrop] :Runtime error 100 at AllgemeineAngaben.\r\n");
  EXPECT_EQ(e.fehler, "");
}

TEST(Hauptprogramm, GeschlosseneAusgabeEndetMitFehler) {
  TempVerzeichnis dir;
  KindOptionen opt;
  opt.ausgabeGeschlossen = true;
  Ergebnis e = LaufProgramm("\nJ\n", opt);
  EXPECT_EQ(e.code, 101);
  EXPECT_EQ(e.fehler, "Runtime error 101 at Hauptprogramm.\r\n");
}

TEST(Hauptprogramm, KaputtesRohrEndetMitFehler) {
  TempVerzeichnis dir;
  KindOptionen opt;
  opt.ausgabeKaputtesRohr = true;
  Ergebnis e = LaufProgramm("\nJ\n", opt);
  EXPECT_EQ(e.code, 101);
  EXPECT_EQ(e.fehler, "Runtime error 101 at Hauptprogramm.\r\n");
}

// A console whose n-th line read finds no memory, as a line too long for
// what is left would.
class OhneSpeicher : public SpeicherKonsole {
 public:
  OhneSpeicher(std::string eingabe, int n) : SpeicherKonsole(std::move(eingabe)), n_(n) {}
  Lesen leseZeile(std::string& zeile) override {
    if (--n_ == 0) throw std::bad_alloc();
    return SpeicherKonsole::leseZeile(zeile);
  }

 private:
  int n_;
};

// An allocation that fails ends the run with the stop message of error 100
// at the place where it failed, and its exit code; nothing aborts.
TEST(Hauptprogramm, SpeichermangelEndetMitStoppmeldung) {
  TempVerzeichnis dir;
  struct Fall {
    int zeile;  // the line read that fails (the J answers are keys, not lines)
    const char* ende;
  };
  const std::string kanal = Label40("Kanalnummer, 0 fuer Ende") + " [       1] :";
  for (const Fall& f : {Fall{1, " [Nelrop] :Runtime error 100 at AllgemeineAngaben.\r\n"},
                        Fall{15, "Runtime error 100 at KanalEingabe.\r\n"},
                        Fall{16, " [Nelrop] :Runtime error 100 at DatenSpeichern.\r\n"}}) {
    OhneSpeicher konsole(SkriptVorgaben + "0\nnetz\nN\n", f.zeile);
    EXPECT_EQ(Lauf(konsole), 100) << f.zeile;
    const std::string& bild = konsole.protokoll();
    const std::string ende = f.ende;
    ASSERT_GE(bild.size(), ende.size()) << f.zeile;
    EXPECT_EQ(bild.substr(bild.size() - ende.size()), ende) << f.zeile;
    if (f.zeile == 15) {
      EXPECT_EQ(bild.substr(bild.size() - ende.size() - kanal.size(), kanal.size()), kanal);
    }
  }
}

}  // namespace
}  // namespace kanalnetz::test
