#include "plan/netz.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "area/allgemein.h"
#include "console/fehler.h"
#include "files/arbeitsdateien.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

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

std::string Basisname(std::string name) {
  if (EndetMit(name, ".SEQ") || EndetMit(name, ".DAT")) name.resize(name.size() - 4);
  return name;
}

int ProjektLesen(std::string name) {
  ProjektZuruecksetzen();
  FehlerLoeschen();
  Arbeitsdatei = Basisname(std::move(name));
  DatenLaden();
  int nr = AusstehenderFehler();
  FehlerLoeschen();
  // The time coefficients and qsh are not stored; they follow from the rain
  // frequencies and the waste water as in the area dialogue (0 for a value
  // it would refuse).
  for (std::size_t k = 2; k <= 4; ++k) Phi[k] = n[k].wert() > 0.0L ? Zeitbeiwert(n[k]) : 0.0L;
  qsh = qhh.wert() > 0.0L ? Schmutzwasserabfluss(ws, qhh) : 0.0L;
  return nr;
}

int Kanalzahl() {
  return std::clamp(static_cast<int>(AnzahlKanaele), 0, MaxKanaele);
}

bool Erfasst(int i) {
  if (i < 1 || i > Kanalzahl()) return false;
  return !KanalOhneWerte(Kanaele(i));
}

Zufluesse GenannteZufluesse(int i) {
  const Kanal& k = Kanaele(i);
  int anzahl = std::clamp(static_cast<int>(k.AnzZufluesse), 0, 3);
  Zufluesse zufluesse;
  for (int j = 1; j <= anzahl; ++j) zufluesse.push_back(k.Zufluss[j]);
  return zufluesse;
}

namespace {

// The inflows of reach i that can be followed: named, entered (as `erfasst`
// tells) and not i itself.
template <typename ErfasstFn>
Zufluesse Folgbare(int i, ErfasstFn erfasst) {
  Zufluesse zufluesse;
  for (int z : GenannteZufluesse(i))
    if (z != i && erfasst(z)) zufluesse.push_back(z);
  return zufluesse;
}

}  // namespace

Zufluesse GueltigeZufluesse(int i) {
  return Folgbare(i, [](int z) { return Erfasst(z); });
}

Erfassung::Erfassung() {
  for (int i = 1; i <= Kanalzahl(); ++i) erfasst_[static_cast<std::size_t>(i)] = plan::Erfasst(i);
}

Zufluesse Erfassung::GueltigeZufluesse(int i) const {
  return Folgbare(i, [this](int z) { return Erfasst(z); });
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

std::vector<int> Auslaesse() {
  return Auslaesse(Erfassung());
}

std::vector<int> Auslaesse(const Erfassung& erfassung) {
  Marken genannt{};
  for (int i = 1; i <= Kanalzahl(); ++i)
    if (erfassung.Erfasst(i))
      for (int z : erfassung.GueltigeZufluesse(i)) genannt[static_cast<std::size_t>(z)] = true;
  std::vector<int> auslaesse;
  auslaesse.reserve(static_cast<std::size_t>(std::max(Kanalzahl(), 0)));
  for (int i = 1; i <= Kanalzahl(); ++i)
    if (erfassung.Erfasst(i) && !genannt[static_cast<std::size_t>(i)]) auslaesse.push_back(i);
  return auslaesse;
}

namespace {

// Tarjan's strongly connected components over the inflow edges, held in
// fixed tables: at most 200 reaches with 3 inflows each, so the recursion
// stays shallow, and a network without loops needs no memory of its own.
class Komponenten {
 public:
  explicit Komponenten(const Erfassung& erfassung) : erfassung_(erfassung) { index_.fill(-1); }

  std::vector<std::vector<int>> Gruppen() {
    for (int i = 1; i <= Kanalzahl(); ++i)
      if (erfassung_.Erfasst(i) && index_[Platz(i)] < 0) Besuche(i);
    std::sort(gruppen_.begin(), gruppen_.end());
    return std::move(gruppen_);
  }

 private:
  static std::size_t Platz(int i) { return static_cast<std::size_t>(i); }

  void Besuche(int v) {
    index_[Platz(v)] = tiefster_[Platz(v)] = zaehler_++;
    stapel_[hoehe_++] = v;
    aufStapel_[Platz(v)] = true;
    for (int w : erfassung_.GueltigeZufluesse(v)) {
      if (index_[Platz(w)] < 0) {
        Besuche(w);
        tiefster_[Platz(v)] = std::min(tiefster_[Platz(v)], tiefster_[Platz(w)]);
      } else if (aufStapel_[Platz(w)]) {
        tiefster_[Platz(v)] = std::min(tiefster_[Platz(v)], index_[Platz(w)]);
      }
    }
    if (tiefster_[Platz(v)] != index_[Platz(v)]) return;
    std::size_t unten = hoehe_;
    do --unten;
    while (stapel_[unten] != v);
    for (std::size_t s = unten; s < hoehe_; ++s) aufStapel_[Platz(stapel_[s])] = false;
    if (hoehe_ - unten > 1) {
      std::vector<int> gruppe(stapel_.begin() + static_cast<std::ptrdiff_t>(unten),
                              stapel_.begin() + static_cast<std::ptrdiff_t>(hoehe_));
      std::sort(gruppe.begin(), gruppe.end());
      gruppen_.push_back(std::move(gruppe));
    }
    hoehe_ = unten;
  }

  const Erfassung& erfassung_;
  std::array<int, MaxKanaele + 1> index_, tiefster_{};
  Marken aufStapel_{};
  std::array<int, MaxKanaele + 1> stapel_{};
  std::size_t hoehe_ = 0;
  int zaehler_ = 0;
  std::vector<std::vector<int>> gruppen_;
};

}  // namespace

std::vector<std::vector<int>> Schleifen() {
  return Schleifen(Erfassung());
}

std::vector<std::vector<int>> Schleifen(const Erfassung& erfassung) {
  return Komponenten(erfassung).Gruppen();
}

namespace {

// The main path to `ende` that passes over every reach marked in `gesperrt`
// (those on the path so far, and for a side branch those already drawn).
// The path is gathered in a fixed table, from `ende` upstream, and handed
// out once, from its upper end down: every reach on it is a different one
// of at most 200.
std::vector<int> StrangOhne(int ende, Marken aufStrang, const Erfassung& erfassung) {
  std::array<int, MaxKanaele + 1> strang;
  std::size_t laenge = 0;
  int i = ende;
  while (i != 0) {
    const Zufluesse zufluesse = erfassung.GueltigeZufluesse(i);  // holds a reach outside the table
    strang[laenge++] = i;
    aufStrang[static_cast<std::size_t>(i)] = true;
    int naechster = 0;
    for (int z : zufluesse) {
      if (aufStrang[static_cast<std::size_t>(z)]) continue;
      if (naechster == 0 || Kanaele(z).l_ges.wert() > Kanaele(naechster).l_ges.wert())
        naechster = z;
    }
    i = naechster;
  }
  return std::vector<int>(strang.rend() - static_cast<std::ptrdiff_t>(laenge), strang.rend());
}

}  // namespace

std::vector<int> Hauptstrang(int ende) {
  return StrangOhne(ende, Marken{}, Erfassung());
}

std::vector<std::vector<int>> Abschnitte() {
  const Erfassung erfassung;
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
    for (int j = 1; j <= Kanalzahl(); ++j)
      if (gezeichnet[static_cast<std::size_t>(j)])
        for (int z : erfassung.GueltigeZufluesse(j)) zufluss[static_cast<std::size_t>(z)] = true;
    int ende = 0;
    for (int i = 1; i <= Kanalzahl() && ende == 0; ++i)
      if (erfassung.Erfasst(i) && !gezeichnet[static_cast<std::size_t>(i)] &&
          zufluss[static_cast<std::size_t>(i)])
        ende = i;
    if (ende == 0)
      for (int i = 1; i <= Kanalzahl() && ende == 0; ++i)
        if (erfassung.Erfasst(i) && !gezeichnet[static_cast<std::size_t>(i)]) ende = i;
    if (ende == 0) return abschnitte;
    nimm(ende);
  }
}

}  // namespace kanalnetz::plan
