#include "network/pruefung.h"

#include "document/kapitel.h"
#include "drawing/xmltext.h"
#include "network/netz.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// A limit of the rules with its unit, its number with the decimal sign `z`.
std::string Grenze(long double x, int stellen, std::string_view einheit, char z) {
  std::string text;
  ZahlAnhaengen(text, Grenzwert(x, stellen), z);
  text += "\u00a0";
  text += einheit;
  return text;
}

}  // namespace

void KapitelPruefung(std::string& s, const Satz& satz) {
  const Pruefbericht& bericht = satz.pruefung;
  const Regeln& regeln = satz.regeln;
  const Zahlform& form = satz.form();
  const char z = form.dezimalzeichen;
  s += "<p>Die Prüfung von kanalplan über das ganze Netz: Zuflüsse, die nicht verfolgt werden "
       "können oder einen Kanal mehrfach nennen, Summen, die nicht zu den Zuflüssen passen, "
       "Werte, die beim Nachrechnen anders ausfielen (veraltet), negative Einwohner oder "
       "gewerbliche Abflüsse, Überlastung, kleinere Nennweite als ein Zufluss, in Fließrichtung "
       "steigende Sohle, und die Bemessungsregeln: Überdeckung von ";
  XmlTextAnhaengen(s, Grenze(regeln.mindestueberdeckung, 2, "m", z));
  s += " bis ";
  XmlTextAnhaengen(s, Grenze(regeln.hoechstueberdeckung, 2, "m", z));
  s += ", Gefälle mindestens ";
  XmlTextAnhaengen(s, Grenze(regeln.mindestgefaelle, 2, "‰", z));
  MindestgefaelleJeNennweite(s, regeln, z);
  if (regeln.hoechsttiefe > 0.0L) {
    s += ", Sohle höchstens ";
    XmlTextAnhaengen(s, Grenze(regeln.hoechsttiefe, 2, "m", z));
    s += " unter dem Gelände";
  }
  s += ", Fließgeschwindigkeit bei Qgesamt höchstens ";
  XmlTextAnhaengen(s, Grenze(regeln.hoechstgeschwindigkeit, 1, "m/s", z));
  s += ", bei Trockenwetter mindestens die Geschwindigkeit zur Selbstreinigung der Nennweite "
       "(Kapitel ";
  GanzAnhaengen(s, satz.Nummer("verfahren"));
  s += ").</p>\n";
  // A reach named as the engineer does, "Kanal 12 (H107)", where the
  // project gives it a designation.
  const Kanalnamen& namen = bericht.namen;
  auto punkt = [&s, &form, &namen](const Befund& b, bool mitKanal) {
    s += b.begruendung.empty() ? "<li>" : "<li class=\"begruendet\">";
    if (mitKanal && b.kanal > 0) {
      std::string kanal = "Kanal ";
      KanalnameAnhaengen(kanal, b.kanal, namen);
      XmlTextAnhaengen(s, kanal);
      s += ": ";
    }
    XmlTextAnhaengen(s, Befundtext(b, form, namen));
    if (const std::string_view regel = Regelname(b.art); !regel.empty()) {
      s += " <span class=\"regel\">[";
      XmlTextAnhaengen(s, regel);
      s += "]</span>";
    }
    if (!b.begruendung.empty()) {
      s += "<br/><span class=\"begruendet\">begründet: ";
      XmlTextAnhaengen(s, b.begruendung);
      s += "</span>";
    }
    s += "</li>\n";
  };
  if (bericht.befundliste.empty()) {
    s += "<p class=\"ohne\">Das Netz wurde geprüft und ist ohne Befunde.</p>\n";
  } else {
    const std::vector<int> veraltet = bericht.veraltet();
    if (!veraltet.empty()) {
      s += "<h3>Veraltete Werte</h3>\n<p class=\"veraltet\">";
      std::string liste;
      BereicheAnhaengen(liste, veraltet);
      XmlTextAnhaengen(s, (veraltet.size() == 1 ? "Kanal " : "Kanäle ") + liste);
      s += ": die gespeicherten Werte passen nicht zu den allgemeinen Angaben und den Zuflüssen; "
           "die Tabellen zeigen sie, wie sie gespeichert sind. <code>kanalplan nachrechnen</code> "
           "rechnet sie neu.</p>\n";
    }
    s += "<h3>Befunde</h3>\n<ul class=\"befunde\">\n";
    for (const Befund& b : bericht.befundliste) punkt(b, true);
    s += "</ul>\n";
  }
  if (!bericht.hinweisliste.empty()) {
    s += "<h3>Hinweise</h3>\n<ul class=\"hinweise\">\n";
    for (const Befund& b : bericht.hinweisliste) punkt(b, false);
    s += "</ul>\n";
  }
  // A justification whose finding is gone is shown as such, never left out.
  if (!bericht.verwaist.empty()) {
    s += "<h3>Veraltete Begründungen</h3>\n<p>Begründungen im Projekt, deren Befund die Prüfung "
         "nicht mehr findet (nach einem neuen Entwurf oder mit anderen Regeln):</p>\n"
         "<ul class=\"verwaist\">\n";
    for (const Begruendet& g : bericht.verwaist) {
      s += "<li>";
      XmlTextAnhaengen(s, g.haltung + " [" + g.regel + "]: " + g.text);
      s += "</li>\n";
    }
    s += "</ul>\n";
  }
  s += "<p class=\"summe\">";
  XmlTextAnhaengen(s, bericht.summe);
  s += "</p>\n";
}

}  // namespace kanalnetz::plan
