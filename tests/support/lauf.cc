/*
 * Runs a program for a test and collects its output, error text and exit code. LaufInProzess calls
 * the main routine directly, while the other runs build an argument list and end in LaufKind,
 * which forks, redirects the standard streams, applies the limits and executes the program. A
 * child inherits the current directory, which TempVerzeichnis switches for the whole test process.
 * The remaining functions read and write files, list directories and build expected screen texts.
 */
#include "support/lauf.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "console/konsole.h"
#include "doubles/speicherkonsole.h"
#include "files/dateisystem.h"
#include "main/hauptprogramm.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"

namespace kanalnetz::test {

TempVerzeichnis::TempVerzeichnis() {
  // Not const, because mkdtemp writes the name it has chosen over the XXXXXX.
  std::string muster = (std::filesystem::temp_directory_path() / "kanalnetz-XXXXXX").string();
  if (!mkdtemp(muster.data())) throw std::runtime_error("mkdtemp");
  pfad_ = muster;
  chmod(pfad_.c_str(), 0777);  // an unprivileged child may write here
  // Has to be read before the switch below. With nested objects it is the directory of the outer
  // one, so they must go in reverse order of their making.
  vorher_ = std::filesystem::current_path().string();
  std::filesystem::current_path(pfad_);
}

TempVerzeichnis::~TempVerzeichnis() {
  // The forms with an error code keep the destructor from throwing. The process leaves the
  // directory before it is deleted, so that it does not stay in one that is gone.
  std::error_code ec;
  std::filesystem::current_path(vorher_, ec);
  std::filesystem::remove_all(pfad_, ec);
}

// Gives the same Ergebnis as a child run, but the code is the return value of Lauf and both texts
// come from the console in memory, not from pipes.
Ergebnis LaufInProzess(const std::string& skript) {
  SpeicherKonsole konsole(skript);
  Ergebnis e;
  e.code = Lauf(konsole);
  e.ausgabe = konsole.protokoll();
  e.fehler = konsole.notfall();
  return e;
}

namespace {
std::string LiesAlles(int fd) {
  std::string s;
  char puffer[4096];
  for (;;) {
    // Read returns 0 only when no write end of the pipe is open any more. An interrupted call is
    // repeated; another error ends the loop and keeps what has arrived so far.
    ssize_t n = read(fd, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    s.append(puffer, static_cast<std::size_t>(n));
  }
  return s;
}
}  // namespace

// The built program where an unprivileged user can run it: the build tree
// may lie below a directory only root may enter, so a copy goes to a
// directory of its own under the temporary directory, removed at exit.
const std::string& ProgrammFuerAlle() {
  // The initialiser of a static runs once, so later calls share one copy of the program.
  static const std::string pfad = [] {
    std::string muster =
        (std::filesystem::temp_directory_path() / "kanalnetz-programm-XXXXXX").string();
    if (!mkdtemp(muster.data())) throw std::runtime_error("mkdtemp");
    // mkdtemp creates the directory with 0700, which would keep user 65534 from reaching the
    // program inside.
    chmod(muster.c_str(), 0755);
    std::string ziel = muster + "/kanalnetz";
    std::filesystem::copy_file(KANALNETZ_PROGRAMM, ziel);
    chmod(ziel.c_str(), 0755);
    // Static because a handler for atexit cannot capture anything. It is built before the handler
    // is registered, so at exit the handler runs first and the string is still alive.
    static const std::string verzeichnis = muster;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(verzeichnis, ec);
    });
    return ziel;
  }();
  return pfad;
}

bool KindGrenzenSetzen(const KindOptionen& opt) {
  // A negative value means no limit; 0 is a real limit that lets no byte be written to a file.
  if (opt.dateigroesse >= 0) {
    // An ignored signal stays ignored across exec, so a write past the limit returns an error;
    // under the default action it would end the program.
    signal(SIGXFSZ, opt.xfszStandard ? SIG_DFL : SIG_IGN);
    struct rlimit rl {};
    rl.rlim_cur = rl.rlim_max = static_cast<rlim_t>(opt.dateigroesse);
    setrlimit(RLIMIT_FSIZE, &rl);
  }
  if (opt.adressraum >= 0) {
    struct rlimit rl {};
    rl.rlim_cur = rl.rlim_max = static_cast<rlim_t>(opt.adressraum);
    setrlimit(RLIMIT_AS, &rl);
  }
  // The group goes first: once the user is changed, the process no longer has the right to change
  // its group.
  return !opt.unprivilegiert || (setgid(65534) == 0 && setuid(65534) == 0);
}

namespace {

Ergebnis LaufKind(const std::string& programm, const std::vector<std::string>& argumente,
                  const std::string& skript, const KindOptionen& opt) {
  std::vector<char*> argv;
  // The pointers refer to the strings in `argumente`, which live until the call returns. execv
  // wants the list closed by a null pointer.
  for (const std::string& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The script goes through a file, so a long one never blocks the writer.
  char eingabe_name[] = "/tmp/kanalnetz-skript-XXXXXX";
  int ein = mkstemp(eingabe_name);
  if (ein < 0) throw std::runtime_error("mkstemp");
  if (write(ein, skript.data(), skript.size()) != static_cast<ssize_t>(skript.size())) {
    throw std::runtime_error("write script");
  }
  // The descriptor handed to the child shares this file position; without the step back the
  // program would start at the end of its script.
  lseek(ein, 0, SEEK_SET);
  // The open descriptor keeps the content readable after the name is gone, until the last one is
  // closed.
  unlink(eingabe_name);
  int aus[2], err[2];
  if (pipe(aus) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
  pid_t pid = fork();
  if (pid == 0) {
    dup2(ein, 0);
    // Replaces the script put on descriptor 0 just above. Code 121 marks an input file that could
    // not be opened.
    if (opt.eingabeDatei) {
      int datei = open(opt.eingabeDatei, O_RDONLY);
      if (datei < 0) _exit(121);
      dup2(datei, 0);
      close(datei);
    }
    if (opt.ausgabeGeschlossen) {
      close(1);
    } else {
      dup2(aus[1], 1);
    }
    dup2(err[1], 2);
    // Descriptors 0 to 2 are set by now, so the originals go and the program does not inherit
    // them.
    close(aus[0]);
    close(aus[1]);
    close(err[0]);
    close(err[1]);
    close(ein);
    if (opt.ausgabeKaputtesRohr) {
      // With its only reader closed, a write to this pipe raises SIGPIPE, or fails with EPIPE
      // where the signal is ignored. The caller's `ausgabe` stays empty.
      int rohr[2];
      if (pipe(rohr) == 0) {
        dup2(rohr[1], 1);
        close(rohr[0]);
        close(rohr[1]);
      }
    }
    // Comes after the redirections, so the input file is still opened with the rights of the test
    // and not with those of user 65534.
    if (!KindGrenzenSetzen(opt)) _exit(120);
    execv(programm.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the handlers registered with atexit, which would
    // otherwise delete the program copy the parent still uses.
    _exit(127);
  }
  // The parent has to give up its write ends, or reading below would never see the end of the
  // output.
  close(ein);
  close(aus[1]);
  close(err[1]);
  Ergebnis e;
  // Standard error is small; read standard output to its end first.
  e.ausgabe = LiesAlles(aus[0]);
  e.fehler = LiesAlles(err[0]);
  close(aus[0]);
  close(err[0]);
  int status = 0;
  // Waits only after both pipes are read: a child blocked on a full pipe would never exit.
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) {
    e.code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    // A child ended by SIGKILL (9) gives 137. Without either case the code stays at -1.
    e.code = 128 + WTERMSIG(status);
  }
  return e;
}

}  // namespace

Ergebnis LaufProgramm(const std::string& skript, const KindOptionen& opt) {
  // Only the unprivileged run needs the copy; the name passed as the first argument is "kanalnetz"
  // in both cases.
  const std::string programm = opt.unprivilegiert ? ProgrammFuerAlle() : KANALNETZ_PROGRAMM;
  return LaufKind(programm, {"kanalnetz"}, skript, opt);
}

Ergebnis LaufBefehl(const std::string& programm, const std::vector<std::string>& argumente,
                    const KindOptionen& opt) {
  std::vector<std::string> argv = {programm};
  argv.insert(argv.end(), argumente.begin(), argumente.end());
  return LaufKind(programm, argv, "", opt);
}

Ergebnis Kanalplan(const std::vector<std::string>& argumente, const KindOptionen& optionen) {
  return LaufBefehl(KANALPLAN_PROGRAMM, argumente, optionen);
}

Ergebnis LaufBefehlMitSkript(const std::string& programm, const std::vector<std::string>& argumente,
                             const std::string& skript, const KindOptionen& opt) {
  std::vector<std::string> argv = {programm};
  argv.insert(argv.end(), argumente.begin(), argumente.end());
  return LaufKind(programm, argv, skript, opt);
}

// Writes the project's globals directly, so the values last until something else sets them. The
// indices 2 to 4 are used and 1 is not touched; kb is in metres, 0.0015 for 1.5 mm.
void Vorgabewerte() {
  r15 = 110.0L;
  ws = 240.0L;
  qhh = 12.0L;
  kbGebiet = 0.0015L;
  Psi[2] = 0.6L;
  Psi[3] = 0.4L;
  Psi[4] = 0.35L;
  Siedlungsdichte[2] = 300.0L;
  Siedlungsdichte[3] = 150.0L;
  Siedlungsdichte[4] = 100.0L;
  n[2] = 0.5L;
  n[3] = 1.0L;
  n[4] = 1.0L;
}

std::string Zeilen(const std::vector<std::string>& zeilen) {
  std::string s;
  for (const auto& z : zeilen) {
    s += z;
    s += "\r\n";
  }
  return s;
}

// A file that cannot be opened gives an empty text, just as an empty file does; DateiExistiert
// tells the two apart. Binary mode keeps CR LF as it stands.
std::string LiesDatei(const std::string& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

bool IstSperrdatei(const std::string& name) {
  return name == Sperrdateiname;
}

// Looks at one level only; a subdirectory appears by its name, without its content.
std::set<std::string> Verzeichnisinhalt(const std::string& verzeichnis) {
  std::set<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator(verzeichnis))
    if (!IstSperrdatei(e.path().filename().string())) namen.insert(e.path().filename().string());
  return namen;
}

std::map<std::string, std::string> Dateien(const std::string& verzeichnis) {
  std::map<std::string, std::string> dateien;
  for (const auto& e : std::filesystem::directory_iterator(verzeichnis))
    if (!IstSperrdatei(e.path().filename().string()))
      dateien[e.path().filename().string()] = LiesDatei(e.path().string());
  return dateien;
}

void SchreibeDatei(const std::string& pfad, const std::string& inhalt) {
  std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
  // The stream is closed on return, so a reader called next finds the whole content.
  f << inhalt;
}

bool Vorhanden(const char* programm) {
  // `command -v` is built into the shell, hence the run through /bin/sh; its exit code is 0 when
  // the name is found.
  return LaufBefehl("/bin/sh", {"-c", std::string("command -v ") + programm}).code == 0;
}

bool DateiExistiert(const std::string& pfad) {
  return std::filesystem::exists(pfad);
}

const std::string Bildloeschen = "\x1b[H\x1b[2J";

std::string Titelbild() {
  // Zeilen only appends to each entry, so the two bare LF after "Kanäle!" stay in front of that
  // entry's CR LF.
  return Bildloeschen + Zeilen({
                            "         Hydraulische Berechnung einer Mischsystementwässerung.",
                            "         ======================================================",
                            "",
                            "                          Maximal 200 Kanäle!\n\n",
                            "    Zahlenwerte in eckigen Klammern können mit ENTER bestätigt werden",
                            "                und müssen nicht neu eingegeben werden.",
                            "",
                        });
}

std::string Schlusshinweis() {
  return Bildloeschen + Zeilen({
                            "  Dieses Programm wurde mit der größten Sorgfalt erstellt.",
                            "Meine Ausarbeitung, die ich 1987 damit berechnet habe, wurde",
                            "auch mit Erfolg testiert. Dennoch übernehme ich keine Garantie",
                            "dafür, daß die mit dem Programm ermittelten Werte immer richtig",
                            "sind. Insbesondere in Grenzsituationen sollte eine kontrollierende",
                            "Handrechnung immer gemacht werden.",
                            "",
                            "  Der Quelltext zum Programm kann gerne eingesehen werden. Wer",
                            "ein klein wenig programmieren kann (Kenntnisse in BASIC, FORTRAN",
                            "oder Kisuaheli sind nicht notwendig), kann das Programm bestimmt",
                            "auch für eine Trennsystemberechnung umschreiben.",
                            "",
                        });
}

std::string Label40(const std::string& label) {
  std::string s = label;
  std::size_t zeichen = 0;
  for (unsigned char b : s) zeichen += (b & 0xC0u) != 0x80u;  // UTF-8: count lead bytes
  // "Länge" has 6 bytes but 5 characters and gets 35 spaces. The test also keeps the unsigned
  // subtraction from wrapping; a label of 40 or more characters is returned unchanged.
  if (zeichen < 40) s.append(40 - zeichen, ' ');
  return s;
}

}  // namespace kanalnetz::test
