// The lists of the check (its findings and notes) as the browser prints
// them. A list item is a box of its own with its marker, each a piece of
// the page's layout and tags: the 900 findings of a 200-reach chain took a
// sixth of its print. Printed, each such list is therefore one paragraph
// whose lines are its items, each begun by its bullet at the marker's
// place, a long item continued under its text: the same text in the same
// colours, laid out as one. Only the print copy uses it.
#pragma once

#include <string>
#include <string_view>

namespace kanalnetz::plan {

// The rules of the print's style sheet that set such a list, appended: the
// items' lines as high as an item with its space under it, the bullet
// hanging left of the text, a justified finding grey and its justification
// on the next line under the finding's text.
void BefundregelnAnhaengen(std::string& s);

// `html` with every list of findings and notes (<ul class="befunde"> and
// <ul class="hinweise">) as one paragraph of the same class: each item a
// line begun by "• ", its text as written with the rule's name as plain
// text (its span, which the print gives no style, left out) and its blanks
// run together as the list showed them; a justified finding in a grey span,
// its justification after it as written (a line break, then its span). A list with anything else (an
// element the check does not write, a line break in an item) stays as it
// is written.
std::string BefundeAlsBloecke(std::string_view html);

}  // namespace kanalnetz::plan
