// kanalplan isybau: the design and its results as an ISYBAU XML 2013 file,
// for the operator's stock data and the authority.
#include "exchange/isybau.h"

#include <algorithm>
#include <ctime>
#include <iterator>

#include "commands/befehl.h"
#include "commands/zusatzmodul.h"
#include "exchange/isybau_lesen.h"
#include "files/dateisystem.h"
#include "network/netz.h"

namespace kanalnetz::plan {

namespace {

constexpr Befehlsoption Optionen[] = {
    {.option = Option::Datei,
     .wert = "DATEI.xml",
     .hilfe = "in die Datei statt auf die Standardausgabe"},
    {.option = Option::Liegenschaft,
     .wert = "NR",
     .hilfe = "Liegenschaftsnummer (höchstens 20 Zeichen), sonst der\n"
              "Projektname"},
};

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
  if (int code = lauf.ProjektNehmen(a, name)) return code;
  lauf.VeraltetWarnen();
  IsybauOptionen o;
  o.projekt = Basisname(name);
  if (auto schraeg = o.projekt.rfind('/'); schraeg != std::string::npos)
    o.projekt.erase(0, schraeg + 1);
  o.liegenschaft = a.Wert(Option::Liegenschaft).value_or(o.projekt);
  o.datum = HeuteIso();
  o.programm = Version;
  IsybauErgebnis e = IsybauSchreiben(lauf.projekt(), lauf.Projektregister(), o);
  if (!e.fehler.empty()) return lauf.Abgelehnt(e.fehler);
  for (const std::string& h : e.hinweise) lauf.aus().fehler += "kanalplan: Hinweis: " + h + "\n";
  return lauf.Schreiben(a.Wert(Option::Datei), name, e.xml);
}

constexpr Befehlsoption LeseOptionen[] = {
    {.option = Option::Datei,
     .wert = "TABELLE.csv",
     .hilfe = "die Haltungen in die Datei statt auf die\n"
              "Standardausgabe"},
    {.option = Option::Schaechte, .wert = "SCHAECHTE.csv", .hilfe = "die Schächte in diese Datei"},
    {.option = Option::Art,
     .wert = "KM|KR|KS",
     .hilfe = "die Entwässerungsart der Haltungen, KM ohne Angabe"},
    {.option = Option::Auslass,
     .wert = "SCHACHT",
     .hilfe = "nur das Netz oberhalb dieses Auslasses (für eine\n"
              "Datei mit mehr als 200 Haltungen)"},
};

// The systems an ISYBAU file tells apart by Entwaesserungsart that the
// method can take: combined, storm and foul sewers in closed pipes.
constexpr std::string_view Arten[] = {"KM", "KR", "KS"};

int Lesen(Lauf& lauf, const Aufruf& a) {
  if (a.namen.size() != 1) return lauf.Falsch("isybau-lesen erwartet genau eine ISYBAU-Datei.");
  const std::string& datei = a.namen.front();
  const std::string art = a.Wert(Option::Art).value_or("KM");
  if (std::find(std::begin(Arten), std::end(Arten), art) == std::end(Arten))
    return lauf.Falsch("--art nimmt KM, KR oder KS, nicht \"" + art + "\".");
  const std::string auslass = a.Wert(Option::Auslass).value_or("");
  if (a.Hat(Option::Auslass) && auslass.empty())
    return lauf.Falsch("Nach --auslass fehlt der Name des Auslassschachts.");
  // The file is read in pieces, one object in memory at a time.
  Dateistrom strom;
  if (int nr = lauf.Oeffnen(datei, strom)) return lauf.NichtGelesen("Die Datei " + datei, nr);
  const Isybauquelle quelle{
      .lesen = [&strom](char* puffer, std::size_t n) { return strom.Lesen(puffer, n); },
      .vonVorn = [&strom] { return strom.VonVorn() == 0; },
  };
  std::string grund;
  const IsybauLesermodul* leser = Modul<IsybauLesermodul>("kanalplan_isybau_lesen", grund);
  if (!leser) return lauf.Fehler(grund);
  IsybauTabellen t = leser->lesen(quelle, art, auslass);
  if (strom.fehler()) return lauf.NichtGelesen("Die Datei " + datei, strom.fehler());
  if (!t.fehler.empty()) {
    for (std::string& f : t.fehler) f = datei + ": " + f;
    return lauf.Abgelehnt(t.fehler);
  }
  for (const std::string& h : t.hinweise) lauf.aus().fehler += "kanalplan: " + h + "\n";
  const std::optional<std::string> ziel = a.Wert(Option::Datei);
  const std::optional<std::string> schaechte = a.Wert(Option::Schaechte);
  if (!schaechte) return lauf.Schreiben(ziel, "", t.haltungen);
  if (!ziel) {
    lauf.aus().standard += t.haltungen;
    return lauf.Schreiben("", {{*schaechte, t.schaechte}});
  }
  if (*ziel == *schaechte || DieselbeDatei(*ziel, *schaechte))
    return lauf.Falsch("-o und --schaechte nennen dieselbe Datei.");
  return lauf.Schreiben("", {{*ziel, t.haltungen}, {*schaechte, t.schaechte}});
}

}  // namespace

const Befehl BefehlIsybauLesen = {
    "isybau-lesen",
    "isybau-lesen DATEI.xml [-o TABELLE.csv]",
    "ISYBAU-XML-Bestandsdaten als Entwurfstabellen",
    "Aufruf: kanalplan isybau-lesen DATEI.xml [-o TABELLE.csv] [--schaechte SCHAECHTE.csv]\n"
    "                            [--art KM] [--auslass SCHACHT]\n"
    "\n"
    "Liest Stammdaten im ISYBAU-Austauschformat XML-2013 (ab 2017 noch nicht) und\n"
    "schreibt die Tabellen für kanalplan entwerfen: die Haltungen (KantenTyp 0) der\n"
    "Entwässerungsart --art (KM Mischwasser, KR Regenwasser, KS Schmutzwasser) mit\n"
    "Haltung, Schacht_oben, Schacht_unten, Laenge, Material, DN (Profilbreite), Gel_o\n"
    "und Gel_u (Deckel DMP, bei Bauwerken SBD), Rohr_o (Sohle + DN, wo nicht Vorschlag),\n"
    "Js (aus den Sohlhöhen) und kb (aus den Hydraulikdaten), dazu leere Spalten für\n"
    "Flächen, EW und Qsg; und mit --schaechte die Schächte mit Koordinaten und Deckel.\n"
    "Anschlussleitungen, Rinnen, Gerinne und andere Entwässerungsarten werden\n"
    "ausgelassen und gezählt. Eine Datei mit mehr als 200 Haltungen liest --auslass\n"
    "SCHACHT als das Netz oberhalb dieses Auslasses; ohne --auslass nennt die\n"
    "Ablehnung jeden Auslass mit den Haltungen oberhalb.\n"
    "\n",
    LeseOptionen,
    28,
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler (etwa ein Profil, das kein Kreis ist,\n"
    "eine Verzweigung, eine Schleife, mehr als drei Zuflüsse an einem Schacht oder\n"
    "mehr als 200 Haltungen: das Objekt wird genannt).\n",
    Projektzugriff::Keiner,
    {},
    Lesen,
};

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
    "\n",
    Optionen,
    23,
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler (etwa ein Name, der länger ist, als\n"
    "ISYBAU erlaubt: er wird genannt, nie gekürzt).\n",
    Projektzugriff::Lesen,
    {},
    Ausfuehren,
};

}  // namespace kanalnetz::plan
