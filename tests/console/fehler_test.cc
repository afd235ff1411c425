#include "console/fehler.h"

#include <gtest/gtest.h>

#include "console/eingabe.h"
#include "doubles/speicherkonsole.h"

namespace kanalnetz {
namespace {

class Fehler : public ::testing::Test {
 protected:
  void SetUp() override {
    KonsoleSetzen(&konsole_);
    FehlerLoeschen();
  }
  int Stopp(void (*f)()) {
    try {
      f();
    } catch (const Programmende& e) {
      return e.code;
    }
    return -1;
  }
  SpeicherKonsole konsole_{""};
};

TEST_F(Fehler, AusstehenderFehlerStopptBeiDerNaechstenAusgabe) {
  Ort ort("AllgemeineAngaben");
  MeldeFehler(106);
  MeldeFehler(100);  // the first one stays
  EXPECT_EQ(AusstehenderFehler(), 106);
  EXPECT_EQ(Stopp([] { SchreibeZeile(); }), 106);
  // Nothing of the line is written; the message stands alone.
  EXPECT_EQ(konsole_.protokoll(), "Runtime error 106 at AllgemeineAngaben.\r\n");
}

TEST_F(Fehler, UngepruefteAusgabeStopptNicht) {
  MeldeFehler(101);
  BildschirmLoeschen();
  SchreibeUngeprueft("x");
  EXPECT_EQ(konsole_.protokoll(), "\x1b[H\x1b[2Jx");
}

TEST_F(Fehler, OrtIstDieLaufendeOperation) {
  Ort aussen("Hauptprogramm");
  {
    Ort innen("DatenSpeichern");
    EXPECT_EQ(AktuellerOrt(), "DatenSpeichern");
  }
  EXPECT_EQ(AktuellerOrt(), "Hauptprogramm");
  EXPECT_EQ(Stopp([] { Abbruch(3); }), 3);
  EXPECT_EQ(konsole_.protokoll(), "Runtime error 003 at Hauptprogramm.\r\n");
}

TEST_F(Fehler, DefekteAusgabeMeldetAufDemFehlerkanal) {
  konsole_.ausgabeStoeren();
  EXPECT_EQ(Stopp([] { SchreibeZeile("Titel"); }), 101);
  EXPECT_EQ(konsole_.protokoll(), "");
  EXPECT_EQ(konsole_.notfall(), "Runtime error 101 at Kanalnetz.\r\n");
}

TEST_F(Fehler, JedeNummerHatEinenText) {
  for (int nr : {2, 3, 4, 5, 100, 101, 103, 106}) EXPECT_NE(FehlerText(nr), "Ein-/Ausgabefehler");
}

}  // namespace
}  // namespace kanalnetz
