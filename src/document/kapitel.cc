/*
 * Derives chapter and table numbers from the list of chapters the document has, and writes the
 * heads, captions and table openings that use them. `kapitel` must be complete before a number is
 * asked for, and `jetzt` set before a head or caption is written, as it is dereferenced untested.
 * The functions at the end are callbacks for Kapitelliste.
 */
#include "document/kapitel.h"

#include "drawing/xmltext.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

int Satz::Nummer(std::string_view id) const {
  for (std::size_t n = 0; n < kapitel.size(); ++n)
    if (kapitel[n]->id == id) return static_cast<int>(n) + 1;
  return 0;
}

// Sums the tables of the chapters before `id`: after the four of "tabellen", "fliesszeit" starts
// at 5. An id the document lacks gives the number after its last table.
int Satz::ErsteTabelle(std::string_view id) const {
  int erste = 1;
  for (const Kapitel* k : kapitel) {
    if (k->id == id) break;
    erste += k->tabellen;
  }
  return erste;
}

void Satz::KopfAnhaengen(std::string& s) const {
  s += "<h2>";
  GanzAnhaengen(s, Nummer(jetzt->id));
  s += ' ';
  XmlTextAnhaengen(s, jetzt->titel);
  s += "</h2>\n";
}

void Satz::TabellentitelAnhaengen(std::string& s, int n, std::string_view titel) const {
  s += "Tabelle ";
  GanzAnhaengen(s, ErsteTabelle(jetzt->id) + n);
  s += ": ";
  XmlTextAnhaengen(s, titel);
}

void Satz::WertetabelleOeffnen(std::string& s, int n, std::string_view titel) const {
  s += "<div class=\"tabelle\">\n<table class=\"werte\">\n<caption>";
  TabellentitelAnhaengen(s, n, titel);
  s += "</caption>\n<thead>\n";
}

void Satz::AbsaetzeAnhaengen(std::string& s, const std::vector<std::string>& zeilen) {
  for (const std::string& zeile : zeilen) {
    s += "<p>";
    XmlTextAnhaengen(s, zeile);
    s += "</p>\n";
  }
}

const char* Titelseite(const Satz&) {
  return "titel";
}

bool MitSwmm(const Satz& satz) {
  const SwmmNachpruefung* swmm = satz.kopf.swmm;
  return swmm && swmm->modell && swmm->bericht && !swmm->regen;
}

bool MitUeberstau(const Satz& satz) {
  const SwmmNachpruefung* swmm = satz.kopf.swmm;
  return swmm && swmm->modell && swmm->bericht && swmm->regen;
}

bool MitSzenarien(const Satz& satz) {
  return satz.kopf.szenarien && !satz.kopf.szenarien->empty();
}

}  // namespace kanalnetz::plan
