#include "document/dokument.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "design/nachrechnung.h"
#include "document/kapitel.h"
#include "drawing/lageplan.h"
#include "drawing/xmltext.h"
#include "network/netz.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// The document's title: its <title> and the PDF's document title.
std::string Titel(const Dokumentkopf& kopf) {
  std::string titel = "Hydraulische Berechnung " + kopf.projekt;
  if (!kopf.titel.empty()) titel += " – " + kopf.titel;
  return titel;
}

}  // namespace

std::string Veraltetzeile(const Pruefbericht& pruefung) {
  const std::vector<int> kanaele = pruefung.veraltet();
  if (kanaele.empty()) return "";
  std::string zeile = kanaele.size() == 1 ? "Werte veraltet: Kanal " : "Werte veraltet: Kanäle ";
  BereicheAnhaengen(zeile, kanaele);
  zeile +=
      " – nicht nachgerechnet, die Werte passen nicht zu den allgemeinen Angaben und "
      "Zuflüssen (Kapitel 4)";
  return zeile;
}

std::string VeraltetKopfzeile(const Pruefbericht& pruefung) {
  const std::size_t n = pruefung.veraltet().size();
  if (n == 0) return "";
  return "Werte veraltet: " +
         (n == 1 ? std::string("1 Kanal") : Ganz(static_cast<long long>(n)) + " Kanäle") +
         " nicht nachgerechnet (Kapitel 4)";
}

namespace {

std::string Datumstext(std::time_t zeitpunkt) {
  std::tm zeit{};
  if (!::localtime_r(&zeitpunkt, &zeit)) return "";
  char text[32];
  if (std::strftime(text, sizeof text, "%d.%m.%Y", &zeit) == 0) return "";
  return text;
}

// A text of the title page, its line breaks kept.
void MitZeilenAnhaengen(std::string& s, std::string_view text) {
  for (std::size_t an = 0;;) {
    const std::size_t ende = text.find('\n', an);
    std::string_view zeile = text.substr(an, ende == std::string_view::npos ? ende : ende - an);
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    XmlTextAnhaengen(s, zeile);
    if (ende == std::string_view::npos) break;
    s += "<br/>";
    an = ende + 1;
  }
}

}  // namespace

std::string Heute() {
  return Datumstext(std::time(nullptr));
}

std::string Arbeitsstand(const std::string& basis) {
  std::time_t spaeteste = 0;
  bool gefunden = false;
  for (const char* endung : {".SEQ", ".DAT"}) {
    struct stat st {};
    if (::stat((basis + endung).c_str(), &st) != 0) continue;
    if (!gefunden || st.st_mtime > spaeteste) spaeteste = st.st_mtime;
    gefunden = true;
  }
  if (!gefunden) return "";
  return Datumstext(spaeteste);
}

// The site plan's sheet within a page under its chapter's head, in pixels
// of 1/96 inch, printed at its size so its scale holds: on A4 landscape
// 264.6 × 156.1 mm, on A3 landscape 391.6 × 242.1 mm. A3 is taken for a
// network that A4 would show coarser than 1:1000, the coarsest scale a
// site plan of a design is usually drawn at, where A3 shows it finer.
constexpr long double PlanBreite = 1000.0L, PlanHoehe = 590.0L;
constexpr long double PlanBreiteA3 = 1480.0L, PlanHoeheA3 = 915.0L;
constexpr long double GroebsterMassstabA4 = 1000.0L;

// The plan for the chapter and whether it needs the A3 page; false where
// the project's names and places draw none.
bool PlanFuerDasKapitel(const Projekt& p, const Dokumentkopf& kopf, std::string& svg, bool& a3) {
  a3 = false;
  if (!kopf.namen || kopf.namen->schaechte.empty()) return false;
  LageplanOptionen a4{{}, kopf.zahlen, kopf.projekt, PlanBreite, PlanHoehe};
  LageplanOptionen gross{{}, kopf.zahlen, kopf.projekt, PlanBreiteA3, PlanHoeheA3};
  const long double m = LageplanMassstab(p, *kopf.namen, a4);
  if (m == 0) return false;
  a3 = m > GroebsterMassstabA4 && LageplanMassstab(p, *kopf.namen, gross) < m;
  std::string fehler;
  return LageplanSvg(p, *kopf.namen, a3 ? gross : a4, svg, fehler);
}

std::string DokumentHtml(const Projekt& p, const Dokumentkopf& kopf) {
  const Regeln& regeln = kopf.regeln ? *kopf.regeln : StandardRegeln();
  Pruefbericht gebildet;
  if (!kopf.pruefung) gebildet = entwurf::NetzPruefen(p, regeln);
  const Pruefbericht& pruefung = kopf.pruefung ? *kopf.pruefung : gebildet;
  const std::string veraltet = Veraltetzeile(pruefung);
  int erfasst = 0;
  for (int i = 1; i <= Kanalzahl(p); ++i) erfasst += Erfasst(p, i) ? 1 : 0;
  // The site plan where the project's names and places place the network;
  // the chapters after it count on from it.
  std::string lageplan;
  bool planAufA3 = false;
  const bool mitPlan = PlanFuerDasKapitel(p, kopf, lageplan, planAufA3);
  const bool mitSwmm = kopf.swmm && kopf.swmm->modell && kopf.swmm->bericht;
  const bool mitSzenarien = kopf.szenarien && !kopf.szenarien->empty();
  const int kapitelSchnitte = mitPlan ? 7 : 6, kapitelSwmm = kapitelSchnitte + 1,
            kapitelSzenarien = kapitelSwmm + (mitSwmm ? 1 : 0),
            kapitelVerfahren = kapitelSzenarien + (mitSzenarien ? 1 : 0);

  std::string html;
  std::string& s = html;
  // The sheet, the texts and the tables of an empty network take some 24 kB,
  // every reach some 8 kB more with its rows, bar and section.
  s.reserve(24576 + 8192 * static_cast<std::size_t>(std::max(Kanalzahl(p), 0)));
  s += "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\"/>\n";
  s += "<meta name=\"generator\" content=\"";
  XmlTextAnhaengen(s, kopf.version);
  s += "\"/>\n<title>";
  XmlTextAnhaengen(s, Titel(kopf));
  s += "</title>\n";
  StilAnhaengen(s, kopf, VeraltetKopfzeile(pruefung));
  s += "</head>\n<body>\n";

  // The line of a stale project under the head of every chapter.
  auto warnung = [&s, &veraltet] {
    if (veraltet.empty()) return;
    s += "<p class=\"veraltet\">";
    XmlTextAnhaengen(s, veraltet);
    s += "</p>\n";
  };

  // 1. Title block.
  s += "<section class=\"kapitel titel\" id=\"titel\">\n";
  warnung();
  if (!kopf.titelblatt.anlage.empty()) {
    s += "<p class=\"anlage\">";
    XmlTextAnhaengen(s, Titelbezeichnung(&Titelangaben::anlage));
    s += ' ';
    XmlTextAnhaengen(s, kopf.titelblatt.anlage);
    s += "</p>\n";
  }
  s += "<p class=\"programm\">Hydraulische Berechnung einer Mischsystementwässerung</p>\n";
  s += "<h1>Projekt ";
  XmlTextAnhaengen(s, kopf.projekt);
  s += "</h1>\n";
  if (!kopf.titel.empty()) {
    s += "<p class=\"untertitel\">";
    XmlTextAnhaengen(s, kopf.titel);
    s += "</p>\n";
  }
  s += "<table class=\"angaben\">\n";
  auto zeile = [&s](std::string_view name, std::string_view wert) {
    if (wert.empty()) return;
    s += "<tr><th>";
    XmlTextAnhaengen(s, name);
    s += "</th><td>";
    MitZeilenAnhaengen(s, wert);
    s += "</td></tr>\n";
  };
  zeile(Titelbezeichnung(&Titelangaben::auftraggeber), kopf.titelblatt.auftraggeber);
  zeile(Titelbezeichnung(&Titelangaben::gemeinde), kopf.titelblatt.gemeinde);
  zeile(Titelbezeichnung(&Titelangaben::planungsphase), kopf.titelblatt.planungsphase);
  zeile(Titelbezeichnung(&Titelangaben::verfasser), kopf.titelblatt.verfasser);
  zeile("Datum des Berichts", kopf.datum);
  s += "<tr><th>Projekt (Arbeitsdateien)</th><td>";
  XmlTextAnhaengen(s, kopf.projekt + ".SEQ, " + kopf.projekt + ".DAT");
  s += "</td></tr>\n";
  s += "<tr><th>Stand der Arbeitsdateien</th><td>";
  XmlTextAnhaengen(s, kopf.stand.empty() ? std::string_view("unbekannt") : kopf.stand);
  s += "</td></tr>\n";
  s += "<tr><th>Anzahl der Kanäle</th><td>";
  GanzAnhaengen(s, Kanalzahl(p));
  if (erfasst != Kanalzahl(p)) {
    s += " Kanalnummern, davon ";
    GanzAnhaengen(s, erfasst);
    s += " erfasst";
  }
  s += "</td></tr>\n";
  s += "<tr><th>Bericht erstellt mit</th><td>";
  XmlTextAnhaengen(s, kopf.version);
  s += "</td></tr>\n";
  s += "</table>\n";
  s += "<h3>Inhalt</h3>\n<ol>\n<li>Titel</li>\n<li>Allgemeine Angaben für das gesamte "
       "Gebiet</li>\n<li>Berechnungstabellen 1 bis 4</li>\n<li>Prüfung des Netzes</li>\n"
       "<li>Auslastung</li>\n";
  if (mitPlan) s += "<li>Lageplan</li>\n";
  s += "<li>Längsschnitte</li>\n";
  if (mitSwmm) s += "<li>Hydrodynamische Nachprüfung (EPA SWMM 5)</li>\n";
  if (mitSzenarien) s += "<li>Szenarien</li>\n";
  s += "<li>Verfahren und Grenzen</li>\n</ol>\n";
  // The field the author fills in by hand: place and date, signature, stamp.
  s += "<table class=\"unterschrift\">\n<tr><th>Aufgestellt</th><th>Unterschrift</th>"
       "<th>Stempel</th></tr>\n<tr><td>Ort, Datum</td><td></td><td></td></tr>\n</table>\n";
  s += "</section>\n";

  // 2. Area-wide values.
  s += "<section class=\"kapitel\" id=\"gebiet\">\n<h2>2 Allgemeine Angaben für das gesamte "
       "Gebiet</h2>\n";
  warnung();
  {
    const std::size_t an = s.size();
    KapitelGebiet(s, p, kopf.namen);
    InZahlform(s, kopf.zahlen, an);
  }
  s += "</section>\n";

  // 3. The four tables.
  s += "<section class=\"kapitel\" id=\"tabellen\">\n";
  warnung();
  {
    const std::size_t an = s.size();
    KapitelTabellen(s, p, kopf.namen);
    InZahlform(s, kopf.zahlen, an);
  }
  s += "</section>\n";

  // 4. The check.
  s += "<section class=\"kapitel\" id=\"pruefung\">\n<h2>4 Prüfung des Netzes</h2>\n";
  warnung();
  {
    const std::size_t an = s.size();
    KapitelPruefung(s, pruefung, regeln, kapitelVerfahren);
    InZahlform(s, kopf.zahlen, an);
  }
  s += "</section>\n";

  // 5. Utilisation.
  s += "<section class=\"kapitel\" id=\"auslastung\">\n<h2>5 Auslastung</h2>\n";
  warnung();
  KapitelAuslastung(s, p, kopf.zahlen);
  s += "</section>\n";

  // 6. Longitudinal sections.
  if (mitPlan) {
    s += planAufA3 ? "<section class=\"kapitel a3\" id=\"lageplan\">\n<h2>6 Lageplan</h2>\n"
                   : "<section class=\"kapitel\" id=\"lageplan\">\n<h2>6 Lageplan</h2>\n";
    warnung();
    KapitelLageplan(s, lageplan);
    s += "</section>\n";
  }
  s += "<section class=\"kapitel\" id=\"laengsschnitte\">\n<h2>";
  GanzAnhaengen(s, kapitelSchnitte);
  s += " Längsschnitte</h2>\n";
  warnung();
  KapitelLaengsschnitte(s, p, kopf.projekt, kopf.zahlen, kopf.namen);
  s += "</section>\n";

  // The hydrodynamic re-check.
  if (mitSwmm) {
    s += "<section class=\"kapitel\" id=\"swmm\">\n<h2>";
    GanzAnhaengen(s, kapitelSwmm);
    s += " Hydrodynamische Nachprüfung (EPA SWMM 5)</h2>\n";
    warnung();
    const std::size_t an = s.size();
    KapitelSwmm(s, p, *kopf.swmm);
    InZahlform(s, kopf.zahlen, an);
    s += "</section>\n";
  }

  // The rains compared.
  if (mitSzenarien) {
    s += "<section class=\"kapitel\" id=\"szenarien\">\n<h2>";
    GanzAnhaengen(s, kapitelSzenarien);
    s += " Szenarien</h2>\n";
    warnung();
    KapitelSzenarien(s, *kopf.szenarien, kopf.namen, kopf.zahlen);
    s += "</section>\n";
  }

  // 7. Method.
  s += "<section class=\"kapitel\" id=\"verfahren\">\n<h2>";
  GanzAnhaengen(s, kapitelVerfahren);
  s += " Verfahren und Grenzen</h2>\n";
  warnung();
  {
    const std::size_t an = s.size();
    KapitelVerfahren(s, regeln, mitSzenarien);
    InZahlform(s, kopf.zahlen, an);
  }
  s += "</section>\n</body>\n</html>\n";
  return html;
}

}  // namespace kanalnetz::plan
