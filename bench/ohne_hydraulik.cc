// Stand-ins for the hydraulics room, linked in place of it into
// sitzung_bench_ohne_hydraulik: a few multiplications instead of the
// Prandtl-Colebrook formula and the partial-filling search. The session
// keeps its course (the answers do not depend on the figures), and a flow
// above the capacity still ends in the notice, so the screens are the same
// but for their digits.
#include "hydraulics/hydraulik.h"

namespace kanalnetz {

ColebrookTerme Colebrook(Float48 DN, Float48 Js, Float48 kb) {
  return {DN * Js, kb / DN};
}

void Vollfuellung(Float48 DN, Float48 Js, Float48 /*kb*/, Float48& Qvoll, Float48& vvoll,
                  Float48 /*Ln10*/) {
  vvoll = 0.4L + DN * 1.5L + Js * 60.0L;  // about the velocities of the real formula
  Qvoll = DN * Pi / 4.0L * DN * vvoll;
}

Teilfuellungsversuch TeilfuellungVersuch(Float48 DN, Float48 vvoll, Float48 x) {
  Teilfuellungsversuch t;
  t.b = x;
  t.theta = x;
  t.P = x * 2.0L;
  t.A = x * DN * DN * 0.4L;
  t.v = vvoll;
  t.Qx = t.A * t.v;
  return t;
}

bool Teilfuellung(Float48 DN, Float48 Q, Float48 vvoll, Float48& v, Float48& h,
                  Teilfuellungssuche& suche) {
  const long double voll = DN * Pi / 4.0L * DN * vvoll;
  const bool passt = Q < voll * 1.001L;
  v = vvoll;
  h = passt ? Q / voll * DN : static_cast<long double>(DN);
  suche = {Float48(passt ? 1.0L : 2.0L), static_cast<std::int16_t>(passt ? 1 : 1000)};
  return passt;
}

bool Teilfuellung(Float48 DN, Float48 Q, Float48 vvoll, Float48& v, Float48& h) {
  Teilfuellungssuche suche;
  return Teilfuellung(DN, Q, vvoll, v, h, suche);
}

}  // namespace kanalnetz
