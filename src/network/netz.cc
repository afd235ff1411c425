/*
 * Loads a project and answers questions about its sewer network from the inflow numbers each reach
 * names: outlets, flow order, loops, main paths, drawing sections and flow times. The inflows pass
 * through one filter that drops unentered reaches and self-references, so the algorithms can index
 * their tables with them directly. Erfassung keeps the entered flags for repeated queries, and
 * Graph turns them into the edge lists that Flussfolge and Komponenten work on. Reaches count from
 * 1, which is why the tables have MaxKanaele + 1 places and place 0 stays unused.
 */
#include "network/netz.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <queue>

#include "area/allgemein.h"
#include "console/fehler.h"
#include "files/arbeitsdateien.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// The ending must be given in capitals, since only the name is folded, and only its letters a to
// z: "netz.seq" matches ".SEQ".
bool EndetMit(const std::string& name, std::string_view endung) {
  if (name.size() < endung.size()) return false;
  for (std::size_t i = 0; i < endung.size(); ++i) {
    char c = name[name.size() - endung.size() + i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != endung[i]) return false;
  }
  return true;
}

}  // namespace

// Takes off one ending at most, so "netz.seq.dat" becomes "netz.seq".
std::string Basisname(std::string name) {
  if (EndetMit(name, ".SEQ") || EndetMit(name, ".DAT")) name.resize(name.size() - 4);
  return name;
}

// p is reset first, so nothing of an earlier project survives a failed load. The derived values
// are formed whatever number the loading gave; that number is handed on to the caller.
int ProjektLesen(std::string name, Projekt& p) {
  p = Projekt{};
  const int nr = ProjektLaden(Basisname(std::move(name)), p);
  GebietswerteAbleiten(p);
  return nr;
}

// The stored count is clamped so that loops up to it stay within the reach table even when the
// project holds a negative or too large number.
int Kanalzahl(const Projekt& p) {
  return std::clamp(static_cast<int>(p.AnzahlKanaele), 0, MaxKanaele);
}

// The range test comes before the table access, so an inflow number such as 0 or one beyond the
// count may be passed and is simply not entered.
bool Erfasst(const Projekt& p, int i) {
  if (i < 1 || i > Kanalzahl(p)) return false;
  return !KanalOhneWerte(p.Kanaele(i));
}

// Gives the numbers as they stand, unchecked and with duplicates; only the count is limited to the
// places 1 to 3. The reach i itself must lie within the table.
Zufluesse GenannteZufluesse(const Projekt& p, int i) {
  const Kanal& k = p.Kanaele(i);
  int anzahl = std::clamp(static_cast<int>(k.AnzZufluesse), 0, 3);
  Zufluesse zufluesse;
  for (int j = 1; j <= anzahl; ++j) zufluesse.push_back(k.Zufluss[j]);
  return zufluesse;
}

namespace {

// The inflows of reach i that can be followed: named, entered (as `erfasst`
// tells) and not i itself.
template <typename ErfasstFn>
Zufluesse Folgbare(const Projekt& p, int i, ErfasstFn erfasst) {
  // A number named twice stays in the list twice; Flussfolge relies on counting and releasing such
  // an inflow equally often.
  Zufluesse zufluesse;
  for (int z : GenannteZufluesse(p, i))
    if (z != i && erfasst(z)) zufluesse.push_back(z);
  return zufluesse;
}

}  // namespace

Zufluesse GueltigeZufluesse(const Projekt& p, int i) {
  return Folgbare(p, i, [&p](int z) { return Erfasst(p, z); });
}

// Keeps a pointer to p, which must outlive this object. The flags are taken once here, so a reach
// entered or cleared later is not noticed.
Erfassung::Erfassung(const Projekt& p) : projekt_(&p) {
  for (int i = 1; i <= Kanalzahl(p); ++i)
    erfasst_[static_cast<std::size_t>(i)] = plan::Erfasst(p, i);
}

Zufluesse Erfassung::GueltigeZufluesse(int i) const {
  return Folgbare(*projekt_, i, [this](int z) { return Erfasst(z); });
}

namespace {

using Marken = std::array<bool, MaxKanaele + 1>;

}  // namespace

void KanallisteAnhaengen(std::string& aus, std::span<const int> nummern) {
  for (std::size_t i = 0; i < nummern.size(); ++i) {
    if (i > 0) aus += ", ";
    GanzAnhaengen(aus, nummern[i]);
  }
}

// Expects ascending numbers. Runs of three or more are joined, pairs are not: 1, 2, 3, 5, 6, 9
// gives "1-3, 5, 6, 9", with j stopping at the 3, then the 6, then the 9.
void BereicheAnhaengen(std::string& aus, std::span<const int> nummern) {
  for (std::size_t i = 0; i < nummern.size();) {
    std::size_t j = i;
    while (j + 1 < nummern.size() && nummern[j + 1] == nummern[j] + 1) ++j;
    if (i > 0) aus += ", ";
    GanzAnhaengen(aus, nummern[i]);
    if (j >= i + 2) {
      aus += '-';
      GanzAnhaengen(aus, nummern[j]);
    } else if (j == i + 1) {
      aus += ", ";
      GanzAnhaengen(aus, nummern[j]);
    }
    i = j + 1;
  }
}

std::vector<int> Auslaesse(const Projekt& p) {
  return Auslaesse(Erfassung(p));
}

// An outlet is an entered reach that no other entered reach names as inflow. A closed loop has
// none: if 1 and 2 name each other, both are marked and the result may be empty.
std::vector<int> Auslaesse(const Erfassung& erfassung) {
  Marken genannt{};
  for (int i = 1; i <= Kanalzahl(erfassung.projekt()); ++i)
    if (erfassung.Erfasst(i))
      for (int z : erfassung.GueltigeZufluesse(i)) genannt[static_cast<std::size_t>(z)] = true;
  std::vector<int> auslaesse;
  auslaesse.reserve(static_cast<std::size_t>(std::max(Kanalzahl(erfassung.projekt()), 0)));
  for (int i = 1; i <= Kanalzahl(erfassung.projekt()); ++i)
    if (erfassung.Erfasst(i) && !genannt[static_cast<std::size_t>(i)]) auslaesse.push_back(i);
  return auslaesse;
}

Zuflussgraph Graph(const Erfassung& erfassung) {
  Zuflussgraph graph;
  for (int i = 1; i <= Kanalzahl(erfassung.projekt()); ++i) {
    if (!erfassung.Erfasst(i)) continue;
    graph.vorhanden[static_cast<std::size_t>(i)] = true;
    graph.zufluesse[static_cast<std::size_t>(i)] = erfassung.GueltigeZufluesse(i).Liste();
  }
  return graph;
}

// Orders the reaches so that each comes after all its inflows, the smallest number first among
// those ready. A reach on a loop, or fed by one, never gets its count down to 0 and is left out,
// so the result can be shorter than the network. Every inflow in the graph must itself be marked
// as present, as Graph ensures.
std::vector<int> Flussfolge(const Zuflussgraph& graph) {
  std::array<int, MaxKanaele + 1> offen{};             // inflows not yet in the order
  std::array<std::vector<int>, MaxKanaele + 1> unten;  // reaches an inflow flows into
  for (int i = 1; i <= MaxKanaele; ++i) {
    if (!graph.vorhanden[static_cast<std::size_t>(i)]) continue;
    for (int zu : graph.zufluesse[static_cast<std::size_t>(i)]) {
      ++offen[static_cast<std::size_t>(i)];
      unten[static_cast<std::size_t>(zu)].push_back(i);
    }
  }
  std::priority_queue<int, std::vector<int>, std::greater<int>> bereit;
  for (int i = 1; i <= MaxKanaele; ++i)
    if (graph.vorhanden[static_cast<std::size_t>(i)] && offen[static_cast<std::size_t>(i)] == 0)
      bereit.push(i);
  std::vector<int> reihe;
  while (!bereit.empty()) {
    const int i = bereit.top();
    bereit.pop();
    reihe.push_back(i);
    // An inflow named twice was counted twice and stands here twice, so the count still falls to
    // exactly 0.
    for (int u : unten[static_cast<std::size_t>(i)])
      if (--offen[static_cast<std::size_t>(u)] == 0) bereit.push(u);
  }
  return reihe;
}

namespace {

// Tarjan's strongly connected components over the inflow edges: at most 200
// reaches with 3 inflows each, so the recursion stays shallow.
class Komponenten {
 public:
  // Holds only a reference, so the graph must live until Gruppen has returned. The -1 marks a
  // reach not yet visited.
  explicit Komponenten(const Zuflussgraph& graph) : graph_(graph) { index_.fill(-1); }

  // Moves the groups out, so it is meant for one call per object. Sorting puts the loops in order
  // of their smallest reach.
  std::vector<std::vector<int>> Gruppen() {
    for (int i = 1; i <= MaxKanaele; ++i)
      if (graph_.vorhanden[Platz(i)] && index_[Platz(i)] < 0) Besuche(i);
    std::sort(gruppen_.begin(), gruppen_.end());
    return std::move(gruppen_);
  }

 private:
  static std::size_t Platz(int i) { return static_cast<std::size_t>(i); }

  void Besuche(int v) {
    index_[Platz(v)] = tiefster_[Platz(v)] = zaehler_++;
    stapel_.push_back(v);
    aufStapel_[Platz(v)] = true;
    for (int w : graph_.zufluesse[Platz(v)]) {
      if (index_[Platz(w)] < 0) {
        Besuche(w);
        tiefster_[Platz(v)] = std::min(tiefster_[Platz(v)], tiefster_[Platz(w)]);
      } else if (aufStapel_[Platz(w)]) {
        // Only a reach still on the stack can share a group with v; one already taken off belongs
        // to a finished group and must not lower the value.
        tiefster_[Platz(v)] = std::min(tiefster_[Platz(v)], index_[Platz(w)]);
      }
    }
    // If v reaches nothing visited earlier that is still on the stack, the stack from v upwards is
    // exactly its group.
    if (tiefster_[Platz(v)] != index_[Platz(v)]) return;
    const auto unten = std::find(stapel_.begin(), stapel_.end(), v);
    for (auto s = unten; s != stapel_.end(); ++s) aufStapel_[Platz(*s)] = false;
    // A single reach is no loop, because self-references never enter the graph.
    if (stapel_.end() - unten > 1) {
      std::vector<int> gruppe(unten, stapel_.end());
      std::sort(gruppe.begin(), gruppe.end());
      gruppen_.push_back(std::move(gruppe));
    }
    stapel_.erase(unten, stapel_.end());
  }

  const Zuflussgraph& graph_;
  std::array<int, MaxKanaele + 1> index_, tiefster_{};
  std::array<bool, MaxKanaele + 1> aufStapel_{};
  std::vector<int> stapel_;
  int zaehler_ = 0;
  std::vector<std::vector<int>> gruppen_;
};

}  // namespace

std::vector<std::vector<int>> Schleifen(const Projekt& p) {
  return Schleifen(Erfassung(p));
}

std::vector<std::vector<int>> Schleifen(const Erfassung& erfassung) {
  return Schleifen(Graph(erfassung));
}

std::vector<std::vector<int>> Schleifen(const Zuflussgraph& graph) {
  return Komponenten(graph).Gruppen();
}

namespace {

// The inflow that carries the main line on at a junction: the larger
// Qgesamt (the street's main sewer, not the longer side branch), and among
// equal flows the longer way l_ges upstream.
bool Gewichtiger(const Kanal& a, const Kanal& b) {
  // Both comparisons are strict, so with equal flow and equal way neither inflow outweighs the
  // other and the one named first stays.
  if (a.Qgesamt.wert() != b.Qgesamt.wert()) return a.Qgesamt.wert() > b.Qgesamt.wert();
  return a.l_ges.wert() > b.l_ges.wert();
}

// The main path to `ende` that passes over every reach marked in `gesperrt`
// (those on the path so far, and for a side branch those already drawn).
// The path is gathered in a fixed table, from `ende` upstream, and handed
// out once, from its upper end down: every reach on it is a different one
// of at most 200.
std::vector<int> StrangOhne(int ende, Marken aufStrang, const Erfassung& erfassung) {
  const Projekt& p = erfassung.projekt();
  std::array<int, MaxKanaele + 1> strang;
  std::size_t laenge = 0;
  int i = ende;
  while (i != 0) {
    const Zufluesse zufluesse = erfassung.GueltigeZufluesse(i);  // holds a reach outside the table
    strang[laenge++] = i;
    // Marking the reach before choosing the next one is what ends the walk on a loop. The marks
    // are a copy by value, so the caller has to mark the returned path itself.
    aufStrang[static_cast<std::size_t>(i)] = true;
    int naechster = 0;
    for (int z : zufluesse) {
      if (aufStrang[static_cast<std::size_t>(z)]) continue;
      if (naechster == 0 || Gewichtiger(p.Kanaele(z), p.Kanaele(naechster))) naechster = z;
    }
    i = naechster;
  }
  // The table runs upstream and is read backwards from its last used place: 7, 4, 2 is returned as
  // 2, 4, 7. The places beyond laenge are never set and must not be read.
  return std::vector<int>(strang.rend() - static_cast<std::ptrdiff_t>(laenge), strang.rend());
}

}  // namespace

std::vector<int> Hauptstrang(const Projekt& p, int ende) {
  return StrangOhne(ende, Marken{}, Erfassung(p));
}

// Splits the network into paths so that each entered reach lies in exactly one. The outlets' main
// paths come first, then side branches, each ending where it meets a drawn path. If 5 names 3 and
// 4 and 3 carries more flow, the sections are 3, 5 and then 4. Every round draws at least its own
// end reach, so the loop finishes.
std::vector<std::vector<int>> Abschnitte(const Projekt& p) {
  const Erfassung erfassung(p);
  Marken gezeichnet{};
  std::vector<std::vector<int>> abschnitte;
  auto nimm = [&](int ende) {
    std::vector<int> strang = StrangOhne(ende, gezeichnet, erfassung);
    for (int i : strang) gezeichnet[static_cast<std::size_t>(i)] = true;
    abschnitte.push_back(std::move(strang));
  };
  for (int a : Auslaesse(erfassung)) nimm(a);
  for (;;) {
    // The smallest reach not yet drawn that a drawn reach names as a
    // followable inflow.
    Marken zufluss{};
    for (int j = 1; j <= Kanalzahl(erfassung.projekt()); ++j)
      if (gezeichnet[static_cast<std::size_t>(j)])
        for (int z : erfassung.GueltigeZufluesse(j)) zufluss[static_cast<std::size_t>(z)] = true;
    int ende = 0;
    for (int i = 1; i <= Kanalzahl(erfassung.projekt()) && ende == 0; ++i)
      if (erfassung.Erfasst(i) && !gezeichnet[static_cast<std::size_t>(i)] &&
          zufluss[static_cast<std::size_t>(i)])
        ende = i;
    // What remains leads only into loops without an outlet. The smallest such reach opens a
    // section, and the next round looks for its side branches first.
    if (ende == 0)
      for (int i = 1; i <= Kanalzahl(erfassung.projekt()) && ende == 0; ++i)
        if (erfassung.Erfasst(i) && !gezeichnet[static_cast<std::size_t>(i)]) ende = i;
    if (ende == 0) return abschnitte;
    nimm(ende);
  }
}

// Adds to each reach's own time at full flow the longest time among its inflows; the flow order
// guarantees that those are already final. With inflow times of 40 and 55 and a length of 60 at
// vvoll 1.5, the result is 55 + 40 = 95. A reach without a positive vvoll adds 0, and those
// missing from Flussfolge, on or below a loop, keep 0.
std::array<long double, MaxKanaele + 1> Vollfliesszeiten(const Erfassung& erfassung) {
  std::array<long double, MaxKanaele + 1> t{};
  const Projekt& p = erfassung.projekt();
  for (int i : Flussfolge(Graph(erfassung))) {
    long double oben = 0;
    for (int z : erfassung.GueltigeZufluesse(i))
      oben = std::max(oben, t[static_cast<std::size_t>(z)]);
    const Kanal& k = p.Kanaele(i);
    t[static_cast<std::size_t>(i)] = oben + (k.vvoll > 0 ? k.Laenge.wert() / k.vvoll.wert() : 0);
  }
  return t;
}

}  // namespace kanalnetz::plan
