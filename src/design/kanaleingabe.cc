#include "design/kanaleingabe.h"

#include "project/projekt.h"

namespace kanalnetz {

void KanalEingabe() { Ende = true; }

}  // namespace kanalnetz
