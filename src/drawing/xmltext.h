// The text pieces of the drawings and documents as XML: text escaped for
// XML, and a drawing made fit to stand inline in an HTML page beside
// others. The section, the bar chart and the document write every text of
// theirs through here, each formed whole (its numbers in the number form)
// before it is escaped.
#pragma once

#include <string>
#include <string_view>

namespace kanalnetz::plan {

// Text for XML and HTML: & < > " escaped, a byte that is not UTF-8 and a
// control character (below the blank but tab, LF and CR; DEL; U+0080 to
// U+009F) replaced by U+FFFD.
std::string XmlText(std::string_view text);
// The same, appended to `aus`.
void XmlTextAnhaengen(std::string& aus, std::string_view text);

// A user's words (a reach's designation, a manhole's name) in a document's
// table or text: as XmlTextAnhaengen, with every point as the reference
// "&#46;", which a reader shows as the point it is ("1.3" stays "1.3" among
// numbers "1,30"). The documents have always written a name so; a text
// search of a document for a number with the decimal point never stops at
// a name.
void WortlautAnhaengen(std::string& aus, std::string_view text);

// A drawing for inline use in HTML, appended to `aus`: the XML prolog and a
// doctype dropped, `klasse` set on the root <svg>, every id prefixed with
// `praefix`, and the references to them (url(#...), href="#...") with it,
// so that several drawings in one page keep their ids apart. With a
// `beschreibung` the drawing is one image to assistive technology, described
// by it (role="img", aria-label): a printed PDF tags it as one figure with
// that text instead of every label of the drawing.
void SvgEingebettetAnhaengen(std::string& aus, std::string_view svg, std::string_view praefix,
                             std::string_view klasse, std::string_view beschreibung = {});

}  // namespace kanalnetz::plan
