// kanalplan szenarien: the network computed again for several design rains
// side by side, nothing written; with --bemessen S -o NEU designed for one
// of them and saved as another project.
#include <algorithm>

#include "commands/befehl.h"
#include "design/fliesszeit.h"
#include "design/nachrechnung.h"
#include "exchange/kostra.h"
#include "files/arbeitsdateien.h"
#include "files/dateisystem.h"
#include "network/netz.h"
#include "project/zahlen.h"
#include "tables/csv.h"
#include "tables/entwurfstabelle.h"

namespace kanalnetz::plan {

namespace {

// The rains compared (--r15, --kostra with --zelle and --T, or --n) have no
// option lines: the call at the head of the help shows them. --n is given
// once, its values in a list.
constexpr Befehlsoption Optionen[] = {
    {.option = Option::R15, .wert = "W1,W2,..."},
    {.option = Option::Kostra, .wert = "DATEI"},
    {.option = Option::Zelle, .wert = "INDEX_RC"},
    {.option = Option::Wiederkehrzeit, .wert = "1,2,3,5,10"},
    {.option = Option::Haeufigkeit, .wert = "W1,W2,..."},
    {.option = Option::Datei,
     .wert = "DATEI.csv",
     .hilfe = "die Tabelle als CSV (; und Dezimalkomma)"},
    {.option = Option::SzenarioBemessen,
     .wert = "S",
     .hilfe = "\n"
              "das Netz für das Szenario S (sein Wert in der Liste) bemessen\n"
              "wie nachrechnen --bemessen und als Projekt NEU schreiben",
     .zeichen = "--bemessen S -o NEU"},
};

}  // namespace

int SzenarienRechnen(Lauf& lauf, const std::vector<Szenariofall>& faelle,
                     std::vector<Szenariospalte>& spalten) {
  for (const Szenariofall& f : faelle) {
    entwurf::Szenarioergebnis e = f.reihe ? entwurf::Szenario(lauf.projekt(), *f.reihe)
                                          : entwurf::Szenario(lauf.projekt(), f.r15, f.n);
    if (!e.fehler.empty()) return lauf.Abgelehnt(e.fehler);
    spalten.push_back({f.titel, std::move(e.kanaele)});
  }
  return 0;
}

int SzenarienAusDemAufruf(Lauf& lauf, const Aufruf& a, std::vector<Szenariofall>& faelle) {
  const std::optional<std::string> r15Liste = a.Wert(Option::R15);
  const std::optional<std::string> kostra = a.Wert(Option::Kostra);
  const std::vector<std::string> nWerte = a.Werte(Option::Haeufigkeit);
  if ((r15Liste ? 1 : 0) + (kostra ? 1 : 0) + (nWerte.empty() ? 0 : 1) != 1)
    return lauf.Falsch(
        "Genau eines von --r15 W1,W2,..., --kostra DATEI --zelle RC --T 1,2,...  "
        "und --n W1,W2,...");
  if (nWerte.size() > 1) return lauf.Falsch("--n ist doppelt angegeben.");
  // The scenarios, each as if its values were typed.
  auto zahl = [&](const char* option, const std::string& text, Float48& wert) {
    std::string grund;
    std::optional<Float48> x = ZahlWieGetippt(text, grund);
    if (!x) {
      lauf.Falsch(std::string(option) + " \"" + text + "\" " + grund);
      return false;
    }
    wert = *x;
    return true;
  };
  if (r15Liste) {
    for (const std::string& w : Werteliste(*r15Liste)) {
      Szenariofall f{{"r15", w, ""}, Float48(0), std::nullopt, std::nullopt};
      if (!zahl("--r15", w, *f.r15)) return 2;
      faelle.push_back(std::move(f));
    }
  } else if (!nWerte.empty()) {
    for (const std::string& w : Werteliste(nWerte.front())) {
      Szenariofall f{{"n", w, ""}, std::nullopt, Float48(0), std::nullopt};
      if (!zahl("--n", w, *f.n)) return 2;
      if (!(*f.n > 0)) return lauf.Falsch("--n " + w + ": Der Wert muß größer als null sein!");
      faelle.push_back(std::move(f));
    }
  }
  // The rains of --kostra depend on the project's method: SzenarienregenLesen.
  return 0;
}

namespace {

// The return periods of --kostra as scenarios of a time-coefficient
// project: the 15-minute Regenspende of each as r15.
int ZeitbeiwertKostra(Lauf& lauf, const Aufruf& a, std::vector<Szenariofall>& faelle) {
  Kostraaufruf k;
  if (int code = KostraAusDemAufruf(lauf, a, true, k)) return code;
  const std::vector<std::string> jahre = Werteliste(*a.Wert(Option::Wiederkehrzeit));
  for (std::size_t i = 0; i < k.regen.size(); ++i)
    // The return period is in the rain itself: n = 1 for every class, so
    // Reinhold's factor (0.999) does not count it twice.
    faelle.push_back(
        {{"T", jahre[i], " a"}, k.regen[i].regenspende, Float48(1.0L), std::nullopt});
  return 0;
}

// The return periods of --kostra as scenarios of a flow-time project: the
// series of each in place of the project's, its Anlaufzeit kept.
int FliesszeitKostra(Lauf& lauf, const Aufruf& a, std::vector<Szenariofall>& faelle) {
  const Fliesszeitverfahren& verfahren = *lauf.projekt().fliesszeit;
  std::vector<KostraReihe> reihen;
  if (int code = KostraReihenAusDemAufruf(lauf, a, verfahren.regen.zelle, reihen)) return code;
  const std::vector<std::string> jahre = Werteliste(*a.Wert(Option::Wiederkehrzeit));
  for (std::size_t i = 0; i < reihen.size(); ++i) {
    const Fliesszeitverfahren szenario{reihen[i], verfahren.anlaufzeit};
    if (std::string grund = entwurf::AnlaufzeitAusserhalb(szenario); !grund.empty())
      return lauf.Fehler("T = " + jahre[i] + " a: " + grund);
    faelle.push_back({{"T", jahre[i], " a"}, std::nullopt, std::nullopt, std::move(reihen[i])});
  }
  return 0;
}

}  // namespace

int SzenarienregenLesen(Lauf& lauf, const Aufruf& a, std::vector<Szenariofall>& faelle) {
  const bool fliesszeit = lauf.projekt().fliesszeit.has_value();
  if (a.Hat(Option::Kostra))
    return fliesszeit ? FliesszeitKostra(lauf, a, faelle) : ZeitbeiwertKostra(lauf, a, faelle);
  // r15 and n take no part in the flow-time method: its scenarios would all
  // be the project itself. Refused rather than shown.
  if (fliesszeit)
    return lauf.Fehler(
        "Das Projekt ist nach dem Fließzeitverfahren bemessen; r15 und n wirken darin nicht. "
        "Seine Szenarien ändern die Wiederkehrzeit des Regens: --kostra QUELLE [--zelle RC] "
        "--T 1,2,5,...");
  return 0;
}

namespace {

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (int code = lauf.EinProjekt(a)) return code;
  const std::string& name = a.namen.front();
  const std::optional<std::string> bemessen = a.Wert(Option::SzenarioBemessen);
  const std::optional<std::string> neu = a.Wert(Option::Datei);
  std::vector<Szenariofall> faelle;
  if (int code = SzenarienAusDemAufruf(lauf, a, faelle)) return code;
  if (int code = lauf.ProjektNehmen(a, name)) return code;
  if (int code = SzenarienregenLesen(lauf, a, faelle)) return code;
  if (bemessen) {
    if (!neu) return lauf.Falsch("--bemessen S braucht -o NEU, den neuen Projektnamen.");
    auto f = std::find_if(faelle.begin(), faelle.end(),
                          [&](const Szenariofall& x) { return x.titel.wert == *bemessen; });
    if (f == faelle.end())
      return lauf.Falsch("--bemessen " + *bemessen + " ist keins der Szenarien.");
    const std::string ziel = Basisname(*neu);
    if (NenntDasProjekt(ziel, name))
      return lauf.Falsch(
          "-o nennt das Projekt selbst; ein Szenario wird als neues Projekt "
          "geschrieben.");
    if (int code = lauf.ProjektSperren(ziel)) return code;
    Projekt& p = lauf.projekt();
    if (f->reihe)
      entwurf::SzenarioSetzen(p, *f->reihe);
    else
      entwurf::SzenarioSetzen(p, f->r15, f->n);
    entwurf::Nachrechnung nr = entwurf::Nachrechnen(p, true);
    if (!nr.fehler.empty()) return lauf.Abgelehnt(nr.fehler);
    const Pruefbericht pruefung = entwurf::NetzPruefen(
        p, StandardRegeln(), RegisterPruefen(lauf.Projektregister(), p),
        Begruendungen(lauf.Projektregister(), p), Haltungsnamen(lauf.Projektregister()));
    lauf.aus().standard +=
        "Bemessen für " + f->titel.Text() + ":\n" + entwurf::Nachrechnungsbericht(nr, pruefung);
    const Register& r = lauf.Projektregister();
    const Projektersatz ersatz = NeuesProjekt(ziel, p, r.leer() ? nullptr : &r);
    if (int code = lauf.ErsatzPruefen(ersatz)) return code;
    return lauf.Ersetzen(ersatz);
  }

  std::vector<Szenariospalte> spalten;
  if (int code = SzenarienRechnen(lauf, faelle, spalten)) return code;

  // The table: per reach and scenario Qgesamt and Qg/Qv, "!" where it lies
  // above 1; the first scenario at which the reach is overloaded.
  const Register& r = lauf.Projektregister();
  std::string text = "Szenarien von " + Basisname(name) + ": ";
  for (std::size_t i = 0; i < faelle.size(); ++i) text += (i ? "; " : "") + faelle[i].titel.Text();
  text += "\n\n";
  std::string csv = "Kanal;Haltung";
  std::string kopf = "Kanal  Haltung   ";
  for (const Szenariofall& f : faelle) {
    const std::string titel = f.titel.Text();
    kopf += Rechts(titel, 22) + "  ";
    csv += ";" + CsvFeld(titel + " Qgesamt [l/s]", ';') + ";" + CsvFeld(titel + " Qg/Qv [-]", ';');
  }
  kopf += "erstmals überlastet\n";
  csv += ";erstmals überlastet\r\n";
  std::string zeilen;
  const entwurf::Szenariovergleich v = Vergleich(spalten);
  for (const entwurf::Vergleichszeile& vz : v.zeilen) {
    const int kanal = vz.kanal;
    const Haltungsangaben* h = r.Kanal(kanal);
    const std::string haltung = h ? h->haltung : std::string();
    std::string zeile = Rechts(Ganz(kanal), 5) + "  " + haltung +
                        std::string(haltung.size() < 8 ? 8 - Zeichenzahl(haltung) : 0, ' ') + "  ";
    std::string csvZeile = Ganz(kanal) + ";" + CsvFeld(haltung, ';');
    const std::string erstmals =
        vz.erstmals < 0 ? "–" : faelle[static_cast<std::size_t>(vz.erstmals)].titel.Text();
    for (const entwurf::Vergleichswert& w : vz.werte) {
      const char* marke = w.ueberlastet ? "!" : " ";
      zeile +=
          Rechts(Fest(w.qgesamt * Tausend, 0, 2) + " l/s " + Fest(w.grad, 0, 3) + marke, 22) + "  ";
      csvZeile += ";" + Zahltext(w.qgesamt * Tausend, 2, ',') + ";" + Zahltext(w.grad, 3, ',') +
                  (w.ueberlastet ? "!" : "");
    }
    zeilen += zeile + erstmals + "\n";
    csv += csvZeile + ";" + CsvFeld(erstmals == "–" ? "" : erstmals, ';') + "\r\n";
  }
  text += kopf + zeilen + "\n";
  const std::size_t alle = v.zeilen.size();
  const std::vector<std::vector<int>>& ueberlastet = v.ueberlastet;
  for (std::size_t s = 0; s < faelle.size(); ++s) {
    text += faelle[s].titel.Text() + ": ";
    if (ueberlastet[s].empty()) {
      text += "keiner von " + Ganz(static_cast<long long>(alle)) + " Kanälen überlastet.\n";
    } else {
      text += Ganz(static_cast<long long>(ueberlastet[s].size())) + " von " +
              Ganz(static_cast<long long>(alle)) + " Kanälen überlastet: ";
      KanallisteAnhaengen(text, ueberlastet[s]);
      text += ".\n";
    }
  }
  if (neu) return lauf.Schreiben(neu, name, csv);
  lauf.aus().standard += text;
  return 0;
}

}  // namespace

const Befehl BefehlSzenarien = {
    "szenarien",
    "szenarien NAME (--r15 W,... | --kostra DATEI --zelle RC --T 1,2,...\n"
    "        | --n W,...) [-o DATEI.csv] [--bemessen S -o NEU]",
    "vergleicht Regen nebeneinander",
    "Aufruf: kanalplan szenarien NAME (--r15 W1,W2,... | --kostra DATEI --zelle INDEX_RC\n"
    "                            --T 1,2,3,5,10 | --n W1,W2,...) [-o DATEI.csv]\n"
    "       kanalplan szenarien NAME ... --bemessen S -o NEU\n"
    "\n"
    "Rechnet jeden Kanal in Fließrichtung aus seinen gespeicherten Eingaben neu (wie\n"
    "nachrechnen, nichts wird geschrieben), einmal je Szenario: mit --r15 der Regen\n"
    "des Szenarios; mit --kostra die Regenspende des 15-Minuten-Regens der\n"
    "Wiederkehrzeit T aus KOSTRA-DWD und n = 1 für alle Klassen (die Wiederkehrzeit\n"
    "steckt im Regen, Reinholds Faktor ist dann 0,999); mit --n das r15 des Projekts\n"
    "und die Regenhäufigkeit aller drei Klassen. Zeigt je Kanal und Szenario Qgesamt\n"
    "und Qg/Qv (! über 1), das erste Szenario, bei dem der Kanal überlastet ist, und\n"
    "je Szenario die überlasteten Kanäle. Es ist dasselbe Zeitbeiwertverfahren mit\n"
    "anderem r15 oder n, keine Simulation des Ereignisses.\n"
    "\n"
    "Ein Projekt nach dem Fließzeitverfahren ändert nur die Wiederkehrzeit:\n"
    "--kostra QUELLE (wie bei entwerfen: ein Verzeichnis oder Dateien mit \",\")\n"
    "[--zelle RC] --T 1,2,5 liest die Regenreihe jeder Wiederkehrzeit (ohne --zelle\n"
    "die Zelle des Projekts) und rechnet das Netz damit nach dem Fließzeitverfahren\n"
    "nach, mit der Anlaufzeit des Projekts und seinen gelegten Rohren. --r15 und --n\n"
    "lehnt es ab: r15 und n wirken in diesem Verfahren nicht.\n"
    "\n",
    Optionen,
    19,
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler.\n",
    Projektzugriff::Lesen,
    {},
    Ausfuehren,
};

}  // namespace kanalnetz::plan
