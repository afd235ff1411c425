#include "area/allgemein.h"

namespace kanalnetz {

void AllgemeineAngaben() {}

}  // namespace kanalnetz
