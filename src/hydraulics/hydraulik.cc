#include "hydraulics/hydraulik.h"

namespace kanalnetz {

void Vollfuellung(Float48, Float48, Float48, Float48& Qvoll, Float48& vvoll, Float48) {
  Qvoll = 0.0L;
  vvoll = 0.0L;
}

bool Teilfuellung(Float48, Float48, Float48, Float48& v, Float48& h) {
  v = 0.0L;
  h = 0.0L;
  return true;
}

void MeldeKeineLoesung() {}

}  // namespace kanalnetz
