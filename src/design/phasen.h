// The three phases of the reach dialogue, each on the current record. Only
// KanalEingabe calls them, in this order, inside its own place name for stop
// messages.
#pragma once

#include "project/float48.h"
#include "project/projekt.h"

namespace kanalnetz::entwurf {

// Reach number, inflows, length, roughness, areas, inhabitants and waste
// water; the flows of the own area and those accumulated from the inflow
// records; the upper levels, the design flows and the lower ground level.
// Returns false when reach number 0 ends the reach loop (Ende is then set and
// nothing else has changed). Every reach number and inflow number it lets
// through lies in 1..200, so the later phases may read those records.
bool KanalErfassen();

// The screen of slope and diameter: proposed lower level and slope, the
// passes of slope prompt, diameter search on the ladder, diameter prompt and
// the full-flow and dry-weather values, until the user accepts a pair.
void NennweiteUndGefaelle(Kanal& k, Float48 Ln10);

// Final lower pipe level, depth and velocity of the total flow, the result
// sheet and the key that ends the reach.
void Kennwerte(Kanal& k);

}  // namespace kanalnetz::entwurf

namespace kanalnetz {

// The notice of a partial-filling search that ran out (hydraulics/
// hydraulik.h): bell, line end, "Iteration abgebrochen. Keine Lösung
// gefunden!", line end and an empty line, through the checked dialogue
// output. It does not wait for a key.
void MeldeKeineLoesung();

}  // namespace kanalnetz
