/*
 * Looks up the six reference systems and checks an easting against one of them. OstwertImBezug
 * gives back the easting in the system's form or a reason in `fehler`; OstwertFehler wraps that
 * reason in the full line for a manhole, and ZoneAbgezogenHinweis words the note that goes with
 * `zoneAbgezogen`.
 */
#include "register/lagebezug.h"

#include <cmath>

#include "project/zahlen.h"

namespace kanalnetz::plan {

std::span<const Lagebezug> Lagebezuege() {
  static constexpr Lagebezug Liste[] = {
      {25832, "ETRS89_UTM32", 32, true}, {25833, "ETRS89_UTM33", 33, true},
      {31466, "DE_DHDN_3GK2", 2, false}, {31467, "DE_DHDN_3GK3", 3, false},
      {31468, "DE_DHDN_3GK4", 4, false}, {31469, "DE_DHDN_3GK5", 5, false},
  };
  return Liste;
}

const Lagebezug* LagebezugZumCode(int epsg) {
  for (const Lagebezug& l : Lagebezuege())
    if (l.epsg == epsg) return &l;
  return nullptr;
}

const Lagebezug* LagebezugNamens(std::string_view name) {
  for (const Lagebezug& l : Lagebezuege())
    if (l.name == name) return &l;
  return nullptr;
}

long double OstwertImBezug(long double e, const Lagebezug& bezug, bool& zoneAbgezogen,
                           std::string& fehler) {
  // The millions stand for the zone or strip: 32500000 gives 32, 3500000 gives 3, 500000 gives 0.
  const long double vorn = std::floor(e / 1e6L);
  if (bezug.utm) {
    if (e >= 1e7L && vorn == bezug.zone) {
      zoneAbgezogen = true;
      e -= vorn * 1e6L;
    } else if (e >= 1e7L) {
      fehler = " trägt die Zone " + Fest(vorn, 0, 0) + " vor sich";
    }
    // `fehler` must come in empty, else the range goes unchecked; a foreign zone such as 33 keeps
    // its own reason this way. 32950000 in zone 32 first becomes 950000 and then fails here.
    if (fehler.empty() && (e < 1e5L || e >= 9e5L)) fehler = " liegt außerhalb der UTM-Zone";
  } else if (vorn != bezug.zone) {
    fehler = " liegt nicht im Streifen " + std::to_string(bezug.zone);
  }
  return e;
}

std::string ZoneAbgezogenHinweis(const Lagebezug& bezug) {
  return "Rechtswerte ohne die Zone " + std::to_string(bezug.zone) + " davor geschrieben, wie " +
         std::string(bezug.name) + " sie führt.";
}

std::string OstwertFehler(const std::string& schacht, long double e, const std::string& fehler,
                          const Lagebezug& bezug) {
  std::string z = "Schacht " + schacht + ": der Rechtswert ";
  ZahlAnhaengen(z, e, 0, 3, Konsolenform.dezimalzeichen);
  return z + fehler + ", der Lagebezug ist " + std::string(bezug.name) +
         " (EPSG:" + std::to_string(bezug.epsg) + "); bitte --epsg oder die Koordinaten prüfen.";
}

}  // namespace kanalnetz::plan
