// kanalplan regeln: the design rules the checks apply, as a rules file: the
// shipped defaults with their sources, or a user's file as read.
#include "rules/regeln.h"

#include "commands/befehl.h"

namespace kanalnetz::plan {

namespace {

constexpr Befehlsoption Optionen[] = {
    {.option = Option::Regeln,
     .wert = "DATEI",
     .hilfe = "die Datei prüfen und die Regeln schreiben, wie sie gelten"},
};

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (!a.namen.empty())
    return lauf.Falsch("regeln nimmt keinen Namen: \"" + a.namen.front() + "\" ist zu viel.");
  const std::optional<std::string> datei = a.Wert(Option::Regeln);
  if (!datei) {
    lauf.aus().standard += StandardRegelnText();
    return 0;
  }
  Regeln regeln;
  if (int code = lauf.RegelnLaden(a, regeln)) return code;
  lauf.aus().standard +=
      "# Bemessungsregeln aus " + *datei + ", wie kanalplan sie anwendet\n" + RegelnText(regeln);
  return 0;
}

}  // namespace

const Befehl BefehlRegeln = {
    "regeln",
    "regeln [--regeln DATEI]",
    "die Bemessungsregeln der Prüfung",
    "Aufruf: kanalplan regeln [--regeln DATEI]\n"
    "\n"
    "Schreibt die voreingestellten Bemessungsregeln als Regeldatei mit ihren Quellen:\n"
    "Mindest- und Höchstüberdeckung, Höchsttiefe der Sohle, Mindestgefälle (auch je\n"
    "Nennweite, 1 : DN), Höchstgeschwindigkeit bei Qgesamt und die\n"
    "Mindestgeschwindigkeit zur Selbstreinigung bei Trockenwetter je Nennweite. Eine geänderte "
    "Kopie gilt mit --regeln DATEI für pruefen, entwerfen,\n"
    "nachrechnen und bericht.\n"
    "\n",
    Optionen,
    18,
    "\n"
    "Rückgabewert: 0, oder 2, wenn die Datei keine Regeldatei ist (mit Zeile und Grund).\n",
    Projektzugriff::Keiner,
    {},
    Ausfuehren,
};

}  // namespace kanalnetz::plan
