#include "document/kapitel.h"
#include "drawing/xmltext.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

void KapitelSwmm(std::string& s, const Satz& satz) {
  const Projekt& p = satz.projekt;
  const SwmmNachpruefung& n = *satz.kopf.swmm;
  const SwmmModell& m = *n.modell;
  const SwmmBericht& b = *n.bericht;
  const char z = satz.form().dezimalzeichen;
  s += "<p>Das Netz wurde als Modell für EPA SWMM 5 (dynamische Welle) ausgegeben und "
       "gerechnet: jeder Schacht ein Knoten auf der tiefsten Sohle seiner Haltungen, bis zur "
       "Geländehöhe tief, jede Haltung ein Kreisrohr mit dem Manning-Beiwert, der ihre "
       "Vollfüllleistung nach Prandtl-Colebrook ergibt, an jedem oberen Schacht ein "
       "gleichbleibender Zufluss, so dass jede Haltung mindestens ihren Bemessungsabfluss "
       "Qgesamt führt; ";
  ZahlAnhaengen(s, m.dauerStunden, 0, 0, z);
  s += " h, Rechenschritt ";
  ZahlAnhaengen(s, m.schrittSekunden, 0, 1, z);
  s += " s. Anders als das Zeitbeiwertverfahren sieht die Rechnung den Rückstau aus der "
       "unterhalb liegenden Haltung, den Überstau im Schacht und das Austreten an der "
       "Oberfläche (Überflutung). hmax/DN ist die größte Tiefe in Rohrmitte, nicht die "
       "Normalabflusstiefe des Entwurfs.</p>\n";
  satz.WertetabelleOeffnen(s, 0, "Hydrodynamische Nachprüfung je Haltung");
  s += "<tr><th>Kan.</th><th>Haltung</th>"
       "<th>Schacht oben</th><th>Qg/Qv</th><th>Qmax</th><th>Qmax/Qvoll</th><th>hmax/DN</th>"
       "<th>Überstau</th><th>Dauer</th><th>Überflutung</th></tr>\n<tr class=\"einheit\"><th>"
       "</th><th></th><th></th><th>[–]</th><th>[l/s]</th><th>[–]</th><th>[–]</th><th>[m]</th>"
       "<th>[h]</th><th>[m³]</th></tr>\n</thead>\n<tbody>\n";
  const std::vector<SwmmVergleich> vergleich = SwmmVergleichen(p, m, b);
  for (const SwmmVergleich& v : vergleich) {
    const bool flut = v.oben && v.oben->geflutet;
    s += flut ? "<tr class=\"ueberlastet\"><td>" : "<tr><td>";
    GanzAnhaengen(s, v.haltung->kanal);
    s += "</td><td class=\"name\">";
    WortlautAnhaengen(s, v.haltung->haltung);
    s += "</td><td class=\"name\">";
    WortlautAnhaengen(s, v.haltung->schacht);
    s += "</td><td>";
    ZahlAnhaengen(s, v.qgqv, 0, 3, z);
    auto zahl = [&s, z](const std::optional<long double>& x, int stellen) {
      s += "</td><td>";
      if (x) {
        ZahlAnhaengen(s, *x, 0, stellen, z);
      } else {
        s += "–";
      }
    };
    const SwmmLeitung* l = v.leitung;
    zahl(l ? l->maxAbfluss : std::nullopt, 2);
    zahl(l ? l->maxVollAbfluss : std::nullopt, 2);
    zahl(l ? l->maxVollTiefe : std::nullopt, 2);
    const bool stau = v.oben && v.oben->ueberstaut;
    zahl(stau ? std::optional<long double>(v.oben->ueberKrone) : std::nullopt, 2);
    zahl(stau ? std::optional<long double>(v.oben->ueberstauStunden) : std::nullopt, 2);
    zahl(flut ? std::optional<long double>(v.oben->flutVolumen * 1000) : std::nullopt, 1);
    s += "</td></tr>\n";
  }
  s += "</tbody>\n</table>\n";
  s += "<p class=\"legende\">Qg/Qv des Entwurfs; Qmax, Qmax/Qvoll und hmax/DN aus SWMM (Link "
       "Flow Summary); Überstau am oberen Schacht: größte Höhe über dem Rohrscheitel und Dauer "
       "(Node Surcharge Summary); Überflutung: ausgetretenes Volumen (Node Flooding Summary); "
       "– kein Wert. Gerechnet mit ";
  WortlautAnhaengen(s, SwmmVersion(b));
  s += ".</p>\n</div>\n<p>";
  if (b.kontinuitaetsfehler) {
    s += "Kontinuitätsfehler der Abflussberechnung: ";
    ZahlAnhaengen(s, *b.kontinuitaetsfehler, 0, 3, z);
    s += " %. ";
  }
  s += SwmmErgebnistext(SwmmZusammenfassen(vergleich));
  s += "</p>\n";
}

}  // namespace kanalnetz::plan
