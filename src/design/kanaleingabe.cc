#include "design/kanaleingabe.h"

#include <cmath>

#include "console/fehler.h"
#include "design/phasen.h"
#include "project/projekt.h"

namespace kanalnetz {

void KanalEingabe() {
  Ort ort("KanalEingabe");
  // The full-flow formula takes its decimal logarithm as ln x / Ln10, with
  // ln 10 held as a Float48 like every stored real.
  const Float48 Ln10 = std::log(10.0L);
  if (!entwurf::KanalErfassen()) return;
  Kanal& k = Kanaele(Kanalnummer);
  entwurf::NennweiteUndGefaelle(k, Ln10);
  entwurf::Kennwerte(k);
}

}  // namespace kanalnetz
