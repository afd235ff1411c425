// The error model of the run.
//
// File operations and prompts do not check their input and output one by
// one: a failure records a pending error number (the first one stays). The
// dialogue operations write through Schreibe and friends, which check at
// once: a pending error, or a failure of the write itself, ends the run with
// the stop message "Runtime error NNN at PLACE." and the error number as exit
// code. The place is the dialogue operation that is running (Ort).
//
// The consoles collect their output and write it out before every read; the
// stop message writes out what was collected before it, and the run ends
// with AusgabeAbschliessen.
//
// Abbruch is the only way the program stops early. It writes the message and
// unwinds to the top of the run (Programmende), which returns the number as
// the exit code; nothing else catches it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/konsole.h"

namespace kanalnetz {

// The error numbers that occur, with the German text the save dialogue shows.
struct Fehlerart {
  int nummer;
  std::string_view text;
};
inline constexpr Fehlerart Fehlerarten[] = {
    {2, "Datei nicht gefunden"},
    {3, "Pfad nicht gefunden"},
    {4, "Zu viele offene Dateien"},
    {5, "Zugriff verweigert"},
    {100, "Lesefehler"},
    {101, "Schreibfehler"},
    {103, "Datei nicht geöffnet"},
    {106, "Ungültiges Zahlenformat"},
};
std::string_view FehlerText(int nummer);
// The number as every message writes it: three digits, leading zeros.
std::string Fehlernummer(int nummer);
// An error as kanalplan's messages name it: "Fehler 002, Datei nicht
// gefunden" (no full stop; the message ends its own sentence).
std::string Fehlerangabe(int nummer);

// Thrown by Abbruch only; caught at the top of the run.
struct Programmende {
  int code;
};

// The console of the run; every dialogue writes and reads through it.
void KonsoleSetzen(Konsole* konsole);
Konsole& Bildschirm();

// The place named in a stop message, set for the extent of a dialogue
// operation.
class Ort {
 public:
  explicit Ort(std::string_view name);
  ~Ort();
  Ort(const Ort&) = delete;
  Ort& operator=(const Ort&) = delete;

 private:
  std::string vorher_;
  int ausnahmen_;  // exceptions in flight when the place was entered
};
const std::string& AktuellerOrt();

// An allocation that fails (std::bad_alloc) unwinds to the top of the run,
// which calls this: the stop message for error 100 at the innermost place
// the failure unwound, the number returned as the exit code. Nothing of
// the failed operation's memory is held any more when it is written.
int Speichermangel();

// Pending input/output error.
void MeldeFehler(int nummer);  // records it unless one is pending already
int AusstehenderFehler();      // the pending number, 0 if none
void FehlerLoeschen();

[[noreturn]] void Abbruch(int nummer);

// Checked output of the dialogue operations. A text given in pieces (a
// label, a number, its unit) is written piece by piece, as it would be in
// one.
void Schreibe(std::string_view text);
void Schreibe(std::initializer_list<std::string_view> teile);
void SchreibeZeile(std::string_view text = {});
void SchreibeZeile(std::initializer_list<std::string_view> teile);
void Klingel();
void PruefeAusgabe();  // stops if an error is pending, writes nothing
// The end of the run: writes out what the console has collected, checked
// like any dialogue output.
void AusgabeAbschliessen();

// Unchecked output (prompts, clear screen): a failure only becomes pending.
void SchreibeUngeprueft(std::string_view text);
void BildschirmLoeschen();

}  // namespace kanalnetz
