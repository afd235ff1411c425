// The table reader and the design of kanalplan entwerfen on any bytes as the
// table (both conventions, with or without a byte-order mark, quoted fields,
// any line ends), on the default area-wide values of a new project, as the
// command runs it. Every refusal begins with the line it names, "Zeile N"
// with N a line of the table, the lines in ascending order, then the column
// it names ("Zeile N, SPALTE: ..."): one that stands in the header (as the
// messages quote a name: control characters as "?", a long one cut), one the
// reader knows and the table lacks, or a position ("Feld N") where the record
// itself cannot be split. A table
// it accepts designs a project whose work files, saved as the command saves
// them, read back through the loader of kanalplan to the same bytes, and
// whose lines show no value that is not a finite number; its table written
// with every digit (csv --alle-stellen) designs the same work files again.
//
// The input: a byte whose lowest bit asks for a new design (the slope and
// diameter columns not read) and whose next bit picks the decimal point for
// the table written back, then the table. The files lie in memory.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "area/allgemein.h"
#include "console/fehler.h"
#include "design/nachrechnung.h"
#include "design/netzentwurf.h"
#include "doubles/speicherdateisystem.h"
#include "endlich.h"
#include "files/arbeitsdateien.h"
#include "files/dateisystem.h"
#include "network/netz.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "tables/entwurfstabelle.h"
#include "tables/tabelle.h"

namespace {

kanalnetz::SpeicherDateisystem& Speicher() {
  static kanalnetz::SpeicherDateisystem speicher;
  static kanalnetz::DateisystemImEinsatz einsatz(speicher);
  return speicher;
}

// The fields of the header, read as RFC 4180 reads the first record: the
// separator ";" when the first line holds one, else ",".
std::vector<std::string> Kopf(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string_view erste = text.substr(0, text.find('\n'));
  char trenner = erste.find(';') != std::string_view::npos ? ';' : ',';
  std::vector<std::string> felder(1);
  bool zitiert = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (zitiert) {
      if (c != '"') {
        felder.back() += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        felder.back() += '"';
        ++i;
      } else {
        zitiert = false;
      }
    } else if (c == '"' && felder.back().empty()) {
      zitiert = true;
    } else if (c == trenner) {
      felder.emplace_back();
    } else if (c == '\n') {
      break;
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      break;  // CR LF ends the line
    } else {
      felder.back() += c;
    }
  }
  return felder;
}

// A header field as a message quotes it: control characters shown as "?".
std::string Gezeigt(std::string kopf) {
  for (char& c : kopf) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  }
  return kopf;
}

// True when `rest` begins with a header field as a message quotes it, then
// ":", a name longer than 40 bytes possibly cut short and ended with "...".
// `gezeigt` is the header field as shown (Gezeigt).
bool Genannt(std::string_view rest, std::string_view gezeigt) {
  if (rest.substr(0, gezeigt.size()) == gezeigt && rest.substr(gezeigt.size(), 1) == ":")
    return true;
  if (gezeigt.size() <= 40) return false;
  std::size_t ende = rest.find("...:");
  return ende != std::string_view::npos && ende < gezeigt.size() &&
         rest.substr(0, ende) == std::string_view(gezeigt).substr(0, ende);
}

// The columns the reader knows, for a refusal about one the table lacks.
bool Bekannt(std::string_view rest) {
  static constexpr std::string_view namen[] = {
      "kanal", "zufluss1", "zufluss2", "zufluss3", "anzzufluesse", "laenge", "kb", "fl2", "fl3",
      "fl4",   "ew",       "qsg",      "gel_o",    "rohr_o",       "gel_u",  "js", "dn"};
  for (std::string_view name : namen) {
    if (rest.size() <= name.size() || rest[name.size()] != ':') continue;
    bool gleich = true;
    for (std::size_t i = 0; i < name.size(); ++i) {
      char c = rest[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      gleich = gleich && c == name[i];
    }
    if (gleich) return true;
  }
  return false;
}

void Abweisung(const std::vector<std::string>& fehler, std::string_view tabelle) {
  // A file that is no CSV of UTF-8 (UTF-16, tabs between the fields) is
  // refused whole, in one line.
  if (fehler.size() == 1 && fehler.front().rfind("Die Tabelle ", 0) == 0) return;
  long zeilen = static_cast<long>(std::count(tabelle.begin(), tabelle.end(), '\n')) + 1;
  // The header may stand below a title: the fields of every line that could
  // be it, as shown, formed once for all refusals.
  std::vector<std::string> kopf;
  for (std::size_t an = 0; an < tabelle.size();) {
    for (std::string& k : Kopf(tabelle.substr(an))) kopf.push_back(Gezeigt(std::move(k)));
    const std::size_t ende = tabelle.find('\n', an);
    if (ende == std::string_view::npos) break;
    an = ende + 1;
  }
  long vorige = 0;
  for (const std::string& zeile : fehler) {
    if (zeile.compare(0, 6, "Zeile ") != 0) std::abort();
    std::size_t an = 6, ziffern = 0;
    long nummer = 0;
    while (an < zeile.size() && zeile[an] >= '0' && zeile[an] <= '9' && ziffern < 9) {
      nummer = nummer * 10 + (zeile[an++] - '0');
      ++ziffern;
    }
    if (ziffern == 0 || nummer < 1 || nummer > zeilen || nummer < vorige) std::abort();
    vorige = nummer;
    std::string_view rest = std::string_view(zeile).substr(an);
    if (rest.substr(0, 2) != ", ") std::abort();  // every refusal names a column
    rest.remove_prefix(2);
    if (rest.substr(0, 5) == "Feld ") {
      // A column by its position, where the record cannot be split.
      std::size_t ziffer = 5;
      while (ziffer < rest.size() && rest[ziffer] >= '0' && rest[ziffer] <= '9') ++ziffer;
      if (ziffer == 5 || rest.substr(ziffer, 2) != ": ") std::abort();
      continue;
    }
    bool spalte = std::any_of(kopf.begin(), kopf.end(),
                              [&](const std::string& k) { return Genannt(rest, k); });
    if (!spalte && !Bekannt(rest)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace kanalnetz;
  if (groesse < 1 || groesse > 16384) return 0;
  SpeicherDateisystem& speicher = Speicher();
  speicher.Leeren();
  bool neu = (daten[0] & 1) != 0;
  const bool regeltreu = (daten[0] & 2) != 0;
  std::string_view tabelle(reinterpret_cast<const char*>(daten) + 1, groesse - 1);

  ProjektZuruecksetzen();
  FehlerLoeschen();
  Arbeitsdatei = "netz";
  GebietsVorgaben(Dialogprojekt());
  entwurf::Entwurf entwurf = plan::EntwurfAusTabelle(Dialogprojekt(), tabelle, neu, regeltreu);
  if (!entwurf.fehler.empty()) {
    Abweisung(entwurf.fehler, tabelle);
    return 0;
  }
  int kanaele = static_cast<int>(entwurf.reihenfolge.size());
  if (kanaele < 1 || static_cast<int>(entwurf.ueberlastete.size()) > kanaele) std::abort();
  if (!regeltreu && !entwurf.vergroessert.empty()) std::abort();
  // A network just designed is current: the recompute changes nothing.
  if (!entwurf::Stand(Dialogprojekt()).veraltet.empty()) std::abort();
  pruefung::Endlich(entwurf::Entwurfsbericht(
      Dialogprojekt(), entwurf, entwurf::NetzPruefen(Dialogprojekt(), plan::StandardRegeln())));

  std::string seq = SeqInhalt(Dialogprojekt()), dat = DatInhalt(Dialogprojekt());
  if (DateienErsetzen({{"netz.SEQ", seq}, {"netz.DAT", dat}}) != 0) std::abort();
  if (plan::ProjektLesen("netz", Dialogprojekt()) != 0) std::abort();
  if (SeqInhalt(Dialogprojekt()) != seq || DatInhalt(Dialogprojekt()) != dat) std::abort();
  speicher.Leeren();

  const std::string alle = plan::CsvInhalt(Dialogprojekt(), (daten[0] & 2) != 0, true);
  ProjektZuruecksetzen();
  GebietsVorgaben(Dialogprojekt());
  if (!plan::EntwurfAusTabelle(Dialogprojekt(), alle, false).fehler.empty()) std::abort();
  if (SeqInhalt(Dialogprojekt()) != seq || DatInhalt(Dialogprojekt()) != dat) std::abort();
  return 0;
}
