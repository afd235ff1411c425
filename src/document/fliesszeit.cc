// The chapters of a flow-time project: the rain and the flow times of its
// design, and both methods side by side.
#include <cmath>

#include "design/fliesszeit.h"
#include "document/kapitel.h"
#include "drawing/xmltext.h"
#include "files/arbeitsdateien.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// The designation column of a project with names: its head, and a reach's
// cell.
const Register* Namen(const Satz& satz) {
  // A register without reaches counts as no names at all, so the callers test one pointer for the
  // head, the unit row and each reach's cell. All three must follow the same test, or the rows
  // would have one cell more or less than the head.
  const Register* r = satz.kopf.namen;
  return r && !r->kanaele.empty() ? r : nullptr;
}

// A reach the register does not know still gets its cell, left empty. Every row thus has the same
// number of cells, and the column carries the class "name" throughout; TabellenInSpalten leaves a
// table as written when either differs between rows.
void HaltungAnhaengen(std::string& s, const Register* namen, int kanal) {
  if (!namen) return;
  s += "<td class=\"name\">";
  if (const Haltungsangaben* h = namen->Kanal(kanal)) WortlautAnhaengen(s, h->haltung);
  s += "</td>";
}

// `wert` arrives already in the unit of its column; the caller scales it. The class "ueber" is one
// of the two that KlassenLesen accepts on a cell, and the content has to stay plain text for the
// print's column setting.
void ZelleAnhaengen(std::string& s, long double wert, int stellen, char z, bool markiert = false) {
  s += markiert ? "<td class=\"ueber\">" : "<td>";
  ZahlAnhaengen(s, wert, 0, stellen, z);
  s += "</td>";
}

// The first numbered table of its chapter. WertetabelleOeffnen leaves the head, the table and its
// box open, and the strings here close them. The line breaks after "<tbody>" and each "</tr>" are
// part of the format: TabellenInSpalten searches for them and skips a body without them.
void RegentabelleAnhaengen(std::string& s, const Satz& satz, const Fliesszeitverfahren& v) {
  const char z = satz.form().dezimalzeichen;
  satz.WertetabelleOeffnen(s, 0, "Regenreihe: Regenhöhe hN und Regenspende r je Dauer D");
  s += "<tr><th>D</th><th>hN</th><th>r</th></tr>\n"
       "<tr class=\"einheit\"><th>[min]</th><th>[mm]</th><th>[l/(s·ha)]</th></tr>\n"
       "</thead>\n<tbody>\n";
  for (const KostraStufe& stufe : v.regen.stufen) {
    s += "<tr><td>";
    GanzAnhaengen(s, stufe.dauer);
    s += "</td>";
    ZelleAnhaengen(s, stufe.hoehe, 1, z);
    ZelleAnhaengen(s, stufe.regenspende, 1, z);
    s += "</tr>\n";
  }
  s += "</tbody>\n</table>\n</div>\n";
}

}  // namespace

// Decides for two chapters of Kapitelliste, the flow times and the comparison. KapitelFliesszeit
// takes the value out of the optional without a test of its own, so it may run only where this is
// true.
bool MitFliesszeit(const Satz& satz) {
  return satz.projekt.fliesszeit.has_value();
}

void KapitelFliesszeit(std::string& s, const Satz& satz) {
  const Fliesszeitverfahren& v = *satz.projekt.fliesszeit;
  const char z = satz.form().dezimalzeichen;
  const Register* namen = Namen(satz);
  s += "<p>Das Netz ist nach dem Fließzeitverfahren bemessen, mit dem Regen von ";
  XmlTextAnhaengen(s, v.regen.ausgabe.empty() ? std::string("KOSTRA-DWD") : v.regen.ausgabe);
  s += ", Zelle ";
  GanzAnhaengen(s, v.regen.zelle);
  s += ", Wiederkehrzeit T = ";
  GanzAnhaengen(s, v.regen.jahre);
  s += "\u00a0a, und der Anlaufzeit ";
  ZahlAnhaengen(s, v.anlaufzeit, 0, 1, z);
  s += "\u00a0min. Jeder Kanal erhält in Fließrichtung die Fließzeit tf bis zu seinem unteren "
       "Ende (die größte seiner Zuflüsse plus Länge / v<sub>voll</sub>), den Regen der Dauer "
       "D = Anlaufzeit + tf und den Regenabfluss maxQr = r(D, T) · Σ Psi · Fläche aller Flächen "
       "oberhalb, die eigenen eingeschlossen. Zwischen zwei Dauern der Reihe ist hN linear in "
       "ln D und ln hN eingeschaltet, r = hN · 10\u00a0000 / (60 · D).</p>\n";
  // Table 0 here, table 1 below: Kapitelliste gives this chapter two numbered tables, and a
  // further one needs that count raised, or the next chapter's captions would repeat a number.
  RegentabelleAnhaengen(s, satz, v);
  // The times are computed afresh from the project while the document is written. Reasons returned
  // in `fehler` go as paragraphs before the table, which is set in either case with whatever
  // reaches `reihenfolge` holds.
  const entwurf::Fliesszeiten f = entwurf::FliesszeitenRechnen(satz.projekt);
  Satz::AbsaetzeAnhaengen(s, f.fehler);
  satz.WertetabelleOeffnen(s, 1, "Fließzeit, Regendauer und Regenabfluss je Kanal");
  s += "<tr><th>Kan.</th>";
  if (namen) s += "<th>Haltung</th>";
  s += "<th>tf</th><th>D</th><th>r(D, T)</th><th>Σ Psi · F</th><th>maxQr</th></tr>\n"
       "<tr class=\"einheit\"><th></th>";
  if (namen) s += "<th></th>";
  s += "<th>[min]</th><th>[min]</th><th>[l/(s·ha)]</th><th>[ha]</th><th>[l/s]</th></tr>\n"
       "</thead>\n<tbody>\n";
  for (int i : f.reihenfolge) {
    const entwurf::Fliesswerte& w = f.werte.at(i);
    s += "<tr><td>";
    GanzAnhaengen(s, i);
    s += "</td>";
    HaltungAnhaengen(s, namen, i);
    ZelleAnhaengen(s, w.tf, 2, z);
    ZelleAnhaengen(s, w.dauer, 2, z);
    ZelleAnhaengen(s, w.spende, 1, z);
    ZelleAnhaengen(s, w.flaeche, 3, z);
    // Unlike the other values of the row, maxQr is the one stored in the project, not a result of
    // the computation above. Stored in m³/s, it is shown in l/s: 0.025 becomes 25.
    ZelleAnhaengen(s, satz.projekt.Kanaele(i).maxQr * Tausend, 2, z);
    s += "</tr>\n";
  }
  s += "</tbody>\n</table>\n</div>\n";
}

void KapitelVergleich(std::string& s, const Satz& satz) {
  const char z = satz.form().dezimalzeichen;
  const Register* namen = Namen(satz);
  const entwurf::Verfahrensvergleich v = entwurf::VerfahrenVergleichen(satz.projekt);
  s += "<p>Jeder Kanal nach beiden Verfahren, bei seinem gespeicherten Gefälle: links nach dem "
       "Zeitbeiwertverfahren (das Netz auf einem zweiten Projekt neu bemessen, mit r15 = ";
  ZahlAnhaengen(s, satz.projekt.r15, 0, 1, z);
  s += "\u00a0l/(s·ha) und den Regenhäufigkeiten n des Projekts; nichts davon ist gespeichert), "
       "rechts nach dem Fließzeitverfahren, wie das Projekt bemessen ist. Eine andere Nennweite "
       "und ein überlasteter Kanal (Qg/Qv über 1) sind markiert; die letzte Spalte nennt den "
       "Unterschied.</p>\n";
  Satz::AbsaetzeAnhaengen(s, v.fehler);
  satz.WertetabelleOeffnen(s, 0, "DN, Qgesamt und Qg/Qv nach beiden Verfahren");
  s += "<tr><th>Kan.</th>";
  if (namen) s += "<th>Haltung</th>";
  s += "<th colspan=\"3\">Zeitbeiwertverfahren</th><th colspan=\"3\">Fließzeitverfahren</th>"
       "<th>Unterschied</th></tr>\n<tr class=\"einheit\"><th></th>";
  if (namen) s += "<th></th>";
  for (int n = 0; n < 2; ++n) s += "<th>DN [mm]</th><th>Qgesamt [l/s]</th><th>Qg/Qv [–]</th>";
  s += "<th></th></tr>\n</thead>\n<tbody>\n";
  for (const entwurf::Verfahrenszeile& zeile : v.zeilen) {
    s += "<tr><td>";
    GanzAnhaengen(s, zeile.kanal);
    s += "</td>";
    HaltungAnhaengen(s, namen, zeile.kanal);
    // Compared in whole millimetres, so a trace of rounding in the metres does not count as
    // another diameter: 0.3 and 0.30000001 both give 300.
    const long double dnZ = std::rint(zeile.zeitbeiwert.dn * Tausend);
    const long double dnF = std::rint(zeile.fliesszeit.dn * Tausend);
    // The order has to match the head, Zeitbeiwert on the left. A differing DN is marked on both
    // sides; the utilisation is marked on its own side, by the unrounded value: 1.0004 is marked
    // though three decimals show it as 1, and exactly 1 is not.
    for (const entwurf::Verfahrenswerte* w : {&zeile.zeitbeiwert, &zeile.fliesszeit}) {
      const long double grad = Auslastung(w->qgesamt, w->qvoll);
      ZelleAnhaengen(s, w->dn * Tausend, 0, z, dnZ != dnF);
      ZelleAnhaengen(s, w->qgesamt * Tausend, 2, z);
      ZelleAnhaengen(s, grad, 3, z, grad > 1);
    }
    s += "<td class=\"name\">";
    if (dnZ != dnF) {
      s += "DN ";
      ZahlAnhaengen(s, dnZ, 0, 0, z);
      s += " → ";
      ZahlAnhaengen(s, dnF, 0, 0, z);
      s += "; ";
    }
    s += "Qgesamt ";
    // The change is relative to the Zeitbeiwert flow, so without such a flow there is nothing to
    // divide by and a dash stands instead. From 50 to 60 l/s gives (60 / 50 − 1) · 100 = 20,
    // written with a plus sign, as is no change at all.
    if (zeile.zeitbeiwert.qgesamt > 0) {
      const long double prozent =
          (zeile.fliesszeit.qgesamt / zeile.zeitbeiwert.qgesamt - 1) * 100;
      if (prozent >= 0) s += '+';
      ZahlAnhaengen(s, prozent, 0, 1, z);
      s += "\u00a0%";
    } else {
      s += "–";
    }
    s += "</td></tr>\n";
  }
  s += "</tbody>\n</table>\n</div>\n";
}

}  // namespace kanalnetz::plan
