#include "hydraulics/hydraulik.h"

#include <cmath>

#include "console/fehler.h"

namespace kanalnetz {

namespace {

constexpr long double ZweiG = 19.6133L;     // 2g, m/s²
constexpr long double Viskos = 3.2881e-6L;  // 2.51 * nu, nu = 1.31e-6 m²/s
constexpr long double Rauheit = 3.71L;      // Colebrook constant of the roughness term
constexpr std::int16_t MaxVersuche = 1000;
constexpr long double Toleranz = 0.001L;  // relative to Q, strict

}  // namespace

ColebrookTerme Colebrook(Float48 DN, Float48 Js, Float48 kb) {
  ColebrookTerme t;
  t.w = std::sqrt(DN * ZweiG * Js);
  t.s = (Viskos / t.w + kb / Rauheit) / DN;
  return t;
}

void Vollfuellung(Float48 DN, Float48 Js, Float48 kb, Float48& Qvoll, Float48& vvoll,
                  Float48 Ln10) {
  const ColebrookTerme t = Colebrook(DN, Js, kb);
  vvoll = -2.0L * std::log(t.s) / Ln10 * t.w;
  // Formed with the velocity as stored, so Qvoll is exactly pi/4 DN² vvoll
  // of the record.
  Qvoll = DN * Pi / 4.0L * DN * vvoll;
}

Teilfuellungsversuch TeilfuellungVersuch(Float48 DN, Float48 vvoll, Float48 x) {
  Teilfuellungsversuch t;
  t.b = std::sqrt(x * (2.0L - x)) * 2.0L;
  if (x == 1.0L) {
    t.theta = Float48(Pi / 2.0L);  // half filling: never divides by 1 - x
  } else {
    t.theta = std::atan(t.b * 0.5L / (1.0L - x));
    // Above half filling the angle is stored twice: the arctangent, then the
    // arc beyond the horizontal diameter.
    if (x > 1.0L) t.theta = t.theta + Pi;
  }
  t.P = t.theta * 2.0L;
  if (x > 1.0L) {
    // A share of the surface width, 0 at half filling and 1 at full filling,
    // counts as wetted perimeter.
    const Float48 y = (x - 1.0L) * 0.5L;
    t.P = t.P + t.b * y * (y * y + 0.05L) / 0.15L;
  }
  t.A = (t.theta - std::sin(t.theta * 2.0L) / 2.0L) * DN * DN * 0.25L;
  // 8 A / (P DN²) is the hydraulic radius relative to that of the full pipe.
  t.v = vvoll * std::exp(0.625L * std::log(t.A / t.P / DN / DN * 8.0L));
  t.Qx = t.A * t.v;
  return t;
}

bool Teilfuellung(Float48 DN, Float48 Q, Float48 vvoll, Float48& v, Float48& h,
                  Teilfuellungssuche& suche) {
  if (!(Q > 0.0L)) {
    // No relative deviation from a flow of zero: an empty pipe.
    v = 0.0L;
    h = 0.0L;
    suche = {Float48(0.0L), 0};
    return true;
  }
  Float48 unten = 0.0L;
  Float48 oben = 2.0L;
  std::int16_t zaehler = MaxVersuche;
  Float48 x = (oben + unten) * 0.5L;
  Teilfuellungsversuch t = TeilfuellungVersuch(DN, vvoll, x);
  Float48 berechnet = x;
  for (;;) {
    // Once the bracket has closed to neighbouring values (an overloaded
    // pipe drives x to 2), the midpoint repeats; the trial at an x already
    // computed is that very trial again, so it is taken over unchanged and
    // still counts against the limit.
    if (x.wert() != berechnet.wert()) {
      t = TeilfuellungVersuch(DN, vvoll, x);
      berechnet = x;
    }
    v = t.v;
    const Float48 d = t.Qx / Q - 1.0L;
    --zaehler;
    if (std::fabs(d) < Toleranz || zaehler == 0) break;
    if (d < 0.0L) {
      unten = x;  // too little flow: deeper
    } else {
      oben = x;
    }
    x = (oben + unten) * 0.5L;
    // A midpoint equal to the trial just made leaves the whole search as it
    // was: every further trial is this one again with the same deviation,
    // until the limit. Only the last of them is run.
    if (x.wert() == berechnet.wert()) zaehler = 1;
  }
  h = x * 0.5L * DN;
  suche = {x, static_cast<std::int16_t>(MaxVersuche - zaehler)};
  return zaehler != 0;
}

bool Teilfuellung(Float48 DN, Float48 Q, Float48 vvoll, Float48& v, Float48& h) {
  Teilfuellungssuche suche;
  return Teilfuellung(DN, Q, vvoll, v, h, suche);
}

void MeldeKeineLoesung() {
  Klingel();
  SchreibeZeile();
  SchreibeZeile("Iteration abgebrochen. Keine Lösung gefunden!");
  SchreibeZeile();
}

}  // namespace kanalnetz
