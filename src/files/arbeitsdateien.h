// The files room: the two work files of a project (.SEQ with the count and
// the area-wide values, .DAT with the reach records) and the print report
// (.TXT). File operations record their failures as pending errors; only the
// save dialogue looks at its own result, so that a failed save loses nothing.
#pragma once

#include <string>

namespace kanalnetz {

// Asks the name, then writes Arbeitsdatei.SEQ and Arbeitsdatei.DAT.
void DatenSpeichern();

// Reads Arbeitsdatei.SEQ and Arbeitsdatei.DAT into the project.
void DatenLaden();

// The presence test: Arbeitsdatei.DAT opens as an existing file for reading
// and writing.
bool ProjektVorhanden();

// Writes Arbeitsdatei.TXT, the four-table report.
void DruckDatei();

}  // namespace kanalnetz
