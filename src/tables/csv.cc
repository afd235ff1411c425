#include "tables/csv.h"

#include <algorithm>
#include <iterator>

#include "project/zahlen.h"

namespace kanalnetz::plan {

std::string Fehlerzeile(const Tabellenfehler& f) {
  if (f.zeile == 0) return f.text;
  if (f.spalte.empty()) return "Zeile " + Ganz(f.zeile) + ": " + f.text;
  return "Zeile " + Ganz(f.zeile) + ", " + f.spalte + ": " + f.text;
}

std::string Feldnummer(std::size_t n) {
  return "Feld " + Ganz(static_cast<long long>(n));
}

// Splits the content into records as RFC 4180 describes them; a record ends
// at CR LF or LF outside quotes. Fields keep their text without the quotes.
bool CsvZerlegen(std::string_view text, char trenner, std::vector<Datensatz>& saetze,
                 std::vector<Tabellenfehler>& fehler, std::size_t felderHoechstens) {
  const char zeichen[] = {trenner, '"', '\r', '\n'};
  const std::string_view Sonderzeichen(zeichen, sizeof zeichen);
  int zeile = 1;
  std::size_t i = 0;
  std::size_t felder = 0;
  while (i < text.size()) {
    Datensatz satz;
    satz.zeile = zeile;
    const std::size_t anfang = i;
    std::string feld;
    bool ende = false;
    // A record beyond the limits ends the reading where it stands.
    auto zuGross = [&]() {
      if (i - anfang > SatzHoechstens) {
        fehler.push_back({satz.zeile, "",
                          "die Zeile ist länger als " + std::to_string(SatzHoechstens >> 10) +
                              " KiB; mehr hat eine Zeile der Tabelle nicht."});
        return true;
      }
      if (satz.felder.size() > FelderJeSatzHoechstens) {
        fehler.push_back({satz.zeile, Feldnummer(satz.felder.size()),
                          "mehr als " + std::to_string(FelderJeSatzHoechstens) +
                              " Felder; mehr hat eine Zeile der Tabelle nicht."});
        return true;
      }
      if (felder + satz.felder.size() > felderHoechstens) {
        fehler.push_back({satz.zeile, "",
                          "bis hier mehr als " + std::to_string(felderHoechstens) +
                              " Felder; mehr hat eine Tabelle nicht."});
        return true;
      }
      return false;
    };
    while (!ende) {
      if (i < text.size() && text[i] == '"' && feld.empty()) {
        // A quoted field: to the quote that is not doubled.
        ++i;
        for (;;) {
          if (i >= text.size()) {
            fehler.push_back({satz.zeile, Feldnummer(satz.felder.size() + 1),
                              "ein Anführungszeichen wird nicht geschlossen."});
            return false;
          }
          char c = text[i++];
          if (c == '"') {
            if (i < text.size() && text[i] == '"') {
              feld += '"';
              ++i;
              continue;
            }
            break;
          }
          if (c == '\n') ++zeile;
          feld += c;
          if (zuGross()) return false;
        }
        if (i < text.size() && text[i] != trenner && text[i] != '\n' &&
            !(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
          fehler.push_back({zeile, Feldnummer(satz.felder.size() + 1),
                            "nach dem schließenden Anführungszeichen geht das Feld weiter."});
          return false;
        }
        continue;
      }
      if (i >= text.size()) {
        satz.felder.push_back(std::move(feld));
        ende = true;
        if (zuGross()) return false;
      } else if (text[i] == trenner) {
        satz.felder.push_back(std::move(feld));
        feld.clear();
        ++i;
        if (zuGross()) return false;
      } else if (text[i] == '\n' ||
                 (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
        i += text[i] == '\r' ? 2 : 1;
        ++zeile;
        satz.felder.push_back(std::move(feld));
        ende = true;
        if (zuGross()) return false;
      } else {
        // Up to the next separator, quote or line end in one piece.
        const std::size_t bis = std::min(text.find_first_of(Sonderzeichen, i + 1), text.size());
        feld.append(text.substr(i, bis - i));
        i = bis;
        if (zuGross()) return false;
      }
    }
    bool leer = std::all_of(satz.felder.begin(), satz.felder.end(),
                            [](const std::string& f) { return f.empty(); });
    if (!leer) {
      felder += satz.felder.size();
      saetze.push_back(std::move(satz));
    }
  }
  return true;
}

std::string CsvFeld(std::string_view text, char trenner) {
  const char besondere[] = {trenner, '"', '\r', '\n'};
  if (text.find_first_of(std::string_view(besondere, std::size(besondere))) ==
      std::string_view::npos)
    return std::string(text);
  std::string feld = "\"";
  for (char c : text) {
    if (c == '"') feld += '"';
    feld += c;
  }
  feld += '"';
  return feld;
}

void CsvFeldQuoten(std::string& text, std::size_t an, char trenner) {
  bool quoten = false;
  for (std::size_t i = an; i < text.size() && !quoten; ++i) {
    const char c = text[i];
    quoten = c == trenner || c == '"' || c == '\r' || c == '\n';
  }
  if (!quoten) return;
  const std::string gequotet = CsvFeld(std::string_view(text).substr(an), trenner);
  text.replace(an, std::string::npos, gequotet);
}

}  // namespace kanalnetz::plan
