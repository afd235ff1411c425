// kanalplan isybau: the design and its results as an ISYBAU XML 2013 file,
// for the operator's stock data and the authority.
#include "exchange/isybau.h"

#include <ctime>

#include "commands/befehl.h"
#include "network/netz.h"

namespace kanalnetz::plan {

namespace {

constexpr Option Optionen[] = {Option::Datei, Option::Liegenschaft};

std::string HeuteIso() {
  const std::time_t jetzt = std::time(nullptr);
  std::tm t{};
  ::localtime_r(&jetzt, &t);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &t);
  return text;
}

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (int code = lauf.EinProjekt(a)) return code;
  const std::string& name = a.namen.front();
  if (int code = lauf.ProjektOeffnen(name)) return code;
  lauf.VeraltetWarnen();
  IsybauOptionen o;
  o.projekt = Basisname(name);
  if (auto schraeg = o.projekt.rfind('/'); schraeg != std::string::npos)
    o.projekt.erase(0, schraeg + 1);
  o.liegenschaft = a.Wert(Option::Liegenschaft).value_or(o.projekt);
  o.datum = HeuteIso();
  o.programm = Version;
  IsybauErgebnis e = IsybauSchreiben(lauf.Projektregister(), o);
  if (!e.fehler.empty()) return lauf.Abgelehnt(e.fehler);
  for (const std::string& h : e.hinweise) lauf.aus().fehler += "kanalplan: Hinweis: " + h + "\n";
  return lauf.Schreiben(a.Wert(Option::Datei), name, e.xml);
}

}  // namespace

const Befehl BefehlIsybau = {
    "isybau",
    "isybau NAME [-o DATEI.xml]",
    "Entwurf und Ergebnisse als ISYBAU-XML 2013",
    "Aufruf: kanalplan isybau NAME [-o DATEI.xml] [--liegenschaft NR]\n"
    "\n"
    "Schreibt das Netz im ISYBAU-Austauschformat XML-2013 (Formatversion 2013-02),\n"
    "gültig nach dem amtlichen Schema: Stammdaten (jeder Schacht mit Tiefe, Deckel-\n"
    "und Sohlhöhe und, wo das Projekt sie hat, Koordinaten; jede Haltung mit Zu- und\n"
    "Ablaufschacht, Sohlhöhen, Länge, Material und Kreisprofil; Entwässerungsart KM)\n"
    "und Hydraulikdaten (Rechennetz mit kb nach Prandtl-Colebrook, Flächen je\n"
    "Abflussklasse, Ergebnisse des Zeitbeiwertverfahrens je Haltung). Ohne\n"
    "Schachtnamen im Projekt werden sie aus den Kanalnummern gebildet (S7, A7 für\n"
    "den Auslass von Kanal 7); das steht dann auf der Standardfehlerausgabe.\n"
    "\n"
    "  -o DATEI.xml         in die Datei statt auf die Standardausgabe\n"
    "  --liegenschaft NR    Liegenschaftsnummer (höchstens 20 Zeichen), sonst der\n"
    "                       Projektname\n"
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler (etwa ein Name, der länger ist, als\n"
    "ISYBAU erlaubt: er wird genannt, nie gekürzt).\n",
    Optionen,
    nullptr,
    {},
    Ausfuehren,
};

}  // namespace kanalnetz::plan
