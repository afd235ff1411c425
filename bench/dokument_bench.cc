// The document HTML of a network of 200 reaches (bench/netze.h), as
// `kanalplan bericht` sets it before any browser: the chapters, the tables,
// the sections and the site plan of the chain and of the fish.
#include <benchmark/benchmark.h>

#include <string>

#include "document/dokument.h"
#include "netze.h"

namespace kanalnetz {
namespace {

void Dokument(benchmark::State& state, plan::Register (*netz)()) {
  const plan::Register r = netz();
  plan::Dokumentkopf kopf;
  kopf.projekt = "netz";
  kopf.stand = kopf.datum = "03.01.2027";
  kopf.version = "kanalplan";
  kopf.namen = &r;
  std::string html;
  for (auto _ : state) {
    html = plan::DokumentHtml(Dialogprojekt(), kopf);
    benchmark::DoNotOptimize(html.data());
  }
  state.counters["Bytes"] = static_cast<double>(html.size());
}
BENCHMARK_CAPTURE(Dokument, Kette, netze::Kette)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Dokument, Fisch, netze::Fisch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kanalnetz
