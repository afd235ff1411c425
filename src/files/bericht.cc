// The print report: four tables, one row per reach, each table on a page of
// its own for a line printer.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "console/fehler.h"
#include "files/arbeitsdateien.h"
#include "files/dateisystem.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz {

namespace {


// The rows are appended field by field to the report itself: a report of
// 200 reaches holds some 3,000 numbers, and none of them needs a text of its
// own.

// Geometry, areas and inhabitants.
void Zeile1(std::string& aus, int i, const Kanal& k) {
  GanzAnhaengen(aus, i, 3);
  FestAnhaengen(aus, k.Laenge, 8, 1);
  FestAnhaengen(aus, k.l_ges, 8, 1);
  FestAnhaengen(aus, k.Fl2, 6, 2);
  FestAnhaengen(aus, k.Fl3, 6, 2);
  FestAnhaengen(aus, k.Fl4, 6, 2);
  FestAnhaengen(aus, Gemischt(k, Psi), 6, 2);
  FestAnhaengen(aus, k.EW, 6, 0);
  FestAnhaengen(aus, k.EWges, 7, 0);
  GanzAnhaengen(aus, k.Zufluss[1], 4);
  aus += ',';
  GanzAnhaengen(aus, k.Zufluss[2], 3);
  aus += ',';
  GanzAnhaengen(aus, k.Zufluss[3], 3);
}

// Flows in l/s.
void Zeile2(std::string& aus, int i, const Kanal& k) {
  FestAnhaengen(aus, k.Qsh * Tausend, 6, 2);
  FestAnhaengen(aus, k.Qsh_ges * Tausend, 8, 2);
  FestAnhaengen(aus, k.Qsg * Tausend, 8, 2);
  FestAnhaengen(aus, k.Qsg_ges * Tausend, 8, 2);
  FestAnhaengen(aus, k.Qtr * Tausend, 8, 2);
  FestAnhaengen(aus, Gemischt(k, Phi), 7, 3);
  FestAnhaengen(aus, k.Qr * Tausend, 8, 2);
  FestAnhaengen(aus, k.Qr_ges * Tausend, 9, 2);
  FestAnhaengen(aus, k.maxQr * Tausend, 9, 2);
  GanzAnhaengen(aus, i, 4);
}

// Pipe and dry weather: l/s, mm, per mille, m/s.
void Zeile3(std::string& aus, int i, const Kanal& k) {
  FestAnhaengen(aus, k.Qgesamt * Tausend, 7, 2);
  FestAnhaengen(aus, k.kb * Tausend, 5, 1);
  FestAnhaengen(aus, k.Js * Tausend, 7, 1);
  FestAnhaengen(aus, k.DN * Tausend, 6, 0);
  FestAnhaengen(aus, k.Qvoll * Tausend, 7, 0);
  FestAnhaengen(aus, k.vvoll, 7, 2);
  FestAnhaengen(aus, Auslastung(k.Qtr, k.Qvoll), 8, 3);
  FestAnhaengen(aus, k.htr * Tausend, 5, 0);
  FestAnhaengen(aus, k.vtr, 6, 2);
  GanzAnhaengen(aus, i, 4);
}

// Design flow and levels. The pipe levels are the top of the pipe: the
// invert lies DN below, the trench depth is ground level minus invert.
void Zeile4(std::string& aus, int i, const Kanal& k) {
  FestAnhaengen(aus, Auslastung(k.Qgesamt, k.Qvoll), 5, 3);
  FestAnhaengen(aus, k.hges * Tausend, 6, 0);
  FestAnhaengen(aus, k.vges, 7, 2);
  FestAnhaengen(aus, k.Gel_o, 7, 2);
  FestAnhaengen(aus, k.Gel_u, 7, 2);
  FestAnhaengen(aus, Grabentiefe(k.Gel_o, k.Rohr_o, k.DN), 7, 2);
  FestAnhaengen(aus, Grabentiefe(k.Gel_u, k.Rohr_u, k.DN), 7, 2);
  FestAnhaengen(aus, Sohlhoehe(k.Rohr_o, k.DN), 7, 2);
  FestAnhaengen(aus, Sohlhoehe(k.Rohr_u, k.DN), 7, 2);
  GanzAnhaengen(aus, i, 4);
}

struct Tabelle {
  const char* kopf;
  void (*zeile)(std::string&, int, const Kanal&);
};

constexpr Tabelle Tabellen[] = {
    {"Kan. Laenge  l_ges.  Fl.2  Fl.3  Fl.4  Psi    EW   EWges  Zufluesse", Zeile1},
    {"  Qsh   Qsh.ges   Qsg   Qsg.ges   Qtr    Phi     Qr     Qr.ges   maxQr  Kan.", Zeile2},
    {"Qgesamt  kb     Js    DN   Qvoll  vvoll  Qtr/Qv  htr  vtr  Kan.", Zeile3},
    {"Qg/Qv  hges  vges   Gel_o  Gel_u Grbt_o Grbt_u Sohl_o Sohl_u Kan.", Zeile4},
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

long double Grabentiefe(const Float48& gelaende, const Float48& rohr, const Float48& dn) {
  return (gelaende.wert() - rohr.wert()) + dn.wert();  // in the order of the report
}

// Bytes of one reach in the four tables with their line ends (the fields
// at their least width, a block's empty line), and of the heads: reserved
// at once, so the report grows only where numbers run wider.
constexpr std::size_t BytesJeKanal = (68 + 75 + 62 + 64) + 4 * (2 + 2);
constexpr std::size_t BytesKoepfe = 4 * (80 + 2 + 3);

std::string BerichtInhalt() {
  std::string text;
  text.reserve(BytesKoepfe + BytesJeKanal * static_cast<std::size_t>(
                                                std::clamp<int>(AnzahlKanaele, 0, MaxKanaele)));
  bool erste = true;
  for (const Tabelle& tabelle : Tabellen) {
    if (!erste) {
      text += '\f';
      text += Zeilenende;
    }
    erste = false;
    text += tabelle.kopf;
    text += Zeilenende;
    for (int i = 1; i <= AnzahlKanaele && i <= MaxKanaele; ++i) {
      const Kanal& k = Kanaele(i);
      // A block of reaches begins at every reach that does not continue
      // exactly one reach above it.
      if (k.AnzZufluesse != 1) text += Zeilenende;
      tabelle.zeile(text, i, k);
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
  bericht.push_back({Arbeitsdatei + ".TXT", BerichtInhalt()});
  if (int nr = DateienErsetzen(std::move(bericht))) MeldeFehler(nr);
}

}  // namespace kanalnetz
