#include "document/drucktabellen.h"

#include <utility>
#include <vector>

#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// The height of a reach's line, in mm: the pitch of a row of the screen's
// table (a line of 9 pt text, 0.6 mm above and below it, the line under
// it), so a page holds as many reaches as it did.
constexpr long double Zeilenhoehe_mm = 5.2L;

// The marks of a row and of a cell, as the tables of values write them.
enum Marke : unsigned {
  Block = 1,        // the row begins a block: the line over it
  Leer = 2,         // a reach number skipped at the input: grey
  Ueberlastet = 4,  // an overloaded reach: red behind the row, bold, " !"
  Name = 8,         // a cell of names: left-aligned
  Ueber = 16,       // an overloaded value: red behind the cell, bold
};

struct Zelle {
  unsigned marken = 0;
  std::string_view text;  // as written, escaped
};
struct Zeile {
  unsigned marken = 0;
  std::vector<Zelle> zellen;
};

bool Nimm(std::string_view& s, std::string_view anfang) {
  if (!s.starts_with(anfang)) return false;
  s.remove_prefix(anfang.size());
  return true;
}

// The classes of a start tag at `s`, up to and with its ">", each one of
// `erlaubt`.
bool KlassenLesen(std::string_view& s, unsigned erlaubt, unsigned& marken) {
  marken = 0;
  if (Nimm(s, " class=\"")) {
    const std::size_t ende = s.find('"');
    if (ende == std::string_view::npos) return false;
    std::string_view liste = s.substr(0, ende);
    s.remove_prefix(ende + 1);
    while (!liste.empty()) {
      const std::size_t blank = liste.find(' ');
      const std::string_view name = liste.substr(0, blank);
      liste.remove_prefix(blank == std::string_view::npos ? liste.size() : blank + 1);
      unsigned m = 0;
      for (const auto& [marke, wort] : {std::pair{Block, "block"}, {Leer, "leer"},
                                        {Ueberlastet, "ueberlastet"}, {Name, "name"},
                                        {Ueber, "ueber"}})
        if (name == wort) m = marke;
      if ((m & erlaubt) == 0) return false;
      marken |= m;
    }
  }
  return Nimm(s, ">");
}

// The rows of a table's body as the tables of values write it: rows of
// cells of text alone, each row on a line of its own, all of one length.
bool ZeilenLesen(std::string_view rumpf, std::vector<Zeile>& zeilen) {
  while (!rumpf.empty()) {
    Zeile z;
    if (!Nimm(rumpf, "<tr") || !KlassenLesen(rumpf, Block | Leer | Ueberlastet, z.marken))
      return false;
    while (Nimm(rumpf, "<td")) {
      Zelle c;
      if (!KlassenLesen(rumpf, Name | Ueber, c.marken)) return false;
      const std::size_t ende = rumpf.find('<');
      if (ende == std::string_view::npos) return false;
      c.text = rumpf.substr(0, ende);
      if (c.text.find_first_of("\r\n") != std::string_view::npos) return false;
      rumpf.remove_prefix(ende);
      if (!Nimm(rumpf, "</td>")) return false;
      z.zellen.push_back(c);
    }
    if (!Nimm(rumpf, "</tr>\n") || z.zellen.empty()) return false;
    if (!zeilen.empty() && z.zellen.size() != zeilen.front().zellen.size()) return false;
    zeilen.push_back(std::move(z));
  }
  if (zeilen.empty()) return false;
  for (std::size_t c = 0; c < zeilen.front().zellen.size(); ++c)
    for (const Zeile& z : zeilen)
      if ((z.zellen[c].marken & Name) != (zeilen.front().zellen[c].marken & Name)) return false;
  return true;
}

// A bar across the picture from `oben` to `oben + hoehe` (in hundredths
// of a line), as a piece of a path.
void BalkenAnhaengen(std::string& pfad, long long oben, long long hoehe) {
  pfad += 'M';
  pfad += '0';
  pfad += ' ';
  GanzAnhaengen(pfad, oben);
  pfad += "h100v";
  GanzAnhaengen(pfad, hoehe);
  pfad += "h-100z";
}

// The picture behind column `spalte`, as the value of a style attribute's
// background-image: 100 units a line, stretched over the column's lines;
// the red of the overloaded rows and values, under the grey line of every
// row (0.26 mm, the screen pixel the browser draws the screen's 0.3 pt
// with) and the black one over a block's first row (1 pt, across the
// boundary as the screen's border). As a data URL, its "<", ">" and "#"
// written as %XX; its attributes in single quotes, in a url("...") whose
// quotes are the attribute's &quot;.
void BildAnhaengen(std::string& s, const std::vector<Zeile>& zeilen, std::size_t spalte) {
  std::string rot, grau, schwarz;
  for (std::size_t r = 0; r < zeilen.size(); ++r) {
    const Zeile& z = zeilen[r];
    const long long oben = static_cast<long long>(r) * 100;
    if ((z.marken & Ueberlastet) || (z.zellen[spalte].marken & Ueber))
      BalkenAnhaengen(rot, oben, 100);
    BalkenAnhaengen(grau, oben + 95, 5);
    if (z.marken & Block) BalkenAnhaengen(schwarz, oben > 0 ? oben - 4 : 0, oben > 0 ? 7 : 4);
  }
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 ";
  GanzAnhaengen(svg, static_cast<long long>(zeilen.size()) * 100);
  svg += "' preserveAspectRatio='none'>";
  for (const auto& [pfad, farbe] : {std::pair{&rot, "#f6c9c9"}, {&grau, "#cccccc"},
                                     {&schwarz, "#000000"}}) {
    if (pfad->empty()) continue;
    svg += "<path fill='";
    svg += farbe;
    svg += "' d='";
    svg += *pfad;
    svg += "'/>";
  }
  svg += "</svg>";
  s += " style=\"background-image: url(&quot;data:image/svg+xml,";
  for (char c : svg) {
    if (c == '<') {
      s += "%3C";
    } else if (c == '>') {
      s += "%3E";
    } else if (c == '#') {
      s += "%23";
    } else {
      s += c;
    }
  }
  s += "&quot;)\"";
}

// The marks of a line's text: grey, bold.
unsigned Textmarken(const Zeile& z, std::size_t spalte) {
  return (z.marken & (Leer | Ueberlastet)) | (z.zellen[spalte].marken & Ueber);
}

void SpanAnfangAnhaengen(std::string& s, unsigned marken) {
  s += "<span class=\"";
  const char* trenner = "";
  for (const auto& [marke, name] :
       {std::pair{Leer, "leer"}, {Ueberlastet, "ueberlastet"}, {Ueber, "ueber"}}) {
    if ((marken & marke) == 0) continue;
    s += trenner;
    s += name;
    trenner = " ";
  }
  s += "\">";
}

// Column `spalte` as one cell: its lines, a run of lines of the same
// marks in one span; in the first column each overloaded reach's number in
// a span of its own, which the sheet gives its " !".
void SpalteAnhaengen(std::string& s, const std::vector<Zeile>& zeilen, std::size_t spalte) {
  s += (zeilen.front().zellen[spalte].marken & Name) ? "<td class=\"name\"" : "<td";
  BildAnhaengen(s, zeilen, spalte);
  s += '>';
  unsigned offen = 0;  // the marks of the span open, 0 for none
  for (std::size_t r = 0; r < zeilen.size(); ++r) {
    const unsigned marken = Textmarken(zeilen[r], spalte);
    const bool eigen = spalte == 0 && (marken & Ueberlastet);
    if (offen && (marken != offen || eigen)) {
      s += "</span>";
      offen = 0;
    }
    if (r > 0) s += '\n';
    if (marken && !offen) {
      SpanAnfangAnhaengen(s, marken);
      offen = marken;
    }
    s += zeilen[r].zellen[spalte].text;
  }
  if (offen) s += "</span>";
  s += "</td>";
}

}  // namespace

void SpaltensatzAnhaengen(std::string& s) {
  s += "table.werte tr.spalten { break-inside: auto; }\n"
       "table.werte tr.spalten td { white-space: pre; line-height: ";
  ZahlAnhaengen(s, Zeilenhoehe_mm, 0, 1, '.');
  s += "mm; padding-top: 0; padding-bottom: 0; border: none; vertical-align: top;\n"
       "  background-size: 100% 100%; background-repeat: no-repeat; background-origin: "
       "padding-box; }\n"
       "table.werte tr.spalten span.ueberlastet, table.werte tr.spalten span.ueber { "
       "font-weight: bold; }\n"
       "table.werte tr.spalten span.leer { color: #888; }\n"
       "table.werte tr.spalten td:first-child span.ueberlastet::after { content: \" !\"; "
       "color: #c00000; }\n";
}

std::string TabellenInSpalten(std::string_view html) {
  constexpr std::string_view Tabelle = "<table class=\"werte\">", Ende = "</table>",
                             Anfang = "<tbody>\n", Schluss = "</tbody>\n";
  std::string aus;
  aus.reserve(html.size() + html.size() / 8);
  std::size_t gelesen = 0;
  for (std::size_t t = html.find(Tabelle); t != std::string_view::npos;
       t = html.find(Tabelle, t + Tabelle.size())) {
    const std::size_t ende = html.find(Ende, t);
    if (ende == std::string_view::npos) break;
    const std::size_t a = html.find(Anfang, t), e = html.find(Schluss, t);
    if (a == std::string_view::npos || e == std::string_view::npos || e > ende || a > e) continue;
    std::vector<Zeile> zeilen;
    if (!ZeilenLesen(html.substr(a + Anfang.size(), e - a - Anfang.size()), zeilen)) continue;
    aus += html.substr(gelesen, a + Anfang.size() - gelesen);
    aus += "<tr class=\"spalten\">";
    for (std::size_t c = 0; c < zeilen.front().zellen.size(); ++c) SpalteAnhaengen(aus, zeilen, c);
    aus += "</tr>\n";
    gelesen = e;
  }
  aus += html.substr(gelesen);
  return aus;
}

}  // namespace kanalnetz::plan
