// The whole program dialogue, fed from a fuzzed script, on a file system in
// memory: the typed names may hold any bytes and directories, and no input
// touches the disk. The script's end ends the run with error 100, so every
// input is bounded.
//
// Before every run the memory holds three projects to open: "netz", three
// reaches saved by a run of the dialogue itself; "kurz", the same with its
// .DAT cut short (the load fails); and "fest", write-protected (it counts
// as absent, and saving under its name fails).
//
// The files are put once and stay from run to run while no run changes
// them; a run whose save landed has them put afresh at its end. Putting
// them afresh for every run took about a twentieth of the fuzzing time and
// found nothing more: every run still starts on exactly these files.
//
// The screen is not kept: every text written is only checked to lie in
// live memory (a text that outlived its string is still found), then
// dropped. After the run the grown work-file name is freed and the files
// are as before, so a run allocates no more than it frees and the leak
// check runs only where something was really lost.
#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/konsole.h"
#include "doubles/speicherdateisystem.h"
#include "files/dateisystem.h"
#include "main/hauptprogramm.h"
#include "project/dialogprojekt.h"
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
  std::string_view vorrat() override { return skript_.substr(pos_); }
  void verbrauche(std::size_t n) override { pos_ += n; }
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

// A new project "netz" of three reaches (the second and third take the one
// before), saved with its report.
constexpr std::string_view DreiKanaele =
    "\nJ\n\n\n\nJ\n\n\n\n\n\n\n\n\n\n\n\n0\n\n1\n\n\n\n\n101\n\n100.5\n\n\nN\n\n\n\n\n\n\n2"
    "\n\n\n\n100\n\n\nN\n\n\n2\n\n\n\n\n\n0.5\n\n\n99.5\n\n\nJ\n\n\nN\n\n0\nnetz\nJ\n";

struct Projekt {
  std::string seq, dat;
};

Projekt& Gespeichert() {
  static Projekt projekt;
  return projekt;
}

// The change count of the files as Vorlegen left them.
std::size_t vorgelegt = 0;

void Vorlegen(kanalnetz::SpeicherDateisystem& speicher) {
  const Projekt& p = Gespeichert();
  speicher.Leeren();
  speicher.Datei("netz.SEQ", p.seq);
  speicher.Datei("netz.DAT", p.dat);
  speicher.Datei("kurz.SEQ", p.seq);
  speicher.Datei("kurz.DAT", p.dat.substr(0, p.dat.size() / 2));
  speicher.Datei("fest.SEQ", p.seq, false);
  speicher.Datei("fest.DAT", p.dat, false);
  vorgelegt = speicher.Aenderungen();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kanalnetz::SpeicherDateisystem& speicher = Speicher();
  SkriptKonsole konsole(DreiKanaele);
  if (kanalnetz::Lauf(konsole) != 0) std::abort();
  const std::string* seq = speicher.Inhalt("netz.SEQ");
  const std::string* dat = speicher.Inhalt("netz.DAT");
  if (!seq || !dat || dat->size() != 3 * kanalnetz::KanalBytes) std::abort();
  Gespeichert() = {*seq, *dat};
  Vorlegen(speicher);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse > 4096) return 0;
  kanalnetz::SpeicherDateisystem& speicher = Speicher();
  int code;
  {
    SkriptKonsole konsole(std::string_view(reinterpret_cast<const char*>(daten), groesse));
    code = kanalnetz::Lauf(konsole);
  }
  if (speicher.Aenderungen() != vorgelegt) Vorlegen(speicher);
  std::string().swap(kanalnetz::Arbeitsdatei);
  if (code != 0 && code != 2 && code != 3 && code != 5 && code != 100 && code != 101 &&
      code != 106) {
    std::abort();
  }
  return 0;
}
