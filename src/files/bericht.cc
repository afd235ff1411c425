// The print report: four tables, one row per reach, each table on a page of
// its own for a line printer.
#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "console/fehler.h"
#include "files/arbeitsdateien.h"
#include "files/dateisystem.h"
#include "files/felder.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz {

namespace {

// The columns of a table of the report: the field and the width the report
// gives it (its decimals stand in the field list); a reach's inflows are
// three fields apart by commas.
struct Berichtsspalte {
  Feld feld;
  int breite;
  bool komma = false;  // a comma before the field
};

// Geometry, areas and inhabitants.
constexpr Berichtsspalte Spalten1[] = {
    {Feld::Kanal, 3},
    {Feld::Laenge, 8},
    {Feld::l_ges, 8},
    {Feld::Fl2, 6},
    {Feld::Fl3, 6},
    {Feld::Fl4, 6},
    {Feld::Psi, 6},
    {Feld::EW, 6},
    {Feld::EWges, 7},
    {Feld::Zufluss1, 4},
    {Feld::Zufluss2, 3, true},
    {Feld::Zufluss3, 3, true},
};
// Flows in l/s.
constexpr Berichtsspalte Spalten2[] = {
    {Feld::Qsh, 6}, {Feld::Qsh_ges, 8}, {Feld::Qsg, 8},    {Feld::Qsg_ges, 8}, {Feld::Qtr, 8},
    {Feld::Phi, 7}, {Feld::Qr, 8},      {Feld::Qr_ges, 9}, {Feld::maxQr, 9},   {Feld::Kanal, 4},
};
// Pipe and dry weather: l/s, mm, per mille, m/s.
constexpr Berichtsspalte Spalten3[] = {
    {Feld::Qgesamt, 7}, {Feld::kb, 5},    {Feld::Js, 7},  {Feld::DN, 6},  {Feld::Qvoll, 7},
    {Feld::vvoll, 7},   {Feld::QtrQv, 8}, {Feld::htr, 5}, {Feld::vtr, 6}, {Feld::Kanal, 4},
};
// Design flow and levels. The pipe levels are the top of the pipe: the
// invert lies DN below, the trench depth is ground level minus invert.
constexpr Berichtsspalte Spalten4[] = {
    {Feld::QgQv, 5},   {Feld::hges, 6},   {Feld::vges, 7},   {Feld::Gel_o, 7},  {Feld::Gel_u, 7},
    {Feld::Grbt_o, 7}, {Feld::Grbt_u, 7}, {Feld::Sohl_o, 7}, {Feld::Sohl_u, 7}, {Feld::Kanal, 4},
};

// A row is appended field by field to the report itself: a report of 200
// reaches holds some 3,000 numbers, and none of them needs a text of its
// own.
void Zeile(std::string& aus, std::span<const Berichtsspalte> spalten, const Projekt& p, int i,
           const Kanal& k) {
  for (const Berichtsspalte& s : spalten) {
    if (s.komma) aus += ',';
    const Kanalfeld& f = Angaben(s.feld);
    if (f.stellen < 0) {
      GanzAnhaengen(aus, static_cast<long long>(f.wert(p, i, k)), s.breite);
    } else {
      FestAnhaengen(aus, f.wert(p, i, k), s.breite, f.berichtStellen);
    }
  }
}

struct Tabelle {
  const char* kopf;
  std::span<const Berichtsspalte> spalten;
};

constexpr Tabelle Tabellen[] = {
    {"Kan. Laenge  l_ges.  Fl.2  Fl.3  Fl.4  Psi    EW   EWges  Zufluesse", Spalten1},
    {"  Qsh   Qsh.ges   Qsg   Qsg.ges   Qtr    Phi     Qr     Qr.ges   maxQr  Kan.", Spalten2},
    {"Qgesamt  kb     Js    DN   Qvoll  vvoll  Qtr/Qv  htr  vtr  Kan.", Spalten3},
    {"Qg/Qv  hges  vges   Gel_o  Gel_u Grbt_o Grbt_u Sohl_o Sohl_u Kan.", Spalten4},
};

}  // namespace

long double Gemischt(const Kanal& k, const std::array<Float48, 5>& wert) {
  long double flaeche = (k.Fl2.wert() + k.Fl3.wert()) + k.Fl4.wert();
  if (flaeche == 0.0L) return 0.0L;
  long double summe = (wert[2].wert() * k.Fl2.wert() + wert[3].wert() * k.Fl3.wert()) +
                      wert[4].wert() * k.Fl4.wert();
  return summe / flaeche;
}

bool Ueberlastet(const Kanal& k) {
  return k.Qgesamt.wert() > k.Qvoll.wert();
}

long double Auslastung(const Float48& q, const Float48& qvoll) {
  if (qvoll.wert() == 0.0L) return 0.0L;
  return q.wert() / qvoll.wert();
}

long double Sohlhoehe(const Float48& rohr, const Float48& dn) {
  return rohr.wert() - dn.wert();
}

long double Ueberdeckung(const Float48& gelaende, const Float48& rohr) {
  return gelaende.wert() - rohr.wert();
}

long double Grabentiefe(const Float48& gelaende, const Float48& rohr, const Float48& dn) {
  return (gelaende.wert() - rohr.wert()) + dn.wert();  // in the order of the report
}

// Bytes of one reach in the four tables with their line ends (the fields
// at their least width, a block's empty line), and of the heads: reserved
// at once, so the report grows only where numbers run wider.
constexpr std::size_t BytesJeKanal = (68 + 75 + 62 + 64) + 4 * (2 + 2);
constexpr std::size_t BytesKoepfe = 4 * (80 + 2 + 3);

std::string BerichtInhalt(const Projekt& p) {
  std::string text;
  text.reserve(BytesKoepfe + BytesJeKanal * static_cast<std::size_t>(
                                                std::clamp<int>(p.AnzahlKanaele, 0, MaxKanaele)));
  bool erste = true;
  for (const Tabelle& tabelle : Tabellen) {
    if (!erste) {
      text += '\f';
      text += Zeilenende;
    }
    erste = false;
    text += tabelle.kopf;
    text += Zeilenende;
    for (int i = 1; i <= p.AnzahlKanaele && i <= MaxKanaele; ++i) {
      const Kanal& k = p.Kanaele(i);
      // A block of reaches begins at every reach that does not continue
      // exactly one reach above it.
      if (k.AnzZufluesse != 1) text += Zeilenende;
      Zeile(text, tabelle.spalten, p, i, k);
      text += Zeilenende;
    }
  }
  return text;
}

void DruckDatei() {
  // Not a dialogue of its own: its line is unchecked, and a failure stops
  // the run at the closing notice.
  SchreibeUngeprueft(Arbeitsdatei + ".TXT wird angelegt." + std::string(Zeilenende));
  std::vector<NeueDatei> bericht;
  bericht.push_back({Arbeitsdatei + ".TXT", BerichtInhalt(Dialogprojekt())});
  if (int nr = DateienErsetzen(std::move(bericht))) MeldeFehler(nr);
}

}  // namespace kanalnetz
