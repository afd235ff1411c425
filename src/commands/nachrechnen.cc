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
constexpr Befehlsoption Optionen[] = {
    {.option = Option::Bemessen,
     .hilfe = "ein Kanal, der überlastet oder kleiner als ein Zufluss ist,\n"
              "erhält die kleinste Nennweite der Reihe ab der größten seiner\n"
              "Zuflüsse, die bei seinem Gefälle reicht (nie eine kleinere als\n"
              "bisher); die Kanäle darunter rechnen damit weiter"},
    {.option = Option::Datei,
     .wert = "NEU",
     .hilfe = "als Projekt NEU speichern (NEU.SEQ und NEU.DAT)"},
    {.option = Option::Ersetzen, .hilfe = "NAME.SEQ und NAME.DAT ersetzen", .ersetzt = true},
    {.option = Option::Regeln,
     .wert = "DATEI",
     .hilfe = "die Grenzen der Prüfung aus der Datei (kanalplan regeln)"},
    {.option = Option::Verfahren,
     .wert = "V",
     .hilfe = "mit einem anderen Verfahren rechnen: zeitbeiwert, oder\n"
              "fliesszeit mit dem Regen aus KOSTRA-DWD (wie bei entwerfen);\n"
              "ohne Angabe das Verfahren des Projekts"},
    {.option = Option::Kostra, .wert = "QUELLE", .hilfe = "die KOSTRA-DWD-Tabellen der Dauern"},
    {.option = Option::Zelle, .wert = "INDEX_RC"},
    {.option = Option::Wiederkehrzeit, .wert = "JAHRE"},
    {.option = Option::Anlaufzeit,
     .wert = "MIN",
     .hilfe = "die Anlaufzeit vor der Fließzeit (5 min ohne Angabe)"},
};

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  const std::optional<std::string> datei = a.Wert(Option::Datei);
  if (datei && a.Hat(Option::Ersetzen)) return lauf.Falsch("Nur eines von -o und --ersetzen.");
  if (int code = lauf.EinProjekt(a)) return code;
  const std::string& name = a.namen.front();
  Regeln regeln;
  if (int code = lauf.RegelnLaden(a, regeln)) return code;
  bool verfahrenGegeben = false;
  std::optional<Fliesszeitverfahren> verfahren;
  if (int code = VerfahrenAusDemAufruf(lauf, a, verfahrenGegeben, verfahren)) return code;
  // With --ersetzen read and replaced under one lock: no other save lands
  // in between.
  if (int code = lauf.ProjektNehmen(a, name)) return code;

  std::string ziel = Basisname(name);
  if (datei) {
    if (datei->empty()) return lauf.Falsch("Der Projektname nach -o ist leer.");
    ziel = Basisname(*datei);
    if (NenntDasProjekt(ziel, name))
      return lauf.Falsch("-o nennt das Projekt selbst; zum Ersetzen --ersetzen angeben.");
  }
  // Another method named is the project's from now on, where it is saved.
  if (verfahrenGegeben) lauf.projekt().fliesszeit = verfahren;
  entwurf::Nachrechnung n = entwurf::Nachrechnen(lauf.projekt(), a.Hat(Option::Bemessen));
  if (!n.fehler.empty()) return lauf.Abgelehnt(n.fehler);
  const bool schreiben = datei || a.Hat(Option::Ersetzen);
  Projektersatz ersatz;
  if (schreiben) {
    if (datei)
      if (int code = lauf.ProjektSperren(ziel)) return code;
    // A new project takes the names and places of the old one with it; the
    // recompute changes no inflow, so --ersetzen writes the project's file
    // as it stands, only with the new pair recorded (one that cannot be
    // read stays as it is).
    const Register& r = lauf.Projektregister();
    Register stand;
    std::string grund;
    const bool standDa = !datei && RegisterLaden(ziel, stand, grund) == 0;
    ersatz = NeuesProjekt(ziel, lauf.projekt(),
                          datei && !r.leer() ? &r
                          : standDa          ? &stand
                                             : nullptr);
    if (int code = lauf.ErsatzPruefen(ersatz)) return code;
  }
  // The report is out before the files are replaced: one that cannot be
  // written leaves them as they were.
  const Register& r = lauf.Projektregister();
  const Pruefbericht pruefung =
      entwurf::NetzPruefen(lauf.projekt(), regeln, RegisterPruefen(r, lauf.projekt()),
                           Begruendungen(r, lauf.projekt()), Haltungsnamen(r));
  lauf.aus().standard += entwurf::Nachrechnungsbericht(n, pruefung);
  if (schreiben)
    if (int code = lauf.Ersetzen(ersatz)) return code;
  return pruefung.offen() > 0 ? 1 : 0;
}

}  // namespace

const Befehl BefehlNachrechnen = {
    "nachrechnen",
    "nachrechnen NAME [--bemessen] [-o NEU | --ersetzen] [--regeln DATEI]",
    "rechnet alle Kanäle in Fließrichtung neu",
    "Aufruf: kanalplan nachrechnen NAME [--bemessen] [-o NEU | --ersetzen] [--regeln DATEI]\n"
    "                              [--verfahren V [--kostra QUELLE --zelle INDEX_RC\n"
    "                               --T JAHRE --anlaufzeit MIN]]\n"
    "\n"
    "Rechnet jeden Kanal in Fließrichtung neu, jeden nach seinen Zuflüssen, aus seinen\n"
    "gespeicherten Eingaben (Zuflüsse, Länge, kb, Flächen, EW, Qsg, Gel_u, Js, DN, ohne\n"
    "Zufluss auch Gel_o und Rohr_o) mit den Formeln des Dialogs. So trägt eine\n"
    "Änderung oben oder an den Gebietswerten (r15, Psi, ...) bis zum Auslass durch.\n"
    "Ein Projekt des Fließzeitverfahrens wird mit diesem und seiner Regenreihe\n"
    "gerechnet (--verfahren wählt ein anderes).\n"
    "Gezeigt wird jede geänderte Größe und Höhe als alt → neu, dann die Befunde der\n"
    "Prüfung des Ergebnisses und eine Summe.\n"
    "\n",
    Optionen,
    18,
    "Ohne -o und --ersetzen wird nichts geschrieben.\n"
    "\n"
    "Rückgabewert: 0, 1 wenn ein Befund bleibt, der nicht begründet ist (etwa ein\n"
    "überlasteter Kanal), 2 bei einem Fehler (Zuflüsse, die keinen erfassten Kanal\n"
    "oder den Kanal selbst nennen, eine Schleife).\n",
    Projektzugriff::Lesen,
    KurzAbgelehnt,
    Ausfuehren,
};

}  // namespace kanalnetz::plan
