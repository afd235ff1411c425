// The design storm as a bar chart for the document (hyetograph): the depth
// of rain in every step of the storm, one bar a step from its beginning
// (left) to its end, as an SVG drawing in the style of the utilisation
// chart (auslastung.h).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "drawing/textteile.h"

namespace kanalnetz::plan {

// The most steps whose depths stand over their bars; a longer storm's bars
// carry them only in their titles.
inline constexpr std::size_t RegenwerteHoechstens = 24;

// The chart of the depths `hoehen` (mm, step by step from the start of the
// rain) of steps of `schritt` minutes, appended to `s`; `beschreibung`
// names it to assistive technology. The scale of depths runs from 0 to a
// round value at or above the largest depth, in steps of 1, 2 or 5 times a
// power of ten; the time axis marks the step boundaries in minutes, at most
// thirteen of them. Every bar carries its step and depth as its title
// ("10–15 min: 6,00 mm"), in `form`; up to RegenwerteHoechstens steps, the
// depth stands over the bar too.
void RegenbildAnhaengen(std::string& s, std::span<const long double> hoehen, int schritt,
                        std::string_view beschreibung, const Zahlform& form = {});

}  // namespace kanalnetz::plan
