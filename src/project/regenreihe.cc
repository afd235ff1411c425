/*
 * Finds the rain depth for a duration by lookup or log-log interpolation, then spreads it over
 * time and area as a yield.
 */
#include "project/regenreihe.h"

#include <cmath>

namespace kanalnetz::plan {

std::optional<long double> KostraHoehe(const KostraReihe& reihe, long double dauer) {
  const std::vector<KostraStufe>& s = reihe.stufen;
  if (s.empty() || dauer < s.front().dauer || dauer > s.back().dauer) return std::nullopt;
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (dauer == s[i].dauer) return static_cast<long double>(s[i].hoehe);
    if (dauer >= s[i + 1].dauer) continue;
    // Linear in ln D and ln hN between the two durations around it.
    const long double d1 = std::log(static_cast<long double>(s[i].dauer));
    const long double d2 = std::log(static_cast<long double>(s[i + 1].dauer));
    const long double h1 = std::log(static_cast<long double>(s[i].hoehe));
    const long double h2 = std::log(static_cast<long double>(s[i + 1].hoehe));
    // With 10 mm at 10 min and 20 mm at 40 min, 20 min lies halfway in ln D: about 14.14 mm.
    return std::exp(h1 + (std::log(dauer) - d1) / (d2 - d1) * (h2 - h1));
  }
  // The longest duration starts no pair, so the loop passes it by.
  return static_cast<long double>(s.back().hoehe);
}

std::optional<long double> KostraSpende(const KostraReihe& reihe, long double dauer) {
  const std::optional<long double> h = KostraHoehe(reihe, dauer);
  if (!h) return std::nullopt;
  // 1 mm on 1 ha is 10 000 l: 18 mm in 15 min gives 180 000 / 900 = 200.
  return *h * 10000.0L / (60.0L * dauer);
}

}  // namespace kanalnetz::plan
