// The pieces a harness takes from its fuzzed bytes, front to back: single
// bytes, texts with a length byte before them, the area-wide values as
// stored reals, and a network as the .DAT holds it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "area/allgemein.h"
#include "files/arbeitsdateien.h"
#include "project/dialogprojekt.h"
#include "project/float48.h"
#include "project/projekt.h"

namespace pruefung {

class Eingabe {
 public:
  Eingabe(const std::uint8_t* daten, std::size_t groesse)
      : rest_(reinterpret_cast<const char*>(daten), groesse) {}

  // The next byte; 0 at the end.
  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    auto b = static_cast<std::uint8_t>(rest_[0]);
    rest_.remove_prefix(1);
    return b;
  }

  // A text of up to 255 bytes: its length, then its bytes.
  std::string Text() {
    // The length byte first: the order in which the arguments of a call
    // are evaluated is open, and the bytes left are those after it.
    const std::size_t gewuenscht = Byte();
    const std::size_t laenge = std::min(gewuenscht, rest_.size());
    std::string text(rest_.substr(0, laenge));
    rest_.remove_prefix(laenge);
    return text;
  }

  // The thirteen area-wide values of the .SEQ, six bytes each as the
  // records store reals (0 where the bytes run out), and what the loader
  // of kanalplan derives from them.
  void Gebiet() {
    using namespace kanalnetz;
    for (Float48* wert : {&r15, &ws, &qhh, &kbGebiet, &Psi[2], &Siedlungsdichte[2], &n[2], &Psi[3],
                          &Siedlungsdichte[3], &n[3], &Psi[4], &Siedlungsdichte[4], &n[4]}) {
      std::array<std::uint8_t, 6> bytes{};
      for (std::uint8_t& b : bytes) b = Byte();
      *wert = Float48::ausBytes(bytes.data());
    }
    for (std::size_t k = 2; k <= 4; ++k) Phi[k] = n[k].wert() > 0.0L ? Zeitbeiwert(n[k]) : 0.0L;
    qsh = qhh.wert() > 0.0L ? Schmutzwasserabfluss(ws, qhh) : 0.0L;
  }

  // The rest as the .DAT, `anzahl` the count of the .SEQ (0 to 200), held
  // to the records the bytes hold: a .DAT shorter than its count is refused
  // by the loader.
  void Netz(std::uint8_t anzahl) {
    using namespace kanalnetz;
    int saetze = static_cast<int>(rest_.size() / KanalBytes);
    AnzahlKanaele = static_cast<std::int16_t>(std::min(anzahl % (MaxKanaele + 1), saetze));
    if (LiesDatInhalt(rest_, Dialogprojekt()) != 0) std::abort();
    rest_ = {};
  }

 private:
  std::string_view rest_;
};

}  // namespace pruefung
