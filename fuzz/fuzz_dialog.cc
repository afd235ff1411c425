// The whole program dialogue, fed from a fuzzed script, on a file system in
// memory: the typed names may hold any bytes and directories, and no input
// touches the disk. The script's end ends the run with error 100, so every
// input is bounded.
//
// The screen is not kept: every text written is only checked to lie in
// live memory (a text that outlived its string is still found), then
// dropped. After the run the files and the grown work-file name are freed,
// so a run allocates no more than it frees and the leak check runs only
// where something was really lost.
#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/konsole.h"
#include "files/dateisystem.h"
#include "files/speicherdateisystem.h"
#include "main/hauptprogramm.h"
#include "project/projekt.h"

namespace {

class SkriptKonsole : public kanalnetz::ZeilenKonsole {
 public:
  explicit SkriptKonsole(std::string_view skript) : skript_(skript) {}
  void meldeNotfalls(std::string_view text) override { Lebendig(text); }

 protected:
  int liesByte() override {
    if (pos_ >= skript_.size()) return -1;
    return static_cast<unsigned char>(skript_[pos_++]);
  }
  bool schreibeBytes(std::string_view bytes) override {
    Lebendig(bytes);
    return true;
  }

 private:
  static void Lebendig(std::string_view text) {
    if (__asan_region_is_poisoned(const_cast<char*>(text.data()), text.size())) std::abort();
  }
  std::string_view skript_;
  std::size_t pos_ = 0;
};

kanalnetz::SpeicherDateisystem& Speicher() {
  static kanalnetz::SpeicherDateisystem speicher;
  static kanalnetz::DateisystemImEinsatz einsatz(speicher);
  return speicher;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse > 4096) return 0;
  kanalnetz::SpeicherDateisystem& speicher = Speicher();
  int code;
  {
    SkriptKonsole konsole(std::string_view(reinterpret_cast<const char*>(daten), groesse));
    code = kanalnetz::Lauf(konsole);
  }
  speicher.Leeren();
  std::string().swap(kanalnetz::Arbeitsdatei);
  if (code != 0 && code != 2 && code != 3 && code != 5 && code != 100 && code != 101 &&
      code != 106) {
    std::abort();
  }
  return 0;
}
