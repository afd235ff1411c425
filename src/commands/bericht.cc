// kanalplan bericht: the document for the approval authority as HTML and,
// printed by a browser, as PDF.
#include "commands/befehl.h"
#include "design/nachrechnung.h"
#include "document/dokument.h"
#include "network/netz.h"

namespace kanalnetz::plan {

namespace {

// The options refused with the command's own summary of what it takes.
constexpr Option KurzAbgelehnt[] = {Option::Kanal, Option::Alle, Option::AlleStellen};
// The options of the rains compared (--r15, --kostra, --zelle, --T, --n)
// count only with --szenarien; its line names them.
constexpr Befehlsoption Optionen[] = {
    {.option = Option::Datei, .wert = "DATEI.html", .hilfe = "das HTML in die Datei"},
    {.option = Option::Pdf,
     .wert = "DATEI.pdf",
     .hilfe = "als PDF, gedruckt mit Chromium ohne Fenster (der erste von\n"
              "chromium-headless-shell, chrome-headless-shell, chromium,\n"
              "chromium-browser und google-chrome im PATH, oder das\n"
              "Programm in KANALPLAN_BROWSER)"},
    {.option = Option::Titel,
     .wert = "TEXT",
     .hilfe = "Titel, der das Titelblatt anführt, z. B. die Maßnahme"},
    {.option = Option::Projektnummer, .wert = "TEXT", .hilfe = "Projektnummer"},
    {.option = Option::Auftraggeber,
     .wert = "TEXT",
     .hilfe = "Vorhabenträger / Auftraggeber auf dem Titelblatt"},
    {.option = Option::Verfasser,
     .wert = "TEXT",
     .hilfe = "Verfasser, Zeilenumbrüche im Text für die Anschrift"},
    {.option = Option::Gemeinde, .wert = "TEXT", .hilfe = "Gemeinde"},
    {.option = Option::Planungsphase, .wert = "TEXT", .hilfe = "z. B. Entwurfsplanung"},
    {.option = Option::Anlage, .wert = "TEXT", .hilfe = "Nummer der Anlage, z. B. 3.1"},
    {.option = Option::Index,
     .wert = "TEXT",
     .hilfe = "Index der Änderung, eine neue Zeile der Indizes mit dem\n"
              "Datum des Berichts"},
    {.option = Option::IndexText, .wert = "TEXT", .hilfe = "was der Index ändert"},
    {.option = Option::Datum,
     .wert = "TEXT",
     .hilfe = "Datum des Berichts (Voreinstellung: heute)"},
    {.option = Option::Dezimalpunkt, .hilfe = "Zahlen mit Dezimalpunkt statt Dezimalkomma"},
    {.option = Option::Hoehensystem,
     .wert = "NAME",
     .hilfe = "Höhen in m ü. NAME statt m ü. NHN (etwa NN)"},
    {.option = Option::Regeln,
     .wert = "DATEI",
     .hilfe = "die Grenzen der Prüfung aus der Datei (kanalplan regeln)"},
    {.option = Option::VeraltetZulassen,
     .hilfe = "auch ein Projekt mit veralteten Werten setzen; jede Seite\n"
              "nennt sie dann in roter Schrift"},
    {.option = Option::Szenarien,
     .hilfe = "mit einem Kapitel der Szenarien, mit den Optionen von\n"
              "kanalplan szenarien (--r15 W,..., --kostra DATEI --zelle RC\n"
              "--T 1,2,..., oder --n W,...)",
     .zeichen = "--szenarien ..."},
    {.option = Option::R15, .wert = "W,..."},
    {.option = Option::Kostra, .wert = "DATEI"},
    {.option = Option::Zelle, .wert = "RC"},
    {.option = Option::Wiederkehrzeit, .wert = "1,2,..."},
    {.option = Option::Haeufigkeit, .wert = "W,..."},
    {.option = Option::SwmmKapitel,
     .hilfe = "mit einem Kapitel der hydrodynamischen Nachprüfung: das\n"
              "Netz gerechnet mit EPA SWMM 5 (KANALPLAN_SWMM, sonst\n"
              "runswmm oder swmm5 im PATH), wie kanalplan swmm --rechnen"},
    {.option = Option::Modellregen,
     .hilfe = "mit --swmm: statt dessen der Überstaunachweis unter einem\n"
              "Modellregen Euler Typ II aus KOSTRA-DWD (--kostra QUELLE\n"
              "--zelle RC --T J), wie kanalplan swmm --modellregen --rechnen",
     .zeichen = "--modellregen ..."},
    {.option = Option::Regendauer,
     .wert = "MIN",
     .hilfe = "die Dauer des Modellregens, sonst das Größere von 60 min und\n"
              "der doppelten längsten Fließzeit, auf eine Dauer der Tabellen\n"
              "aufgerundet"},
};

// The hydrodynamic check of the call, run before the document is set: the
// steady re-check, or with --modellregen the Überstau check under the
// storm in `regen`. 0, or the exit code of the refusal.
int SwmmPruefen(Lauf& lauf, const Aufruf& a, const Dokumentkopf& kopf, SwmmModell& modell,
                SwmmBericht& bericht, SwmmModellregen& regen, SwmmNachpruefung& nachpruefung) {
  SwmmOptionen optionen{kopf.projekt, kopf.titelblatt.titel};
  if (a.Hat(Option::Modellregen)) {
    if (int code = ModellregenAusDemAufruf(lauf, a, regen)) return code;
    optionen.regen = &regen;
    nachpruefung.regen = &regen;
  }
  std::string grund;
  nachpruefung.programm = SwmmSuchen("", grund);
  if (nachpruefung.programm.empty()) return lauf.Fehler("--swmm: " + grund);
  modell = SwmmSchreiben(lauf.projekt(), lauf.Projektregister(), optionen);
  if (!modell.fehler.empty()) return lauf.Abgelehnt(modell.fehler);
  std::vector<std::string> fehler;
  if (!SwmmRechnen(modell, nachpruefung.programm, SwmmSekunden, bericht, fehler)) {
    fehler.front() = "kanalplan: " + fehler.front();
    return lauf.Abgelehnt(fehler);
  }
  nachpruefung.modell = &modell;
  nachpruefung.bericht = &bericht;
  return 0;
}

// The options of the storm belong to --swmm --modellregen; --kostra,
// --zelle and --T to it or to the scenarios, not to both.
int RegenoptionenPruefen(Lauf& lauf, const Aufruf& a) {
  const bool modellregen = a.Hat(Option::Modellregen);
  if (modellregen && !a.Hat(Option::SwmmKapitel))
    return lauf.Falsch("--modellregen gilt im Bericht nur mit --swmm.");
  if (a.Hat(Option::Regendauer) && !modellregen)
    return lauf.Falsch("--dauer gilt im Bericht nur mit --swmm --modellregen.");
  const bool kostra =
      a.Hat(Option::Kostra) || a.Hat(Option::Zelle) || a.Hat(Option::Wiederkehrzeit);
  if (modellregen && a.Hat(Option::Szenarien) && kostra)
    return lauf.Falsch(
        "--kostra, --zelle und --T gelten im Bericht dem Modellregen (--swmm --modellregen) "
        "oder den Szenarien, nicht beiden; die Szenarien dann mit --r15 oder --n.");
  if (!a.Hat(Option::Szenarien) && (a.Hat(Option::R15) || a.Hat(Option::Haeufigkeit)))
    return lauf.Falsch(modellregen ? "--r15 und --n gelten im Bericht nur mit --szenarien."
                                   : "--r15, --kostra, --zelle, --T und --n gelten im Bericht "
                                     "nur mit --szenarien.");
  if (!a.Hat(Option::Szenarien) && !modellregen && kostra)
    return lauf.Falsch(
        "--r15, --kostra, --zelle, --T und --n gelten im Bericht nur mit --szenarien.");
  return 0;
}

// The document as HTML and, with --pdf, printed by the browser; the PDF
// first, so that a failed print writes no file at all.
int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (int code = lauf.EinProjekt(a)) return code;
  const std::string& name = a.namen.front();
  Regeln regeln;
  if (int code = lauf.RegelnLaden(a, regeln)) return code;
  if (int code = lauf.ProjektNehmen(a, name)) return code;
  const std::optional<std::string> datei = a.Wert(Option::Datei);
  const std::optional<std::string> pdf = a.Wert(Option::Pdf);

  // A document whose tables do not belong to its area-wide values is never
  // handed on without saying so.
  const Pruefbericht pruefung = entwurf::NetzPruefen(
      lauf.projekt(), regeln, RegisterPruefen(lauf.Projektregister(), lauf.projekt()),
      Begruendungen(lauf.Projektregister(), lauf.projekt()), Haltungsnamen(lauf.Projektregister()));
  // The findings of one kind, then the line that says why there is no
  // document.
  auto ablehnen = [&](Befundart art, const std::string& grund) {
    std::vector<std::string> zeilen;
    for (const Befund& b : pruefung.befundliste)
      if (b.art == art) zeilen.push_back(Befundzeile(b, pruefung.namen));
    zeilen.push_back("kanalplan: Das Projekt " + Basisname(name) + grund);
    return lauf.Abgelehnt(zeilen);
  };
  // An area-wide value the dialogue refuses leaves qsh or Phi without a
  // value: the tables cannot be those of the area-wide values shown.
  for (const Befund& b : pruefung.befundliste)
    if (b.art == Befundart::Gebietswert)
      return ablehnen(Befundart::Gebietswert,
                      " hat allgemeine Angaben, die der Dialog nicht annimmt; kein Dokument.");
  if (!pruefung.veraltet().empty() && !a.Hat(Option::VeraltetZulassen))
    return ablehnen(Befundart::Veraltet,
                    " hat veraltete Werte; erst kanalplan nachrechnen, oder --veraltet-zulassen "
                    "für ein Dokument, das sie auf jeder Seite als veraltet nennt.");

  std::string basis = Basisname(name);
  Dokumentkopf kopf;
  kopf.projekt = basis;
  if (auto schraeg = basis.rfind('/'); schraeg != std::string::npos)
    kopf.projekt = basis.substr(schraeg + 1);
  kopf.stand = Arbeitsstand(basis);
  kopf.version = Version;
  kopf.datum = a.Wert(Option::Datum).value_or(Heute());
  // The date of the report stands on the title page on one line; an empty
  // one would leave the page without it.
  if (kopf.datum.empty())
    return lauf.Falsch(
        "Nach --datum fehlt das Datum des Berichts (etwa 12.03.2025); ohne "
        "--datum gilt heute.");
  if (MitSteuerzeichen(kopf.datum))
    return lauf.Falsch(
        "Das Datum nach --datum enthält ein Steuerzeichen (etwa einen "
        "Zeilenumbruch).");
  // The title page as given, else as the project keeps it; a new index is
  // given on the report's date.
  kopf.titelblatt = lauf.Projektregister().titel;
  if (std::string falsch = TitelblattAusDemAufruf(a, kopf.titelblatt, kopf.datum); !falsch.empty())
    return lauf.Falsch(falsch);
  if (int code = lauf.Zahlform(a, kopf.zahlen)) return code;
  kopf.regeln = &regeln;
  kopf.pruefung = &pruefung;
  kopf.namen = &lauf.Projektregister();
  if (int code = RegenoptionenPruefen(lauf, a)) return code;
  // The hydrodynamic check, run before the document is set.
  SwmmModell modell;
  SwmmBericht swmmBericht;
  SwmmModellregen regen;
  SwmmNachpruefung nachpruefung;
  if (a.Hat(Option::SwmmKapitel)) {
    if (int code = SwmmPruefen(lauf, a, kopf, modell, swmmBericht, regen, nachpruefung))
      return code;
    kopf.swmm = &nachpruefung;
  }
  // The rains compared, computed before the document is set.
  std::vector<Szenariospalte> szenarien;
  if (a.Hat(Option::Szenarien)) {
    std::vector<Szenariofall> faelle;
    if (int code = SzenarienAusDemAufruf(lauf, a, faelle)) return code;
    if (int code = SzenarienregenLesen(lauf, a, faelle)) return code;
    if (int code = SzenarienRechnen(lauf, faelle, szenarien)) return code;
    kopf.szenarien = &szenarien;
  }
  std::string html = DokumentHtml(lauf.projekt(), kopf);
  if (!pdf) return lauf.Schreiben(datei, name, html);

  if (int code = lauf.Ziel(*pdf, "--pdf", name)) return code;
  if (datei)
    if (int code = lauf.Ziel(*datei, "-o", name)) return code;
  if (datei && (*datei == *pdf || DieselbeDatei(*datei, *pdf)))
    return lauf.Falsch("-o und --pdf nennen dieselbe Datei.");
  // Every target is looked at before the browser prints for it.
  std::vector<NeueDatei> dateien = {{*pdf, {}}};
  if (datei) dateien.push_back({*datei, {}});
  for (const NeueDatei& d : dateien)
    if (int nr = DateienPruefen({d.name}))
      return lauf.Fehler(d.name + " kann nicht geschrieben werden: " + Ersetzungsfehler(nr) + ".");
  if (int code = BrowserDrucken(lauf, Druckfassung(html), "--pdf", dateien[0].inhalt)) return code;
  // The PDF and the HTML are replaced together, or neither.
  if (datei) dateien[1].inhalt = std::move(html);
  return lauf.Schreiben(name, dateien);
}

}  // namespace

const Befehl BefehlBericht = {
    "bericht",
    "bericht NAME [-o DATEI.html] [--pdf DATEI.pdf] [Titelblatt]\n"
    "        [--regeln DATEI] [--veraltet-zulassen]",
    "Bericht für die Genehmigung (HTML, PDF)",
    "Aufruf: kanalplan bericht NAME [-o DATEI.html] [--pdf DATEI.pdf] [--titel TEXT]\n"
    "                          [--projektnummer TEXT] [--auftraggeber TEXT]\n"
    "                          [--verfasser TEXT] [--gemeinde TEXT] [--planungsphase TEXT]\n"
    "                          [--anlage TEXT] [--index TEXT [--index-text TEXT]]\n"
    "                          [--datum TEXT]\n"
    "                          [--regeln DATEI] [--veraltet-zulassen]\n"
    "                          [--swmm [--modellregen --kostra QUELLE --zelle RC --T J\n"
    "                                   [--dauer MIN]]]\n"
    "                          [--szenarien (--r15 W,... | --kostra ... | --n W,...)]\n"
    "\n"
    "Schreibt die Berechnung als Dokument für die Genehmigungsbehörde: eine HTML-Datei\n"
    "ohne äußere Dateien, für A4 quer gesetzt, mit Titel, allgemeinen Angaben, den vier\n"
    "Tabellen des Druckberichts, der Prüfung, der Auslastung, den Längsschnitten und\n"
    "dem Verfahren.\n"
    "\n",
    Optionen,
    24,
    "\n"
    "Ohne -o und --pdf geht das HTML auf die Standardausgabe. Ein Projekt mit\n"
    "veralteten Werten (kanalplan pruefen) wird ohne --veraltet-zulassen abgelehnt,\n"
    "eines mit allgemeinen Angaben, die der Dialog nicht annimmt (qhh oder n nicht\n"
    "über 0), immer.\n"
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler oder veralteten Werten; ein Schacht,\n"
    "der im Modellregen überflutet, steht im Dokument und ändert ihn nicht.\n",
    Projektzugriff::Lesen,
    KurzAbgelehnt,
    Ausfuehren,
};

}  // namespace kanalnetz::plan
