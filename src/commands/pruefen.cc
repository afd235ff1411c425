// kanalplan pruefen: the check of the whole network on standard output.
#include "commands/befehl.h"
#include "design/nachrechnung.h"
#include "network/pruefung.h"

namespace kanalnetz::plan {

namespace {

// The options refused with the command's own summary of what it takes.
constexpr Option KurzAbgelehnt[] = {Option::Datei,   Option::Dezimalpunkt, Option::Kanal,
                                    Option::Alle,    Option::AlleStellen,  Option::NeuBemessen,
                                    Option::Bericht, Option::Regeltreu};
constexpr Befehlsoption Optionen[] = {
    {.option = Option::Regeln,
     .wert = "DATEI",
     .hilfe = "die Grenzen der Datei statt der Voreinstellung (kanalplan regeln)"},
};

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (int code = lauf.EinProjekt(a)) return code;
  Regeln regeln;
  if (int code = lauf.RegelnLaden(a, regeln)) return code;
  if (int code = lauf.ProjektNehmen(a, a.namen.front())) return code;
  const Register& r = lauf.Projektregister();
  Pruefbericht bericht =
      entwurf::NetzPruefen(lauf.projekt(), regeln, RegisterPruefen(r, lauf.projekt()),
                           Begruendungen(r, lauf.projekt()), Haltungsnamen(r));
  lauf.aus().standard += bericht.text;
  return bericht.offen() > 0 ? 1 : 0;
}

}  // namespace

const Befehl BefehlPruefen = {
    "pruefen",
    "pruefen NAME [--regeln DATEI]",
    "prüft das ganze Netz",
    "Aufruf: kanalplan pruefen NAME [--regeln DATEI]\n"
    "\n"
    "Prüft das ganze Netz, eine Zeile je Befund mit der Kanalnummer:\n"
    "  Zuflüsse, die keinen erfassten Kanal oder den Kanal selbst nennen, eine\n"
    "  Schleife bilden oder einen Kanal mehrfach nennen (sein Abfluss zählt doppelt),\n"
    "  Summen (l_ges, EWges, Qsh_ges, Qsg_ges, Qr_ges), die nicht zu den Zuflüssen\n"
    "  passen, veraltete Werte (das Nachrechnen ergäbe andere; kanalplan nachrechnen),\n"
    "  negative EW oder Qsg, Qgesamt über Qvoll, eine kleinere Nennweite als die eines\n"
    "  Zuflusses, eine Sohle, die in Fließrichtung steigt, und die Bemessungsregeln:\n"
    "  Überdeckung unter null, unter der Mindest- oder über der Höchstüberdeckung,\n"
    "  Sohle tiefer als die Höchsttiefe, Gefälle unter dem Mindestgefälle der\n"
    "  Nennweite, vtr unter der Geschwindigkeit zur Selbstreinigung, vges über der\n"
    "  Höchstgeschwindigkeit.\n"
    "Hinweise (keine Befunde): eine Auslastung Qgesamt/Qvoll über 0.9, ein Qgesamt\n"
    "unter dem eines Zuflusses, EW anders als aus Flächen und Siedlungsdichten,\n"
    "nicht erfasste Kanalnummern und die Auslässe.\n"
    "\n",
    Optionen,
    18,
    "\n"
    "Ein Befund einer Bemessungsregel nennt ihren Kurznamen in eckigen Klammern;\n"
    "mit kanalplan begruenden begründet, steht er mit \"begründet: TEXT\" da.\n"
    "Rückgabewert: 0 ohne unbegründete Befunde, 1 mit solchen, 2 wenn das Projekt\n"
    "oder die Regeln nicht gelesen werden können.\n",
    Projektzugriff::Lesen,
    KurzAbgelehnt,
    Ausfuehren,
};

}  // namespace kanalnetz::plan
