// The area room: the dialogue for the values of the whole catchment, with
// the choice of the work file and the derived qsh and Phi[k].
#pragma once

namespace kanalnetz {

void AllgemeineAngaben();

}  // namespace kanalnetz
