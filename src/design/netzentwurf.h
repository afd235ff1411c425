// The design of a whole network, with the results the reach dialogue gives
// to the digit: the reaches, given as the answers a user would type, are
// designed in flow order by the engine of the dialogue (bemessung.h), on the
// area-wide values as the area dialogue leaves them when each is confirmed
// with ENTER. The work files are those kanalnetz saves after such a session.
// kanalplan's design table (tables/entwurfstabelle.h) is one road to these
// answers.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design/bemessung.h"
#include "network/pruefung.h"

namespace kanalnetz::entwurf {

struct Entwurf {
  std::vector<std::string> fehler;  // one line per problem; nothing was designed
  std::vector<int> reihenfolge;     // the reaches in the order designed
  std::vector<int> ueberlastete;    // reaches whose Qgesamt lies above Qvoll, ascending
  bool regeltreu = false;           // designed with the search started at the inflows, on
                                    // the terrain rule
  std::vector<int> vergroessert;    // reaches that start gave a larger diameter, ascending
  // Notes on what was given, one line each ("Hinweis: ..."): the design took
  // another value than the one given, as the dialogue does.
  std::vector<std::string> hinweise;
  // The findings of the design itself, for the check of its result: a
  // reach of the flow-time method whose diameter did not settle.
  std::vector<plan::Befund> befunde;
};

// Confirms the area-wide values of `p` as the area dialogue does with
// ENTER at every prompt: kbGebiet passes through its millimetre prompt; qsh
// and Phi[k] are derived. False, with the refusals of
// AbgelehnteGebietswerte (area/allgemein.h) added to `fehler`, when a value cannot be
// confirmed.
bool GebietswerteBestaetigen(Projekt& p, std::vector<std::string>& fehler);

// Designs the reaches of `p` on its area-wide values (a project read, or
// the defaults of a new one): the reaches it held are dropped, the
// given ones designed in the order given (each after its inflows), numbers
// not given left as all-zero records. `einKbWert` is the answer to the
// question of one roughness for the whole area; `regeltreu` and `regeln`
// as for KanalBemessen. A project that holds the flow-time method is
// designed by it, each reach by KanalFliesszeitBemessen (fliesszeit.h).
// On a problem `fehler` is filled and `p` is not to be saved.
Entwurf NetzEntwerfen(Projekt& p, std::span<const Antworten* const> flussordnung, bool einKbWert,
                      bool regeltreu = false, const plan::Regeln& regeln = plan::StandardRegeln());

struct Fliesswerte;

// The line of a designed reach: number, DN, slope, Qgesamt, Qvoll, Qg/Qv,
// with `fliess` the flow-time method's tf, D and r, and "überlastet" when
// Qgesamt lies above Qvoll.
std::string Entwurfszeile(const Projekt& p, int i, const Fliesswerte* fliess = nullptr);

// Counts of reaches as the summary lines of the network drivers write them:
// "1 Kanal", "3 Kanäle"; and as a count among others, "keiner" for none.
std::string Kanalanzahl(int n);
std::string KeinerOder(int n);

// The findings of a check, one line each, then the justifications left
// without their finding, and its count as the summary lines write it:
// "keine Befunde", "1 Befund", "3 Befunde", "3 Befunde (2 begründet)".
std::string Befundzeilen(const plan::Pruefbericht& pruefung);
std::string Befundanzahl(const plan::Pruefbericht& pruefung);

// The overloaded reaches as the summary lines name them: "keiner
// überlastet", "überlastet: 4, 7, 12".
std::string Ueberlastete(const std::vector<int>& kanaele);

// What the command prints: the notes on what was given, one line per reach
// in the order designed, the findings of the check of the result, then the
// summary line.
std::string Entwurfsbericht(const Projekt& p, const Entwurf& entwurf,
                            const plan::Pruefbericht& pruefung);

}  // namespace kanalnetz::entwurf
