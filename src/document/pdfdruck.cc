#include "document/pdfdruck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "console/fehler.h"
#include "files/dateisystem.h"
#include "files/fremdprogramm.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// A file URL: every byte outside the unreserved characters and "/" written
// as %XX.
std::string DateiUrl(const std::string& pfad) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : pfad) {
    bool frei = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (frei) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 15];
    }
  }
  return url;
}

}  // namespace

std::string BrowserSuchen(std::string_view gewaehlt, std::string_view suchpfad) {
  return ProgrammSuchen(gewaehlt, Browsernamen, suchpfad);
}

bool PdfDrucken(const std::string& browser, const std::string& html, int sekunden, std::string& pdf,
                std::string& fehler) {
  pdf.clear();
  auto verwerfen = [&](const std::string& grund) {
    fehler = grund;
    return false;
  };
  Arbeitsverzeichnis arbeit;
  if (!arbeit.Anlegen(fehler)) return false;
  const std::string seite = arbeit.pfad() + "/bericht.html";
  const std::string profil = arbeit.pfad() + "/profil";
  {
    std::string grund;
    if (!arbeit.DateiAnlegen("bericht.html", html, grund))
      return verwerfen("Die Seite für den Browser kann nicht geschrieben werden: " + grund);
    if (::mkdir(profil.c_str(), 0700) != 0)
      return verwerfen(
          "Die Seite für den Browser kann nicht geschrieben werden: " + Systemgrund(errno) + ".");
  }

  // The browser prints into the work directory; the caller replaces the
  // target from there as every output file is.
  const std::string druck = arbeit.pfad() + "/bericht.pdf";
  std::vector<std::string> argumente = {browser,
                                        "--headless",
                                        "--disable-gpu",
                                        "--no-first-run",
                                        "--disable-background-networking",
                                        "--disable-component-update",
                                        "--disable-sync",
                                        "--user-data-dir=" + profil,
                                        "--print-to-pdf=" + druck,
                                        "--no-pdf-header-footer"};
  if (::geteuid() == 0) argumente.push_back("--no-sandbox");  // the sandbox refuses root
  argumente.push_back(DateiUrl(seite));

  const Programmlauf ende = ProgrammAusfuehren(argumente, arbeit, "browser.log", sekunden);
  if (!ende.gestartet)
    return verwerfen("Der Browser kann nicht gestartet werden: " + ende.grund + ".");
  if (ende.unterbrochen) return verwerfen("Der Druck wurde unterbrochen.");
  if (ende.zeitAbgelaufen)
    return verwerfen("Der Browser " + browser + " hat das PDF nicht in " + Ganz(sekunden) +
                     " Sekunden geschrieben.");
  if (!ende.gut())
    return verwerfen("Der Browser " + browser + " endete " + ende.Wie() +
                     (ende.letzteZeile.empty() ? "" : ": " + ende.letzteZeile) + ".");

  // The browser's file must be a whole PDF of a size a document can have:
  // its header at the start and the end-of-file marker near the end.
  int nr = DateiLesen(druck, pdf, PdfHoechstens + 1);
  if (nr == 2 || nr == 3)
    return verwerfen("Der Browser " + browser +
                     " endete ohne Fehler, hat aber kein PDF geschrieben.");
  if (nr)
    return verwerfen("Das PDF des Browsers kann nicht gelesen werden: " + Fehlerangabe(nr) + ".");
  if (pdf.size() > PdfHoechstens) {
    pdf.clear();
    return verwerfen("Der Browser " + browser + " hat ein PDF über " +
                     Ganz(static_cast<long>(PdfHoechstens >> 20)) + " MiB geschrieben; verworfen.");
  }
  std::size_t eof = pdf.rfind("%%EOF");
  if (pdf.rfind("%PDF-", 0) != 0 || eof == std::string::npos || pdf.size() - eof > 64) {
    pdf.clear();
    return verwerfen("Der Browser " + browser + " hat kein vollständiges PDF geschrieben.");
  }
  return true;
}

}  // namespace kanalnetz::plan
