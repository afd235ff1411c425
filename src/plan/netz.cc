#include "plan/netz.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "area/allgemein.h"
#include "console/fehler.h"
#include "files/arbeitsdateien.h"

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

Zufluesse GueltigeZufluesse(int i) {
  Zufluesse zufluesse;
  for (int z : GenannteZufluesse(i))
    if (z != i && Erfasst(z)) zufluesse.push_back(z);
  return zufluesse;
}

std::vector<int> Auslaesse() {
  std::vector<bool> genannt(MaxKanaele + 1, false);
  for (int i = 1; i <= Kanalzahl(); ++i)
    if (Erfasst(i))
      for (int z : GueltigeZufluesse(i)) genannt[z] = true;
  std::vector<int> auslaesse;
  for (int i = 1; i <= Kanalzahl(); ++i)
    if (Erfasst(i) && !genannt[i]) auslaesse.push_back(i);
  return auslaesse;
}

std::vector<std::vector<int>> Schleifen() {
  // Tarjan's strongly connected components over the inflow edges; at most
  // 200 reaches with 3 inflows each, so the recursion stays shallow.
  const int n = Kanalzahl();
  std::vector<int> index(n + 1, -1), tiefster(n + 1, 0);
  std::vector<bool> aufStapel(n + 1, false);
  std::vector<int> stapel;
  std::vector<std::vector<int>> gruppen;
  int zaehler = 0;
  std::function<void(int)> besuche = [&](int v) {
    index[v] = tiefster[v] = zaehler++;
    stapel.push_back(v);
    aufStapel[v] = true;
    for (int w : GueltigeZufluesse(v)) {
      if (index[w] < 0) {
        besuche(w);
        tiefster[v] = std::min(tiefster[v], tiefster[w]);
      } else if (aufStapel[w]) {
        tiefster[v] = std::min(tiefster[v], index[w]);
      }
    }
    if (tiefster[v] != index[v]) return;
    std::vector<int> gruppe;
    int w;
    do {
      w = stapel.back();
      stapel.pop_back();
      aufStapel[w] = false;
      gruppe.push_back(w);
    } while (w != v);
    if (gruppe.size() > 1) {
      std::sort(gruppe.begin(), gruppe.end());
      gruppen.push_back(std::move(gruppe));
    }
  };
  for (int i = 1; i <= n; ++i)
    if (Erfasst(i) && index[i] < 0) besuche(i);
  std::sort(gruppen.begin(), gruppen.end());
  return gruppen;
}

namespace {

// The main path to `ende` that passes over every reach marked in `gesperrt`
// (those on the path so far, and for a side branch those already drawn).
std::vector<int> StrangOhne(int ende, std::vector<bool> aufStrang) {
  std::vector<int> strang;
  int i = ende;
  while (i != 0) {
    strang.push_back(i);
    aufStrang[i] = true;
    int naechster = 0;
    for (int z : GueltigeZufluesse(i)) {
      if (aufStrang[z]) continue;
      if (naechster == 0 || Kanaele(z).l_ges.wert() > Kanaele(naechster).l_ges.wert())
        naechster = z;
    }
    i = naechster;
  }
  std::reverse(strang.begin(), strang.end());
  return strang;
}

}  // namespace

std::vector<int> Hauptstrang(int ende) {
  return StrangOhne(ende, std::vector<bool>(MaxKanaele + 1, false));
}

std::vector<std::vector<int>> Abschnitte() {
  std::vector<bool> gezeichnet(MaxKanaele + 1, false);
  std::vector<std::vector<int>> abschnitte;
  auto nimm = [&](int ende) {
    std::vector<int> strang = StrangOhne(ende, gezeichnet);
    for (int i : strang) gezeichnet[i] = true;
    abschnitte.push_back(std::move(strang));
  };
  for (int a : Auslaesse()) nimm(a);
  for (;;) {
    int ende = 0;
    for (int i = 1; i <= Kanalzahl() && ende == 0; ++i) {
      if (!Erfasst(i) || gezeichnet[i]) continue;
      for (int j = 1; j <= Kanalzahl() && ende == 0; ++j) {
        if (!gezeichnet[j]) continue;
        for (int z : GueltigeZufluesse(j))
          if (z == i) ende = i;
      }
    }
    if (ende == 0)
      for (int i = 1; i <= Kanalzahl() && ende == 0; ++i)
        if (Erfasst(i) && !gezeichnet[i]) ende = i;
    if (ende == 0) return abschnitte;
    nimm(ende);
  }
}

}  // namespace kanalnetz::plan
