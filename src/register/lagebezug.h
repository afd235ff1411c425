// The reference systems of position a project's coordinates stand in, by
// the names stock data give them (ISYBAU's CRSLage) and their EPSG codes,
// and the rule of their eastings: a UTM easting is written without its
// zone in front (500000, not 32500000), a Gauss-Krüger easting begins with
// its strip's digit. Every writer of coordinates for another program
// (ISYBAU, GIS) applies the rule here, so a GIS never places a network
// 32 000 km east.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kanalnetz::plan {

// A reference system of position by the name the stock data give it
// (CRSLage) and its EPSG code: UTM with its zone, whose eastings the file
// writes without the zone in front (500000, not 32500000), or Gauss-Krüger
// with its strip, whose eastings begin with the strip's digit.
struct Lagebezug {
  int epsg;
  std::string_view name;
  int zone;
  bool utm;
};
std::span<const Lagebezug> Lagebezuege();
// The entry of a code or a name, or nullptr.
const Lagebezug* LagebezugZumCode(int epsg);
const Lagebezug* LagebezugNamens(std::string_view name);

// The easting `e` as the system `bezug` holds it. A UTM easting with its
// own zone in front (32500000 in ETRS89_UTM32, as surveys often hand them)
// comes back without it and sets `zoneAbgezogen`; one with another zone in
// front, a UTM easting outside its zone (100 000 to 900 000 m) and a
// Gauss-Krüger easting outside its strip set the reason in `fehler`
// (" trägt die Zone 33 vor sich", " liegt außerhalb der UTM-Zone",
// " liegt nicht im Streifen 3").
long double OstwertImBezug(long double e, const Lagebezug& bezug, bool& zoneAbgezogen,
                           std::string& fehler);

// The note of eastings written without the zone that stood in front.
std::string ZoneAbgezogenHinweis(const Lagebezug& bezug);

// The error line of such an easting at the manhole `schacht`.
std::string OstwertFehler(const std::string& schacht, long double e, const std::string& fehler,
                          const Lagebezug& bezug);

}  // namespace kanalnetz::plan
