// The module of the ISYBAU reader: what kanalplan finds in it when
// isybau-lesen loads it (see commands/zusatzmodul.h).
#include "exchange/isybau_lesen.h"

extern "C" __attribute__((visibility("default"))) const void* kanalplan_modul() {
  static const kanalnetz::plan::IsybauLesermodul tafel{sizeof(kanalnetz::plan::IsybauLesermodul),
                                                       &kanalnetz::plan::IsybauLesen};
  return &tafel;
}
