// Test support: runs of the program from a script, in process or through the
// built program, in a directory of their own, and the pieces of expected
// screens that many tests share.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kanalnetz::test {

// A fresh temporary directory that is the current directory while the object
// lives; removed afterwards.
class TempVerzeichnis {
 public:
  TempVerzeichnis();
  ~TempVerzeichnis();
  TempVerzeichnis(const TempVerzeichnis&) = delete;
  TempVerzeichnis& operator=(const TempVerzeichnis&) = delete;
  const std::string& pfad() const { return pfad_; }
  std::string datei(const std::string& name) const { return pfad_ + "/" + name; }

 private:
  std::string pfad_;
  std::string vorher_;
};

struct Ergebnis {
  std::string ausgabe;  // standard output (the transcript)
  std::string fehler;   // standard error
  int code = -1;        // exit code, or 128 + signal
};

// One whole run in process on a SpeicherKonsole; the script holds one answer
// per line.
Ergebnis LaufInProzess(const std::string& skript);

struct KindOptionen {
  bool unprivilegiert = false;       // setuid(65534) before exec (write protection holds)
  long dateigroesse = -1;            // RLIMIT_FSIZE in bytes, SIGXFSZ ignored
  bool ausgabeGeschlossen = false;   // standard output closed
  bool ausgabeKaputtesRohr = false;  // standard output a pipe whose reader is gone
  // SIGXFSZ left at its default action under the file size limit, as a
  // shell's ulimit or prlimit leaves it: the program itself must ignore it.
  bool xfszStandard = false;
  long adressraum = -1;                // RLIMIT_AS in bytes
  const char* eingabeDatei = nullptr;  // standard input from this file, not the script
};

// True when the tests and programs are built with AddressSanitizer, which
// cannot run under a limit of the address space.
constexpr bool MitSanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

// In a child process before its work: the file size limit (SIGXFSZ ignored,
// so writing fails as on a full disk, unless xfszStandard), the address
// space, then the unprivileged user. False when the user could not be
// changed.
bool KindGrenzenSetzen(const KindOptionen& optionen);

// One run of the built program with the script on standard input, in the
// current directory.
Ergebnis LaufProgramm(const std::string& skript, const KindOptionen& optionen = {});

// One run of another built program (`programm`, a path) with its arguments
// and an empty standard input, in the current directory. `unprivilegiert`
// is not offered here: the program is run where it lies.
Ergebnis LaufBefehl(const std::string& programm, const std::vector<std::string>& argumente,
                    const KindOptionen& optionen = {});

// One run of the built kanalplan with its arguments, as LaufBefehl runs it.
Ergebnis Kanalplan(const std::vector<std::string>& argumente, const KindOptionen& optionen = {});

// As LaufBefehl, with the script on standard input: a program that runs
// kanalnetz under it (strace, say) and passes the script on.
Ergebnis LaufBefehlMitSkript(const std::string& programm, const std::vector<std::string>& argumente,
                             const std::string& skript, const KindOptionen& optionen = {});

// Lines joined with CR LF, each line ended.
std::string Zeilen(const std::vector<std::string>& zeilen);

// The lock file a directory of projects keeps (files/dateisystem.h): no
// output of a run, so the listings below leave it out.
bool IstSperrdatei(const std::string& name);

// The names in a directory, and its files, name to content: what a run
// left behind.
std::set<std::string> Verzeichnisinhalt(const std::string& verzeichnis = ".");
std::map<std::string, std::string> Dateien(const std::string& verzeichnis = ".");

// Whole files.
std::string LiesDatei(const std::string& pfad);
void SchreibeDatei(const std::string& pfad, const std::string& inhalt);
bool DateiExistiert(const std::string& pfad);

// A program of that name is on PATH (an independent reader a test may use
// where it is installed).
bool Vorhanden(const char* programm);

// The area-wide values a new project starts with (rain 110 l/(s·ha), 240
// l/(E·d) over 12 h, kb 1.5 mm, Psi 0.6/0.4/0.35, densities 300/150/100, n
// 0.5/1/1), set in the project's globals.
void Vorgabewerte();

// The screens every run shows.
extern const std::string Bildloeschen;  // ESC [H ESC [2J
std::string Titelbild();
std::string Schlusshinweis();

// The label of a prompt padded to 40 characters, as the prompts show it.
std::string Label40(const std::string& label);

}  // namespace kanalnetz::test
