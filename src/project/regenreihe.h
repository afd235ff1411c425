// The rain series a flow-time design works with: the depth hN(D, T) of one
// KOSTRA-DWD cell and return period over the durations tabled, and the
// rain yield between them. Read from the tables by exchange/kostra.h; kept
// with the project (project file) so that a design recomputes without them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "project/float48.h"

namespace kanalnetz::plan {

// The rain of one cell and one return period over the durations tabled,
// for the flow-time method and the design storm: the depth hN(D, T) of
// each duration, and the Regenspende r = hN · 10 000 / (60 · D).
struct KostraStufe {
  int dauer = 0;        // D in minutes
  Float48 hoehe;        // hN in mm
  Float48 regenspende;  // r in l/(s·ha)
};
struct KostraReihe {
  std::string ausgabe;              // "KOSTRA-DWD-2020", from the file names
  int zelle = 0;                    // INDEX_RC
  int jahre = 0;                    // T in years
  std::vector<KostraStufe> stufen;  // by rising duration, at least two
};

// hN(D, T) in mm for a duration `dauer` in minutes: the tabled value at a
// tabled duration, between two tabled durations linear in ln D and ln hN.
// nullopt below the shortest and beyond the longest duration tabled (the
// rain is never extrapolated).
std::optional<long double> KostraHoehe(const KostraReihe& reihe, long double dauer);

// r(D, T) = hN(D, T) · 10 000 / (60 · D) in l/(s·ha); nullopt where
// KostraHoehe is.
std::optional<long double> KostraSpende(const KostraReihe& reihe, long double dauer);

}  // namespace kanalnetz::plan
