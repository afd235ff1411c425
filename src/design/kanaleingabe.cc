#include "design/kanaleingabe.h"

#include "console/fehler.h"
#include "design/bemessung.h"
#include "design/phasen.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"

namespace kanalnetz {

void KanalEingabe() {
  Ort ort("KanalEingabe");
  const Float48 Ln10 = entwurf::Ln10();
  if (!entwurf::KanalErfassen()) return;
  Kanal& k = Kanaele(Kanalnummer);
  entwurf::NennweiteUndGefaelle(k, Ln10);
  entwurf::Kennwerte(k);
}

}  // namespace kanalnetz
