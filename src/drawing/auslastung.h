// The utilisation chart: one bar of Qgesamt/Qvoll per reach, the reserve of
// 0.9 and the full pipe as lines across, as an SVG drawing for the document.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "drawing/textteile.h"
#include "project/projekt.h"

namespace kanalnetz::plan {

// The reaches one chart shows at the most; more are drawn in several. With
// 25 the value over each bar has room across at the lettering of the
// document's tables.
inline constexpr std::size_t BalkenJeBild = 25;

// The colours of a reach's utilisation in every drawing: within the
// reserve, above 0.9, overloaded (Qgesamt above Qvoll).
inline constexpr const char* FarbeInnerhalb = "#4a78b5";
inline constexpr const char* FarbeUeberReserve = "#e08a00";
inline constexpr const char* FarbeUeberlastet = "#c00000";
// The colour of a reach.
const char* Auslastungsfarbe(const Kanal& k);

// The chart of `kanaele` of `p` (at most BalkenJeBild), the scale from 0 to `oben`,
// appended to `s`, its numbers in `form`. A value that would sit on the line
// at 0.9 or 1.0, or on another value, is moved up above it; one that two
// decimals would show as 1.00 without being full has three.
void AuslastungsbildAnhaengen(std::string& s, const Projekt& p, std::span<const int> kanaele,
                              long double oben, const Zahlform& form = {});

}  // namespace kanalnetz::plan
