#include "files/fremdprogramm.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <thread>

#include "console/fd.h"
#include "console/fehler.h"
#include "files/dateisystem.h"
#include "project/zahlen.h"

extern char** environ;

namespace kanalnetz {

namespace {

bool Ausfuehrbar(const std::string& pfad) {
  struct stat st {};
  return ::stat(pfad.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(pfad.c_str(), X_OK) == 0;
}

std::string AufPfad(std::string_view name, std::string_view suchpfad) {
  std::size_t a = 0;
  for (;;) {
    std::size_t e = suchpfad.find(':', a);
    std::string_view verzeichnis =
        suchpfad.substr(a, e == std::string_view::npos ? std::string_view::npos : e - a);
    std::string kandidat = (verzeichnis.empty() ? std::string(".") : std::string(verzeichnis)) +
                           "/" + std::string(name);
    if (Ausfuehrbar(kandidat)) return kandidat;
    if (e == std::string_view::npos) return "";
    a = e + 1;
  }
}

// The interrupts that stop a run; their handlers only set the flag.
std::atomic<int> unterbrochen{0};

extern "C" void Unterbrechen(int signal) {
  unterbrochen = signal;
}

class Unterbrechungen {
 public:
  Unterbrechungen() {
    unterbrochen = 0;
    struct sigaction neu {};
    neu.sa_handler = Unterbrechen;
    sigemptyset(&neu.sa_mask);
    for (std::size_t i = 0; i < std::size(signale_); ++i) {
      ::sigaction(signale_[i], nullptr, &alt_[i]);
      // A signal the run was started to ignore (a background job, nohup)
      // stays ignored while the program runs as well.
      if (alt_[i].sa_handler != SIG_IGN) ::sigaction(signale_[i], &neu, nullptr);
    }
  }
  ~Unterbrechungen() { Zurueck(); }
  // The handlers of before back, so that a signal raised now has the
  // effect it has everywhere else in the run.
  void Zurueck() {
    if (zurueck_) return;
    zurueck_ = true;
    for (std::size_t i = 0; i < std::size(signale_); ++i)
      ::sigaction(signale_[i], &alt_[i], nullptr);
  }
  Unterbrechungen(const Unterbrechungen&) = delete;
  Unterbrechungen& operator=(const Unterbrechungen&) = delete;

 private:
  static constexpr int signale_[] = {SIGINT, SIGTERM, SIGHUP};
  struct sigaction alt_[3]{};
  bool zurueck_ = false;
};

// Where the work directories lie.
std::string Temporaer() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

constexpr std::string_view Arbeitsvorsilbe = "kanalplan-";

// The work directories that runs killed before they could remove them
// left behind: the user's own, older than a few seconds (a run that has
// just created its directory takes its lock at once) and unlocked.
void VerwaisteEntfernen() {
  const std::string tmp = Temporaer();
  DIR* d = ::opendir(tmp.c_str());
  if (!d) return;
  std::vector<std::string> verwaist;
  const auto jetzt = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  while (const dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (name.size() != Arbeitsvorsilbe.size() + 6 || name.rfind(Arbeitsvorsilbe, 0) != 0) continue;
    std::string pfad = tmp + "/" + std::string(name);
    struct stat st {};
    if (::lstat(pfad.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        jetzt - st.st_mtime < 10)
      continue;
    int fd = ::open(pfad.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) verwaist.push_back(pfad);
    ::close(fd);
  }
  ::closedir(d);
  for (const std::string& pfad : verwaist) {
    std::error_code egal;
    std::filesystem::remove_all(pfad, egal);
  }
}

// The environment of the program: ours, with its home, the XDG
// directories and its temporary directory inside the work directory, so it
// writes nothing of its own beside the user's files and nothing outlives
// the work directory.
std::vector<std::string> Umgebung(const std::string& arbeit) {
  static constexpr std::string_view Eigene[] = {
      "HOME",          "TMPDIR",         "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
      "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"};
  std::vector<std::string> umgebung;
  for (char** e = environ; e && *e; ++e) {
    std::string_view eintrag = *e;
    std::string_view name = eintrag.substr(0, eintrag.find('='));
    if (std::find(std::begin(Eigene), std::end(Eigene), name) == std::end(Eigene))
      umgebung.emplace_back(eintrag);
  }
  umgebung.push_back("HOME=" + arbeit + "/home");
  umgebung.push_back("XDG_CONFIG_HOME=" + arbeit + "/home/.config");
  umgebung.push_back("XDG_CACHE_HOME=" + arbeit + "/home/.cache");
  umgebung.push_back("XDG_DATA_HOME=" + arbeit + "/home/.local/share");
  umgebung.push_back("XDG_STATE_HOME=" + arbeit + "/home/.local/state");
  umgebung.push_back("XDG_RUNTIME_DIR=" + arbeit);
  umgebung.push_back("TMPDIR=" + arbeit);  // its own temporary files too
  return umgebung;
}

// The last non-empty line of the log, from its last ProtokollendeHoechstens
// bytes alone (a program may write gigabytes there), cut to
// ProtokollzeileHoechstens bytes at a character's start, with "…" where
// it was cut.
std::string LetzteZeile(const std::string& protokoll) {
  int fd = ::open(protokoll.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "";
  struct stat st {};
  std::string inhalt;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const auto groesse = static_cast<std::size_t>(st.st_size);
    const std::size_t ab =
        groesse > ProtokollendeHoechstens ? groesse - ProtokollendeHoechstens : 0;
    inhalt.resize(groesse - ab);
    std::size_t gelesen = 0;
    while (gelesen < inhalt.size()) {
      const ssize_t n = ::pread(fd, inhalt.data() + gelesen, inhalt.size() - gelesen,
                                static_cast<off_t>(ab + gelesen));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      gelesen += static_cast<std::size_t>(n);
    }
    inhalt.resize(gelesen);
  }
  ::close(fd);
  while (!inhalt.empty() && (inhalt.back() == '\n' || inhalt.back() == '\r')) inhalt.pop_back();
  std::size_t a = inhalt.rfind('\n');
  std::string zeile = a == std::string::npos ? inhalt : inhalt.substr(a + 1);
  if (zeile.size() > ProtokollzeileHoechstens) {
    std::size_t ende = ProtokollzeileHoechstens;
    while (ende > 0 && (static_cast<unsigned char>(zeile[ende]) & 0xC0) == 0x80) --ende;
    zeile.resize(ende);
    zeile += "…";
  }
  return zeile;
}

}  // namespace

std::string Systemgrund(int errnoWert) {
  return Fehlerangabe(FehlerAusErrno(errnoWert, 101));
}

std::string ProgrammSuchen(std::string_view gewaehlt, std::span<const char* const> namen,
                           std::string_view suchpfad) {
  if (!gewaehlt.empty()) {
    if (gewaehlt.find('/') != std::string_view::npos)
      return Ausfuehrbar(std::string(gewaehlt)) ? std::string(gewaehlt) : "";
    return AufPfad(gewaehlt, suchpfad);
  }
  for (const char* name : namen)
    if (std::string pfad = AufPfad(name, suchpfad); !pfad.empty()) return pfad;
  return "";
}

bool Arbeitsverzeichnis::Anlegen(std::string& fehler) {
  VerwaisteEntfernen();
  std::string muster = Temporaer() + "/" + std::string(Arbeitsvorsilbe) + "XXXXXX";
  std::vector<char> puffer(muster.begin(), muster.end());
  puffer.push_back('\0');
  if (!::mkdtemp(puffer.data())) {
    fehler = "Kein temporäres Verzeichnis (" + muster + "): " + Systemgrund(errno) + ".";
    return false;
  }
  char* absolut = ::realpath(puffer.data(), nullptr);
  pfad_ = absolut ? absolut : puffer.data();
  std::free(absolut);
  sperre_ = ::open(pfad_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (sperre_ >= 0) ::flock(sperre_, LOCK_EX | LOCK_NB);
  if (::mkdir((pfad_ + "/home").c_str(), 0700) != 0) {
    fehler =
        "Das temporäre Verzeichnis " + pfad_ + " nimmt nichts auf: " + Systemgrund(errno) + ".";
    return false;
  }
  return true;
}

void Arbeitsverzeichnis::Entfernen() {
  if (pfad_.empty()) return;
  std::error_code egal;
  std::filesystem::remove_all(pfad_, egal);
  pfad_.clear();
  if (sperre_ >= 0) ::close(sperre_);
  sperre_ = -1;
}

bool Arbeitsverzeichnis::DateiAnlegen(const std::string& name, std::string_view inhalt,
                                      std::string& fehler) const {
  const std::string pfad = pfad_ + "/" + name;
  int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  bool gut = fd >= 0 && SchreibeAllesAufFd(fd, inhalt);
  int e = errno;
  if (fd >= 0 && ::close(fd) != 0) gut = false;
  if (!gut) fehler = pfad + " kann nicht geschrieben werden: " + Systemgrund(e) + ".";
  return gut;
}

bool Programmlauf::gut() const {
  return gestartet && !zeitAbgelaufen && !unterbrochen && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

std::string Programmlauf::Wie() const {
  std::string wie = WIFEXITED(status)     ? "mit Rückgabewert " + Ganz(WEXITSTATUS(status))
                    : WIFSIGNALED(status) ? "durch Signal " + Ganz(WTERMSIG(status))
                                          : "unerwartet";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) wie += " (nicht startbar)";
  return wie;
}

Programmlauf ProgrammAusfuehren(const std::vector<std::string>& argumente,
                                Arbeitsverzeichnis& arbeit, const std::string& protokoll,
                                int sekunden) {
  Programmlauf ende;
  std::vector<std::string> kopie = argumente;
  std::vector<char*> argv;
  for (auto& a : kopie) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> umgebung = Umgebung(arbeit.pfad());
  std::vector<char*> envp;
  for (auto& e : umgebung) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string log = arbeit.pfad() + "/" + protokoll;

  Unterbrechungen unterbrechungen;
  const pid_t eltern = ::getpid();
  pid_t kind = ::fork();
  if (kind < 0) {
    ende.gestartet = false;
    ende.grund = Systemgrund(errno);
    return ende;
  }
  if (kind == 0) {
    ::setpgid(0, 0);
    // The program dies with kanalplan, even killed with -9 or when it has
    // left the process group.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != eltern) ::_exit(127);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(s, SIG_DFL);
    sigset_t keine;
    sigemptyset(&keine);
    ::sigprocmask(SIG_SETMASK, &keine, nullptr);
    int leer = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (leer >= 0) {
      ::dup2(leer, 0);
      ::dup2(leer, 1);
    }
    if (fd >= 0) ::dup2(fd, 2);
    // No descriptor of ours beyond the three.
    if (::close_range(3, ~0U, 0) != 0)
      for (int n = 3; n < 1024; ++n) ::close(n);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::setpgid(kind, kind);  // as the child does, whichever runs first

  using Uhr = std::chrono::steady_clock;
  const auto frist = Uhr::now() + std::chrono::seconds(sekunden);
  for (;;) {
    pid_t r = ::waitpid(kind, &ende.status, WNOHANG);
    if (r == kind || (r < 0 && errno != EINTR)) break;
    if (unterbrochen != 0 || Uhr::now() >= frist) {
      ende.zeitAbgelaufen = unterbrochen == 0;
      ::kill(-kind, SIGKILL);
      ::kill(kind, SIGKILL);
      while (::waitpid(kind, &ende.status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Helpers the program left behind in its group end with it.
  ::kill(-kind, SIGKILL);

  if (unterbrochen != 0) {
    // The run ends by the signal as it does everywhere else: the work
    // directory goes first, then the handlers of the run take it over.
    const int signal_nr = unterbrochen;
    arbeit.Entfernen();
    unterbrechungen.Zurueck();
    ::raise(signal_nr);
    ende.unterbrochen = true;  // a signal the run ignores
    return ende;
  }
  ende.letzteZeile = LetzteZeile(log);
  return ende;
}

}  // namespace kanalnetz
