// Nanoseconds per call of Vollfuellung and Teilfuellung, beside the floor a
// partial-filling search cannot go below: the five extended-precision
// functions its trials call (sqrtl, atanl, sinl, logl, expl), on the very
// arguments of those trials.
//
// BM_Teilfuellung/<Q per mille of the capacity> runs the flow ratios of the
// worked partial-filling values for DN 300, 5 per mille, kb 1.5 mm;
// BM_BodenTeilfuellung and BM_BodenKette call the bare functions of the same
// trials, independently and as one dependent chain. All three report
// "Versuche" (trials of the search) and "Versuch" (seconds per trial). The
// goal: Teilfuellung within 1.5 times its floor, so that the Float48
// roundings and the bookkeeping add at most half.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "hydraulics/hydraulik.h"
#include "project/float48.h"
#include "project/zahlen.h"

namespace kanalnetz {
namespace {

const Float48 DN = 0.30L;
const Float48 Js = 0.005L;
const Float48 kb = 0.0015L;
const Float48 Ln10 = std::log(10.0L);

struct Vollwerte {
  Float48 Qvoll, vvoll;
};
Vollwerte Beispiel() {
  Vollwerte e;
  Vollfuellung(DN, Js, kb, e.Qvoll, e.vvoll, Ln10);
  return e;
}

void VersucheZaehlen(benchmark::State& state, int versuche, long double anteil) {
  state.SetLabel("Q/Qvoll " + Fest(anteil, 0, 2));
  state.counters["Versuche"] = versuche;
  state.counters["Versuch"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * versuche,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Vollfuellung(benchmark::State& state) {
  Float48 d = DN, j = Js, k = kb;
  Float48 Qvoll, vvoll;
  for (auto _ : state) {
    benchmark::DoNotOptimize(d);
    benchmark::DoNotOptimize(j);
    benchmark::DoNotOptimize(k);
    Vollfuellung(d, j, k, Qvoll, vvoll, Ln10);
    benchmark::DoNotOptimize(Qvoll);
    benchmark::DoNotOptimize(vvoll);
  }
}
BENCHMARK(BM_Vollfuellung);

void BM_Teilfuellung(benchmark::State& state) {
  // Every search computed, none taken from the trials kept before.
  VersucheMerken(false);
  const Vollwerte e = Beispiel();
  const long double anteil = state.range(0) / 1000.0L;
  Float48 d = DN, Q = anteil * e.Qvoll, vv = e.vvoll;
  Float48 v, h;
  Teilfuellungssuche suche;
  for (auto _ : state) {
    benchmark::DoNotOptimize(d);
    benchmark::DoNotOptimize(Q);
    benchmark::DoNotOptimize(vv);
    benchmark::DoNotOptimize(Teilfuellung(d, Q, vv, v, h, suche));
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(h);
  }
  VersucheZaehlen(state, suche.Versuche, anteil);
  VersucheMerken(true);
}

// The arguments of the five functions in one trial.
struct Argumente {
  long double wurzel, bogen, sinus, logarithmus, exponent;
  bool halb;  // half filling: the angle is the constant, no arctangent
};

// The trials of one search, replayed with the bisection rule so that the
// floor sees the depths the search visits.
std::vector<Argumente> ArgumenteDerSuche(Float48 Q, Float48 vvoll) {
  std::vector<Argumente> liste;
  Float48 unten = 0.0L, oben = 2.0L, x = 1.0L;
  for (int i = 0; i < 1000; ++i) {
    const Teilfuellungsversuch t = TeilfuellungVersuch(DN, vvoll, x);
    const long double verhaeltnis = t.A / t.P / DN / DN * 8.0L;
    liste.push_back({x * (2.0L - x), t.b * 0.5L / (1.0L - x), t.theta * 2.0L, verhaeltnis,
                     0.625L * std::log(verhaeltnis), x == 1.0L});
    const Float48 d = t.Qx / Q - 1.0L;
    if (std::fabs(d) < 0.001L) break;
    if (d < 0.0L) {
      unten = x;
    } else {
      oben = x;
    }
    x = (oben + unten) * 0.5L;
  }
  return liste;
}

// The arguments of the search of one flow ratio, checked against the search
// itself.
bool ArgumenteFuer(benchmark::State& state, std::vector<Argumente>& liste, long double& anteil) {
  const Vollwerte e = Beispiel();
  anteil = state.range(0) / 1000.0L;
  const Float48 Q = anteil * e.Qvoll;
  liste = ArgumenteDerSuche(Q, e.vvoll);
  Float48 v, h;
  Teilfuellungssuche suche;
  Teilfuellung(DN, Q, e.vvoll, v, h, suche);
  if (static_cast<int>(liste.size()) != suche.Versuche) {
    state.SkipWithError("replayed search differs from Teilfuellung");
    return false;
  }
  return true;
}

// The floor: each function called on its precomputed argument. The calls
// are independent of each other, so the processor may overlap them.
void BM_BodenTeilfuellung(benchmark::State& state) {
  std::vector<Argumente> liste;
  long double anteil;
  if (!ArgumenteFuer(state, liste, anteil)) return;
  for (auto _ : state) {
    for (const Argumente& a : liste) {
      long double r = sqrtl(a.wurzel);
      benchmark::DoNotOptimize(r);
      if (!a.halb) {
        r = atanl(a.bogen);
        benchmark::DoNotOptimize(r);
      }
      r = sinl(a.sinus);
      benchmark::DoNotOptimize(r);
      r = logl(a.logarithmus);
      benchmark::DoNotOptimize(r);
      r = expl(a.exponent);
      benchmark::DoNotOptimize(r);
    }
  }
  VersucheZaehlen(state, static_cast<int>(liste.size()), anteil);
}

// The same calls in one chain, each argument waiting for the result before
// it as in a trial (r - r is an exact 0 that the compiler may not drop).
void BM_BodenKette(benchmark::State& state) {
  std::vector<Argumente> liste;
  long double anteil;
  if (!ArgumenteFuer(state, liste, anteil)) return;
  long double r = 0.0L;
  for (auto _ : state) {
    for (const Argumente& a : liste) {
      r = sqrtl(a.wurzel + (r - r));
      if (!a.halb) r = atanl(a.bogen + (r - r));
      r = sinl(a.sinus + (r - r));
      r = logl(a.logarithmus + (r - r));
      r = expl(a.exponent + (r - r));
    }
    benchmark::DoNotOptimize(r);
  }
  VersucheZaehlen(state, static_cast<int>(liste.size()), anteil);
}

#define FLIESSANTEILE \
  Arg(10)->Arg(100)->Arg(250)->Arg(500)->Arg(750)->Arg(900)->Arg(1000)->Arg(1200)
BENCHMARK(BM_Teilfuellung)->FLIESSANTEILE;
BENCHMARK(BM_BodenTeilfuellung)->FLIESSANTEILE;
BENCHMARK(BM_BodenKette)->FLIESSANTEILE;

// One rounding store of a working value.
void BM_Runde48(benchmark::State& state) {
  long double x = 1.0471975511965977462L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    Float48 f = x;
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_Runde48);

// The bare functions one at a time, with the arguments of a trial below
// (x = 0.5) and above (x = 1.5) half filling.
template <long double (*F)(long double)>
void BM_Funktion(benchmark::State& state, long double argument) {
  long double a = argument;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    long double r = F(a);
    benchmark::DoNotOptimize(r);
  }
}
long double Wurzel(long double a) {
  return sqrtl(a);
}
long double Arkustangens(long double a) {
  return atanl(a);
}
long double Sinus(long double a) {
  return sinl(a);
}
long double Logarithmus(long double a) {
  return logl(a);
}
long double Exponential(long double a) {
  return expl(a);
}
void BM_sqrtl(benchmark::State& s, long double a) {
  BM_Funktion<Wurzel>(s, a);
}
void BM_atanl(benchmark::State& s, long double a) {
  BM_Funktion<Arkustangens>(s, a);
}
void BM_sinl(benchmark::State& s, long double a) {
  BM_Funktion<Sinus>(s, a);
}
void BM_logl(benchmark::State& s, long double a) {
  BM_Funktion<Logarithmus>(s, a);
}
void BM_expl(benchmark::State& s, long double a) {
  BM_Funktion<Exponential>(s, a);
}
BENCHMARK_CAPTURE(BM_sqrtl, x_0_5, 0.75L);
BENCHMARK_CAPTURE(BM_atanl, x_0_5, 1.7320508075688772935L);
BENCHMARK_CAPTURE(BM_atanl, x_1_5, -1.7320508075688772935L);
BENCHMARK_CAPTURE(BM_sinl, x_0_5, 2.0943951023931954923L);
BENCHMARK_CAPTURE(BM_sinl, x_1_5, 4.1887902047863909846L);
BENCHMARK_CAPTURE(BM_logl, x_0_5, 0.5862125064093237829L);
BENCHMARK_CAPTURE(BM_expl, x_0_5, -0.3338051094428046085L);

}  // namespace
}  // namespace kanalnetz
