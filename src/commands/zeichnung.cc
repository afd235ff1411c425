// What the commands of drawings share: the kind of output a file name asks
// for, the print of a sheet by the browser the report uses, the date a
// sheet states.
#include <cctype>
#include <cstdlib>

#include "commands/befehl.h"
#include "document/pdfdruck.h"

namespace kanalnetz::plan {

namespace {

constexpr int BrowserSekunden = 120;  // a 200-reach document prints in a few seconds

}  // namespace

Zeichnungsformat FormatDerDatei(const std::optional<std::string>& datei) {
  if (!datei || datei->size() < 4) return Zeichnungsformat::Svg;
  std::string endung = datei->substr(datei->size() - 4);
  for (char& c : endung) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (endung == ".pdf") return Zeichnungsformat::Pdf;
  if (endung == ".dxf") return Zeichnungsformat::Dxf;
  return Zeichnungsformat::Svg;
}

int BrowserDrucken(Lauf& lauf, const std::string& html, std::string_view wofuer,
                   std::string& pdf) {
  const char* gewaehlt = std::getenv("KANALPLAN_BROWSER");
  const char* suchpfad = std::getenv("PATH");
  std::string browser = BrowserSuchen(gewaehlt ? gewaehlt : "", suchpfad ? suchpfad : "");
  if (browser.empty()) {
    std::string gesucht;
    if (gewaehlt && *gewaehlt) {
      gesucht = "KANALPLAN_BROWSER=" + std::string(gewaehlt);
    } else {
      for (const char* n : Browsernamen) gesucht += (gesucht.empty() ? "" : ", ") + std::string(n);
      gesucht += " im PATH und KANALPLAN_BROWSER";
    }
    return lauf.Fehler("Kein Browser für " + std::string(wofuer) + " gefunden; gesucht: " +
                       gesucht + ".");
  }
  std::string grund;
  if (!PdfDrucken(browser, html, BrowserSekunden, pdf, grund)) return lauf.Fehler(grund);
  return 0;
}

int DatumAusDemAufruf(Lauf& lauf, const Aufruf& aufruf, std::string& datum) {
  datum = aufruf.Wert(Option::Datum).value_or(Heute());
  if (datum.empty())
    return lauf.Falsch(
        "Nach --datum fehlt das Datum (etwa 12.03.2025); ohne --datum gilt heute.");
  if (MitSteuerzeichen(datum))
    return lauf.Falsch(
        "Das Datum nach --datum enthält ein Steuerzeichen (etwa einen Zeilenumbruch).");
  return 0;
}

}  // namespace kanalnetz::plan
