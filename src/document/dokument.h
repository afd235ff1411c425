// The document room: the design as a document to hand in to the approval
// authority (this header), its chapters one unit each and the table they are
// set from (kapitel.h), and its print to PDF (pdfdruck.h). The document is
// one self-contained HTML5 file (lang="de", UTF-8, no external file, font or
// script) laid out for A4 landscape, each chapter on a new page. Seven
// chapters stand in every document, three more where the project or the
// call brings them, up to ten; a chapter that is absent takes no number,
// and those after it count on:
//   - the title block: project, title, the title page's fields, date of the
//     work files, number of reaches, program version, the contents;
//   - the area-wide values with their units;
//   - the calculation tables, the four tables of the print report, the
//     reach number first, a unit row under every header (headers repeat on
//     every printed page), the decimals of the dialogue, overloaded reaches
//     marked;
//   - the check of the network (network/pruefung.h);
//   - the utilisation Qgesamt/Qvoll of every reach as a bar chart;
//   - the site plan (drawing/lageplan.h), where the project's names and
//     places place the network;
//   - the longitudinal sections (Abschnitte(), laengsschnitt.h), inline,
//     all at one lettering (their smallest text at 7 pt), a wide one
//     filling the page's width, two short ones side by side; they follow
//     one another, each kept whole on a page;
//   - the hydrodynamic re-check with EPA SWMM 5, where the call asks for
//     it: with constant inflows, or the Überstau check under a design
//     storm;
//   - the rains compared (scenarios), where the call asks for them;
//   - the method and its limits.
// The tables are numbered through the document: the four of the print
// report, then one of the re-check and one of the scenarios where they
// stand. Every number for people is written in the document's number form
// (Zahlform) when it is written; the names of the project stand as they
// are, a coordinate of a drawing's markup keeps the point. The
// values are those of the print report, fields of the one list
// (files/felder.h); the charts and drawings are the drawing room's; only
// the layout is this room's own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "design/nachrechnung.h"
#include "exchange/swmm.h"
#include "network/pruefung.h"
#include "project/zahlen.h"
#include "register/projektdatei.h"
#include "rules/regeln.h"

namespace kanalnetz::plan {

// The title of a scenario: the quantity it changes, its value as the call
// gave it, with the point, and the unit after it, "r15 = 130.5", "T = 5 a".
struct Szenariotitel {
  std::string groesse;  // "r15", "n", "T"
  std::string wert;     // "130.5"
  std::string einheit;  // with its blank, " a"; empty for none
  // The title with its value in `form`.
  std::string Text(const Zahlform& form = Dialogform) const;
};

// One scenario of the comparison of rains: its title and every reach's
// Qgesamt and Qvoll, computed again in flow order.
struct Szenariospalte {
  Szenariotitel titel;
  std::vector<entwurf::Szenarioabfluss> kanaele;
};
// The rains of `spalten` compared reach by reach, as the command and the
// chapter show them (entwurf::SzenarienVergleichen).
entwurf::Szenariovergleich Vergleich(const std::vector<Szenariospalte>& spalten);

// The model of the design, the engine's report of it and the engine run;
// with the design storm, the Überstau check's.
struct SwmmNachpruefung {
  const SwmmModell* modell = nullptr;
  const SwmmBericht* bericht = nullptr;
  std::string programm;
  const SwmmModellregen* regen = nullptr;
};

struct Dokumentkopf {
  std::string projekt;  // the project's base name
  std::string stand;    // date of the work files as shown, e.g. "23.12.2026"
  std::string version;  // program and version, e.g. "kanalplan 1.0"
  // What a submission's title page carries; each printed only when given.
  // The title that heads the page (the project's name then stands among
  // the details; without one the page is headed "Projekt NAME"), the project
  // number, the client, the author (line breaks between the lines of an
  // address), the municipality, the stage ("Entwurfsplanung"), the annex
  // number ("3.1"), the revision index and the table of the revisions.
  Titelangaben titelblatt{};
  std::string datum{};  // the date of the report as shown, e.g. "25.12.2026"
  // How numbers and levels are written: the decimal comma and m ü. NHN by
  // default.
  Zahlform zahlen{};
  const Regeln* regeln = nullptr;          // the rules checked; the defaults when none
  const Pruefbericht* pruefung = nullptr;  // the check with those rules; formed when none
  // The names and places of the project: where they place the network, a
  // chapter "Lageplan" follows the utilisation (and the later chapters count
  // on from it), at the finest standard scale that fits A3, on a page of
  // A4 where that holds it (drawing/blatt.h).
  const Register* namen = nullptr;
  // The hydrodynamic re-check, where the call asked for it: a chapter
  // "Hydrodynamische Nachprüfung (EPA SWMM 5)" after the sections, or with
  // its design storm "Überstaunachweis (EPA SWMM 5)" in its place.
  const SwmmNachpruefung* swmm = nullptr;
  // The rains compared, where the call asked for them: a chapter "Szenarien"
  // after the sections (and the hydrodynamic re-check).
  const std::vector<Szenariospalte>* szenarien = nullptr;
};

// The document of the project `p` (read by ProjektLesen). Its title
// (the <title>, the PDF's document title) is "Hydraulische Berechnung
// PROJEKT", with " – TITEL" where the title page has a title. A project with stale
// values carries the red line of Veraltetzeile at the head of every page
// and of every chapter.
std::string DokumentHtml(const Projekt& p, const Dokumentkopf& kopf);

// The copy of a document (DokumentHtml) that the browser prints: the same
// text, with its body not shown on a screen, the tables of values set in
// columns (drucktabellen.h), the lists of the check as paragraphs
// (druckbefunde.h) and the drawings as images (druckbilder.h), which the
// browser lays out in a fraction of the time of their cells, items and
// texts. The browser then lays the pages out for print
// alone and never for its window, before and after the print; the
// document's own file keeps its screen layout and its tables.
std::string Druckfassung(std::string html);

// The line a document of a stale project carries under the head of every
// chapter, "Werte veraltet: Kanäle 3, 5-9 – ... (Kapitel 4)", and its short
// form at the head of every page, "Werte veraltet: 6 Kanäle ..."; both refer
// to the chapter of the check, number `pruefkapitel`; empty when the check
// found no stale values.
std::string Veraltetzeile(const Pruefbericht& pruefung, int pruefkapitel);
std::string VeraltetKopfzeile(const Pruefbericht& pruefung, int pruefkapitel);

// The date (DD.MM.YYYY, local time) of the later modification of
// BASIS.SEQ and BASIS.DAT; empty when neither can be looked at.
std::string Arbeitsstand(const std::string& basis);

// Today's date as the title page shows it (DD.MM.YYYY, local time).
std::string Heute();

}  // namespace kanalnetz::plan
