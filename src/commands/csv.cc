// kanalplan csv: every reach as a table for spreadsheets.
#include "commands/befehl.h"
#include "tables/tabelle.h"

namespace kanalnetz::plan {

namespace {

constexpr Befehlsoption Optionen[] = {
    {.option = Option::Datei,
     .wert = "DATEI",
     .hilfe = "in die Datei statt auf die Standardausgabe"},
    {.option = Option::Dezimalpunkt,
     .hilfe = "Trennzeichen \",\" und Dezimalpunkt statt \";\" und Dezimalkomma"},
    {.option = Option::AlleStellen,
     .hilfe = "jeder Wert mit so vielen Stellen, dass die Tabelle mit\n"
              "kanalplan entwerfen genau die gespeicherten Werte ergibt"},
    {.option = Option::Schaechte,
     .wert = "DATEI",
     .hilfe = "auch die Schächte (Schacht, Rechtswert, Hochwert, Deckel)\n"
              "in die Datei, wie entwerfen --schaechte sie liest"},
};

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (int code = lauf.EinProjekt(a)) return code;
  const std::string& name = a.namen.front();
  if (int code = lauf.ProjektNehmen(a, name)) return code;
  lauf.VeraltetWarnen();
  const bool punkt = a.Hat(Option::Dezimalpunkt);
  std::string kanaele =
      CsvInhalt(lauf.projekt(), punkt, a.Hat(Option::AlleStellen), &lauf.Projektregister());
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
    "\n",
    Optionen,
    18,
    "\n"
    "Hat das Projekt Namen (kanalplan entwerfen mit Haltung, Schacht_oben,\n"
    "Schacht_unten oder Material), folgen diese Spalten den Werten.\n"
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler.\n",
    Projektzugriff::Lesen,
    {},
    Ausfuehren,
};

}  // namespace kanalnetz::plan
