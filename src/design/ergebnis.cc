// The result sheet of one reach: the lower pipe level from the accepted
// slope, depth and velocity of the total design flow, and the characteristic
// values of the reach until a key is pressed. Nothing on the sheet is
// compared with a limit; a ratio above 1 or a negative cover shows as it is.
#include <string>

#include "console/fehler.h"
#include "design/bemessung.h"
#include "design/phasen.h"
#include "files/arbeitsdateien.h"
#include "hydraulics/hydraulik.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::entwurf {

namespace {

// A ratio to the full-flow capacity. A capacity of 0 (a diameter typed so
// small that the capacity underflows) has no ratio; it is shown as 0, as
// the report shows it.
long double Verhaeltnis(long double Q, long double Qvoll) {
  return Qvoll == 0.0L ? 0.0L : Q / Qvoll;
}

void WarteAufTaste() {
  std::string taste;
  if (Bildschirm().leseTaste(taste) != Lesen::Ok) Abbruch(100);
}

}  // namespace

void Kennwerte(Kanal& k) {
  if (!Endwerte(k)) MeldeKeineLoesung();

  BildschirmLoeschen();
  SchreibeZeile({"*------ Ermittelte Kennwerte von Kanal ", Ganz(Kanalnummer), ": ------*"});
  SchreibeZeile();
  SchreibeZeile({"Nennweite DN  ", Fest(k.DN * Tausend, 5, 0)});
  SchreibeZeile();
  SchreibeZeile({"Gefälle       ", Fest(k.Js * Tausend, 8, 2), " %."});
  SchreibeZeile({"Rohrhöhe (u)  ", Fest(k.Rohr_u, 8, 2), " m ü. NN"});
  SchreibeZeile({"Überdeckung   ", Fest(Ueberdeckung(k.Gel_u, k.Rohr_u), 8, 2), " m"});
  SchreibeZeile({"Grabentiefe   ", Fest(Grabentiefe(k.Gel_u, k.Rohr_u, k.DN), 8, 2), " m"});
  SchreibeZeile();
  SchreibeZeile({"Q voll        ", Fest(k.Qvoll * Tausend, 8, 2), " l/s"});
  SchreibeZeile({"Q trocken     ", Fest(k.Qtr * Tausend, 8, 2), " l/s"});
  SchreibeZeile({"Qtr/Qv        ", Fest(Verhaeltnis(k.Qtr, k.Qvoll), 9, 3)});
  SchreibeZeile({"Q gesamt      ", Fest(k.Qgesamt * Tausend, 8, 2), " l/s"});
  SchreibeZeile({"Qges/Qv       ", Fest(Verhaeltnis(k.Qgesamt, k.Qvoll), 9, 3)});
  SchreibeZeile();
  SchreibeZeile({"h trocken     ", Fest(k.htr * Tausend, 5, 0), " mm"});
  SchreibeZeile({"h gesamt      ", Fest(k.hges * Tausend, 5, 0), " mm"});
  SchreibeZeile();
  SchreibeZeile({"v voll        ", Fest(k.vvoll, 8, 2), " m/s"});
  SchreibeZeile({"v trocken     ", Fest(k.vtr, 8, 2), " m/s"});
  SchreibeZeile({"v gesamt      ", Fest(k.vges, 8, 2), " m/s"});
  Schreibe("\n\n");  // two lone line feeds: two empty lines before the notice
  SchreibeZeile("Eine Taste drücken");
  WarteAufTaste();
}

}  // namespace kanalnetz::entwurf
