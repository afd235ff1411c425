#include "drawing/laengsschnitt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>

#include "drawing/textteile.h"
#include "drawing/xmltext.h"
#include "files/arbeitsdateien.h"
#include "files/felder.h"
#include "network/netz.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

constexpr long double PixelJeMeter = 96.0L / 0.0254L;  // a CSS pixel, 1/96 inch, at 1:1
constexpr long double Links = 170.0L;                  // head column: row names, level axis
constexpr long double Rechts = 20.0L;
constexpr long double Rand = 4.0L;   // the canvas' own margin
constexpr long double Oben = 84.0L;  // title, scales and the unit of the level axis
constexpr long double Titelzeile = 18.0L;  // each further line of a long title moves the rest down
constexpr long double BreiteJeKanal = 48.0L;
constexpr long double Gross = 14.0L;   // title
constexpr long double Normal = 10.0L;  // scales, row names
constexpr long double Klein = 9.0L;    // values, legend
constexpr long double ZeichenJeEm = 0.62L;
constexpr long double Luft = 2.0L;  // between a text and a line or another text

// The attributes of every line and area of the section; the legend draws
// its samples with the same ones.
struct Stil {
  const char* name;  // id of the polyline, or of the sample
  const char* legende;
  const char* attribute;
};
constexpr Stil Gelaende{"gelaende", "Gelände", "stroke=\"#8b5a2b\" stroke-width=\"1.5\""};
constexpr Stil Scheitel{"scheitel", "Rohrscheitel", "stroke=\"black\" stroke-width=\"0.8\""};
constexpr Stil Sohle{"sohle", "Rohrsohle", "stroke=\"black\" stroke-width=\"1.8\""};
constexpr Stil WspGesamt{"wasserspiegel-gesamt", "Wasserspiegel bei Qgesamt",
                         "stroke=\"#1f5fbf\" stroke-width=\"1.2\""};
constexpr Stil WspTrocken{"wasserspiegel-trocken", "Wasserspiegel bei Qtr",
                          "stroke=\"#1f5fbf\" stroke-width=\"1\" stroke-dasharray=\"5 3\""};
constexpr Stil Schacht{"schacht", "Schacht",
                       "stroke=\"#555555\" stroke-width=\"3\" stroke-opacity=\"0.6\""};
constexpr Stil Rohr{"rohr", "Rohr", "fill=\"#e4e4e4\" stroke=\"none\""};
// The highest water level of the Überstau check: violet and dash-dotted,
// apart from the design's blue lines also in black and white.
constexpr Stil WspMax{"wasserspiegel-max", "höchster Wasserspiegel",
                      "stroke=\"#8a1fa0\" stroke-width=\"1.5\" stroke-dasharray=\"9 3 2 3\""};
constexpr const char* UeberflutetAttribute =
    "fill=\"#c00000\" stroke=\"white\" stroke-width=\"0.8\"";
// The hatch (its id follows "url(#" + prefix) reads in black and white.
constexpr const char* UeberlastetAttribute = "stroke=\"#c00000\" stroke-width=\"1.5\"";
constexpr const char* UeberlastetFarbe = "#f5b5b5";  // the tint under the hatch
constexpr const char* Rahmen = "fill=\"none\" stroke=\"black\" stroke-width=\"0.5\"";
// A drop's step in its manhole: heavier than the invert, so the fall stands out.
constexpr const char* AbsturzAttribute = "stroke=\"black\" stroke-width=\"3\"";
constexpr const char* Hinweis = "stroke=\"#444444\" stroke-width=\"0.5\"";

// The drawing's own pieces beside those of textteile.h.
struct Kennung {  // the id attribute: the drawing's prefix, then the name
  std::string_view praefix, name;
};
struct Schriftgroesse {  // one of the drawing's three sizes, or any
  long double groesse;
};
void Teil(std::string& aus, const Kennung& k) {
  aus += "id=\"";
  aus += k.praefix;
  aus += k.name;
  aus += '"';
}
void Teil(std::string& aus, Schriftgroesse g) {
  // The drawing's three sizes are formed once.
  auto geformt = [](long double groesse) {
    std::string text;
    Teil(text, Knapp{groesse});
    return text;
  };
  static const std::string klein = geformt(Klein), normal = geformt(Normal), gross = geformt(Gross);
  if (g.groesse == Klein)
    aus += klein;
  else if (g.groesse == Normal)
    aus += normal;
  else if (g.groesse == Gross)
    aus += gross;
  else
    Teil(aus, Knapp{g.groesse});
}

// The largest of 1, 2 or 5 times a power of ten not above x (x > 0), with
// the decimals it needs to be written exactly.
struct RundeZahl {
  long double wert;
  int stellen;
};
long double ZehnHoch(int e) {
  return std::pow(10.0L, static_cast<long double>(e));
}
// The exponent k with 10^k <= x < 10^(k+1), x > 0 and finite.
int Zehnerpotenz(long double x) {
  int k = static_cast<int>(std::floor(std::log10(x)));
  while (ZehnHoch(k) > x) --k;
  while (ZehnHoch(k + 1) <= x) ++k;
  return k;
}
RundeZahl AbgerundetAufRund(long double x) {
  if (!(x > 0.0L) || !std::isfinite(x)) return {1.0L, 0};  // the loops would not end
  int k = Zehnerpotenz(x);
  long double p = ZehnHoch(k);
  long double m = 5.0L * p <= x ? 5.0L : 2.0L * p <= x ? 2.0L : 1.0L;
  return {m * p, std::max(0, -k)};
}
// The smallest of 1, 2 or 5 times a power of ten at or above x (x > 0).
RundeZahl AufgerundetAufRund(long double x) {
  RundeZahl r = AbgerundetAufRund(x);
  if (r.wert >= x) return r;
  long double p = std::pow(10.0L, static_cast<long double>(-r.stellen));
  // r.wert lies in [p, 10p): step up to the next of 1, 2, 5, 10.
  long double m = r.wert / p;
  if (m < 2.0L) return {2.0L * p, r.stellen};
  if (m < 5.0L) return {5.0L * p, r.stellen};
  return {10.0L * p, std::max(0, r.stellen - 1)};
}
}  // namespace

long double Planmassstabszahl(long double x) {
  if (!(x > 1.0L)) return 1.0L;
  if (!std::isfinite(x)) return x;
  long double p = ZehnHoch(Zehnerpotenz(x));
  for (long double m : {1.0L, 2.0L, 2.5L, 5.0L})
    if (m * p >= x) return m * p;
  return 10.0L * p;
}

namespace {

long double Massstabszahl(long double x) {
  return Planmassstabszahl(x);
}

// A text as the drawing places it, and the box it is taken to fill.
enum class Anker { Anfang, Mitte, Ende };
struct Text {
  long double x, y, groesse;
  Anker anker;
  bool gedreht;
  std::string_view inhalt;  // not yet escaped, its numbers in the drawing's form
};
long double Textlaenge(std::string_view text, long double groesse) {
  return static_cast<long double>(Zeichenzahl(text)) * ZeichenJeEm * groesse;
}
// Where the elements of a drawing go as they are written: the drawing's
// text, or nowhere while only its canvas is laid out (LaengsschnittHoehe),
// which takes the same steps and skips the writing of what does not move
// the layout. The pieces of an element are formed only when it is written.
//
// The texts of a group are gathered and written at the group's end (and
// before a group opens and at the drawing's end), as the spans of one text
// element, each at its own place: a browser lays out one text of many spans
// far faster than as many texts, and a section of 200 reaches has thousands.
// They stand above the lines and areas of their group. A turned text is a
// text element of its own among them (a span cannot be turned).
class Schrift {
 public:
  explicit Schrift(bool schreiben, std::size_t platz = 0) : an_(schreiben), text_(&eigen_) {
    if (an_) text_->reserve(platz);
  }
  // Writes into `ziel`, emptied first, whose memory is kept: the caller's
  // text from a drawing before is filled again, not given up for a new one.
  Schrift(std::string& ziel, std::size_t platz) : an_(true), text_(&ziel) {
    text_->clear();
    text_->reserve(platz);
  }
  Schrift(const Schrift&) = delete;
  Schrift& operator=(const Schrift&) = delete;

  bool an() const { return an_; }
  template <typename... Teile>
  void Anhaengen(const Teile&... teile) {
    if (an_) TeileAnhaengen(*text_, teile...);
  }
  Schrift& operator+=(std::string_view t) {
    if (an_) *text_ += t;
    return *this;
  }
  Schrift& operator+=(char c) {
    if (an_) *text_ += c;
    return *this;
  }
  // The drawing's text as written so far, the gathered texts not yet in it.
  std::string& text() { return *text_; }

  // A group of the drawing, opened with the pieces of its attributes, and
  // closed; each writes the texts gathered before it.
  template <typename... Teile>
  void Gruppe(const Teile&... teile) {
    TexteSchreiben();
    Anhaengen("<g ", teile..., ">\n");
  }
  void GruppeEnde() {
    TexteSchreiben();
    *this += "</g>\n";
  }
  // The texts gathered, where they are to stand for the group.
  void TexteSchreiben() {
    if (!an_) return;
    if (spannen_) texte_ += "</text>\n";
    spannen_ = false;
    *text_ += texte_;
    texte_.clear();
  }
  // Where a text's markup is gathered: a span of the open text element, or
  // (`gedreht`) a text element of its own.
  std::string& TextAnfang(bool gedreht) {
    if (gedreht == spannen_) {
      texte_ += spannen_ ? "</text>\n" : "<text>";
      spannen_ = !gedreht;
    }
    return texte_;
  }

 private:
  bool an_;
  std::string eigen_;
  std::string* text_;
  std::string texte_;     // the texts gathered for the group
  bool spannen_ = false;  // whether `texte_` ends in an open text element of spans
};

// A text; `extra` are the pieces of its further attributes. Gathered for
// its group: a span, or a turned text element.
template <typename... Extra>
void TextSvg(Schrift& s, const Text& t, const Extra&... extra) {
  if (!s.an()) return;
  // A turned text names its anchor twice: the coordinates are formed once.
  const std::string x = Fest(t.x, 0, 2), y = Fest(t.y, 0, 2);
  std::string& aus = s.TextAnfang(t.gedreht);
  const char* element = t.gedreht ? "text" : "tspan";
  TeileAnhaengen(aus, '<', element, " x=\"", x, "\" y=\"", y, "\" font-size=\"",
                 Schriftgroesse{t.groesse}, '"');
  if (t.anker != Anker::Anfang)
    TeileAnhaengen(aus, " text-anchor=\"", t.anker == Anker::Mitte ? "middle" : "end", '"');
  if (t.gedreht) TeileAnhaengen(aus, " transform=\"rotate(-90 ", x, ' ', y, ")\"");
  if constexpr (sizeof...(extra) > 0) TeileAnhaengen(aus, ' ', extra...);
  aus += '>';
  XmlTextAnhaengen(aus, t.inhalt);
  TeileAnhaengen(aus, "</", element, t.gedreht ? ">\n" : ">");
}
void Strich(Schrift& s, long double x1, long double y1, long double x2, long double y2,
            std::string_view attribute) {
  s.Anhaengen("<line x1=\"", Px(x1), "\" y1=\"", Px(y1), "\" x2=\"", Px(x2), "\" y2=\"", Px(y2),
              "\" ", attribute, "/>\n");
}
void Rechteck(Schrift& s, long double x, long double y, long double w, long double h,
              std::string_view attribute) {
  s.Anhaengen("<rect x=\"", Px(x), "\" y=\"", Px(y), "\" width=\"", Px(w), "\" height=\"", Px(h),
              "\" ", attribute, "/>\n");
}

// Boxes along a line, each of its own width, in a fixed order: each as near
// its wish (the box's left edge) as the others and the bounds allow, at
// least `abstand` apart. Clusters of boxes that would touch are moved as
// one, to the mean of their wishes. The groups and the places are kept for
// the next row.
class Reihung {
 public:
  const std::vector<long double>& Reihen(const std::vector<long double>& wunsch,
                                         const std::vector<long double>& breite,
                                         long double abstand, long double von, long double bis) {
    gruppen_.clear();
    gruppen_.reserve(wunsch.size());
    for (std::size_t i = 0; i < wunsch.size(); ++i) {
      Gruppe g{i, 1, wunsch[i], breite[i], wunsch[i]};
      for (;;) {
        g.lage = std::max(von, std::min(g.summe / g.anzahl, bis - g.laenge));
        if (gruppen_.empty()) break;
        const Gruppe& vorher = gruppen_.back();
        if (vorher.lage + vorher.laenge + abstand <= g.lage) break;
        // The previous group takes this one in: its members' offsets grow by
        // the previous group's length and the gap.
        long double versatz = vorher.laenge + abstand;
        Gruppe zusammen{vorher.erste, vorher.anzahl + g.anzahl,
                        vorher.summe + g.summe - g.anzahl * versatz, versatz + g.laenge, 0.0L};
        gruppen_.pop_back();
        g = zusammen;
      }
      gruppen_.push_back(g);
    }
    lage_.assign(wunsch.size(), 0.0L);
    for (const Gruppe& g : gruppen_) {
      long double x = g.lage;
      for (std::size_t k = 0; k < g.anzahl; ++k) {
        lage_[g.erste + k] = x;
        x += breite[g.erste + k] + abstand;
      }
    }
    return lage_;
  }

 private:
  struct Gruppe {
    std::size_t erste, anzahl;
    long double summe;   // of the wishes less each box's offset in the group
    long double laenge;  // from the first box's left edge to the last one's right edge
    long double lage;
  };
  std::vector<Gruppe> gruppen_;
  std::vector<long double> lage_;
};

// The values of one reach along the path.
struct Abschnitt {
  int nummer;
  long double von, bis;  // stations of the upper and the lower end (m)
  const Kanal* k;
  const Haltungsangaben* namen = nullptr;  // its designation and manholes, where known
  const Projekt* projekt = nullptr;        // the project the reach belongs to
  long double SohleO() const { return Sohlhoehe(k->Rohr_o, k->DN); }
  long double SohleU() const { return Sohlhoehe(k->Rohr_u, k->DN); }
  // A depth of flow within the pipe: the model computes no level above the
  // crown, and a damaged record draws none below the invert.
  long double Fuellung(long double h) const {
    return std::min(std::max(h, 0.0L), std::max(k->DN.wert(), 0.0L));
  }
  bool Ueberlastet() const { return kanalnetz::Ueberlastet(*k); }
};

std::string IdZeichen(std::string_view praefix) {
  std::string s;
  s.reserve(praefix.size());
  for (char c : praefix) {
    bool gut = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    s += gut ? c : '_';
  }
  return s;
}

// A scale of the options given: a finite number above 0.
bool Gegeben(long double massstab) {
  return std::isfinite(massstab) && massstab > 0.0L;
}
// The exaggeration of a given pair, with the decimals it needs (at most 3).
RundeZahl Ueberhoehung(long double x) {
  int stellen = 0;
  while (stellen < 3 && std::fabs(x * ZehnHoch(stellen) - std::round(x * ZehnHoch(stellen))) >
                            1e-9L * ZehnHoch(stellen))
    ++stellen;
  return {x, stellen};
}

// A size of the options, at least a pixel; the default where it is not a
// finite number.
long double Vorgabe(long double wert, long double sonst) {
  return std::isfinite(wert) ? std::max(wert, 1.0L) : sonst;
}

// The rows of the band of values at the manholes. A row: the field at the
// arriving and at the leaving reach's end, at the list's decimals; the
// station is the path's own.
constexpr int Stationsstellen = 2;
struct Bandzeile {
  const char* id;
  const char* name;
  std::string_view einheit;  // after the row's name; none for the manholes' names
  Feld zu, ab;
  bool station = false;
  bool schacht = false;        // the manhole's name
  bool wasserspiegel = false;  // invert + hges, at the decimals of the invert
  // The value at a manhole of reach a, arriving (its lower end) or
  // leaving (its upper end), its number with the decimal sign `zeichen`;
  // the station counted from `anfang` at the path's upper end. A name
  // stands as it is written.
  std::string Text(const Abschnitt& a, bool ankommend, long double anfang, char zeichen) const {
    if (schacht) return a.namen ? (ankommend ? a.namen->schachtUnten : a.namen->schachtOben) : "";
    std::string text;
    if (station) {
      ZahlAnhaengen(text, anfang + (ankommend ? a.bis : a.von), 0, Stationsstellen, zeichen);
    } else if (wasserspiegel) {
      ZahlAnhaengen(text, (ankommend ? a.SohleU() : a.SohleO()) + a.Fuellung(a.k->hges), 0,
                    Angaben(Feld::Sohl_u).stellen, zeichen);
    } else {
      const Kanalfeld& f = Angaben(ankommend ? zu : ab);
      ZahlAnhaengen(text, f.wert(*a.projekt, a.nummer, *a.k), 0, f.stellen, zeichen);
    }
    return text;
  }
};
const Bandzeile Schachtzeilen[] = {
    {"schacht", "Schacht", {}, Feld::Kanal, Feld::Kanal, false, true},
    {"station", "Station", "m", Feld::Kanal, Feld::Kanal, true},
    {"gelaende", "Gelände", MeterUeberNN, Feld::Gel_u, Feld::Gel_o},
    {"scheitel", "Scheitel", MeterUeberNN, Feld::Rohr_u, Feld::Rohr_o},
    // The water level at Qgesamt as the line draws it.
    {"wasserspiegel", "Wsp. Qgesamt", MeterUeberNN, Feld::Kanal, Feld::Kanal, false, false, true},
    {"sohle", "Sohle", MeterUeberNN, Feld::Sohl_u, Feld::Sohl_o},
    // The cover over the crown, ground − crown.
    {"ueberdeckung", "Überdeckung", "m", Feld::Ueberdeckung_u, Feld::Ueberdeckung_o},
    // The report's trench depth.
    {"tiefe", "Tiefe", "m", Feld::Grbt_u, Feld::Grbt_o},
};

class Zeichnung {
 public:
  Zeichnung(const std::vector<Abschnitt>& abschnitte, const LaengsschnittOptionen& optionen)
      : a_(abschnitte),
        p_(IdZeichen(optionen.idPraefix)),
        form_(optionen.zahlen),
        stationAnfang_(std::isfinite(optionen.station) ? optionen.station : 0.0L),
        hoechst_(optionen.hoechststaende),
        mindestBreite_(std::max(Vorgabe(optionen.mindestBreite, 600.0L), Links + Rechts)) {
    formen_.zeichen = form_.dezimalzeichen;
    long double laenge = a_.back().bis;
    long double hoechstens = std::max(Vorgabe(optionen.breite, 1000.0L),
                                      BreiteJeKanal * static_cast<long double>(a_.size()));
    const bool gegeben = Gegeben(optionen.laengenMassstab);
    massstab_ = gegeben ? optionen.laengenMassstab
                        : Massstabszahl(laenge * PixelJeMeter / hoechstens);
    // A pixel printed at another length than 1/96 inch: the metres of the
    // stated scale are as many pixels as they are on that paper.
    const long double aufPapier = std::isfinite(optionen.pixelMm) && optionen.pixelMm > 0.0L
                                      ? optionen.pixelMm / (25.4L / 96.0L)
                                      : 1.0L;
    kx_ = PixelJeMeter / aufPapier / massstab_;
    breite_ = laenge * kx_;
    long double tief = a_.front().k->Gel_o.wert(), hoch = tief;
    for (const Abschnitt& s : a_) {
      for (long double z : Hoehen(s)) {
        tief = std::min(tief, z);
        hoch = std::max(hoch, z);
      }
    }
    unten_ = std::floor(tief);
    oben_ = std::ceil(hoch);
    // At least a metre; at levels so large that a metre is lost in the
    // rounding, the next representable level.
    if (oben_ - unten_ < 1.0L) oben_ = std::max(unten_ + 1.0L, std::nextafter(unten_, HUGE_VALL));
    ueberhoehung_ =
        gegeben && Gegeben(optionen.hoehenMassstab)
            ? Ueberhoehung(massstab_ / optionen.hoehenMassstab)
            : AbgerundetAufRund(Vorgabe(optionen.hoehe, 250.0L) / (oben_ - unten_) / kx_);
    ky_ = ueberhoehung_.wert * kx_;
    hoehe_ = (oben_ - unten_) * ky_;
  }

  // The drawing into `svg`, whose memory is kept.
  void Svg(std::string_view projekt, std::string& svg) {
    // The body first: the canvas' size, in the root element, and the title
    // follow from what it needed. It is written into the drawing's own
    // text, with room left for the head, which is set before it at the end.
    constexpr std::size_t KopfPlatz = 2048;
    Schrift koerper(svg, KopfPlatz + 8192 + 4096 * a_.size());
    TitelSetzen(projekt);
    long double hoeheGesamt = Koerper(koerper);
    koerper.TexteSchreiben();
    koerper += "</svg>\n";

    Schrift s(true, KopfPlatz);
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s.Anhaengen("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", Px(breiteGesamt_),
                "\" height=\"", Px(hoeheGesamt), "\" viewBox=\"0 0 ", Px(breiteGesamt_), ' ',
                Px(hoeheGesamt), "\" font-family=\"sans-serif\" font-size=\"10\">\n");
    s += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    Kopf(s);
    s.TexteSchreiben();
    svg.insert(0, s.text());
  }

  // The height of the canvas as Svg writes it, laid out without writing;
  // its width after it.
  std::string Hoehe(std::string_view projekt) {
    Schrift nichts(false);
    TitelSetzen(projekt);
    return Fest(Koerper(nichts), 0, 2);
  }
  long double Breite() const { return breiteGesamt_; }
  long double Hoehenbereich() const { return oben_ - unten_; }

 private:
  // Writes the section, the bands and the legend; sets the canvas' width
  // and returns its height. The section moves no layout and is left out
  // when nothing is written.
  long double Koerper(Schrift& koerper) {
    if (koerper.an()) {
      Achse(koerper);
      Rohre(koerper);
      Linien(koerper);
      Schaechte(koerper);
      Abstuerze(koerper);
      Hoechststaende(koerper);
    }
    long double y = kopfhoehe_ + hoehe_ + 18.0L;
    SchachtBand(koerper, y);
    y += 8.0L;
    KanalBand(koerper, y);
    y += 6.0L;
    KurzeKanaele(koerper, y);
    breiteGesamt_ = std::max({Links + breite_ + Rechts, mindestBreite_, breiteGesamt_});
    y += 12.0L;
    Legende(koerper, y);
    return y + 8.0L;
  }

  std::array<long double, 10> Hoehen(const Abschnitt& a) const {
    const Kanal& k = *a.k;
    return {k.Gel_o,
            k.Gel_u,
            k.Rohr_o,
            k.Rohr_u,
            a.SohleO(),
            a.SohleU(),
            a.SohleO() + a.Fuellung(k.hges),
            a.SohleU() + a.Fuellung(k.hges),
            a.SohleO() + a.Fuellung(k.htr),
            a.SohleU() + a.Fuellung(k.htr)};
  }

  long double X(long double station) const { return Links + station * kx_; }
  long double Y(long double hoehe) const { return kopfhoehe_ + (oben_ - hoehe) * ky_; }
  void Punkt(Schrift& s, long double station, long double hoehe) const {
    s.Anhaengen(Px(X(station)), ',', Px(Y(hoehe)));
  }
  Kennung Id(std::string_view name) const { return {p_, name}; }
  void UeberlastetStil(Schrift& s) const {
    s.Anhaengen("fill=\"", UeberlastetFarbe, "\" ", UeberlastetAttribute);
  }
  // The hatch of an overloaded area, which tells it apart in black and white
  // too: lines at 45 degrees, 6 pixels apart, clipped to the area (the
  // polygon's points as written), over its tint. Drawn as lines, not as a
  // pattern: a browser printing a pattern rasterizes the whole drawing.
  void Schraffur(Schrift& s, std::string_view name, std::string_view punkte, long double links,
                 long double oben, long double rechts, long double unten) const {
    if (!s.an()) return;
    s.Anhaengen("<clipPath id=\"", p_, "klipp-", name, "\"><polygon points=\"", punkte,
                "\"/></clipPath>\n<g clip-path=\"url(#", p_, "klipp-", name,
                ")\" stroke=\"black\" stroke-width=\"1.2\">");
    constexpr long double Abstand = 6.0L * 1.4142135623730950488L;  // along x, for 6 across
    // Each line x + y = c, cut to the area's box: the clip does the rest.
    for (long double c = links + oben + Abstand / 2.0L; c < rechts + unten; c += Abstand) {
      const long double x1 = std::max(links, c - unten), x2 = std::min(rechts, c - oben);
      if (!(x2 > x1)) continue;
      s.Anhaengen("<line x1=\"", Px(x1), "\" y1=\"", Px(c - x1), "\" x2=\"", Px(x2), "\" y2=\"",
                  Px(c - x2), "\"/>");
    }
    s += "</g>\n";
  }
  // Stations of the manholes: the upper end of the path, then every reach end.
  long double Station(std::size_t j) const { return j < a_.size() ? a_[j].von : a_[j - 1].bis; }

  // The title in lines across the canvas, never cut: as one line where
  // it fits, else broken between its pieces ("Längsschnitt", the project's
  // name, the reaches, the manholes), a name longer than a line broken
  // within. The program's own texts fit the average width; a typed name
  // may be all capitals or wide letters, so it is measured at a full em
  // per character, the widest glyph of the common sans-serif fonts. Every
  // line after the first moves the scales and the drawing down.
  void TitelSetzen(std::string_view projekt) {
    struct Stueck {
      std::string_view eigen;  // typed by the user
      std::string programm;    // after it
      long double Breite() const {
        return static_cast<long double>(Zeichenzahl(eigen)) * Gross + Textlaenge(programm, Gross);
      }
    };
    std::vector<Stueck> stuecke = {{{}, "Längsschnitt"}, {projekt, ":"}, {{}, "Kanal "}};
    TeileAnhaengen(stuecke.back().programm, Nummer{a_.front().nummer});
    if (a_.size() > 1) TeileAnhaengen(stuecke.back().programm, " bis ", Nummer{a_.back().nummer});
    // The path by its manholes, where they are named.
    const Haltungsangaben* oben = a_.front().namen;
    const Haltungsangaben* unten = a_.back().namen;
    if (oben && unten && !oben->schachtOben.empty() && !unten->schachtUnten.empty())
      stuecke.push_back({{}, "(" + oben->schachtOben + " – " + unten->schachtUnten + ")"});
    const long double platz =
        std::max(Links + breite_ + Rechts, mindestBreite_) - 2.0L * (Rand + 4.0L);
    const long double luecke = Textlaenge(" ", Gross);
    titel_.assign(1, std::string());
    long double breite = 0.0L;
    for (const Stueck& t : stuecke) {
      const long double w = t.Breite();
      if (!titel_.back().empty() && breite + luecke + w <= platz) {
        TeileAnhaengen(titel_.back(), ' ', t.eigen, t.programm);
        breite += luecke + w;
        continue;
      }
      if (!titel_.back().empty()) titel_.emplace_back();
      std::string_view rest = t.eigen;
      // At least one character a line, however narrow the canvas.
      const auto jeZeile = static_cast<std::size_t>(std::max(1.0L, std::floor(platz / Gross)));
      while (static_cast<long double>(Zeichenzahl(rest)) * Gross +
                 Textlaenge(t.programm, Gross) >
             platz) {
        const std::string_view zeile = ErsteZeichen(rest, jeZeile);
        if (zeile.size() == rest.size()) break;  // the suffix alone is wider
        titel_.back() = std::string(zeile);
        titel_.emplace_back();
        rest.remove_prefix(zeile.size());
      }
      TeileAnhaengen(titel_.back(), rest, t.programm);
      breite = static_cast<long double>(Zeichenzahl(rest)) * Gross + Textlaenge(t.programm, Gross);
    }
    kopfhoehe_ = Oben + Titelzeile * static_cast<long double>(titel_.size() - 1);
  }

  // Title, the scales in words and the scale bar.
  void Kopf(Schrift& s) const {
    const long double tiefer = kopfhoehe_ - Oben;  // the further lines of the title
    for (std::size_t n = 0; n < titel_.size(); ++n) {
      const Text t{Rand + 4.0L, 22.0L + Titelzeile * static_cast<long double>(n), Gross,
                   Anker::Anfang, false, titel_[n]};
      if (n == 0) {
        TextSvg(s, t, Id("titel"));
      } else {
        TextSvg(s, t, "id=\"", p_, "titel-", Nummer{static_cast<long long>(n + 1)}, '"');
      }
    }
    std::string text;
    const char z = form_.dezimalzeichen;
    TeileAnhaengen(text, "Längen 1:", Knapp{massstab_, 3, z},
                   ", Höhen 1:", Knapp{massstab_ / ueberhoehung_.wert, 3, z}, " (Überhöhung ",
                   Dezimal{ueberhoehung_.wert, ueberhoehung_.stellen, z}, "-fach)");
    TextSvg(s, Text{Rand + 4.0L, 40.0L + tiefer, Normal, Anker::Anfang, false, text},
            Id("massstab"));
    // The scale bar: two fields of half a round length each, 80 to 200 pixels.
    RundeZahl laenge = AbgerundetAufRund(200.0L / kx_);
    long double px = laenge.wert * kx_, x0 = Links, y0 = 50.0L + tiefer;
    s.Gruppe(Id("massstabsleiste"));
    Rechteck(s, x0, y0, px / 2.0L, 5.0L, "fill=\"black\" stroke=\"black\" stroke-width=\"0.5\"");
    Rechteck(s, x0 + px / 2.0L, y0, px / 2.0L, 5.0L,
             "fill=\"white\" stroke=\"black\" stroke-width=\"0.5\"");
    auto marke = [&](long double x, const auto&... teile) {
      text.clear();
      TeileAnhaengen(text, teile...);
      TextSvg(s, Text{x0 + x, y0 + 16.0L, Klein, Anker::Mitte, false, text});
    };
    marke(0.0L, '0');
    marke(px / 2.0L, Knapp{laenge.wert / 2.0L, laenge.stellen + 1, z});
    marke(px, Knapp{laenge.wert, laenge.stellen, z}, " m");
    s.GruppeEnde();
  }

  void Achse(Schrift& s) const {
    s.Gruppe(Id("hoehenachse"), " stroke=\"#bbbbbb\" stroke-width=\"0.5\"");
    // Steps of 1, 2 or 5 times a power of ten, the labels at least 14 pixels
    // apart.
    RundeZahl schritt = AufgerundetAufRund(std::max((oben_ - unten_) / 8.0L, 14.0L / ky_));
    long double erste = std::ceil(unten_ / schritt.wert) * schritt.wert;
    std::string zahl;
    for (int n = 0; n <= 20; ++n) {
      long double z = erste + n * schritt.wert;
      if (z > oben_) break;
      Strich(s, Links - 4.0L, Y(z), Links + breite_, Y(z), "");
      zahl.clear();
      ZahlAnhaengen(zahl, z, 0, schritt.stellen, form_.dezimalzeichen);
      TextSvg(s, Text{Links - 6.0L, Y(z) + 3.0L, Klein, Anker::Ende, false, zahl},
              "stroke=\"none\" fill=\"black\"");
    }
    zahl.clear();
    EinheitAnhaengen(zahl, MeterUeberNN, form_);
    TextSvg(s, Text{Links - 6.0L, kopfhoehe_ - 12.0L, Klein, Anker::Ende, false, zahl},
            "stroke=\"none\" fill=\"black\"");
    s.GruppeEnde();
  }

  void Rohre(Schrift& s) const {
    for (const Abschnitt& a : a_) {
      s.Anhaengen("<polygon id=\"", p_, "rohr-", Nummer{a.nummer}, '"');
      if (a.Ueberlastet()) {
        s += " class=\"ueberlastet\" ";
        UeberlastetStil(s);
      } else {
        s.Anhaengen(' ', Rohr.attribute);
      }
      s += " points=\"";
      const std::size_t punkte = s.text().size();
      Punkt(s, a.von, a.k->Rohr_o);
      s += ' ';
      Punkt(s, a.bis, a.k->Rohr_u);
      s += ' ';
      Punkt(s, a.bis, a.SohleU());
      s += ' ';
      Punkt(s, a.von, a.SohleO());
      if (!a.Ueberlastet()) {
        s += "\"/>\n";
        continue;
      }
      const std::string ecken = s.an() ? s.text().substr(punkte) : std::string();
      s += "\"/>\n";
      std::string name = "rohr-";
      GanzAnhaengen(name, a.nummer);
      const long double hoch = std::max(a.k->Rohr_o.wert(), a.k->Rohr_u.wert());
      const long double tief = std::min(a.SohleO(), a.SohleU());
      Schraffur(s, name, ecken, X(a.von), Y(hoch), X(a.bis), Y(tief));
    }
  }

  template <typename O, typename U>
  void Linie(Schrift& s, const Stil& stil, O obenWert, U untenWert) const {
    s.Anhaengen("<polyline ", Id(stil.name), " fill=\"none\" ", stil.attribute, " points=\"");
    for (std::size_t i = 0; i < a_.size(); ++i) {
      const Abschnitt& a = a_[i];
      if (i > 0) s += ' ';
      Punkt(s, a.von, obenWert(a));
      s += ' ';
      Punkt(s, a.bis, untenWert(a));
    }
    s += "\"/>\n";
  }

  void Linien(Schrift& s) const {
    Linie(
        s, Gelaende, [](const Abschnitt& a) { return a.k->Gel_o.wert(); },
        [](const Abschnitt& a) { return a.k->Gel_u.wert(); });
    Linie(
        s, Scheitel, [](const Abschnitt& a) { return a.k->Rohr_o.wert(); },
        [](const Abschnitt& a) { return a.k->Rohr_u.wert(); });
    Linie(
        s, Sohle, [](const Abschnitt& a) { return a.SohleO(); },
        [](const Abschnitt& a) { return a.SohleU(); });
    Linie(
        s, WspGesamt, [](const Abschnitt& a) { return a.SohleO() + a.Fuellung(a.k->hges); },
        [](const Abschnitt& a) { return a.SohleU() + a.Fuellung(a.k->hges); });
    Linie(
        s, WspTrocken, [](const Abschnitt& a) { return a.SohleO() + a.Fuellung(a.k->htr); },
        [](const Abschnitt& a) { return a.SohleU() + a.Fuellung(a.k->htr); });
  }

  // A manhole at every reach end; at a junction the line spans both reach
  // ends, from the higher ground to the lower invert.
  void Schaechte(Schrift& s) const {
    s.Gruppe(Id("schaechte"));
    for (std::size_t j = 0; j <= a_.size(); ++j) {
      const Abschnitt* zu = j > 0 ? &a_[j - 1] : nullptr;
      const Abschnitt* ab = j < a_.size() ? &a_[j] : nullptr;
      long double gelaende = -HUGE_VALL, sohle = HUGE_VALL;
      if (zu) {
        gelaende = std::max(gelaende, zu->k->Gel_u.wert());
        sohle = std::min(sohle, zu->SohleU());
      }
      if (ab) {
        gelaende = std::max(gelaende, ab->k->Gel_o.wert());
        sohle = std::min(sohle, ab->SohleO());
      }
      long double x = X(Station(j));
      s.Anhaengen("<line class=\"schacht\" x1=\"", Px(x), "\" y1=\"", Px(Y(gelaende)), "\" x2=\"",
                  Px(x), "\" y2=\"", Px(Y(sohle)), "\" ", Schacht.attribute, "/>\n");
    }
    s.GruppeEnde();
  }

  // The highest water levels of the Überstau check over the section, where
  // the options give them: a reach's point at its manhole's level, not below
  // its own invert (the node's level may lie under a reach arriving with a
  // drop), held within the level range; a flooded manhole's triangle on the
  // higher ground at it, its tip on the ground.
  void Hoechststaende(Schrift& s) const {
    if (!hoechst_) return;
    auto stand = [this](const Abschnitt& a) -> const Hoechststand* {
      const auto i = static_cast<std::size_t>(a.nummer);
      return a.nummer >= 0 && i < hoechst_->size() ? &(*hoechst_)[i] : nullptr;
    };
    auto gehalten = [this](long double z) { return std::clamp(z, unten_, oben_); };
    std::string punkte;
    for (const Abschnitt& a : a_) {
      const Hoechststand* h = stand(a);
      if (!h) continue;
      for (const auto& [station, wsp, sohle] :
           {std::tuple{a.von, h->oben, a.SohleO()}, std::tuple{a.bis, h->unten, a.SohleU()}}) {
        if (!wsp || !std::isfinite(*wsp)) continue;
        TeileAnhaengen(punkte, punkte.empty() ? "" : " ", Px(X(station)), ',',
                       Px(Y(gehalten(std::max(*wsp, sohle)))));
      }
    }
    if (!punkte.empty())
      s.Anhaengen("<polyline ", Id(WspMax.name), " fill=\"none\" ", WspMax.attribute, " points=\"",
                  punkte, "\"/>\n");
    for (std::size_t j = 0; j <= a_.size(); ++j) {
      const Hoechststand* zu = j > 0 ? stand(a_[j - 1]) : nullptr;
      const Hoechststand* ab = j < a_.size() ? stand(a_[j]) : nullptr;
      if (!(zu && zu->untenUeberflutet) && !(ab && ab->obenUeberflutet)) continue;
      long double gelaende = -HUGE_VALL;
      if (j > 0) gelaende = std::max(gelaende, a_[j - 1].k->Gel_u.wert());
      if (j < a_.size()) gelaende = std::max(gelaende, a_[j].k->Gel_o.wert());
      const long double x = X(Station(j)), y = Y(gehalten(gelaende));
      s.Anhaengen("<polygon class=\"ueberflutet\" ", UeberflutetAttribute, " points=\"", Px(x), ',',
                  Px(y), ' ', Px(x - 5.0L), ',', Px(y - 8.0L), ' ', Px(x + 5.0L), ',', Px(y - 8.0L),
                  "\"><title>überflutet</title></polygon>\n");
    }
  }

  // The drop (Absturz) at manhole j between two reaches of the path: where
  // the leaving reach's crown lies below the crowns' join of its inflows
  // (the lowest of their lower crowns; the arriving reach's of the path
  // where the record names none) by more than half a millimetre, the
  // fall of the invert from the arriving reach of the path to it, in m; 0
  // at every other manhole (the dialogue's joins, a larger pipe joined at
  // the crown).
  long double Absturz(std::size_t j) const {
    if (j == 0 || j >= a_.size()) return 0.0L;
    const Abschnitt& zu = a_[j - 1];
    const Abschnitt& ab = a_[j];
    const Kanal& k = *ab.k;
    long double fuge = zu.k->Rohr_u.wert();
    bool genannt = false;
    for (int i = 1; i <= k.AnzZufluesse && i <= 3; ++i) {
      const int z = k.Zufluss[static_cast<std::size_t>(i)];
      if (!GueltigeKanalnummer(z)) continue;
      const long double krone = ab.projekt->Kanaele(z).Rohr_u.wert();
      fuge = genannt ? std::min(fuge, krone) : krone;
      genannt = true;
    }
    if (!(k.Rohr_o.wert() < fuge - 0.0005L)) return 0.0L;
    const long double hoehe = zu.SohleU() - ab.SohleO();
    return hoehe > 0.0005L ? hoehe : 0.0L;
  }

  // Each drop drawn in its manhole: the step of the invert from the
  // arriving reach down to the leaving one, heavier than the invert line,
  // with a tick at its top and its foot (group "abstuerze", a line of
  // class "absturz" with data-schacht each).
  void Abstuerze(Schrift& s) const {
    bool gruppe = false;
    for (std::size_t j = 1; j < a_.size(); ++j) {
      if (!(Absturz(j) > 0.0L)) continue;
      if (!gruppe) s.Gruppe(Id("abstuerze"));
      gruppe = true;
      const long double x = X(Station(j)), oben = Y(a_[j - 1].SohleU()), unten = Y(a_[j].SohleO());
      s.Anhaengen("<polyline class=\"absturz\" data-schacht=\"",
                  Nummer{static_cast<long long>(j)}, "\" fill=\"none\" ", AbsturzAttribute,
                  " points=\"", Px(x - 4.0L), ',', Px(oben), ' ', Px(x), ',', Px(oben), ' ',
                  Px(x), ',', Px(unten), ' ', Px(x + 4.0L), ',', Px(unten), "\"/>\n");
    }
    if (gruppe) s.GruppeEnde();
  }

  // The head cell of a band row: its name, and its unit where it names
  // one, left in the head column.
  void KopfZelle(Schrift& s, long double y0, long double hoehe, std::string_view name,
                 std::string_view einheit = {}) const {
    Rechteck(s, Rand, y0, Links - Rand, hoehe, Rahmen);
    std::string text(name);
    if (!einheit.empty()) {
      text += " [";
      EinheitAnhaengen(text, einheit, form_);
      text += ']';
    }
    TextSvg(s, Text{Rand + 6.0L, y0 + hoehe / 2.0L + 3.0L, Normal, Anker::Anfang, false, text});
  }

  // A value of the manhole band: its text and where it stands at its
  // manhole.
  enum class Seite { Links, Mitte, Rechts };
  struct Wert {
    std::string text;
    long double textlaenge;  // along the band, written across
    std::size_t schacht;
    const char* seite;
    Seite lage;
    bool gedreht = false;
  };

  // The values at the manholes, written upwards and hanging from a mark at
  // the top of each row; y is moved to the band's lower edge.
  void SchachtBand(Schrift& s, long double& y) {
    const char zeichen = form_.dezimalzeichen;
    // A mark hangs from the top of each row at every manhole; the values
    // stand under the marks' ends, and a value moved along the band is led
    // back to its mark by a line in the gap between.
    constexpr long double Marke = 3.0L, Textoben = 6.0L;
    s.Gruppe(Id("band-schaechte"));
    // The head: what the band holds and how a pair is read.
    long double kopf = 42.0L;
    Rechteck(s, Rand, y, Links - Rand, kopf, Rahmen);
    TextSvg(s, Text{Rand + 6.0L, y + 14.0L, Normal, Anker::Anfang, false, "Werte am Schacht"});
    TextSvg(s,
            Text{Rand + 6.0L, y + 26.0L, Klein, Anker::Anfang, false, "links: ankommender Kanal"});
    TextSvg(s,
            Text{Rand + 6.0L, y + 37.0L, Klein, Anker::Anfang, false, "rechts: abgehender Kanal"});
    y += kopf;
    // At most two values at each manhole.
    const std::size_t hoechstens = 2 * (a_.size() + 1);
    werte_.reserve(hoechstens);
    if (s.an()) {
      wuensche_.reserve(hoechstens);
      breiten_.reserve(hoechstens);
    }
    // The names' row only where the path's manholes are named.
    const bool mitNamen = std::any_of(a_.begin(), a_.end(), [](const Abschnitt& a) {
      return a.namen && (!a.namen->schachtOben.empty() || !a.namen->schachtUnten.empty());
    });
    for (const Bandzeile& z : Schachtzeilen) {
      if (z.schacht && !mitNamen) continue;
      // The arriving and the leaving value of each manhole, one where both
      // read the same.
      werte_.clear();
      auto wert = [&](std::string text, std::size_t schacht, const char* seite, Seite lage) {
        Wert w{std::move(text), 0.0L, schacht, seite, lage};
        w.textlaenge = Textlaenge(w.text, Klein);
        werte_.push_back(std::move(w));
      };
      for (std::size_t j = 0; j <= a_.size(); ++j) {
        if (j == 0) {
          wert(z.Text(a_[j], false, stationAnfang_, zeichen), j, "ab", Seite::Rechts);
        } else if (j == a_.size()) {
          wert(z.Text(a_[j - 1], true, stationAnfang_, zeichen), j, "an", Seite::Links);
        } else {
          wert(z.Text(a_[j - 1], true, stationAnfang_, zeichen), j, "an", Seite::Links);
          wert(z.Text(a_[j], false, stationAnfang_, zeichen), j, "ab", Seite::Rechts);
          Wert& an = werte_[werte_.size() - 2];
          if (an.text == werte_.back().text) {
            werte_.pop_back();
            werte_.back().seite = "beide";
            werte_.back().lage = Seite::Mitte;
          }
        }
      }
      // The left edge a value's box wishes for, and its width along the band.
      auto breite = [](const Wert& w) { return w.gedreht ? Klein : w.textlaenge; };
      auto wunsch = [&](const Wert& w) {
        long double x = X(Station(w.schacht)), b = breite(w);
        return w.lage == Seite::Links   ? x - Luft - b
               : w.lage == Seite::Mitte ? x - b / 2.0L
                                        : x + Luft;
      };
      const long double von = Links + Luft, bis = Links + breite_ - Luft;
      // Across where the value fits between its neighbours as they stand;
      // upwards where it does not.
      for (bool geaendert = true; geaendert;) {
        geaendert = false;
        for (std::size_t i = 0; i < werte_.size(); ++i) {
          if (werte_[i].gedreht) continue;
          long double l = wunsch(werte_[i]), r = l + breite(werte_[i]);
          bool eng = l < von || r > bis;
          if (i > 0) eng = eng || wunsch(werte_[i - 1]) + breite(werte_[i - 1]) + Luft > l;
          if (i + 1 < werte_.size()) eng = eng || r + Luft > wunsch(werte_[i + 1]);
          if (eng) werte_[i].gedreht = geaendert = true;
        }
      }
      long double hoehe = Textoben + Klein + Luft;
      for (const Wert& w : werte_)
        if (w.gedreht) hoehe = std::max(hoehe, Textoben + w.textlaenge + 2.0L * Luft);
      KopfZelle(s, y, hoehe, z.name, z.einheit);
      Rechteck(s, Links, y, breite_, hoehe, Rahmen);
      if (s.an()) {
        wuensche_.clear();
        breiten_.clear();
        for (const Wert& w : werte_) {
          wuensche_.push_back(wunsch(w));
          breiten_.push_back(breite(w));
        }
        // Where even upwards there is no room, the values move apart.
        const std::vector<long double>& lage = reihung_.Reihen(wuensche_, breiten_, Luft, von, bis);
        for (std::size_t j = 0; j <= a_.size(); ++j) {
          long double x = X(Station(j));
          Strich(s, x, y, x, y + Marke, "stroke=\"black\" stroke-width=\"0.8\"");
        }
        for (std::size_t i = 0; i < werte_.size(); ++i) {
          const Wert& w = werte_[i];
          long double x = X(Station(w.schacht));
          if (std::fabs(lage[i] - wuensche_[i]) > 0.5L)
            Strich(s, x, y + Marke, lage[i] + breiten_[i] / 2.0L, y + Textoben - 1.0L, Hinweis);
          const std::string_view text = w.text;
          const Text t =
              w.gedreht
                  ? Text{lage[i] + 0.8L * Klein, y + Textoben, Klein, Anker::Ende, true, text}
                  : Text{lage[i], y + Textoben + 0.8L * Klein, Klein, Anker::Anfang, false, text};
          TextSvg(s, t, "data-zeile=\"", z.id, "\" data-schacht=\"",
                  Nummer{static_cast<long long>(w.schacht)}, "\" data-seite=\"", w.seite, '"');
        }
      }
      y += hoehe;
    }
    s.GruppeEnde();
  }

  // The forms a reach's value may take in a row, the full one first, one
  // after another in one text that is kept for the whole drawing.
  class Formen {
   public:
    void Leeren() { anzahl_ = 0; }
    template <typename... Teile>
    void Form(const Teile&... teile) {
      std::string& form = formen_[anzahl_++];
      form.clear();
      TeileAnhaengen(form, teile...);
    }
    std::size_t Anzahl() const { return anzahl_; }
    std::string_view operator[](std::size_t n) const { return formen_[n]; }
    // x at d decimals with the drawing's decimal sign.
    Dezimal Zahl(long double x, int d) const { return {x, d, zeichen}; }
    // A reach's value in its full form: the field at the list's decimals.
    Dezimal Voll(Feld feld, const Abschnitt& a) const {
      const Kanalfeld& f = Angaben(feld);
      return Zahl(f.wert(*a.projekt, a.nummer, *a.k), f.stellen);
    }

    char zeichen = '.';  // the drawing's decimal sign

   private:
    std::array<std::string, 3> formen_;  // a row has one to three forms
    std::size_t anzahl_ = 0;
  };

  // The texts a reach may show in a row, the full one first. In a row of
  // numbers whose forms differ in their decimals every reach shows the same
  // form (`einheitlich`), so that a band never mixes "42 / 187" with
  // "90,84 / 170,98".
  struct KanalZeile {
    const char* id;
    const char* name;
    void (*texte)(const Abschnitt&, Formen&);
    bool einheitlich = false;
  };
  static const std::array<KanalZeile, 6>& KanalZeilen() {
    static const std::array<KanalZeile, 6> zeilen = {{
        // The designation where the reach has one, the number where that
        // does not fit.
        {"kanal", "Kanal",
         [](const Abschnitt& a, Formen& f) {
           if (a.namen && !a.namen->haltung.empty()) f.Form(std::string_view(a.namen->haltung));
           f.Form(Nummer{a.nummer});
         }},
        {"dn", "DN [mm]", [](const Abschnitt& a, Formen& f) { f.Form(f.Voll(Feld::DN, a)); }},
        {"gefaelle", "Gefälle [‰]",
         [](const Abschnitt& a, Formen& f) {
           f.Form(f.Voll(Feld::Js, a));
           f.Form(f.Zahl(a.k->Js * Tausend, 1));
         },
         true},
        {"laenge", "Länge [m]",
         [](const Abschnitt& a, Formen& f) {
           f.Form(f.Voll(Feld::Laenge, a));
           f.Form(f.Zahl(a.k->Laenge, 1));
         },
         true},
        {"abfluss", "Qgesamt / Qvoll [l/s]",
         [](const Abschnitt& a, Formen& f) {
           long double qg = a.k->Qgesamt * Tausend, qv = a.k->Qvoll * Tausend;
           f.Form(f.Voll(Feld::Qgesamt, a), " / ", f.Voll(Feld::Qvoll, a));
           f.Form(f.Zahl(qg, 0), " / ", f.Zahl(qv, 0));
         },
         true},
        {"auslastung", "Qg/Qv",
         [](const Abschnitt& a, Formen& f) {
           const Dezimal q = f.Voll(Feld::QgQv, a);
           if (!a.Ueberlastet()) {
             f.Form(q);
           } else {
             // The number alone at last: in red over the hatched pipe it
             // still says overloaded, and a reach as long as its neighbours
             // keeps its cells.
             f.Form(q, " überlastet");
             f.Form(q, " überl.");
             f.Form(q);
           }
         }},
    }};
    return zeilen;
  }
  // The forms of a row's value for reach a, in formen_ until the next call.
  const Formen& Bilden(const KanalZeile& zeile, const Abschnitt& a) {
    formen_.Leeren();
    zeile.texte(a, formen_);
    return formen_;
  }
  // All values of a reach in one line, each in its full form.
  void LangtextAnhaengen(std::string& aus, const Abschnitt& a) {
    TeileAnhaengen(aus, "Kanal ", Nummer{a.nummer}, ':');
    const char* einheit[] = {"", "DN ", "", "", "", "Qg/Qv "};
    const char* nach[] = {"", "", " ‰", " m", " l/s", ""};
    const auto& zeilen = KanalZeilen();
    for (std::size_t r = 1; r < zeilen.size(); ++r)
      TeileAnhaengen(aus, r > 1 ? ", " : " ", einheit[r], Bilden(zeilen[r], a)[0], nach[r]);
  }

  // The form a cell shows: its text, whether upwards, and its length
  // written across.
  struct Wahl {
    bool gedreht = false;
    long double laenge = 0.0L;
    std::string text;  // the form chosen
  };
  static constexpr long double ZeileFlach = 15.0L, ZeileHoechstens = 80.0L;
  // The first text of the forms von to bis (all where not told) that fits
  // a cell of this width across, or else the first that fits it upwards: a
  // short form across keeps the row low.
  static std::optional<Wahl> Waehlen(const Formen& texte, long double breite,
                                     std::size_t von = 0, std::size_t bis = 3) {
    bis = std::min(bis, texte.Anzahl());
    for (std::size_t n = von; n < bis; ++n)
      if (Textlaenge(texte[n], Klein) + 3.0L * Luft <= breite)
        return Wahl{false, Textlaenge(texte[n], Klein), std::string(texte[n])};
    for (std::size_t n = von; n < bis; ++n)
      if (Klein + 3.0L * Luft <= breite &&
          Textlaenge(texte[n], Klein) + 4.0L * Luft <= ZeileHoechstens)
        return Wahl{true, Textlaenge(texte[n], Klein), std::string(texte[n])};
    return std::nullopt;
  }

  // The values of the reaches, one cell per reach and row; a reach whose
  // cell holds a value in no form is led out (KurzeKanaele).
  void KanalBand(Schrift& s, long double& y) {
    const auto& zeilen = KanalZeilen();
    const std::size_t n = a_.size();
    // The choice of row r for reach i stands at r * n + i.
    std::vector<Wahl> wahl(zeilen.size() * n);
    raus_.assign(n, false);
    auto zelle = [&](std::size_t i) { return (a_[i].bis - a_[i].von) * kx_; };
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t r = 0; r < zeilen.size() && !raus_[i]; ++r) {
        const Formen& formen = Bilden(zeilen[r], a_[i]);
        std::optional<Wahl> w = Waehlen(formen, zelle(i));
        if (!w) {
          raus_[i] = true;
          continue;
        }
        wahl[r * n + i] = std::move(*w);
      }
    }
    // A row of one form: the shortest that a reach in the band needs, for
    // every reach; across where it fits, else upwards, as each cell allows.
    for (std::size_t r = 0; r < zeilen.size(); ++r) {
      if (!zeilen[r].einheitlich) continue;
      std::size_t form = 0;
      for (std::size_t i = 0; i < n; ++i) {
        if (raus_[i]) continue;
        const Formen& formen = Bilden(zeilen[r], a_[i]);
        std::size_t eigene = form;
        while (eigene + 1 < formen.Anzahl() && !Waehlen(formen, zelle(i), eigene, eigene + 1))
          ++eigene;
        form = eigene;
      }
      for (std::size_t i = 0; i < n; ++i) {
        if (raus_[i]) continue;
        std::optional<Wahl> w = Waehlen(Bilden(zeilen[r], a_[i]), zelle(i), form, form + 1);
        if (w) wahl[r * n + i] = std::move(*w);
      }
    }
    s.Gruppe(Id("band-kanaele"));
    long double kopf = 18.0L;
    Rechteck(s, Rand, y, Links - Rand, kopf, Rahmen);
    TextSvg(s, Text{Rand + 6.0L, y + kopf / 2.0L + 3.0L, Normal, Anker::Anfang, false,
                    "Werte der Kanäle"});
    y += kopf;
    bandOben_ = y;
    for (std::size_t r = 0; r < zeilen.size(); ++r) {
      long double hoehe = ZeileFlach;
      for (std::size_t i = 0; i < n; ++i)
        if (!raus_[i] && wahl[r * n + i].gedreht)
          hoehe = std::max(hoehe, wahl[r * n + i].laenge + 4.0L * Luft);
      KopfZelle(s, y, hoehe, zeilen[r].name);
      for (std::size_t i = 0; i < n && s.an(); ++i) {
        const Abschnitt& a = a_[i];
        Rechteck(s, X(a.von), y, X(a.bis) - X(a.von), hoehe, Rahmen);
        if (raus_[i]) continue;
        const Wahl& w = wahl[r * n + i];
        const std::string_view text = w.text;
        long double mitte = X((a.von + a.bis) / 2.0L);
        const Text t =
            w.gedreht
                ? Text{mitte + 0.3L * Klein, y + hoehe / 2.0L, Klein, Anker::Mitte, true, text}
                : Text{mitte, y + hoehe / 2.0L + 2.7L, Klein, Anker::Mitte, false, text};
        const bool rot = a.Ueberlastet() && std::string_view(zeilen[r].id) == "auslastung";
        TextSvg(s, t, "data-zeile=\"", zeilen[r].id, "\" data-kanal=\"", Nummer{a.nummer}, '"',
                rot ? " fill=\"#c00000\"" : "");
      }
      y += hoehe;
    }
    s.GruppeEnde();
  }

  // The reaches too short for their cells: each one's values on a line of
  // its own under the reach band, led out from its cells by a line down the
  // middle of the reach. A line passes no text above it: a text that covers
  // the line of another reach stands below that reach's text.
  void KurzeKanaele(Schrift& s, long double& y) {
    struct Eintrag {
      std::size_t i;
      long double mitte;
      std::string text;  // every value of the reach in its full form
      bool rechts;
      long double von, bis;  // the text's extent
    };
    std::vector<Eintrag> eintraege;
    const auto kurze = static_cast<std::size_t>(std::count(raus_.begin(), raus_.end(), true));
    eintraege.reserve(kurze);
    long double rechterRand = std::max(Links + breite_ + Rechts, mindestBreite_) - Rand;
    for (std::size_t i = 0; i < a_.size(); ++i) {
      if (!raus_[i]) continue;
      Eintrag e{i, X((a_[i].von + a_[i].bis) / 2.0L), {}, true, 0.0L, 0.0L};
      LangtextAnhaengen(e.text, a_[i]);
      long double w = Textlaenge(e.text, Klein);
      e.rechts = e.mitte + 3.0L * Luft + w <= rechterRand || e.mitte - 3.0L * Luft - w < Rand;
      e.von = e.rechts ? e.mitte + 3.0L * Luft : e.mitte - 3.0L * Luft - w;
      e.bis = e.von + w;
      breiteGesamt_ = std::max(breiteGesamt_, e.bis + Rand);
      eintraege.push_back(std::move(e));
    }
    if (eintraege.empty()) return;
    // Top to bottom: next is the first entry whose line no other entry left
    // needs to stand above.
    std::vector<Eintrag> folge;
    folge.reserve(eintraege.size());
    while (!eintraege.empty()) {
      auto frei = [&](const Eintrag& e) {
        for (const Eintrag& f : eintraege)
          if (&f != &e && f.mitte >= e.von - Luft && f.mitte <= e.bis + Luft) return false;
        return true;
      };
      auto it = std::find_if(eintraege.begin(), eintraege.end(), frei);
      if (it == eintraege.end()) it = eintraege.begin();
      folge.push_back(std::move(*it));
      eintraege.erase(it);
    }
    s.Gruppe(Id("kurze-kanaele"));
    constexpr long double Zeile = 13.0L;
    for (std::size_t n = 0; n < folge.size(); ++n) {
      const Eintrag& e = folge[n];
      long double grund = y + Zeile * (n + 1);
      long double mitteText = grund - 0.3L * Klein;
      Strich(s, e.mitte, bandOben_, e.mitte, mitteText, Hinweis);
      Strich(s, e.mitte, mitteText, e.rechts ? e.von - Luft / 2.0L : e.bis + Luft / 2.0L, mitteText,
             Hinweis);
      TextSvg(s, Text{e.von, grund, Klein, Anker::Anfang, false, e.text}, "data-kanal=\"",
              Nummer{a_[e.i].nummer}, '"');
    }
    y += Zeile * folge.size() + 4.0L;
    s.GruppeEnde();
  }

  // Each line and area with the attributes of the section, in rows across
  // the canvas.
  void Legende(Schrift& s, long double& y) const {
    s.Gruppe(Id("legende"));
    long double x = Rand + 4.0L, zeile = 16.0L, mitte = y + 6.0L;
    auto platz = [&](const char* name) {
      long double w = 32.0L + Textlaenge(name, Klein) + 16.0L;
      if (x > Rand + 4.0L && x + w > breiteGesamt_ - Rand) {
        x = Rand + 4.0L;
        mitte += zeile;
      }
      return w;
    };
    for (const Stil* stil : {&Gelaende, &Scheitel, &Sohle, &WspGesamt, &WspTrocken}) {
      long double w = platz(stil->legende);
      s.Anhaengen("<line id=\"", p_, "legende-", stil->name, "\" x1=\"", Px(x), "\" y1=\"",
                  Px(mitte), "\" x2=\"", Px(x + 26.0L), "\" y2=\"", Px(mitte), "\" ",
                  stil->attribute, "/>\n");
      TextSvg(s, Text{x + 32.0L, mitte + 3.2L, Klein, Anker::Anfang, false, stil->legende});
      x += w;
    }
    {
      long double w = platz(Schacht.legende);
      s.Anhaengen("<line ", Id("legende-schacht"), " x1=\"", Px(x + 13.0L), "\" y1=\"",
                  Px(mitte - 6.0L), "\" x2=\"", Px(x + 13.0L), "\" y2=\"", Px(mitte + 6.0L), "\" ",
                  Schacht.attribute, "/>\n");
      TextSvg(s, Text{x + 32.0L, mitte + 3.2L, Klein, Anker::Anfang, false, Schacht.legende});
      x += w;
    }
    // The areas: the pipe, and the overloaded pipe hatched.
    for (bool ueberlastet : {false, true}) {
      const char* name = ueberlastet ? "überlastet: Qgesamt > Qvoll (Qg/Qv über 1)" : Rohr.legende;
      long double w = platz(name);
      s.Anhaengen("<rect id=\"", p_, "legende-", ueberlastet ? "ueberlastet" : "rohr", "\" x=\"",
                  Px(x), "\" y=\"", Px(mitte - 5.0L), "\" width=\"26\" height=\"10\" ");
      if (ueberlastet)
        UeberlastetStil(s);
      else
        s += Rohr.attribute;
      s += "/>\n";
      if (ueberlastet) {
        std::string ecken;
        TeileAnhaengen(ecken, Px(x), ',', Px(mitte - 5.0L), ' ', Px(x + 26.0L), ',',
                       Px(mitte - 5.0L), ' ', Px(x + 26.0L), ',', Px(mitte + 5.0L), ' ', Px(x), ',',
                       Px(mitte + 5.0L));
        Schraffur(s, "legende", ecken, x, mitte - 5.0L, x + 26.0L, mitte + 5.0L);
      }
      TextSvg(s, Text{x + 32.0L, mitte + 3.2L, Klein, Anker::Anfang, false, name});
      x += w;
    }
    y = mitte + 8.0L;
    s.GruppeEnde();
  }

  const std::vector<Abschnitt>& a_;
  std::string p_;
  Zahlform form_;
  long double stationAnfang_;
  const std::vector<Hoechststand>* hoechst_;
  long double mindestBreite_;
  long double massstab_, kx_, ky_, unten_, oben_, hoehe_, breite_;
  RundeZahl ueberhoehung_;
  long double breiteGesamt_ = 0.0L;
  std::vector<std::string> titel_;  // its lines
  long double kopfhoehe_ = Oben;    // the top of the level range, under the title's lines
  long double bandOben_ = 0.0L;  // the top of the reach band's first row
  std::vector<bool> raus_;
  // Kept from row to row of the bands.
  std::vector<Wert> werte_;
  std::vector<long double> wuensche_, breiten_;
  Reihung reihung_;
  Formen formen_;
};
}  // namespace

bool LaengsschnittSvg(const Projekt& p, const std::vector<int>& strang, std::string_view projekt,
                      std::string& svg, std::string& fehler) {
  return LaengsschnittSvg(p, strang, projekt, svg, fehler, LaengsschnittOptionen{});
}

namespace {

// The reaches of the path with their stations; false with the reason when
// a section cannot be drawn over them.
bool Abschnittsliste(const Projekt& p, const std::vector<int>& strang,
                     std::vector<Abschnitt>& abschnitte, std::string& fehler,
                     const Register* namen) {
  long double station = 0.0L;
  abschnitte.reserve(strang.size());
  for (int i : strang) {
    const Kanal& k = p.Kanaele(i);
    if (!(k.Laenge.wert() > 0.0L)) {
      fehler = "Kanal " + Ganz(i) + " hat keine Länge über 0; der Längsschnitt ist nicht möglich.";
      return false;
    }
    abschnitte.push_back(
        {i, station, station + k.Laenge.wert(), &k, namen ? namen->Kanal(i) : nullptr, &p});
    station += k.Laenge.wert();
  }
  if (abschnitte.empty()) {
    fehler = "Kein Kanal für den Längsschnitt.";
    return false;
  }
  return true;
}

}  // namespace

bool LaengsschnittSvg(const Projekt& p, const std::vector<int>& strang, std::string_view projekt,
                      std::string& svg, std::string& fehler,
                      const LaengsschnittOptionen& optionen) {
  std::vector<Abschnitt> abschnitte;
  if (!Abschnittsliste(p, strang, abschnitte, fehler, optionen.namen)) return false;
  Zeichnung(abschnitte, optionen).Svg(projekt, svg);
  return true;
}

bool LaengsschnittHoehe(const Projekt& p, const std::vector<int>& strang, std::string_view projekt,
                        std::string& hoehe, std::string& fehler,
                        const LaengsschnittOptionen& optionen) {
  std::vector<Abschnitt> abschnitte;
  if (!Abschnittsliste(p, strang, abschnitte, fehler, optionen.namen)) return false;
  hoehe = Zeichnung(abschnitte, optionen).Hoehe(projekt);
  return true;
}

long double LaengsschnittBreite(const Projekt& p, const std::vector<int>& strang,
                                std::string_view projekt, const LaengsschnittOptionen& optionen) {
  std::vector<Abschnitt> abschnitte;
  std::string fehler;
  if (!Abschnittsliste(p, strang, abschnitte, fehler, optionen.namen)) return 0.0L;
  Zeichnung zeichnung(abschnitte, optionen);
  zeichnung.Hoehe(projekt);
  return zeichnung.Breite();
}

long double LaengsschnittHoehenbereich(const Projekt& p, const std::vector<int>& strang) {
  std::vector<Abschnitt> abschnitte;
  std::string fehler;
  if (!Abschnittsliste(p, strang, abschnitte, fehler, nullptr)) return 0.0L;
  return Zeichnung(abschnitte, LaengsschnittOptionen{}).Hoehenbereich();
}

}  // namespace kanalnetz::plan
