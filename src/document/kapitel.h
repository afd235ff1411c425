// The chapters of the document, one unit each, every one appended to the
// document's text: the style sheet, the area-wide values, the four tables,
// the check, the utilisation, the longitudinal sections and the method.
// DokumentHtml (dokument.h) sets them in order, each in its section, with
// the title page; only this room uses them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/dokument.h"
#include "drawing/textteile.h"

namespace kanalnetz::plan {

// The style sheet for A4 landscape, the project's name in the page footer,
// and `veraltet` (the line of a stale project) at the head of every page.
void StilAnhaengen(std::string& s, const Dokumentkopf& kopf, std::string_view veraltet);
// 2. The area-wide values with their units, and the source of r15 where the
// project's file records one.
void KapitelGebiet(std::string& s, const Projekt& p, const Register* namen = nullptr);
// 3. The four tables of the print report, each with its legend.
// With the names of a project, its designations and (in table 1) manholes
// beside the reach numbers.
void KapitelTabellen(std::string& s, const Projekt& p, const Register* namen = nullptr);
// 4. The check of the network against the rules; `verfahren` the number of
// the chapter of the method, which it refers to.
void KapitelPruefung(std::string& s, const Pruefbericht& pruefung, const Regeln& regeln,
                     int verfahren);
// 5. The utilisation of every reach as bar charts, their numbers in `form`.
void KapitelAuslastung(std::string& s, const Projekt& p, const Zahlform& form);
// 6. The site plan (drawing/lageplan.h), drawn by DokumentHtml where the
// names and places place the network, as one figure across the page.
void KapitelLageplan(std::string& s, std::string_view plan);
// 6 or 7. The longitudinal sections of the whole network, their numbers in `form`.
// With `namen`, each caption names the path by its manholes as well.
void KapitelLaengsschnitte(std::string& s, const Projekt& p, std::string_view projekt,
                           const Zahlform& form, const Register* namen = nullptr);
// 7, 8 or 9. The hydrodynamic re-check: the model, the table of the
// comparison reach by reach, the continuity error and the summary.
void KapitelSwmm(std::string& s, const Projekt& p, const SwmmNachpruefung& swmm);
// The rains compared: the table of Qgesamt and Qg/Qv per reach and scenario,
// the overloaded reaches of each, and charts with one mark per scenario.
void KapitelSzenarien(std::string& s, const std::vector<Szenariospalte>& spalten,
                      const Register* namen, const Zahlform& form);
// 7. The method and its limits, with the design rules and their sources;
// with `szenarien`, what a scenario is and is not.
void KapitelVerfahren(std::string& s, const Regeln& regeln, bool szenarien = false);

}  // namespace kanalnetz::plan
