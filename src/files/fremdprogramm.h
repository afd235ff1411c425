// Another program of the field run for kanalplan (the headless browser
// that prints the document, the EPA SWMM engine that re-checks the
// design): found on the search path, started with fork and execve (no
// shell, so no file name is ever read as a command) in a process group of
// its own, with a private work directory that holds its files, its home,
// its XDG and temporary directories, no descriptor of the run but
// /dev/null and its log, a time limit, and dying with the run (also with
// kill -9). An interrupt (SIGINT, SIGTERM, SIGHUP) while it runs stops it,
// removes the work directory and ends the run by that signal.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kanalnetz {

// The program to run: `gewaehlt` when it is not empty (a name with "/"
// taken as it stands, another looked up on the search path), else the
// first of `namen` found on `suchpfad` (the value of PATH, directories
// separated by ":"; an empty entry is the current directory). A candidate
// counts when it is an executable regular file. Empty when none is found.
std::string ProgrammSuchen(std::string_view gewaehlt, std::span<const char* const> namen,
                           std::string_view suchpfad);

// The work directory of one run, private to the user (TMPDIR, else /tmp,
// "kanalplan-XXXXXX"), removed with everything in it. The run holds a lock
// on it while it lives, so that a later run can tell the directory of a
// run that was killed from one still working; Anlegen first removes those
// of killed runs.
class Arbeitsverzeichnis {
 public:
  Arbeitsverzeichnis() = default;
  Arbeitsverzeichnis(const Arbeitsverzeichnis&) = delete;
  Arbeitsverzeichnis& operator=(const Arbeitsverzeichnis&) = delete;
  ~Arbeitsverzeichnis() { Entfernen(); }

  // False with the German reason in `fehler`.
  bool Anlegen(std::string& fehler);
  void Entfernen();
  const std::string& pfad() const { return pfad_; }
  // A file of the directory created new (0600) with `inhalt`.
  bool DateiAnlegen(const std::string& name, std::string_view inhalt, std::string& fehler) const;

 private:
  std::string pfad_;
  int sperre_ = -1;
};

// Of the program's log only its end is read, at most this many bytes, and
// of its last line at most ProtokollzeileHoechstens bytes are kept.
inline constexpr std::size_t ProtokollendeHoechstens = std::size_t{64} << 10;
inline constexpr std::size_t ProtokollzeileHoechstens = 1000;

struct Programmlauf {
  bool gestartet = true;  // fork succeeded
  bool zeitAbgelaufen = false;
  bool unterbrochen = false;  // only where the run ignores the signal
  int status = 0;             // as waitpid gives it
  std::string letzteZeile;    // the last line the program wrote on standard error, cut as above
  std::string grund;          // why it could not be started
  // It ended by itself with exit code 0.
  bool gut() const;
  // "mit Rückgabewert 3", "durch Signal 9", "mit Rückgabewert 127 (nicht
  // startbar)".
  std::string Wie() const;
};

// Runs argumente[0] with the rest as its arguments and the environment of
// the run, its HOME, XDG and temporary directories inside `arbeit`, its
// standard error into the file `protokoll` of `arbeit`; waits at most
// `sekunden` seconds, then kills its whole group.
Programmlauf ProgrammAusfuehren(const std::vector<std::string>& argumente,
                                Arbeitsverzeichnis& arbeit, const std::string& protokoll,
                                int sekunden);

// The German text of an errno value, as the program's error lines give it.
std::string Systemgrund(int errnoWert);

}  // namespace kanalnetz
