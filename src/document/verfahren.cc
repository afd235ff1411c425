#include "document/kapitel.h"
#include "drawing/xmltext.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

void MindestgefaelleJeNennweite(std::string& s, const Regeln& regeln, char z) {
  if (!(regeln.mindestgefaelleDn > 0.0L)) return;
  s += " und je Nennweite mindestens ";
  ZahlAnhaengen(s, Grenzwert(regeln.mindestgefaelleDn, 0), z);
  s += "\u00a0/ DN\u00a0‰ (DN in mm, auf ";
  ZahlAnhaengen(s, "0.01", z);
  s += "\u00a0‰ gerundet";
  if (regeln.mindestgefaelleDn == 1000.0L) {
    s += "; die übliche Faustregel der Planung 1\u00a0:\u00a0DN, ";
    ZahlAnhaengen(s, "3.33", z);
    s += "\u00a0‰ für DN 300";
  }
  s += ")";
}

void KapitelVerfahren(std::string& s, const Satz& satz) {
  const Regeln& regeln = satz.regeln;
  const char z = satz.form().dezimalzeichen;
  // A constant of the method as the literature gives it, in the form.
  auto zahl = [&s, z](std::string_view wert) { ZahlAnhaengen(s, wert, z); };
  s += "<p>Jeder Kanal ist für seinen Bemessungsabfluss Qgesamt = Qtr + maxQr bemessen. Der "
       "Trockenwetterabfluss Qtr ist die Summe des häuslichen Schmutzwassers (Einwohner mal qsh = "
       "ws / qhh / 3600) und des gewerblichen Schmutzwassers aller Flächen oberhalb. ";
  if (satz.projekt.fliesszeit) {
    // A flow-time project: its rain is the series of its own chapter;
    // r15 and the time coefficient take no part.
    s += "Das Netz ist nach dem Fließzeitverfahren bemessen (Kapitel ";
    GanzAnhaengen(s, satz.Nummer("fliesszeit"));
    s += "): der maßgebende Regenabfluss maxQr ist die Regenspende r(D, T) der Regenreihe für "
         "die Dauer D = Anlaufzeit + Fließzeit bis zum unteren Ende des Kanals mal der Summe "
         "aller Flächen oberhalb, der eigenen eingeschlossen, mal ihrem Abflussbeiwert Psi; r15 "
         "und der Zeitbeiwert wirken darin nicht.</p>\n";
  } else {
    s += "Der Regenabfluss der eigenen Fläche ist r15 mal die Summe der Flächen mal ihrem "
         "Abflussbeiwert Psi; der maßgebende Regenabfluss maxQr ist der aufsummierte Regenabfluss "
         "Qr.ges mal dem Zeitbeiwert nach Reinhold für den 15-Minuten-Regen, Phi = "
         "(n<sup>−1/4</sup> − ";
    zahl("0.369");
    s += ") · 38/24, gemittelt über die eigenen Flächen des Kanals nach ihrer Größe.</p>\n";
  }
  s += "<p>Die Leistung bei Vollfüllung folgt aus der Formel von Prandtl-Colebrook mit der "
       "betrieblichen Rauheit kb des Kanals und der kinematischen Zähigkeit ν = ";
  zahl("1.31");
  s += " · 10<sup>−6</sup> m²/s: v<sub>voll</sub> = −2 · lg(";
  zahl("2.51");
  s += " ν / (DN · √(2g · DN · Js)) + kb / (";
  zahl("3.71");
  s += " · DN)) · √(2g · DN · Js) und Q<sub>voll</sub> = π · DN² / 4 · v<sub>voll</sub>. Die "
       "Nennweite ist die kleinste der Reihe 300 bis 2000 mm, deren Vollfüllung Qgesamt abführt, "
       "sofern nicht eine andere gewählt wurde; mit <code>kanalplan entwerfen --regeltreu</code> "
       "beginnt die Suche bei der größten Nennweite der Zuflüsse, und jede Nennweite ist mit dem "
       "größeren von vorgeschlagenem Gefälle und ihrem Mindestgefälle (unten) gerechnet, so "
       "liegt der Kanal in flachem Gelände tiefer statt flacher. Wassertiefe und Geschwindigkeit "
       "bei Teilfüllung "
       "(htr, vtr für Qtr; hges, vges für Qgesamt) sind durch Intervallhalbierung über die "
       "Füllhöhe bestimmt, bis der Abfluss auf ";
  zahl("0.1");
  s += " % stimmt; die Geschwindigkeit folgt dabei aus dem Verhältnis der hydraulischen "
       "Radien von Teil- und Vollfüllung hoch ";
  zahl("0.625");
  s +=
      ".</p>\n"
      "<p><strong>Grenzen.</strong> Ein Kanal übernimmt die Summen seiner Zuflüsse so, wie sie "
      "standen, als er bemessen wurde. Wird ein Kanal oberhalb später geändert, bleiben die Kanäle "
      "unterhalb unverändert, bis sie erneut berechnet werden; <code>kanalplan nachrechnen</code> "
      "trägt Änderungen nach unten weiter. Summen, die nicht mehr zu den Zuflüssen passen, nennt "
      "die Prüfung (Kapitel ";
  GanzAnhaengen(s, satz.Nummer("pruefung"));
  s += ") als Befund, ebenso Werte, die beim Nachrechnen aus den "
       "gespeicherten Eingaben und den allgemeinen Angaben anders ausfielen.</p>\n"
       "<p>Der maßgebende Regenabfluss eines Kanals gewichtet den ganzen Regenabfluss von oberhalb "
       "mit den Zeitbeiwerten seiner eigenen Flächen. Hat ein Kanal einen anderen Anteil der "
       "Abflussklassen als das Gebiet oberhalb, kann sein Qgesamt daher kleiner sein als das eines "
       "Zuflusses; die Prüfung nennt das als Hinweis, nicht als Befund.</p>\n"
       "<p><strong>Bemessungsregeln.</strong> Die Prüfung wendet diese Grenzen an: Überdeckung "
       "(Geländehöhe minus Rohrhöhe) an beiden Enden ";
  zahl(Grenzwert(regeln.mindestueberdeckung, 2));
  s += "\u00a0m bis ";
  zahl(Grenzwert(regeln.hoechstueberdeckung, 2));
  s += "\u00a0m";
  if (regeln.hoechsttiefe > 0.0L) {
    s += ", Sohle an beiden Enden höchstens ";
    zahl(Grenzwert(regeln.hoechsttiefe, 2));
    s += "\u00a0m unter dem Gelände";
  }
  s += ", Sohlgefälle mindestens ";
  zahl(Grenzwert(regeln.mindestgefaelle, 2));
  s += "\u00a0‰";
  MindestgefaelleJeNennweite(s, regeln, z);
  s += ", Fließgeschwindigkeit vges bei Qgesamt höchstens ";
  zahl(Grenzwert(regeln.hoechstgeschwindigkeit, 1));
  s += "\u00a0m/s, und bei Trockenwetter eine Fließgeschwindigkeit vtr von mindestens der "
       "Geschwindigkeit zur Selbstreinigung der Nennweite, zwischen den Stützstellen linear in "
       "der Nennweite gemittelt:</p>\n<table class=\"gebiet\">\n<tr><th>DN</th>";
  for (const Selbstreinigungspunkt& p : regeln.selbstreinigung) {
    s += "<td>";
    zahl(Grenzwert(p.dn, 0));
    s += "\u00a0mm</td>";
  }
  s += "</tr>\n<tr><th>v<sub>min</sub></th>";
  for (const Selbstreinigungspunkt& p : regeln.selbstreinigung) {
    s += "<td>";
    zahl(Grenzwert(p.v, 2));
    s += "\u00a0m/s</td>";
  }
  s += "</tr>\n</table>\n"
       "<p>Die Voreinstellung der Selbstreinigung ist die Tabelle des überholten Arbeitsblatts "
       "ATV-A 110 (1988) für kb = ";
  zahl("1.0");
  s += "\u00a0mm bei halber Füllung; die Werte der geltenden Ausgabe "
       "(DWA-A 110) sind nicht frei zugänglich. Die Grenzen können mit einer eigenen Regeldatei "
       "(<code>kanalplan regeln</code>, <code>--regeln DATEI</code>) gesetzt werden; dieses "
       "Dokument nennt die angewandten.</p>\n";
  if (satz.Nummer("szenarien") == 0) return;
  if (satz.projekt.fliesszeit) {
    s += "<p><strong>Szenarien.</strong> Ein Szenario ist dasselbe Fließzeitverfahren mit der "
         "Regenreihe aus KOSTRA-DWD einer anderen Wiederkehrzeit T, jeder Kanal aus seinen "
         "gespeicherten Eingaben und mit seinem gelegten Rohr neu gerechnet; es ist keine "
         "Simulation des Ereignisses. r15 und die Regenhäufigkeit n wirken in diesem Verfahren "
         "nicht.</p>\n";
    return;
  }
  s += "<p><strong>Szenarien.</strong> Ein Szenario ist dasselbe Zeitbeiwertverfahren mit einem "
       "anderen r15 oder einer anderen Regenhäufigkeit n, jeder Kanal aus seinen gespeicherten "
       "Eingaben neu gerechnet; es ist keine Simulation des Ereignisses. Mit einer "
       "Wiederkehrzeit aus KOSTRA-DWD steckt die Seltenheit im Regen selbst, daher gilt n = 1 "
       "für alle Klassen (Zeitbeiwert ";
  zahl("0.999");
  s += ").</p>\n";
}

}  // namespace kanalnetz::plan
