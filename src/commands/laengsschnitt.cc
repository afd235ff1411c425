// kanalplan laengsschnitt: the longitudinal section along a main path, or
// every section of the network, each in a file of its own.
#include "drawing/laengsschnitt.h"

#include <cctype>

#include "commands/befehl.h"
#include "network/netz.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

constexpr Befehlsoption Optionen[] = {
    {.option = Option::Kanal, .wert = "N", .hilfe = "der unterste Kanal des Längsschnitts"},
    {.option = Option::Alle,
     .hilfe = "jeder Kanal in genau einem Längsschnitt: zuerst der Hauptstrang\n"
              "zu jedem Auslass, dann für jeden übrigen Kanal der Hauptstrang,\n"
              "der an dem Kanal endet, wo er in einen gezeichneten mündet;\n"
              "braucht -o DATEI und schreibt je Längsschnitt eine Datei, benannt\n"
              "nach seinem untersten Kanal (DATEI-7.svg, ...; ein .svg am Ende\n"
              "von DATEI entfällt)"},
    {.option = Option::Datei,
     .wert = "DATEI",
     .hilfe = "in die Datei statt auf die Standardausgabe"},
    {.option = Option::Dezimalpunkt,
     .hilfe = "Zahlen mit Dezimalpunkt statt Dezimalkomma",
     .spalte = 23},
    {.option = Option::Hoehensystem,
     .wert = "NAME",
     .hilfe = "Höhen in m ü. NAME statt m ü. NHN (etwa NN)",
     .spalte = 23},
};

// Every section of the network, each in the file named after its last
// reach: DATEI less a trailing ".svg" (any case), "-", the number, ".svg".
int AlleLaengsschnitte(Lauf& lauf, const std::string& datei, const std::string& name,
                       const LaengsschnittOptionen& optionen) {
  if (datei.empty()) return lauf.Falsch("Der Dateiname nach -o ist leer.");
  std::string stamm = datei;
  if (stamm.size() >= 4) {
    std::string endung = stamm.substr(stamm.size() - 4);
    for (char& c : endung) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (endung == ".svg") stamm.resize(stamm.size() - 4);
  }
  std::vector<NeueDatei> dateien;
  for (const std::vector<int>& abschnitt : Abschnitte(lauf.projekt())) {
    std::string svg, grund;
    if (!LaengsschnittSvg(lauf.projekt(), abschnitt, Basisname(name), svg, grund, optionen))
      return lauf.Fehler(grund);
    dateien.push_back({stamm + "-" + Ganz(abschnitt.back()) + ".svg", std::move(svg)});
  }
  if (dateien.empty()) return lauf.Fehler("Das Projekt hat keinen erfassten Kanal.");
  return lauf.Schreiben(name, dateien);
}

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  const std::optional<std::string> datei = a.Wert(Option::Datei);
  const std::optional<std::string> kanal = a.Wert(Option::Kanal);
  const bool alle = a.Hat(Option::Alle);
  if (alle && kanal) return lauf.Falsch("--alle und --kanal schließen einander aus.");
  if (alle && !datei)
    return lauf.Falsch("--alle braucht -o DATEI: jeder Längsschnitt kommt in eine eigene Datei.");
  if (int code = lauf.EinProjekt(a)) return code;
  LaengsschnittOptionen optionen;
  if (int code = lauf.Zahlform(a, optionen.zahlen)) return code;
  const std::string& name = a.namen.front();
  if (int code = lauf.ProjektNehmen(a, name)) return code;
  lauf.VeraltetWarnen();
  optionen.namen = &lauf.Projektregister();
  if (alle) return AlleLaengsschnitte(lauf, *datei, name, optionen);

  int ende = 0;
  if (kanal) {
    auto nummer = LiesGanzzahl(*kanal);
    if (!nummer) return lauf.Falsch("--kanal braucht eine Kanalnummer, nicht \"" + *kanal + "\".");
    if (!Erfasst(lauf.projekt(), *nummer))
      return lauf.Fehler("Kanal " + Ganz(*nummer) + " ist kein erfasster Kanal des Projekts.");
    ende = *nummer;
  } else {
    std::vector<int> auslaesse = Auslaesse(lauf.projekt());
    if (auslaesse.empty())
      return lauf.Fehler(Kanalzahl(lauf.projekt()) == 0 || Schleifen(lauf.projekt()).empty()
                             ? "Das Projekt hat keinen erfassten Kanal."
                             : "Das Projekt hat keinen Auslass; bitte --kanal angeben.");
    ende = auslaesse.back();
  }
  std::string svg, grund;
  if (!LaengsschnittSvg(lauf.projekt(), Hauptstrang(lauf.projekt(), ende), Basisname(name), svg,
                        grund, optionen))
    return lauf.Fehler(grund);
  return lauf.Schreiben(datei, name, svg);
}

}  // namespace

const Befehl BefehlLaengsschnitt = {
    "laengsschnitt",
    "laengsschnitt NAME [--kanal N | --alle] [-o DATEI]\n"
    "        [--dezimalpunkt] [--hoehensystem NAME]",
    "Längsschnitt als SVG-Zeichnung",
    "Aufruf: kanalplan laengsschnitt NAME [--kanal N | --alle] [-o DATEI] [--dezimalpunkt]\n"
    "                                [--hoehensystem NAME]\n"
    "\n"
    "Zeichnet den Längsschnitt (SVG) entlang des Hauptstrangs, der an Kanal N endet:\n"
    "von N aufwärts jeweils über den Zufluss mit der größten Gesamtlänge l_ges bis\n"
    "zu einem Kanal ohne Zufluss. Ohne --kanal endet er am Auslass mit der höchsten\n"
    "Nummer.\n"
    "\n",
    Optionen,
    14,
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler.\n",
    Projektzugriff::Lesen,
    {},
    Ausfuehren,
};

}  // namespace kanalnetz::plan
