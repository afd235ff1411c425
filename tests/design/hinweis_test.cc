// The notice of a partial-filling search that ran out, as the reach dialogue
// writes it.
#include <gtest/gtest.h>

#include "console/fehler.h"
#include "console/konsole.h"
#include "design/phasen.h"
#include "doubles/speicherkonsole.h"

namespace kanalnetz::test {
namespace {

class Hinweis : public ::testing::Test {
 protected:
  void SetUp() override {
    KonsoleSetzen(&konsole_);
    FehlerLoeschen();
  }
  SpeicherKonsole konsole_{""};
};

TEST_F(Hinweis, KeineLoesungMitKlingelUndLeerzeile) {
  MeldeKeineLoesung();
  EXPECT_EQ(konsole_.protokoll(), "\a\r\nIteration abgebrochen. Keine Lösung gefunden!\r\n\r\n");
}

TEST_F(Hinweis, IstGepruefteAusgabe) {
  konsole_.ausgabeStoeren();
  int code = 0;
  try {
    MeldeKeineLoesung();
  } catch (const Programmende& p) {
    code = p.code;
  }
  EXPECT_EQ(code, 101);
}

}  // namespace
}  // namespace kanalnetz::test
