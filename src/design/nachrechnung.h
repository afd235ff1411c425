// The recomputation of a whole saved network. The reach dialogue adds the
// sums of the inflows as they stand when a reach is entered, and nothing
// flows downstream afterwards; after a change upstream or of an area-wide
// value the reaches below are stale. This carries the change down: every
// reach is computed again in flow order from its own stored inputs and the
// inflow records just computed, by the design engine of the dialogue
// (bemessung.h), so each reach gets the values that entering it again
// with its stored values would give. The same recompute, on a copy of the
// project, tells whether a project is stale: the check of the network
// (NetzPruefen) is formed with it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "network/pruefung.h"
#include "project/float48.h"
#include "project/projekt.h"
#include "project/regenreihe.h"
#include "rules/regeln.h"

namespace kanalnetz::entwurf {

struct Nachrechnung {
  // One line per reason the network cannot be computed (the findings of
  // pruefen on inflows and loops, or an area-wide value the area dialogue
  // refuses); nothing was computed.
  std::vector<std::string> fehler;
  // The changes reach by reach in flow order, the diameters chosen and the
  // summary line.
  std::string text;
  int kanaele = 0;                // reaches computed
  int geaendert = 0;              // reaches with a field whose shown value changed
  std::vector<int> ueberlastete;  // reaches whose Qgesamt lies above Qvoll afterwards, ascending
  int bemessen = 0;               // reaches that got a larger diameter
};

// Computes the project `p` (read by plan::ProjektLesen) again, in place: qsh and Phi
// derived from the area-wide values as the area dialogue derives them, every
// entered reach in flow order (each after its inflows, among the ready ones
// the smallest number first). With `bemessen` a reach gets the smallest
// diameter of the ladder that carries it at its slope, the search starting
// at the largest diameter of its inflows, when that is larger than its own:
// so a reach is never smaller than an inflow nor overloaded where the ladder
// has a diameter that carries it, and the reaches below are computed with
// it; a diameter is never reduced.
//
// The change list names every stored field and every level derived from
// them (invert, trench depth, cover) whose value, as the table shows it,
// changed: "  Qgesamt 157.19 → 160.02 l/s" under a line "Kanal N:", a
// level in m ü. NHN (Konsolenform). The summary names the overloaded
// reaches.
Nachrechnung Nachrechnen(Projekt& p, bool bemessen);

// Whether a project still holds what it was computed from.
struct Nachrechnungsstand {
  // The area-wide values that keep the network from being computed (as
  // Nachrechnen refuses them); empty when it can be.
  std::vector<std::string> gebietswerte;
  // The reaches whose stored fields the recompute changes, in flow order,
  // each with those fields, old and recomputed. Empty when the network
  // cannot be computed (an inflow or a loop that pruefen reports).
  std::vector<plan::Veralteter> veraltet;
};

// The recompute of Nachrechnen(false) on a copy of `p`, which is left as
// it was.
Nachrechnungsstand Stand(const Projekt& p);

// A scenario: the network computed again, as Nachrechnen(false) computes
// it, with the design rain r15 and the rain frequency n of all three
// classes where given, on a second project value; `p` is left as it was. The reaches in flow order
// with their Qgesamt and Qvoll, or the reasons the network cannot be computed.
struct Szenarioabfluss {
  int kanal = 0;
  long double qgesamt = 0, qvoll = 0;  // m³/s
};
struct Szenarioergebnis {
  std::vector<std::string> fehler;
  std::vector<Szenarioabfluss> kanaele;
};
Szenarioergebnis Szenario(const Projekt& p, std::optional<Float48> r15, std::optional<Float48> n);
// A scenario of a flow-time project: the network computed again as
// Nachrechnen(false) computes it by the flow-time method with the rain
// series `regen` (another return period) in place of the project's, its
// Anlaufzeit kept, on a second project value. The stored pipes stay, so
// every reach keeps its flow time and only the rain of its duration
// changes. A duration beyond the series is one of the reasons.
Szenarioergebnis Szenario(const Projekt& p, const plan::KostraReihe& regen);

// The rains compared reach by reach, computed once for every form that
// shows them (the command's table and its CSV, the document's chapter):
// for every reach of the first scenario, in flow order, and every scenario
// its Qgesamt and Qg/Qv (0 for a pipe without capacity) and whether it is
// overloaded (Qg/Qv above 1); the first scenario at which a reach is
// overloaded; the overloaded reaches of every scenario; the largest Qg/Qv.
// Every scenario holds the same reaches in the same order.
struct Vergleichswert {
  long double qgesamt = 0;  // m³/s
  long double grad = 0;     // Qgesamt / Qvoll
  bool ueberlastet = false;
};
struct Vergleichszeile {
  int kanal = 0;
  std::vector<Vergleichswert> werte;  // by scenario
  int erstmals = -1;                  // the first scenario it is overloaded in; -1 for none
};
struct Szenariovergleich {
  std::vector<Vergleichszeile> zeilen;
  std::vector<std::vector<int>> ueberlastet;  // by scenario, the reaches in flow order
  long double groesste = 0;
};
Szenariovergleich SzenarienVergleichen(const std::vector<std::vector<Szenarioabfluss>>& szenarien);

// The area-wide values of a scenario set in `p`: r15 and
// the n of all three classes where given, qsh and Phi derived from them.
void SzenarioSetzen(Projekt& p, std::optional<Float48> r15, std::optional<Float48> n);
// The rain series of a scenario set in the flow-time project `p`, its
// Anlaufzeit kept.
void SzenarioSetzen(Projekt& p, const plan::KostraReihe& regen);

// The check of the network against `regeln` with the reaches that Stand
// finds stale: what pruefen reports, and what entwerfen, nachrechnen and
// bericht report of their result, the reaches named by the designations of
// `namen`.
plan::Pruefbericht NetzPruefen(const Projekt& p, const plan::Regeln& regeln,
                               std::span<const plan::Befund> weitere = {},
                               std::span<const plan::Begruendet> begruendet = {},
                               const plan::Kanalnamen& namen = {});

// What the command prints: the change list of `nachrechnung`, the findings
// of the check of its result, then the summary line.
std::string Nachrechnungsbericht(const Nachrechnung& nachrechnung,
                                 const plan::Pruefbericht& pruefung);

}  // namespace kanalnetz::entwurf
