// The module of the ISYBAU reader: what kanalplan finds in it when
// isybau-lesen loads it (see commands/zusatzmodul.h).
#include "exchange/isybau_lesen.h"

extern "C" __attribute__((visibility("default"))) const void* kanalplan_modul() {
  using namespace kanalnetz::plan;
  static const IsybauLesermodul tafel{
      sizeof(IsybauLesermodul),
      static_cast<IsybauTabellen (*)(const Isybauquelle&, std::string_view, std::string_view)>(
          &IsybauLesen)};
  return &tafel;
}
