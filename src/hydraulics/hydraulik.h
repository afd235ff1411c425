// The hydraulics room: full-flow capacity and partial-filling iteration of a
// circular pipe (Prandtl-Colebrook). Pure functions of their arguments; the
// one notice of a search that ran out is written by the caller through
// MeldeKeineLoesung.
#pragma once

#include "project/float48.h"

namespace kanalnetz {

// Velocity and discharge of the pipe running full. DN (m), Js (m/m), kb (m);
// Ln10 is ln 10 held as a Float48 by the reach dialogue.
void Vollfuellung(Float48 DN, Float48 Js, Float48 kb, Float48& Qvoll, Float48& vvoll, Float48 Ln10);

// Depth h (m) and velocity v (m/s) of the flow Q (m³/s) in the partly filled
// pipe of diameter DN whose full-flow velocity is vvoll. Returns false when
// all 1000 trials ran out (the results of the last trial are set all the same).
bool Teilfuellung(Float48 DN, Float48 Q, Float48 vvoll, Float48& v, Float48& h);

// The notice of a search that ran out: bell, line end, the text, line end and
// an empty line, through the checked dialogue output.
void MeldeKeineLoesung();

}  // namespace kanalnetz
