// CPU time of one whole session: the 200-reach chain of kette200.txt, from
// the title screen through 200 reaches to the save, the report and the
// closing notice, run in process on a console in memory.
//
// The chain: reach 1 has no inflow, every further reach the one above it;
// each carries 0.2 ha of class II, the ground falls 0.25 m per 50 m reach,
// the slope is typed as 5 per mille. Every third reach, and the reaches 25,
// 50, 100 and 200, gets DN 300 typed instead of the proposed diameter: too
// small for its total flow, so 69 partial-filling searches run all 1000
// trials and write the notice.
//
// The shares of the parts are measured by stubs inside the benchmark only:
//   BM_Sitzung                  the real session;
//   BM_SitzungOhneAusgabe       the same with a console that drops what is
//                               written (output share);
//   BM_SitzungAufFd             the pipe console over file descriptors, the
//                               answers from the file and the output to
//                               /dev/null: the buffered writer with its
//                               write calls;
//   sitzung_bench_ohne_hydraulik and sitzung_bench_ohne_zahlenausgabe are
//   this file linked with ohne_hydraulik.cc or ohne_zahlenausgabe.cc, which
//   replace the hydraulics room or the number formatting by cheap stand-ins;
//   the share of a part is 1 - (time without it) / (time of BM_Sitzung).
// The work files and the report are written into a temporary directory and
// removed between sessions, outside the timing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/konsole.h"
#include "doubles/speicherkonsole.h"
#include "main/hauptprogramm.h"

namespace kanalnetz {
namespace {

std::string Skript() {
  std::ifstream datei(KANALNETZ_KETTE, std::ios::binary);
  std::ostringstream inhalt;
  inhalt << datei.rdbuf();
  return inhalt.str();
}

// The current directory of the sessions, removed at the end.
class Arbeitsverzeichnis {
 public:
  Arbeitsverzeichnis() {
    char muster[] = "/tmp/kanalnetz_sitzung_XXXXXX";
    pfad_ = mkdtemp(muster);
    vorher_ = std::filesystem::current_path();
    std::filesystem::current_path(pfad_);
  }
  ~Arbeitsverzeichnis() {
    std::filesystem::current_path(vorher_);
    std::filesystem::remove_all(pfad_);
  }
  static void Aufraeumen() {
    for (const char* name : {"kette.SEQ", "kette.DAT", "kette.TXT"}) std::remove(name);
  }

 private:
  std::filesystem::path pfad_, vorher_;
};

// A line console whose output goes nowhere.
class StilleKonsole : public ZeilenKonsole {
 public:
  explicit StilleKonsole(const std::string& eingabe) : eingabe_(eingabe) {}
  void meldeNotfalls(std::string_view) override {}

 protected:
  int liesByte() override {
    if (pos_ >= eingabe_.size()) return -1;
    return static_cast<unsigned char>(eingabe_[pos_++]);
  }
  bool schreibeBytes(std::string_view bytes) override {
    benchmark::DoNotOptimize(bytes.data());
    return true;
  }

 private:
  const std::string& eingabe_;
  std::size_t pos_ = 0;
};

template <typename Sitzung>
void Sitzungen(benchmark::State& state, Sitzung sitzung) {
  Arbeitsverzeichnis verzeichnis;
  for (auto _ : state) {
    const int code = sitzung();
    state.PauseTiming();
    if (code != 0) {
      state.SkipWithError("the session did not end with exit code 0");
      break;
    }
    Arbeitsverzeichnis::Aufraeumen();
    state.ResumeTiming();
  }
}

void BM_Sitzung(benchmark::State& state) {
  const std::string skript = Skript();
  std::size_t bytes = 0;
  Sitzungen(state, [&] {
    SpeicherKonsole konsole(skript);
    const int code = Lauf(konsole);
    bytes = konsole.protokoll().size();
    return code;
  });
  state.counters["Bildschirmbytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Sitzung)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_SitzungOhneAusgabe(benchmark::State& state) {
  const std::string skript = Skript();
  Sitzungen(state, [&] {
    StilleKonsole konsole(skript);
    return Lauf(konsole);
  });
}
BENCHMARK(BM_SitzungOhneAusgabe)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_SitzungAufFd(benchmark::State& state) {
  const int ausgabe = ::open("/dev/null", O_WRONLY);
  Sitzungen(state, [&] {
    const int eingabe = ::open(KANALNETZ_KETTE, O_RDONLY);
    int code;
    {
      FdKonsole konsole(eingabe, ausgabe);
      code = Lauf(konsole);
    }
    ::close(eingabe);
    return code;
  });
  ::close(ausgabe);
}
BENCHMARK(BM_SitzungAufFd)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace kanalnetz
