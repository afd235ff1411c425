#include "document/druckbefunde.h"

#include <vector>

namespace kanalnetz::plan {

namespace {

constexpr std::string_view Regel = "<span class=\"regel\">", Begruendung =
                                                                 "<br/><span class=\"begruendet\">",
                           SpanEnde = "</span>";

// An item of a list as the check writes it.
struct Punkt {
  bool begruendet = false;     // the finding is justified: grey
  std::string_view text;       // up to its justification, escaped
  std::string_view begruendung;  // "begründet: ...", escaped; empty for none
};

bool Nimm(std::string_view& s, std::string_view anfang) {
  if (!s.starts_with(anfang)) return false;
  s.remove_prefix(anfang.size());
  return true;
}

// The text of an item is text and the rule's name in its span; nothing else.
bool TextGut(std::string_view text) {
  while (!text.empty()) {
    const std::size_t tag = text.find('<');
    if (tag == std::string_view::npos) return true;
    text.remove_prefix(tag);
    if (!Nimm(text, Regel) && !Nimm(text, SpanEnde)) return false;
  }
  return true;
}

// The items of a list's body, each on a line of its own.
bool PunkteLesen(std::string_view rumpf, std::vector<Punkt>& punkte) {
  while (!rumpf.empty()) {
    Punkt p;
    if (Nimm(rumpf, "<li class=\"begruendet\">")) {
      p.begruendet = true;
    } else if (!Nimm(rumpf, "<li>")) {
      return false;
    }
    const std::size_t ende = rumpf.find("</li>\n");
    if (ende == std::string_view::npos) return false;
    std::string_view inhalt = rumpf.substr(0, ende);
    rumpf.remove_prefix(ende + 6);
    if (inhalt.find_first_of("\r\n") != std::string_view::npos) return false;
    if (const std::size_t b = inhalt.find(Begruendung); b != std::string_view::npos) {
      p.begruendung = inhalt.substr(b + Begruendung.size());
      inhalt = inhalt.substr(0, b);
      if (!p.begruendung.ends_with(SpanEnde)) return false;
      p.begruendung.remove_suffix(SpanEnde.size());
      if (p.begruendung.find('<') != std::string_view::npos) return false;
    }
    if (!TextGut(inhalt)) return false;
    p.text = inhalt;
    punkte.push_back(p);
  }
  return !punkte.empty();
}

// The text of an item without its spans, its blanks run together and none
// at its ends, appended.
void TextAnhaengen(std::string& s, std::string_view text) {
  bool blank = false, begonnen = false;
  while (!text.empty()) {
    if (Nimm(text, Regel) || Nimm(text, SpanEnde)) continue;
    const char c = text.front();
    text.remove_prefix(1);
    if (c == ' ' || c == '\t') {
      blank = begonnen;
      continue;
    }
    if (blank) s += ' ';
    blank = false;
    begonnen = true;
    s += c;
  }
}

// The list's items as the lines of one paragraph of class `klasse`.
void AbsatzAnhaengen(std::string& s, std::string_view klasse, const std::vector<Punkt>& punkte) {
  s += "<p class=\"";
  s += klasse;
  s += "\">";
  for (std::size_t i = 0; i < punkte.size(); ++i) {
    const Punkt& p = punkte[i];
    if (i > 0) s += '\n';
    if (p.begruendet) s += "<span class=\"grau\">";
    s += "\u2022\u2002";
    TextAnhaengen(s, p.text);
    if (p.begruendet) s += SpanEnde;
    if (!p.begruendung.empty()) {
      s += Begruendung;
      s += p.begruendung;
      s += SpanEnde;
    }
  }
  s += "</p>\n";
}

}  // namespace

void BefundregelnAnhaengen(std::string& s) {
  s += "p.befunde, p.hinweise { white-space: pre-wrap; padding-left: 40px; "
       "text-indent: -1.1em each-line; line-height: 1.46; margin: 1em 0; }\n"
       "p.befunde { color: #900000; }\n"
       "p.befunde span.grau { color: #404040; }\n"
       "p.befunde span.begruendet, p.hinweise span.begruendet { padding-left: 1.1em; }\n";
}

std::string BefundeAlsBloecke(std::string_view html) {
  constexpr std::string_view Ende = "</ul>\n";
  std::string aus;
  aus.reserve(html.size());
  std::size_t gelesen = 0;
  for (std::size_t a = html.find("<ul class=\""); a != std::string_view::npos;
       a = html.find("<ul class=\"", a + 1)) {
    std::string_view klasse;
    for (std::string_view k : {"befunde", "hinweise"})
      if (html.substr(a).starts_with("<ul class=\"" + std::string(k) + "\">\n")) klasse = k;
    if (klasse.empty()) continue;
    const std::size_t rumpf = a + 11 + klasse.size() + 3;
    const std::size_t e = html.find(Ende, rumpf);
    if (e == std::string_view::npos) break;
    std::vector<Punkt> punkte;
    if (!PunkteLesen(html.substr(rumpf, e - rumpf), punkte)) continue;
    aus += html.substr(gelesen, a - gelesen);
    AbsatzAnhaengen(aus, klasse, punkte);
    gelesen = e + Ende.size();
    a = e;
  }
  aus += html.substr(gelesen);
  return aus;
}

}  // namespace kanalnetz::plan
