// The Überstau check in the document: the hydrodynamic proof under a
// design storm that the water stays below the ground in every manhole.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "document/kapitel.h"
#include "drawing/laengsschnitt.h"
#include "drawing/regenbild.h"
#include "drawing/xmltext.h"
#include "network/netz.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// The model and the storm in words: how the design became the model, the
// rain's source and its construction, and its hyetograph.
void RegenAnhaengen(std::string& s, const Satz& satz) {
  const SwmmModell& m = *satz.kopf.swmm->modell;
  const SwmmModellregen& r = *satz.kopf.swmm->regen;
  const char z = satz.form().dezimalzeichen;
  s += "<p>Das Netz wurde als Modell für EPA SWMM 5 (dynamische Welle) ausgegeben und unter "
       "einem Modellregen gerechnet: jeder Schacht ein Knoten auf der tiefsten Sohle seiner "
       "Haltungen, bis zur Geländehöhe tief, jede Haltung ein Kreisrohr mit dem "
       "Manning-Beiwert, der ihre Vollfüllleistung nach Prandtl-Colebrook ergibt; je Haltung "
       "eine Teilfläche aus ihren Flächen Fl2 + Fl3 + Fl4, die in ihren oberen Schacht "
       "entwässert, undurchlässig zum Anteil ihres mittleren Abflussbeiwerts Psi; an jedem "
       "Schacht das Schmutzwasser Qsh + Qsg der dort beginnenden Haltungen als gleichbleibender "
       "Trockenwetterzufluss; ";
  switch (m.auslass) {
    case SwmmAuslass::Normal:
      s += "am Auslass die Normalabflusstiefe der Auslasshaltung";
      break;
    case SwmmAuslass::Frei:
      s += "ein freier Auslass";
      break;
    case SwmmAuslass::Pegel:
      s += "am Auslass der feste Wasserstand ";
      ZahlAnhaengen(s, m.pegel, 0, 2, z);
      s += " m";
      break;
  }
  s += "; ";
  ZahlAnhaengen(s, m.dauerStunden, 0, 0, z);
  s += " h gerechnet, Rechenschritt ";
  ZahlAnhaengen(s, m.schrittSekunden, 0, 1, z);
  s += " s. Wasser, das oben aus einem Schacht austritt, ist verloren und zählt als "
       "Überflutung.</p>\n<p><strong>Modellregen.</strong> Euler Typ II aus ";
  WortlautAnhaengen(s, r.ausgabe);
  s += ", Rasterfeld INDEX_RC ";
  GanzAnhaengen(s, r.zelle);
  s += ", Wiederkehrzeit T = ";
  GanzAnhaengen(s, r.jahre);
  s += " a, Dauer D = ";
  GanzAnhaengen(s, r.dauer);
  s += " min, in Schritten von ";
  GanzAnhaengen(s, SwmmRegenschritt);
  s += " min: die Zuwächse der Regenhöhe hN(t, T) bei t = ";
  GanzAnhaengen(s, SwmmRegenschritt);
  s += ", ";
  GanzAnhaengen(s, 2 * SwmmRegenschritt);
  s += ", … D, der größte im Schritt ";
  GanzAnhaengen(s, static_cast<long long>(r.spitze) * SwmmRegenschritt);
  s += "–";
  GanzAnhaengen(s, static_cast<long long>(r.spitze + 1) * SwmmRegenschritt);
  s += " min (bei einem Drittel der Dauer), die nächsten absteigend danach, die übrigen davor "
       "zu ihm ansteigend; zusammen hN(D, T) = ";
  ZahlAnhaengen(s, r.summe, 0, 2, z);
  s += " mm.</p>\n<div class=\"bild\">\n";
  std::string beschreibung = "Modellregen Euler Typ II, D = ";
  GanzAnhaengen(beschreibung, r.dauer);
  beschreibung += " min, T = ";
  GanzAnhaengen(beschreibung, r.jahre);
  beschreibung += " a, hN = ";
  ZahlAnhaengen(beschreibung, r.summe, 0, 2, z);
  beschreibung += " mm";
  RegenbildAnhaengen(s, r.hoehen, SwmmRegenschritt, beschreibung, satz.form());
  s += "</div>\n";
}

// A value of the table, "–" where there is none.
void WertAnhaengen(std::string& s, const std::optional<long double>& x, int stellen, char z) {
  s += "</td><td>";
  if (x) {
    ZahlAnhaengen(s, *x, 0, stellen, z);
  } else {
    s += "–";
  }
}

// The table of the manholes: ground, crown, highest water level, its
// height above the crown, freeboard, flooding; a manhole that fails marked.
void SchaechteAnhaengen(std::string& s, const Satz& satz,
                        const std::vector<SwmmSchachtbefund>& befunde) {
  const char z = satz.form().dezimalzeichen;
  const long double grenze = satz.regeln.freibord;
  std::string hoehe;
  EinheitAnhaengen(hoehe, MeterUeberNN, satz.form());
  // A short table is kept whole on its page, as the calculation tables.
  s += befunde.size() <= 25 ? "<div class=\"tabelle kurz\">\n" : "<div class=\"tabelle\">\n";
  s += "<table class=\"werte\">\n<caption>";
  satz.TabellentitelAnhaengen(s, 0, "Höchster Wasserstand, Freibord und Überflutung je Schacht");
  s += "</caption>\n<thead>\n<tr><th>Schacht</th><th>Gelände</th><th>Scheitel</th>"
       "<th>WSp max</th><th>über Scheitel</th><th>Freibord</th><th>Überflutung</th>"
       "<th>Volumen</th><th>Befund</th></tr>\n<tr class=\"einheit\"><th></th>";
  for (int i = 0; i < 3; ++i) {
    s += "<th>[";
    XmlTextAnhaengen(s, hoehe);
    s += "]</th>";
  }
  s += "<th>[m]</th><th>[m]</th><th>[l/s]</th><th>[m³]</th><th></th></tr>\n</thead>\n<tbody>\n";
  for (const SwmmSchachtbefund& f : befunde) {
    s += f.versagt ? "<tr class=\"ueberlastet\"><td>" : "<tr><td>";
    WortlautAnhaengen(s, f.schacht->schacht);
    WertAnhaengen(s, f.schacht->gelaende, 2, z);
    WertAnhaengen(s, f.schacht->krone, 2, z);
    WertAnhaengen(s, f.wasserspiegel, 2, z);
    WertAnhaengen(s, f.ueberKrone > 0 ? std::optional(f.ueberKrone) : std::nullopt, 2, z);
    WertAnhaengen(s, f.freibord, 2, z);
    WertAnhaengen(s, f.geflutet ? std::optional(f.flutRate) : std::nullopt, 2, z);
    WertAnhaengen(s, f.geflutet ? std::optional(f.flutVolumen) : std::nullopt, 0, z);
    s += "</td><td class=\"name\">";
    if (f.geflutet) {
      s += "überflutet";
    } else if (f.versagt) {
      s += "Freibord unter ";
      ZahlAnhaengen(s, grenze, 0, 2, z);
      s += " m";
    }
    s += "</td></tr>\n";
  }
  s += "</tbody>\n</table>\n<p class=\"legende\">Gelände: Deckelhöhe; Scheitel: der höchste "
       "Rohrscheitel am Schacht; WSp max: der höchste Wasserspiegel der Rechnung (Node Depth "
       "Summary), über Scheitel seine Höhe darüber (Überstau); Freibord: Gelände − WSp max, 0 wo "
       "Wasser austritt; Überflutung: größter austretender Abfluss und Volumen (Node Flooding "
       "Summary, in ganzen m³); rot und !: überflutet, oder weniger Freibord als die Regel "
       "freibord (";
  ZahlAnhaengen(s, grenze, 0, 2, z);
  s += " m)";
  s += ".</p>\n</div>\n";
}

// The outlet whose main line the chapter draws: the one of the largest
// Qgesamt, the first among equals; 0 where there is none.
int GroessterAuslass(const Projekt& p) {
  int auslass = 0;
  for (int i : Auslaesse(p))
    if (auslass == 0 || p.Kanaele(i).Qgesamt.wert() > p.Kanaele(auslass).Qgesamt.wert())
      auslass = i;
  return auslass;
}

// The main line to the largest outlet with the highest water levels drawn
// over it, and the flooded manholes that lie off it.
void HauptstrangAnhaengen(std::string& s, const Satz& satz,
                          const std::vector<SwmmSchachtbefund>& befunde) {
  const Projekt& p = satz.projekt;
  const SwmmModell& m = *satz.kopf.swmm->modell;
  const SwmmBericht& b = *satz.kopf.swmm->bericht;
  const int auslass = GroessterAuslass(p);
  if (auslass == 0) return;
  const std::vector<int> strang = Hauptstrang(p, auslass);
  std::vector<Hoechststand> staende(static_cast<std::size_t>(std::max(Kanalzahl(p), 0)) + 1);
  std::vector<std::string> amStrang;  // the nodes of the main line
  for (const SwmmHaltung& h : m.haltungen) {
    if (h.kanal < 0 || static_cast<std::size_t>(h.kanal) >= staende.size()) continue;
    Hoechststand& st = staende[static_cast<std::size_t>(h.kanal)];
    if (const SwmmKnoten* k = b.Knoten(h.knoten)) {
      st.oben = k->maxWasserspiegel;
      st.obenUeberflutet = k->geflutet;
    }
    if (const SwmmKnoten* k = b.Knoten(h.knotenUnten)) {
      st.unten = k->maxWasserspiegel;
      st.untenUeberflutet = k->geflutet;
    }
    if (std::find(strang.begin(), strang.end(), h.kanal) != strang.end()) {
      amStrang.push_back(h.knoten);
      amStrang.push_back(h.knotenUnten);
    }
  }
  StrangAnhaengen(s, satz, strang, "Hauptstrang zum Auslass " + Ganz(auslass), "u", &staende);
  // The key of the added line and marks under the drawing, kept with it:
  // the drawing goes whole to the next page where it does not fit, and its
  // key follows it there (never a line of the key alone on a page).
  s += "<p style=\"break-before: avoid; break-inside: avoid\">Im Längsschnitt des Hauptstrangs "
       "zum Auslass ";
  GanzAnhaengen(s, auslass);
  s += " violett strichpunktiert: der höchste Wasserspiegel an jedem Schacht über die ganze "
       "Rechnung (kein Zeitpunkt), über dem Rohrscheitel, wo der Schacht eingestaut ist; rotes "
       "Dreieck auf dem Gelände: überfluteter Schacht.";
  std::string abseits;
  for (const SwmmSchachtbefund& f : befunde) {
    if (!f.geflutet ||
        std::find(amStrang.begin(), amStrang.end(), f.schacht->knoten) != amStrang.end())
      continue;
    if (!abseits.empty()) abseits += ", ";
    WortlautAnhaengen(abseits, f.schacht->schacht);
  }
  if (!abseits.empty()) {
    s += " Überflutet außerhalb des Hauptstrangs (Tabelle ";
    GanzAnhaengen(s, satz.ErsteTabelle(satz.jetzt->id));
    s += "): " + abseits + ".";
  }
  s += "</p>\n";
}

// The verdict in a sentence, then the continuity errors and the engine.
void ErgebnisAnhaengen(std::string& s, const Satz& satz,
                       const std::vector<SwmmSchachtbefund>& befunde) {
  const SwmmBericht& b = *satz.kopf.swmm->bericht;
  const char z = satz.form().dezimalzeichen;
  const long double grenze = satz.regeln.freibord;
  std::string geflutet, knapp;
  long double volumen = 0;
  const SwmmSchachtbefund* engster = nullptr;  // the least freeboard
  for (const SwmmSchachtbefund& f : befunde) {
    if (f.freibord && (!engster || *f.freibord < *engster->freibord)) engster = &f;
    if (!f.versagt) continue;
    std::string& liste = f.geflutet ? geflutet : knapp;
    if (!liste.empty()) liste += ", ";
    WortlautAnhaengen(liste, f.schacht->schacht);
    if (f.geflutet) volumen += f.flutVolumen;
  }
  // In one piece: the style sheet of every document stays as it is.
  s += "<p style=\"break-inside: avoid\"><strong>Ergebnis.</strong> ";
  if (geflutet.empty() && knapp.empty()) {
    s += "Der Überstaunachweis ist erbracht: an keinem der ";
    GanzAnhaengen(s, static_cast<long long>(befunde.size()));
    s += befunde.size() == 1 ? " Schacht" : " Schächte";
    s += " tritt Wasser aus, und das Wasser bleibt überall mindestens ";
    ZahlAnhaengen(s, grenze, 0, 2, z);
    s += " m unter dem Gelände";
    if (engster) {
      s += " (kleinstes Freibord ";
      ZahlAnhaengen(s, *engster->freibord, 0, 2, z);
      s += " m am Schacht ";
      WortlautAnhaengen(s, engster->schacht->schacht);
      s += ')';
    }
    s += '.';
  } else {
    s += "Der Überstaunachweis ist nicht erbracht: ";
    if (!geflutet.empty()) {
      s += "überflutet " + geflutet + " (zusammen ";
      // The engine reports the volumes in whole m³: less than half of
      // one each reads 0.
      if (volumen < 0.5L) {
        s += "weniger als 1";
      } else {
        ZahlAnhaengen(s, volumen, 0, 0, z);
      }
      s += " m³)";
    }
    if (!knapp.empty()) {
      if (!geflutet.empty()) s += "; ";
      s += "Freibord unter ";
      ZahlAnhaengen(s, grenze, 0, 2, z);
      s += " m: " + knapp;
    }
    s += '.';
  }
  s += "</p>\n<p>Kontinuitätsfehler: Oberflächenabfluss ";
  auto prozent = [&s, z](const std::optional<long double>& x) {
    if (x) {
      ZahlAnhaengen(s, *x, 0, 3, z);
      s += " %";
    } else {
      s += "nicht berichtet";
    }
  };
  prozent(b.kontinuitaetOberflaeche);
  s += ", Abflussberechnung ";
  prozent(b.kontinuitaetsfehler);
  s += "; gerechnet mit ";
  WortlautAnhaengen(s, SwmmVersion(b));
  s += ".</p>\n";
}

}  // namespace

void KapitelUeberstau(std::string& s, const Satz& satz) {
  const SwmmNachpruefung& n = *satz.kopf.swmm;
  const std::vector<SwmmSchachtbefund> befunde =
      SwmmSchaechteBeurteilen(*n.modell, *n.bericht, satz.regeln.freibord);
  RegenAnhaengen(s, satz);
  SchaechteAnhaengen(s, satz, befunde);
  ErgebnisAnhaengen(s, satz, befunde);
  HauptstrangAnhaengen(s, satz, befunde);
}

}  // namespace kanalnetz::plan
