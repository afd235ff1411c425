// The design of a whole network of 200 reaches from a table (kanalplan
// entwerfen in memory: reading the table, the flow order and every reach
// through the design engine), beside the bare Vollfuellung and Teilfuellung
// calls that design makes, in the same order with the same arguments.
//
// BM_Entwurf/<Netz> designs the table; BM_Hydraulik/<Netz> replays its
// hydraulics; BM_TabelleLesen/<Netz> is the reading of the table alone, and
// BM_Entwurfszeilen/<Netz> forms the lines printed afterwards. Netz 0 is a chain (each
// reach takes the one above it), Netz 1 a tree in which every reach takes up to three. The goal:
// the whole design within 1.2 times the CPU time of its hydraulics.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cmath>
#include <string>
#include <vector>

#include "area/allgemein.h"
#include "design/bemessung.h"
#include "design/nachrechnung.h"
#include "design/netzentwurf.h"
#include "hydraulics/hydraulik.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "project/zahlen.h"
#include "tables/entwurfstabelle.h"

namespace kanalnetz {
namespace {

constexpr int Zahl = 200;

// The reach a reach flows into, 0 for the outlet.
int Unterlieger(int netz, int i) {
  if (i == 1) return 0;
  return netz == 0 ? i - 1 : (i + 1) / 3;
}

// The table: 50 m per reach, 0.05 ha of class II and 0.03 ha of class III,
// ground levels falling 0.4 m per reach towards the outlet, proposals for
// slope and diameter.
std::string Tabelle(int netz) {
  std::vector<int> tiefe(Zahl + 1, 0);
  for (int i = 2; i <= Zahl; ++i) tiefe[i] = tiefe[Unterlieger(netz, i)] + 1;
  std::string text = "Kanal;Zufluss1;Zufluss2;Zufluss3;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n";
  for (int i = 1; i <= Zahl; ++i) {
    std::vector<int> zu;
    for (int j = 2; j <= Zahl; ++j)
      if (Unterlieger(netz, j) == i) zu.push_back(j);
    text += std::to_string(i);
    for (std::size_t s = 0; s < 3; ++s) text += ";" + (s < zu.size() ? std::to_string(zu[s]) : "");
    const long double gel_u = 100.0L + 0.4L * tiefe[i];
    std::string oben = zu.empty() ? Fest(gel_u + 0.4L, 0, 2) : "";
    std::string unten = Fest(gel_u, 0, 2);
    for (std::string* s : {&oben, &unten})
      for (char& c : *s)
        if (c == '.') c = ',';
    text += ";50;0,05;0,03;0;" + oben + ";" + unten + "\n";
  }
  return text;
}

void Vorbereiten() {
  ProjektZuruecksetzen();
  GebietsVorgaben(Dialogprojekt());
}

void BM_Entwurf(benchmark::State& state) {
  const std::string tabelle = Tabelle(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Vorbereiten();
    VersucheMerken(true);  // a fresh run: no trial kept from the iteration before
    entwurf::Entwurf e = plan::EntwurfAusTabelle(Dialogprojekt(), tabelle, false);
    if (e.reihenfolge.size() != Zahl) state.SkipWithError("Tabelle nicht bemessen");
    benchmark::DoNotOptimize(Kanaele(1).hges);
  }
  state.SetLabel(state.range(0) == 0 ? "Kette" : "Baum");
}
BENCHMARK(BM_Entwurf)->Arg(0)->Arg(1);

// The design and then the check of its result, as kanalplan entwerfen runs
// them: the check's stale test computes the network again through the same
// pipes at the same depths. BM_EntwurfGeprueft/<Netz>/1 keeps the trials of
// the design for the check (as the program does), /0 computes every trial
// of the check again.
void BM_EntwurfGeprueft(benchmark::State& state) {
  const std::string tabelle = Tabelle(static_cast<int>(state.range(0)));
  const bool merken = state.range(1) != 0;
  for (auto _ : state) {
    Vorbereiten();
    VersucheMerken(true);
    entwurf::Entwurf e = plan::EntwurfAusTabelle(Dialogprojekt(), tabelle, false);
    if (e.reihenfolge.size() != Zahl) state.SkipWithError("Tabelle nicht bemessen");
    if (!merken) VersucheMerken(false);
    benchmark::DoNotOptimize(entwurf::NetzPruefen(Dialogprojekt(), plan::StandardRegeln()));
  }
  VersucheMerken(true);
  state.SetLabel(std::string(state.range(0) == 0 ? "Kette" : "Baum") +
                 (merken ? ", Versuche gemerkt" : ", jeder Versuch neu"));
}
BENCHMARK(BM_EntwurfGeprueft)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});

// Reading the table alone, a part of BM_Entwurf.
void BM_TabelleLesen(benchmark::State& state) {
  const std::string tabelle = Tabelle(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(plan::LiesEntwurfstabelle(tabelle, false));
  state.SetLabel(state.range(0) == 0 ? "Kette" : "Baum");
}
BENCHMARK(BM_TabelleLesen)->Arg(0)->Arg(1);

// The lines the command prints for the design, apart: they are formatted
// by the exact fixed-point writer of every number the program shows.
void BM_Entwurfszeilen(benchmark::State& state) {
  Vorbereiten();
  const entwurf::Entwurf e =
      plan::EntwurfAusTabelle(Dialogprojekt(), Tabelle(static_cast<int>(state.range(0))), false);
  const plan::Pruefbericht pruefung = entwurf::NetzPruefen(Dialogprojekt(), plan::StandardRegeln());
  for (auto _ : state)
    benchmark::DoNotOptimize(entwurf::Entwurfsbericht(Dialogprojekt(), e, pruefung));
  state.SetLabel(state.range(0) == 0 ? "Kette" : "Baum");
}
BENCHMARK(BM_Entwurfszeilen)->Arg(0)->Arg(1);

// The check every designing or checking command makes of its result: the
// recompute of the whole network for stale values, kept in memory only, and
// the findings of the rules.
void BM_Netzpruefung(benchmark::State& state) {
  Vorbereiten();
  plan::EntwurfAusTabelle(Dialogprojekt(), Tabelle(static_cast<int>(state.range(0))), false);
  for (auto _ : state)
    benchmark::DoNotOptimize(entwurf::NetzPruefen(Dialogprojekt(), plan::StandardRegeln()));
  state.SetLabel(state.range(0) == 0 ? "Kette" : "Baum");
}
BENCHMARK(BM_Netzpruefung)->Arg(0)->Arg(1);

// The calls of one design, taken from its records: the ladder from 300 mm
// up to the diameter found, the chosen diameter once more, the dry-weather
// and the total flow.
struct Voll {
  Float48 DN, Js, kb;
};
struct Teil {
  Float48 DN, Q, vvoll;
};
struct Aufrufe {
  std::vector<Voll> voll;
  std::vector<Teil> teil;
};

Aufrufe Sammeln(int netz) {
  Vorbereiten();
  plan::EntwurfAusTabelle(Dialogprojekt(), Tabelle(netz), false);
  Aufrufe a;
  for (int i = 1; i <= Zahl; ++i) {
    const Kanal& k = Kanaele(i);
    Float48 dn = 0.25L;
    do {
      const long double mm = std::nearbyint(dn * 1000.0L);
      dn = dn + (mm >= 150 && mm <= 450 ? 0.05L : mm >= 500 && mm <= 900 ? 0.1L : 0.2L);
      a.voll.push_back({dn, k.Js, k.kb});
    } while (dn.wert() != k.DN.wert() && std::nearbyint(dn * 1000.0L) < 2000.0L);
    a.voll.push_back({k.DN, k.Js, k.kb});
    a.teil.push_back({k.DN, k.Qtr, k.vvoll});
    a.teil.push_back({k.DN, k.Qgesamt, k.vvoll});
  }
  return a;
}

void BM_Hydraulik(benchmark::State& state) {
  const Aufrufe a = Sammeln(static_cast<int>(state.range(0)));
  const Float48 Ln10 = entwurf::Ln10();
  Float48 Qvoll, vvoll, v, h;
  for (auto _ : state) {
    VersucheMerken(true);  // each replay as fresh as the design's first run
    for (const Voll& c : a.voll) {
      Vollfuellung(c.DN, c.Js, c.kb, Qvoll, vvoll, Ln10);
      benchmark::DoNotOptimize(Qvoll);
    }
    for (const Teil& c : a.teil) {
      benchmark::DoNotOptimize(Teilfuellung(c.DN, c.Q, c.vvoll, v, h));
      benchmark::DoNotOptimize(h);
    }
  }
  state.counters["Vollfuellung"] = static_cast<double>(a.voll.size());
  state.counters["Teilfuellung"] = static_cast<double>(a.teil.size());
  state.SetLabel(state.range(0) == 0 ? "Kette" : "Baum");
}
BENCHMARK(BM_Hydraulik)->Arg(0)->Arg(1);

double CpuSekunden() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Both in turn within every iteration, so that a machine whose load changes
// during the run weighs on both alike: "Verhaeltnis" is the CPU time of the
// design over that of its hydraulics.
void BM_Verhaeltnis(benchmark::State& state) {
  const int netz = static_cast<int>(state.range(0));
  const std::string tabelle = Tabelle(netz);
  const Aufrufe a = Sammeln(netz);
  const Float48 Ln10 = entwurf::Ln10();
  Float48 Qvoll, vvoll, v, h;
  double entwurf = 0.0, hydraulik = 0.0;
  for (auto _ : state) {
    const double t0 = CpuSekunden();
    Vorbereiten();
    VersucheMerken(true);
    entwurf::Entwurf e = plan::EntwurfAusTabelle(Dialogprojekt(), tabelle, false);
    benchmark::DoNotOptimize(e);
    const double t1 = CpuSekunden();
    VersucheMerken(true);
    for (const Voll& c : a.voll) {
      Vollfuellung(c.DN, c.Js, c.kb, Qvoll, vvoll, Ln10);
      benchmark::DoNotOptimize(Qvoll);
    }
    for (const Teil& c : a.teil) {
      benchmark::DoNotOptimize(Teilfuellung(c.DN, c.Q, c.vvoll, v, h));
      benchmark::DoNotOptimize(h);
    }
    const double t2 = CpuSekunden();
    entwurf += t1 - t0;
    hydraulik += t2 - t1;
  }
  state.counters["Entwurf_ms"] = 1e3 * entwurf / static_cast<double>(state.iterations());
  state.counters["Hydraulik_ms"] = 1e3 * hydraulik / static_cast<double>(state.iterations());
  state.counters["Verhaeltnis"] = entwurf / hydraulik;
  state.SetLabel(netz == 0 ? "Kette" : "Baum");
}
BENCHMARK(BM_Verhaeltnis)->Arg(0)->Arg(1);

}  // namespace
}  // namespace kanalnetz
