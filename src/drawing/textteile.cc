#include "drawing/textteile.h"

namespace kanalnetz::plan {

namespace {

constexpr std::string_view Meereshoehe = "m ü. NN";

bool Ziffer(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

void InZahlform(std::string& text, const Zahlform& form, std::size_t ab) {
  if (form.hoehensystem != "NN") {
    const std::string ersatz = "m ü. " + form.hoehensystem;
    for (std::size_t p = text.find(Meereshoehe, ab); p != std::string::npos;
         p = text.find(Meereshoehe, p + ersatz.size())) {
      // Only the unit itself, not a word that begins with it.
      const std::size_t ende = p + Meereshoehe.size();
      const char danach = ende < text.size() ? text[ende] : ' ';
      if ((danach >= 'A' && danach <= 'Z') || (danach >= 'a' && danach <= 'z')) continue;
      text.replace(p, Meereshoehe.size(), ersatz);
    }
  }
  if (form.dezimalzeichen == '.') return;
  for (std::size_t i = ab + 1; i + 1 < text.size(); ++i)
    if (text[i] == '.' && Ziffer(text[i - 1]) && Ziffer(text[i + 1])) text[i] = form.dezimalzeichen;
}

}  // namespace kanalnetz::plan
