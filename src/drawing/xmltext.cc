#include "drawing/xmltext.h"

#include <array>
#include <cstring>
#include <iterator>

#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// The bytes that stand in XML text as they are: printable ASCII other than
// the four specials, and tab, line feed and carriage return. DEL is a
// control character as those below the blank: HTML does not allow it.
constexpr std::array<bool, 256> Schlicht = [] {
  std::array<bool, 256> t{};
  for (int c = 0x20; c < 0x7F; ++c) t[c] = true;
  for (unsigned char c : {'&', '<', '>', '"'}) t[c] = false;
  for (unsigned char c : {'\t', '\n', '\r'}) t[c] = true;
  return t;
}();

// The first place of `marke` in `text` at or after `ab`, or npos. A drawing
// holds a blank or a letter every few bytes, so a search that tries each
// place of the mark's first byte costs more than the copy.
std::size_t Suche(std::string_view text, std::string_view marke, std::size_t ab) {
  if (ab > text.size()) return std::string_view::npos;
  const void* p = ::memmem(text.data() + ab, text.size() - ab, marke.data(), marke.size());
  return p ? static_cast<std::size_t>(static_cast<const char*>(p) - text.data())
           : std::string_view::npos;
}

}  // namespace

void SvgEingebettetAnhaengen(std::string& aus, std::string_view svg, std::string_view praefix,
                             std::string_view klasse, std::string_view beschreibung) {
  std::size_t wurzel = svg.find("<svg");
  if (wurzel == std::string_view::npos) return;
  std::string_view rest = svg.substr(wurzel);
  aus.reserve(aus.size() + rest.size() + 64);
  // The root element gets the class; its own attributes follow.
  aus += "<svg class=\"";
  aus += klasse;
  aus += '"';
  if (!beschreibung.empty()) {
    aus += " role=\"img\" aria-label=\"";
    XmlTextAnhaengen(aus, beschreibung);
    aus += '"';
  }
  // Each mark's next place is found once and again only when the copy has
  // passed it; between the marks the drawing is copied in one piece. The
  // marks begin with different characters, so no two start at one place,
  // and a mark inside a replaced one is skipped, as it was copied.
  static constexpr std::string_view marken[] = {" id=\"", "url(#", "href=\"#"};
  std::size_t naechste[std::size(marken)];
  std::size_t i = 4;
  for (std::size_t m = 0; m < std::size(marken); ++m) naechste[m] = Suche(rest, marken[m], i);
  for (;;) {
    std::size_t m = 0;
    for (std::size_t k = 1; k < std::size(marken); ++k) {
      if (naechste[k] < naechste[m]) m = k;
    }
    if (naechste[m] == std::string_view::npos) break;
    aus.append(rest.substr(i, naechste[m] - i));
    aus.append(marken[m]);
    aus.append(praefix);
    i = naechste[m] + marken[m].size();
    for (std::size_t k = 0; k < std::size(marken); ++k) {
      if (naechste[k] != std::string_view::npos && naechste[k] < i)
        naechste[k] = Suche(rest, marken[k], i);
    }
  }
  aus.append(rest.substr(i));
}

void XmlTextAnhaengen(std::string& aus, std::string_view text) {
  // A run of characters that stand as they are is copied in one piece when
  // a character that does not, or the end, is reached.
  std::size_t lauf = 0;
  for (std::size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    if (Schlicht[c]) {
      ++i;
      continue;
    }
    char32_t z = c;
    std::size_t n = c < 0x80 ? 1 : Utf8Zeichen(text, i, z);
    // The C1 controls (U+0080 to U+009F) are no more allowed in HTML.
    if (c >= 0x80 && n > 0 && z != 0xFFFE && z != 0xFFFF && !(z >= 0x80 && z <= 0x9F)) {
      i += n;  // a well-formed character beyond ASCII stands as it is
      continue;
    }
    aus.append(text.substr(lauf, i - lauf));
    switch (c) {
      case '&':
        aus += "&amp;";
        break;
      case '<':
        aus += "&lt;";
        break;
      case '>':
        aus += "&gt;";
        break;
      case '"':
        aus += "&quot;";
        break;
      default:
        aus += "\xEF\xBF\xBD";  // not UTF-8, or a character XML does not allow
    }
    i += n > 0 ? n : 1;
    lauf = i;
  }
  aus.append(text.substr(lauf));
}

void WortlautAnhaengen(std::string& aus, std::string_view text) {
  for (std::size_t a = 0;;) {
    const std::size_t punkt = text.find('.', a);
    XmlTextAnhaengen(aus, text.substr(a, punkt == std::string_view::npos ? punkt : punkt - a));
    if (punkt == std::string_view::npos) return;
    aus += "&#46;";
    a = punkt + 1;
  }
}

std::string XmlText(std::string_view text) {
  std::string aus;
  aus.reserve(text.size());
  XmlTextAnhaengen(aus, text);
  return aus;
}

}  // namespace kanalnetz::plan
