// The files room: the two work files of a project (.SEQ with the count and
// the area-wide values, .DAT with the reach records) and the print report
// (.TXT). It leaves the dialogue of the area-wide values to the area room
// and the reach records' own layout to the project room.
//
// The contents are formed and read in memory (SeqInhalt, LiesSeqInhalt, ...)
// and the entry points only add the file side, so the readers can be fed
// any bytes without a file. File operations do not stop the run: a failed
// load or report records a pending error, which stops the run at the next
// checked output of a dialogue. Only the save dialogue looks at its own
// result, so that a failed save loses nothing: it names the error and asks
// for another name.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "files/dateisystem.h"
#include "project/projekt.h"

namespace kanalnetz {

// Asks the name ("Dateiname zur Speicherung ", Arbeitsdatei as default,
// extension cut off), then replaces Arbeitsdatei.SEQ and Arbeitsdatei.DAT
// together, under the project's exclusive lock. A failed save shows one
// line with the error number and asks the name again; the previous pair of
// files stays whole, or, where a rename taken back failed itself, lines
// below it say which file is new, which old, and where the old content is
// kept (Rueckstandszeilen). A lock another run holds past the wait fails
// as 5. A signal that came while the pair was renamed ends the run after
// the save: "Gespeichert: NAME.SEQ und NAME.DAT." once it is done.
void DatenSpeichern();

// Reads BASIS.SEQ and BASIS.DAT into `p`, both under the project's shared
// lock, and returns 0 or the error number: 2 or 3 a missing file or
// directory, 5 access denied, not a regular file (a FIFO is never waited
// for) or a lock held past the wait, 100 a read error or a .DAT shorter than
// the count needs, 106 a token that does not convert, a count above 200 or a
// .SEQ longer than any real one (64 KiB). No more than that is ever read.
// The values read before an error stay in `p`.
int ProjektLaden(const std::string& basis, Projekt& p);

// Reads Arbeitsdatei.SEQ and Arbeitsdatei.DAT into the dialogue's project
// (ProjektLaden); a failure is recorded as pending.
void DatenLaden();

// The presence test: Arbeitsdatei.DAT is a regular file that opens for
// reading and writing (a write-protected one, a FIFO or a device counts as
// absent). Nothing is read.
bool ProjektVorhanden();
// The same test for BASIS.DAT.
bool ProjektVorhanden(const std::string& basis);

// Shows "<Arbeitsdatei>.TXT wird angelegt." and replaces Arbeitsdatei.TXT by
// the report; a failure is recorded as pending.
void DruckDatei();

// The .SEQ file: four lines with CR LF, the count without blanks, then
// 23-character scientific fields. A negative value gets a blank before its
// minus sign so that the line reads back; non-negative values keep exactly
// the stored form.
std::string SeqInhalt(const Projekt& p);

// The .DAT file: the 182-byte records 1 to p.AnzahlKanaele (none for a count
// of 0 or below).
std::string DatInhalt(const Projekt& p);

// The project in memory as its two work files BASIS.SEQ and BASIS.DAT, to
// be replaced together (DateienErsetzen).
std::vector<NeueDatei> Arbeitsdateien(const std::string& basis, const Projekt& p);

// Reads a .SEQ content into the count and the area-wide values of `p`, in file
// order, stopping at the first error. Returns 0 or the error number: 106 for
// a token that does not convert, a count outside 16 bits or above 200, a
// real beyond the Float48 range. Codes up to 32 separate the tokens; code 26
// ends the content; a number sought at its end reads as 0.
int LiesSeqInhalt(std::string_view inhalt, Projekt& p);

// Reads records 1 to AnzahlKanaele from a .DAT content; records above the
// count are not touched and extra bytes are ignored. Returns 0, 100 when the
// content is shorter than the count needs (the complete records before are
// read), or 106 for a count above 200 (nothing is read).
int LiesDatInhalt(std::string_view inhalt, Projekt& p);

// The report: four tables with their header lines, form-feed lines between
// them.
std::string BerichtInhalt(const Projekt& p);

// The derived values of the report, in extended precision from the stored
// values. The class value (Psi or Phi) of a reach weighted by its own areas,
// sums left to right; 0 for a reach without area (a skipped number).
long double Gemischt(const Kanal& k, const std::array<Float48, 5>& wert);
// A reach whose total flow Qgesamt lies above the capacity Qvoll of its
// pipe running full: overloaded.
bool Ueberlastet(const Kanal& k);
// The utilisation Qgesamt/Qvoll above which a pipe keeps too little reserve
// in German practice: a note, not an overload.
inline constexpr long double Reserve = 0.9L;
// A flow over the capacity of the pipe running full; 0 when the pipe has no
// capacity (a reach not designed).
long double Auslastung(const Float48& q, const Float48& qvoll);
// The invert below a pipe level (the top of the pipe): pipe level - DN (m).
long double Sohlhoehe(const Float48& rohr, const Float48& dn);
// The cover at a reach end: ground level - pipe level (m); below 0 the
// crown lies above the ground.
long double Ueberdeckung(const Float48& gelaende, const Float48& rohr);
// The trench depth at a reach end: (ground level - pipe level) + DN (m).
long double Grabentiefe(const Float48& gelaende, const Float48& rohr, const Float48& dn);

}  // namespace kanalnetz
