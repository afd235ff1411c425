// The longitudinal section along any outlet's main path of any network, with
// a hostile project name and id prefix: the drawing reads as strict XML,
// every id is unique and begins with the prefix as the options promise it
// (characters other than ASCII letters, digits, "-" and "_" made "_"), every
// reference (url(#...), href="#...") names an id of the drawing, and the
// same holds for the drawing made ready for inlining in the document.
//
// The input: the count (0 to 200), a byte that picks the outlet (counted
// back from the last), the project name and the id prefix (each a length
// byte and its bytes), then the .DAT.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "eingabe.h"
#include "plan/dokument.h"
#include "plan/laengsschnitt.h"
#include "plan/netz.h"
#include "xml_pruefung.h"

namespace {

std::string Bereinigt(std::string_view praefix) {
  std::string aus(praefix);
  for (char& c : aus) {
    bool erlaubt = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '-' || c == '_';
    if (!erlaubt) c = '_';
  }
  return aus;
}

// Every id unique and prefixed; every reference to an id names one.
void Verweise(const std::vector<pruefung::Element>& elemente, const std::string& praefix) {
  std::set<std::string> ids;
  for (const pruefung::Element& e : elemente) {
    const std::string* id = e.Attribut("id");
    if (!id) continue;
    if (id->compare(0, praefix.size(), praefix) != 0) std::abort();
    if (!ids.insert(*id).second) std::abort();
  }
  for (const pruefung::Element& e : elemente) {
    for (const auto& [name, wert] : e.attribute) {
      if ((name == "href" || name == "xlink:href") && !wert.empty() && wert[0] == '#' &&
          !ids.count(wert.substr(1))) {
        std::abort();
      }
      for (std::size_t an = wert.find("url(#"); an != std::string::npos;
           an = wert.find("url(#", an + 1)) {
        std::size_t ende = wert.find(')', an);
        if (ende == std::string::npos || !ids.count(wert.substr(an + 5, ende - an - 5)))
          std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace kanalnetz;
  ProjektZuruecksetzen();
  pruefung::Eingabe eingabe(daten, groesse);
  std::uint8_t anzahl = eingabe.Byte();
  std::uint8_t wahl = eingabe.Byte();
  std::string projekt = eingabe.Text();
  plan::LaengsschnittOptionen optionen;
  optionen.idPraefix = eingabe.Text();
  eingabe.Netz(anzahl);

  std::vector<int> auslaesse = plan::Auslaesse();
  if (auslaesse.empty()) return 0;
  int ende = auslaesse[auslaesse.size() - 1 - wahl % auslaesse.size()];
  std::string svg, fehler;
  if (!plan::LaengsschnittSvg(plan::Hauptstrang(ende), projekt, svg, fehler, optionen)) {
    if (fehler.empty()) std::abort();  // a refused drawing says why
    return 0;
  }
  std::vector<pruefung::Element> elemente = pruefung::Wohlgeformt(svg, false);
  if (elemente.empty() || elemente.front().name != "svg") std::abort();
  Verweise(elemente, Bereinigt(optionen.idPraefix));

  std::string eingebettet = plan::SvgEingebettet(svg, "s1-", "schnitt");
  elemente = pruefung::Wohlgeformt(eingebettet, false);
  if (elemente.empty() || elemente.front().name != "svg") std::abort();
  if (!elemente.front().Attribut("class")) std::abort();
  Verweise(elemente, "s1-" + Bereinigt(optionen.idPraefix));
  return 0;
}
