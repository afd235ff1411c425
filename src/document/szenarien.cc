#include <algorithm>
#include <cmath>

#include "document/kapitel.h"
#include "drawing/xmltext.h"
#include "network/netz.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// The marks of the scenarios in the chart, in their order.
struct Marke {
  const char* farbe;
  const char* form;  // "kreis", "quadrat", "dreieck", "raute"
};
constexpr Marke Marken[] = {{"#1f5fa8", "kreis"}, {"#d07a00", "quadrat"}, {"#2e8b3a", "dreieck"},
                            {"#b0202a", "raute"}, {"#6a3d9a", "kreis"},   {"#444444", "quadrat"}};

void MarkeAnhaengen(std::string& s, const Marke& m, long double x, long double y) {
  auto zahl = [&s](long double v) { FestAnhaengen(s, v, 0, 1); };
  const std::string form = m.form;
  if (form == "kreis") {
    s += "<circle cx=\"";
    zahl(x);
    s += "\" cy=\"";
    zahl(y);
    s += "\" r=\"4\"";
  } else if (form == "quadrat") {
    s += "<rect x=\"";
    zahl(x - 3.5L);
    s += "\" y=\"";
    zahl(y - 3.5L);
    s += "\" width=\"7\" height=\"7\"";
  } else {
    s += "<polygon points=\"";
    if (form == "dreieck") {
      zahl(x);
      s += ',';
      zahl(y - 4.5L);
      s += ' ';
      zahl(x + 4.5L);
      s += ',';
      zahl(y + 3.5L);
      s += ' ';
      zahl(x - 4.5L);
      s += ',';
      zahl(y + 3.5L);
    } else {
      zahl(x);
      s += ',';
      zahl(y - 5);
      s += ' ';
      zahl(x + 5);
      s += ',';
      zahl(y);
      s += ' ';
      zahl(x);
      s += ',';
      zahl(y + 5);
      s += ' ';
      zahl(x - 5);
      s += ',';
      zahl(y);
    }
    s += "\"";
  }
  s += " fill=\"";
  s += m.farbe;
  s += "\"/>\n";
}

// Up to this many reaches in one chart, as the utilisation chart has them.
constexpr std::size_t ReihenJeBild = 25;

// The charts: per reach a row, one mark per scenario at its Qg/Qv (the
// scale to `groesste`), the lines at 0.9 and 1.0; the scenarios' titles
// and the numbers with the decimal sign `z`.
void BilderAnhaengen(std::string& t, const entwurf::Szenariovergleich& v,
                     const std::vector<std::string>& titel, long double groesste, char z) {
  const std::vector<entwurf::Vergleichszeile>& erste = v.zeilen;
  auto linie = [&t](long double x1, long double y1, long double x2, long double y2,
                    std::string_view attribute) {
    t += "<line x1=\"";
    FestAnhaengen(t, x1, 0, 1);
    t += "\" y1=\"";
    FestAnhaengen(t, y1, 0, 1);
    t += "\" x2=\"";
    FestAnhaengen(t, x2, 0, 1);
    t += "\" y2=\"";
    FestAnhaengen(t, y2, 0, 1);
    t += "\" ";
    t += attribute;
    t += "/>\n";
  };
  auto textAuf = [&t](long double x, long double y, std::string_view anker) {
    t += "<text x=\"";
    FestAnhaengen(t, x, 0, 1);
    t += "\" y=\"";
    FestAnhaengen(t, y, 0, 1);
    t += '"';
    if (!anker.empty()) {
      t += " text-anchor=\"";
      t += anker;
      t += '"';
    }
    t += '>';
  };
  const long double bis = std::ceil(groesste * 10) / 10;
  constexpr long double Links = 70, Rechts = 960, Oben = 40, Zeile = 18;
  for (std::size_t ab = 0; ab < erste.size(); ab += ReihenJeBild) {
    const std::size_t n = std::min(ReihenJeBild, erste.size() - ab);
    const long double unten = Oben + Zeile * static_cast<long double>(n);
    auto x = [&](long double grad) { return Links + (Rechts - Links) * grad / bis; };
    t += "<div class=\"bild\">\n<svg class=\"auslastung\" xmlns=\"http://www.w3.org/2000/svg\" "
         "viewBox=\"0 0 1000 ";
    FestAnhaengen(t, unten + 40, 0, 0);
    t += "\" role=\"img\" aria-label=\"Qg/Qv je Kanal und Szenario\" font-family=\"DejaVu Sans, "
         "sans-serif\" font-size=\"12\">\n";
    // The legend.
    long double lx = Links;
    for (std::size_t i = 0; i < titel.size(); ++i) {
      MarkeAnhaengen(t, Marken[i % std::size(Marken)], lx + 5, 16);
      textAuf(lx + 14, 20, {});
      XmlTextAnhaengen(t, titel[i]);
      t += "</text>\n";
      lx += 30 + 7.5L * static_cast<long double>(Zeichenzahl(titel[i]));
    }
    linie(x(0.9L), Oben - 6, x(0.9L), unten, "stroke=\"#888\" stroke-dasharray=\"4 3\"");
    linie(x(1.0L), Oben - 6, x(1.0L), unten, "stroke=\"#c00000\" stroke-width=\"1.2\"");
    for (std::size_t r = 0; r < n; ++r) {
      const std::size_t k = ab + r;
      const long double y = Oben + Zeile * (static_cast<long double>(r) + 0.5L);
      textAuf(Links - 8, y + 4, "end");
      GanzAnhaengen(t, erste[k].kanal);
      t += "</text>\n";
      linie(Links, y, Rechts, y, "stroke=\"#e0e0e0\"");
      for (std::size_t i = 0; i < erste[k].werte.size(); ++i)
        MarkeAnhaengen(t, Marken[i % std::size(Marken)], x(erste[k].werte[i].grad), y);
    }
    // The axis with its ticks every 0.1 (every 0.5 beyond 2).
    const long double schritt = bis > 2 ? 0.5L : 0.1L;
    linie(Links, unten, Rechts, unten, "stroke=\"#000\"");
    for (long double wert = 0; wert <= bis + 1e-9L; wert += schritt) {
      textAuf(x(wert), unten + 16, "middle");
      ZahlAnhaengen(t, wert, 0, 1, z);
      t += "</text>\n";
    }
    textAuf(Rechts, unten + 34, "end");
    t += "Qg/Qv [–]</text>\n</svg>\n";
    // Its caption stays with it, on the page where it stands.
    t += "<p class=\"legende\">Bild: Qg/Qv je Kanal (Zeilen, Kanäle ";
    GanzAnhaengen(t, erste[ab].kanal);
    t += " bis ";
    GanzAnhaengen(t, erste[ab + n - 1].kanal);
    t += ") und Szenario (Marken); gestrichelt ";
    ZahlAnhaengen(t, 0.9L, 0, 1, z);
    t += ", rot ";
    ZahlAnhaengen(t, 1.0L, 0, 1, z);
    t += " (voll).</p>\n</div>\n";
  }
}

}  // namespace

std::string Szenariotitel::Text(const Zahlform& form) const {
  std::string text = groesse + " = ";
  ZahlAnhaengen(text, wert, form.dezimalzeichen);
  text += einheit;
  return text;
}

void KapitelSzenarien(std::string& s, const Satz& satz) {
  const std::vector<Szenariospalte>& spalten = *satz.kopf.szenarien;
  const Register* projekt = satz.kopf.namen;
  const Register* namen = projekt && !projekt->kanaele.empty() ? projekt : nullptr;
  const Zahlform& form = satz.form();
  const char z = form.dezimalzeichen;
  // Every number for people in the form; the charts' coordinates with the
  // point.
  std::vector<std::string> titel;
  for (const Szenariospalte& sp : spalten) titel.push_back(sp.titel.Text(form));
  if (satz.projekt.fliesszeit)
    s += "<p>Jedes Szenario rechnet jeden Kanal in Fließrichtung aus seinen gespeicherten "
         "Eingaben neu, mit dem Fließzeitverfahren des Entwurfs und der Regenreihe aus "
         "KOSTRA-DWD einer anderen Wiederkehrzeit T (dieselbe Anlaufzeit). Die gelegten Rohre "
         "bleiben, also auch die Fließzeit tf und die Regendauer D jedes Kanals; es ändert sich "
         "die Regenspende r(D, T) und mit ihr der Regenabfluss. Es ist keine Simulation des "
         "Ereignisses: Rückstau und Überstau zeigt erst die hydrodynamische Nachprüfung. "
         "Überlastete Werte (Qg/Qv über 1) sind markiert.</p>\n";
  else
    s += "<p>Jedes Szenario rechnet jeden Kanal in Fließrichtung aus seinen gespeicherten "
         "Eingaben neu, mit dem Zeitbeiwertverfahren des Entwurfs und einem anderen r15 oder n "
         "(bei einer Wiederkehrzeit T aus KOSTRA-DWD die Regenspende dieser Wiederkehrzeit und "
         "n = 1 für alle Klassen, damit sie nicht doppelt zählt). Es ist keine Simulation des "
         "Ereignisses: Rückstau und Überstau zeigt erst die hydrodynamische Nachprüfung. "
         "Überlastete Werte (Qg/Qv über 1) sind markiert.</p>\n";
  if (spalten.empty()) return;
  const std::vector<entwurf::Szenarioabfluss>& erste = spalten.front().kanaele;
  satz.WertetabelleOeffnen(s, 0, "Qgesamt und Qg/Qv je Szenario");
  s += "<tr><th>Kan.</th>";
  if (namen) s += "<th>Haltung</th>";
  for (const std::string& t : titel) {
    s += "<th colspan=\"2\">";
    XmlTextAnhaengen(s, t);
    s += "</th>";
  }
  s += "<th>erstmals überlastet</th></tr>\n<tr class=\"einheit\"><th></th>";
  if (namen) s += "<th></th>";
  for (std::size_t i = 0; i < spalten.size(); ++i) s += "<th>Qgesamt [l/s]</th><th>Qg/Qv [–]</th>";
  s += "<th></th></tr>\n</thead>\n<tbody>\n";
  const entwurf::Szenariovergleich v = Vergleich(spalten);
  for (const entwurf::Vergleichszeile& zeile : v.zeilen) {
    const int kanal = zeile.kanal;
    s += "<tr><td>";
    GanzAnhaengen(s, kanal);
    s += "</td>";
    if (namen) {
      s += "<td class=\"name\">";
      if (const Haltungsangaben* h = namen->Kanal(kanal)) WortlautAnhaengen(s, h->haltung);
      s += "</td>";
    }
    for (const entwurf::Vergleichswert& w : zeile.werte) {
      s += w.ueberlastet ? "<td class=\"ueber\">" : "<td>";
      ZahlAnhaengen(s, w.qgesamt * Tausend, 0, 2, z);
      s += w.ueberlastet ? "</td><td class=\"ueber\">" : "</td><td>";
      ZahlAnhaengen(s, w.grad, 0, 3, z);
      s += w.ueberlastet ? " !</td>" : "</td>";
    }
    s += "<td class=\"name\">";
    XmlTextAnhaengen(
        s, zeile.erstmals < 0 ? std::string("–") : titel[static_cast<std::size_t>(zeile.erstmals)]);
    s += "</td></tr>\n";
  }
  s += "</tbody>\n</table>\n</div>\n<ul>\n";
  for (std::size_t i = 0; i < spalten.size(); ++i) {
    s += "<li>";
    XmlTextAnhaengen(s, titel[i]);
    s += ": ";
    const std::vector<int>& ueberlastet = v.ueberlastet[i];
    if (ueberlastet.empty()) {
      s += "keiner von ";
      GanzAnhaengen(s, static_cast<long long>(erste.size()));
      s += " Kanälen überlastet.";
    } else {
      GanzAnhaengen(s, static_cast<long long>(ueberlastet.size()));
      s += " von ";
      GanzAnhaengen(s, static_cast<long long>(erste.size()));
      s += " Kanälen überlastet: ";
      KanallisteAnhaengen(s, ueberlastet);
      s += ".";
    }
    s += "</li>\n";
  }
  s += "</ul>\n";
  // The scale runs to at least 1.2.
  BilderAnhaengen(s, v, titel, std::max(1.2L, v.groesste), z);
}

entwurf::Szenariovergleich Vergleich(const std::vector<Szenariospalte>& spalten) {
  std::vector<std::vector<entwurf::Szenarioabfluss>> szenarien;
  for (const Szenariospalte& sp : spalten) szenarien.push_back(sp.kanaele);
  return entwurf::SzenarienVergleichen(szenarien);
}

}  // namespace kanalnetz::plan
