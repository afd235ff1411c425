// The site plan of a network of 200 reaches (bench/netze.h): the chain,
// where most labels must be led out, and the fish, whose side sewers stand
// close; every label tries its places against the labels, manholes, arrows
// and lines near them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "drawing/lageplan.h"
#include "netze.h"

namespace kanalnetz {
namespace {

void Lageplan(benchmark::State& state, plan::Register (*netz)()) {
  const plan::Register r = netz();
  std::string svg, fehler;
  for (auto _ : state) {
    if (!plan::LageplanSvg(Dialogprojekt(), r, {}, svg, fehler)) std::abort();
    benchmark::DoNotOptimize(svg.data());
  }
  state.counters["Bytes"] = static_cast<double>(svg.size());
}
BENCHMARK_CAPTURE(Lageplan, Kette, netze::Kette)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lageplan, Fisch, netze::Fisch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kanalnetz
