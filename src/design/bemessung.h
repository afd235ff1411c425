// The computation of the reach dialogue, without its prompts: every formula
// and every rounding by which a reach gets its flows, its upper end, its
// slope and diameter and its depths. The three phases of KanalEingabe call
// these between their prompts and screens; kanalplan designs a whole table
// of reaches through KanalBemessen, which answers the same steps with given
// values, and computes a saved network again through KanalNachrechnen. So
// there is one copy of each formula, and a value typed in the dialogue and
// the same value given in a table give the same record.
//
// The functions work in place on a record, in the units it holds (m, m³/s,
// m/s, m/m, ha, as the project room's glossary says), and read the area-wide
// values and the inflow records of the project they are given (the
// dialogue's own, or a value of kanalplan's). They write nothing to the
// console.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "area/allgemein.h"
#include "project/float48.h"
#include "project/projekt.h"
#include "rules/regeln.h"

namespace kanalnetz::entwurf {

// The screen units of the prompts: a value held in m, m³/s or m/m is shown
// and typed in mm, l/s or per mille. The field is multiplied by 1000 before
// its prompt and divided by 1000 after it, each result stored, so both
// directions round to Float48.
Float48 InAnzeige(Float48 gehalten);
Float48 AusAnzeige(Float48 angezeigt);

// ln 10 held as a Float48, computed at the start of every reach: the
// full-flow formula takes its decimal logarithm as ln x / Ln10.
Float48 Ln10();

// ---- Entry and flow accumulation -------------------------------------

// The defaults of a new reach: one inflow, 50 m, the area's roughness, no
// areas, ground levels 0. No other field is touched.
void NeuerKanalVorgaben(const Projekt& p, Kanal& k);

// The inflow slots above the count hold 0.
void FreieZuflussplaetzeLeeren(Kanal& k);

// The length prompt takes only a length above 0: the proposed and the
// topographic slope divide by it.
bool LaengeZulaessig(long double laenge);

// The sum of the accumulation begins with the own length.
void EigeneLaenge(Kanal& k);

// The roughness prompt (mm) takes no value below 0: RauheitZulaessig of the
// area room, whose prompt has the same rule.

// With one roughness for the whole area the reach takes it without a prompt.
void GebietsRauheit(const Projekt& p, Kanal& k);

// The area sum (Fl2 + Fl3 + Fl4, in this order) divides the time
// coefficient, so it must be above 0.
bool FlaechenZulaessig(const Kanal& k);

// The accumulated inhabitants begin with the own ones.
void EigeneEinwohner(Kanal& k);

// The domestic waste water of the own inhabitants: stored in l/s, which is
// the value shown and returned, then in m³/s (two roundings).
Float48 HaeuslichesSchmutzwasser(const Projekt& p, Kanal& k);

// The commercial waste water, just typed into Qsg in l/s: into m³/s, and
// the accumulated sum begins with it (EigenesGewerbe).
void GewerblichesSchmutzwasser(Kanal& k);
void EigenesGewerbe(Kanal& k);

// The storm runoff of the own area, r15 times the weighted areas, in m³/s;
// the accumulated sum begins with it.
void Regenabfluss(const Projekt& p, Kanal& k);

// A reach with inflows: the upper ground level of the first inflow's lower
// end, the upper pipe level the lowest of the inflows' lower pipe levels,
// and their accumulated values added in slot order, each sum stored after
// each inflow. The inflow numbers lie in 1..200.
void VonZufluessen(const Projekt& p, Kanal& k);

// A reach without inflows: the upper pipe level proposed at 2.2 m cover
// below the ground level just given.
Float48 RohrObenVorschlag(const Kanal& k);

// The upper end of a reach with inflows as its manhole lays it: the crowns
// joined (the dialogue's level, VonZufluessen), lower (a drop), or higher
// with the invert at or below the inflows' (a larger pipe joined at the
// invert). It lies above its inflows where its crown lies above the lowest
// lower crown of the inflows and its invert above their lowest lower
// invert, each by more than half a millimetre: the water would rise at the
// manhole. The inflow numbers lie in
// 1..200.
bool UeberDenZufluessen(const Projekt& p, const Kanal& k);

// Dry-weather flow, design storm runoff (the accumulated runoff times the
// time coefficient weighted by the reach's own areas) and total flow.
void Bemessungsabfluesse(const Projekt& p, Kanal& k);

// ---- Slope and diameter ----------------------------------------------

// The proposals before the first pass: the lower pipe level at 2.2 m cover,
// raised to 2.5 m trench depth for the largest inflow diameter above 300 mm,
// and the slope down to it, at least 0.05 per mille. Leaves that largest
// diameter in DN, which the line of the first proposal shows.
void GefaelleVorschlag(const Projekt& p, Kanal& k);

// The slope prompt takes no value below 0.05 per mille (compared in per
// mille, as shown).
bool GefaelleZulaessig(long double promille);

// A diameter not above 0, as held after its prompt, sends the dialogue
// back to the slope prompt instead of computing a pair.
bool NennweiteZulaessig(long double meter);

// The smallest diameter of the ladder 300 ... 2000 mm whose full-flow
// capacity carries Qgesamt at the current slope, 2000 mm when none does;
// Qvoll and vvoll are those of the diameter left in DN. With `ab` above 0
// the search starts there: the candidates below it (in whole millimetres)
// are passed over, and a start above the ladder is taken itself. So a
// reach never gets a smaller diameter than `ab`.
void NennweiteSuchen(Kanal& k, Float48 Ln10, Float48 ab = 0.0L);

// The search of the ladder on the terrain rule (the design of kanalplan's
// --regeltreu; the dialogue searches at one slope): every candidate of
// NennweiteSuchen from `ab` up is tried at the larger of the slope in Js
// (the proposal) and its own least slope of the rules
// (Regeln::Mindestgefaelle, as typed in per mille), and the first that
// carries Qgesamt is taken with its slope. When none does, 2000 mm at its
// slope; a start above the ladder is taken itself at its slope. On flat
// ground the pipe so falls at least by its diameter's minimum, and lies
// deeper the longer the chain; how deep is the check's affair.
void NennweiteImGelaendeSuchen(Kanal& k, Float48 Ln10, const plan::Regeln& regeln,
                               Float48 ab = 0.0L);

// The largest diameter among the inflows of the reach, 0 without inflows.
// The inflow numbers lie in 1..200.
Float48 GroessteZuflussnennweite(const Projekt& p, const Kanal& k);

// The slope down to the level at 2.5 m trench depth for the diameter in DN,
// per mille; only shown, no floor, may be negative.
long double TopografischesGefaelle(const Kanal& k);

// The pair of the current slope and a diameter above 0: full-flow values
// and depth and velocity of the dry-weather flow. A slope below 0 (a
// rising reach a table gives) carries at the least slope, 0.05 per mille,
// as NennweiteSuchen searches it; Endwerte lays the lower level by the rise. False when the
// partial-filling search ran out (the dialogue then writes the notice).
bool PaarRechnen(Kanal& k, Float48 Ln10);

// ---- Result ----------------------------------------------------------

// The lower pipe level from the accepted slope, and depth and velocity of
// the total flow. False when the partial-filling search ran out.
bool Endwerte(Kanal& k);

// ---- A whole reach with given answers --------------------------------

// The values a user types for one reach, as the prompts store them (the
// typed number rounded to Float48, in the screen unit of its prompt). An
// empty optional is ENTER at that prompt. The dialogue asks no upper pipe
// level of a reach with inflows; a table may give one (Rohr_o): where it
// is the crowns' join to the decimals it was given with, the join stands
// as the dialogue computes it, else the level given (a drop, an invert
// join), which the caller checks with UeberDenZufluessen once designed.
struct Antworten {
  std::int16_t Kanalnummer = 0;           // 1..200
  std::int16_t AnzZufluesse = 0;          // 0..3
  std::array<std::int16_t, 4> Zufluss{};  // [1]..[AnzZufluesse], each 1..200
  Float48 Laenge;                         // m, above 0
  std::optional<Float48> kb;              // mm, 0 or above; asked only without one area value
  Float48 Fl2, Fl3, Fl4;                  // ha, sum above 0
  std::optional<Float48> EW;              // inhabitants; ENTER takes the proposal
  std::optional<Float48> Qsg;             // l/s; ENTER takes 0
  Float48 Gel_o;                          // m above sea level; asked only without inflows
  std::optional<Float48> Rohr_o;          // m above sea level; asked only without inflows;
                                          // with inflows a level a table gives (see below)
  int Rohr_oStellen = 9;                  // the decimals it was given with
  Float48 Gel_u;                          // m above sea level
  std::optional<Float48> Js;              // per mille, at least 0.05; ENTER takes the proposal;
                                          // below 0 a table's rising reach of the stock: its
                                          // lower level kept, its pair at 0.05 (PaarRechnen)
  std::optional<Float48> DN;              // mm, above 0; ENTER takes the ladder's diameter
};

// How the partial-filling searches of one reach ended.
struct Verlauf {
  bool trockenGefunden = true;  // depth of the dry-weather flow found
  bool gesamtGefunden = true;   // depth of the total flow found
  bool vergroessert = false;    // the ladder's search started at the largest inflow's diameter
                                // and gave a larger one than it would have from 300 mm
};

// A stored reach computed again from its own stored inputs (inflows,
// Laenge, kb, the areas, EW, Qsg, Gel_u, Js, DN, and Gel_o and Rohr_o
// without inflows) and the inflow records as they stand now, with the
// formulas and roundings of the dialogue: own flows and sums, the upper end
// from the inflows, the design flows, the full-flow values of the stored
// diameter and slope, both partial fillings and the lower pipe level. The
// inputs are taken as stored, not passed through the prompts' units. A
// stored upper pipe level of a reach with inflows that does not lie above
// them (UeberDenZufluessen: a drop, an invert join) stands as an input; one
// that does is the crowns' join again. The inflow numbers lie in 1..200.
Verlauf KanalNachrechnen(const Projekt& p, Kanal& k, Float48 Ln10);

// The smallest diameter of the ladder that carries Qgesamt at the stored
// slope, by the search of the dialogue started at `ab` (see
// NennweiteSuchen), when it is larger than the stored one: the reach takes
// it, with its full-flow values, partial fillings and lower pipe level. A
// diameter is never reduced. True when it was taken.
bool NennweiteVergroessern(Kanal& k, Float48 Ln10, Float48 ab = 0.0L);

// One reach of `p` as KanalEingabe designs it when the answers are typed in
// this order and the first slope and diameter pair is accepted: the record
// of a.Kanalnummer and the count change as in the dialogue; `einKbWert` is
// the answer to the one-roughness question. The caller has checked every answer against the limits
// the prompts enforce. Ln10 is ln 10 held as a Float48. With `regeltreu`
// the ladder's search for an empty DN starts at the largest inflow's
// diameter and, where Js is the proposal, tries each diameter on the
// terrain rule of `regeln` (NennweiteImGelaendeSuchen); a given DN with the
// proposed slope gets at least its least slope; a given Js stands. The
// one other difference: an empty EW takes the proposal of the areas, but 0
// where that is below 0 (the dialogue offers the negative number).
Verlauf KanalBemessen(Projekt& p, const Antworten& a, bool einKbWert, Float48 Ln10,
                      bool regeltreu = false, const plan::Regeln& regeln = plan::StandardRegeln());

// KanalBemessen in its two steps, for a method that forms the design flow
// anew for each diameter tried (the flow-time method, fliesszeit.h): the
// record of a.Kanalnummer up to the accepted slope (its flows with the
// time coefficient's design flow, its upper end, the slope proposed or
// given), returned; then, on such a record, the diameter for its Qgesamt
// (searched or given, as KanalBemessen takes it) with the pair and the end
// values.
Kanal& KanalVorbereiten(Projekt& p, const Antworten& a, bool einKbWert);
Verlauf NennweiteBemessen(const Projekt& p, Kanal& k, const Antworten& a, Float48 Ln10,
                          bool regeltreu, const plan::Regeln& regeln);

// The slope a reach's capacity is computed at: its own, or for a reach
// that rises in flow direction (Js below 0, stock as it lies) the floor
// slope of 0,05 ‰ — by gravity it would carry nothing.
Float48 TragendesGefaelle(Float48 js);

}  // namespace kanalnetz::entwurf
