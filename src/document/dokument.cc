/*
 * Assembles the whole HTML document from a project and its Dokumentkopf. DokumentHtml first
 * gathers a Satz with the rules, the check and the chapters that apply, and only then writes,
 * letting each chapter append itself to one string. The warning about stale values comes from the
 * check in two forms, one for the page heads through the style sheet and one inside each chapter.
 * The date functions stand apart and return an empty string on failure.
 */
#include "document/dokument.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "design/nachrechnung.h"
#include "document/kapitel.h"
#include "drawing/xmltext.h"
#include "network/netz.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// The document's title: its <title> and the PDF's document title.
std::string Titel(const Dokumentkopf& kopf) {
  std::string titel = "Hydraulische Berechnung " + kopf.projekt;
  if (!kopf.titelblatt.titel.empty()) titel += " – " + kopf.titelblatt.titel;
  // A title of several lines is one line here.
  std::replace(titel.begin(), titel.end(), '\n', ' ');
  return titel;
}

}  // namespace

std::string Veraltetzeile(const Pruefbericht& pruefung, int pruefkapitel) {
  const std::vector<int> kanaele = pruefung.veraltet();
  if (kanaele.empty()) return "";
  std::string zeile = kanaele.size() == 1 ? "Werte veraltet: Kanal " : "Werte veraltet: Kanäle ";
  BereicheAnhaengen(zeile, kanaele);
  zeile +=
      " – nicht nachgerechnet, die Werte passen nicht zu den allgemeinen Angaben und "
      "Zuflüssen (Kapitel ";
  GanzAnhaengen(zeile, pruefkapitel);
  zeile += ')';
  return zeile;
}

// Gives the count and no reach numbers, so its length hardly grows with the network, unlike
// Veraltetzeile.
std::string VeraltetKopfzeile(const Pruefbericht& pruefung, int pruefkapitel) {
  const std::size_t n = pruefung.veraltet().size();
  if (n == 0) return "";
  return "Werte veraltet: " +
         (n == 1 ? std::string("1 Kanal") : Ganz(static_cast<long long>(n)) + " Kanäle") +
         " nicht nachgerechnet (Kapitel " + Ganz(pruefkapitel) + ")";
}

namespace {

std::string Datumstext(std::time_t zeitpunkt) {
  std::tm zeit{};
  if (!::localtime_r(&zeitpunkt, &zeit)) return "";
  char text[32];
  if (std::strftime(text, sizeof text, "%d.%m.%Y", &zeit) == 0) return "";
  return text;
}

}  // namespace

std::string Heute() {
  return Datumstext(std::time(nullptr));
}

std::string Arbeitsstand(const std::string& basis) {
  std::time_t spaeteste = 0;
  bool gefunden = false;
  for (const char* endung : {".SEQ", ".DAT"}) {
    struct stat st {};
    // A file that cannot be looked at is passed over; the other one alone is enough for a date.
    if (::stat((basis + endung).c_str(), &st) != 0) continue;
    // `gefunden` makes the first file's time count whatever it is; comparing with the initial 0
    // alone would ignore a time at or before the epoch.
    if (!gefunden || st.st_mtime > spaeteste) spaeteste = st.st_mtime;
    gefunden = true;
  }
  if (!gefunden) return "";
  return Datumstext(spaeteste);
}

std::string DokumentHtml(const Projekt& p, const Dokumentkopf& kopf) {
  const Regeln& regeln = kopf.regeln ? *kopf.regeln : StandardRegeln();
  // Filled only when the caller brings no check of its own. It is declared at this level so that
  // it lives as long as `satz`, which is built on it.
  Pruefbericht gebildet;
  if (!kopf.pruefung)
    gebildet = entwurf::NetzPruefen(p, regeln, {}, {},
                                    kopf.namen ? Haltungsnamen(*kopf.namen) : Kanalnamen{});
  Satz satz{p, kopf, regeln, kopf.pruefung ? *kopf.pruefung : gebildet};
  // Has to come before the chapters are chosen, because their `vorhanden` tests are asked about
  // `satz` as it stands then.
  LageplanSetzen(satz);
  for (const Kapitel& k : Kapitelliste)
    if (!k.vorhanden || k.vorhanden(satz)) satz.kapitel.push_back(&k);
  // Asked only when the chapter list is complete: a chapter left out takes no number and moves
  // those after it.
  const int pruefkapitel = satz.Nummer("pruefung");
  const std::string veraltet = Veraltetzeile(satz.pruefung, pruefkapitel);

  std::string html;
  std::string& s = html;
  // The sheet, the texts and the tables of an empty network take some 24 kB,
  // every reach some 8 kB more with its rows, bar and section.
  s.reserve(24576 + 8192 * static_cast<std::size_t>(std::max(Kanalzahl(p), 0)));
  s += "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\"/>\n";
  s += "<meta name=\"generator\" content=\"";
  // Version and title come from the caller and go through the XML escaping, so a "<" or "&" in a
  // project title cannot break the markup.
  XmlTextAnhaengen(s, kopf.version);
  s += "\"/>\n<title>";
  XmlTextAnhaengen(s, Titel(kopf));
  s += "</title>\n";
  StilAnhaengen(s, kopf, VeraltetKopfzeile(satz.pruefung, pruefkapitel));
  s += "</head>\n<body>\n";
  // Each chapter in its section, the line of a stale project under its head.
  for (const Kapitel* k : satz.kapitel) {
    // Set before anything of the chapter is written, since `klasse`, the head and `schreiben` all
    // work on `satz` and may ask which chapter is current.
    satz.jetzt = k;
    s += "<section class=\"kapitel";
    // Two cases add no class: a chapter without a `klasse` function, and one whose function
    // returns null for this project.
    if (const char* klasse = k->klasse ? k->klasse(satz) : nullptr) {
      s += ' ';
      s += klasse;
    }
    s += "\" id=\"";
    s += k->id;
    s += "\">\n";
    // Chapters with another Kopfstelle get no head from this loop.
    if (k->kopf == Kopfstelle::Vorn) satz.KopfAnhaengen(s);
    if (!veraltet.empty()) {
      s += "<p class=\"veraltet\">";
      XmlTextAnhaengen(s, veraltet);
      s += "</p>\n";
    }
    k->schreiben(s, satz);
    s += "</section>\n";
  }
  s += "</body>\n</html>\n";
  return html;
}

}  // namespace kanalnetz::plan
