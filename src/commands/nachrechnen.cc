// kanalplan nachrechnen: the saved network computed again in flow order;
// saved as another project with -o, over its own work files with
// --ersetzen, both replaced together or not at all, and not at all without
// either.
#include "commands/befehl.h"
#include "design/nachrechnung.h"
#include "files/arbeitsdateien.h"
#include "network/netz.h"

namespace kanalnetz::plan {

namespace {

// The options refused with the command's own summary of what it takes.
constexpr Option KurzAbgelehnt[] = {Option::Dezimalpunkt, Option::Kanal, Option::Alle,
                                    Option::AlleStellen};
constexpr Option Optionen[] = {Option::Datei, Option::Bemessen, Option::Ersetzen};

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  const std::optional<std::string> datei = a.Wert(Option::Datei);
  if (datei && a.Hat(Option::Ersetzen)) return lauf.Falsch("Nur eines von -o und --ersetzen.");
  if (int code = lauf.EinProjekt(a)) return code;
  const std::string& name = a.namen.front();
  if (int code = lauf.ProjektOeffnen(name)) return code;

  std::string ziel = Basisname(name);
  if (datei) {
    if (datei->empty()) return lauf.Falsch("Der Projektname nach -o ist leer.");
    ziel = Basisname(*datei);
    for (const char* endung : {".SEQ", ".DAT"})
      if (ziel == Basisname(name) || DieselbeDatei(ziel + endung, Basisname(name) + endung))
        return lauf.Falsch("-o nennt das Projekt selbst; zum Ersetzen --ersetzen angeben.");
  }
  entwurf::Nachrechnung n = entwurf::Nachrechnen(a.Hat(Option::Bemessen));
  if (!n.fehler.empty()) return lauf.Abgelehnt(n.fehler);
  if (datei || a.Hat(Option::Ersetzen)) {
    if (int nr = DateienErsetzen(Arbeitsdateien(ziel))) return lauf.NichtGeschrieben(ziel, nr);
  }
  lauf.aus().standard += n.text;
  return n.ueberlastet > 0 ? 1 : 0;
}

}  // namespace

const Befehl BefehlNachrechnen = {
    "nachrechnen",
    "nachrechnen NAME [--bemessen] [-o NEU | --ersetzen]",
    "rechnet alle Kanäle in Fließrichtung neu",
    "Aufruf: kanalplan nachrechnen NAME [--bemessen] [-o NEU | --ersetzen]\n"
    "\n"
    "Rechnet jeden Kanal in Fließrichtung neu, jeden nach seinen Zuflüssen, aus seinen\n"
    "gespeicherten Eingaben (Zuflüsse, Länge, kb, Flächen, EW, Qsg, Gel_u, Js, DN, ohne\n"
    "Zufluss auch Gel_o und Rohr_o) mit den Formeln des Dialogs. So trägt eine\n"
    "Änderung oben oder an den Gebietswerten (r15, Psi, ...) bis zum Auslass durch.\n"
    "Gezeigt wird jede geänderte Größe als alt → neu, dann eine Summe.\n"
    "\n"
    "  --bemessen  ein überlasteter Kanal erhält die kleinste Nennweite der Reihe, die\n"
    "              bei seinem Gefälle reicht (nie eine kleinere als bisher)\n"
    "  -o NEU      als Projekt NEU speichern (NEU.SEQ und NEU.DAT)\n"
    "  --ersetzen  NAME.SEQ und NAME.DAT ersetzen\n"
    "Ohne -o und --ersetzen wird nichts geschrieben.\n"
    "\n"
    "Rückgabewert: 0, 1 wenn überlastete Kanäle bleiben, 2 bei einem Fehler (Zuflüsse,\n"
    "die keinen erfassten Kanal oder den Kanal selbst nennen, eine Schleife).\n",
    Optionen,
    "nachrechnen kennt nur --bemessen, -o, --ersetzen und --help.",
    KurzAbgelehnt,
    Ausfuehren,
};

}  // namespace kanalnetz::plan
