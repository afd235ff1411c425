#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include "document/kapitel.h"
#include "drawing/laengsschnitt.h"
#include "drawing/xmltext.h"
#include "network/netz.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

constexpr std::size_t KanaeleJeSchnitt = 10;        // reaches per drawing of a section
constexpr std::size_t KanaeleJeTeilMindestens = 2;  // ... where it has to be cut smaller

// One piece of a path and its drawing for the page.
struct Teilbild {
  std::vector<int> teil;
  long double hoechstens;  // mm on the page
  bool fertig;
  std::string svg, fehler;
};

// The drawings in print: a pixel of a drawing is this long on paper, so
// that its smallest text (9 pixels) prints at 7 pt (2.47 mm). The printed
// area of A4 landscape is 273 mm wide: a drawing of up to 992 pixels fits
// it at this scale. The sections are drawn for this paper, so that their
// scales hold on it.
constexpr long double MillimeterJePixel = 0.275L;

// The length of the longest part of a path on the page, in pixels (the
// canvas, with the head column and the margin, at most 990 pixels).
constexpr long double Seitenbreite = 800.0L;
// The height its level range may take, in pixels.
constexpr long double Hoehenraum = 170.0L;

// The one pair of scales of every section of the document.
struct Massstabspaar {
  long double laengen, hoehen;
};

// A section laid out for the page at the document's pair of scales, the
// canvas at least 440 wide.
LaengsschnittOptionen SchnittFuerDieSeite(const Massstabspaar& paar, const Zahlform& form,
                                          const Register* namen) {
  LaengsschnittOptionen o;
  o.zahlen = form;
  o.namen = namen;
  o.laengenMassstab = paar.laengen;
  o.hoehenMassstab = paar.hoehen;
  o.pixelMm = MillimeterJePixel;
  o.mindestBreite = 440.0L;
  return o;
}

// The height a drawing may take on a page under its caption: the printed
// area of A4 landscape is 184 mm high.
constexpr long double SchnittHoeheMm = 172.0L;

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

// The reaches of part t of `teile` of a path, as even as the count allows.
std::vector<int> Teil(const std::vector<int>& strang, std::size_t t, std::size_t teile) {
  const std::size_t von = strang.size() * t / teile, bis = strang.size() * (t + 1) / teile;
  return {strang.begin() + static_cast<std::ptrdiff_t>(von),
          strang.begin() + static_cast<std::ptrdiff_t>(bis)};
}

// The pieces of a path in `bilder`, drawn at the pair unless `nurMessen`
// (then only their heights are laid out, into `svg`). The first piece may
// be at most `ersterHoechstens` mm tall, the others SchnittHoeheMm.
void Teilbilder(std::vector<Teilbild>& bilder, const Projekt& p, const std::vector<int>& strang,
                std::size_t teile, const Zahlform& form,
                const std::array<long double, MaxKanaele + 1>& station, std::string_view projekt,
                long double ersterHoechstens, const Register* namen, const Massstabspaar& paar,
                bool nurMessen = false, const std::vector<Hoechststand>* hoechst = nullptr) {
  bilder.resize(teile);
  for (std::size_t t = 0; t < teile; ++t) {
    Teilbild& b = bilder[t];
    b.teil = Teil(strang, t, teile);
    b.hoechstens = t == 0 ? ersterHoechstens : SchnittHoeheMm;
    b.svg.clear();
    b.fehler.clear();
    LaengsschnittOptionen optionen = SchnittFuerDieSeite(paar, form, namen);
    optionen.station = station[static_cast<std::size_t>(b.teil.front())];
    optionen.hoechststaende = hoechst;
    if (nurMessen) {
      std::string hoehe;
      b.fertig = LaengsschnittHoehe(p, b.teil, projekt, hoehe, b.fehler, optionen);
      // As the drawing's root element would state it.
      if (b.fertig) b.svg = "<svg height=\"" + hoehe + "\">";
    } else {
      b.fertig = LaengsschnittSvg(p, b.teil, projekt, b.svg, b.fehler, optionen);
    }
  }
}

// The count of pieces a path is cut into at a pair, once measured (0 while
// not), and whether they then stand on their pages.
struct Teilung {
  std::size_t teile = 0;
  bool passt = false;
};

// The length of the reaches on the page at the length scale 1:M, in pixels.
long double Seitenlaenge(const Projekt& p, const std::vector<int>& teil, long double m) {
  long double laenge = 0.0L;
  for (int i : teil) laenge += p.Kanaele(i).Laenge.wert();
  return laenge * 1000.0L / (MillimeterJePixel * m);
}

// The pieces of a path at the pair: cut into pieces of at most ten
// reaches, as even as the count allows, into more where a piece would be
// longer than Seitenbreite at the length scale, and into more again, of at
// least two reaches, where a piece would not stand on a page at the
// lettering of the others (its reaches too short for their values
// across). False where even that leaves one too tall. The count is found
// by measuring the pieces' heights (as the drawings state them); only the
// pieces of that count are drawn, unless `nurMessen`. Where `gemessen`
// holds the count already measured at this pair, the path is cut into
// that many at once; a count found is left there.
bool Zerlegen(std::vector<Teilbild>& bilder, const Projekt& p, const std::vector<int>& strang,
              const Zahlform& form, const std::array<long double, MaxKanaele + 1>& station,
              std::string_view projekt, long double ersterHoechstens, const Register* namen,
              const Massstabspaar& paar, bool nurMessen,
              const std::vector<Hoechststand>* hoechst = nullptr, Teilung* gemessen = nullptr) {
  auto zeichnen = [&](std::size_t teile, bool passt) {
    if (gemessen) *gemessen = {teile, passt};
    if (!nurMessen)
      Teilbilder(bilder, p, strang, teile, form, station, projekt, ersterHoechstens, namen, paar,
                 false, hoechst);
    return passt;
  };
  if (gemessen && gemessen->teile) return zeichnen(gemessen->teile, gemessen->passt);
  std::size_t teile = (strang.size() + KanaeleJeSchnitt - 1) / KanaeleJeSchnitt;
  auto zuLang = [&](std::size_t n) {
    for (std::size_t t = 0; t < n; ++t)
      if (Seitenlaenge(p, Teil(strang, t, n), paar.laengen) > Seitenbreite) return true;
    return false;
  };
  while (teile < strang.size() && zuLang(teile)) ++teile;
  for (;;) {
    Teilbilder(bilder, p, strang, teile, form, station, projekt, ersterHoechstens, namen, paar,
               true, hoechst);
    const bool zuHoch = std::any_of(bilder.begin(), bilder.end(), [](const Teilbild& b) {
      return b.fertig && !Passt(b.svg, b.hoechstens);
    });
    if (!zuHoch) return zeichnen(teile, true);
    if (teile >= strang.size() / KanaeleJeTeilMindestens) return zeichnen(teile, false);
    ++teile;
  }
}

// The stations of every reach's upper end along its section, counted on
// across the section's parts.
std::array<long double, MaxKanaele + 1> Stationen(const Projekt& p,
                                                 const std::vector<std::vector<int>>& abschnitte) {
  std::array<long double, MaxKanaele + 1> station{};
  for (const std::vector<int>& strang : abschnitte) {
    long double bisher = 0.0L;
    for (int i : strang) {
      station[static_cast<std::size_t>(i)] = bisher;
      bisher += p.Kanaele(i).Laenge.wert();
    }
  }
  return station;
}

// The next finer plan scale number than m: the largest of 1, 2, 2.5 and 5
// times a power of ten below it.
long double Feiner(long double m) {
  long double feiner = 0.0L;
  for (long double zehner = 1.0L; zehner < m; zehner *= 10.0L)
    for (long double f : {1.0L, 2.0L, 2.5L, 5.0L})
      if (f * zehner < m * (1.0L - 1e-12L)) feiner = f * zehner;
  return feiner;
}

// The one pair of scales of the document: the finest length scale at which
// the longest part of ten reaches is at most Seitenbreite long on the page,
// the finest height scale (not coarser than the length scale) at which the
// largest level range of such a part fits Hoehenraum. Where a section's
// reaches are then too short for their values to stand on a page even in
// the smallest pieces, the next finer length scale, with the paths cut
// into more pieces of the page's width, as long as the longest reach fits
// the page. Where `teilungen` is given, it holds for each section the
// pieces measured at the pair returned (none measured where no pair fits).
Massstabspaar GemeinsamesPaar(const Projekt& p, const std::vector<std::vector<int>>& abschnitte,
                              const Zahlform& form, std::string_view projekt,
                              const Register* namen, std::vector<Teilung>* teilungen = nullptr) {
  std::vector<Teilung> gemessen(abschnitte.size());
  const std::array<long double, MaxKanaele + 1> station = Stationen(p, abschnitte);
  long double laengste = 0.0L, bereich = 1.0L, laengsterKanal = 0.0L;
  for (const std::vector<int>& strang : abschnitte) {
    const std::size_t teile = (strang.size() + KanaeleJeSchnitt - 1) / KanaeleJeSchnitt;
    for (std::size_t t = 0; t < teile; ++t) {
      const std::vector<int> teil = Teil(strang, t, teile);
      laengste = std::max(laengste, Seitenlaenge(p, teil, 1.0L));
      bereich = std::max(bereich, LaengsschnittHoehenbereich(p, teil));
    }
    for (int i : strang) laengsterKanal = std::max(laengsterKanal, Seitenlaenge(p, {i}, 1.0L));
  }
  const long double pixelJeMeter = 1000.0L / MillimeterJePixel;
  const long double hoehen = Planmassstabszahl(bereich * pixelJeMeter / Hoehenraum);
  // The lengths never finer than the heights: a section is never drawn
  // with its heights squeezed below its lengths, and one whose heights
  // span more than a page takes a coarser length scale with them.
  const Massstabspaar erstes{std::max(Planmassstabszahl(laengste / Seitenbreite), hoehen), 0.0L};
  std::vector<Teilbild> bilder;
  for (Massstabspaar paar = erstes;
       paar.laengen >= 1.0L && laengsterKanal / paar.laengen <= Seitenbreite;
       paar.laengen = Feiner(paar.laengen)) {
    paar.hoehen = std::min(paar.laengen, hoehen);
    bool passt = true;
    for (std::size_t a = 0; a < abschnitte.size() && passt; ++a) {
      gemessen[a] = {};
      passt = Zerlegen(bilder, p, abschnitte[a], form, station, projekt, SchnittHoeheMm, namen,
                       paar, true, nullptr, &gemessen[a]);
    }
    if (passt) {
      if (teilungen) *teilungen = std::move(gemessen);
      return paar;
    }
  }
  if (teilungen) teilungen->assign(abschnitte.size(), Teilung{});
  return {erstes.laengen, std::min(erstes.laengen, hoehen)};
}

// Part t of `teile` of a path as a figure: its caption `titel` with the
// reaches it shows, the part and, where the project names them, the
// manholes at its ends; its drawing with ids after `praefix`, or why it is
// not drawn.
void TeilbildAnhaengen(std::string& s, const Teilbild& b, std::string titel, std::size_t t,
                       std::size_t teile, const Register* namen, const std::string& praefix) {
  titel += ", Kanal ";
  GanzAnhaengen(titel, b.teil.front());
  if (b.teil.size() > 1) {
    titel += " bis ";
    GanzAnhaengen(titel, b.teil.back());
  }
  if (teile > 1) {
    titel += " (Teil ";
    GanzAnhaengen(titel, static_cast<long long>(t + 1));
    titel += " von ";
    GanzAnhaengen(titel, static_cast<long long>(teile));
    titel += ')';
  }
  // The path by its manholes, where the project names them; a name
  // stands as it is written.
  if (namen) {
    const Haltungsangaben* oben = namen->Kanal(b.teil.front());
    const Haltungsangaben* unten = namen->Kanal(b.teil.back());
    if (oben && unten && !oben->schachtOben.empty() && !unten->schachtUnten.empty())
      titel += " (" + oben->schachtOben + " – " + unten->schachtUnten + ")";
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
    SvgEingebettetAnhaengen(s, b.svg, praefix, "laengsschnitt", titel);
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

}  // namespace

void KapitelLaengsschnitte(std::string& s, const Satz& satz) {
  const Projekt& p = satz.projekt;
  const std::string_view projekt = satz.kopf.projekt;
  const Zahlform& form = satz.form();
  const Register* namen = satz.kopf.namen;
  std::vector<std::vector<int>> abschnitte = Abschnitte(p);
  std::vector<int> auslaesse = Auslaesse(p);
  s += "<p>Jeder Kanal erscheint in genau einem Längsschnitt: zuerst der Hauptstrang zu jedem "
       "Auslass, dann für die übrigen Kanäle der Hauptstrang bis zu dem Kanal, an dem sie an "
       "einen schon gezeichneten anschließen. Ein langer Strang ist in Teile von höchstens ";
  GanzAnhaengen(s, KanaeleJeSchnitt);
  s += " Kanälen geteilt, wo nötig in kürzere.";
  if (abschnitte.empty()) {
    s += "</p>\n<p>Das Projekt hat keinen erfassten Kanal.</p>\n";
    return;
  }
  // One pair of scales for every section, as on a set of plans.
  std::vector<Teilung> teilungen;  // the pieces of each section, as measured at the pair
  const Massstabspaar paar = GemeinsamesPaar(p, abschnitte, form, projekt, namen, &teilungen);
  s += " Alle Längsschnitte stehen im selben Maßstab: Längen 1:";
  FestAnhaengen(s, paar.laengen, 0, 0);
  s += ", Höhen 1:";
  FestAnhaengen(s, paar.hoehen, 0, 0);
  s += ".</p>\n";
  std::array<bool, MaxKanaele + 1> gezeichnet{};
  // The station of every drawn reach's upper end along its section,
  // counted on across the section's parts.
  std::array<long double, MaxKanaele + 1> station{};
  std::vector<Teilbild> bilder;  // the pieces of the current section
  // The sections follow one another, side by side where two fit the page's
  // width, each kept whole on a page.
  s += "<div class=\"schnitte\">\n";
  for (std::size_t a = 0; a < abschnitte.size(); ++a) {
    const std::vector<int>& strang = abschnitte[a];
    int ende = strang.back();
    long double bisher = 0.0L;
    for (int i : strang) {
      station[static_cast<std::size_t>(i)] = bisher;
      bisher += p.Kanaele(i).Laenge.wert();
    }
    std::string art;  // the kind of the section
    if (std::find(auslaesse.begin(), auslaesse.end(), ende) != auslaesse.end()) {
      art += "Hauptstrang zum Auslass ";
      GanzAnhaengen(art, ende);
    } else {
      int an = 0;
      for (int j = 1; j <= Kanalzahl(p) && an == 0; ++j) {
        if (!gezeichnet[static_cast<std::size_t>(j)]) continue;
        for (int z : GueltigeZufluesse(p, j))
          if (z == ende) an = j;
      }
      if (an) {
        // Where it joins: the upper end of the reach it flows into, at its
        // station on the section drawn before.
        art += "Nebenstrang, mündet bei Station ";
        ZahlAnhaengen(art, station[static_cast<std::size_t>(an)], 0, 2, form.dezimalzeichen);
        art += " in Kanal ";
        GanzAnhaengen(art, an);
      } else {
        art += "Kanäle ohne Auslass (die Zuflüsse bilden eine Schleife)";
      }
    }
    // A path too long for one drawing is cut into pieces; the chapter's
    // first drawing, too tall to stand under its heading and intro, goes
    // to the next page whole rather than in more pieces.
    Zerlegen(bilder, p, strang, form, station, projekt, SchnittHoeheMm, namen, paar, false,
             nullptr, &teilungen[a]);
    const std::size_t teile = bilder.size();
    for (std::size_t t = 0; t < teile; ++t) {
      std::string titel = "Längsschnitt ";
      GanzAnhaengen(titel, static_cast<long long>(a + 1));
      titel += ": ";
      titel += art;
      // "s1-2-": a few characters, held in the string itself.
      std::string praefix = "s";
      GanzAnhaengen(praefix, static_cast<long long>(a + 1));
      praefix += '-';
      GanzAnhaengen(praefix, static_cast<long long>(t + 1));
      praefix += '-';
      TeilbildAnhaengen(s, bilder[t], std::move(titel), t, teile, namen, praefix);
    }
    for (int i : strang)
      if (i >= 0 && i <= MaxKanaele) gezeichnet[static_cast<std::size_t>(i)] = true;
  }
  s += "</div>\n";
}

void StrangAnhaengen(std::string& s, const Satz& satz, const std::vector<int>& strang,
                     const std::string& titel, const std::string& praefix,
                     const std::vector<Hoechststand>* hoechst) {
  const Projekt& p = satz.projekt;
  const std::string_view projekt = satz.kopf.projekt;
  const Register* namen = satz.kopf.namen;
  const Massstabspaar paar = GemeinsamesPaar(p, Abschnitte(p), satz.form(), projekt, namen);
  std::array<long double, MaxKanaele + 1> station{};
  long double bisher = 0.0L;
  for (int i : strang) {
    station[static_cast<std::size_t>(i)] = bisher;
    bisher += p.Kanaele(i).Laenge.wert();
  }
  std::vector<Teilbild> bilder;
  Zerlegen(bilder, p, strang, satz.form(), station, projekt, SchnittHoeheMm, namen, paar, false,
           hoechst);
  s += "<div class=\"schnitte\">\n";
  for (std::size_t t = 0; t < bilder.size(); ++t) {
    std::string kennung = praefix;
    GanzAnhaengen(kennung, static_cast<long long>(t + 1));
    kennung += '-';
    TeilbildAnhaengen(s, bilder[t], titel, t, bilder.size(), namen, kennung);
  }
  s += "</div>\n";
}

}  // namespace kanalnetz::plan
