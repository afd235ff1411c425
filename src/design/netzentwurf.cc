#include "design/netzentwurf.h"

#include <algorithm>

#include "area/allgemein.h"
#include "design/fliesszeit.h"
#include "files/arbeitsdateien.h"
#include "network/netz.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::entwurf {

std::string Kanalanzahl(int n) {
  return Ganz(n) + (n == 1 ? " Kanal" : " Kanäle");
}

std::string KeinerOder(int n) {
  return n == 0 ? std::string("keiner") : Ganz(n);
}

bool GebietswerteBestaetigen(Projekt& p, std::vector<std::string>& fehler) {
  std::vector<std::string> abgelehnt = AbgelehnteGebietswerte(p, true);
  if (!abgelehnt.empty()) {
    fehler.insert(fehler.end(), abgelehnt.begin(), abgelehnt.end());
    return false;
  }
  GebietswerteAbleiten(p);
  p.kbGebiet = AusAnzeige(InAnzeige(p.kbGebiet));
  return true;
}

std::string Entwurfszeile(const Projekt& p, int i, const Fliesswerte* fliess) {
  const Kanal& k = p.Kanaele(i);
  std::string zeile = "Kanal " + Ganz(i, 3) + ": DN " + Fest(k.DN * Tausend, 4, 0) + " mm, Js " +
                      Fest(k.Js * Tausend, 6, 2) + " ‰, Qgesamt " +
                      Fest(k.Qgesamt * Tausend, 8, 2) + " l/s, Qvoll " +
                      Fest(k.Qvoll * Tausend, 8, 2) + " l/s, Qg/Qv " +
                      Fest(Auslastung(k.Qgesamt, k.Qvoll), 5, 3);
  if (fliess) zeile += Fliesszeitteil(*fliess);
  if (Ueberlastet(k)) zeile += ", überlastet";
  return zeile + "\n";
}

Entwurf NetzEntwerfen(Projekt& p, std::span<const Antworten* const> flussordnung, bool einKbWert,
                      bool regeltreu, const plan::Regeln& regeln) {
  Entwurf ergebnis;
  ergebnis.regeltreu = regeltreu;
  if (!GebietswerteBestaetigen(p, ergebnis.fehler)) return ergebnis;

  // The project holds the area-wide values and no reaches.
  p.KanaeleLeeren();

  Fliesstabelle fliesswerte;
  for (const Antworten* antwort : flussordnung) {
    // ln 10 is taken anew for every reach, as the dialogue does.
    std::string fehler;
    const Verlauf verlauf =
        p.fliesszeit ? KanalFliesszeitBemessen(p, *antwort, einKbWert, Ln10(), regeltreu, regeln,
                                               fliesswerte, ergebnis.befunde, fehler)
                     : KanalBemessen(p, *antwort, einKbWert, Ln10(), regeltreu, regeln);
    if (!fehler.empty()) {
      ergebnis.fehler.push_back(fehler);
      return ergebnis;
    }
    const int i = antwort->Kanalnummer;
    ergebnis.reihenfolge.push_back(i);
    if (Ueberlastet(p.Kanaele(i))) ergebnis.ueberlastete.push_back(i);
    if (verlauf.vergroessert) ergebnis.vergroessert.push_back(i);
  }
  std::sort(ergebnis.ueberlastete.begin(), ergebnis.ueberlastete.end());
  std::sort(ergebnis.vergroessert.begin(), ergebnis.vergroessert.end());
  return ergebnis;
}

std::string Befundzeilen(const plan::Pruefbericht& pruefung) {
  std::string text;
  for (const plan::Befund& b : pruefung.befundliste)
    text += plan::Befundzeile(b, pruefung.namen) + "\n";
  for (const plan::Begruendet& g : pruefung.verwaist) text += plan::Verwaistzeile(g) + "\n";
  return text;
}

std::string Befundanzahl(const plan::Pruefbericht& pruefung) {
  const int n = pruefung.befunde(), begruendet = pruefung.begruendet();
  if (n == 0) return "keine Befunde";
  return Ganz(n) + (n == 1 ? " Befund" : " Befunde") +
         (begruendet > 0 ? " (" + Ganz(begruendet) + " begründet)" : "");
}

std::string Ueberlastete(const std::vector<int>& kanaele) {
  if (kanaele.empty()) return "keiner überlastet";
  std::string text = "überlastet: ";
  plan::KanallisteAnhaengen(text, kanaele);
  return text;
}

std::string Entwurfsbericht(const Projekt& p, const Entwurf& entwurf,
                            const plan::Pruefbericht& pruefung) {
  std::string text;
  for (const std::string& hinweis : entwurf.hinweise) text += hinweis + "\n";
  if (p.fliesszeit) {
    // The method's values from the records as saved.
    const Fliesszeiten f = FliesszeitenRechnen(p);
    for (int i : entwurf.reihenfolge) {
      auto w = f.werte.find(i);
      text += Entwurfszeile(p, i, w == f.werte.end() ? nullptr : &w->second);
    }
  } else {
    for (int i : entwurf.reihenfolge) text += Entwurfszeile(p, i);
  }
  text += Befundzeilen(pruefung);
  const int zahl = static_cast<int>(entwurf.reihenfolge.size());
  text += "Bemessen: " + Kanalanzahl(zahl) + ", " + Ueberlastete(entwurf.ueberlastete);
  if (entwurf.regeltreu) {
    const int n = static_cast<int>(entwurf.vergroessert.size());
    text += "; regeltreu vergrößert: " + (n == 0 ? std::string("keiner") : Kanalanzahl(n));
    if (n > 0) {
      text += " (";
      plan::KanallisteAnhaengen(text, entwurf.vergroessert);
      text += ")";
    }
  }
  text += "; " + Befundanzahl(pruefung) + ".\n";
  return text;
}

}  // namespace kanalnetz::entwurf
