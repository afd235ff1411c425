// The print report: four tables, one row per reach, each table on a page of
// its own for a line printer.
#include <string>

#include "console/fehler.h"
#include "files/arbeitsdateien.h"
#include "files/dateisystem.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz {

namespace {

constexpr long double Tausend = 1000.0L;  // m³/s to l/s, m to mm, m/m to per mille: exact

// Geometry, areas and inhabitants.
std::string Zeile1(int i, const Kanal& k) {
  return Ganz(i, 3) + Fest(k.Laenge, 8, 1) + Fest(k.l_ges, 8, 1) + Fest(k.Fl2, 6, 2) +
         Fest(k.Fl3, 6, 2) + Fest(k.Fl4, 6, 2) + Fest(Gemischt(k, Psi), 6, 2) + Fest(k.EW, 6, 0) +
         Fest(k.EWges, 7, 0) + Ganz(k.Zufluss[1], 4) + "," + Ganz(k.Zufluss[2], 3) + "," +
         Ganz(k.Zufluss[3], 3);
}

// Flows in l/s.
std::string Zeile2(int i, const Kanal& k) {
  return Fest(k.Qsh * Tausend, 6, 2) + Fest(k.Qsh_ges * Tausend, 8, 2) +
         Fest(k.Qsg * Tausend, 8, 2) + Fest(k.Qsg_ges * Tausend, 8, 2) +
         Fest(k.Qtr * Tausend, 8, 2) + Fest(Gemischt(k, Phi), 7, 3) + Fest(k.Qr * Tausend, 8, 2) +
         Fest(k.Qr_ges * Tausend, 9, 2) + Fest(k.maxQr * Tausend, 9, 2) + Ganz(i, 4);
}

// Pipe and dry weather: l/s, mm, per mille, m/s.
std::string Zeile3(int i, const Kanal& k) {
  return Fest(k.Qgesamt * Tausend, 7, 2) + Fest(k.kb * Tausend, 5, 1) + Fest(k.Js * Tausend, 7, 1) +
         Fest(k.DN * Tausend, 6, 0) + Fest(k.Qvoll * Tausend, 7, 0) + Fest(k.vvoll, 7, 2) +
         Fest(Auslastung(k.Qtr, k.Qvoll), 8, 3) + Fest(k.htr * Tausend, 5, 0) + Fest(k.vtr, 6, 2) +
         Ganz(i, 4);
}

// Design flow and levels. The pipe levels are the top of the pipe: the
// invert lies DN below, the trench depth is ground level minus invert.
std::string Zeile4(int i, const Kanal& k) {
  return Fest(Auslastung(k.Qgesamt, k.Qvoll), 5, 3) + Fest(k.hges * Tausend, 6, 0) +
         Fest(k.vges, 7, 2) + Fest(k.Gel_o, 7, 2) + Fest(k.Gel_u, 7, 2) +
         Fest(Grabentiefe(k.Gel_o, k.Rohr_o, k.DN), 7, 2) +
         Fest(Grabentiefe(k.Gel_u, k.Rohr_u, k.DN), 7, 2) + Fest(Sohlhoehe(k.Rohr_o, k.DN), 7, 2) +
         Fest(Sohlhoehe(k.Rohr_u, k.DN), 7, 2) + Ganz(i, 4);
}

struct Tabelle {
  const char* kopf;
  std::string (*zeile)(int, const Kanal&);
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

std::string BerichtInhalt() {
  std::string text;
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
      text += tabelle.zeile(i, k);
      text += Zeilenende;
    }
  }
  return text;
}

void DruckDatei() {
  // Not a dialogue of its own: its line is unchecked, and a failure stops
  // the run at the closing notice.
  SchreibeUngeprueft(Arbeitsdatei + ".TXT wird angelegt." + std::string(Zeilenende));
  if (int nr = DateienErsetzen({{Arbeitsdatei + ".TXT", BerichtInhalt()}})) MeldeFehler(nr);
}

}  // namespace kanalnetz
