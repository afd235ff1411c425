// The utilisation chart: one bar of Qgesamt/Qvoll per reach, the reserve of
// 0.9 and the full pipe as lines across, as an SVG drawing for the document.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace kanalnetz::plan {

// The reaches one chart shows at the most; more are drawn in several.
inline constexpr std::size_t BalkenJeBild = 50;

// The chart of `kanaele` (at most BalkenJeBild), the scale from 0 to `oben`,
// appended to `s`. A value that would sit on the line at 0.9 or 1.0, or on
// another value, is moved up above it.
void AuslastungsbildAnhaengen(std::string& s, std::span<const int> kanaele, long double oben);

}  // namespace kanalnetz::plan
