/*
 * Builds the title page of the report as HTML, appended piece by piece to one string, so the order
 * of the calls is the order on the page. KapitelTitel writes the heading and the table of
 * particulars itself, then hands over to the helpers for the contents and the revision table, and
 * ends with the signature field. Project texts pass through XmlTextAnhaengen, while tags and fixed
 * wording are appended as they stand; new free text needs the same escaping.
 */
#include "document/kapitel.h"
#include "drawing/xmltext.h"
#include "network/netz.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// A text of the title page, its line breaks kept.
void MitZeilenAnhaengen(std::string& s, std::string_view text) {
  // No end condition here: the piece after the last line break must still be written before the
  // loop stops. An empty text takes one pass and adds nothing; "a\n" gives "a<br/>".
  for (std::size_t an = 0;;) {
    const std::size_t ende = text.find('\n', an);
    // Without a further break the count is npos, which substr cuts to the end of the text. The
    // start is at most text.size(), which substr still accepts.
    std::string_view zeile = text.substr(an, ende == std::string_view::npos ? ende : ende - an);
    // Text with CR LF line ends gives the same page as text with LF alone.
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    XmlTextAnhaengen(s, zeile);
    if (ende == std::string_view::npos) break;
    s += "<br/>";
    an = ende + 1;
  }
}

// The contents: a line for every chapter the document has, in order.
void InhaltAnhaengen(std::string& s, const Satz& satz) {
  s += "<h3>Inhalt</h3>\n<ol>\n";
  for (const Kapitel* k : satz.kapitel) {
    s += "<li>";
    XmlTextAnhaengen(s, k->titel);
    // A chapter without tables must not get here, or its range would end one below its start.
    if (k->tabellenImInhalt && k->tabellen > 0) {
      const int erste = satz.ErsteTabelle(k->id);
      s += ' ';
      GanzAnhaengen(s, erste);
      s += " bis ";
      // The end is inclusive: a first table 4 and three tables read "4 bis 6", a single one "4 bis
      // 4".
      GanzAnhaengen(s, erste + k->tabellen - 1);
    }
    s += "</li>\n";
  }
  s += "</ol>\n";
}

// The revision table above the signature field, a line for each index, the
// current one last; none before the first index.
void IndizesAnhaengen(std::string& s, const std::vector<Indexzeile>& indizes) {
  if (indizes.empty()) return;
  s += "<table class=\"indizes\">\n<tr><th>Index</th><th>Datum</th><th>Änderung</th></tr>\n";
  for (const Indexzeile& z : indizes) {
    s += "<tr><td>";
    XmlTextAnhaengen(s, z.index);
    s += "</td><td>";
    XmlTextAnhaengen(s, z.datum);
    s += "</td><td>";
    XmlTextAnhaengen(s, z.text);
    s += "</td></tr>\n";
  }
  s += "</table>\n";
}

}  // namespace

void KapitelTitel(std::string& s, const Satz& satz) {
  const Projekt& p = satz.projekt;
  const Dokumentkopf& kopf = satz.kopf;
  if (!kopf.titelblatt.anlage.empty()) {
    s += "<p class=\"anlage\">";
    XmlTextAnhaengen(s, Titelbezeichnung(&Titelangaben::anlage));
    s += ' ';
    XmlTextAnhaengen(s, kopf.titelblatt.anlage);
    s += "</p>\n";
  }
  const Titelangaben& t = kopf.titelblatt;
  s += "<p class=\"programm\">Hydraulische Berechnung einer Mischsystementwässerung</p>\n";
  // The title heads the page; without one, the project's name does.
  s += "<h1>";
  if (t.titel.empty()) {
    s += "Projekt ";
    XmlTextAnhaengen(s, kopf.projekt);
  } else {
    MitZeilenAnhaengen(s, t.titel);
  }
  s += "</h1>\n";
  s += "<table class=\"angaben\">\n";
  // Drops the whole row when the value is empty, so details not filled in leave no gap in the
  // table. Values may run over several lines.
  auto zeile = [&s](std::string_view name, std::string_view wert) {
    if (wert.empty()) return;
    s += "<tr><th>";
    XmlTextAnhaengen(s, name);
    s += "</th><td>";
    MitZeilenAnhaengen(s, wert);
    s += "</td></tr>\n";
  };
  // Without a title the project's name already stands in the heading and is not repeated here.
  if (!t.titel.empty()) zeile("Projekt", kopf.projekt);
  // The label is looked up by the pointer to the member and the value is passed separately, so
  // both must name the same field.
  zeile(Titelbezeichnung(&Titelangaben::projektnummer), t.projektnummer);
  zeile(Titelbezeichnung(&Titelangaben::auftraggeber), t.auftraggeber);
  zeile(Titelbezeichnung(&Titelangaben::gemeinde), t.gemeinde);
  zeile(Titelbezeichnung(&Titelangaben::planungsphase), t.planungsphase);
  zeile(Titelbezeichnung(&Titelangaben::verfasser), t.verfasser);
  zeile("Index", t.Index());
  zeile("Datum des Berichts", kopf.datum);
  // From here on the rows are written without the helper and appear even when a value is empty.
  s += "<tr><th>Projekt (Arbeitsdateien)</th><td>";
  XmlTextAnhaengen(s, kopf.projekt + ".SEQ, " + kopf.projekt + ".DAT");
  s += "</td></tr>\n";
  s += "<tr><th>Stand der Arbeitsdateien</th><td>";
  XmlTextAnhaengen(s, kopf.stand.empty() ? std::string_view("unbekannt") : kopf.stand);
  s += "</td></tr>\n";
  int erfasst = 0;
  // Reaches are numbered from 1, the last number included.
  for (int i = 1; i <= Kanalzahl(p); ++i) erfasst += Erfasst(p, i) ? 1 : 0;
  s += "<tr><th>Anzahl der Kanäle</th><td>";
  GanzAnhaengen(s, Kanalzahl(p));
  // Numbers not in use are made plain: 12 numbers with 10 entered read "12 Kanalnummern, davon 10
  // erfasst", while 12 of 12 read just "12".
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
  InhaltAnhaengen(s, satz);
  IndizesAnhaengen(s, t.indizes);
  // The field the author fills in by hand: place and date, signature, stamp.
  s += "<table class=\"unterschrift\">\n<tr><th>Aufgestellt</th><th>Unterschrift</th>"
       "<th>Stempel</th></tr>\n<tr><td>Ort, Datum</td><td></td><td></td></tr>\n</table>\n";
}

}  // namespace kanalnetz::plan
