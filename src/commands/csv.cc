// kanalplan csv: every reach as a table for spreadsheets.
#include "commands/befehl.h"
#include "tables/tabelle.h"

namespace kanalnetz::plan {

namespace {

constexpr Option Optionen[] = {Option::Datei, Option::Dezimalpunkt, Option::AlleStellen,
                               Option::Schaechte};

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (int code = lauf.EinProjekt(a)) return code;
  const std::string& name = a.namen.front();
  if (int code = lauf.ProjektOeffnen(name)) return code;
  lauf.VeraltetWarnen();
  const bool punkt = a.Hat(Option::Dezimalpunkt);
  std::string kanaele = CsvInhalt(lauf.projekt(), punkt, a.Hat(Option::AlleStellen), &lauf.Projektregister());
  const std::optional<std::string> schaechte = a.Wert(Option::Schaechte);
  if (!schaechte) return lauf.Schreiben(a.Wert(Option::Datei), name, kanaele);
  // The manhole table beside the reaches: both files replaced together.
  if (int code = lauf.Ziel(*schaechte, "--schaechte", name)) return code;
  std::string schachttext = SchachtCsv(lauf.Projektregister(), punkt);
  if (!a.Wert(Option::Datei)) {
    lauf.aus().standard += kanaele;
    return lauf.Schreiben(name, {{*schaechte, std::move(schachttext)}});
  }
  return lauf.Schreiben(
      name, {{*a.Wert(Option::Datei), std::move(kanaele)}, {*schaechte, std::move(schachttext)}});
}

}  // namespace

const Befehl BefehlCsv = {
    "csv",
    "csv NAME [-o DATEI] [--dezimalpunkt] [--schaechte DATEI]",
    "alle Kanäle als Tabelle (CSV)",
    "Aufruf: kanalplan csv NAME [-o DATEI] [--dezimalpunkt] [--alle-stellen]\n"
    "                      [--schaechte DATEI]\n"
    "\n"
    "Schreibt eine Zeile je Kanal mit allen gespeicherten Werten und den abgeleiteten\n"
    "Werten des Berichts, in l/s, mm, ‰ und m, mit einer Kopfzeile samt Einheiten.\n"
    "UTF-8, Zeilenende CR LF, Felder nach RFC 4180.\n"
    "\n"
    "  -o DATEI        in die Datei statt auf die Standardausgabe\n"
    "  --dezimalpunkt  Trennzeichen \",\" und Dezimalpunkt statt \";\" und Dezimalkomma\n"
    "  --alle-stellen  jeder Wert mit so vielen Stellen, dass die Tabelle mit\n"
    "                  kanalplan entwerfen genau die gespeicherten Werte ergibt\n"
    "  --schaechte DATEI  auch die Schächte (Schacht, Rechtswert, Hochwert, Deckel)\n"
    "                  in die Datei, wie entwerfen --schaechte sie liest\n"
    "\n"
    "Hat das Projekt Namen (kanalplan entwerfen mit Haltung, Schacht_oben,\n"
    "Schacht_unten oder Material), folgen diese Spalten den Werten.\n"
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler.\n",
    Optionen,
    nullptr,
    {},
    Ausfuehren,
};

}  // namespace kanalnetz::plan
