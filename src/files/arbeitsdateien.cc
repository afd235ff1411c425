#include "files/arbeitsdateien.h"

namespace kanalnetz {

void DatenSpeichern() {}
void DatenLaden() {}
bool ProjektVorhanden() { return false; }
void DruckDatei() {}

}  // namespace kanalnetz
