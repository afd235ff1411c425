// The check of a whole network. The dialogue program adds the stored sums of
// the inflows when a reach is entered and propagates nothing downstream, so
// a network edited out of order can carry sums that no longer add up, and
// values computed before an area-wide value changed; this check finds them
// (the values recomputed are handed in by the recompute of the design room),
// together with what a reviewing engineer looks for along the network:
// inflows that cannot be followed or are counted twice, negative flows,
// overloaded pipes, diameters that shrink downstream, inverts that rise in
// the direction of flow, and the limits of the design rules (rules/regeln.h)
// for cover, slope and velocities.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/felder.h"
#include "project/zahlen.h"
#include "rules/regeln.h"

namespace kanalnetz::plan {

// What the check finds, by kind, with the values each one carries
// (`werte` in the units shown, `kanaele` the reaches it names besides its
// own): the findings (something is wrong) first, then the notes (worth a
// look, not wrong).
enum class Befundart {
  Gebietswert,      // an area-wide value the recompute cannot take (kanal 0); the text as given
  Zuflussanzahl,    // the inflow count outside 0 to 3; werte: the count
  NenntSichSelbst,  // an inflow naming the reach itself
  KeinErfassterZufluss,  // an inflow naming no entered reach; kanaele: the inflow
  Schleife,              // a loop of inflows, at its smallest reach; kanaele: the loop
  MehrfachGenannt,       // a reach named as inflow more than once; kanaele: those naming it
  Summen,                // stored sums that do not fit the inflows; summen
  Veraltet,              // stored values the recompute changes; felder
  NegativeEinwohner,     // EW below 0; werte: EW
  NegativesGewerbe,      // Qsg below 0; werte: Qsg (l/s)
  Ueberlastet,           // Qgesamt above Qvoll; werte: Qgesamt, Qvoll (l/s), Qg/Qv where Qvoll > 0
  KleinereNennweite,     // a diameter below an inflow's; werte: DN, its DN (mm); kanaele: it
  SohleSteigt,           // the invert rising in the direction of flow; werte: the rise, the
                         // invert above, the inflow's invert below (m); kanaele: the inflow
  HaltungSteigt,         // the reach's own invert rising from its upper to its lower end (Js
                         // below 0, a stock's reach as it lies); werte: the rise, the invert
                         // above, the invert below (m), Js (per mille)
  UeberdeckungOben,      // the crown above the ground at the upper end; werte: the cover (m)
  UeberdeckungUnten,     // ... at the lower end
  MindestueberdeckungOben,   // a cover of 0 or more below the rules' minimum; werte: cover, limit
                             // (m)
  MindestueberdeckungUnten,  // ... at the lower end
  HoechstueberdeckungOben,   // a cover above the rules' maximum; werte: cover, limit (m)
  HoechstueberdeckungUnten,  // ... at the lower end
  HoechsttiefeOben,          // the invert deeper below the ground than a given greatest depth;
                             // werte: depth, limit (m)
  HoechsttiefeUnten,         // ... at the lower end
  Mindestgefaelle,           // Js below the rules' minimum for its diameter; werte: Js, limit
                             // (per mille), and DN (mm) where the limit is the diameter's own
  Selbstreinigung,         // vtr below the self-cleansing minimum; werte: vtr, limit (m/s), DN (mm)
  Hoechstgeschwindigkeit,  // vges above the rules' maximum; werte: vges, limit (m/s)
  // The findings of the names and places of a project (register/projektdatei.h),
  // with the names they cite (`namen`):
  LaengeZuSchaechten,  // the length against the distance of its manholes; werte: both and the
                       // difference allowed (m); namen: the upper and the lower manhole
  HaltungDoppelt,      // a designation another reach has too; kanaele: that reach; namen: it
  SchachtPasstNicht,   // the upper manhole not the lower one of an inflow; kanaele: it; namen:
                       // the upper manhole and the inflow's lower one
  SchachtDoppelt,      // a manhole given twice at other places (kanal 0); namen: it
  DeckelOben,          // the ground at the upper end against the cover of its manhole; werte:
                       // the ground, the cover (m above the datum), the difference allowed (m);
                       // namen: the manhole
  DeckelUnten,         // ... at the lower end
  Unstet,              // a flow-time design whose diameter did not settle; werte: the
                       // diameter kept and the one before it (mm), the passes
  Auslastung,          // note: a utilisation above the reserve; werte: Qg/Qv
  KleinererAbfluss,    // note: Qgesamt below an inflow's; werte: both (l/s); kanaele: the inflow
  EinwohnerVorschlag,  // note: EW other than the areas and densities propose; werte: EW, proposal
  GebietsRauheit,      // note: every reach has one kb other than kbGebiet; werte: both (mm)
  NichtErfasst,        // note: numbers skipped during entry; kanaele: them
  Auslaesse,           // note: the outlets; kanaele: them
};
inline bool IstHinweis(Befundart art) {
  return art >= Befundart::Auslastung;
}

// A stored sum that does not fit the inflows: the field, the stored and the
// summed value in its shown unit, with its decimals and unit as the finding
// writes them.
struct Summenabweichung {
  std::string_view name;
  long double gespeichert, summe;
  int stellen;
  std::string_view einheit;  // with its blank, " l/s"; empty for a count
};

// One finding or note: the reach it is about (0 for one about the whole
// network), its kind, its values and the names it cites, and its text formed
// from them, as the report line gives it after the line's lead ("Kanal N: ",
// "Hinweis: "), in the form of kanalplan's console lines (Konsolenform);
// Pruefen forms it again with the designations of the reaches it is given.
struct Befund {
  int kanal = 0;
  Befundart art{};
  std::vector<long double> werte;
  std::vector<int> kanaele;
  std::vector<Summenabweichung> summen;
  std::vector<GeaendertesFeld> felder;
  std::vector<std::string> namen;
  std::string text;
  // Why the engineer accepts the finding of a design rule (Begruendet);
  // empty for one not justified.
  std::string begruendung;
};

// The short name of the design rule a finding is of, as the rules file
// names the rule (`kanalplan regeln`): a cover below zero or below the
// minimum "mindestueberdeckung", above the maximum "hoechstueberdeckung",
// "hoechsttiefe", "mindestgefaelle" (also for the minimum of a diameter), "selbstreinigung",
// "hoechstgeschwindigkeit". Empty for every other finding: a fault of the network or its data is
// mended, never justified.
std::string_view Regelname(Befundart art);

// A justification of one finding as the check applies it: the reach's
// number (0 where the reach it names is no longer in the network), the
// reach as the engineer named it ("H107", or "Kanal 3" where the reach has
// no designation), the rule's short name and the text.
struct Begruendet {
  int kanal = 0;
  std::string haltung;
  std::string regel;
  std::string text;
};

// A finding or note with its values and names, its text formed from them.
Befund Befundeintrag(int kanal, Befundart art, std::vector<long double> werte = {},
                     std::vector<int> kanaele = {}, std::vector<std::string> namen = {});

// The designations of the reaches where the project gives them (the
// register's Haltung), by reach number: the lines of the check name a reach
// as the engineer does, "Kanal 12 (H107)".
using Kanalnamen = std::map<int, std::string>;

// A reach as the check names it, appended to `aus`: its number, and its
// designation in brackets where `namen` has one ("12 (H107)").
void KanalnameAnhaengen(std::string& aus, int kanal, const Kanalnamen& namen);

// The text of a finding or note in `form` (Befund::text in Konsolenform):
// its numbers with the form's decimal sign, its levels above the form's
// datum, the names it cites as they are, the one reach it cites besides its
// own with its designation in `namen`. An area-wide value the recompute
// cannot take (Gebietswert) stands as it was given.
std::string Befundtext(const Befund& befund, const Zahlform& form, const Kanalnamen& namen = {});

// A reach whose stored values the recompute changes: the stored fields whose
// shown value changes, old and recomputed.
struct Veralteter {
  int kanal = 0;
  std::vector<GeaendertesFeld> felder;
};

struct Pruefbericht {
  std::string text;  // one line per finding and note, then the summary line (LF line ends)
  std::vector<Befund> befundliste;   // findings, something is wrong: in the order of the lines
  std::vector<Befund> hinweisliste;  // notes, worth a look, not wrong: likewise
  // The justifications whose finding is gone (after a redesign, another
  // rules file): kept in the project's file and listed, never dropped.
  std::vector<Begruendet> verwaist;
  std::string summe;  // the summary line, without its line end
  Kanalnamen namen;   // the designations the lines name the reaches by

  int befunde() const { return static_cast<int>(befundliste.size()); }
  int hinweise() const { return static_cast<int>(hinweisliste.size()); }
  // The findings the engineer has justified, and those left: only these
  // fail the check.
  int begruendet() const;
  int offen() const { return befunde() - begruendet(); }
  // The reaches whose stored values are stale, ascending.
  std::vector<int> veraltet() const;
};

// Checks the project in memory (read by ProjektLesen) against `regeln`.
// First, without a lead, the area-wide values in `gebietswerte` that keep
// the network from being recomputed. Then findings reach by reach,
// ascending, each line beginning "Kanal N: "; within a reach in this order:
//   - the inflow count outside 0 to 3;
//   - each inflow that names no entered reach, or the reach itself;
//   - a loop of inflows, once, at the smallest reach of the loop;
//   - the reach named as inflow more than once (its flow counts twice);
//   - stale sums: l_ges, EWges, Qsh_ges, Qsg_ges or Qr_ges differ from the
//     reach's own value plus the stored sums of its inflows, added as the
//     dialogue adds them (not checked on a loop or a reach naming itself,
//     whose sums cannot add up);
//   - stale values: the reach's entry in `veraltet`;
//   - EW, then Qsg below 0;
//   - overload, Qgesamt above Qvoll;
//   - a diameter below that of an inflow, in whole millimetres;
//   - the invert at the upper end above the invert at the lower end of an
//     inflow, by half a millimetre or more;
//   - the reach rising itself (Js below 0): designed at the least slope,
//     carrying nothing by gravity, a fault of the stock to be mended, so no
//     rule's finding that a justification accepts (and no finding of the
//     least slope beside it);
//   - a cover below 0, else below the minimum, or above the maximum, at the
//     upper, then at the lower end;
//   - the slope below the minimum, vtr below the self-cleansing minimum of
//     the diameter, vges above the maximum.
// A value is compared with a limit as the finding shows it, at its decimals.
// Then the notes, each line beginning "Hinweis: ": a utilisation Qgesamt /
// Qvoll above 0.9 of a pipe not overloaded, a Qgesamt below that of an
// inflow, an EW other than the areas and densities propose, one roughness
// of every reach other than the area's, the numbers skipped during entry,
// and the outlets. The last line sums up. The densities and the area's kb
// only propose a reach's EW and kb, and the work files do not say whether a
// reach took the proposal, so a difference there is a note, not stale.
// `weitere` are findings formed elsewhere (the names and places of the
// project); each follows those of its reach, one about no reach (kanal 0)
// the area-wide ones, without a lead. Where `namen` gives a reach a
// designation, every line names it "Kanal N (NAME)" (a note about a reach
// too), and so does a text citing it; the report keeps them.
// `begruendet` are the engineer's justifications: each is given to the
// finding of its reach and rule, whose line then ends with "; begründet:
// TEXT"; one without its finding is listed after the notes ("Begründung
// ohne Befund: ..."). The summary counts the justified findings and those
// without finding only where there are any.
Pruefbericht Pruefen(const Projekt& p, const Regeln& regeln = StandardRegeln(),
                     std::span<const Veralteter> veraltet = {},
                     std::span<const std::string> gebietswerte = {},
                     std::span<const Befund> weitere = {},
                     std::span<const Begruendet> begruendet = {}, const Kanalnamen& namen = {});

// The line of a finding or note as the report writes it, without its line
// end: "Kanal N: " (with the designation of `namen`, "Kanal N (NAME): ")
// and the text for a finding about a reach, "Hinweis: " and the text for a
// note, the text alone for an area-wide value; a finding of a design rule
// ends with the rule's short name in brackets, " [selbstreinigung]", and
// its justification where it has one.
std::string Befundzeile(const Befund& befund, const Kanalnamen& namen = {});

// The line of a justification whose finding is gone, without its line end:
// "Begründung ohne Befund: H107 [selbstreinigung]: TEXT (veraltet; ...)".
std::string Verwaistzeile(const Begruendet& b);

// The findings among those of Pruefen that leave the network without a flow
// order: an inflow count outside 0 to 3, an inflow naming the reach itself or
// no entered reach, a loop. The lines as Pruefen writes them ("Kanal N: ..."),
// reach by reach ascending; none for a network that can be computed.
std::vector<std::string> Zuflussbefunde(const Projekt& p);

}  // namespace kanalnetz::plan
