#include "document/druckbilder.h"

namespace kanalnetz::plan {

namespace {

// The value of the attribute `name` in the start tag `tag` (as written,
// escaped); false where the tag has none.
bool Attribut(std::string_view tag, std::string_view name, std::string_view& wert) {
  const std::string marke = " " + std::string(name) + "=\"";
  const std::size_t a = tag.find(marke);
  if (a == std::string_view::npos) return false;
  const std::size_t b = tag.find('"', a + marke.size());
  if (b == std::string_view::npos) return false;
  wert = tag.substr(a + marke.size(), b - a - marke.size());
  return true;
}

// The drawing `svg` as the data URL of an image, appended.
void DatenUrlAnhaengen(std::string& s, std::string_view svg) {
  static constexpr char hex[] = "0123456789ABCDEF";
  s += "data:image/svg+xml;charset=utf-8,";
  for (char c : svg) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '%' || c == '#' || c == '"' || c == '&' || c == '<' ||
        c == '>') {
      s += '%';
      s += hex[u >> 4];
      s += hex[u & 15];
    } else {
      s += c;
    }
  }
}

// The place of the "</svg>" that ends the drawing at `a`, with the
// drawings in it; npos where it is not ended.
std::size_t EndeDerZeichnung(std::string_view html, std::size_t a) {
  int tiefe = 0;
  for (std::size_t p = a; p < html.size(); ++p) {
    if (html.compare(p, 5, "<svg ") == 0) {
      ++tiefe;
    } else if (html.compare(p, 6, "</svg>") == 0 && --tiefe == 0) {
      return p;
    }
  }
  return std::string_view::npos;
}

}  // namespace

void BilderregelnAnhaengen(std::string& s) {
  s += "img.auslastung, img.laengsschnitt { display: block; width: 100%; height: auto; }\n"
       "img.lageplan { display: block; }\n";
}

std::string ZeichnungenAlsBilder(std::string_view html) {
  constexpr std::string_view Anfang = "<svg ", Ende = "</svg>";
  std::string aus;
  aus.reserve(html.size() + html.size() / 16);
  std::size_t gelesen = 0;
  for (std::size_t a = html.find(Anfang); a != std::string_view::npos;
       a = html.find(Anfang, a + Anfang.size())) {
    const std::size_t tagEnde = html.find('>', a), e = html.find(Ende, a);
    if (tagEnde == std::string_view::npos || e == std::string_view::npos) break;
    if (const std::size_t innen = html.find(Anfang, a + Anfang.size());
        innen != std::string_view::npos && innen < e) {
      // A drawing with a drawing in it stays as it is written, to its end.
      a = EndeDerZeichnung(html, a);
      if (a == std::string_view::npos) break;
      continue;
    }
    const std::string_view tag = html.substr(a, tagEnde - a);
    std::string_view klasse, rolle, beschreibung, raum;
    if (!Attribut(tag, "class", klasse) || !Attribut(tag, "role", rolle) || rolle != "img" ||
        !Attribut(tag, "aria-label", beschreibung) || !Attribut(tag, "xmlns", raum) ||
        raum != "http://www.w3.org/2000/svg")
      continue;
    aus += html.substr(gelesen, a - gelesen);
    aus += "<img class=\"";
    aus += klasse;
    aus += "\" alt=\"";
    aus += beschreibung;
    aus += "\" src=\"";
    DatenUrlAnhaengen(aus, html.substr(a, e + Ende.size() - a));
    aus += "\">";
    gelesen = e + Ende.size();
    a = e;
  }
  aus += html.substr(gelesen);
  return aus;
}

}  // namespace kanalnetz::plan
