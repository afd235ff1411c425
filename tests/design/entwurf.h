// The fixture of the reach dialogue tests: every global reset, the area-wide
// values of a new project (the defaults of the area dialogue, with qsh and
// Phi derived from them), and one call of KanalEingabe on a console in
// memory. A script that ends early stops the call with error 100, so a test
// can look at one phase and stop at the next prompt.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "console/fehler.h"
#include "console/konsole.h"
#include "design/kanaleingabe.h"
#include "doubles/speicherkonsole.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "support/lauf.h"

namespace kanalnetz::test {

// A prompt as the transcript shows it: the label in 40 characters, the
// default in its brackets as written here, then the echoed answer.
inline std::string Frage(const std::string& label, std::string_view wert,
                         std::string_view antwort) {
  return Label40(label) + " [" + std::string(wert) + "] :" + std::string(antwort) + "\r\n";
}

// End of the script at a prompt: the stop message follows directly.
inline const std::string Ausgelaufen = "Runtime error 100 at KanalEingabe.\r\n";

// The screens of a transcript, each beginning with its clear-screen bytes;
// what stands before the first clear is dropped.
inline std::vector<std::string> Bilder(const std::string& protokoll) {
  std::vector<std::string> bilder;
  std::size_t pos = protokoll.find(Bildloeschen);
  while (pos != std::string::npos) {
    std::size_t naechstes = protokoll.find(Bildloeschen, pos + Bildloeschen.size());
    bilder.push_back(protokoll.substr(pos, naechstes - pos));
    pos = naechstes;
  }
  return bilder;
}

// The head of the slope and diameter screen.
inline std::string Iterationskopf() {
  return Bildloeschen + "*-------- Iteration von Nennweite und Gefälle --------*\r\n\r\n";
}

// A refusal line: the bell and the message.
inline std::string Abgewiesen(std::string_view meldung) {
  return "\a" + std::string(meldung) + "\r\n";
}

class Entwurf : public ::testing::Test {
 protected:
  void SetUp() override {
    ProjektZuruecksetzen();
    FehlerLoeschen();
    Arbeitsdatei = "Nelrop";
    r15 = 110.0L;
    ws = 240.0L;
    qhh = 12.0L;
    qsh = ws / qhh / 3600.0L / 1000.0L;
    kbGebiet = 0.0015L;
    const long double psi[] = {0.6L, 0.4L, 0.35L};
    const long double dichte[] = {300.0L, 150.0L, 100.0L};
    const long double haeufigkeit[] = {0.5L, 1.0L, 1.0L};
    for (int k = 2; k <= 4; ++k) {
      Psi[k] = psi[k - 2];
      Siedlungsdichte[k] = dichte[k - 2];
      n[k] = haeufigkeit[k - 2];
      Phi[k] = (std::exp(-0.25L * std::log(n[k])) - 0.369L) * (19.0L / 12.0L);
    }
  }

  // One call of KanalEingabe with one answer per line; the transcript.
  // code_ is 0 when the call returned, else the number it stopped with.
  std::string Dialog(const std::vector<std::string>& antworten) {
    std::string skript;
    for (const auto& a : antworten) skript += a + "\n";
    SpeicherKonsole konsole(skript);
    KonsoleSetzen(&konsole);
    code_ = 0;
    try {
      KanalEingabe();
    } catch (const Programmende& ende) {
      code_ = ende.code;
    }
    KonsoleSetzen(nullptr);
    return konsole.protokoll();
  }

  int code_ = 0;
};

}  // namespace kanalnetz::test
