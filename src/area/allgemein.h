// The area room: the dialogue for the values of the whole catchment. It
// chooses the work file (an existing project is read through the files
// room, a new one starts from the defaults), asks the design rain, the
// domestic waste water, the roughness and the three runoff classes, and
// derives the domestic flow per inhabitant qsh and Reinhold's time
// coefficients Phi[k], which the reach dialogue uses for every reach.
#pragma once

#include <string>
#include <vector>

#include "project/float48.h"
#include "project/projekt.h"

namespace kanalnetz {

// The duration of the design rain r15 of the time-coefficient method, in
// minutes: the rain a KOSTRA-DWD table is read for.
inline constexpr int Regendauer = 15;

// Runs once per run, right after the title screen.
void AllgemeineAngaben();

// The area-wide values a new project starts with, set every time the
// dialogue starts: r15 110, ws 240, qhh 12, kbGebiet 1.5 mm, Psi 0.6, 0.4,
// 0.35, densities 300, 150, 100, n 0.5, 1, 1.
void GebietsVorgaben(Projekt& p);

// The rules of the area-wide values, as the prompts of the area dialogue
// apply them, with the texts a refused value gets there. Every road to the
// area values (the dialogue, kanalplan gebiet and szenarien, the check of a
// project read) takes them from here.
bool StundenzahlZulaessig(long double stunden);      // qhh above 0
bool RauheitZulaessig(long double millimeter);       // kb in mm not below 0 (area and reach)
bool HaeufigkeitZulaessig(long double haeufigkeit);  // n above 0
inline constexpr const char* NichtPositiv = "Der Wert muß größer als null sein!";
inline constexpr const char* KbNegativ = "Der kb-Wert darf nicht negativ sein!";

// The area-wide values of `p` that the area dialogue refuses when they are
// confirmed with ENTER, one line each in the order of its prompts: qhh not
// above 0, with `mitKb` kbGebiet below 0 (the millimetre prompt), every
// n[k] not above 0. Empty when every value passes.
std::vector<std::string> AbgelehnteGebietswerte(const Projekt& p, bool mitKb);

// Reinhold's time coefficient for a rain of 15 minutes and the frequency n
// per year: (n^-1/4 - 0.369) * 38/(15+9), unrounded. n must be above 0 (the
// dialogue refuses any other).
long double Zeitbeiwert(long double haeufigkeit);

// The domestic flow per inhabitant qsh in m³/s from the waste water ws in
// l/(E·d) running off over qhh hours: ws / qhh / 3600 / 1000, divided in
// this order, unrounded. qhh must be above 0 (the dialogue refuses any
// other).
long double Schmutzwasserabfluss(long double ws, long double qhh);

// The values that are not stored, qsh and Phi[2..4], derived from ws, qhh
// and n[k] as the area dialogue derives them; 0 for one whose source the
// dialogue would refuse (qhh or n not above 0).
void GebietswerteAbleiten(Projekt& p);

// The inhabitants the dialogue proposes for a reach from its areas and the
// settlement densities, a half to the even neighbour; for new and existing
// reaches alike.
Float48 EinwohnerVorschlag(const Kanal& k, const Projekt& p);

}  // namespace kanalnetz
