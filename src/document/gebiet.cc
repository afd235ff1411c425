#include "document/kapitel.h"
#include "drawing/xmltext.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

constexpr long double Million = 1000000.0L;  // qsh per inhabitant to l/s per 1000 inhabitants

}  // namespace

void KapitelGebiet(std::string& s, const Satz& satz) {
  const Projekt& p = satz.projekt;
  const Register* namen = satz.kopf.namen;
  const char z = satz.form().dezimalzeichen;
  struct Wert {
    const char* name;
    const char* bedeutung;
    long double wert;  // shown to two decimals
    const char* einheit;
  };
  const Wert werte[] = {
      {"r15", "Ergiebigkeit des 15-Minuten-Regens", p.r15, "l/(s·ha)"},
      {"ws", "häuslicher Schmutzwasseranfall", p.ws, "l/(E·d)"},
      {"qhh", "heranzuziehende Stundenzahl", p.qhh, "h"},
      {"qsh", "häuslicher Schmutzwasserabfluss je 1000 Einwohner", p.qsh * Million, "l/(s·1000 E)"},
      {"kb", "Wandrauheit des Gebiets (Vorgabe für die Kanäle)", p.kbGebiet * Tausend, "mm"},
  };
  s += "<table class=\"gebiet\">\n<thead><tr><th>Größe</th><th>Bedeutung</th><th>Wert</th>"
       "<th>Einheit</th></tr></thead>\n<tbody>\n";
  for (const Wert& w : werte) {
    s += "<tr><td>";
    s += w.name;
    s += "</td><td>";
    XmlTextAnhaengen(s, w.bedeutung);
    s += "</td><td>";
    ZahlAnhaengen(s, w.wert, 0, 2, z);
    s += "</td><td>";
    XmlTextAnhaengen(s, w.einheit);
    s += "</td></tr>\n";
  }
  s += "</tbody>\n</table>\n";
  if (namen && namen->regen) {
    // The source's cell number and years are the user's words.
    s += "<p>r15 nach ";
    WortlautAnhaengen(s, Regenquellentext(*namen->regen));
    s += ": die Regenspende des 15-Minuten-Regens dieser Wiederkehrzeit.</p>\n";
  }
  s += "<table class=\"klassen\">\n<thead><tr><th>Bebauungsklasse</th><th>Psi</th>"
       "<th>Siedlungsdichte</th><th>n</th><th>Phi</th></tr>\n"
       "<tr class=\"einheit\"><th></th><th>[–]</th><th>[EW/ha]</th><th>[1/a]</th><th>[–]</th></tr>"
       "</thead>\n<tbody>\n";
  const char* klasse[] = {"", "", "II", "III", "IV"};
  for (std::size_t k = 2; k <= 4; ++k) {
    s += "<tr><td>";
    s += klasse[k];
    s += "</td><td>";
    ZahlAnhaengen(s, p.Psi[k], 0, 2, z);
    s += "</td><td>";
    ZahlAnhaengen(s, p.Siedlungsdichte[k], 0, 2, z);
    s += "</td><td>";
    ZahlAnhaengen(s, p.n[k], 0, 2, z);
    s += "</td><td>";
    ZahlAnhaengen(s, p.Phi[k], 0, 3, z);
    s += "</td></tr>\n";
  }
  s += "</tbody>\n</table>\n";
  s += "<p class=\"legende\">Psi Abflussbeiwert, Siedlungsdichte in Einwohnern je Hektar, n "
       "Regenhäufigkeit je Jahr des Bemessungsregens r15, Phi Zeitbeiwert nach Reinhold für den "
       "15-Minuten-Regen, Phi = (n<sup>−1/4</sup> − ";
  ZahlAnhaengen(s, "0.369", z);
  s += ") · 38/24.</p>\n";
}

}  // namespace kanalnetz::plan
