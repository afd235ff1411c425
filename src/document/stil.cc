#include <string>
#include <string_view>
#include <utility>

#include "document/druckbefunde.h"
#include "document/druckbilder.h"
#include "document/drucktabellen.h"
#include "document/kapitel.h"
#include "drawing/xmltext.h"

namespace kanalnetz::plan {

namespace {

// A text for a CSS string, appended: made valid UTF-8 as for XML (in
// `gueltig`), then every ASCII character other than a letter, a digit or a
// blank written as a CSS escape, so neither a quote nor "</style" can end the
// string or the sheet.
void CssTextAnhaengen(std::string& text, std::string_view roh) {
  std::string gueltig;
  XmlTextAnhaengen(gueltig, roh);
  for (std::size_t i = 0; i < gueltig.size(); ++i) {
    // XmlText wrote the four XML specials as entities; take them back.
    static constexpr std::pair<std::string_view, char> entitaeten[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
    char c = gueltig[i];
    for (const auto& [name, zeichen] : entitaeten) {
      if (gueltig.compare(i, name.size(), name) == 0) {
        c = zeichen;
        i += name.size() - 1;
        break;
      }
    }
    auto u = static_cast<unsigned char>(c);
    bool einfach = u >= 0x80 || c == ' ' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                   (c >= 'A' && c <= 'Z');
    if (einfach) {
      text += c;
    } else {
      static constexpr char hex[] = "0123456789abcdef";
      text += '\\';
      text += hex[u >> 4];
      text += hex[u & 15];
      text += ' ';
    }
  }
}

}  // namespace

// The style sheet for A4 landscape. "{fuss}" stands where the page footer
// names the project, "{kopf}" where the page head carries the line of a
// stale project, both as CSS strings.
constexpr std::string_view Blatt = R"css(<style>
@page { size: A4 landscape; margin: 12mm 12mm 14mm 12mm;
  @top-left { content: "{kopf}"; font: bold 9pt sans-serif; color: #c00000; }
  @bottom-left { content: "{fuss}"; font: 8pt sans-serif; color: #444; }
  @bottom-right { content: "Seite " counter(page) " von " counter(pages); font: 8pt sans-serif; color: #444; } }
* { box-sizing: border-box; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
html { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; font-size: 9.5pt; color: #000; background: #fff;
  overflow-wrap: anywhere; }  /* a long word breaks rather than leave the page */
@page a3 { size: A3 landscape; }  /* the site plan of a network that needs it */
section.a3 { page: a3; }
section.kapitel + section.kapitel, .neueseite { break-before: page; }
h1 { font-size: 20pt; margin: 0 0 4mm; }
h2 { font-size: 14pt; margin: 0 0 3mm; border-bottom: 1px solid #000; }
h3 { font-size: 11pt; margin: 4mm 0 2mm; }
p { margin: 0 0 2.5mm; line-height: 1.35; }
.programm { font-size: 11pt; margin-top: 6mm; }
.anlage { align-self: flex-end; font-size: 12pt; font-weight: bold; margin: 0; }
section.titel { display: flex; flex-direction: column; align-items: flex-start; min-height: 176mm; }
section.titel ol { columns: 2; column-gap: 12mm; margin: 0; }
table.unterschrift { margin-top: auto; align-self: stretch; border-collapse: collapse;
  break-inside: avoid; }
table.unterschrift th { text-align: left; font-weight: normal; font-size: 8.5pt; color: #444;
  border: 0.5pt solid #888; border-bottom: none; padding: 1mm 2mm; width: 33%; }
table.indizes { margin-top: auto; align-self: stretch; border-collapse: collapse; font-size: 8.5pt;
  break-inside: avoid; }
table.indizes th, table.indizes td { border: 0.5pt solid #888; padding: 0.8mm 2mm;
  text-align: left; }
table.indizes th { font-weight: normal; color: #444; }
table.indizes td:nth-child(3) { width: 70%; }
table.indizes + table.unterschrift { margin-top: 3mm; }
table.unterschrift td { border: 0.5pt solid #888; border-top: none; height: 16mm;
  vertical-align: bottom; font-size: 8.5pt; color: #444; padding: 1mm 2mm; }
table { border-collapse: collapse; }
thead { display: table-header-group; }
tr { break-inside: avoid; }
th, td { padding: 0.6mm 1.6mm; }
th { font-weight: bold; }
caption { text-align: left; font-weight: bold; font-size: 11pt; padding-bottom: 2mm; }
table.angaben { margin: 5mm 0; font-size: 10.5pt; }
table.angaben th, table.angaben td { vertical-align: top; }
table.angaben th { text-align: left; padding-right: 8mm; }
table.gebiet, table.klassen { margin-bottom: 6mm; }
table.gebiet td, table.gebiet th, table.klassen td, table.klassen th { border: 0.5pt solid #888; }
table.gebiet td:nth-child(3), table.klassen td { text-align: right; }
table.klassen td:first-child { text-align: left; }
table.werte { width: 100%; font-size: 9pt; }
table.werte th { border-bottom: 0.5pt solid #888; text-align: right; white-space: nowrap; }
table.werte tr.einheit th { font-weight: normal; border-bottom: 1pt solid #000; }
table.werte td { text-align: right; border-bottom: 0.3pt solid #ccc; font-variant-numeric: tabular-nums; white-space: nowrap; }
table.werte th:first-child, table.werte td:first-child { text-align: left; font-weight: bold; }
table.werte tr.block td { border-top: 1pt solid #000; }
table.werte tr.ueberlastet td { background: #f6c9c9; font-weight: bold; }
table.werte tr.ueberlastet td:first-child::after { content: " !"; color: #c00000; }
table.werte tr.leer td { color: #888; }
table.werte td.ueber { background: #f6c9c9; font-weight: bold; }
.legende { font-size: 8.5pt; color: #222; margin-top: 2mm; }
.tabelle + .tabelle { margin-top: 7mm; }
.tabelle.kurz { break-inside: avoid; }
tfoot { display: table-row-group; }  /* once, under the last row */
table.werte tr.summe td { font-weight: bold; border-top: 1pt solid #000; border-bottom: none; }
.bild { break-inside: avoid; margin-bottom: 4mm; }
table.werte td.name { text-align: left; white-space: nowrap; }
svg.auslastung { display: block; width: 100%; height: auto; }
div.schnitte { display: flex; flex-wrap: wrap; align-items: flex-start; column-gap: 4mm; }
figure.schnitt { display: block; max-width: 100%; margin: 0 0 5mm; break-inside: avoid; }
figcaption { font-weight: bold; font-size: 11pt; margin-bottom: 2mm; }
svg.laengsschnitt { display: block; width: 100%; height: auto; }
svg.lageplan { display: block; }  /* at its own size: the scale it states holds */
ul.befunde li { color: #900000; }
ul.befunde li.begruendet { color: #404040; }  /* a finding the engineer has justified */
span.begruendet { color: #1a5c1a; font-style: italic; }
p.veraltet { color: #c00000; font-weight: bold; border: 1pt solid #c00000; padding: 1mm 2mm; }
li { margin-bottom: 1mm; }
.ohne { font-weight: bold; }
code { font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; font-size: 1em; }  /* the same in every browser */
@media screen { body { margin: 0 auto; max-width: 273mm; padding: 10mm 0; } section.kapitel { margin-bottom: 12mm; } }
</style>
)css";

void StilAnhaengen(std::string& s, const Dokumentkopf& kopf, std::string_view veraltet) {
  constexpr std::string_view Kopf = "{kopf}", Fuss = "{fuss}";
  const std::size_t kopfAn = Blatt.find(Kopf), fussAn = Blatt.find(Fuss);
  s += Blatt.substr(0, kopfAn);
  CssTextAnhaengen(s, veraltet);
  s += Blatt.substr(kopfAn + Kopf.size(), fussAn - kopfAn - Kopf.size());
  CssTextAnhaengen(s, "Projekt " + kopf.projekt);
  s += Blatt.substr(fussAn + Fuss.size());
}

std::string Druckfassung(std::string html) {
  html = ZeichnungenAlsBilder(BefundeAlsBloecke(TabellenInSpalten(html)));
  // The sheet's strings are escaped, so its first end tag is its end.
  const std::size_t ende = html.find("</style>");
  if (ende != std::string::npos) {
    std::string regeln = "@media screen { body { display: none; } }\n";
    SpaltensatzAnhaengen(regeln);
    BefundregelnAnhaengen(regeln);
    BilderregelnAnhaengen(regeln);
    html.insert(ende, regeln);
  }
  return html;
}

}  // namespace kanalnetz::plan
