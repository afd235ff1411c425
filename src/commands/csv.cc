// kanalplan csv: every reach as a table for spreadsheets.
#include "commands/befehl.h"
#include "tables/tabelle.h"

namespace kanalnetz::plan {

namespace {

constexpr Option Optionen[] = {Option::Datei, Option::Dezimalpunkt, Option::AlleStellen};

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (int code = lauf.EinProjekt(a)) return code;
  const std::string& name = a.namen.front();
  if (int code = lauf.ProjektOeffnen(name)) return code;
  lauf.VeraltetWarnen();
  return lauf.Schreiben(a.Wert(Option::Datei), name,
                        CsvInhalt(a.Hat(Option::Dezimalpunkt), a.Hat(Option::AlleStellen)));
}

}  // namespace

const Befehl BefehlCsv = {
    "csv",
    "csv NAME [-o DATEI] [--dezimalpunkt]",
    "alle Kanäle als Tabelle (CSV)",
    "Aufruf: kanalplan csv NAME [-o DATEI] [--dezimalpunkt] [--alle-stellen]\n"
    "\n"
    "Schreibt eine Zeile je Kanal mit allen gespeicherten Werten und den abgeleiteten\n"
    "Werten des Berichts, in l/s, mm, ‰ und m, mit einer Kopfzeile samt Einheiten.\n"
    "UTF-8, Zeilenende CR LF, Felder nach RFC 4180.\n"
    "\n"
    "  -o DATEI        in die Datei statt auf die Standardausgabe\n"
    "  --dezimalpunkt  Trennzeichen \",\" und Dezimalpunkt statt \";\" und Dezimalkomma\n"
    "  --alle-stellen  jeder Wert mit so vielen Stellen, dass die Tabelle mit\n"
    "                  kanalplan entwerfen genau die gespeicherten Werte ergibt\n"
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler.\n",
    Optionen,
    nullptr,
    {},
    Ausfuehren,
};

}  // namespace kanalnetz::plan
