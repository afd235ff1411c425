#include "drawing/lageplan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

#include "drawing/auslastung.h"
#include "drawing/belegung.h"
#include "drawing/raster.h"
#include "drawing/sicht.h"
#include "drawing/xmltext.h"
#include "files/arbeitsdateien.h"
#include "network/netz.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// The frame within the sheet: room for the coordinates on the left and
// above, for the scale, the legend and the reference system below.
constexpr long double RahmenLinks = 70.0L, RahmenOben = 50.0L, RandRechts = 30.0L,
                      Fussband = 144.0L;
constexpr long double Innenrand = 40.0L;  // between the network and the frame
// A sheet's band under the frame: the title block 55 mm high, 10 mm from the
// sheet's lower edge and 5 mm under the frame; the field of a plan at a
// standard scale keeps 5 mm from its frame.
constexpr long double BlattFussband = 70.0L / MmJePixel;
constexpr long double BlattRand = 10.0L / MmJePixel;
constexpr long double FeldRandMm = 5.0L;
constexpr long double Schachtradius = 4.5L;
constexpr long double Schrift = 10.0L;      // labels of reaches and manholes
constexpr long double Kleinschrift = 8.0L;  // the values' line of a label in two lines
constexpr long double Zeichenbreite = 0.62L;

struct Punkt {
  long double x, y;
};

// The angle a text is turned by (radians, counter-clockwise on the sheet
// is negative as in SVG) with the cosine and sine of it and of the angle a
// quarter turn on, the directions of its box's two axes: taken once for a
// box, not for every box it is held against.
struct Drehung {
  long double winkel, c, s, cQuer, sQuer;
};

Drehung Gedreht(long double winkel) {
  const long double quer = winkel + std::numbers::pi_v<long double> / 2;
  return {winkel, std::cos(winkel), std::sin(winkel), std::cos(quer), std::sin(quer)};
}

const Drehung Waagrecht = Gedreht(0);

// A text's box: its centre, half its length and half its height, and its
// turn.
struct Kasten {
  Punkt mitte;
  long double halbL, halbH;
  Drehung drehung;
};

std::array<Punkt, 4> Ecken(const Kasten& k) {
  const long double c = k.drehung.c, s = k.drehung.s;
  std::array<Punkt, 4> e{};
  const long double dx[] = {-1, 1, 1, -1}, dy[] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    const long double x = dx[i] * k.halbL, y = dy[i] * k.halbH;
    e[static_cast<std::size_t>(i)] = {k.mitte.x + x * c - y * s, k.mitte.y + x * s + y * c};
  }
  return e;
}

// A point in the frame of the box (its axes along the text).
Punkt ImKasten(const Kasten& k, Punkt p) {
  const long double c = k.drehung.c, s = k.drehung.s;
  const long double x = p.x - k.mitte.x, y = p.y - k.mitte.y;
  return {x * c + y * s, -x * s + y * c};
}

// Two boxes overlap unless an axis of one separates them; `ea` and `eb`
// are their corners.
bool Ueberlappen(const Kasten& a, const std::array<Punkt, 4>& ea, const Kasten& b,
                 const std::array<Punkt, 4>& eb) {
  for (const Kasten* k : {&a, &b}) {
    const Punkt achsen[] = {{k->drehung.c, k->drehung.s}, {k->drehung.cQuer, k->drehung.sQuer}};
    for (const auto& [ax, ay] : achsen) {
      long double minA = 1e30L, maxA = -1e30L, minB = 1e30L, maxB = -1e30L;
      for (const Punkt& p : ea) {
        minA = std::min(minA, p.x * ax + p.y * ay);
        maxA = std::max(maxA, p.x * ax + p.y * ay);
      }
      for (const Punkt& p : eb) {
        minB = std::min(minB, p.x * ax + p.y * ay);
        maxB = std::max(maxB, p.x * ax + p.y * ay);
      }
      if (maxA <= minB || maxB <= minA) return false;
    }
  }
  return true;
}

// A line (a stroke of its width) through the box: the segment clipped to
// the box widened by half the stroke.
bool Schneidet(const Kasten& k, Punkt p, Punkt q, long double halbeStrichbreite) {
  const Punkt a = ImKasten(k, p), b = ImKasten(k, q);
  long double t0 = 0, t1 = 1;
  const long double dx = b.x - a.x, dy = b.y - a.y;
  const long double hl = k.halbL + halbeStrichbreite, hh = k.halbH + halbeStrichbreite;
  const long double pp[] = {-dx, dx, -dy, dy};
  const long double qq[] = {a.x + hl, hl - a.x, a.y + hh, hh - a.y};
  for (int i = 0; i < 4; ++i) {
    if (pp[i] == 0) {
      if (qq[i] < 0) return false;
      continue;
    }
    const long double r = qq[i] / pp[i];
    if (pp[i] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
    if (t0 > t1) return false;
  }
  return true;
}

bool Beruehrt(const Kasten& k, Punkt c, long double r) {
  const Punkt p = ImKasten(k, c);
  const long double dx = std::max(std::fabs(p.x) - k.halbL, 0.0L);
  const long double dy = std::max(std::fabs(p.y) - k.halbH, 0.0L);
  return dx * dx + dy * dy < r * r;
}

long double Textlaenge(std::string_view text, long double schrift = Schrift) {
  return Zeichenbreite * schrift * static_cast<long double>(Zeichenzahl(text));
}

// A label of one or two lines: the name in the label's size, the values in
// the small one below it.
struct Beschriftung {
  std::string erste, zweite;
  long double halbL() const {
    return std::max(Textlaenge(erste), zweite.empty() ? 0.0L : Textlaenge(zweite, Kleinschrift)) /
           2;
  }
  long double halbH() const { return (zweite.empty() ? Schrift : Schrift + Kleinschrift + 1) / 2; }
};

// The smallest of 1, 2, 2.5 and 5 times a power of ten at or above x.
long double Rund(long double x) {
  long double zehner = std::pow(10.0L, std::floor(std::log10(x)));
  for (long double f : {1.0L, 2.0L, 2.5L, 5.0L, 10.0L})
    if (f * zehner >= x * (1 - 1e-12L)) return f * zehner;
  return 10 * zehner;
}

// Two segments cross (touching at an end counts as crossing).
bool Kreuzen(Punkt a, Punkt b, Punkt c, Punkt d) {
  auto seite = [](Punkt p, Punkt q, Punkt r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  const long double d1 = seite(c, d, a), d2 = seite(c, d, b), d3 = seite(a, b, c),
                    d4 = seite(a, b, d);
  return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) &&
         ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0);
}

// An upright box around a figure.
struct Huelle {
  long double x0, y0, x1, y1;
  bool Trifft(const Huelle& h) const { return x0 < h.x1 && h.x0 < x1 && y0 < h.y1 && h.y0 < y1; }
  Huelle Weiter(long double d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
};

Huelle HuelleVon(const std::array<Punkt, 4>& ecken) {
  Huelle h{1e30L, 1e30L, -1e30L, -1e30L};
  for (const Punkt& p : ecken) {
    h.x0 = std::min(h.x0, p.x);
    h.y0 = std::min(h.y0, p.y);
    h.x1 = std::max(h.x1, p.x);
    h.y1 = std::max(h.y1, p.y);
  }
  return h;
}

struct Strecke {
  int kanal;
  Punkt von, nach;
};

// The cells of the label placement's grid: about a reach of 50 m at 1:5000,
// and a tenth of a one-line label, so that a place asks a few cells.
constexpr long double Rasterweite = 32.0L;

// The radius a label is led out to at most.
constexpr long double Fuehrungsradius = 400.0L;

// The radius of the places whose leaders the view from a reach is asked
// for before the bitmap (a box's half length and height beyond it).
constexpr long double Sichtweite = 40.0L;

// The width of a leader's stroke.
constexpr long double Fuehrungsbreite = 0.6L;

// A line of the leader's direction farther than this from a reach cannot
// cross it in the test Kreuzen: its rounding on the sheet's coordinates is
// far below a millionth of a pixel for a leader of a pixel or more.
constexpr long double Kreuzungsband = 0.5L;

// The directions a label led out is tried in, every 15 degrees from east
// (clockwise on the sheet, whose y points down).
const std::array<Punkt, 24> Richtungen = [] {
  std::array<Punkt, 24> r{};
  for (int w = 0; w < 24; ++w) {
    const long double a = w * std::numbers::pi_v<long double> / 12;
    r[static_cast<std::size_t>(w)] = {std::cos(a), std::sin(a)};
  }
  return r;
}();
const std::array<std::array<double, 2>, 24> RichtungenD = [] {
  std::array<std::array<double, 2>, 24> r{};
  for (std::size_t w = 0; w < r.size(); ++w)
    r[w] = {static_cast<double>(Richtungen[w].x), static_cast<double>(Richtungen[w].y)};
  return r;
}();

class Plan {
 public:
  Plan(const Projekt& p, const Register& r, const LageplanOptionen& o) : p_(p), r_(r), o_(o) {}

  // The places and the scale of the sheet; false with the reason where
  // the plan cannot be drawn.
  bool Einrichten(std::string& fehler) {
    RahmenRechts = o_.breite - RandRechts;
    RahmenUnten = o_.hoehe - (o_.plankopf ? BlattFussband : Fussband);
    if (!Orte(fehler)) return false;
    Massstab();
    return true;
  }
  long double Massstabzahl() const { return m_; }
  long double AusdehnungOst() const { return ausdehnungOst_; }
  long double AusdehnungNord() const { return ausdehnungNord_; }

  bool Zeichnen(std::string& svg, std::string& fehler) {
    if (!Einrichten(fehler)) return false;
    for (const auto& [name, p] : orte_) punkte_[name] = Bild(p);
    for (const auto& [i, h] : r_.kanaele)
      if (Erfasst(p_, i) && punkte_.count(h.schachtOben) && punkte_.count(h.schachtUnten))
        strecken_.push_back({i, punkte_[h.schachtOben], punkte_[h.schachtUnten]});
    Indizieren();
    // The north arrow's corner is taken before any label.
    Belegen({{RahmenRechts - 30, RahmenOben + 32}, 16, 26, Waagrecht});
    Kopf(svg);
    Netz(svg);
    Schachtnamen(svg);
    Beschriftungen(svg);
    Rahmen(svg);
    if (o_.plankopf) {
      BlattFuss(svg);
    } else {
      Fuss(svg);
    }
    OhneBeschriftung(svg);
    svg += "</svg>\n";
    return true;
  }

 private:
  // The manholes of the reaches with their coordinates; all or none.
  bool Orte(std::string& fehler) {
    std::vector<std::string> ohne;
    for (const auto& [i, h] : r_.kanaele) {
      if (!Erfasst(p_, i)) continue;
      for (const std::string* name : {&h.schachtOben, &h.schachtUnten}) {
        if (name->empty() || orte_.count(*name)) continue;
        const Schacht* s = r_.SchachtNamens(*name);
        if (s && s->rechtswert && s->hochwert) {
          orte_[*name] = {s->rechtswert->wert(), s->hochwert->wert()};
        } else if (std::find(ohne.begin(), ohne.end(), *name) == ohne.end()) {
          ohne.push_back(*name);
        }
      }
    }
    if (!ohne.empty()) {
      std::sort(ohne.begin(), ohne.end());
      fehler = ohne.size() == 1 ? "Ohne Koordinaten: Schacht " : "Ohne Koordinaten: Schächte ";
      for (std::size_t k = 0; k < ohne.size(); ++k) fehler += (k ? ", " : "") + ohne[k];
      fehler += "; kein Lageplan (Koordinaten mit kanalplan entwerfen --schaechte).";
      return false;
    }
    if (orte_.size() < 2) {
      fehler =
          "Das Projekt hat keine Kanäle mit Schächten (kanalplan entwerfen mit Schacht_oben, "
          "Schacht_unten und --schaechte); kein Lageplan.";
      return false;
    }
    return true;
  }

  void Massstab() {
    minE_ = minN_ = 1e30L;
    long double maxE = -1e30L, maxN = -1e30L;
    for (const auto& [name, p] : orte_) {
      minE_ = std::min(minE_, p.x);
      maxE = std::max(maxE, p.x);
      minN_ = std::min(minN_, p.y);
      maxN = std::max(maxN, p.y);
    }
    const long double pxJeMeter = 96.0L / 0.0254L;
    const long double w = RahmenRechts - RahmenLinks - 2 * Innenrand;
    const long double h = RahmenUnten - RahmenOben - 2 * Innenrand;
    const long double noetig =
        std::max({(maxE - minE_) * pxJeMeter / w, (maxN - minN_) * pxJeMeter / h, 100.0L});
    m_ = o_.massstab > 0 && std::isfinite(o_.massstab) ? o_.massstab : Rund(noetig);
    ausdehnungOst_ = maxE - minE_;
    ausdehnungNord_ = maxN - minN_;
    k_ = pxJeMeter / m_;
    mitteE_ = (minE_ + maxE) / 2;
    mitteN_ = (minN_ + maxN) / 2;
  }

  Punkt Bild(Punkt geo) const {
    return {(RahmenLinks + RahmenRechts) / 2 + (geo.x - mitteE_) * k_,
            (RahmenOben + RahmenUnten) / 2 - (geo.y - mitteN_) * k_};
  }
  long double Ost(long double x) const {
    return mitteE_ + (x - (RahmenLinks + RahmenRechts) / 2) / k_;
  }
  long double Nord(long double y) const {
    return mitteN_ - (y - (RahmenOben + RahmenUnten) / 2) / k_;
  }

  std::string Zahl(long double x, int stellen) const {
    std::string t;
    ZahlAnhaengen(t, x, 0, stellen, o_.zahlen.dezimalzeichen);
    return t;
  }

  void Kopf(std::string& svg) const {
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const Nummer b{static_cast<long long>(o_.breite)}, h{static_cast<long long>(o_.hoehe)};
    TeileAnhaengen(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", b, "\" height=\"", h,
                   "\" viewBox=\"0 0 ", b, " ", h, "\" font-family=\"",
                   "DejaVu Sans, Arial, sans-serif\">\n");
    TeileAnhaengen(svg, "<rect width=\"", b, "\" height=\"", h, "\" fill=\"#fff\"/>\n");
    svg += "<text x=\"70\" y=\"32\" font-size=\"16\" font-weight=\"bold\">Lageplan ";
    XmlTextAnhaengen(svg, o_.titel);
    svg += "</text>\n";
  }

  void Netz(std::string& svg) {
    svg += "<g id=\"" + o_.idPraefix + "netz\">\n";
    for (const Strecke& s : strecken_) {
      TeileAnhaengen(svg, "<line class=\"haltung\" data-kanal=\"", Nummer{s.kanal}, "\" x1=\"",
                     Px(s.von.x), "\" y1=\"", Px(s.von.y), "\" x2=\"", Px(s.nach.x), "\" y2=\"",
                     Px(s.nach.y), "\" stroke=\"", Auslastungsfarbe(p_.Kanaele(s.kanal)),
                     "\" stroke-width=\"3\" stroke-linecap=\"round\"/>\n");
      // The flow arrow at the middle, pointing downstream.
      const long double dx = s.nach.x - s.von.x, dy = s.nach.y - s.von.y;
      const long double l = std::hypot(dx, dy);
      if (l < 20) continue;
      const long double ux = dx / l, uy = dy / l;
      const Punkt m{(s.von.x + s.nach.x) / 2, (s.von.y + s.nach.y) / 2};
      const Punkt spitze{m.x + 5 * ux, m.y + 5 * uy};
      const Punkt l1{m.x - 4 * ux - 4 * uy, m.y - 4 * uy + 4 * ux};
      const Punkt l2{m.x - 4 * ux + 4 * uy, m.y - 4 * uy - 4 * ux};
      TeileAnhaengen(svg, "<polygon class=\"fliessrichtung\" points=\"", Px(spitze.x), ",",
                     Px(spitze.y), " ", Px(l1.x), ",", Px(l1.y), " ", Px(l2.x), ",", Px(l2.y),
                     "\" fill=\"#222\"/>\n");
      pfeile_.push_back(m);
      Eintragen(pfeilRaster_, pfeilHuellen_, Huelle{m.x, m.y, m.x, m.y}.Weiter(6));
      Kreis(m, 6);
    }
    for (const auto& [name, p] : punkte_)
      TeileAnhaengen(svg, "<circle class=\"schacht\" cx=\"", Px(p.x), "\" cy=\"", Px(p.y),
                     "\" r=\"", Dezimal{Schachtradius, 1},
                     "\" fill=\"#fff\" stroke=\"#000\" stroke-width=\"1.2\"/>\n");
    svg += "</g>\n";
  }

  bool ImRahmen(const std::array<Punkt, 4>& ecken) const {
    for (const Punkt& p : ecken)
      if (p.x < RahmenLinks + 2 || p.x > RahmenRechts - 2 || p.y < RahmenOben + 2 ||
          p.y > RahmenUnten - 2)
        return false;
    return true;
  }

  // The grid of the figures a label must keep clear of, over the frame and
  // every manhole: the manholes and reaches entered here, the arrows and
  // the labels as they are set. Each figure's upright box, kept beside
  // it, is the one the exact test is guarded by.
  void Indizieren() {
    long double x0 = RahmenLinks, y0 = RahmenOben, x1 = RahmenRechts, y1 = RahmenUnten;
    for (const auto& [name, p] : punkte_) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    belegtRaster_ = schachtRaster_ = pfeilRaster_ = streckenRaster_ = fuehrungRaster_ =
        Raster(x0, y0, x1, y1, Rasterweite);
    belegung_ = Belegung(static_cast<double>(x0), static_cast<double>(y0),
                         static_cast<double>(x1), static_cast<double>(y1));
    for (const auto& [name, p] : punkte_) {
      schachtPunkte_.push_back(p);
      Eintragen(schachtRaster_, schachtHuellen_,
                Huelle{p.x, p.y, p.x, p.y}.Weiter(Schachtradius + 1.5L));
      Kreis(p, Schachtradius + 1.5L);
    }
    for (const Strecke& s : strecken_) {
      Eintragen(streckenRaster_, streckenHuellen_, Umriss(s.von, s.nach).Weiter(2.5L));
      // The stroke as far as a label keeps clear of it: the band of its
      // half width beside the line (the ends' rounding left out).
      const long double dx = s.nach.x - s.von.x, dy = s.nach.y - s.von.y;
      const long double l = std::hypot(dx, dy);
      if (l > 0)
        belegung_.Kasten(static_cast<double>((s.von.x + s.nach.x) / 2),
                         static_cast<double>((s.von.y + s.nach.y) / 2),
                         static_cast<double>(l / 2), 2.5, static_cast<double>(dx / l),
                         static_cast<double>(dy / l));
    }
  }

  static Huelle Umriss(Punkt a, Punkt b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }

  void Kreis(Punkt p, long double r) {
    belegung_.Kreis(static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(r));
  }

  static void Eintragen(Raster& raster, std::vector<Huelle>& huellen, const Huelle& h) {
    raster.Einfuegen(static_cast<int>(huellen.size()), h.x0, h.y0, h.x1, h.y1);
    huellen.push_back(h);
  }

  // Free for a text: no label set, no manhole, no arrow, no line and no
  // leader touched, inside the frame.
  // A plan of 200 reaches tries some thousand places for each label: an
  // upright place whose box holds a cell the bitmap marks is refused at
  // once, and the exact tests run only for the figures of the grid's cells
  // the box meets, and there only where the upright boxes around both meet.
  // `gefragt`: the bitmap was asked for the box already.
  bool Frei(const Kasten& k, bool gefragt = false) const {
    const auto ecken = Ecken(k);
    if (!ImRahmen(ecken)) return false;
    const Huelle h = HuelleVon(ecken);
    if (!gefragt && k.drehung.winkel == 0 &&
        belegung_.Belegt(static_cast<double>(h.x0), static_cast<double>(h.y0),
                         static_cast<double>(h.x1), static_cast<double>(h.y1)))
      return false;
    const auto trifft = [&h](const Raster& raster, auto test) {
      return raster.Jeder(h.x0, h.y0, h.x1, h.y1, test);
    };
    return !trifft(belegtRaster_, [&](int i) {
      const auto n = static_cast<std::size_t>(i);
      return h.Trifft(belegtHuellen_[n]) && Ueberlappen(k, ecken, belegt_[n], belegtEcken_[n]);
    }) && !trifft(schachtRaster_, [&](int i) {
      const auto n = static_cast<std::size_t>(i);
      return h.Trifft(schachtHuellen_[n]) && Beruehrt(k, schachtPunkte_[n], Schachtradius + 1.5L);
    }) && !trifft(pfeilRaster_, [&](int i) {
      const auto n = static_cast<std::size_t>(i);
      return h.Trifft(pfeilHuellen_[n]) && Beruehrt(k, pfeile_[n], 6);
    }) && !trifft(streckenRaster_, [&](int i) {
      const auto n = static_cast<std::size_t>(i);
      return h.Trifft(streckenHuellen_[n]) &&
             Schneidet(k, strecken_[n].von, strecken_[n].nach, 2.5L);
    }) && !trifft(fuehrungRaster_, [&](int i) {
      const auto n = static_cast<std::size_t>(i);
      return h.Trifft(fuehrungHuellen_[n]) &&
             Schneidet(k, fuehrungen_[n].von, fuehrungen_[n].nach, Fuehrungsbreite / 2);
    });
  }

  // Whether the leader from a to b crosses a reach other than `kanal`'s.
  // Only the reaches of the cells along the leader's line are asked (all of
  // them for a leader too short to have a direction): a reach crosses it
  // in Kreuzen only where it comes near that line, if far from the leader
  // itself, as one on the same line does.
  bool FuehrungKreuzt(int kanal, Punkt a, Punkt b) const {
    const auto kreuzt = [&](int i) {
      const Strecke& s = strecken_[static_cast<std::size_t>(i)];
      return s.kanal != kanal && Kreuzen(a, b, s.von, s.nach);
    };
    if (std::hypot(b.x - a.x, b.y - a.y) < 1) {
      for (std::size_t i = 0; i < strecken_.size(); ++i)
        if (kreuzt(static_cast<int>(i))) return true;
      return false;
    }
    return streckenRaster_.JederAnGerade(a.x, a.y, b.x, b.y, Kreuzungsband, kreuzt);
  }

  // Whether the leader from a to b passes through or touches a label set
  // (its own is set after it).
  bool FuehrungUeberdeckt(Punkt a, Punkt b) const {
    const Huelle h = Umriss(a, b).Weiter(Fuehrungsbreite / 2);
    return belegtRaster_.Jeder(h.x0, h.y0, h.x1, h.y1, [&](int i) {
      const auto n = static_cast<std::size_t>(i);
      return h.Trifft(belegtHuellen_[n]) && Schneidet(belegt_[n], a, b, Fuehrungsbreite / 2);
    });
  }

  void Belegen(const Kasten& k) {
    belegt_.push_back(k);
    belegtEcken_.push_back(Ecken(k));
    Eintragen(belegtRaster_, belegtHuellen_, HuelleVon(belegtEcken_.back()));
    belegung_.Kasten(static_cast<double>(k.mitte.x), static_cast<double>(k.mitte.y),
                     static_cast<double>(k.halbL), static_cast<double>(k.halbH),
                     static_cast<double>(k.drehung.c), static_cast<double>(k.drehung.s));
  }

  void Text(std::string& svg, const Kasten& k, std::string_view klasse, std::string_view daten,
            const Beschriftung& b) {
    const long double grad = k.drehung.winkel * 180.0L / std::numbers::pi_v<long double>;
    TeileAnhaengen(svg, "<text class=\"", klasse, "\" ", daten, " x=\"", Px(k.mitte.x), "\" y=\"",
                   Px(k.mitte.y), "\" font-size=\"", Knapp{Schrift},
                   "\" text-anchor=\"middle\" dominant-baseline=\"central\"");
    if (std::fabs(grad) > 0.005L)
      TeileAnhaengen(svg, " transform=\"rotate(", Px(grad), " ", Px(k.mitte.x), " ", Px(k.mitte.y),
                     ")\"");
    svg += '>';
    if (b.zweite.empty()) {
      XmlTextAnhaengen(svg, b.erste);
    } else {
      // Each line centred on its own middle, the two about the label's.
      TeileAnhaengen(svg, "<tspan x=\"", Px(k.mitte.x), "\" y=\"",
                     Px(k.mitte.y - (Kleinschrift + 1) / 2), "\">");
      XmlTextAnhaengen(svg, b.erste);
      TeileAnhaengen(svg, "</tspan><tspan x=\"", Px(k.mitte.x), "\" y=\"",
                     Px(k.mitte.y + (Schrift + 1) / 2), "\" font-size=\"", Knapp{Kleinschrift},
                     "\">");
      XmlTextAnhaengen(svg, b.zweite);
      svg += "</tspan>";
    }
    svg += "</text>\n";
    Belegen(k);
  }

  void Schachtnamen(std::string& svg) {
    svg += "<g id=\"" + o_.idPraefix + "schachtnamen\">\n";
    for (const auto& [name, p] : punkte_) {
      const long double hl = Textlaenge(name) / 2, hh = Schrift / 2;
      const long double d = Schachtradius + 3;
      const Punkt orte[] = {{p.x + d + hl, p.y - d - hh + 2},
                            {p.x + d + hl, p.y + d + hh - 2},
                            {p.x - d - hl, p.y - d - hh + 2},
                            {p.x - d - hl, p.y + d + hh - 2},
                            {p.x, p.y - d - hh},
                            {p.x, p.y + d + hh},
                            {p.x + d + hl, p.y},
                            {p.x - d - hl, p.y}};
      for (const Punkt& m : orte) {
        const Kasten k{m, hl, hh, Waagrecht};
        if (!Frei(k)) continue;
        Text(svg, k, "schachtname", "data-schacht=\"" + XmlText(name) + "\"", {name, {}});
        break;
      }
    }
    svg += "</g>\n";
  }

  // A reach as its label names it: its designation, or "Kanal N".
  std::string Name(int kanal) const {
    const Haltungsangaben* h = r_.Kanal(kanal);
    return h && !h->haltung.empty() ? h->haltung : "Kanal " + std::to_string(kanal);
  }

  // The labels of the reaches: along the line, then shorter, then led out.
  // What the labels of the reaches take: the boxes, leaders and cells set
  // since the manholes were named.
  struct Stand {
    std::vector<Kasten> belegt;
    std::vector<std::array<Punkt, 4>> belegtEcken;
    std::vector<Strecke> fuehrungen;
    std::vector<Huelle> belegtHuellen, fuehrungHuellen;
    Raster belegtRaster, fuehrungRaster;
    Belegung belegung;
    std::vector<int> ohne;
  };
  Stand Sichern() const {
    return {belegt_,        belegtEcken_,   fuehrungen_, belegtHuellen_,    fuehrungHuellen_,
            belegtRaster_, fuehrungRaster_, belegung_,   ohneBeschriftung_};
  }
  void Zuruecksetzen(Stand s) {
    belegt_ = std::move(s.belegt);
    belegtEcken_ = std::move(s.belegtEcken);
    fuehrungen_ = std::move(s.fuehrungen);
    belegtHuellen_ = std::move(s.belegtHuellen);
    fuehrungHuellen_ = std::move(s.fuehrungHuellen);
    belegtRaster_ = std::move(s.belegtRaster);
    fuehrungRaster_ = std::move(s.fuehrungRaster);
    belegung_ = std::move(s.belegung);
    ohneBeschriftung_ = std::move(s.ohne);
  }

  // The labels of the reaches, in the order of the reaches. Where a few
  // (up to one in ten) find no place, the labels are set anew with those
  // first, which then take the places the others took from them, the
  // others looking for places of their own; at most three times, every
  // reach left without in any round first, and a round kept only where
  // fewer are left without.
  void Beschriftungen(std::string& svg) {
    svg += "<g id=\"" + o_.idPraefix + "beschriftungen\">\n";
    std::vector<const Strecke*> reihe;
    for (const Strecke& s : strecken_) reihe.push_back(&s);
    const Stand vorher = Sichern();
    std::string texte;
    Beschriften(texte, reihe);
    std::vector<int> vorn;  // every reach left without so far, in turn
    for (int versuch = 0; versuch < 3 && !ohneBeschriftung_.empty() &&
                          ohneBeschriftung_.size() * 10 <= strecken_.size();
         ++versuch) {
      for (int kanal : ohneBeschriftung_)
        if (std::find(vorn.begin(), vorn.end(), kanal) == vorn.end()) vorn.push_back(kanal);
      const auto rang = [&vorn](const Strecke* s) {
        return std::find(vorn.begin(), vorn.end(), s->kanal) - vorn.begin();
      };
      std::stable_sort(reihe.begin(), reihe.end(),
                       [&](const Strecke* a, const Strecke* b) { return rang(a) < rang(b); });
      Stand bisher = Sichern();
      std::string neu;
      Zuruecksetzen(vorher);
      Beschriften(neu, reihe);
      if (ohneBeschriftung_.size() < bisher.ohne.size()) {
        texte = std::move(neu);
      } else {
        Zuruecksetzen(std::move(bisher));
        break;
      }
    }
    std::sort(ohneBeschriftung_.begin(), ohneBeschriftung_.end());
    svg += texte;
    svg += "</g>\n";
  }

  void Beschriften(std::string& svg, const std::vector<const Strecke*>& reihe) {
    for (const Strecke* t : reihe) {
      const Strecke& s = *t;
      const Kanal& k = p_.Kanaele(s.kanal);
      const std::string name = Name(s.kanal);
      const std::string werte = "DN " + Fest(k.DN * 1000.0L, 0, 0) + " · " +
                                Zahl(k.Js * 1000.0L, 2) + " ‰ · " + Zahl(k.Laenge, 2) + " m";
      const Beschriftung einzeilig{name + " · " + werte, {}}, zweizeilig{name, werte};
      const std::string daten = "data-kanal=\"" + std::to_string(s.kanal) + "\"";
      if (EntlangSetzen(svg, s, einzeilig, daten) || EntlangSetzen(svg, s, zweizeilig, daten))
        continue;
      const Punkt m{(s.von.x + s.nach.x) / 2, (s.von.y + s.nach.y) / 2};
      Ausblick ausblick{s, m, Sicht(static_cast<double>(m.x), static_cast<double>(m.y))};
      if (Herausfuehren(svg, ausblick, zweizeilig, daten) ||
          Herausfuehren(svg, ausblick, {name, {}}, daten) ||
          AndersHerausfuehren(svg, s, {name, {}}, daten))
        continue;
      ohneBeschriftung_.push_back(s.kanal);
    }
  }

  bool EntlangSetzen(std::string& svg, const Strecke& s, const Beschriftung& text,
                     const std::string& daten) {
    long double dx = s.nach.x - s.von.x, dy = s.nach.y - s.von.y;
    const long double l = std::hypot(dx, dy);
    if (l < 1) return false;
    long double winkel = std::atan2(dy, dx);
    // Read from the left: the angle kept within a quarter turn either way.
    if (winkel > std::numbers::pi_v<long double> / 2) winkel -= std::numbers::pi_v<long double>;
    if (winkel <= -std::numbers::pi_v<long double> / 2) winkel += std::numbers::pi_v<long double>;
    const long double nx = -dy / l, ny = dx / l;
    const long double hl = text.halbL(), hh = text.halbH();
    const Drehung drehung = Gedreht(winkel);
    for (long double t : {0.5L, 0.35L, 0.65L, 0.25L, 0.75L, 0.15L, 0.85L}) {
      for (long double seite : {-1.0L, 1.0L}) {
        const long double abstand = hh + 7.0L;  // clear of the manholes on the line
        const Kasten k{
            {s.von.x + t * dx + seite * abstand * nx, s.von.y + t * dy + seite * abstand * ny},
            hl,
            hh,
            drehung};
        if (!Frei(k)) continue;
        Text(svg, k, "beschriftung", daten, text);
        return true;
      }
    }
    return false;
  }

  // What a leader from m on reach s sees of the other reaches and the
  // labels set, looked at as far as `weite` (pixels east, west, north and
  // south of m): widened only where a place farther out would be asked.
  struct Ausblick {
    const Strecke& s;
    Punkt m;
    Sicht sicht;
    long double weite = 0;
  };

  // The view widened to the figures within `weite` of m.
  void Umschauen(Ausblick& a, long double weite) const {
    const Huelle alt{a.m.x - a.weite, a.m.y - a.weite, a.m.x + a.weite, a.m.y + a.weite};
    const Huelle h{a.m.x - weite, a.m.y - weite, a.m.x + weite, a.m.y + weite};
    const bool neu = a.weite == 0;  // then none was entered yet
    streckenRaster_.Jeder(h.x0, h.y0, h.x1, h.y1, [&](int i) {
      const Strecke& t = strecken_[static_cast<std::size_t>(i)];
      if (t.kanal == a.s.kanal || (!neu && streckenHuellen_[static_cast<std::size_t>(i)].Trifft(alt)))
        return false;
      const double ecken[2][2] = {{static_cast<double>(t.von.x), static_cast<double>(t.von.y)},
                                  {static_cast<double>(t.nach.x), static_cast<double>(t.nach.y)}};
      a.sicht.Hindernis(ecken, 2);
      return false;
    });
    belegtRaster_.Jeder(h.x0, h.y0, h.x1, h.y1, [&](int i) {
      if (!neu && belegtHuellen_[static_cast<std::size_t>(i)].Trifft(alt)) return false;
      const std::array<Punkt, 4>& e = belegtEcken_[static_cast<std::size_t>(i)];
      double ecken[4][2];
      for (std::size_t j = 0; j < 4; ++j)
        ecken[j][0] = static_cast<double>(e[j].x), ecken[j][1] = static_cast<double>(e[j].y);
      a.sicht.Hindernis(ecken, 4);
      return false;
    });
    a.weite = weite;
  }

  // Where no place seen from the middle is free: the name led out from
  // points towards either end of the reach, each with its own view.
  bool AndersHerausfuehren(std::string& svg, const Strecke& s, const Beschriftung& text,
                           const std::string& daten) {
    for (long double t : {0.3L, 0.7L, 0.15L, 0.85L}) {
      const Punkt m{s.von.x + t * (s.nach.x - s.von.x), s.von.y + t * (s.nach.y - s.von.y)};
      Ausblick a{s, m, Sicht(static_cast<double>(m.x), static_cast<double>(m.y))};
      if (std::optional<Kasten> k = Aussen(a, text, Fuehrungsradius)) {
        Fuehren(svg, s, m, *k, text, daten);
        return true;
      }
    }
    return false;
  }


  bool Herausfuehren(std::string& svg, Ausblick& a, const Beschriftung& text,
                     const std::string& daten) {
    const std::optional<Kasten> k = Aussen(a, text, Fuehrungsradius);
    if (!k) return false;
    Fuehren(svg, a.s, a.m, *k, text, daten);
    return true;
  }

  // The foot of the leader of box k to m: the point of the label's edge
  // nearest m.
  static Punkt Fuss(const Kasten& k, Punkt m) {
    return {std::clamp(m.x, k.mitte.x - k.halbL, k.mitte.x + k.halbL),
            std::clamp(m.y, k.mitte.y - k.halbH, k.mitte.y + k.halbH)};
  }

  // The first free place of a label led out from m on reach s, every 15
  // degrees from east at radii from 18 pixels in steps of 8 below `weit`,
  // whose leader crosses no other reach and no label set.
  std::optional<Kasten> Aussen(Ausblick& a, const Beschriftung& text, long double weit) const {
    const Punkt m = a.m;
    const long double hl = text.halbL(), hh = text.halbH();
    // The view of the figures near m: those farther out hide few places
    // that the bitmap does not refuse as cheaply.
    if (const long double noetig = std::min(weit, Sichtweite) + hl + hh + 1; a.weite < noetig)
      Umschauen(a, noetig);
    std::array<long double, 24> bis = Randweiten(m, hl, hh);
    const double mx = static_cast<double>(m.x), my = static_cast<double>(m.y);
    const double hlD = static_cast<double>(hl), hhD = static_cast<double>(hh);
    const double halb = std::hypot(hlD, hhD);  // of the box, from its centre to a corner
    std::array<long double, 24> naechsteFrage;  // for a direction hidden from there on
    naechsteFrage.fill(2 * halb);
    for (long double r = 18; r < weit; r += 8) {
      bool imRahmen = false;
      for (std::size_t w = 0; w < Richtungen.size(); ++w) {
        if (r > bis[w]) continue;
        imRahmen = true;
        // The quick refusals in double first, sound by their margins: the
        // leader seen through a reach or a label from m, the box over a
        // cell the bitmap marks.
        const double x = mx + static_cast<double>(r) * RichtungenD[w][0];
        const double y = my + static_cast<double>(r) * RichtungenD[w][1];
        if (a.sicht.Verdeckt(std::clamp(mx, x - hlD, x + hlD), std::clamp(my, y - hhD, y + hhD))) {
          // Where every place the box may take is hidden, so is every
          // place farther out in this direction; asked again only half as
          // far out again.
          if (r < naechsteFrage[w]) continue;
          if (a.sicht.VerdecktAb(static_cast<double>(r), RichtungenD[w][0], RichtungenD[w][1], halb))
            bis[w] = r - 4;
          naechsteFrage[w] = r * 1.5L;
          continue;
        }
        if (belegung_.Belegt(x - hlD, y - hhD, x + hlD, y + hhD)) continue;
        const Punkt& richtung = Richtungen[w];
        const Kasten k{{m.x + r * richtung.x, m.y + r * richtung.y}, hl, hh, Waagrecht};
        if (!Frei(k, true)) continue;
        const Punkt f = Fuss(k, m);
        if (FuehrungUeberdeckt(f, m) || FuehrungKreuzt(a.s.kanal, f, m)) continue;
        return k;
      }
      if (!imRahmen) break;
    }
    return std::nullopt;
  }

  // The label in box k with its leader to m on reach s.
  void Fuehren(std::string& svg, const Strecke& s, Punkt m, const Kasten& k,
               const Beschriftung& text, const std::string& daten) {
    const Punkt f = Fuss(k, m);
    TeileAnhaengen(svg, "<line class=\"fuehrung\" data-kanal=\"", Nummer{s.kanal}, "\" x1=\"",
                   Px(f.x), "\" y1=\"", Px(f.y), "\" x2=\"", Px(m.x), "\" y2=\"", Px(m.y),
                   "\" stroke=\"#666\" stroke-width=\"", Knapp{Fuehrungsbreite}, "\"/>\n");
    fuehrungen_.push_back({s.kanal, f, m});
    Eintragen(fuehrungRaster_, fuehrungHuellen_, Umriss(f, m).Weiter(Fuehrungsbreite / 2));
    // Its points every pixel into the bitmap: a box over one is refused at
    // once, as the exact test would refuse it for the leader.
    const long double laenge = std::hypot(m.x - f.x, m.y - f.y);
    const int schritte = static_cast<int>(std::ceil(laenge)) + 1;
    for (int i = 0; i <= schritte; ++i) {
      const long double t = static_cast<long double>(i) / schritte;
      belegung_.Punkt(static_cast<double>(f.x + t * (m.x - f.x)),
                      static_cast<double>(f.y + t * (m.y - f.y)));
    }
    Text(svg, k, "beschriftung", daten, text);
  }

  // For each direction of a label led out from m, the radius beyond which
  // its upright box leaves the frame on the side it moves towards, and
  // cannot come back: every place beyond it ImRahmen refuses, by far more
  // than any rounding.
  std::array<long double, 24> Randweiten(Punkt m, long double hl, long double hh) const {
    constexpr long double Spiel = 1e-6L;
    std::array<long double, 24> bis{};
    for (std::size_t w = 0; w < Richtungen.size(); ++w) {
      const Punkt& d = Richtungen[w];
      long double r = 1e30L;
      if (d.x > 0) r = std::min(r, (RahmenRechts - 2 - hl - m.x) / d.x);
      if (d.x < 0) r = std::min(r, (RahmenLinks + 2 + hl - m.x) / d.x);
      if (d.y > 0) r = std::min(r, (RahmenUnten - 2 - hh - m.y) / d.y);
      if (d.y < 0) r = std::min(r, (RahmenOben + 2 + hh - m.y) / d.y);
      bis[w] = r + Spiel;
    }
    return bis;
  }

  void Rahmen(std::string& svg) const {
    TeileAnhaengen(svg, "<rect id=\"", o_.idPraefix, "rahmen\" x=\"", Px(RahmenLinks), "\" y=\"",
                   Px(RahmenOben), "\" width=\"", Px(RahmenRechts - RahmenLinks), "\" height=\"",
                   Px(RahmenUnten - RahmenOben),
                   "\" fill=\"none\" stroke=\"#000\" stroke-width=\"1\"/>\n");
    // Grid ticks every round distance of at least 120 pixels.
    const long double schritt = Rund(120 / k_);
    svg += "<g class=\"gitter\" font-size=\"9\">\n";
    for (long double e = std::ceil(Ost(RahmenLinks) / schritt) * schritt; e <= Ost(RahmenRechts);
         e += schritt) {
      const long double x = Bild({e, mitteN_}).x;
      TeileAnhaengen(svg, "<line x1=\"", Px(x), "\" y1=\"", Px(RahmenOben), "\" x2=\"", Px(x),
                     "\" y2=\"", Px(RahmenOben + 8), "\" stroke=\"#000\"/>", "<line x1=\"", Px(x),
                     "\" y1=\"", Px(RahmenUnten - 8), "\" x2=\"", Px(x), "\" y2=\"",
                     Px(RahmenUnten), "\" stroke=\"#000\"/>", "<text x=\"", Px(x), "\" y=\"",
                     Px(RahmenOben - 4), "\" text-anchor=\"middle\">", "E ",
                     Fest(e, 0, schritt < 1 ? 1 : 0), "</text>\n");
    }
    for (long double n = std::ceil(Nord(RahmenUnten) / schritt) * schritt; n <= Nord(RahmenOben);
         n += schritt) {
      const long double y = Bild({mitteE_, n}).y;
      TeileAnhaengen(svg, "<line x1=\"", Px(RahmenLinks), "\" y1=\"", Px(y), "\" x2=\"",
                     Px(RahmenLinks + 8), "\" y2=\"", Px(y), "\" stroke=\"#000\"/>", "<line x1=\"",
                     Px(RahmenRechts - 8), "\" y1=\"", Px(y), "\" x2=\"", Px(RahmenRechts),
                     "\" y2=\"", Px(y), "\" stroke=\"#000\"/>", "<text x=\"", Px(RahmenLinks - 4),
                     "\" y=\"", Px(y), "\" text-anchor=\"middle\" transform=\"rotate(-90 ",
                     Px(RahmenLinks - 4), " ", Px(y), ")\">", "N ", Fest(n, 0, schritt < 1 ? 1 : 0),
                     "</text>\n");
    }
    svg += "</g>\n";
    // The north arrow in its corner.
    const long double x = RahmenRechts - 30, y = RahmenOben + 14;
    TeileAnhaengen(svg, "<g id=\"", o_.idPraefix, "nordpfeil\"><polygon points=\"", Px(x), ",",
                   Px(y), " ", Px(x - 8), ",", Px(y + 30), " ", Px(x), ",", Px(y + 22), " ",
                   Px(x + 8), ",", Px(y + 30), "\" fill=\"#000\"/><text x=\"", Px(x), "\" y=\"",
                   Px(y + 44), "\" font-size=\"12\" font-weight=\"bold\" text-anchor=\"middle\">N",
                   "</text></g>\n");
  }

  void Fuss(std::string& svg) const {
    long double y = RahmenUnten + 30;
    // The scale bar: four fields of a round length, 100 to 250 pixels in all.
    const long double laenge = Rund(100 / k_);
    const long double feld = laenge * k_ / 4;
    svg += "<g id=\"" + o_.idPraefix + "massstab\" font-size=\"10\">\n";
    for (int i = 0; i < 4; ++i)
      TeileAnhaengen(svg, "<rect x=\"", Px(RahmenLinks + i * feld), "\" y=\"", Px(y), "\" width=\"",
                     Px(feld), "\" height=\"6\" fill=\"", i % 2 ? "#fff" : "#000",
                     "\" stroke=\"#000\" stroke-width=\"0.8\"/>");
    TeileAnhaengen(svg, "\n<text x=\"", Px(RahmenLinks), "\" y=\"", Px(y + 20), "\">0</text>",
                   "<text x=\"", Px(RahmenLinks + 4 * feld), "\" y=\"", Px(y + 20),
                   "\" text-anchor=\"middle\">", Zahl(laenge, laenge < 10 ? 1 : 0), " m</text>",
                   "<text x=\"", Px(RahmenLinks), "\" y=\"", Px(y - 8),
                   "\" font-weight=\"bold\">Maßstab 1:", Fest(m_, 0, 0), "</text>\n</g>\n");
    // The legend.
    const long double lx = RahmenLinks + 330;
    svg += "<g id=\"" + o_.idPraefix + "legende\" font-size=\"10\">\n";
    const std::pair<const char*, std::string> linien[] = {
        {FarbeInnerhalb, "Qg/Qv bis " + Zahl(Reserve, 1)},
        {FarbeUeberReserve, "Qg/Qv über " + Zahl(Reserve, 1) + " bis " + Zahl(1.0L, 1)},
        {FarbeUeberlastet, "Qg/Qv über " + Zahl(1.0L, 1) + " (überlastet)"}};
    for (std::size_t i = 0; i < std::size(linien); ++i) {
      const long double ly = y - 8 + static_cast<long double>(i) * 16;
      TeileAnhaengen(svg, "<line x1=\"", Px(lx), "\" y1=\"", Px(ly), "\" x2=\"", Px(lx + 30),
                     "\" y2=\"", Px(ly), "\" stroke=\"", linien[i].first,
                     "\" stroke-width=\"3\"/><text x=\"", Px(lx + 38), "\" y=\"", Px(ly + 3.5L),
                     "\">", linien[i].second, "</text>\n");
    }
    TeileAnhaengen(svg, "<circle cx=\"", Px(lx + 250), "\" cy=\"", Px(y - 8), "\" r=\"4.5\" ",
                   "fill=\"#fff\" stroke=\"#000\" stroke-width=\"1.2\"/><text x=\"", Px(lx + 262),
                   "\" y=\"", Px(y - 4.5L), "\">Schacht</text>\n", "<polygon points=\"",
                   Px(lx + 255), ",", Px(y + 8), " ", Px(lx + 246), ",", Px(y + 4), " ",
                   Px(lx + 246), ",", Px(y + 12), "\" fill=\"#222\"/><text x=\"", Px(lx + 262),
                   "\" y=\"", Px(y + 11.5L), "\">Fließrichtung</text>\n</g>\n");
    // The reference system.
    std::string bezug = "Lagebezug: ";
    if (r_.epsg) {
      bezug += "EPSG:" + std::to_string(*r_.epsg);
      if (std::string_view n = Bezugssystemname(*r_.epsg); !n.empty())
        bezug += " (" + std::string(n) + ")";
    } else {
      bezug += "nicht angegeben";
    }
    TeileAnhaengen(svg, "<text x=\"", Px(RahmenRechts), "\" y=\"", Px(y + 44),
                   "\" font-size=\"10\" text-anchor=\"end\">");
    XmlTextAnhaengen(svg, bezug);
    TeileAnhaengen(svg, "</text>\n<text x=\"", Px(RahmenRechts), "\" y=\"", Px(y + 60),
                   "\" font-size=\"10\" text-anchor=\"end\">Beschriftung: Haltung · DN [mm] · ",
                   "Gefälle [‰] · Länge [m]</text>\n");
  }

  // The reaches whose label found no place free of every other label,
  // leader and line, named below the legend so that the reader knows the
  // plan leaves them out (the first eight, and how many more).
  void OhneBeschriftung(std::string& svg) const {
    if (ohneBeschriftung_.empty()) return;
    std::string text = "Ohne Beschriftung (kein freier Platz): ";
    const std::size_t genannt = std::min<std::size_t>(ohneBeschriftung_.size(), 8);
    for (std::size_t i = 0; i < genannt; ++i) text += (i ? ", " : "") + Name(ohneBeschriftung_[i]);
    if (genannt < ohneBeschriftung_.size())
      text += " und " + std::to_string(ohneBeschriftung_.size() - genannt) + " weitere";
    TeileAnhaengen(svg, "<text id=\"", o_.idPraefix, "ohne-beschriftung\" x=\"", Px(RahmenRechts),
                   "\" y=\"", Px(RahmenUnten + 106), "\" font-size=\"10\" text-anchor=\"end\">");
    XmlTextAnhaengen(svg, text);
    svg += "</text>\n";
  }

  // The band of a sheet: the scale, its bar, the legend and the reference
  // system stacked at the left, the title block at the lower right.
  void BlattFuss(std::string& svg) const {
    const long double x = RahmenLinks, y = RahmenUnten + 5.0L / MmJePixel;
    const long double laenge = Rund(100 / k_), feld = laenge * k_ / 4;
    svg += "<g id=\"" + o_.idPraefix + "massstab\" font-size=\"10\">\n";
    TeileAnhaengen(svg, "<text x=\"", Px(x), "\" y=\"", Px(y + 12),
                   "\" font-weight=\"bold\">Maßstab 1:", Fest(m_, 0, 0), "</text>\n");
    for (int i = 0; i < 4; ++i)
      TeileAnhaengen(svg, "<rect x=\"", Px(x + i * feld), "\" y=\"", Px(y + 20), "\" width=\"",
                     Px(feld), "\" height=\"6\" fill=\"", i % 2 ? "#fff" : "#000",
                     "\" stroke=\"#000\" stroke-width=\"0.8\"/>");
    TeileAnhaengen(svg, "\n<text x=\"", Px(x), "\" y=\"", Px(y + 40), "\">0</text><text x=\"",
                   Px(x + 4 * feld), "\" y=\"", Px(y + 40), "\" text-anchor=\"middle\">",
                   Zahl(laenge, laenge < 10 ? 1 : 0), " m</text>\n</g>\n");
    svg += "<g id=\"" + o_.idPraefix + "legende\" font-size=\"10\">\n";
    const std::pair<const char*, std::string> linien[] = {
        {FarbeInnerhalb, "Qg/Qv bis " + Zahl(Reserve, 1)},
        {FarbeUeberReserve, "Qg/Qv über " + Zahl(Reserve, 1) + " bis " + Zahl(1.0L, 1)},
        {FarbeUeberlastet, "Qg/Qv über " + Zahl(1.0L, 1) + " (überlastet)"}};
    long double ly = y + 58;
    for (const auto& [farbe, text] : linien) {
      TeileAnhaengen(svg, "<line x1=\"", Px(x), "\" y1=\"", Px(ly), "\" x2=\"", Px(x + 30),
                     "\" y2=\"", Px(ly), "\" stroke=\"", farbe, "\" stroke-width=\"3\"/><text x=\"",
                     Px(x + 38), "\" y=\"", Px(ly + 3.5L), "\">", text, "</text>\n");
      ly += 15;
    }
    TeileAnhaengen(svg, "<circle cx=\"", Px(x + 15), "\" cy=\"", Px(ly), "\" r=\"4.5\" ",
                   "fill=\"#fff\" stroke=\"#000\" stroke-width=\"1.2\"/><text x=\"", Px(x + 38),
                   "\" y=\"", Px(ly + 3.5L), "\">Schacht</text>\n<polygon points=\"", Px(x + 20),
                   ",", Px(ly + 15), " ", Px(x + 11), ",", Px(ly + 11), " ", Px(x + 11), ",",
                   Px(ly + 19), "\" fill=\"#222\"/><text x=\"", Px(x + 38), "\" y=\"",
                   Px(ly + 18.5L), "\">Fließrichtung</text>\n</g>\n");
    TeileAnhaengen(svg, "<text x=\"", Px(x), "\" y=\"", Px(ly + 40), "\" font-size=\"10\">");
    XmlTextAnhaengen(svg, Bezug());
    TeileAnhaengen(svg, "</text>\n<text x=\"", Px(x), "\" y=\"", Px(ly + 54),
                   "\" font-size=\"10\">Beschriftung: Haltung · DN [mm] ·</text>\n<text x=\"",
                   Px(x), "\" y=\"", Px(ly + 68),
                   "\" font-size=\"10\">Gefälle [‰] · Länge [m]</text>\n");
    PlankopfAnhaengen(svg, *o_.plankopf, RahmenRechts - PlankopfBreite,
                      o_.hoehe - BlattRand - PlankopfHoehe);
  }

  std::string Bezug() const {
    std::string bezug = "Lagebezug: ";
    if (r_.epsg) {
      bezug += "EPSG:" + std::to_string(*r_.epsg);
      if (std::string_view n = Bezugssystemname(*r_.epsg); !n.empty())
        bezug += " (" + std::string(n) + ")";
    } else {
      bezug += "nicht angegeben";
    }
    return bezug;
  }

  const Projekt& p_;
  const Register& r_;
  const LageplanOptionen& o_;
  std::map<std::string, Punkt> orte_;    // by manhole, easting and northing
  std::map<std::string, Punkt> punkte_;  // by manhole, on the sheet
  std::vector<Strecke> strecken_;
  std::vector<Punkt> pfeile_;
  std::vector<Kasten> belegt_;
  std::vector<std::array<Punkt, 4>> belegtEcken_;  // belegt_'s corners
  std::vector<Strecke> fuehrungen_;  // the leaders drawn, each of its reach
  std::vector<Punkt> schachtPunkte_;  // punkte_'s places in their order
  // The upright box around each label, manhole, arrow, reach and leader (widened by
  // what a label keeps clear of it), and each kind's grid.
  std::vector<Huelle> belegtHuellen_, schachtHuellen_, pfeilHuellen_, streckenHuellen_,
      fuehrungHuellen_;
  Raster belegtRaster_, schachtRaster_, pfeilRaster_, streckenRaster_, fuehrungRaster_;
  Belegung belegung_;  // the cells the labels, manholes, arrows and reaches certainly cover
  std::vector<int> ohneBeschriftung_;  // reaches no free place was found for
  long double m_ = 100, k_ = 1, minE_ = 0, minN_ = 0, mitteE_ = 0, mitteN_ = 0;
  long double ausdehnungOst_ = 0, ausdehnungNord_ = 0;
  long double RahmenRechts = 0, RahmenUnten = 0;  // from the sheet's size
};

}  // namespace

std::string_view Bezugssystemname(int epsg) {
  switch (epsg) {
    case 25831:
      return "ETRS89 / UTM Zone 31N";
    case 25832:
      return "ETRS89 / UTM Zone 32N";
    case 25833:
      return "ETRS89 / UTM Zone 33N";
    case 4647:
      return "ETRS89 / UTM Zone 32N (zE-N)";
    case 5650:
      return "ETRS89 / UTM Zone 33N (zE-N)";
    case 31466:
      return "DHDN / 3-degree Gauss-Kruger zone 2";
    case 31467:
      return "DHDN / 3-degree Gauss-Kruger zone 3";
    case 31468:
      return "DHDN / 3-degree Gauss-Kruger zone 4";
    case 31469:
      return "DHDN / 3-degree Gauss-Kruger zone 5";
    default:
      return {};
  }
}

bool LageplanSvg(const Projekt& p, const Register& r, const LageplanOptionen& optionen,
                 std::string& svg, std::string& fehler) {
  svg.clear();
  return Plan(p, r, optionen).Zeichnen(svg, fehler);
}

long double LageplanMassstab(const Projekt& p, const Register& r,
                             const LageplanOptionen& optionen) {
  Plan plan(p, r, optionen);
  std::string fehler;
  return plan.Einrichten(fehler) ? plan.Massstabzahl() : 0.0L;
}

LageplanOptionen LageplanBlatt(const Blattformat& format, const Plankopf& kopf,
                               long double massstab, const Zahlform& zahlen) {
  LageplanOptionen o;
  o.zahlen = zahlen;
  o.titel = kopf.projekt;
  o.breite = format.breite / MmJePixel;
  o.hoehe = format.hoehe / MmJePixel;
  o.massstab = massstab;
  o.plankopf = &kopf;
  return o;
}

Blattfeld LageplanFeld(const LageplanOptionen& optionen) {
  const long double unten = optionen.hoehe - (optionen.plankopf ? BlattFussband : Fussband);
  return {(optionen.breite - RandRechts - RahmenLinks) * MmJePixel - 2 * FeldRandMm,
          (unten - RahmenOben) * MmJePixel - 2 * FeldRandMm};
}

bool LageplanAusdehnung(const Projekt& p, const Register& r, long double& ost, long double& nord,
                        std::string& fehler) {
  const LageplanOptionen optionen;
  Plan plan(p, r, optionen);
  if (!plan.Einrichten(fehler)) return false;
  ost = plan.AusdehnungOst();
  nord = plan.AusdehnungNord();
  return true;
}

}  // namespace kanalnetz::plan
