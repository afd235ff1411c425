// The reading of an ISYBAU stock file as isybau-lesen reads it: from the
// disk in pieces, object by object, for files of 1, 10 and 50 fish networks
// of bench/isybau_bestand.h (200, 2 000 and 10 000 reaches; 0.7, 6.6 and
// 33 MB), the network upstream of one outlet taken where the file holds
// more than 200 reaches. The time grows with the file, about linearly;
// the memory (measured on the program, /usr/bin/time -v kanalplan
// isybau-lesen over a file of bench/isybau_bestand) with the reaches and
// nodes kept, not with the document.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "exchange/isybau_lesen.h"
#include "files/dateisystem.h"
#include "isybau_bestand.h"

namespace kanalnetz {
namespace {

// The file of `fische` fish networks, written once for the run.
std::string Bestandsdatei(int fische) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/isybau_bench_" +
                           std::to_string(::getpid()) + "_" + std::to_string(fische) + ".xml";
  std::ofstream aus(name, std::ios::binary);
  bestand::IsybauBestand(aus, fische);
  if (!aus.flush()) std::abort();
  return name;
}

void BM_IsybauLesen(benchmark::State& state) {
  const int fische = static_cast<int>(state.range(0));
  const std::string datei = Bestandsdatei(fische);
  const std::string auslass = fische > 1 ? "A1" : "";
  for (auto _ : state) {
    Dateistrom strom;
    if (strom.Oeffnen(datei)) std::abort();
    const plan::Isybauquelle quelle{
        .lesen = [&strom](char* puffer, std::size_t n) { return strom.Lesen(puffer, n); },
        .vonVorn = [&strom] { return strom.VonVorn() == 0; },
    };
    const plan::IsybauTabellen t = plan::IsybauLesen(quelle, "KM", auslass);
    if (!t.fehler.empty()) std::abort();
    benchmark::DoNotOptimize(t.haltungen.data());
  }
  state.SetComplexityN(fische * 200);
  ::unlink(datei.c_str());
}
BENCHMARK(BM_IsybauLesen)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace kanalnetz
