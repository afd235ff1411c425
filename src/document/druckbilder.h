// The drawings of the document as the browser prints them. A drawing set
// into the page (an inline SVG) is laid out by the browser as part of the
// page, each of its texts a piece of the page's layout, its structure and
// its tags: the twenty sections of a 200-reach chain hold some 4 000 texts,
// which took more than a quarter of its print. Printed, each drawing is
// therefore an image of the same SVG: the browser draws it as it drew it in
// the page, vector lines and text that can be selected and copied, tagged
// as the figure it was with its description as the figure's text. Only
// the print copy uses it.
#pragma once

#include <string>
#include <string_view>

namespace kanalnetz::plan {

// The rules of the print's style sheet that give each drawing as an image
// the size the sheet gives it inline (the sections and charts as wide as
// their place, the site plan at its own size), appended.
void BilderregelnAnhaengen(std::string& s);

// `html` with every drawing that the document describes (an <svg> root
// with a class, role="img", an aria-label and the SVG namespace, ended
// before the next <svg>) as <img class="KLASSE" alt="BESCHREIBUNG"> of the
// same drawing as a data URL: its bytes as written, "%", "#", "\"", "&",
// "<", ">", and every control character written as %XX. Any other <svg>
// stays as it is written.
std::string ZeichnungenAlsBilder(std::string_view html);

}  // namespace kanalnetz::plan
