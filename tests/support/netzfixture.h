// Networks for the tests of kanalplan, built record by record in the units
// the project holds (m, m³/s, m/s, m/m, ha). The summed fields use values
// that binary fractions represent exactly, so that a sum the dialogue would
// store is the sum written here.
#pragma once

#include <string>

#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "rules/regeln.h"

namespace kanalnetz::test {

// The default area-wide values of a new project (rain 110 l/(s·ha), 240
// l/(E·d) over 12 h, kb 1.5 mm, Psi 0.6/0.4/0.35, densities 300/150/100, n
// 0.5/1/1), every record zero.
void LeeresProjekt();

// Five reaches:
//   1  no inflow, 100 m, DN 300, 105.00/104.00 ground, 103.00/102.00 pipe level
//   2  inflow 1, 50 m, DN 300, overloaded (Qgesamt 150 l/s, Qvoll 125 l/s),
//      104.00/103.50 ground, 102.00/101.50 pipe level
//   3  inflow 2, 50 m, DN 250 (smaller than reach 2), l_ges stored as 180 m
//      where 200 m is the sum (reach 2 was lengthened afterwards),
//      103.50/103.00 ground, 101.40/100.90 pipe level
//   4  inflow 5 and 5 inflow 4: a loop, both 40 m of DN 400 laid flat at
//      pipe level 99.00 under ground level 101.00
// Reach 3 is the only outlet.
void BeispielNetz();

// Reach 1 of BeispielNetz alone, at 20 ‰ and computed by the formulas of
// the dialogue: current, and within the default design rules (cover 2.00 m
// above and 3.00 m below, vtr above the 0.56 m/s of DN 300). The outlet is
// a note, not a finding.
void EinSaubererKanal();

// Design rules that no reach breaks: covers from 0 m without an upper
// limit, no least slope, no greatest velocity, no self-cleansing minimum;
// for the tests of what the check finds without its rules.
plan::Regeln OhneGrenzen();

// The project in memory written as NAME.SEQ and NAME.DAT in the current
// directory, by the writers of the dialogue program.
void Speichern(const std::string& name);

}  // namespace kanalnetz::test
