// The hydraulics room: full-flow capacity (Prandtl-Colebrook) and the depth
// and velocity of a flow in the partly filled circular pipe.
//
// Both are pure functions of their arguments. They read no project state,
// write nothing to the console and keep nothing from one call to the next.
// A partial-filling search that runs out says so in its result; the reach
// dialogue then writes the notice (design/phasen.h, MeldeKeineLoesung).
//
// The arithmetic runs in extended precision; every working value that is
// stored (the Float48 variables below and in hydraulik.cc) is rounded to a
// Float48, so the figures are the same as those of the reach records.
#pragma once

#include <cstdint>

#include "project/float48.h"

namespace kanalnetz {

// pi in extended precision; the angle of the wetted arc is formed with it.
inline constexpr long double Pi = 3.14159265358979323846264338327950288L;

// Velocity vvoll (m/s) and discharge Qvoll (m³/s) of the pipe running full,
// from its inside diameter DN (m), its slope Js (m/m) and its wall roughness
// kb (m). Ln10 is ln 10 held as a Float48 by the reach dialogue; the decimal
// logarithm of the Colebrook term is ln s / Ln10.
//
// The callers pass DN above 0 and Js of at least 0.00005; kb is 0 or above.
// Nothing is validated: a roughness of 3.71 * DN or more yields a negative
// velocity and capacity, returned as computed.
void Vollfuellung(Float48 DN, Float48 Js, Float48 kb, Float48& Qvoll, Float48& vvoll, Float48 Ln10);

// The two intermediates of Vollfuellung: w = sqrt(2g DN Js) as held (m/s),
// and s, the argument of the logarithm (viscous plus roughness term over DN),
// which stays in extended precision.
struct ColebrookTerme {
  Float48 w;
  long double s;
};
ColebrookTerme Colebrook(Float48 DN, Float48 Js, Float48 kb);

// One trial of the partial-filling search at the relative depth x (depth
// divided by the radius DN/2, 0 empty, 1 half full, 2 full), with its
// working values as stored.
struct Teilfuellungsversuch {
  Float48 b;      // width of the water surface / radius
  Float48 theta;  // half the central angle of the wetted arc, rad
  Float48 P;      // wetted perimeter / radius, with the surface share above half filling
  Float48 A;      // wetted cross-section, m²
  Float48 v;      // mean velocity, m/s
  Float48 Qx;     // flow at the trial depth, m³/s
};
Teilfuellungsversuch TeilfuellungVersuch(Float48 DN, Float48 vvoll, Float48 x);

// Whether this thread keeps the trials and the partial-filling searches it
// makes (it does from its start): a network computed again takes each trial
// and each search of the same pipe and flow it made before from the store
// instead of computing it anew, with the very same values. Off, nothing is
// kept, so a benchmark of one search measures the search; switching either
// way forgets everything kept.
void VersucheMerken(bool an);

// How a partial-filling search ended.
struct Teilfuellungssuche {
  Float48 x;              // relative depth of the last trial
  std::int16_t Versuche;  // trials run, 1 to 1000
};

// Depth h (m, above the invert) and mean velocity v (m/s) of the flow Q
// (m³/s) in the partly filled pipe of inside diameter DN (m) whose full-flow
// velocity is vvoll (m/s, from Vollfuellung for the same pipe).
//
// The search, a bisection over the relative depth x:
//   bracket    lower = 0, upper = 2; the first trial is x = 1 (half filling),
//              every further one the midpoint of the bracket. The relative
//              flow rises strictly with the depth, from 0 empty to exactly 1
//              at full filling, so each trial halves the bracket around the
//              one depth of a flow up to the capacity.
//   tolerance  a trial matches when |Qx / Q - 1| is strictly below 0.001;
//              the first match is taken without refinement.
//   limit      at most 1000 trials. The last trial's v and h are returned all
//              the same, and the result is false, even when the 1000th trial
//              itself matched.
//   at limit   a flow 0.1 % or more above the capacity pi/4 * DN² * vvoll
//              drives every trial to x = 2 and keeps it there: v = vvoll
//              (to the last bits of the rounding) and h = DN.
//   caller     passes DN above 0 and vvoll above 0, and on false writes the
//              notice (MeldeKeineLoesung) and goes on with the results.
// A flow not above 0 has no relative deviation: there is no search, h = 0,
// v = 0 and the result is true (no notice).
bool Teilfuellung(Float48 DN, Float48 Q, Float48 vvoll, Float48& v, Float48& h);

// The same search, telling also where and after how many trials it ended
// (x = 0 and 0 trials for a flow not above 0).
bool Teilfuellung(Float48 DN, Float48 Q, Float48 vvoll, Float48& v, Float48& h,
                  Teilfuellungssuche& suche);

}  // namespace kanalnetz
