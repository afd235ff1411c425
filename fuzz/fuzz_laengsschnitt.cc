// The longitudinal section along any outlet's main path of any network, with
// a hostile project name and id prefix: the drawing reads as strict XML,
// every id is unique and begins with the prefix as the options promise it
// (characters other than ASCII letters, digits, "-" and "_" made "_"), every
// reference (url(#...), href="#...") names an id of the drawing, and the
// same holds for the drawing made ready for inlining in the document.
//
// The input: the count (0 to 200), a byte that picks the outlet (counted
// back from the last; with its top bit the section also draws highest
// water levels taken from the reaches' own levels, every odd reach's
// manholes flooded), the project name and the id prefix (each a length
// byte and its bytes), then the .DAT.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/laengsschnitt.h"
#include "drawing/xmltext.h"
#include "eingabe.h"
#include "network/netz.h"
#include "project/dialogprojekt.h"
#include "xml_pruefung.h"

namespace {

// The id prefix as the options promise it, into `aus`.
void Bereinigt(std::string_view praefix, std::string& aus) {
  aus.assign(praefix);
  for (char& c : aus) {
    bool erlaubt = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '-' || c == '_';
    if (!erlaubt) c = '_';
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

  std::vector<int> auslaesse = plan::Auslaesse(Dialogprojekt());
  if (auslaesse.empty()) return 0;
  int ende = auslaesse[auslaesse.size() - 1 - wahl % auslaesse.size()];
  // The drawings, the tree and the prefixes keep their memory from run to
  // run: a drawing is written into the text of the one before.
  static std::string svg, fehler, eingebettet, praefix;
  static std::vector<plan::Hoechststand> staende;
  staende.assign(MaxKanaele + 1, {});
  if (wahl & 0x80) {
    for (int i = 1; i <= plan::Kanalzahl(Dialogprojekt()); ++i) {
      const Kanal& k = Dialogprojekt().Kanaele(i);
      staende[static_cast<std::size_t>(i)] = {
          k.Gel_o.wert() - k.hges.wert(), k.Rohr_u.wert() + k.htr.wert(), i % 2 == 1, i % 2 == 1};
    }
    optionen.hoechststaende = &staende;
  }
  fehler.clear();
  if (!plan::LaengsschnittSvg(Dialogprojekt(), plan::Hauptstrang(Dialogprojekt(), ende), projekt,
                              svg, fehler, optionen)) {
    if (fehler.empty()) std::abort();  // a refused drawing says why
    return 0;
  }
  static pruefung::Baum baum;
  pruefung::Wohlgeformt(svg, false, baum);
  if (baum.elemente.empty() || baum.elemente.front().name != "svg") std::abort();
  Bereinigt(optionen.idPraefix, praefix);
  pruefung::Verweise(baum, praefix);

  eingebettet.clear();
  plan::SvgEingebettetAnhaengen(eingebettet, svg, "s1-", "schnitt");
  pruefung::Wohlgeformt(eingebettet, false, baum);
  if (baum.elemente.empty() || baum.elemente.front().name != "svg") std::abort();
  if (!baum.Wert(baum.elemente.front(), "class")) std::abort();
  praefix.insert(0, "s1-");
  pruefung::Verweise(baum, praefix);
  return 0;
}
