#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "document/kapitel.h"
#include "drawing/xmltext.h"
#include "files/arbeitsdateien.h"
#include "files/felder.h"
#include "network/netz.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// A column of the document's tables: its short head and the field it shows
// (unit and decimals stand in the field list). The inflows share one column.
struct Spalte {
  const char* kopf;
  Feld feld;
};

constexpr Spalte Kanalspalte = {"Kan.", Feld::Kanal};
constexpr Spalte Tabelle1[] = {
    Kanalspalte,         {"Länge", Feld::Laenge}, {"l_ges", Feld::l_ges},       {"Fl.2", Feld::Fl2},
    {"Fl.3", Feld::Fl3}, {"Fl.4", Feld::Fl4},     {"Psi", Feld::Psi},           {"A_u", Feld::Au},
    {"EW", Feld::EW},    {"EWges", Feld::EWges},  {"Zuflüsse", Feld::Zufluss1},
};
constexpr Spalte Tabelle2[] = {
    Kanalspalte,
    {"Qsh", Feld::Qsh},
    {"Qsh.ges", Feld::Qsh_ges},
    {"Qsg", Feld::Qsg},
    {"Qsg.ges", Feld::Qsg_ges},
    {"Qtr", Feld::Qtr},
    {"Phi", Feld::Phi},
    {"Qr", Feld::Qr},
    {"Qr.ges", Feld::Qr_ges},
    {"maxQr", Feld::maxQr},
};
constexpr Spalte Tabelle3[] = {
    Kanalspalte,        {"Qgesamt", Feld::Qgesamt}, {"kb", Feld::kb},       {"Js", Feld::Js},
    {"DN", Feld::DN},   {"Qvoll", Feld::Qvoll},     {"vvoll", Feld::vvoll}, {"Qtr/Qv", Feld::QtrQv},
    {"htr", Feld::htr}, {"htr/d", Feld::htrD},      {"vtr", Feld::vtr},
};
constexpr Spalte Tabelle4[] = {
    Kanalspalte,
    {"Qg/Qv", Feld::QgQv},
    {"hges", Feld::hges},
    {"hges/d", Feld::hgesD},
    {"vges", Feld::vges},
    {"Gel_o", Feld::Gel_o},
    {"Gel_u", Feld::Gel_u},
    {"Scheitel_o", Feld::Rohr_o},
    {"Scheitel_u", Feld::Rohr_u},
    {"Überd._o", Feld::Ueberdeckung_o},
    {"Überd._u", Feld::Ueberdeckung_u},
    {"Grbt_o", Feld::Grbt_o},
    {"Grbt_u", Feld::Grbt_u},
    {"Sohl_o", Feld::Sohl_o},
    {"Sohl_u", Feld::Sohl_u},
};

// The value of a column: the field at its decimals, with the decimal sign
// `z`; the inflows as the numbers named, apart by ", ", and "–" for none (a
// count outside 0 to 3, which only a damaged file holds, as the three
// slots).
void WertAnhaengen(std::string& aus, const Spalte& spalte, const Projekt& p, int i, const Kanal& k,
                   char z) {
  if (spalte.feld != Feld::Zufluss1) {
    FeldAnhaengen(aus, Angaben(spalte.feld), p, i, k, 0, z);
    return;
  }
  if (k.AnzZufluesse == 0) {
    aus += "–";
    return;
  }
  const int genannt = k.AnzZufluesse >= 1 && k.AnzZufluesse <= 3 ? k.AnzZufluesse : 3;
  constexpr Feld Plaetze[] = {Feld::Zufluss1, Feld::Zufluss2, Feld::Zufluss3};
  for (int j = 0; j < genannt; ++j) {
    if (j > 0) aus += ", ";
    FeldAnhaengen(aus, Angaben(Plaetze[j]), p, i, k);
  }
}

// The columns whose sum over the reaches means something: the own lengths,
// areas and inhabitants, the own waste water and storm runoff.
bool Summierbar(Feld f) {
  return f == Feld::Laenge || f == Feld::Fl2 || f == Feld::Fl3 || f == Feld::Fl4 || f == Feld::Au ||
         f == Feld::EW || f == Feld::Qsh || f == Feld::Qsg || f == Feld::Qr;
}

// The sum of a column as its cells show it, so that the row adds up to the
// printed values.
long double Spaltensumme(const Projekt& p, const Kanalfeld& f) {
  long double summe = 0.0L;
  for (int i = 1; i <= Kanalzahl(p); ++i) {
    if (!Erfasst(p, i)) continue;
    summe += WieGezeigt(f.wert(p, i, p.Kanaele(i)), std::max(f.stellen, 0));
  }
  return summe;
}

struct Tabelle {
  const char* titel;
  const Spalte* spalten;
  std::size_t anzahl;
  const char* legende;
  bool auslaesse = false;  // closes with the design flow at every outlet
};

const Tabelle Tabellen[] = {
    {"Geometrie, Flächen und Einwohner", Tabelle1, std::size(Tabelle1),
     "Länge des Kanals, l_ges Gesamtlänge mit allen Zuflüssen; Fl.2 bis Fl.4 eigene Flächen der "
     "Bebauungsklassen II bis IV; Psi Abflussbeiwert, nach den eigenen Flächen gewichtet; A_u "
     "undurchlässige Fläche der eigenen Flächen (Summe Psi × Fläche der Klassen); EW "
     "Einwohner der eigenen Fläche, EWges mit allen Zuflüssen; Zuflüsse: die Nummern der "
     "zufließenden Kanäle (–: kein Zufluss). Die Summe gilt den eigenen Längen, Flächen und "
     "Einwohnern aller Kanäle."},
    {"Abflüsse", Tabelle2, std::size(Tabelle2),
     "Qsh häusliches, Qsg gewerbliches Schmutzwasser der eigenen Fläche, .ges mit allen "
     "Zuflüssen; Qtr Trockenwetterabfluss; Phi Zeitbeiwert nach Reinhold, nach den eigenen "
     "Flächen gewichtet; Qr Regenabfluss der eigenen Fläche, Qr.ges mit allen Zuflüssen; maxQr "
     "maßgebender Regenabfluss (Qr.ges × Phi). Die Summe gilt den eigenen Abflüssen aller "
     "Kanäle."},
    {"Rohr und Trockenwetterabfluss", Tabelle3, std::size(Tabelle3),
     "Qgesamt Bemessungsabfluss (Qtr + maxQr); kb betriebliche Rauheit; Js Sohlgefälle; DN "
     "Nennweite; Qvoll und vvoll bei Vollfüllung; Qtr/Qv Verhältnis von Trockenwetterabfluss "
     "und Vollfüllung; htr und vtr Wassertiefe und Geschwindigkeit bei Trockenwetter, htr/d "
     "Füllungsgrad (Wassertiefe durch Nennweite). Unter "
     "der Tabelle der Bemessungsabfluss an jedem Auslass, das Ergebnis des Netzes.",
     true},
    {"Bemessungsabfluss und Höhen", Tabelle4, std::size(Tabelle4),
     "Qg/Qv Auslastung (Qgesamt/Qvoll); hges und vges Wassertiefe und Geschwindigkeit bei "
     "Qgesamt, hges/d Füllungsgrad; Gel Geländehöhe, Scheitel Rohrscheitelhöhe, Überd. "
     "Überdeckung (Gelände bis Rohrscheitel), Grbt Grabentiefe (Gelände bis Sohle), Sohl "
     "Sohlhöhe, jeweils am oberen (_o) und unteren (_u) Ende."},
};
static_assert(std::size(Tabellen) == Berechnungstabellen);

// The names of a project stand beside the reach number: its designation in
// every table, its manholes in the first, and there its material where the
// project names one for any reach (the ISYBAU code of the design table or
// the import).
struct Namensspalten {
  const Register* namen = nullptr;
  bool schaechte = false;
  bool material = false;
  std::size_t anzahl() const { return namen ? 1 + (schaechte ? 1 : 0) + (material ? 1 : 0) : 0; }
};

void NamenAnhaengen(std::string& s, const Namensspalten& n, int i) {
  if (!n.namen) return;
  const Haltungsangaben* h = n.namen->Kanal(i);
  s += "<td class=\"name\">";
  if (h) WortlautAnhaengen(s, h->haltung);
  s += "</td>";
  if (!n.schaechte) return;
  s += "<td class=\"name\">";
  if (h && !h->schachtOben.empty() && !h->schachtUnten.empty()) {
    WortlautAnhaengen(s, h->schachtOben);
    s += " – ";
    WortlautAnhaengen(s, h->schachtUnten);
  }
  s += "</td>";
  if (!n.material) return;
  s += "<td class=\"name\">";
  if (h) WortlautAnhaengen(s, h->material);
  s += "</td>";
}

// Whether any reach the register names has a material.
bool MitMaterial(const Register& r) {
  return std::any_of(r.kanaele.begin(), r.kanaele.end(),
                     [](const auto& k) { return !k.second.material.empty(); });
}

// The legend's line of the materials: each code the table shows with its
// meaning, in the order of the material list.
std::string Materiallegende(const Register& r) {
  std::string text;
  for (const Material& m : Materialien()) {
    const bool gezeigt = std::any_of(r.kanaele.begin(), r.kanaele.end(),
                                     [&](const auto& k) { return k.second.material == m.code; });
    if (!gezeigt) continue;
    text += text.empty() ? " Material (ISYBAU): " : ", ";
    text += std::string(m.code) + " " + std::string(m.bedeutung);
  }
  return text.empty() ? text : text + ".";
}

// The head of a table: the columns' names, then their units in the
// document's form.
void KopfzeilenAnhaengen(std::string& s, const Tabelle& t, const Namensspalten& n,
                         const Zahlform& form) {
  s += "<thead>\n<tr>";
  for (std::size_t c = 0; c < t.anzahl; ++c) {
    s += "<th>";
    XmlTextAnhaengen(s, t.spalten[c].kopf);
    s += "</th>";
    if (c == 0 && n.namen) {
      s += n.schaechte ? "<th>Haltung</th><th>Schächte</th>" : "<th>Haltung</th>";
      if (n.material) s += "<th>Material</th>";
    }
  }
  s += "</tr>\n<tr class=\"einheit\">";
  for (std::size_t c = 0; c < t.anzahl; ++c) {
    if (c == 1)
      for (std::size_t e = 0; e < n.anzahl(); ++e) s += "<th></th>";
    std::string_view e = Angaben(t.spalten[c].feld).einheit;
    s += "<th>";
    if (!e.empty()) {
      s += '[';
      std::string einheit;
      EinheitAnhaengen(einheit, e, form);
      XmlTextAnhaengen(s, einheit);
      s += ']';
    }
    s += "</th>";
  }
  s += "</tr>\n</thead>\n";
}

// The chapter's table `nummer` (from 0), its numbers in the document's form.
void TabelleHtml(std::string& s, const Satz& satz, int nummer, const Namensspalten& n,
                 bool& leereGesehen, bool& ueberlastetGesehen) {
  const Projekt& p = satz.projekt;
  const Tabelle& t = Tabellen[nummer];
  const Zahlform& form = satz.form();
  const char z = form.dezimalzeichen;
  s += "<table class=\"werte\">\n<caption>";
  satz.TabellentitelAnhaengen(s, nummer, t.titel);
  s += "</caption>\n";
  KopfzeilenAnhaengen(s, t, n, form);
  s += "<tbody>\n";
  for (int i = 1; i <= Kanalzahl(p); ++i) {
    const Kanal& k = p.Kanaele(i);
    const char* klassen[2];
    std::size_t anzahl = 0;
    // A block of the print report begins at a reach without or with several
    // inflows; the row is set off by a line.
    if (k.AnzZufluesse != 1 && i > 1) klassen[anzahl++] = "block";
    if (!Erfasst(p, i)) {
      klassen[anzahl++] = "leer";
      leereGesehen = true;
    } else if (Ueberlastet(k)) {
      klassen[anzahl++] = "ueberlastet";
      ueberlastetGesehen = true;
    }
    s += "<tr";
    if (anzahl > 0) {
      s += " class=\"";
      for (std::size_t j = 0; j < anzahl; ++j) {
        if (j > 0) s += ' ';
        s += klassen[j];
      }
      s += '"';
    }
    s += '>';
    for (std::size_t c = 0; c < t.anzahl; ++c) {
      s += "<td>";
      WertAnhaengen(s, t.spalten[c], p, i, k, z);
      s += "</td>";
      if (c == 0) NamenAnhaengen(s, n, i);
    }
    s += "</tr>\n";
  }
  s += "</tbody>\n";
  // The sums where a sum means something; the outlets' design flows.
  bool summe = false;
  for (std::size_t c = 0; c < t.anzahl; ++c) summe = summe || Summierbar(t.spalten[c].feld);
  const std::vector<int> auslaesse = t.auslaesse ? Auslaesse(p) : std::vector<int>{};
  if (summe || !auslaesse.empty()) {
    s += "<tfoot>\n";
    if (summe) {
      s += "<tr class=\"summe\"><td>Summe</td>";
      for (std::size_t e = 0; e < n.anzahl(); ++e) s += "<td></td>";
      for (std::size_t c = 1; c < t.anzahl; ++c) {
        s += "<td>";
        const Kanalfeld& f = Angaben(t.spalten[c].feld);
        if (Summierbar(f.art)) ZahlAnhaengen(s, Spaltensumme(p, f), 0, std::max(f.stellen, 0), z);
        s += "</td>";
      }
      s += "</tr>\n";
    }
    for (int a : auslaesse) {
      s += "<tr class=\"summe\"><td>Auslass ";
      GanzAnhaengen(s, a);
      s += "</td>";
      for (std::size_t e = 0; e < n.anzahl(); ++e) s += "<td></td>";
      for (std::size_t c = 1; c < t.anzahl; ++c) {
        s += "<td>";
        if (t.spalten[c].feld == Feld::Qgesamt)
          FeldAnhaengen(s, Angaben(Feld::Qgesamt), p, a, p.Kanaele(a), 0, z);
        s += "</td>";
      }
      s += "</tr>\n";
    }
    s += "</tfoot>\n";
  }
  s += "</table>\n";
}

}  // namespace

void KapitelTabellen(std::string& s, const Satz& satz) {
  const Projekt& p = satz.projekt;
  const Register* namen = satz.kopf.namen;
  const bool mitNamen = namen && !namen->kanaele.empty();
  for (int nummer = 0; nummer < Berechnungstabellen; ++nummer) {
    const Tabelle& t = Tabellen[nummer];
    bool leere = false, ueberlastet = false;
    // Short tables share a page, each kept whole; long ones run on. The
    // chapter's head stays with its first.
    s += Kanalzahl(p) <= 25 ? "<div class=\"tabelle kurz\">\n" : "<div class=\"tabelle\">\n";
    if (nummer == 0) satz.KopfAnhaengen(s);
    const bool material = mitNamen && nummer == 0 && MitMaterial(*namen);
    TabelleHtml(s, satz, nummer, {mitNamen ? namen : nullptr, mitNamen && nummer == 0, material},
                leere, ueberlastet);
    std::string legende = t.legende;
    if (mitNamen && nummer == 0)
      legende += " Haltung: die Bezeichnung des Kanals; Schächte: oberer – unterer Schacht.";
    if (material) legende += Materiallegende(*namen);
    if (ueberlastet)
      legende += " Rot hinterlegt und mit „!“ markiert: überlastet (Qgesamt über Qvoll).";
    if (leere) legende += " Grau: Kanalnummer bei der Eingabe übersprungen (nicht erfasst).";
    legende +=
        " Ein Strich über einer Zeile beginnt einen Block: ein Kanal ohne oder mit "
        "mehreren Zuflüssen.";
    s += "<p class=\"legende\">";
    XmlTextAnhaengen(s, legende);
    s += "</p>\n</div>\n";
  }
}

}  // namespace kanalnetz::plan
