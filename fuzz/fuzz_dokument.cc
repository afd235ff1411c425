// The document of kanalplan bericht on any network, any area-wide values and
// hostile header texts (a project name or title holding markup, quotes,
// ampersands, bytes that are not UTF-8, control characters): the HTML reads
// as strict XML, no text turns into markup, and the name and the title come
// back as they were given wherever they stand as text: in <title>, in the
// heading, in the program line and in the CSS string of the page footer.
//
// The input: the count (0 to 200), the project name, the title, the date
// and the version (each a length byte and its bytes), the thirteen
// area-wide values (six bytes each), then the .DAT.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "document/dokument.h"
#include "eingabe.h"
#include "project/dialogprojekt.h"
#include "xml_pruefung.h"

namespace {

bool Hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The CSS string that begins at `an` (after its opening quote), escapes
// resolved, in `text`; a line end inside it or a missing end stops the run.
void CssZeichenkette(std::string_view css, std::size_t an, std::string& text) {
  text.clear();
  for (;;) {
    if (an >= css.size()) std::abort();
    char c = css[an++];
    if (c == '"') return;
    if (c == '\n' || c == '\r' || c == '\f') std::abort();
    if (c != '\\') {
      text += c;
      continue;
    }
    if (an >= css.size()) std::abort();
    if (!Hex(css[an])) {
      if (css[an] == '\n') {
        ++an;  // a line continued
      } else {
        text += css[an++];
      }
      continue;
    }
    std::uint32_t zeichen = 0;
    for (int k = 0; k < 6 && an < css.size() && Hex(css[an]); ++k, ++an) {
      char h = css[an];
      zeichen =
          zeichen * 16 + static_cast<std::uint32_t>(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
    }
    if (an < css.size() && (css[an] == ' ' || css[an] == '\t' || css[an] == '\n')) ++an;
    pruefung::Utf8(zeichen, text);
  }
}

// "Projekt " and the name.
bool ProjektText(std::string_view text, std::string_view projekt) {
  constexpr std::string_view vor = "Projekt ";
  return text.size() == vor.size() + projekt.size() && text.starts_with(vor) &&
         text.substr(vor.size()) == projekt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace kanalnetz;
  ProjektZuruecksetzen();
  pruefung::Eingabe eingabe(daten, groesse);
  std::uint8_t anzahl = eingabe.Byte();
  plan::Dokumentkopf kopf;
  kopf.projekt = eingabe.Text();
  kopf.titelblatt.titel = eingabe.Text();
  kopf.stand = eingabe.Text();
  kopf.version = eingabe.Text();
  eingabe.Gebiet();
  eingabe.Netz(anzahl);

  // The tree and the footer's text keep their memory from run to run.
  static pruefung::Baum baum;
  static std::string fuss;
  const std::string html = plan::DokumentHtml(Dialogprojekt(), kopf);
  pruefung::Wohlgeformt(html, true, baum);

  const pruefung::Element* wurzel = baum.elemente.empty() ? nullptr : &baum.elemente.front();
  if (!wurzel || wurzel->name != "html") std::abort();
  if (!pruefung::Sauber(kopf.projekt) || !pruefung::Sauber(kopf.titelblatt.titel)) return 0;
  const pruefung::Element* titel = baum.Erstes("title");
  // A title of several lines is one line there; one with other control
  // characters is only checked to follow the name.
  std::string einzeilig = kopf.titelblatt.titel;
  std::replace(einzeilig.begin(), einzeilig.end(), '\n', ' ');
  const bool einfach = std::none_of(einzeilig.begin(), einzeilig.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 32; });
  std::string erwartet = "Hydraulische Berechnung " + kopf.projekt +
                         (einzeilig.empty() || !einfach ? "" : " – " + einzeilig);
  std::replace(erwartet.begin(), erwartet.end(), '\n', ' ');  // the name's lines too
  if (!titel || (einfach ? titel->text != erwartet : !titel->text.starts_with(erwartet)))
    std::abort();
  const pruefung::Element* kopfzeile = baum.Erstes("h1");
  // The title heads the page; without one, the project's name does.
  if (!kopfzeile) std::abort();
  // (a title of several lines stands there line by line)
  if (kopf.titelblatt.titel.empty()
          ? !ProjektText(kopfzeile->text, kopf.projekt)
          : einfach && kopf.titelblatt.titel.find('\n') == std::string::npos &&
                kopfzeile->text != kopf.titelblatt.titel)
    std::abort();
  if (pruefung::Sauber(kopf.version)) {
    bool gefunden = false;
    for (const pruefung::Element& e : baum.elemente) {
      if (e.name != "meta") continue;
      const std::string_view* name = baum.Wert(e, "name");
      const std::string_view* inhalt = baum.Wert(e, "content");
      if (name && *name == "generator") {
        if (!inhalt || *inhalt != kopf.version) std::abort();
        gefunden = true;
      }
    }
    if (!gefunden) std::abort();
  }
  const pruefung::Element* stil = baum.Erstes("style");
  if (!stil) std::abort();
  constexpr std::string_view marke = "@bottom-left { content: \"";
  std::size_t an = stil->text.find(marke);
  if (an == std::string_view::npos) std::abort();
  CssZeichenkette(stil->text, an + marke.size(), fuss);
  if (!ProjektText(fuss, kopf.projekt)) std::abort();
  return 0;
}
