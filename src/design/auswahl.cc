// Slope and diameter of one reach.
//
// The proposals start from the lower end: the pipe level at 2.2 m cover,
// raised to the level at 2.5 m trench depth when an inflow brings a larger
// pipe than 300 mm. The slope from the upper pipe level down to it is offered;
// for the slope the user accepts, the smallest diameter of the ladder whose
// full-flow capacity carries the total design flow is offered. The user may
// try pairs until one is accepted. Diameters and slopes are edited in place
// in mm and per mille. The computation is that of bemessung.h; this file
// asks and shows.
#include <string>

#include "console/eingabe.h"
#include "console/fehler.h"
#include "design/bemessung.h"
#include "design/phasen.h"
#include "hydraulics/hydraulik.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::entwurf {

namespace {}  // namespace

void NennweiteUndGefaelle(Kanal& k, Float48 Ln10) {
  BildschirmLoeschen();
  SchreibeZeile("*-------- Iteration von Nennweite und Gefälle --------*");
  SchreibeZeile();
  GefaelleVorschlag(Dialogprojekt(), k);
  SchreibeZeile({"Das kleinstmögliche Gefälle bei DN", Fest(k.DN * Tausend, 5, 0), " ist ",
                 Fest(k.Js * Tausend, 6, 2), "%."});

  for (;;) {
    k.Js = InAnzeige(k.Js);
    EingabeRealBis("Gefälle [%.] ", k.Js, GefaelleZulaessig, "Nicht unter 0.05 %. !");
    k.Js = AusAnzeige(k.Js);

    NennweiteSuchen(k, Ln10);
    SchreibeZeile();
    SchreibeZeile({"Die kleinstmögliche Nennweite bei diesem Gefälle ist DN",
                   Fest(k.DN * Tausend, 5, 0), "."});
    SchreibeZeile({"Das topografisch kleinstmögliche Gefälle ist dabei ",
                   Fest(TopografischesGefaelle(k), 5, 2), "%."});
    SchreibeZeile();

    k.DN = InAnzeige(k.DN);
    EingabeReal("(0 fuer neues Gefaelle)   Nennweite DN ", k.DN);
    k.DN = AusAnzeige(k.DN);
    if (!NennweiteZulaessig(k.DN)) continue;  // back to the slope prompt, nothing written

    const bool gefunden = PaarRechnen(k, Ln10);
    SchreibeZeile();
    SchreibeZeile({"vvoll = ", Fest(k.vvoll, 6, 3), ", Qvoll = ", Fest(k.Qvoll * Tausend, 8, 2)});
    if (!gefunden) MeldeKeineLoesung();
    SchreibeZeile({"vtr   = ", Fest(k.vtr, 6, 3), ", Qtr   = ", Fest(k.Qtr * Tausend, 8, 2)});
    SchreibeZeile();

    if (!FrageJN("Neues Gefälle-Nennweiten-Paar")) return;
  }
}

}  // namespace kanalnetz::entwurf

namespace kanalnetz {

void MeldeKeineLoesung() {
  Klingel();
  SchreibeZeile();
  SchreibeZeile("Iteration abgebrochen. Keine Lösung gefunden!");
  SchreibeZeile();
}

}  // namespace kanalnetz
