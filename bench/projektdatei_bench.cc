// The reading of the project's own file that every command of kanalplan
// does first: the file of the 200-reach chain and fish (bench/netze.h, some
// 55 KB), taken apart by the project file's own JSON reader beside
// nlohmann's parser on the same text, and the whole reading into the
// register (the document and the entries taken from it).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "netze.h"
#include "register/jsontext.h"
#include "register/projektdatei.h"

namespace kanalnetz {
namespace {

std::string Datei(int netz) {
  plan::Register r = netz == 0 ? netze::Kette() : netze::Fisch();
  r.epsg = 25832;
  return plan::RegisterText(r);
}

void Beschriften(benchmark::State& state, const std::string& text) {
  state.SetLabel(state.range(0) == 0 ? "Kette" : "Fisch");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_JsonEigen(benchmark::State& state) {
  const std::string text = Datei(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    nlohmann::ordered_json j;
    if (!plan::JsonGlattLesen(text, j)) state.SkipWithError("nicht selbst gelesen");
    benchmark::DoNotOptimize(j);
  }
  Beschriften(state, text);
}
BENCHMARK(BM_JsonEigen)->Arg(0)->Arg(1);

void BM_JsonNlohmann(benchmark::State& state) {
  const std::string text = Datei(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
  Beschriften(state, text);
}
BENCHMARK(BM_JsonNlohmann)->Arg(0)->Arg(1);

void BM_RegisterLesen(benchmark::State& state) {
  const std::string text = Datei(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    plan::Register r;
    std::string fehler;
    if (!plan::RegisterLesen(text, r, fehler)) state.SkipWithError(fehler.c_str());
    benchmark::DoNotOptimize(r);
  }
  Beschriften(state, text);
}
BENCHMARK(BM_RegisterLesen)->Arg(0)->Arg(1);

}  // namespace
}  // namespace kanalnetz
