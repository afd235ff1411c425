#include "drawing/auslastung.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "document/kapitel.h"
#include "files/arbeitsdateien.h"
#include "network/netz.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

void KapitelAuslastung(std::string& s, const Satz& satz) {
  const Projekt& p = satz.projekt;
  const Zahlform& form = satz.form();
  const char z = form.dezimalzeichen;
  std::array<int, MaxKanaele> kanaele;
  std::size_t anzahl = 0;
  long double groesste = 0.0L;
  for (int i = 1; i <= Kanalzahl(p); ++i) {
    if (!Erfasst(p, i)) continue;
    kanaele[anzahl++] = i;
    groesste = std::max(groesste, Auslastung(p.Kanaele(i).Qgesamt, p.Kanaele(i).Qvoll));
  }
  s += "<p>Auslastung Qgesamt/Qvoll jedes Kanals. Linien bei ";
  ZahlAnhaengen(s, Reserve, 0, 1, z);
  s += " (die übliche Reserve von 10 %) und ";
  ZahlAnhaengen(s, 1.0L, 0, 1, z);
  s += " (Vollfüllung); rot: überlastet, orange: über ";
  ZahlAnhaengen(s, Reserve, 0, 1, z);
  s += ".";
  // The scale runs in steps of 0.2 to at least 1.2 and at most 2.0; a
  // higher bar ends at the top, its value stands above it.
  long double oben = std::clamp(std::ceil(groesste / 0.2L - 1e-9L) * 0.2L, 1.2L, 2.0L);
  if (groesste > oben) {
    s += " Balken über ";
    ZahlAnhaengen(s, oben, 0, 1, z);
    s += " enden am oberen Rand.";
  }
  s += "</p>\n";
  if (anzahl == 0) {
    s += "<p>Das Projekt hat keinen erfassten Kanal.</p>\n";
    return;
  }
  for (std::size_t a = 0; a < anzahl; a += BalkenJeBild) {
    s += "<div class=\"bild\">\n";
    AuslastungsbildAnhaengen(
        s, p, std::span<const int>(kanaele.data() + a, std::min(anzahl - a, BalkenJeBild)), oben,
        form);
    s += "</div>\n";
  }
}

}  // namespace kanalnetz::plan
