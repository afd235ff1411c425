// The site plan of a network of 200 reaches: a chain laid out in a
// serpentine of ten rows of twenty reaches of 50 m, at the A4 sheet's plan
// scale of 1:5000, where most labels must be led out and every one of
// them tries its places against all the labels, manholes and lines set
// before it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "area/allgemein.h"
#include "drawing/lageplan.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "register/projektdatei.h"
#include "tables/entwurfstabelle.h"

namespace kanalnetz {
namespace {

constexpr int Zahl = 200;

// The network designed from its table, with its manholes placed.
plan::Register Netz() {
  std::string t = "Haltung;Schacht_oben;Schacht_unten;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n";
  for (int i = 1; i <= Zahl; ++i) {
    const std::string gel_u = std::to_string(200 - i / 5) + ",00";
    t += "H" + std::to_string(i) + ";S" + std::to_string(i - 1) + ";S" + std::to_string(i) +
         ";50;0,2;0;0;" + (i == 1 ? "201,00" : "") + ";" + gel_u + "\n";
  }
  ProjektZuruecksetzen();
  GebietsVorgaben(Dialogprojekt());
  plan::Register r;
  entwurf::Entwurf e = plan::EntwurfAusTabelle(Dialogprojekt(), t, false, false, &r.kanaele);
  if (!e.fehler.empty()) std::abort();
  long double x = 0, y = 0;
  int richtung = 1;
  for (int i = 0; i <= Zahl; ++i) {
    r.schaechte.push_back(
        {"S" + std::to_string(i), Float48(32500000.0L + x), Float48(5600000.0L + y), std::nullopt});
    if ((i + 1) % 20 == 0) {
      y += 50;
      richtung = -richtung;
    } else {
      x += 50 * richtung;
    }
  }
  return r;
}

void BM_Lageplan(benchmark::State& state) {
  const plan::Register r = Netz();
  std::string svg, fehler;
  for (auto _ : state) {
    if (!plan::LageplanSvg(Dialogprojekt(), r, {}, svg, fehler)) std::abort();
    benchmark::DoNotOptimize(svg.data());
  }
  state.counters["Bytes"] = static_cast<double>(svg.size());
}
BENCHMARK(BM_Lageplan)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kanalnetz
