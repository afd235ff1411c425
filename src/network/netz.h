// The network room of kanalplan: a saved project seen as a whole network.
// This header owns the graph: the project load, which reaches were entered,
// the inflows that can be followed, the outlets, the one loop finder, the
// flow order and the main paths. The check of the network (pruefung.h)
// lives beside it. Every room of kanalplan above this one (the tables, the
// drawings, the document, the commands) and the whole-network drivers of
// the design room walk the network through it.
//
// Every function looks at the project value it is given: the project is
// read with the loader of the work files into a value of the caller's and
// never written back here; the records stay as they were saved.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "project/projekt.h"

namespace kanalnetz::plan {

// Reads the project NAME.SEQ and NAME.DAT into `p`, which starts empty. A trailing ".SEQ" or ".DAT"
// (any case) of the name is cut off, so the name of either file will do. The time coefficients
// Phi[k] and the flow per inhabitant qsh, which are not stored, are derived from n[k], ws and qhh.
// Returns 0 or the error number of the loader (2 file not found, 3 path not found, 5 access denied,
// 100 a read error or a short .DAT, 106 a bad number).
int ProjektLesen(std::string name, Projekt& p);

// The base name ProjektLesen uses for a given name.
std::string Basisname(std::string name);

// The reaches of the project the network looks at: 1 to AnzahlKanaele
// (none for a count of 0 or below), at most MaxKanaele, the size of its
// tables.
int Kanalzahl(const Projekt& p);

// A reach was entered when its number lies within the project and its record
// holds anything at all: a number skipped during entry keeps an all-zero
// record, and an entered reach always has an area sum above 0.
bool Erfasst(const Projekt& p, int i);

// The inflow numbers of one reach, at most three, held in place: the check,
// the sections and the document ask for them many times for every reach.
class Zufluesse {
 public:
  using value_type = int;
  using const_iterator = const int*;
  using iterator = const_iterator;

  void push_back(int z) { nummern_[anzahl_++] = z; }
  const int* begin() const { return nummern_.data(); }
  const int* end() const { return nummern_.data() + anzahl_; }
  std::size_t size() const { return anzahl_; }
  bool empty() const { return anzahl_ == 0; }
  int operator[](std::size_t i) const { return nummern_[i]; }
  std::vector<int> Liste() const { return {begin(), end()}; }
  friend bool operator==(const Zufluesse& a, const std::vector<int>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::array<int, 3> nummern_{};
  std::size_t anzahl_ = 0;
};

// The inflows stored in reach i, slots 1 to AnzZufluesse (the count held to
// 0..3, so a damaged count never reads past slot 3), in slot order, as
// stored: they may name anything.
Zufluesse GenannteZufluesse(const Projekt& p, int i);

// The inflows that can be followed: entered reaches other than i itself, in
// slot order (a reach named twice appears twice).
Zufluesse GueltigeZufluesse(const Projekt& p, int i);

// Which reaches of a project were entered, looked up once when it is made: a
// look at the whole network asks it for every reach and every inflow, many
// times. It holds as long as the project is not changed, and the project
// must outlive it.
class Erfassung {
 public:
  explicit Erfassung(const Projekt& p);
  const Projekt& projekt() const { return *projekt_; }
  bool Erfasst(int i) const {
    return i >= 1 && i <= MaxKanaele && erfasst_[static_cast<std::size_t>(i)];
  }
  // As GueltigeZufluesse.
  Zufluesse GueltigeZufluesse(int i) const;

 private:
  const Projekt* projekt_;
  std::array<bool, MaxKanaele + 1> erfasst_{};
};

// Reach numbers as the check, the document and the table reader list them,
// appended to `aus`: "3, 5, 8".
void KanallisteAnhaengen(std::string& aus, std::span<const int> nummern);
// Ascending reach numbers with runs of three or more written as "5-8":
// "1, 3-6, 9".
void BereicheAnhaengen(std::string& aus, std::span<const int> nummern);

// The network as the flow order and the loop finder see it: the inflows of
// every reach by number, and which reaches are present. A table being read
// and a saved project are both seen this way.
struct Zuflussgraph {
  std::array<std::vector<int>, MaxKanaele + 1> zufluesse;
  std::array<bool, MaxKanaele + 1> vorhanden{};
};

// The entered reaches of the project with their followable inflows.
Zuflussgraph Graph(const Erfassung& erfassung);

// The reaches in flow order: each after all of its inflows, and among those
// whose inflows are done the smallest number first. Every inflow must be a
// present reach. Reaches on a loop, and those below one, never become ready
// and are left out.
std::vector<int> Flussfolge(const Zuflussgraph& graph);

// Entered reaches that no entered reach names as a followable inflow,
// ascending.
std::vector<int> Auslaesse(const Projekt& p);
std::vector<int> Auslaesse(const Erfassung& erfassung);

// The loops of the network: each group of entered reaches that reach one
// another through followable inflows, members ascending, groups ordered by
// their smallest member. A reach naming only itself is not a loop here.
std::vector<std::vector<int>> Schleifen(const Projekt& p);
std::vector<std::vector<int>> Schleifen(const Erfassung& erfassung);
// The same over any graph whose inflows are present reaches.
std::vector<std::vector<int>> Schleifen(const Zuflussgraph& graph);

// The main path ending at reach `ende` (an entered reach): from it upstream
// through the followable inflow with the largest Qgesamt, among equal flows
// the one with the largest l_ges (the first in slot order among equals),
// passing over inflows already on the path (a loop),
// until a reach without such an inflow; returned from the upper end down to
// `ende`.
std::vector<int> Hauptstrang(const Projekt& p, int ende);

// The sections that draw every entered reach exactly once, each from its
// upper end down to its last reach: first the main path to each outlet
// (outlets ascending); then, as long as a reach is left, the main path
// through reaches not yet drawn that ends at the smallest such reach flowing
// into a drawn one (the reach where a side branch joins); last, reaches that
// reach no outlet (a loop) from the smallest left over.
std::vector<std::vector<int>> Abschnitte(const Projekt& p);

// The flow time of every reach at full-flow velocity, in s, by reach
// number: the sum of L / vvoll from the upper end of the slowest path above
// it down to its own lower end, each reach after its inflows in flow order
// (the time of the hydrodynamic run and of the design storm's duration;
// the flow-time method keeps its own at the design flow). 0 for a reach
// not in the flow order (on or below a loop); a reach without vvoll above
// 0 adds nothing.
std::array<long double, MaxKanaele + 1> Vollfliesszeiten(const Erfassung& erfassung);

}  // namespace kanalnetz::plan
