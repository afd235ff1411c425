// The project of kanalnetz's dialogue: the one Projekt value the dialogue
// and its work files work on, and the values of the run. The dialogue's
// rooms (area, the reach dialogue, files, main) read and write its fields
// under their own names, as the dialogue always has; kanalplan's rooms never
// include this header and work on the Projekt values they are given.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "project/projekt.h"

namespace kanalnetz {

// The one project the dialogue of kanalnetz works on, with its work files;
// the names below are that project's fields. kanalplan's rooms never use it.
Projekt& Dialogprojekt();

// Reach i of the dialogue's project, 1 <= i <= MaxKanaele. Any other number
// is a fault of the caller, which must have refused it; the program stops
// rather than touch memory outside the table.
Kanal& Kanaele(int i);

// Run values of the dialogue.
extern std::int16_t Kanalnummer;     // number of the reach being entered
extern std::int16_t& AnzahlKanaele;  // highest reach number of the project
extern bool DateiVorhanden;          // the .DAT of the chosen name passed the presence test
extern bool Ende;                    // reach number 0 was entered: the reach loop ends
extern bool NeuerKanal;              // the reach being entered lies above AnzahlKanaele
extern bool EinKbWert;               // one roughness value holds for the whole area
extern std::string Arbeitsdatei;     // base name of work files and report, no extension

// The area-wide parameters of the dialogue's project (see Projekt).
extern Float48& r15;
extern Float48& ws;
extern Float48& qhh;
extern Float48& qsh;
extern Float48& kbGebiet;
extern std::array<Float48, 5>& Psi;
extern std::array<Float48, 5>& Siedlungsdichte;
extern std::array<Float48, 5>& n;
extern std::array<Float48, 5>& Phi;

// Program start: the dialogue's project empty (every record zero, the count
// 0, every area value 0), its flags false, its texts empty.
void ProjektZuruecksetzen();

}  // namespace kanalnetz
