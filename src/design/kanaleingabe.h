// The design room: the dialogue of one sewer reach, from its number through
// the accumulation of flows, the choice of slope and diameter, to the result
// sheet.
#pragma once

namespace kanalnetz {

// One reach, or Ende when the user enters reach number 0.
void KanalEingabe();

}  // namespace kanalnetz
