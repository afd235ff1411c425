// kanalplan entwerfen on any table: the reader finishes on any bytes, every
// problem is one line naming its line, and a table it takes designs a
// network that reads back to the bit: exported with every digit and
// designed again (a network designed in flow order, as entered in the
// dialogue), it gives the same work files, and computed again by
// nachrechnen it does not change.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "area/allgemein.h"
#include "design/nachrechnung.h"
#include "design/netzentwurf.h"
#include "files/arbeitsdateien.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "tables/entwurfstabelle.h"
#include "tables/tabelle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace kanalnetz;
  if (groesse < 1) return 0;
  const bool neu = (daten[0] & 1) != 0;
  std::string_view tabelle(reinterpret_cast<const char*>(daten) + 1, groesse - 1);

  ProjektZuruecksetzen();
  GebietsVorgaben(Dialogprojekt());
  entwurf::Entwurf e = plan::EntwurfAusTabelle(Dialogprojekt(), tabelle, neu);
  if (!e.fehler.empty()) {
    for (const std::string& zeile : e.fehler)
      if ((zeile.rfind("Zeile ", 0) != 0 && zeile.rfind("Die Tabelle ", 0) != 0) ||
          zeile.find('\n') != std::string::npos)
        std::abort();
    return 0;
  }
  if (e.reihenfolge.empty() || AnzahlKanaele < 1 || AnzahlKanaele > MaxKanaele) std::abort();
  const std::string seq = SeqInhalt(Dialogprojekt()), dat = DatInhalt(Dialogprojekt());
  entwurf::Entwurfsbericht(Dialogprojekt(), e,
                           entwurf::NetzPruefen(Dialogprojekt(), plan::StandardRegeln()));

  // Designed in flow order, the network is not stale: computed again, no
  // reach changes.
  entwurf::Nachrechnung n = entwurf::Nachrechnen(Dialogprojekt(), false);
  if (!n.fehler.empty() || n.geaendert != 0 || DatInhalt(Dialogprojekt()) != dat) std::abort();

  for (bool punkt : {false, true}) {
    const std::string export_ = plan::CsvInhalt(Dialogprojekt(), punkt, true);
    ProjektZuruecksetzen();
    GebietsVorgaben(Dialogprojekt());
    entwurf::Entwurf wieder = plan::EntwurfAusTabelle(Dialogprojekt(), export_, false);
    if (!wieder.fehler.empty()) std::abort();
    if (SeqInhalt(Dialogprojekt()) != seq || DatInhalt(Dialogprojekt()) != dat) std::abort();
  }
  return 0;
}
