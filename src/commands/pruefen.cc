// kanalplan pruefen: the check of the whole network on standard output.
#include "commands/befehl.h"
#include "network/pruefung.h"

namespace kanalnetz::plan {

namespace {

// The options refused with the command's own summary of what it takes.
constexpr Option KurzAbgelehnt[] = {Option::Datei,  Option::Dezimalpunkt, Option::Kanal,
                                    Option::Alle,   Option::AlleStellen,  Option::NeuBemessen,
                                    Option::Bericht};

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (int code = lauf.EinProjekt(a)) return code;
  if (int code = lauf.ProjektOeffnen(a.namen.front())) return code;
  Pruefbericht bericht = Pruefen();
  lauf.aus().standard += bericht.text;
  return bericht.befunde() > 0 ? 1 : 0;
}

}  // namespace

const Befehl BefehlPruefen = {
    "pruefen",
    "pruefen NAME",
    "prüft das ganze Netz",
    "Aufruf: kanalplan pruefen NAME\n"
    "\n"
    "Prüft das ganze Netz, eine Zeile je Befund mit der Kanalnummer:\n"
    "  Summen (l_ges, EWges, Qsh_ges, Qsg_ges, Qr_ges), die nicht zu den Zuflüssen passen,\n"
    "  Qgesamt über Qvoll, eine kleinere Nennweite als die eines Zuflusses,\n"
    "  eine Sohle, die in Fließrichtung steigt, eine Überdeckung unter null,\n"
    "  Zuflüsse, die keinen erfassten Kanal oder den Kanal selbst nennen oder eine\n"
    "  Schleife bilden.\n"
    "Hinweise (keine Befunde): eine Auslastung Qgesamt/Qvoll über 0.9, mehrfach\n"
    "genannte Zuflüsse, nicht erfasste Kanalnummern und die Auslässe.\n"
    "\n"
    "Rückgabewert: 0 ohne Befunde, 1 mit Befunden, 2 wenn das Projekt nicht\n"
    "gelesen werden kann.\n",
    {},
    "pruefen kennt keine Optionen außer --help.",
    KurzAbgelehnt,
    Ausfuehren,
};

}  // namespace kanalnetz::plan
