// The main room: the fixed sequence of one run, from the title screen to the
// closing notice. The program entry (main.cc) only picks the console.
#pragma once

#include "console/konsole.h"

namespace kanalnetz {

// One whole run on the given console; returns the exit code (0 after the
// closing notice, the error number after a stop message; an allocation
// that fails stops with error 100).
int Lauf(Konsole& konsole);

}  // namespace kanalnetz
