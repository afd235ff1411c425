#include "document/dokument.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/laengsschnitt.h"
#include "drawing/textteile.h"
#include "drawing/xmltext.h"
#include "files/arbeitsdateien.h"
#include "files/felder.h"
#include "network/netz.h"
#include "network/pruefung.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

constexpr long double Million = 1000000.0L;   // qsh per inhabitant to l/s per 1000 inhabitants
constexpr std::size_t BalkenJeBild = 50;      // reaches per bar chart
constexpr std::size_t KanaeleJeSchnitt = 10;  // reaches per drawing of a section
constexpr std::size_t KanaeleJeTeilMindestens = 4;  // ... where it has to be cut smaller

// One piece of a path and its drawing for the page.
struct Teilbild {
  std::vector<int> teil;
  long double hoechstens;  // mm on the page
  bool fertig;
  std::string svg, fehler;
};

// The document is written into one string reserved for it, every piece
// appended in place. A text that is formed before it is escaped (a name
// with its endings, a caption, a legend) is formed in a scratch text of the
// writer, which keeps its memory from piece to piece, as do the drawings of
// the sections.
struct Dokument {
  explicit Dokument(std::string& dokument) : s(dokument) {}
  std::string& s;                // the document
  std::string text;              // a text formed before it is escaped
  std::string gueltig;           // ... made valid as for XML, for the CSS string
  std::string art;               // the kind of the current section
  std::string werte;             // the values over the bars of a chart, drawn last
  std::vector<Teilbild> bilder;  // the pieces of the current section
};

// A text for a CSS string, appended: made valid UTF-8 as for XML (in
// `gueltig`), then every ASCII character other than a letter, a digit or a
// blank written as a CSS escape, so neither a quote nor "</style" can end the
// string or the sheet.
void CssTextAnhaengen(std::string& text, std::string_view roh, std::string& gueltig) {
  gueltig.clear();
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

void TitelAnhaengen(std::string& titel, const Dokumentkopf& kopf) {
  titel += "Hydraulische Berechnung ";
  titel += kopf.projekt;
  if (!kopf.titel.empty()) {
    titel += " – ";
    titel += kopf.titel;
  }
}

// --- the four tables -----------------------------------------------------------

// A column of the document's tables: its short head and the field it shows
// (unit and decimals stand in the field list). The inflows share one column.
struct Spalte {
  const char* kopf;
  Feld feld;
};

constexpr Spalte Kanalspalte = {"Kan.", Feld::Kanal};
constexpr Spalte Tabelle1[] = {
    Kanalspalte,
    {"Länge", Feld::Laenge},
    {"l_ges", Feld::l_ges},
    {"Fl.2", Feld::Fl2},
    {"Fl.3", Feld::Fl3},
    {"Fl.4", Feld::Fl4},
    {"Psi", Feld::Psi},
    {"EW", Feld::EW},
    {"EWges", Feld::EWges},
    {"Zuflüsse", Feld::Zufluss1},
};
constexpr Spalte Tabelle2[] = {
    Kanalspalte,
    {"Qsh", Feld::Qsh},
    {"Qsh.ges", Feld::Qsh_ges},
    {"Qsg", Feld::Qsg},
    {"Qsg.ges", Feld::Qsg_ges},
    {"Qtr", Feld::Qtr},
    {"Phi", Feld::Phi},
    {"Qr", Feld::Qr},
    {"Qr.ges", Feld::Qr_ges},
    {"maxQr", Feld::maxQr},
};
constexpr Spalte Tabelle3[] = {
    Kanalspalte,        {"Qgesamt", Feld::Qgesamt}, {"kb", Feld::kb},       {"Js", Feld::Js},
    {"DN", Feld::DN},   {"Qvoll", Feld::Qvoll},     {"vvoll", Feld::vvoll}, {"Qtr/Qv", Feld::QtrQv},
    {"htr", Feld::htr}, {"vtr", Feld::vtr},
};
constexpr Spalte Tabelle4[] = {
    Kanalspalte,
    {"Qg/Qv", Feld::QgQv},
    {"hges", Feld::hges},
    {"vges", Feld::vges},
    {"Gel_o", Feld::Gel_o},
    {"Gel_u", Feld::Gel_u},
    {"Grbt_o", Feld::Grbt_o},
    {"Grbt_u", Feld::Grbt_u},
    {"Sohl_o", Feld::Sohl_o},
    {"Sohl_u", Feld::Sohl_u},
};

// The value of a column: the field at its decimals; the inflows as the
// three numbers apart by ", ", which stand in XML as they are.
void WertAnhaengen(std::string& aus, const Spalte& spalte, int i, const Kanal& k) {
  if (spalte.feld != Feld::Zufluss1) {
    FeldAnhaengen(aus, Angaben(spalte.feld), i, k);
    return;
  }
  for (Feld f : {Feld::Zufluss1, Feld::Zufluss2, Feld::Zufluss3}) {
    if (f != Feld::Zufluss1) aus += ", ";
    FeldAnhaengen(aus, Angaben(f), i, k);
  }
}

struct Tabelle {
  const char* titel;
  const Spalte* spalten;
  std::size_t anzahl;
  const char* legende;
};

const Tabelle Tabellen[] = {
    {"Tabelle 1: Geometrie, Flächen und Einwohner", Tabelle1, std::size(Tabelle1),
     "Länge des Kanals, l_ges Gesamtlänge mit allen Zuflüssen; Fl.2 bis Fl.4 eigene Flächen der "
     "Bebauungsklassen II bis IV; Psi Abflussbeiwert, nach den eigenen Flächen gewichtet; EW "
     "Einwohner der eigenen Fläche, EWges mit allen Zuflüssen; Zuflüsse: die Nummern der "
     "zufließenden Kanäle (0: kein Zufluss)."},
    {"Tabelle 2: Abflüsse", Tabelle2, std::size(Tabelle2),
     "Qsh häusliches, Qsg gewerbliches Schmutzwasser der eigenen Fläche, .ges mit allen "
     "Zuflüssen; Qtr Trockenwetterabfluss; Phi Zeitbeiwert nach Reinhold, nach den eigenen "
     "Flächen gewichtet; Qr Regenabfluss der eigenen Fläche, Qr.ges mit allen Zuflüssen; maxQr "
     "maßgebender Regenabfluss (Qr.ges × Phi)."},
    {"Tabelle 3: Rohr und Trockenwetterabfluss", Tabelle3, std::size(Tabelle3),
     "Qgesamt Bemessungsabfluss (Qtr + maxQr); kb betriebliche Rauheit; Js Sohlgefälle; DN "
     "Nennweite; Qvoll und vvoll bei Vollfüllung; Qtr/Qv Verhältnis von Trockenwetterabfluss "
     "und Vollfüllung; htr und vtr Wassertiefe und Geschwindigkeit bei Trockenwetter."},
    {"Tabelle 4: Bemessungsabfluss und Höhen", Tabelle4, std::size(Tabelle4),
     "Qg/Qv Auslastung (Qgesamt/Qvoll); hges und vges Wassertiefe und Geschwindigkeit bei "
     "Qgesamt; Gel Geländehöhe, Grbt Grabentiefe (Gelände bis Sohle), Sohl Sohlhöhe, jeweils "
     "am oberen (_o) und unteren (_u) Ende."},
};

void TabelleHtml(Dokument& d, const Tabelle& t, bool& leereGesehen, bool& ueberlastetGesehen) {
  std::string& s = d.s;
  s += "<table class=\"werte\">\n<caption>";
  XmlTextAnhaengen(s, t.titel);
  s += "</caption>\n<thead>\n<tr>";
  for (std::size_t c = 0; c < t.anzahl; ++c) {
    s += "<th>";
    XmlTextAnhaengen(s, t.spalten[c].kopf);
    s += "</th>";
  }
  s += "</tr>\n<tr class=\"einheit\">";
  for (std::size_t c = 0; c < t.anzahl; ++c) {
    std::string_view e = Angaben(t.spalten[c].feld).einheit;
    s += "<th>";
    if (!e.empty()) {
      s += '[';
      XmlTextAnhaengen(s, e);
      s += ']';
    }
    s += "</th>";
  }
  s += "</tr>\n</thead>\n<tbody>\n";
  for (int i = 1; i <= Kanalzahl(); ++i) {
    const Kanal& k = Kanaele(i);
    const char* klassen[2];
    std::size_t anzahl = 0;
    // A block of the print report begins at a reach without or with several
    // inflows; the row is set off by a line.
    if (k.AnzZufluesse != 1 && i > 1) klassen[anzahl++] = "block";
    if (!Erfasst(i)) {
      klassen[anzahl++] = "leer";
      leereGesehen = true;
    } else if (Ueberlastet(k)) {
      klassen[anzahl++] = "ueberlastet";
      ueberlastetGesehen = true;
    }
    s += "<tr";
    if (anzahl > 0) {
      s += " class=\"";
      for (std::size_t j = 0; j < anzahl; ++j) {
        if (j > 0) s += ' ';
        s += klassen[j];
      }
      s += '"';
    }
    s += '>';
    for (std::size_t c = 0; c < t.anzahl; ++c) {
      s += "<td>";
      WertAnhaengen(s, t.spalten[c], i, k);
      s += "</td>";
    }
    s += "</tr>\n";
  }
  s += "</tbody>\n</table>\n";
}

// --- the utilisation ---------------------------------------------------------

// One bar per reach, the bars spread over the chart's width (at most
// BalkenBreite wide), the value over each bar on a white halo. A value that
// would sit on the line at 0.9 or 1.0, or on another value, is moved up
// above it.
void Auslastungsbild(Dokument& d, std::span<const int> kanaele, long double oben) {
  constexpr long double B = 1000.0L, H = 235.0L;
  constexpr long double L = 46.0L, R = 950.0L, O = 24.0L, U = 196.0L;
  constexpr long double BalkenBreite = 40.0L, Schrift = 7.0L;
  const long double fach =
      (R - L) / static_cast<long double>(std::max<std::size_t>(kanaele.size(), 1));
  const long double balken = std::min(0.7L * fach, BalkenBreite);
  auto y = [&](long double v) { return U - std::min(std::max(v, 0.0L), oben) / oben * (U - O); };
  std::string& s = d.s;
  // A line across the chart at height yLinie, with its attributes.
  auto linie = [&](long double yLinie, std::string_view attribute) {
    TeileAnhaengen(s, "<line x1=\"", Px(L), "\" y1=\"", Px(yLinie), "\" x2=\"", Px(R), "\" y2=\"",
                   Px(yLinie), "\" ", attribute, "/>\n");
  };
  TeileAnhaengen(s, "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"auslastung\" viewBox=\"0 0 ",
                 Px(B), ' ', Px(H), "\" font-family=\"sans-serif\" font-size=\"9\">\n");
  TeileAnhaengen(s, "<text x=\"", Px(L), "\" y=\"12\" font-size=\"10\">Qgesamt/Qvoll</text>\n");
  for (int g = 0; g * 0.2L <= oben + 1e-9L; ++g) {
    long double v = g * 0.2L;
    linie(y(v), "stroke=\"#cccccc\" stroke-width=\"0.6\"");
    TeileAnhaengen(s, "<text x=\"", Px(L - 5.0L), "\" y=\"", Px(y(v) + 3.0L),
                   "\" text-anchor=\"end\">", Dezimal{v, 1}, "</text>\n");
  }
  // The boxes taken by the values (left, top, right, bottom), at most one
  // to a bar after the title's, and the bands of the two lines a value must
  // keep off.
  struct Kasten {
    long double l, o, r, u;
  };
  std::array<Kasten, BalkenJeBild + 1> belegt;
  std::size_t belegte = 0;
  belegt[belegte++] = {L, 12.0L - 8.0L, L + 13.0L * 0.62L * 10.0L, 12.0L + 2.0L};
  const long double linien[] = {y(Reserve), y(1.0L)};
  std::string& werte = d.werte;
  werte.clear();
  for (std::size_t j = 0; j < kanaele.size(); ++j) {
    const Kanal& k = Kanaele(kanaele[j]);
    long double v = Auslastung(k.Qgesamt, k.Qvoll);
    const char* farbe = Ueberlastet(k) ? "#c00000" : v > Reserve ? "#e08a00" : "#4a78b5";
    long double mitte = L + fach * (static_cast<long double>(j) + 0.5L);
    TeileAnhaengen(s, "<rect x=\"", Px(mitte - balken / 2.0L), "\" y=\"", Px(y(v)), "\" width=\"",
                   Px(balken), "\" height=\"", Px(U - y(v)), "\" fill=\"", farbe,
                   "\"><title>Kanal ", Nummer{kanaele[j]}, ": Qgesamt/Qvoll ", Dezimal{v, 3},
                   "</title></rect>\n");
    std::string& text = d.text;
    text.clear();
    FestAnhaengen(text, v, 0, 2);
    long double halb = static_cast<long double>(Zeichenzahl(text)) * 0.62L * Schrift / 2.0L;
    long double grund = y(v) - 3.0L;
    for (int versuch = 0; versuch < 40; ++versuch) {
      Kasten kasten{mitte - halb - 1.0L, grund - 0.8L * Schrift - 1.0L, mitte + halb + 1.0L,
                    grund + 0.2L * Schrift + 1.0L};
      long double hoeher = grund;
      for (long double linie : linien)
        if (kasten.o < linie + 1.0L && kasten.u > linie - 1.0L)
          hoeher = std::min(hoeher, linie - 1.0L - 0.2L * Schrift - 1.5L);
      for (std::size_t b = 0; b < belegte; ++b)
        if (kasten.l < belegt[b].r && belegt[b].l < kasten.r && kasten.o < belegt[b].u &&
            belegt[b].o < kasten.u)
          hoeher = std::min(hoeher, belegt[b].o - 0.2L * Schrift - 1.5L);
      if (hoeher == grund) {
        if (belegte < belegt.size()) belegt[belegte++] = kasten;
        break;
      }
      grund = hoeher;
    }
    TeileAnhaengen(
        werte, "<text x=\"", Px(mitte), "\" y=\"", Px(grund),
        "\" text-anchor=\"middle\" font-size=\"7\" stroke=\"white\" stroke-width=\"2.5\" "
        "paint-order=\"stroke\">",
        text, "</text>\n");
    TeileAnhaengen(s, "<text x=\"", Px(mitte), "\" y=\"", Px(U + 12.0L),
                   "\" text-anchor=\"middle\" font-size=\"8\">", Nummer{kanaele[j]}, "</text>\n");
  }
  // The reserve and the full pipe, drawn over the bars, the values over
  // them.
  linie(y(Reserve), "stroke=\"#e08a00\" stroke-width=\"1.2\" stroke-dasharray=\"6 3\"");
  linie(y(1.0L), "stroke=\"#c00000\" stroke-width=\"1.2\"");
  s += werte;
  // Their labels right of the bars, the full pipe above its line, the
  // reserve below its own.
  TeileAnhaengen(s, "<text x=\"", Px(R + 4.0L), "\" y=\"", Px(y(1.0L) - 1.0L),
                 "\" fill=\"#c00000\">1.0 voll</text>\n");
  TeileAnhaengen(s, "<text x=\"", Px(R + 4.0L), "\" y=\"", Px(y(Reserve) + 8.0L),
                 "\" fill=\"#a06000\">0.9</text>\n");
  linie(U, "stroke=\"black\" stroke-width=\"0.8\"");
  TeileAnhaengen(s, "<text x=\"", Px(L), "\" y=\"", Px(U + 26.0L),
                 "\" font-size=\"9\">Kanal</text>\n");
  s += "</svg>\n";
}

void AuslastungHtml(Dokument& d) {
  std::array<int, MaxKanaele> kanaele;
  std::size_t anzahl = 0;
  long double groesste = 0.0L;
  for (int i = 1; i <= Kanalzahl(); ++i) {
    if (!Erfasst(i)) continue;
    kanaele[anzahl++] = i;
    groesste = std::max(groesste, Auslastung(Kanaele(i).Qgesamt, Kanaele(i).Qvoll));
  }
  std::string& s = d.s;
  s += "<p>Auslastung Qgesamt/Qvoll jedes Kanals. Linien bei 0.9 (die übliche Reserve von 10 %) "
       "und 1.0 (Vollfüllung); rot: überlastet, orange: über 0.9.";
  // The scale runs in steps of 0.2 to at least 1.2 and at most 2.0; a
  // higher bar ends at the top, its value stands above it.
  long double oben = std::clamp(std::ceil(groesste / 0.2L - 1e-9L) * 0.2L, 1.2L, 2.0L);
  if (groesste > oben) {
    s += " Balken über ";
    FestAnhaengen(s, oben, 0, 1);
    s += " enden am oberen Rand.";
  }
  s += "</p>\n";
  if (anzahl == 0) {
    s += "<p>Das Projekt hat keinen erfassten Kanal.</p>\n";
    return;
  }
  d.werte.reserve(192 * std::min(anzahl, BalkenJeBild));  // some 170 bytes to a value
  for (std::size_t a = 0; a < anzahl; a += BalkenJeBild) {
    s += "<div class=\"bild\">\n";
    Auslastungsbild(d, std::span<const int>(kanaele.data() + a, std::min(anzahl - a, BalkenJeBild)),
                    oben);
    s += "</div>\n";
  }
}

// --- the longitudinal sections -----------------------------------------------

// The drawings in print: a pixel of a drawing is this long on paper, so
// that its smallest text (9 pixels) prints at 7 pt (2.47 mm). The printed
// area of A4 landscape is 273 mm wide: a drawing of up to 992 pixels fits
// it at this scale.
constexpr long double MillimeterJePixel = 0.275L;

// The length of a path on the page, in pixels: as wide as the page allows
// (the canvas, with the head column and the margin, at most 990 pixels), or
// as narrow as two drawings side by side need (the canvas at most 480).
constexpr long double Seitenbreite = 800.0L;
constexpr long double ZweiNebeneinander = 290.0L;

// A section laid out for the page: its path at most `breite` long, its
// level range within 170 pixels, the canvas at least 440 wide.
LaengsschnittOptionen SchnittFuerDieSeite(long double breite) {
  LaengsschnittOptionen o;
  o.breite = breite;
  o.hoehe = 170.0L;
  o.mindestBreite = 440.0L;
  return o;
}

// The height a drawing may take on a page under its caption: the printed
// area of A4 landscape is 184 mm high.
constexpr long double SchnittHoeheMm = 172.0L;
// ... and the chapter's first one, under the heading and the intro.
constexpr long double ErsteSchnittHoeheMm = 152.0L;

// A size as it stands in a drawing's root element, in pixels.
long double Pixel(std::string_view wert) {
  char text[17] = {};  // the first 16 characters, ended
  wert.substr(0, 16).copy(text, 16);
  return std::strtold(text, nullptr);
}
// An attribute of a drawing's root element, in pixels; `marke` is the
// attribute's name between a blank and '="'.
long double SvgMass(std::string_view svg, std::string_view marke) {
  std::size_t p = svg.find("<svg");
  std::size_t w = p == std::string_view::npos ? p : svg.find(marke, p);
  if (w == std::string_view::npos) return 0.0L;
  return Pixel(svg.substr(w + marke.size()));
}
long double SvgBreite(std::string_view svg) {
  return SvgMass(svg, " width=\"");
}
long double SvgHoehe(std::string_view svg) {
  return SvgMass(svg, " height=\"");
}
bool PasstHoehe(long double pixel, long double hoechstens) {
  return pixel * MillimeterJePixel <= hoechstens;
}
bool Passt(std::string_view svg, long double hoechstens) {
  return PasstHoehe(SvgHoehe(svg), hoechstens);
}

// The pieces of a path in `bilder` (whose texts keep their memory from
// section to section). The first piece may be at most `ersterHoechstens` mm
// tall, the others SchnittHoeheMm.
void Teilbilder(std::vector<Teilbild>& bilder, const std::vector<int>& strang, std::size_t teile,
                std::string_view projekt, long double ersterHoechstens) {
  bilder.resize(teile);
  for (std::size_t t = 0; t < teile; ++t) {
    std::size_t von = strang.size() * t / teile, bis = strang.size() * (t + 1) / teile;
    Teilbild& b = bilder[t];
    b.teil.assign(strang.begin() + static_cast<std::ptrdiff_t>(von),
                  strang.begin() + static_cast<std::ptrdiff_t>(bis));
    b.hoechstens = t == 0 ? ersterHoechstens : SchnittHoeheMm;
    b.fertig = false;
    b.svg.clear();
    b.fehler.clear();
    // A short path first as narrow as two drawings side by side need, then
    // as wide as the page.
    constexpr long double breiten[] = {ZweiNebeneinander, Seitenbreite};
    // The layouts are measured; only the one taken is drawn.
    LaengsschnittOptionen optionen;
    std::string hoehe;
    for (std::size_t w = b.teil.size() > 3 ? 1 : 0; w < std::size(breiten); ++w) {
      optionen = SchnittFuerDieSeite(breiten[w]);
      b.fertig = LaengsschnittHoehe(b.teil, hoehe, b.fehler, optionen);
      // Too tall for the page (many rows upwards, many reaches led out):
      // the level range gets less room, down to 100 pixels.
      while (b.fertig && !PasstHoehe(Pixel(hoehe), b.hoechstens) &&
             optionen.hoehe * 0.8L >= 100.0L) {
        optionen.hoehe *= 0.8L;
        b.fertig = LaengsschnittHoehe(b.teil, hoehe, b.fehler, optionen);
      }
      if (!b.fertig || PasstHoehe(Pixel(hoehe), b.hoechstens)) break;
    }
    if (b.fertig) b.fertig = LaengsschnittSvg(b.teil, projekt, b.svg, b.fehler, optionen);
  }
}

void LaengsschnitteHtml(Dokument& d, std::string_view projekt) {
  std::vector<std::vector<int>> abschnitte = Abschnitte();
  std::vector<int> auslaesse = Auslaesse();
  std::string& s = d.s;
  s += "<p>Jeder Kanal erscheint in genau einem Längsschnitt: zuerst der Hauptstrang zu jedem "
       "Auslass, dann für die übrigen Kanäle der Hauptstrang bis zu dem Kanal, an dem sie an "
       "einen schon gezeichneten anschließen. Ein langer Strang ist in Teile von höchstens ";
  GanzAnhaengen(s, KanaeleJeSchnitt);
  s += " Kanälen geteilt, wo nötig in kürzere.</p>\n";
  if (abschnitte.empty()) {
    s += "<p>Das Projekt hat keinen erfassten Kanal.</p>\n";
    return;
  }
  std::array<bool, MaxKanaele + 1> gezeichnet{};
  std::vector<Teilbild>& bilder = d.bilder;
  // The sections follow one another, side by side where two fit the page's
  // width, each kept whole on a page.
  s += "<div class=\"schnitte\">\n";
  for (std::size_t a = 0; a < abschnitte.size(); ++a) {
    const std::vector<int>& strang = abschnitte[a];
    int ende = strang.back();
    std::string& art = d.art;
    art.clear();
    if (std::find(auslaesse.begin(), auslaesse.end(), ende) != auslaesse.end()) {
      art += "Hauptstrang zum Auslass ";
      GanzAnhaengen(art, ende);
    } else {
      int an = 0;
      for (int j = 1; j <= Kanalzahl() && an == 0; ++j) {
        if (!gezeichnet[static_cast<std::size_t>(j)]) continue;
        for (int z : GueltigeZufluesse(j))
          if (z == ende) an = j;
      }
      if (an) {
        art += "Nebenstrang, mündet in Kanal ";
        GanzAnhaengen(art, an);
      } else {
        art += "Kanäle ohne Auslass (die Zuflüsse bilden eine Schleife)";
      }
    }
    // A path too long for one drawing is cut into pieces of at most ten
    // reaches, as even as the count allows; into more, of at least four,
    // where a piece would not stand on a page at the lettering of the others
    // (its reaches too short for their values across).
    std::size_t teile = (strang.size() + KanaeleJeSchnitt - 1) / KanaeleJeSchnitt;
    for (;;) {
      // The chapter's first drawing stands under its heading and intro.
      Teilbilder(bilder, strang, teile, projekt, a == 0 ? ErsteSchnittHoeheMm : SchnittHoeheMm);
      bool zuHoch = std::any_of(bilder.begin(), bilder.end(), [](const Teilbild& b) {
        return b.fertig && !Passt(b.svg, b.hoechstens);
      });
      if (!zuHoch || teile >= strang.size() / KanaeleJeTeilMindestens) break;
      ++teile;
    }
    for (std::size_t t = 0; t < teile; ++t) {
      Teilbild& b = bilder[t];
      std::string& titel = d.text;
      titel = "Längsschnitt ";
      GanzAnhaengen(titel, static_cast<long long>(a + 1));
      titel += ": ";
      titel += art;
      titel += ", Kanal ";
      GanzAnhaengen(titel, b.teil.front());
      titel += " bis ";
      GanzAnhaengen(titel, b.teil.back());
      if (teile > 1) {
        titel += " (Teil ";
        GanzAnhaengen(titel, static_cast<long long>(t + 1));
        titel += " von ";
        GanzAnhaengen(titel, static_cast<long long>(teile));
        titel += ')';
      }
      if (b.fertig) {
        // Every drawing at the same lettering, as on a set of plans; a
        // drawing wider than the page is scaled to its width.
        long double breite = SvgBreite(b.svg) * MillimeterJePixel;
        // Should even that be too tall, the drawing is printed smaller.
        long double hoehe = SvgHoehe(b.svg) * MillimeterJePixel;
        // (The chapter's first drawing, too tall to stand under the
        // heading, goes to the next page at the common lettering.)
        if (hoehe > SchnittHoeheMm) breite *= SchnittHoeheMm / hoehe;
        s += "<figure class=\"schnitt\" style=\"width: ";
        FestAnhaengen(s, breite, 0, 1);
        s += "mm\">\n<figcaption>";
        XmlTextAnhaengen(s, titel);
        s += "</figcaption>\n";
        // "s1-2-": a few characters, held in the string itself.
        std::string praefix = "s";
        GanzAnhaengen(praefix, static_cast<long long>(a + 1));
        praefix += '-';
        GanzAnhaengen(praefix, static_cast<long long>(t + 1));
        praefix += '-';
        SvgEingebettetAnhaengen(s, b.svg, praefix, "laengsschnitt");
      } else {
        s += "<figure class=\"schnitt\">\n<figcaption>";
        XmlTextAnhaengen(s, titel);
        s += "</figcaption>\n";
        s += "<p class=\"fehlt\">Nicht gezeichnet (Kanäle ";
        KanallisteAnhaengen(s, b.teil);
        s += "): ";
        XmlTextAnhaengen(s, b.fehler);
        s += "</p>\n";
      }
      s += "</figure>\n";
    }
    for (int i : strang)
      if (i >= 0 && i <= MaxKanaele) gezeichnet[static_cast<std::size_t>(i)] = true;
  }
  s += "</div>\n";
}

// --- the check ---------------------------------------------------------------

void PruefungHtml(Dokument& d) {
  const Pruefbericht bericht = Pruefen();
  std::string& s = d.s;
  s += "<p>Die Prüfung von kanalplan über das ganze Netz: Summen, die nicht zu den Zuflüssen "
       "passen, Überlastung, kleinere Nennweite als ein Zufluss, in Fließrichtung steigende "
       "Sohle, Überdeckung unter null und Zuflüsse, die nicht verfolgt werden können.</p>\n";
  auto punkt = [&s](const Befund& b, bool mitKanal) {
    s += "<li>";
    if (mitKanal) {
      s += "Kanal ";
      GanzAnhaengen(s, b.kanal);
      s += ": ";
    }
    XmlTextAnhaengen(s, b.text);
    s += "</li>\n";
  };
  if (bericht.befundliste.empty()) {
    s += "<p class=\"ohne\">Das Netz wurde geprüft und ist ohne Befunde.</p>\n";
  } else {
    s += "<h3>Befunde</h3>\n<ul class=\"befunde\">\n";
    for (const Befund& b : bericht.befundliste) punkt(b, true);
    s += "</ul>\n";
  }
  if (!bericht.hinweisliste.empty()) {
    s += "<h3>Hinweise</h3>\n<ul class=\"hinweise\">\n";
    for (const Befund& b : bericht.hinweisliste) punkt(b, false);
    s += "</ul>\n";
  }
  s += "<p class=\"summe\">";
  XmlTextAnhaengen(s, bericht.summe);
  s += "</p>\n";
}

// --- the area-wide values ----------------------------------------------------

void GebietHtml(std::string& s) {
  struct Wert {
    const char* name;
    const char* bedeutung;
    long double wert;  // shown to two decimals
    const char* einheit;
  };
  const Wert werte[] = {
      {"r15", "Ergiebigkeit des 15-Minuten-Regens", r15, "l/(s·ha)"},
      {"ws", "häuslicher Schmutzwasseranfall", ws, "l/(E·d)"},
      {"qhh", "heranzuziehende Stundenzahl", qhh, "h"},
      {"qsh", "häuslicher Schmutzwasserabfluss je 1000 Einwohner", qsh * Million, "l/(s·1000 E)"},
      {"kb", "Wandrauheit des Gebiets (Vorgabe für die Kanäle)", kbGebiet * Tausend, "mm"},
  };
  s += "<table class=\"gebiet\">\n<thead><tr><th>Größe</th><th>Bedeutung</th><th>Wert</th>"
       "<th>Einheit</th></tr></thead>\n<tbody>\n";
  for (const Wert& w : werte) {
    s += "<tr><td>";
    s += w.name;
    s += "</td><td>";
    XmlTextAnhaengen(s, w.bedeutung);
    s += "</td><td>";
    FestAnhaengen(s, w.wert, 0, 2);
    s += "</td><td>";
    XmlTextAnhaengen(s, w.einheit);
    s += "</td></tr>\n";
  }
  s += "</tbody>\n</table>\n";
  s += "<table class=\"klassen\">\n<thead><tr><th>Bebauungsklasse</th><th>Psi</th>"
       "<th>Siedlungsdichte</th><th>n</th><th>Phi</th></tr>\n"
       "<tr class=\"einheit\"><th></th><th>[–]</th><th>[EW/ha]</th><th>[1/a]</th><th>[–]</th></tr>"
       "</thead>\n<tbody>\n";
  const char* klasse[] = {"", "", "II", "III", "IV"};
  for (std::size_t k = 2; k <= 4; ++k) {
    s += "<tr><td>";
    s += klasse[k];
    s += "</td><td>";
    FestAnhaengen(s, Psi[k], 0, 2);
    s += "</td><td>";
    FestAnhaengen(s, Siedlungsdichte[k], 0, 2);
    s += "</td><td>";
    FestAnhaengen(s, n[k], 0, 2);
    s += "</td><td>";
    FestAnhaengen(s, Phi[k], 0, 3);
    s += "</td></tr>\n";
  }
  s += "</tbody>\n</table>\n";
  s += "<p class=\"legende\">Psi Abflussbeiwert, Siedlungsdichte in Einwohnern je Hektar, n "
       "Regenhäufigkeit je Jahr des Bemessungsregens r15, Phi Zeitbeiwert nach Reinhold für den "
       "15-Minuten-Regen, Phi = (n<sup>−1/4</sup> − 0.369) · 38/24.</p>\n";
}

// --- the method --------------------------------------------------------------

constexpr const char* Verfahren =
    "<p>Jeder Kanal ist für seinen Bemessungsabfluss Qgesamt = Qtr + maxQr bemessen. Der "
    "Trockenwetterabfluss Qtr ist die Summe des häuslichen Schmutzwassers (Einwohner mal qsh = "
    "ws / qhh / 3600) und des gewerblichen Schmutzwassers aller Flächen oberhalb. Der "
    "Regenabfluss der eigenen Fläche ist r15 mal die Summe der Flächen mal ihrem Abflussbeiwert "
    "Psi; der maßgebende Regenabfluss maxQr ist der aufsummierte Regenabfluss Qr.ges mal dem "
    "Zeitbeiwert nach Reinhold für den 15-Minuten-Regen, Phi = (n<sup>−1/4</sup> − 0.369) · "
    "38/24, gemittelt über die eigenen Flächen des Kanals nach ihrer Größe.</p>\n"
    "<p>Die Leistung bei Vollfüllung folgt aus der Formel von Prandtl-Colebrook mit der "
    "betrieblichen Rauheit kb des Kanals und der kinematischen Zähigkeit ν = 1.31 · "
    "10<sup>−6</sup> "
    "m²/s: v<sub>voll</sub> = −2 · lg(2.51 ν / (DN · √(2g · DN · Js)) + kb / (3.71 · DN)) · √(2g · "
    "DN "
    "· Js) und Q<sub>voll</sub> = π · DN² / 4 · v<sub>voll</sub>. Die Nennweite ist die kleinste "
    "der Reihe 300 bis 2000 mm, deren Vollfüllung Qgesamt abführt, sofern nicht eine andere "
    "gewählt wurde. Wassertiefe und Geschwindigkeit bei Teilfüllung (htr, vtr für Qtr; hges, "
    "vges für Qgesamt) sind durch Intervallhalbierung über die Füllhöhe bestimmt, bis der Abfluss "
    "auf 0.1 % stimmt; die Geschwindigkeit folgt dabei aus dem Verhältnis der hydraulischen "
    "Radien von Teil- und Vollfüllung hoch 0.625.</p>\n"
    "<p><strong>Grenzen.</strong> Ein Kanal übernimmt die Summen seiner Zuflüsse so, wie sie "
    "standen, als er bemessen wurde. Wird ein Kanal oberhalb später geändert, bleiben die Kanäle "
    "unterhalb unverändert, bis sie erneut berechnet werden; <code>kanalplan nachrechnen</code> "
    "trägt Änderungen nach unten weiter. Summen, die nicht mehr zu den Zuflüssen passen, nennt "
    "die Prüfung (Kapitel 4) als Befund.</p>\n";

// --- the page ----------------------------------------------------------------

void Stil(Dokument& d, const Dokumentkopf& kopf) {
  std::string& s = d.s;
  s += "<style>\n"
       "@page { size: A4 landscape; margin: 12mm 12mm 14mm 12mm;\n"
       "  @bottom-left { content: \"";
  d.text = "Projekt ";
  d.text += kopf.projekt;
  d.gueltig.reserve(6 * d.text.size());  // "&quot;" for a quote at most
  CssTextAnhaengen(s, d.text, d.gueltig);
  s += "\"; font: 8pt sans-serif; color: #444; }\n"
       "  @bottom-right { content: \"Seite \" counter(page) \" von \" counter(pages); font: 8pt "
       "sans-serif; color: #444; } }\n"
       "* { box-sizing: border-box; -webkit-print-color-adjust: exact; print-color-adjust: "
       "exact; }\n"
       "html { font-family: \"DejaVu Sans\", \"Liberation Sans\", Arial, sans-serif; font-size: "
       "9.5pt; color: #000; background: #fff;\n"
       "  overflow-wrap: anywhere; }  /* a long word breaks rather than leave the page */\n"
       "body { margin: 0 auto; max-width: 273mm; }\n"
       "section.kapitel + section.kapitel, .neueseite { break-before: page; }\n"
       "h1 { font-size: 20pt; margin: 0 0 4mm; }\n"
       "h2 { font-size: 14pt; margin: 0 0 3mm; border-bottom: 1px solid #000; }\n"
       "h3 { font-size: 11pt; margin: 4mm 0 2mm; }\n"
       "p { margin: 0 0 2.5mm; line-height: 1.35; }\n"
       ".programm { font-size: 11pt; margin-top: 30mm; }\n"
       ".untertitel { font-size: 13pt; }\n"
       "table { border-collapse: collapse; }\n"
       "thead { display: table-header-group; }\n"
       "tr { break-inside: avoid; }\n"
       "th, td { padding: 0.6mm 1.6mm; }\n"
       "th { font-weight: bold; }\n"
       "caption { text-align: left; font-weight: bold; font-size: 11pt; padding-bottom: 2mm; }\n"
       "table.angaben { margin: 8mm 0; font-size: 11pt; }\n"
       "table.angaben th { text-align: left; padding-right: 8mm; }\n"
       "table.gebiet, table.klassen { margin-bottom: 6mm; }\n"
       "table.gebiet td, table.gebiet th, table.klassen td, table.klassen th { border: 0.5pt "
       "solid #888; }\n"
       "table.gebiet td:nth-child(3), table.klassen td { text-align: right; }\n"
       "table.klassen td:first-child { text-align: left; }\n"
       "table.werte { width: 100%; font-size: 9pt; }\n"
       "table.werte th { border-bottom: 0.5pt solid #888; text-align: right; white-space: "
       "nowrap; }\n"
       "table.werte tr.einheit th { font-weight: normal; border-bottom: 1pt solid #000; }\n"
       "table.werte td { text-align: right; border-bottom: 0.3pt solid #ccc; "
       "font-variant-numeric: tabular-nums; white-space: nowrap; }\n"
       "table.werte th:first-child, table.werte td:first-child { text-align: left; font-weight: "
       "bold; }\n"
       "table.werte tr.block td { border-top: 1pt solid #000; }\n"
       "table.werte tr.ueberlastet td { background: #f6c9c9; font-weight: bold; }\n"
       "table.werte tr.ueberlastet td:first-child::after { content: \" !\"; color: #c00000; }\n"
       "table.werte tr.leer td { color: #888; }\n"
       ".legende { font-size: 8.5pt; color: #222; margin-top: 2mm; }\n"
       ".tabelle + .tabelle { break-before: page; }\n"
       ".bild { break-inside: avoid; margin-bottom: 4mm; }\n"
       "svg.auslastung { display: block; width: 100%; height: auto; }\n"
       "div.schnitte { display: flex; flex-wrap: wrap; align-items: flex-start; column-gap: "
       "4mm; }\n"
       "figure.schnitt { display: block; max-width: 100%; margin: 0 0 5mm; break-inside: avoid; "
       "}\n"
       "figcaption { font-weight: bold; font-size: 11pt; margin-bottom: 2mm; }\n"
       "svg.laengsschnitt { display: block; width: 100%; height: auto; }\n"
       "ul.befunde li { color: #900000; }\n"
       "li { margin-bottom: 1mm; }\n"
       ".ohne { font-weight: bold; }\n"
       "@media screen { body { padding: 10mm 0; } section.kapitel { margin-bottom: 12mm; } }\n"
       "</style>\n";
}

}  // namespace

std::string DokumentTitel(const Dokumentkopf& kopf) {
  std::string titel;
  titel.reserve(32 + kopf.projekt.size() + kopf.titel.size());
  TitelAnhaengen(titel, kopf);
  return titel;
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
  std::tm zeit{};
  if (!::localtime_r(&spaeteste, &zeit)) return "";
  char text[32];
  if (std::strftime(text, sizeof text, "%d.%m.%Y", &zeit) == 0) return "";
  return text;
}

std::string DokumentHtml(const Dokumentkopf& kopf) {
  std::string html;
  DokumentHtml(kopf, html);
  return html;
}

void DokumentHtml(const Dokumentkopf& kopf, std::string& html) {
  int erfasst = 0;
  for (int i = 1; i <= Kanalzahl(); ++i) erfasst += Erfasst(i) ? 1 : 0;

  html.clear();
  Dokument d(html);
  d.text.reserve(1024);  // a legend, or the name twice with the endings
  std::string& s = d.s;
  // The sheet, the texts and the tables of an empty network take some 24 kB,
  // every reach some 8 kB more with its rows, bar and section.
  s.reserve(24576 + 8192 * static_cast<std::size_t>(std::max(Kanalzahl(), 0)));
  s += "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\"/>\n";
  s += "<meta name=\"generator\" content=\"";
  XmlTextAnhaengen(s, kopf.version);
  s += "\"/>\n<title>";
  d.text.clear();
  TitelAnhaengen(d.text, kopf);
  XmlTextAnhaengen(s, d.text);
  s += "</title>\n";
  Stil(d, kopf);
  s += "</head>\n<body>\n";

  // 1. Title block.
  s += "<section class=\"kapitel titel\" id=\"titel\">\n";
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
  s += "<tr><th>Projekt (Arbeitsdateien)</th><td>";
  d.text = kopf.projekt;
  d.text += ".SEQ, ";
  d.text += kopf.projekt;
  d.text += ".DAT";
  XmlTextAnhaengen(s, d.text);
  s += "</td></tr>\n";
  s += "<tr><th>Stand der Arbeitsdateien</th><td>";
  XmlTextAnhaengen(s, kopf.stand.empty() ? std::string_view("unbekannt") : kopf.stand);
  s += "</td></tr>\n";
  s += "<tr><th>Anzahl der Kanäle</th><td>";
  GanzAnhaengen(s, Kanalzahl());
  if (erfasst != Kanalzahl()) {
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
       "<li>Auslastung</li>\n<li>Längsschnitte</li>\n<li>Verfahren und Grenzen</li>\n</ol>\n";
  s += "</section>\n";

  // 2. Area-wide values.
  s += "<section class=\"kapitel\" id=\"gebiet\">\n<h2>2 Allgemeine Angaben für das gesamte "
       "Gebiet</h2>\n";
  GebietHtml(s);
  s += "</section>\n";

  // 3. The four tables.
  s += "<section class=\"kapitel\" id=\"tabellen\">\n";
  bool ersteTabelle = true;
  for (const Tabelle& t : Tabellen) {
    bool leere = false, ueberlastet = false;
    s += "<div class=\"tabelle\">\n";
    if (ersteTabelle) s += "<h2>3 Berechnungstabellen</h2>\n";
    ersteTabelle = false;
    TabelleHtml(d, t, leere, ueberlastet);
    std::string& legende = d.text;
    legende = t.legende;
    if (ueberlastet)
      legende += " Rot hinterlegt und mit „!“ markiert: überlastet (Qgesamt über Qvoll).";
    if (leere) legende += " Grau: Kanalnummer bei der Eingabe übersprungen (nicht erfasst).";
    legende +=
        " Ein Strich über einer Zeile beginnt einen Block: ein Kanal ohne oder mit "
        "mehreren Zuflüssen.";
    s += "<p class=\"legende\">";
    XmlTextAnhaengen(s, legende);
    s += "</p>\n</div>\n";
  }
  s += "</section>\n";

  // 4. The check.
  s += "<section class=\"kapitel\" id=\"pruefung\">\n<h2>4 Prüfung des Netzes</h2>\n";
  PruefungHtml(d);
  s += "</section>\n";

  // 5. Utilisation.
  s += "<section class=\"kapitel\" id=\"auslastung\">\n<h2>5 Auslastung</h2>\n";
  AuslastungHtml(d);
  s += "</section>\n";

  // 6. Longitudinal sections.
  s += "<section class=\"kapitel\" id=\"laengsschnitte\">\n<h2>6 Längsschnitte</h2>\n";
  LaengsschnitteHtml(d, kopf.projekt);
  s += "</section>\n";

  // 7. Method.
  s += "<section class=\"kapitel\" id=\"verfahren\">\n<h2>7 Verfahren und Grenzen</h2>\n";
  s += Verfahren;
  s += "</section>\n</body>\n</html>\n";
}

}  // namespace kanalnetz::plan
