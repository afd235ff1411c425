// The module of the GIS and CAD writers: what kanalplan finds in it when
// gis or lageplan -o X.dxf loads it (see commands/zusatzmodul.h).
#include "gis/gis.h"

extern "C" __attribute__((visibility("default"))) const void* kanalplan_modul() {
  using namespace kanalnetz::plan;
  static const Gismodul tafel{sizeof(Gismodul), &NetzAlsGis, &LageplanAlsDxf};
  return &tafel;
}
