// Slope and diameter of one reach.
//
// The proposals start from the lower end: the pipe level at 2.2 m cover,
// raised to the level at 2.5 m trench depth when an inflow brings a larger
// pipe than 300 mm. The slope from the upper pipe level down to it is offered;
// for the slope the user accepts, the smallest diameter of the ladder whose
// full-flow capacity carries the total design flow is offered. The user may
// try pairs until one is accepted. Diameters and slopes are edited in place
// in mm and per mille.
#include <cmath>
#include <string>

#include "console/eingabe.h"
#include "console/fehler.h"
#include "design/phasen.h"
#include "hydraulics/hydraulik.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::entwurf {

namespace {

constexpr long double Tausend = 1000.0L;         // m to mm, m/m to per mille, m³/s to l/s
constexpr long double UeberdeckungUnten = 2.2L;  // cover of the first proposed lower level (m)
constexpr long double Grabentiefe = 2.5L;        // trench depth at the lower end (m)
constexpr long double DNStart = 0.3L;            // diameter before the inflows are looked at (m)
// The least slope, 0.05 per mille, compared as the stored values are: the
// floor proposal and a typed 0.05 are both accepted at the prompt.
const Float48 MinGefaelle = 0.00005L;       // m/m
const Float48 MinGefaellePromille = 0.05L;  // per mille
constexpr long double SucheStart = 0.25L;   // one step below the first candidate (m)
constexpr long double SucheEnde = 2.0L;     // the last candidate (m)
constexpr long double SucheEndeMm = 2000.0L;

// The proposals before the first pass: the lower level, the diameter it
// allows for, and the slope down to it with its floor.
void Vorschlag(Kanal& k) {
  k.Rohr_u = k.Gel_u - UeberdeckungUnten;
  k.DN = DNStart;
  for (int j = 1; j <= k.AnzZufluesse; ++j) {
    const Kanal& z = Kanaele(k.Zufluss[static_cast<std::size_t>(j)]);
    if (k.DN < z.DN) k.DN = z.DN;
    const Float48 t = k.Gel_u - Grabentiefe + k.DN;
    if (t > k.Rohr_u) k.Rohr_u = t;
  }
  // The length is above zero (refused otherwise at its prompt).
  k.Js = (k.Rohr_o - k.Rohr_u) / k.Laenge;
  if (k.Js < MinGefaelle) k.Js = MinGefaelle;
}

// The smallest diameter of the ladder 300 ... 2000 mm whose full-flow
// capacity carries Qgesamt at the current slope; 2000 mm when none does.
// The sum is rounded to Float48 after each step, so the 2000 mm candidate
// lies a little above 2.0 m; the test in whole millimetres stops there in
// any precision, so 2200 mm is never tried.
void SucheNennweite(Kanal& k, Float48 Ln10) {
  k.DN = SucheStart;
  for (;;) {
    const long double mm = std::nearbyint(k.DN * Tausend);
    if (mm >= 150.0L && mm <= 450.0L) {
      k.DN = k.DN + 0.05L;
    } else if (mm >= 500.0L && mm <= 900.0L) {
      k.DN = k.DN + 0.1L;
    } else {
      k.DN = k.DN + 0.2L;
    }
    Vollfuellung(k.DN, k.Js, k.kb, k.Qvoll, k.vvoll, Ln10);
    if (k.Qgesamt <= k.Qvoll) return;
    if (k.DN >= SucheEnde || std::nearbyint(k.DN * Tausend) >= SucheEndeMm) return;
  }
}

}  // namespace

void NennweiteUndGefaelle(Kanal& k, Float48 Ln10) {
  BildschirmLoeschen();
  SchreibeZeile("*-------- Iteration von Nennweite und Gefälle --------*");
  SchreibeZeile();
  Vorschlag(k);
  SchreibeZeile("Das kleinstmögliche Gefälle bei DN" + Fest(k.DN * Tausend, 5, 0) + " ist " +
                Fest(k.Js * Tausend, 6, 2) + "%.");

  for (;;) {
    k.Js = k.Js * Tausend;
    EingabeRealBis(
        "Gefälle [%.] ", k.Js, [](long double x) { return x >= MinGefaellePromille; },
        "Nicht unter 0.05 %. !");
    k.Js = k.Js / Tausend;

    SucheNennweite(k, Ln10);
    SchreibeZeile();
    SchreibeZeile("Die kleinstmögliche Nennweite bei diesem Gefälle ist DN" +
                  Fest(k.DN * Tausend, 5, 0) + ".");
    // Only shown: the slope down to the level at 2.5 m trench depth for the
    // diameter found; no floor, it may be negative.
    SchreibeZeile("Das topografisch kleinstmögliche Gefälle ist dabei " +
                  Fest((k.Rohr_o - k.Gel_u + Grabentiefe - k.DN) / k.Laenge * Tausend, 5, 2) +
                  "%.");
    SchreibeZeile();

    k.DN = k.DN * Tausend;
    EingabeReal("(0 fuer neues Gefaelle)   Nennweite DN ", k.DN);
    k.DN = k.DN / Tausend;
    if (k.DN <= 0.0L) continue;  // back to the slope prompt, nothing written

    Vollfuellung(k.DN, k.Js, k.kb, k.Qvoll, k.vvoll, Ln10);
    SchreibeZeile();
    SchreibeZeile("vvoll = " + Fest(k.vvoll, 6, 3) + ", Qvoll = " + Fest(k.Qvoll * Tausend, 8, 2));
    if (!Teilfuellung(k.DN, k.Qtr, k.vvoll, k.vtr, k.htr)) MeldeKeineLoesung();
    SchreibeZeile("vtr   = " + Fest(k.vtr, 6, 3) + ", Qtr   = " + Fest(k.Qtr * Tausend, 8, 2));
    SchreibeZeile();

    if (!FrageJN("Neues Gefälle-Nennweiten-Paar")) return;
  }
}

}  // namespace kanalnetz::entwurf
