// kanalplan entwerfen: the network of a table designed on the area-wide
// values of NAME (or of a new project), saved as kanalnetz saves.
#include "area/allgemein.h"
#include "commands/befehl.h"
#include "console/fehler.h"
#include "design/nachrechnung.h"
#include "exchange/isybau.h"
#include "files/arbeitsdateien.h"
#include "network/netz.h"
#include "project/projekt.h"
#include "project/zahlen.h"
#include "register/projektdatei.h"
#include "tables/csv.h"
#include "tables/entwurfstabelle.h"

namespace kanalnetz::plan {

namespace {

// The options refused with the command's own summary of what it takes.
constexpr Option KurzAbgelehnt[] = {Option::Datei, Option::Dezimalpunkt, Option::Kanal,
                                    Option::Alle, Option::AlleStellen};
constexpr Befehlsoption Optionen[] = {
    {.option = Option::NeuBemessen,
     .hilfe = "Js und DN der Tabelle übergehen: vorgeschlagenes Gefälle\n"
              "und kleinste Nennweite der Reihe"},
    {.option = Option::Regeltreu,
     .hilfe = "die Suche der Nennweite beginnt bei der größten Nennweite der\n"
              "Zuflüsse, so wird kein Kanal kleiner als ein Zufluss, und legt\n"
              "jede Nennweite mindestens mit ihrem Mindestgefälle der Regeln\n"
              "(das Gelände gibt ein kleineres vor: der Kanal liegt tiefer)"},
    {.option = Option::Verfahren,
     .wert = "V",
     .hilfe = "zeitbeiwert (ohne Angabe): Regenabfluss mit dem Zeitbeiwert\n"
              "wie im Dialog; fliesszeit: Fließzeitverfahren mit dem Regen\n"
              "r(D, T) der Dauer D = Anlaufzeit + Fließzeit aus KOSTRA-DWD"},
    {.option = Option::Kostra,
     .wert = "QUELLE",
     .hilfe = "die KOSTRA-DWD-Tabellen der Dauern: ein Verzeichnis\n"
              "(*KOSTRA*.csv), Dateien mit \",\" getrennt oder eine Tabelle mit\n"
              "der Spalte D; mit --zelle INDEX_RC und --T JAHRE"},
    {.option = Option::Zelle, .wert = "INDEX_RC"},
    {.option = Option::Wiederkehrzeit, .wert = "JAHRE"},
    {.option = Option::Anlaufzeit,
     .wert = "MIN",
     .hilfe = "die Anlaufzeit vor der Fließzeit (5 min ohne Angabe)"},
    {.option = Option::Bericht, .hilfe = "auch den Bericht NAME.TXT schreiben"},
    {.option = Option::Regeln,
     .wert = "DATEI",
     .hilfe = "die Grenzen der Prüfung aus der Datei (kanalplan regeln)"},
    {.option = Option::Schaechte,
     .wert = "DATEI",
     .hilfe = "die Tabelle der Schächte (Schacht, Rechtswert, Hochwert,\n"
              "Deckel), wie csv --schaechte sie schreibt; ohne bleiben die\n"
              "Schächte des Projekts"},
    {.option = Option::Epsg,
     .wert = "CODE",
     .hilfe = "der Lagebezug der Koordinaten als EPSG-Code (etwa 25832 für\n"
              "ETRS89 / UTM 32N); ohne bleibt der des Projekts"},
};

// A table file read whole, within the size of any table; one saved in
// Windows-1252 turned into UTF-8, with a note on standard error.
int TabelleLesen(Lauf& lauf, const std::string& name, std::string& text) {
  if (int nr = lauf.Lesen(name, text, TabelleHoechstens + 1))
    return lauf.NichtGelesen("Die Tabelle " + name, nr);
  if (text.size() > TabelleHoechstens)
    return lauf.Fehler("Die Tabelle " + name + " ist größer als " +
                       std::to_string(TabelleHoechstens >> 20) +
                       " MiB; so groß ist keine Entwurfstabelle.");
  if (Windows1252Lesen(text))
    lauf.aus().fehler += "kanalplan: Hinweis: Die Tabelle " + name +
                         " ist nicht in UTF-8 gespeichert; sie wird als Windows-1252 gelesen.\n";
  return 0;
}

// Both work files, the project's register and the report on request,
// replaced together or not at all.
int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (a.namen.size() < 2)
    return lauf.Falsch(a.namen.empty() ? "Der Projektname fehlt." : "Die Tabelle fehlt.");
  if (a.namen.size() > 2) return lauf.Falsch("Zu viele Namen: \"" + a.namen[2] + "\" ist zu viel.");
  const std::string& name = a.namen[0];
  const std::string& tabellenname = a.namen[1];
  Regeln regeln;
  if (int code = lauf.RegelnLaden(a, regeln)) return code;
  bool verfahrenGegeben = false;
  std::optional<Fliesszeitverfahren> verfahren;
  if (int code = VerfahrenAusDemAufruf(lauf, a, verfahrenGegeben, verfahren)) return code;
  std::string tabelle;
  if (int code = TabelleLesen(lauf, tabellenname, tabelle)) return code;
  // The manholes of a second table, read before anything is designed.
  std::optional<std::vector<Schacht>> schaechte;
  Schachtbezug bezug;
  if (std::optional<std::string> datei = a.Wert(Option::Schaechte)) {
    if (datei->empty()) return lauf.Falsch("Der Dateiname nach --schaechte ist leer.");
    std::string text;
    if (int code = TabelleLesen(lauf, *datei, text)) return code;
    schaechte.emplace();
    std::vector<std::string> zeilen;
    for (const Tabellenfehler& f : LiesSchachttabelle(text, *schaechte, &bezug))
      zeilen.push_back(*datei + ", " + Fehlerzeile(f));
    if (!zeilen.empty()) return lauf.Abgelehnt(zeilen);
  }
  std::optional<int> epsg;
  if (int code = EpsgAusDemAufruf(lauf, a, epsg)) return code;
  // The stock's reference system by its name: its code where it has one,
  // and --epsg must name that one.
  if (const Lagebezug* l = LagebezugNamens(bezug.lage)) {
    if (epsg && *epsg != l->epsg)
      return lauf.Falsch("--epsg " + std::to_string(*epsg) + " widerspricht dem Lagebezug " +
                         bezug.lage + " der Schachttabelle (EPSG:" + std::to_string(l->epsg) +
                         ").");
    epsg = l->epsg;
  }

  const std::string basis = Basisname(name);
  if (basis.empty()) return lauf.Falsch("Der Projektname ist leer.");
  // Read and replaced under one lock: no other save lands in between.
  if (int code = lauf.ProjektNehmen(a, basis)) return code;
  Projekt& p = lauf.projekt();
  GebietsVorgaben(p);
  if (ProjektVorhanden(basis))
    if (int nr = ProjektLaden(basis, p)) return lauf.NichtGelesen("Das Projekt " + basis, nr);

  // The names of the reaches come from the table; the rest of the project's
  // register (title page, reference system, manholes without a new table)
  // stays.
  Register register_;
  const bool registerDa = lauf.RegisterOeffnen(basis, register_, false);
  // The method is the call's: the time coefficient where none is named.
  p.fliesszeit = verfahren;
  // With a manhole table every manhole of the reach table must be one of it.
  entwurf::Entwurf entwurf =
      EntwurfAusTabelle(p, tabelle, a.Hat(Option::NeuBemessen), a.Hat(Option::Regeltreu),
                        &register_.kanaele, schaechte ? &*schaechte : nullptr, regeln);
  if (!entwurf.fehler.empty()) return lauf.Abgelehnt(entwurf.fehler);
  if (schaechte) register_.schaechte = std::move(*schaechte);
  if (epsg) {
    // A code given anew names the system; an earlier name stays only where
    // the table gives it again.
    register_.epsg = epsg;
    register_.lagebezug = bezug.lage;
  } else if (!bezug.lage.empty()) {
    register_.lagebezug = bezug.lage;
  }
  if (!bezug.hoehe.empty()) register_.hoehenbezug = bezug.hoehe;
  ZufluesseFesthalten(register_, p);
  Projektersatz ersatz =
      NeuesProjekt(basis, p, registerDa || !register_.leer() ? &register_ : nullptr);
  if (a.Hat(Option::Bericht)) ersatz.dateien.push_back({basis + ".TXT", BerichtInhalt(p)});
  if (int code = lauf.ErsatzPruefen(ersatz)) return code;
  // The report is out before the files are replaced: one that cannot be
  // written leaves the project as it was.
  std::vector<Befund> weitere = RegisterPruefen(register_, p);
  weitere.insert(weitere.end(), entwurf.befunde.begin(), entwurf.befunde.end());
  const Pruefbericht pruefung = entwurf::NetzPruefen(p, regeln, weitere,
                                                     Begruendungen(register_, p),
                                                     Haltungsnamen(register_));
  lauf.aus().standard += entwurf::Entwurfsbericht(p, entwurf, pruefung);
  if (int code = lauf.Ersetzen(ersatz)) return code;
  return pruefung.offen() > 0 ? 1 : 0;
}

}  // namespace

const Befehl BefehlEntwerfen = {
    "entwerfen",
    "entwerfen NAME TABELLE [--neu-bemessen] [--regeltreu]\n"
    "        [--verfahren V] [--bericht] [--regeln DATEI]",
    "bemisst das Netz einer Tabelle und\nschreibt NAME.SEQ und NAME.DAT",
    "Aufruf: kanalplan entwerfen NAME TABELLE [--neu-bemessen] [--regeltreu] [--bericht]\n"
    "                            [--regeln DATEI] [--schaechte DATEI] [--epsg CODE]\n"
    "                            [--verfahren fliesszeit --kostra QUELLE --zelle RC\n"
    "                             --T JAHRE [--anlaufzeit MIN]]\n"
    "\n"
    "Bemisst alle Kanäle der Tabelle (CSV wie von kanalplan csv, \";\" mit Dezimalkomma\n"
    "oder \",\" mit Dezimalpunkt) in Fließrichtung, jeden nach seinen Zuflüssen, und\n"
    "schreibt NAME.SEQ und NAME.DAT so, wie kanalnetz sie nach der Eingabe derselben\n"
    "Werte speichert. Die Gebietswerte kommen aus dem Projekt NAME, wenn es besteht,\n"
    "sonst sind es die eines neuen Projekts; seine Kanäle werden ersetzt.\n"
    "\n"
    "Spalten (Name vor \" [\", Groß- und Kleinschreibung gleich, Reihenfolge beliebig;\n"
    "Umlaute und Leerzeichen wie in \"Länge\" oder \"Zufluss 1\" gehen auch):\n"
    "  Kanal, Laenge, Fl2, Fl3, Fl4, Gel_u          nötig\n"
    "  Gel_o                                        nötig für Kanäle ohne Zufluss\n"
    "  Zufluss1..Zufluss3, AnzZufluesse, kb, EW, Qsg, Rohr_o, Js, DN\n"
    "                                               leer: der Vorschlag des Dialogs\n"
    "  Sohle_o (neben DN) statt Rohr_o; mit Zufluss ein Absturz, nie über dem Zufluss\n"
    "Die übrigen Spalten von kanalplan csv werden übergangen; ein anderer Name ist\n"
    "ein Fehler, wenn er einer Spalte bis auf ein, zwei Buchstaben gleicht, sonst wird\n"
    "er übergangen. Zeilen über der Kopfzeile (bis zur ersten mit \"Kanal\" oder\n"
    "\"Haltung\") zählen nicht. Die Einheit in eckigen Klammern gilt: Laenge und Höhen\n"
    "m, cm; Fl2..Fl4 ha, m², a; Qsg l/s, m³/s; Js ‰, %, m/m; DN mm, cm, m; ohne Klammern\n"
    "die von kanalplan csv. Eine Tabelle in Windows-1252 wird gelesen (mit Hinweis).\n"
    "\n"
    "Mit --verfahren fliesszeit bekommt jeder Kanal die Fließzeit tf (die größte der\n"
    "Zuflüsse + Länge / vvoll), den Regen der Dauer D = Anlaufzeit + tf und den\n"
    "Regenabfluss r(D, T) · Σ Psi · Fläche aller Flächen oberhalb; die Nennweite wird\n"
    "so lange neu gesucht, bis sie sich nicht mehr ändert. Das Projekt behält das\n"
    "Verfahren und seine Regenreihe.\n"
    "\n",
    Optionen,
    18,
    "\n"
    "Eine Zeile je Kanal (im Fließzeitverfahren mit tf, D und r), die Befunde der\n"
    "Prüfung des Ergebnisses und eine Summe.\n"
    "Rückgabewert: 0, 1 wenn ein Befund bleibt, der nicht begründet ist (etwa ein\n"
    "überlasteter Kanal), 2 bei einem Fehler (dann wird keine Datei ersetzt).\n",
    Projektzugriff::Schreiben,
    KurzAbgelehnt,
    Ausfuehren,
};

}  // namespace kanalnetz::plan
