// The reader of ISYBAU stock data on any bytes: it must never crash, and it
// either refuses with a reason or gives a reach table that the design
// table reads without a problem of its form (a table whose cells the
// engineer still has to fill is refused for those, not for its syntax).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exchange/isybau_lesen.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "tables/csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace kanalnetz;
  using namespace kanalnetz::plan;
  ProjektZuruecksetzen();
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  const IsybauTabellen t = IsybauLesen(text, "KM");
  if (!t.fehler.empty()) {
    if (!t.haltungen.empty() || !t.schaechte.empty()) std::abort();
    return 0;
  }
  std::vector<Datensatz> saetze;
  std::vector<Tabellenfehler> fehler;
  for (const std::string* tabelle : {&t.haltungen, &t.schaechte})
    if (!CsvZerlegen(*tabelle, ';', saetze, fehler)) std::abort();
  return 0;
}
