// The chapters of the document and the table they are set from. Each
// chapter is one unit, its writer appending its body to the document's
// text; the table (Kapitelliste) names every chapter a document may have,
// in their order: its section's id, its title, whether a document has it,
// its writer and the numbered tables it holds. DokumentHtml (dokument.h)
// sets the chapters a document has, each in its section on a new page.
// Their numbers, the contents on the title page, the heads, a chapter's
// reference to another and the numbers in the tables' captions all follow
// from the table: a chapter a document lacks (the site plan without
// coordinates, the re-check and the scenarios where the call does not ask
// for them) takes no number, and those after it count on. Only this room
// uses them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/dokument.h"
#include "drawing/laengsschnitt.h"

namespace kanalnetz::plan {

struct Kapitel;

// The document as it is set: what its chapters are written from, the
// chapters it has, in order, and the one being written.
struct Satz {
  const Projekt& projekt;  // the project the document is of
  const Dokumentkopf& kopf;
  const Regeln& regeln;          // the rules checked
  const Pruefbericht& pruefung;  // the check with them
  std::string lageplan{};        // the site plan; empty where the names and places draw none
  bool lageplanAufA3 = false;    // ... on a page of A3 landscape
  std::vector<const Kapitel*> kapitel{};  // the chapters this document has, in order
  const Kapitel* jetzt = nullptr;         // the chapter being written

  const Zahlform& form() const { return kopf.zahlen; }
  // The number of chapter `id`; 0 where the document lacks it.
  int Nummer(std::string_view id) const;
  // The number of the first numbered table of chapter `id`.
  int ErsteTabelle(std::string_view id) const;
  // The head of the chapter being written: "<h2>N Titel</h2>".
  void KopfAnhaengen(std::string& s) const;
  // The caption of the n-th numbered table (from 0) of the chapter being
  // written: "Tabelle N: " and its title.
  void TabellentitelAnhaengen(std::string& s, int n, std::string_view titel) const;
  // The opening of a table of values up to its head rows: its box, the
  // table and the caption of the n-th numbered table, then "<thead>".
  void WertetabelleOeffnen(std::string& s, int n, std::string_view titel) const;
  // Lines of the chapter's own (a recompute's reasons), one paragraph each.
  static void AbsaetzeAnhaengen(std::string& s, const std::vector<std::string>& zeilen);
};

// Where a chapter's head stands.
enum class Kopfstelle {
  Vorn,    // first in its section, above the line of a stale project
  ImText,  // where its writer sets it (KopfAnhaengen), under that line
  Ohne,    // none: the title page
};

// One chapter of the table.
struct Kapitel {
  std::string_view id;     // its section's id
  std::string_view titel;  // its head after its number, and its line of the contents
  // Whether the document has it; every document has a chapter without.
  bool (*vorhanden)(const Satz&);
  void (*schreiben)(std::string&, const Satz&);
  int tabellen = 0;  // its numbered tables, counted on through the document
  Kopfstelle kopf = Kopfstelle::Vorn;
  // Its line of the contents names the numbers of its tables ("1 bis 4").
  bool tabellenImInhalt = false;
  // The class of its section beside "kapitel", or none (nullptr).
  const char* (*klasse)(const Satz&) = nullptr;
};

// The style sheet for A4 landscape, the project's name in the page footer,
// and `veraltet` (the line of a stale project) at the head of every page.
void StilAnhaengen(std::string& s, const Dokumentkopf& kopf, std::string_view veraltet);

// The writers, each of one chapter, every number in the document's form.
// The title block: the project, its title and the title page's fields, the
// date of the work files, the number of reaches, the program, the contents
// and the field for the signature.
const char* Titelseite(const Satz& satz);  // "titel"
void KapitelTitel(std::string& s, const Satz& satz);
// The area-wide values with their units, and the source of r15 where the
// project's file records one.
void KapitelGebiet(std::string& s, const Satz& satz);
// The four tables of the print report, each with its legend; with the names
// of a project its designations and (in the first) manholes beside the reach
// numbers.
inline constexpr int Berechnungstabellen = 4;
void KapitelTabellen(std::string& s, const Satz& satz);
// The check of the network against the rules, which refers to the chapter
// of the method.
void KapitelPruefung(std::string& s, const Satz& satz);
// The utilisation of every reach as bar charts.
void KapitelAuslastung(std::string& s, const Satz& satz);
// The site plan (drawing/lageplan.h) as one figure across the page, where
// the names and places place the network, at the finest standard scale
// at which it fits a page of A3; its section on a page of A3 landscape
// ("a3") where A4 does not hold it at that scale.
void LageplanSetzen(Satz& satz);  // the plan and its page, before the chapters are chosen
bool MitLageplan(const Satz& satz);
const char* LageplanSeite(const Satz& satz);
void KapitelLageplan(std::string& s, const Satz& satz);
// The longitudinal sections of the whole network; with the names of a
// project, each caption names the path by its manholes as well.
void KapitelLaengsschnitte(std::string& s, const Satz& satz);
// The path `strang` (from its upper end down) as the chapter of the
// sections draws a path: in parts at the document's one pair of scales,
// each a figure captioned `titel` and the reaches it shows (with its part
// and its manholes' names), the ids of its drawing after `praefix` and its
// part's number; with `hoechst` the highest water levels of the Überstau
// check drawn over it.
void StrangAnhaengen(std::string& s, const Satz& satz, const std::vector<int>& strang,
                     const std::string& titel, const std::string& praefix,
                     const std::vector<Hoechststand>* hoechst);
// The hydrodynamic re-check with constant inflows: the model, the table of
// the comparison reach by reach, the continuity error and the summary.
bool MitSwmm(const Satz& satz);
void KapitelSwmm(std::string& s, const Satz& satz);
// The Überstau check under the design storm: the storm (its source and its
// hyetograph), the table of the manholes' highest water levels, freeboard
// and flooding, the main line's section with the highest water level, the
// verdict, the continuity errors and the engine's version.
bool MitUeberstau(const Satz& satz);
void KapitelUeberstau(std::string& s, const Satz& satz);
// The rains compared: the table of Qgesamt and Qg/Qv per reach and
// scenario, the overloaded reaches of each, and charts with one mark per
// scenario.
bool MitSzenarien(const Satz& satz);
void KapitelSzenarien(std::string& s, const Satz& satz);
// A flow-time project: the rain series used (each duration's hN and r)
// and every reach's tf, D, r, reduced area and maxQr; and both methods side
// by side (DN, Qgesamt, Qg/Qv), the differences marked.
bool MitFliesszeit(const Satz& satz);
void KapitelFliesszeit(std::string& s, const Satz& satz);
void KapitelVergleich(std::string& s, const Satz& satz);
// The method and its limits, with the design rules and their sources; with
// the scenarios, what a scenario is and is not.
void KapitelVerfahren(std::string& s, const Satz& satz);
// The least slope of a diameter as the method and the check chapter state
// it after the one for every diameter (" und je Nennweite mindestens 1000 /
// DN ‰ ..."), with the decimal sign `z`; nothing where the rules give none.
void MindestgefaelleJeNennweite(std::string& s, const Regeln& regeln, char z);

// Every chapter a document may have, in their order: at most twelve (the
// two hydrodynamic checks exclude each other), seven in every document.
inline constexpr Kapitel Kapitelliste[] = {
    {"titel", "Titel", nullptr, KapitelTitel, 0, Kopfstelle::Ohne, false, Titelseite},
    {"gebiet", "Allgemeine Angaben für das gesamte Gebiet", nullptr, KapitelGebiet},
    {"tabellen", "Berechnungstabellen", nullptr, KapitelTabellen, Berechnungstabellen,
     Kopfstelle::ImText, true},
    {"fliesszeit", "Fließzeitverfahren", MitFliesszeit, KapitelFliesszeit, 2},
    {"pruefung", "Prüfung des Netzes", nullptr, KapitelPruefung},
    {"auslastung", "Auslastung", nullptr, KapitelAuslastung},
    {"lageplan", "Lageplan", MitLageplan, KapitelLageplan, 0, Kopfstelle::Vorn, false,
     LageplanSeite},
    {"laengsschnitte", "Längsschnitte", nullptr, KapitelLaengsschnitte},
    {"swmm", "Hydrodynamische Nachprüfung (EPA SWMM 5)", MitSwmm, KapitelSwmm, 1},
    {"ueberstau", "Überstaunachweis (EPA SWMM 5)", MitUeberstau, KapitelUeberstau, 1},
    {"szenarien", "Szenarien", MitSzenarien, KapitelSzenarien, 1},
    {"vergleich", "Vergleich der Verfahren", MitFliesszeit, KapitelVergleich, 1},
    {"verfahren", "Verfahren und Grenzen", nullptr, KapitelVerfahren},
};

}  // namespace kanalnetz::plan
