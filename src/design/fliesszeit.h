// The flow-time method of DWA-A 118 (Fließzeitverfahren), beside the
// time coefficient method of the dialogue. Each reach in flow order gets the
// flow time to its lower end, tf = the largest tf of its inflows + L / vvoll
// (the full-flow velocity of its pipe at its slope); the rain that falls as
// long as the water needs, D = Anlaufzeit + tf, of the project's KOSTRA-DWD
// series, r(D, T) = hN(D, T) · 10 000 / (60 · D); and the storm runoff of all
// areas upstream, its own included, Qr = r(D, T) · Σ (Psi · area). So areas
// add at every junction and the rain weakens with the time water needs to
// get there. The dry-weather flow is the dialogue's. As vvoll depends on
// the diameter, a reach is designed again until its diameter settles.
//
// The record holds the method's design in its fields: maxQr the design
// storm runoff r(D, T) · Σ (Psi · area), Qgesamt = Qtr + maxQr; Qr and
// Qr_ges keep the dialogue's runoff of the 15-minute rain r15 of the own and
// of all areas upstream, and the time coefficients Phi take no part. tf, D
// and r are no fields: they follow from the records (FliesszeitenRechnen).
// Sums in long double, every store to Float48.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "design/bemessung.h"
#include "design/netzentwurf.h"
#include "project/projekt.h"
#include "rules/regeln.h"

namespace kanalnetz::entwurf {

// What the method gives a reach beyond its record.
struct Fliesswerte {
  long double tf = 0;       // flow time to the lower end (min)
  long double dauer = 0;    // the rain's duration D = Anlaufzeit + tf (min)
  long double spende = 0;   // r(D, T) (l/(s·ha))
  long double flaeche = 0;  // Σ (Psi · area) of all areas upstream, the own included (ha)
};
using Fliesstabelle = std::map<int, Fliesswerte>;  // by reach number

// The passes of one reach at most before it counts as not settled.
inline constexpr int Fliessdurchgaenge = 20;

// The reduced area of the reach's own areas, Psi[2]·Fl2 + Psi[3]·Fl3 +
// Psi[4]·Fl4 (ha).
long double WirksameFlaeche(const Projekt& p, const Kanal& k);

// What a reach starts from: tf the largest of its inflows' (0 without), the
// area its own reduced area plus its inflows' in slot order. The inflows
// lie in `werte`.
Fliesswerte Zulauf(const Projekt& p, const Kanal& k, const Fliesstabelle& werte);

// The design storm runoff of `k` with the flow time `eigen` (min) along the
// reach itself: tf, D and r in `w`, maxQr = r · Σ (Psi · area) / 1000 and
// Qgesamt = Qtr + maxQr in `k`. False, `k` untouched, where D lies outside
// the durations of the series (the rain is never extrapolated).
bool Fliessabfluss(const Fliesszeitverfahren& v, Kanal& k, const Fliesswerte& zulauf,
                   long double eigen, Fliesswerte& w);

// The flow time along a reach at the full-flow velocity of its record,
// L / vvoll in minutes.
long double EigeneFliesszeit(const Kanal& k);

// The refusal of a reach whose rain's duration lies outside the series:
// "Kanal 12: die Regendauer D = 4 400.0 min liegt über der längsten Dauer
// der Regenreihe (4 320 min)".
std::string DauerAusserhalb(int kanal, long double dauer, const plan::KostraReihe& reihe);

// The refusal of an Anlaufzeit below the shortest duration of the series
// (empty where it is none).
std::string AnlaufzeitAusserhalb(const Fliesszeitverfahren& v);

// The values of a saved flow-time project reach by reach, in flow order,
// from its records as they are stored (vvoll, Laenge, the areas); the
// reasons where its network cannot be followed or a rain's duration lies
// outside the series.
struct Fliesszeiten {
  std::vector<std::string> fehler;
  std::vector<int> reihenfolge;
  Fliesstabelle werte;
};
Fliesszeiten FliesszeitenRechnen(const Projekt& p);

// One reach of `p` (which holds the method) designed by the flow-time
// method from the answers `a`, as KanalBemessen takes them: prepared, then
// its diameter found for the storm runoff of each pass's flow time until it
// settles, at most Fliessdurchgaenge passes. Its values go into `werte`.
// A reach that does not settle keeps the last diameter with the flows of
// its own velocity and gives a finding in `befunde`; a duration outside
// the series gives the line in `fehler` (the record is then not to be
// saved).
Verlauf KanalFliesszeitBemessen(Projekt& p, const Antworten& a, bool einKbWert, Float48 Ln10,
                                bool regeltreu, const plan::Regeln& regeln, Fliesstabelle& werte,
                                std::vector<plan::Befund>& befunde, std::string& fehler);

// A stored reach of a flow-time project computed again from its stored
// inputs (KanalNachrechnen), its design storm runoff by the method from the
// full-flow velocity of its stored pipe; with `bemessen` enlarged as
// Nachrechnen enlarges, each time with the runoff anew. Its values into
// `werte`; false with the line in `fehler` where its rain's duration lies
// outside the series. `vergroessert` is set where the diameter grew.
bool KanalFliesszeitNachrechnen(const Projekt& p, Kanal& k, int i, Float48 Ln10, bool bemessen,
                                Fliesstabelle& werte, Verlauf& verlauf, bool& vergroessert,
                                std::string& fehler);

// The answers that design every entered reach of `p` again from its stored
// inputs, in flow order, at its stored slope and with the diameter left to
// the ladder: each record's inflows, Laenge, kb, areas, EW, Qsg, Gel_u, Js
// and, without inflows, Gel_o and Rohr_o, in the units of the prompts
// (for KanalBemessen without one roughness for the area). Empty where the
// network cannot be followed.
std::vector<Antworten> AntwortenAusProjekt(const Projekt& p);

// Both methods side by side for a flow-time project: for every reach in
// flow order its DN, Qgesamt and Qvoll by the time coefficient method (the
// network designed on a second project value from AntwortenAusProjekt, at
// the stored slopes) and by the flow-time method (the project as it
// stands). Nothing of `p` changes. The reasons where the second design
// cannot be made.
struct Verfahrenswerte {
  long double dn = 0, qgesamt = 0, qvoll = 0;  // m, m³/s, m³/s
};
struct Verfahrenszeile {
  int kanal = 0;
  Verfahrenswerte zeitbeiwert, fliesszeit;
};
struct Verfahrensvergleich {
  std::vector<std::string> fehler;
  std::vector<Verfahrenszeile> zeilen;
};
Verfahrensvergleich VerfahrenVergleichen(const Projekt& p);

// The part of a reach line of entwerfen that the method adds:
// ", tf 12.34 min, D 17.34 min, r 123.4 l/(s·ha)".
std::string Fliesszeitteil(const Fliesswerte& w);

}  // namespace kanalnetz::entwurf
