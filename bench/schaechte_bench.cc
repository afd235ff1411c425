// The check of the manholes a project names: every manhole of the register
// against the others of its name (the check every command makes of the
// project file), and the reading of a manhole table (entwerfen
// --schaechte), each for registers and tables of N distinct manholes. Both
// grow with N, not with N²: twice the manholes, about twice the time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "project/projekt.h"
#include "register/projektdatei.h"
#include "tables/entwurfstabelle.h"

namespace kanalnetz {
namespace {

plan::Schacht Schacht(int i) {
  plan::Schacht s;
  s.name = "S" + std::to_string(i);
  s.rechtswert = Float48(500000.0L + i);
  s.hochwert = Float48(5600000.0L + i % 1000);
  return s;
}

void BM_RegisterPruefen(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  plan::Register r;
  for (int i = 0; i < n; ++i) r.schaechte.push_back(Schacht(i));
  const Projekt p;
  for (auto _ : state) benchmark::DoNotOptimize(plan::RegisterPruefen(r, p));
  state.SetComplexityN(n);
}
BENCHMARK(BM_RegisterPruefen)->RangeMultiplier(2)->Range(10000, 80000)->Complexity();

void BM_Schachttabelle(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string text = "Schacht;Rechtswert;Hochwert\n";
  for (int i = 0; i < n; ++i)
    text += "S" + std::to_string(i) + ";" + std::to_string(500000 + i) + ";" +
            std::to_string(5600000 + i % 1000) + "\n";
  std::vector<plan::Schacht> schaechte;
  for (auto _ : state) benchmark::DoNotOptimize(plan::LiesSchachttabelle(text, schaechte));
  state.SetComplexityN(n);
}
// 60 000 rows of three fields is near the table's limit of 200 000 fields.
BENCHMARK(BM_Schachttabelle)->Arg(7500)->Arg(15000)->Arg(30000)->Arg(60000)->Complexity();

}  // namespace
}  // namespace kanalnetz
