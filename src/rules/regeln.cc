#include "rules/regeln.h"

#include <cmath>
#include <iterator>
#include <optional>

#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// The rules of a single value, by their names in the file.
struct Einzelregel {
  std::string_view name;
  long double Regeln::*wert;
  int stellen;  // decimals the shipped file writes
};
constexpr Einzelregel Einzelregeln[] = {
    {"mindestueberdeckung", &Regeln::mindestueberdeckung, 2},
    {"hoechstueberdeckung", &Regeln::hoechstueberdeckung, 2},
    {"hoechsttiefe", &Regeln::hoechsttiefe, 2},
    {"mindestgefaelle", &Regeln::mindestgefaelle, 2},
    {"mindestgefaelle_dn", &Regeln::mindestgefaelleDn, 0},
    {"hoechstgeschwindigkeit", &Regeln::hoechstgeschwindigkeit, 1},
    {FreibordRegel, &Regeln::freibord, 2},
};
constexpr std::string_view Selbstreinigung = "selbstreinigung";

std::string_view Getrimmt(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r'))
    t.remove_suffix(1);
  return t;
}

// A number as the file writes it: the point or the comma.
std::optional<long double> Zahl(std::string_view t) {
  return LiesZahl(t, ',', true);
}

std::string Gezeigt(std::string_view t) {
  return "\"" + std::string(ErsteZeichen(t, 40)) + (Zeichenzahl(t) > 40 ? "...\"" : "\"");
}

}  // namespace

std::span<const std::string_view> Regelnamen() {
  // The least slope for every diameter and that of the diameter are one
  // finding, of mindestgefaelle; the freeboard is no finding of a reach.
  static constexpr std::string_view namen[] = {Einzelregeln[0].name, Einzelregeln[1].name,
                                               Einzelregeln[2].name, Einzelregeln[3].name,
                                               Einzelregeln[5].name, Selbstreinigung};
  static_assert(std::size(namen) + 1 == std::size(Einzelregeln));
  return namen;
}

std::string Grenzwert(long double x, int stellen) {
  for (int d = stellen; d < 12; ++d) {
    std::string t = Fest(x, 0, d);
    if (auto zurueck = LiesReal(t); zurueck && *zurueck == x) return t;
  }
  return Fest(x, 0, 12);
}

long double Regeln::Selbstreinigung(long double dnMm) const {
  if (selbstreinigung.empty()) return 0.0L;
  if (dnMm <= selbstreinigung.front().dn) return selbstreinigung.front().v;
  for (std::size_t i = 1; i < selbstreinigung.size(); ++i) {
    const Selbstreinigungspunkt& a = selbstreinigung[i - 1];
    const Selbstreinigungspunkt& b = selbstreinigung[i];
    if (dnMm <= b.dn) return a.v + (b.v - a.v) * (dnMm - a.dn) / (b.dn - a.dn);
  }
  return selbstreinigung.back().v;
}

bool Regeln::MindestgefaelleJeNennweite(long double dnMm) const {
  if (!(dnMm > 0.0L) || !(mindestgefaelleDn > 0.0L)) return false;
  return WieGezeigt(mindestgefaelleDn / dnMm, 2) > mindestgefaelle;
}

long double Regeln::Mindestgefaelle(long double dnMm) const {
  return MindestgefaelleJeNennweite(dnMm) ? WieGezeigt(mindestgefaelleDn / dnMm, 2)
                                          : mindestgefaelle;
}

long double Regeln::Hoechsttiefe(long double dnMm) const {
  return hoechsttiefe > 0.0L ? hoechsttiefe : hoechstueberdeckung + dnMm / 1000.0L;
}

const Regeln& StandardRegeln() {
  static const Regeln regeln = [] {
    Regeln r;
    std::vector<std::string> fehler;
    RegelnLesen(StandardRegelnText(), r, fehler);
    return r;
  }();
  return regeln;
}

bool RegelnLesen(std::string_view text, Regeln& regeln, std::vector<std::string>& fehler) {
  const std::size_t vorher = fehler.size();
  Regeln r = regeln;
  std::vector<bool> genannt(std::size(Einzelregeln), false);
  std::vector<Selbstreinigungspunkt> tabelle;
  int zeileTabelle = 0;
  auto problem = [&fehler](int zeile, const std::string& was) {
    fehler.push_back("Zeile " + Ganz(zeile) + ": " + was);
  };
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int zeile = 0;
  while (!text.empty() || zeile == 0) {
    ++zeile;
    const std::size_t ende = text.find('\n');
    std::string_view z = text.substr(0, ende);
    text = ende == std::string_view::npos ? std::string_view{} : text.substr(ende + 1);
    z = Getrimmt(z.substr(0, z.find('#')));
    if (z.empty()) {
      if (text.empty()) break;
      continue;
    }
    const std::size_t gleich = z.find('=');
    if (gleich == std::string_view::npos) {
      problem(zeile, Gezeigt(z) + " ist keine Regel NAME = WERT.");
      continue;
    }
    std::string name(Getrimmt(z.substr(0, gleich)));
    for (char& c : name)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const std::string_view wert = Getrimmt(z.substr(gleich + 1));
    if (name == Selbstreinigung) {
      const std::size_t luecke = wert.find_first_of(" \t");
      std::optional<long double> dn, v;
      if (luecke != std::string_view::npos) {
        dn = Zahl(wert.substr(0, luecke));
        v = Zahl(Getrimmt(wert.substr(luecke)));
      }
      if (!dn || !v) {
        problem(zeile, Gezeigt(wert) + " sind nicht zwei Zahlen DN (mm) und v (m/s).");
      } else if (!(*dn > 0.0L)) {
        problem(zeile, "die Nennweite " + Grenzwert(*dn, 0) + " mm ist nicht größer als 0.");
      } else if (*v < 0.0L) {
        problem(zeile, "die Geschwindigkeit " + Grenzwert(*v, 2) + " m/s liegt unter 0.");
      } else if (!tabelle.empty() && !(*dn > tabelle.back().dn)) {
        problem(zeile, "die Nennweite " + Grenzwert(*dn, 0) + " mm steigt nicht über " +
                           Grenzwert(tabelle.back().dn, 0) + " mm der Zeile " + Ganz(zeileTabelle) +
                           ".");
      } else {
        tabelle.push_back({*dn, *v});
        zeileTabelle = zeile;
      }
      continue;
    }
    const Einzelregel* regel = nullptr;
    for (std::size_t i = 0; i < std::size(Einzelregeln); ++i) {
      if (Einzelregeln[i].name != name) continue;
      regel = &Einzelregeln[i];
      if (genannt[i]) {
        problem(zeile, "die Regel " + name + " steht schon weiter oben.");
        regel = nullptr;
        name.clear();
      }
      genannt[i] = true;
    }
    if (!regel) {
      if (!name.empty()) problem(zeile, Gezeigt(name) + " ist keine bekannte Regel.");
      continue;
    }
    std::optional<long double> x = Zahl(wert);
    if (!x) {
      problem(zeile, Gezeigt(wert) + " ist keine Zahl.");
    } else if (*x < 0.0L) {
      problem(zeile, "der Wert " + Grenzwert(*x, 0) + " liegt unter 0.");
    } else {
      r.*(regel->wert) = *x;
    }
  }
  if (!tabelle.empty()) r.selbstreinigung = std::move(tabelle);
  if (fehler.size() == vorher && r.mindestueberdeckung > r.hoechstueberdeckung)
    fehler.push_back("die Mindestüberdeckung " + Grenzwert(r.mindestueberdeckung, 2) +
                     " m liegt über der Höchstüberdeckung " + Grenzwert(r.hoechstueberdeckung, 2) +
                     " m.");
  if (fehler.size() == vorher && r.selbstreinigung.empty())
    fehler.push_back("die Tabelle der Selbstreinigung (selbstreinigung = DN v) fehlt.");
  if (fehler.size() != vorher) return false;
  regeln = std::move(r);
  return true;
}

std::string RegelnText(const Regeln& regeln) {
  std::string t;
  for (const Einzelregel& r : Einzelregeln)
    t += std::string(r.name) + " = " + Grenzwert(regeln.*(r.wert), r.stellen) + "\n";
  for (const Selbstreinigungspunkt& p : regeln.selbstreinigung)
    t += std::string(Selbstreinigung) + " = " + Grenzwert(p.dn, 0) + " " + Grenzwert(p.v, 2) + "\n";
  return t;
}

}  // namespace kanalnetz::plan
