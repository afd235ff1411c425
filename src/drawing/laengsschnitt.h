// The drawing room of kanalplan: the longitudinal section (this header),
// its text pieces (textteile.h) and XML text (xmltext.h).
//
// The longitudinal section along one path of the network, as an SVG
// drawing for a sewer plan: stations from the upper end (left) to the lower
// end (right), levels in m above sea level, and under the section the two
// bands of a plan, the values at every manhole and the values of every
// reach.
//
// Scales. Where the options give a pair (a set of plans), the section is
// drawn at it. Else the length scale is a plan scale 1:M for the whole path, M the
// smallest of 1, 2, 2.5 or 5 times a power of ten (at least 1) at which the
// path is at most 1000 pixels long (LaengsschnittOptionen::breite), or 48
// pixels per reach where that is more (so that every manhole keeps room for
// its values); a pixel is taken as
// 1/96 inch, so kx = 96 / 0.0254 / M pixels per metre. A short reach never
// widens the drawing. The level range runs from the whole metre at or below
// the lowest level to the whole metre at or above the highest (at least
// 1 m); the vertical exaggeration is the largest of 1, 2 or 5 times a power
// of ten that keeps the range within 250 pixels (LaengsschnittOptionen::
// hoehe), and the height scale is
// 1:(M / exaggeration). Both scales and the exaggeration are stated under
// the title, the length scale also as a scale bar; the height scale is the
// level axis. x = 170 + station × kx; y = 84 + (top − level) × ky.
// Coordinates are written with two decimals.
//
// Text. Every text is taken to need 0.62 × its font size per character in
// length and its font size across, 0.8 of it above the baseline. A rotated
// text (transform rotate(-90) about its anchor) reads upwards. Every text
// stands inside its cell or beside its line, never on a frame line and never
// over another text: a manhole value stands across where it fits between
// its neighbours, upwards where it does not, and where even that leaves no
// room it is moved along the band and led back to its mark; a reach value
// that does not fit its cell across is abbreviated, and where that does not
// fit across either, turned upwards; a reach too short even for that has its
// values written, led out by a line, under the reach band.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/textteile.h"
#include "register/projektdatei.h"

namespace kanalnetz::plan {

// The highest water levels of a hydrodynamic run at the two manholes of a
// reach (the envelope over the whole run, SWMM's Maximum HGL), in m, and
// whether water left either manhole at the surface.
struct Hoechststand {
  std::optional<long double> oben, unten;
  bool obenUeberflutet = false, untenUeberflutet = false;
};

// How a drawing is written.
struct LaengsschnittOptionen {
  // Stands before every id of the drawing, so that several drawings inlined
  // in one page keep their ids apart. Characters other than ASCII letters,
  // digits, "-" and "_" are replaced by "_".
  std::string idPraefix;
  // The length the path should take at most, in pixels: the plan scale is
  // the smallest at which the path is at most this long, or 48 pixels per
  // reach where that is more.
  long double breite = 1000.0L;
  // The height the level range may take at most, in pixels: the
  // exaggeration is the largest that keeps it within.
  long double hoehe = 250.0L;
  // The canvas is at least this wide (room for the heads, the scales and
  // the legend, which wraps into more rows on a narrow canvas).
  long double mindestBreite = 600.0L;
  // The scales of a set of plans, where given (above 0): the length scale
  // 1:laengenMassstab in place of the one chosen from `breite`, and the
  // height scale 1:hoehenMassstab in place of the exaggeration chosen from
  // `hoehe`; every section of a report or of a sheet keeps the pair it is
  // given, whatever its own length and levels.
  long double laengenMassstab = 0.0L;
  long double hoehenMassstab = 0.0L;
  // The length of a pixel on the paper the drawing is printed on, in mm:
  // 1/96 inch where it is shown at its size, more where a page prints its
  // pixels larger (the report, for its lettering); the scales hold on it.
  long double pixelMm = 25.4L / 96.0L;
  // The station of the path's upper end, in m: a part of a long path goes
  // on counting where the part before it ended.
  long double station = 0.0L;
  // How its numbers and levels are written: every value, scale and label
  // with the form's decimal sign, the levels above its datum; the title
  // (the project's name) and the names of manholes and reaches stay as
  // they are, coordinates keep the point.
  Zahlform zahlen{};
  // The names of the project: the manhole band gains a first row with the
  // manholes' names (data-zeile "schacht"), and the reach band's row Kanal
  // shows a reach's designation where it fits (its number where not).
  const Register* namen = nullptr;
  // The highest water levels of the Überstau check, by reach number, where
  // given: drawn over the section as the line "wasserspiegel-max" (two
  // points per reach, each at its manhole's level, or at the reach's
  // invert where the level lies below it), a flooded manhole marked by a
  // red triangle of class "ueberflutet" standing on its ground. They
  // move nothing else: the drawing is laid out as without them.
  const std::vector<Hoechststand>* hoechststaende = nullptr;
};

// The drawing (an XML prolog line, then one <svg> element with width,
// height and viewBox).
//
// The section: the polylines, each with two points per reach (its upper and
// its lower end, so a step at a manhole shows as two points on one
// station), ids "gelaende" ground level, "scheitel" pipe level (crown),
// "sohle" invert (pipe level − DN), "wasserspiegel-gesamt" invert + hges and
// "wasserspiegel-trocken" invert + htr, a depth held to 0..DN (the model
// computes no level above the crown); each reach's pipe as a polygon "rohr-N"
// between crown and invert, an overloaded one (Qgesamt above Qvoll) hatched
// and framed in red with class "ueberlastet"; a line of class "schacht" at
// every manhole from the ground to the lower invert; at a drop (Absturz:
// the leaving reach's crown below the crowns' join of its inflows, and its
// invert below the arriving reach's lower invert) the step of the invert
// as a heavy polyline of class "absturz" (group "abstuerze", data-schacht),
// with a tick of 4 pixels at its top and its foot.
//
// The manhole band (group "band-schaechte"): Station [m], Gelände, Scheitel,
// Wsp. Qgesamt (the water level at Qgesamt as the line draws it) and Sohle
// [m ü. NN], Überdeckung [m] (ground − crown) and Tiefe [m] (ground −
// invert) with two decimals,
// under the manhole's mark at the top of the row. Where the arriving and the
// leaving reach differ in the shown digits, the arriving value stands left of
// the mark and the leaving value right of it, as the band's head says; one
// value stands centred under the mark, at the first manhole right of it and
// at the last left of it. Each value
// carries data-zeile (station, gelaende, scheitel, wasserspiegel, sohle,
// ueberdeckung, tiefe),
// data-schacht (0 for the upper end of the path, then one per reach end) and
// data-seite (an, ab or beide).
//
// The reach band (group "band-kanaele"): Kanal, DN [mm], Gefälle [‰] and
// Länge [m] with two decimals, Qgesamt / Qvoll [l/s] with two decimals and
// Qg/Qv with three, "überlastet" after it for an overloaded reach; a row
// of slopes, lengths or flows where one value does not fit its cell shows
// every value in the short form (one decimal, whole l/s), so all values of
// a row have the same decimals; each value with data-zeile (kanal, dn, gefaelle, laenge, abfluss, auslastung) and
// data-kanal.
//
// The legend (group "legende") draws each line and area with the attributes
// the section uses, its samples with ids "legende-" and the name of the line
// ("legende-rohr", "legende-ueberlastet", "legende-schacht" for the others).
//
// `strang` lists entered reaches of `p` from upstream down. Returns false with the
// German reason in `fehler` when the path is empty or a reach of it has no
// length above 0 (a section cannot be drawn over it).
bool LaengsschnittSvg(const Projekt& p, const std::vector<int>& strang, std::string_view projekt,
                      std::string& svg, std::string& fehler);
bool LaengsschnittSvg(const Projekt& p, const std::vector<int>& strang, std::string_view projekt,
                      std::string& svg, std::string& fehler, const LaengsschnittOptionen& optionen);

// The plan scale number of a set of plans: the smallest of 1, 2, 2.5 and
// 5 times a power of ten (1:250, 1:500, 1:1000, 1:2000, 1:2500, 1:5000
// among them), at least 1, at or above x.
long double Planmassstabszahl(long double x);

// The height of the canvas LaengsschnittSvg would draw, as it stands in the
// drawing's root element (the text of its height attribute), found by
// laying the drawing out without writing it; false with the reason as
// LaengsschnittSvg. The title is never cut: where it is longer than the
// canvas is wide it takes more lines, which move everything under it, so
// the project name is needed.
bool LaengsschnittHoehe(const Projekt& p, const std::vector<int>& strang, std::string_view projekt,
                        std::string& hoehe, std::string& fehler,
                        const LaengsschnittOptionen& optionen);

// The width of that canvas, in pixels, laid out as LaengsschnittHoehe lays
// it out; 0 where the section cannot be drawn.
long double LaengsschnittBreite(const Projekt& p, const std::vector<int>& strang,
                                std::string_view projekt, const LaengsschnittOptionen& optionen);

// The level range of the path as the section draws it, from the whole
// metre at or below its lowest level to the whole metre at or above its
// highest (at least 1 m), in m; 0 where the section cannot be drawn.
long double LaengsschnittHoehenbereich(const Projekt& p, const std::vector<int>& strang);

}  // namespace kanalnetz::plan
