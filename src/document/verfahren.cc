#include "document/kapitel.h"

namespace kanalnetz::plan {

void KapitelVerfahren(std::string& s) {
  s +=
      "<p>Jeder Kanal ist für seinen Bemessungsabfluss Qgesamt = Qtr + maxQr bemessen. Der "
      "Trockenwetterabfluss Qtr ist die Summe des häuslichen Schmutzwassers (Einwohner mal qsh = "
      "ws / qhh / 3600) und des gewerblichen Schmutzwassers aller Flächen oberhalb. Der "
      "Regenabfluss der eigenen Fläche ist r15 mal die Summe der Flächen mal ihrem Abflussbeiwert "
      "Psi; der maßgebende Regenabfluss maxQr ist der aufsummierte Regenabfluss Qr.ges mal dem "
      "Zeitbeiwert nach Reinhold für den 15-Minuten-Regen, Phi = (n<sup>−1/4</sup> − 0.369) · "
      "38/24, gemittelt über die eigenen Flächen des Kanals nach ihrer Größe.</p>\n"
      "<p>Die Leistung bei Vollfüllung folgt aus der Formel von Prandtl-Colebrook mit der "
      "betrieblichen Rauheit kb des Kanals und der kinematischen Zähigkeit ν = 1.31 · "
      "10<sup>−6</sup> "
      "m²/s: v<sub>voll</sub> = −2 · lg(2.51 ν / (DN · √(2g · DN · Js)) + kb / (3.71 · DN)) · √(2g "
      "· "
      "DN "
      "· Js) und Q<sub>voll</sub> = π · DN² / 4 · v<sub>voll</sub>. Die Nennweite ist die kleinste "
      "der Reihe 300 bis 2000 mm, deren Vollfüllung Qgesamt abführt, sofern nicht eine andere "
      "gewählt wurde. Wassertiefe und Geschwindigkeit bei Teilfüllung (htr, vtr für Qtr; hges, "
      "vges für Qgesamt) sind durch Intervallhalbierung über die Füllhöhe bestimmt, bis der "
      "Abfluss "
      "auf 0.1 % stimmt; die Geschwindigkeit folgt dabei aus dem Verhältnis der hydraulischen "
      "Radien von Teil- und Vollfüllung hoch 0.625.</p>\n"
      "<p><strong>Grenzen.</strong> Ein Kanal übernimmt die Summen seiner Zuflüsse so, wie sie "
      "standen, als er bemessen wurde. Wird ein Kanal oberhalb später geändert, bleiben die Kanäle "
      "unterhalb unverändert, bis sie erneut berechnet werden; <code>kanalplan nachrechnen</code> "
      "trägt Änderungen nach unten weiter. Summen, die nicht mehr zu den Zuflüssen passen, nennt "
      "die Prüfung (Kapitel 4) als Befund.</p>\n";
}

}  // namespace kanalnetz::plan
