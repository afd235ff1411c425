// Transcripts of whole runs of the built program, script on standard input.
#include <gtest/gtest.h>

#include "support/lauf.h"

namespace kanalnetz::test {
namespace {

TEST(Hauptprogramm, EndeDerEingabeGibtFehler100) {
  TempVerzeichnis dir;
  Ergebnis e = LaufProgramm("");
  EXPECT_EQ(e.code, 100);
  EXPECT_EQ(e.ausgabe.rfind(Titelbild(), 0), 0u) << e.ausgabe;
  EXPECT_NE(e.ausgabe.find("Runtime error 100 at "), std::string::npos);
  EXPECT_EQ(e.ausgabe.substr(e.ausgabe.size() - 2), "\r\n");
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

}  // namespace
}  // namespace kanalnetz::test
