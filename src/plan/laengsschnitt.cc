/*
 * Builds the longitudinal section as one SVG string, from a list of reach numbers to finished
 * markup. LaengsschnittSvg first turns the reach lengths into running stations and refuses a path
 * it cannot scale; only then is a Zeichnung constructed, which fixes both scales and the level
 * range. Its Svg method calls const helpers that each return a piece of markup, and they share
 * those scales through X and Y. SVG paints in document order, so the order of these calls decides
 * what covers what. XmlText, with the UTF-8 decoder beneath it, makes text fit to stand in the
 * markup.
 */
#include "plan/laengsschnitt.h"

#include <algorithm>
#include <cmath>

#include "files/arbeitsdateien.h"
#include "plan/netz.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// Turns metres into millimetres for DN and a plain ratio into per mille for the slope.
constexpr long double Tausend = 1000.0L;
constexpr long double Links = 110.0L;           // left margin: level axis and strip labels
constexpr long double Oben = 125.0L;            // title, scale and the band of reach labels
constexpr long double Breite = 1000.0L;         // the drawing of a short path
constexpr long double KanalMindestens = 70.0L;  // room for a reach's label
constexpr long double BreiteHoechstens = 20000.0L;
constexpr long double HoeheMax = 400.0L;
constexpr long double Rechts = 40.0L;
constexpr long double StreifenZeile = 90.0L;  // one row of the strip (numbers stand upright)

std::string Px(long double x) {
  return Fest(x, 0, 2);
}

// The largest of 1, 2 or 5 times a power of ten not above x (x > 0), with
// the decimals it needs to be written exactly.
struct RundeZahl {
  // For 0.05 the pair is {0.05, 2}, for 200 it is {200, 0}.
  long double wert;
  int stellen;
};
// Finds the power of ten p with p <= x < 10p, then the largest of 5p, 2p and p that still fits.
// For x = 0.37, p is 0.1; 0.5 is too large and 0.2 fits, so the result is {0.2, 1}.
RundeZahl AbgerundetAufRund(long double x) {
  if (!(x > 0.0L) || !std::isfinite(x)) return {1.0L, 0};  // the loops below would not end
  int k = static_cast<int>(std::floor(std::log10(x)));
  // log10 can round across a whole number when x is close to a power of ten, which would leave k
  // one off. The two loops correct k against the powers themselves.
  auto zehnHoch = [](int e) { return std::pow(10.0L, static_cast<long double>(e)); };
  while (zehnHoch(k) > x) --k;
  while (zehnHoch(k + 1) <= x) ++k;
  long double p = zehnHoch(k);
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

// The values of one reach along the path.
struct Abschnitt {
  int nummer;
  long double von, bis;  // stations of the upper and the lower end (m)
  // Not owned. The pointer is taken from the reference that Kanaele(i) returns, so that reach must
  // stay in place until the drawing is written.
  const Kanal* k;
  // The pipe levels are those of the crown, and DN is in metres: crown 100.50 and DN 0.30 give an
  // invert of 100.20.
  long double SohleO() const { return k->Rohr_o.wert() - k->DN.wert(); }
  long double SohleU() const { return k->Rohr_u.wert() - k->DN.wert(); }
};

class Zeichnung {
 public:
  // Needs at least one reach, and each must be longer than 0: front() and back() are read and the
  // lengths are divisors. LaengsschnittSvg checks both beforehand.
  explicit Zeichnung(const std::vector<Abschnitt>& abschnitte) : a_(abschnitte) {
    long double laenge = a_.back().bis;
    // 1000 pixels for the whole path, more where the shortest reach would
    // get less than the room of its label, but never beyond 20000 pixels.
    long double kuerzeste = a_.front().bis - a_.front().von;
    for (const Abschnitt& s : a_) kuerzeste = std::min(kuerzeste, s.bis - s.von);
    // A path of 1000 m whose shortest reach is 20 m gets max(1, 3.5) = 3.5 pixels per metre and so
    // a width of 3500.
    kx_ = std::max(Breite / laenge, KanalMindestens / kuerzeste);
    // The cap wins over the label room: 10000 m with a shortest reach of 5 m would need 14 pixels
    // per metre, is cut to 2, and leaves that reach 10 pixels.
    if (laenge * kx_ > BreiteHoechstens) kx_ = BreiteHoechstens / laenge;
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
    // Dividing by kx_ turns pixels per metre of height into a ratio to the length scale. With kx_
    // = 1 and a range of 7 m, 400 / 7 = 57.1 is rounded down to 50, so the drawing is 350 pixels
    // high. On a short path kx_ is large and the ratio can fall below 1.
    ueberhoehung_ = AbgerundetAufRund(HoeheMax / (oben_ - unten_) / kx_);
    ky_ = ueberhoehung_.wert * kx_;
    hoehe_ = (oben_ - unten_) * ky_;
  }

  std::string Svg(std::string_view projekt) const {
    // From top to bottom: the drawing, a gap of 30, four strip rows, and 50 for the legend. A
    // drawing 350 high puts the strip at 505 and the total height at 915. The factor 4 must match
    // the number of rows in Streifen.
    long double streifen = Oben + hoehe_ + 30.0L;
    long double gesamtHoehe = streifen + 4.0L * StreifenZeile + 50.0L;
    long double gesamtBreite = Links + breite_ + Rechts;
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Px(gesamtBreite) + "\" height=\"" +
         Px(gesamtHoehe) + "\" viewBox=\"0 0 " + Px(gesamtBreite) + " " + Px(gesamtHoehe) +
         "\" font-family=\"sans-serif\" font-size=\"10\">\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    // The project name comes from the caller and may contain characters such as &, which would
    // break the document unescaped.
    s += "<text x=\"" + Px(Links) + "\" y=\"18\" font-size=\"14\" font-weight=\"bold\">" +
         XmlText("Längsschnitt " + std::string(projekt) + ": Kanal " + Ganz(a_.front().nummer) +
                 " bis " + Ganz(a_.back().nummer)) +
         "</text>\n";
    std::string ue = Fest(ueberhoehung_.wert, 0, ueberhoehung_.stellen);
    s += "<text id=\"ueberhoehung\" x=\"" + Px(Links) + "\" y=\"34\">Überhöhung " + ue +
         "-fach (Höhen " + ue + "-mal größer gezeichnet als Längen)</text>\n";
    // Grid and pipe fills come first so that the level lines drawn after them stay visible.
    s += Achse();
    s += Rohre();
    s += Linie(
        "gelaende", "#8b5a2b", "1.5", "", [](const Abschnitt& a) { return a.k->Gel_o.wert(); },
        [](const Abschnitt& a) { return a.k->Gel_u.wert(); });
    s += Linie(
        "scheitel", "black", "1", "", [](const Abschnitt& a) { return a.k->Rohr_o.wert(); },
        [](const Abschnitt& a) { return a.k->Rohr_u.wert(); });
    s += Linie(
        "sohle", "black", "1.5", "", [](const Abschnitt& a) { return a.SohleO(); },
        [](const Abschnitt& a) { return a.SohleU(); });
    s += Linie(
        "wasserspiegel-gesamt", "#1f5fbf", "1.2", "",
        [](const Abschnitt& a) { return a.SohleO() + a.k->hges.wert(); },
        [](const Abschnitt& a) { return a.SohleU() + a.k->hges.wert(); });
    s += Linie(
        "wasserspiegel-trocken", "#4fa3e0", "1", " stroke-dasharray=\"4 3\"",
        [](const Abschnitt& a) { return a.SohleO() + a.k->htr.wert(); },
        [](const Abschnitt& a) { return a.SohleU() + a.k->htr.wert(); });
    s += Schaechte();
    s += Beschriftungen();
    s += Streifen(streifen);
    s += Legende(gesamtHoehe - 18.0L);
    s += "</svg>\n";
    return s;
  }

 private:
  // The constructor takes the level range from this list alone. A new line in the drawing needs
  // its levels here too, or it can run out of the drawing area.
  static std::vector<long double> Hoehen(const Abschnitt& a) {
    const Kanal& k = *a.k;
    return {k.Gel_o,
            k.Gel_u,
            k.Rohr_o,
            k.Rohr_u,
            a.SohleO(),
            a.SohleU(),
            a.SohleO() + k.hges,
            a.SohleU() + k.hges,
            a.SohleO() + k.htr,
            a.SohleU() + k.htr};
  }

  long double X(long double station) const { return Links + station * kx_; }
  // SVG counts y downwards, hence the subtraction from the top level: oben_ lands on Oben and
  // unten_ on Oben + hoehe_.
  long double Y(long double hoehe) const { return Oben + (oben_ - hoehe) * ky_; }
  std::string Punkt(long double station, long double hoehe) const {
    return Px(X(station)) + "," + Px(Y(hoehe));
  }
  // A reach exactly at Qvoll does not count as overloaded. Rohre and Beschriftungen both ask here,
  // so fill and label agree.
  static bool Ueberlastet(const Kanal& k) { return k.Qgesamt.wert() > k.Qvoll.wert(); }

  // The two callables give the level at the upper and at the lower end of a reach. The text in
  // extra is placed directly behind an attribute, so it must be empty or begin with a space.
  template <typename O, typename U>
  std::string Linie(std::string_view id, std::string_view farbe, std::string_view staerke,
                    std::string_view extra, O obenWert, U untenWert) const {
    std::string punkte;
    for (const Abschnitt& a : a_) {
      if (!punkte.empty()) punkte += ' ';
      punkte += Punkt(a.von, obenWert(a)) + " " + Punkt(a.bis, untenWert(a));
    }
    return "<polyline id=\"" + std::string(id) + "\" fill=\"none\" stroke=\"" + std::string(farbe) +
           "\" stroke-width=\"" + std::string(staerke) + "\"" + std::string(extra) + " points=\"" +
           punkte + "\"/>\n";
  }

  std::string Achse() const {
    std::string s = "<g id=\"hoehenachse\" stroke=\"#bbbbbb\" stroke-width=\"0.5\">\n";
    RundeZahl schritt = AufgerundetAufRund((oben_ - unten_) / 8.0L);
    // First multiple of the step at or above the lower edge. For 98 to 101 m the step is 0.5, so
    // the lines run from 98.0 to 101.0 and are labelled with one decimal.
    long double erste = std::ceil(unten_ / schritt.wert) * schritt.wert;
    for (int n = 0; n <= 20; ++n) {
      // Multiplied afresh for each line instead of summed up, so rounding errors do not
      // accumulate.
      long double z = erste + n * schritt.wert;
      if (z > oben_) break;
      s += "<line x1=\"" + Px(Links - 5.0L) + "\" y1=\"" + Px(Y(z)) + "\" x2=\"" +
           Px(Links + breite_) + "\" y2=\"" + Px(Y(z)) + "\"/>\n";
      // The group sets a grey stroke for the lines, which the text would inherit; stroke none
      // keeps the digits plain. The 3 pixels lower the baseline so that the number sits level with
      // its line.
      s += "<text x=\"" + Px(Links - 8.0L) + "\" y=\"" + Px(Y(z) + 3.0L) +
           "\" text-anchor=\"end\" stroke=\"none\" fill=\"black\">" + Fest(z, 0, schritt.stellen) +
           "</text>\n";
    }
    s += "<text x=\"" + Px(Links - 8.0L) + "\" y=\"" + Px(Oben - 18.0L) +
         "\" text-anchor=\"end\" stroke=\"none\" fill=\"black\">m ü. NN</text>\n";
    return s + "</g>\n";
  }

  std::string Rohre() const {
    std::string s;
    for (const Abschnitt& a : a_) {
      bool rot = Ueberlastet(*a.k);
      // The corners run along the crown downstream and back along the invert upstream. Any other
      // order would make the outline cross itself.
      s += "<polygon id=\"rohr-" + Ganz(a.nummer) + "\"" +
           (rot ? " class=\"ueberlastet\" fill=\"#f5a3a3\" stroke=\"#c00000\" stroke-width=\"2\""
                : " fill=\"#e4e4e4\" stroke=\"none\"") +
           " points=\"" + Punkt(a.von, a.k->Rohr_o) + " " + Punkt(a.bis, a.k->Rohr_u) + " " +
           Punkt(a.bis, a.SohleU()) + " " + Punkt(a.von, a.SohleO()) + "\"/>\n";
    }
    return s;
  }

  // A manhole at every reach end; at a junction the line spans both reach
  // ends. The label shows the reaches it joins in the direction of flow.
  std::string Schaechte() const {
    std::string s = "<g id=\"schaechte\">\n";
    // One manhole more than reaches: number j lies between a_[j-1] and a_[j]. At the first one zu
    // is null, at the last one ab, but never both, since a_ is not empty.
    for (std::size_t j = 0; j <= a_.size(); ++j) {
      const Abschnitt* zu = j > 0 ? &a_[j - 1] : nullptr;
      const Abschnitt* ab = j < a_.size() ? &a_[j] : nullptr;
      long double station = ab ? ab->von : zu->bis;
      // Start values that any real level replaces. With ground 102.40 and 102.35 and inverts 99.10
      // and 98.80, the line runs from 102.40 down to 98.80.
      long double gelaende = -HUGE_VALL, sohle = HUGE_VALL;
      if (zu) {
        gelaende = std::max(gelaende, zu->k->Gel_u.wert());
        sohle = std::min(sohle, zu->SohleU());
      }
      if (ab) {
        gelaende = std::max(gelaende, ab->k->Gel_o.wert());
        sohle = std::min(sohle, ab->SohleO());
      }
      std::string name = zu && ab ? Ganz(zu->nummer) + " → " + Ganz(ab->nummer)
                         : ab     ? "→ " + Ganz(ab->nummer)
                                  : Ganz(zu->nummer) + " →";
      s += "<line x1=\"" + Px(X(station)) + "\" y1=\"" + Px(Y(gelaende)) + "\" x2=\"" +
           Px(X(station)) + "\" y2=\"" + Px(Y(sohle)) +
           "\" stroke=\"#555555\" stroke-width=\"3\" stroke-opacity=\"0.6\"/>\n";
      s += "<text x=\"" + Px(X(station)) + "\" y=\"" + Px(Y(gelaende) - 4.0L) +
           "\" text-anchor=\"middle\" font-size=\"9\">" + name + "</text>\n";
    }
    return s + "</g>\n";
  }

  std::string Beschriftungen() const {
    std::string s = "<g id=\"kanaele\" text-anchor=\"middle\">\n";
    for (const Abschnitt& a : a_) {
      const Kanal& k = *a.k;
      bool rot = Ueberlastet(k);
      std::vector<std::string> zeilen = {
          "Kanal " + Ganz(a.nummer), "DN " + Fest(k.DN * Tausend, 0, 0),
          "J " + Fest(k.Js * Tausend, 0, 2) + " ‰", "L " + Fest(k.Laenge, 0, 2) + " m",
          "Qg/Qv " + Fest(Auslastung(k.Qgesamt, k.Qvoll), 0, 3)};
      if (rot) zeilen.push_back("überlastet");
      std::string x = Px(X((a.von + a.bis) / 2.0L));
      s += "<text" + std::string(rot ? " fill=\"#c00000\"" : "") + ">";
      // Rows start at y = 58 and are 11 apart, so the sixth, "überlastet", stands at 113. A
      // seventh would reach 124, right at the upper edge of the drawing at 125 and among the
      // manhole labels.
      for (std::size_t n = 0; n < zeilen.size(); ++n)
        s += "<tspan x=\"" + x + "\" y=\"" + Px(58.0L + 11.0L * n) + "\">" + zeilen[n] + "</tspan>";
      s += "</text>\n";
    }
    return s + "</g>\n";
  }

  // The strip below the drawing. At a junction where the reach ends differ
  // in the shown digits, the value arriving stands before the one leaving.
  std::string Streifen(long double y0) const {
    struct Zeile {
      const char* name;
      // zu reads the lower end of the reach arriving at a manhole, ab the upper end of the one
      // leaving it. As plain function pointers they accept only lambdas without captures.
      long double (*zu)(const Abschnitt&);
      long double (*ab)(const Abschnitt&);
    };
    static const Zeile zeilen[] = {
        {"Station [m]", [](const Abschnitt& a) { return a.bis; },
         [](const Abschnitt& a) { return a.von; }},
        {"Gelände [m ü. NN]", [](const Abschnitt& a) -> long double { return a.k->Gel_u; },
         [](const Abschnitt& a) -> long double { return a.k->Gel_o; }},
        {"Sohle [m ü. NN]", [](const Abschnitt& a) { return a.SohleU(); },
         [](const Abschnitt& a) { return a.SohleO(); }},
        {"Grabentiefe [m]",
         [](const Abschnitt& a) {
           // Equals ground minus invert: ground 102.40, crown 99.40 and DN 0.30 give 3.30.
           return (a.k->Gel_u.wert() - a.k->Rohr_u.wert()) + a.k->DN.wert();
         },
         [](const Abschnitt& a) {
           return (a.k->Gel_o.wert() - a.k->Rohr_o.wert()) + a.k->DN.wert();
         }},
    };
    std::string s = "<g id=\"streifen\">\n";
    for (std::size_t r = 0; r < std::size(zeilen); ++r) {
      long double oben = y0 + StreifenZeile * r;
      s += "<rect x=\"" + Px(Links) + "\" y=\"" + Px(oben) + "\" width=\"" + Px(breite_) +
           "\" height=\"" + Px(StreifenZeile) + "\" fill=\"none\" stroke=\"black\"" +
           " stroke-width=\"0.5\"/>\n";
      s += "<text x=\"" + Px(Links - 8.0L) + "\" y=\"" + Px(oben + StreifenZeile / 2.0L) +
           "\" text-anchor=\"end\">" + XmlText(zeilen[r].name) + "</text>\n";
      for (std::size_t j = 0; j <= a_.size(); ++j) {
        std::string text;
        if (j > 0) text = Fest(zeilen[r].zu(a_[j - 1]), 0, 2);
        if (j < a_.size()) {
          std::string ab = Fest(zeilen[r].ab(a_[j]), 0, 2);
          // Compares the formatted texts, not the numbers: 99.104 and 99.101 both read 99.10 and
          // appear once, while 99.10 and 98.80 become "99.10 / 98.80". At the first manhole text
          // is still empty, so only the leaving value is written.
          text = text.empty() || text == ab ? ab : text + " / " + ab;
        }
        long double station = j < a_.size() ? a_[j].von : a_[j - 1].bis;
        // After the turn by -90 degrees the text runs upwards from this point with its digits to
        // the left of the baseline. The 3 pixels to the right therefore bring it roughly over the
        // station.
        std::string x = Px(X(station) + 3.0L), y = Px(oben + StreifenZeile - 5.0L);
        s += "<text transform=\"translate(" + x + "," + y + ") rotate(-90)\">" + text + "</text>\n";
      }
    }
    return s + "</g>\n";
  }

  std::string Legende(long double y) const {
    struct Eintrag {
      const char* name;
      const char* farbe;
      const char* extra;
    };
    // Colours and dashes repeat those passed to Linie in Svg and must be changed together with
    // them. The names go into the markup without XmlText, so they must contain no markup
    // characters.
    static const Eintrag eintraege[] = {
        {"Gelände", "#8b5a2b", ""},
        {"Rohrscheitel", "black", ""},
        {"Rohrsohle", "black", ""},
        {"Wasserspiegel Qgesamt", "#1f5fbf", ""},
        {"Wasserspiegel Qtr", "#4fa3e0", " stroke-dasharray=\"4 3\""},
    };
    std::string s = "<g id=\"legende\">\n";
    long double x = Links;
    for (const Eintrag& e : eintraege) {
      s += "<line x1=\"" + Px(x) + "\" y1=\"" + Px(y) + "\" x2=\"" + Px(x + 25.0L) + "\" y2=\"" +
           Px(y) + "\" stroke=\"" + e.farbe + "\" stroke-width=\"1.5\"" + e.extra + "/>\n";
      s += "<text x=\"" + Px(x + 30.0L) + "\" y=\"" + Px(y + 3.0L) + "\">" + e.name + "</text>\n";
      // Five entries 160 apart put the red box at x = 910. This fits because the drawing is at
      // least 1000 wide whatever the path.
      x += 160.0L;
    }
    s += "<rect x=\"" + Px(x) + "\" y=\"" + Px(y - 5.0L) +
         "\" width=\"25\" height=\"10\" fill=\"#f5a3a3\" stroke=\"#c00000\" stroke-width=\"2\"/>\n";
    s += "<text x=\"" + Px(x + 30.0L) + "\" y=\"" + Px(y + 3.0L) +
         "\">überlastet (Qgesamt über Qvoll)</text>\n";
    return s + "</g>\n";
  }

  // Only a reference: the vector must outlive this object.
  const std::vector<Abschnitt>& a_;
  long double kx_, ky_, unten_, oben_, hoehe_, breite_;
  RundeZahl ueberhoehung_;
};

// Length of the UTF-8 sequence starting at s[i] if it is well formed, else 0.
std::size_t Utf8Laenge(std::string_view s, std::size_t i, char32_t& zeichen) {
  // char may be signed; without the cast, bytes from 0x80 up would be negative and fail the
  // comparisons below.
  auto b = [&](std::size_t j) { return static_cast<unsigned char>(s[j]); };
  unsigned char c = b(i);
  std::size_t n = c < 0x80             ? 1
                  : (c & 0xE0) == 0xC0 ? 2
                  : (c & 0xF0) == 0xE0 ? 3
                  : (c & 0xF8) == 0xF0 ? 4
                                       : 0;
  // Rejects a stray continuation byte as well as a sequence cut off by the end of the text, before
  // the loop reads past it.
  if (n == 0 || i + n > s.size()) return 0;
  // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
  // 0x07 for four. For "ü", C3 BC, this gives 3, and the loop makes it (3 << 6) | 0x3C = 0xFC.
  char32_t z = n == 1 ? c : c & (0x7F >> n);
  for (std::size_t j = 1; j < n; ++j) {
    if ((b(i + j) & 0xC0) != 0x80) return 0;
    z = (z << 6) | (b(i + j) & 0x3F);
  }
  // Smallest code point that needs n bytes, indexed by n. It catches overlong forms: C0 AF decodes
  // to 0x2F, below 0x80, and is rejected. The surrogate range is no valid character either.
  static constexpr char32_t kleinste[] = {0, 0, 0x80, 0x800, 0x10000};
  if (z < kleinste[n] || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) return 0;
  zeichen = z;
  return n;
}

}  // namespace

std::string XmlText(std::string_view text) {
  std::string aus;
  for (std::size_t i = 0; i < text.size();) {
    char32_t z = 0;
    std::size_t n = Utf8Laenge(text, i, z);
    bool erlaubt =
        n > 0 && (z >= 0x20 || z == '\t' || z == '\n' || z == '\r') && z != 0xFFFE && z != 0xFFFF;
    if (!erlaubt) {
      aus += "\xEF\xBF\xBD";
      // After a malformed byte only that byte is skipped, so decoding resumes at the next one: C3
      // followed by "A" yields U+FFFD and then "A". A well-formed but forbidden character is
      // skipped whole.
      i += n > 0 ? n : 1;
      continue;
    }
    switch (z) {
      case '&':
        aus += "&amp;";
        break;
      case '<':
        aus += "&lt;";
        break;
      case '>':
        aus += "&gt;";
        break;
      case '"':
        aus += "&quot;";
        break;
      default:
        // Copies the original bytes, so valid multi-byte characters pass through unchanged.
        aus.append(text.substr(i, n));
    }
    i += n;
  }
  return aus;
}

bool LaengsschnittSvg(const std::vector<int>& strang, std::string_view projekt, std::string& svg,
                      std::string& fehler) {
  std::vector<Abschnitt> abschnitte;
  long double station = 0.0L;
  for (int i : strang) {
    const Kanal& k = Kanaele(i);
    // Written as a negation so that a NaN length is refused too. On failure svg is left untouched.
    if (!(k.Laenge.wert() > 0.0L)) {
      fehler = "Kanal " + Ganz(i) + " hat keine Länge über 0; der Längsschnitt ist nicht möglich.";
      return false;
    }
    // Each reach begins exactly where the previous one ends: lengths 50 and 30 give 0 to 50 and 50
    // to 80. Schaechte and Streifen rely on this when they take one station for both ends at a
    // junction.
    abschnitte.push_back({i, station, station + k.Laenge.wert(), &k});
    station += k.Laenge.wert();
  }
  if (abschnitte.empty()) {
    fehler = "Kein Kanal für den Längsschnitt.";
    return false;
  }
  svg = Zeichnung(abschnitte).Svg(projekt);
  return true;
}

}  // namespace kanalnetz::plan
