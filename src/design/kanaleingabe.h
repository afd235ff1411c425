// The design room: the dialogue of one sewer reach, from its number through
// the accumulation of flows, the choice of slope and diameter, to the result
// sheet. It works in place on the record of the reach and on the records of
// the reaches flowing into it; the hydraulic formulas belong to the
// hydraulics room, the area-wide values to the area room. The computation of
// the dialogue stands apart from its prompts (bemessung.h), so that kanalplan
// designs and recomputes reaches with the very same formulas: a whole
// network from given answers (netzentwurf.h) and a saved one again in flow
// order (nachrechnung.h) are this room's drivers of that engine.
#pragma once

namespace kanalnetz {

// One reach, or Ende when the user enters reach number 0. Three phases run
// on the record Kanaele(Kanalnummer): entry and flow accumulation, slope and
// diameter selection, result sheet. The record is the only channel between
// them, and the stored records of the inflows the only channel from upstream.
void KanalEingabe();

}  // namespace kanalnetz
