#include "document/pdfdruck.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "console/fd.h"
#include "console/fehler.h"
#include "files/dateisystem.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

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

std::string Grund(int errnoWert) {
  int nr = FehlerAusErrno(errnoWert, 101);
  return Fehlerangabe(nr);
}

// A file URL: every byte outside the unreserved characters and "/" written
// as %XX.
std::string DateiUrl(const std::string& pfad) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : pfad) {
    bool frei = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (frei) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 15];
    }
  }
  return url;
}

// The interrupts that stop a print; their handlers only set the flag.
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
    for (std::size_t i = 0; i < std::size(signale_); ++i) ::sigaction(signale_[i], &neu, &alt_[i]);
  }
  ~Unterbrechungen() {
    for (std::size_t i = 0; i < std::size(signale_); ++i)
      ::sigaction(signale_[i], &alt_[i], nullptr);
  }
  Unterbrechungen(const Unterbrechungen&) = delete;
  Unterbrechungen& operator=(const Unterbrechungen&) = delete;

 private:
  static constexpr int signale_[] = {SIGINT, SIGTERM, SIGHUP};
  struct sigaction alt_[3]{};
};

// The temporary directory of one print (the page and the browser's
// profile), removed with everything in it.
class Arbeitsverzeichnis {
 public:
  bool Anlegen(std::string& fehler) {
    const char* tmp = std::getenv("TMPDIR");
    std::string muster = std::string(tmp && *tmp ? tmp : "/tmp") + "/kanalplan-XXXXXX";
    std::vector<char> puffer(muster.begin(), muster.end());
    puffer.push_back('\0');
    if (!::mkdtemp(puffer.data())) {
      fehler =
          "Kein temporäres Verzeichnis für den Browser (" + muster + "): " + Grund(errno) + ".";
      return false;
    }
    char* absolut = ::realpath(puffer.data(), nullptr);
    pfad_ = absolut ? absolut : puffer.data();
    std::free(absolut);
    return true;
  }
  ~Arbeitsverzeichnis() {
    if (pfad_.empty()) return;
    std::error_code egal;
    std::filesystem::remove_all(pfad_, egal);
  }
  const std::string& pfad() const { return pfad_; }

 private:
  std::string pfad_;
};

// The last non-empty line the browser wrote on standard error, for the
// reason of a failure.
std::string LetzteZeile(const std::string& protokoll) {
  std::string inhalt;
  if (DateiLesen(protokoll, inhalt) != 0) return "";
  while (!inhalt.empty() && (inhalt.back() == '\n' || inhalt.back() == '\r')) inhalt.pop_back();
  std::size_t a = inhalt.rfind('\n');
  return a == std::string::npos ? inhalt : inhalt.substr(a + 1);
}

}  // namespace

std::string BrowserSuchen(std::string_view gewaehlt, std::string_view suchpfad) {
  if (!gewaehlt.empty()) {
    if (gewaehlt.find('/') != std::string_view::npos)
      return Ausfuehrbar(std::string(gewaehlt)) ? std::string(gewaehlt) : "";
    return AufPfad(gewaehlt, suchpfad);
  }
  for (const char* name : Browsernamen)
    if (std::string pfad = AufPfad(name, suchpfad); !pfad.empty()) return pfad;
  return "";
}

bool PdfDrucken(const std::string& browser, const std::string& html, const std::string& ziel,
                int sekunden, std::string& fehler) {
  // A target that is there but refuses writing stays as it is, and the
  // browser is not started for it.
  if (int fd = ::open(ziel.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); fd >= 0) {
    ::close(fd);
  } else if (errno != ENOENT) {
    fehler = ziel + " kann nicht geschrieben werden: " + Grund(errno) + ".";
    return false;
  }

  Arbeitsverzeichnis arbeit;
  if (!arbeit.Anlegen(fehler)) return false;
  const std::string seite = arbeit.pfad() + "/bericht.html";
  const std::string profil = arbeit.pfad() + "/profil";
  const std::string protokoll = arbeit.pfad() + "/browser.log";
  {
    int fd = ::open(seite.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool gut = fd >= 0 && SchreibeAllesAufFd(fd, html);
    int e = errno;
    if (fd >= 0 && ::close(fd) != 0) gut = false;
    if (!gut || ::mkdir(profil.c_str(), 0700) != 0) {
      fehler =
          "Die Seite für den Browser kann nicht geschrieben werden: " + Grund(gut ? errno : e) +
          ".";
      return false;
    }
  }

  // The browser prints into the work directory; the target is replaced
  // from there as every output file is (a link followed, a device written
  // into, owner and permission bits kept).
  const std::string druck = arbeit.pfad() + "/bericht.pdf";
  auto verwerfen = [&](const std::string& grund) {
    fehler = grund;
    return false;
  };

  std::vector<std::string> argumente = {browser,
                                        "--headless",
                                        "--disable-gpu",
                                        "--no-first-run",
                                        "--disable-background-networking",
                                        "--disable-component-update",
                                        "--disable-sync",
                                        "--user-data-dir=" + profil,
                                        "--print-to-pdf=" + druck,
                                        "--no-pdf-header-footer"};
  if (::geteuid() == 0) argumente.push_back("--no-sandbox");  // the sandbox refuses root
  argumente.push_back(DateiUrl(seite));
  std::vector<char*> argv;
  for (auto& a : argumente) argv.push_back(a.data());
  argv.push_back(nullptr);

  Unterbrechungen unterbrechungen;
  pid_t kind = ::fork();
  if (kind < 0) return verwerfen("Der Browser kann nicht gestartet werden: " + Grund(errno) + ".");
  if (kind == 0) {
    ::setpgid(0, 0);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(s, SIG_DFL);
    int leer = ::open("/dev/null", O_RDWR);
    int log = ::open(protokoll.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (leer >= 0) {
      ::dup2(leer, 0);
      ::dup2(leer, 1);
    }
    if (log >= 0) ::dup2(log, 2);
    ::execv(browser.c_str(), argv.data());
    ::_exit(127);
  }
  ::setpgid(kind, kind);  // as the child does, whichever runs first

  using Uhr = std::chrono::steady_clock;
  const auto frist = Uhr::now() + std::chrono::seconds(sekunden);
  int status = 0;
  bool beendet = false, abgebrochen = false;
  while (!beendet) {
    pid_t r = ::waitpid(kind, &status, WNOHANG);
    if (r == kind || (r < 0 && errno != EINTR)) {
      beendet = true;
      break;
    }
    if (unterbrochen != 0 || Uhr::now() >= frist) {
      abgebrochen = true;
      ::kill(-kind, SIGKILL);
      while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Helpers the browser left behind in its group end with it.
  ::kill(-kind, SIGKILL);

  if (abgebrochen) {
    if (unterbrochen != 0) return verwerfen("Der Druck wurde unterbrochen.");
    return verwerfen("Der Browser " + browser + " hat das PDF nicht in " + Ganz(sekunden) +
                     " Sekunden geschrieben.");
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string wie = WIFEXITED(status)     ? "mit Rückgabewert " + Ganz(WEXITSTATUS(status))
                      : WIFSIGNALED(status) ? "durch Signal " + Ganz(WTERMSIG(status))
                                            : "unerwartet";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) wie += " (nicht startbar)";
    std::string zeile = LetzteZeile(protokoll);
    return verwerfen("Der Browser " + browser + " endete " + wie +
                     (zeile.empty() ? "" : ": " + zeile) + ".");
  }

  // The browser's file must be a whole PDF: its header at the start and the
  // end-of-file marker near the end.
  std::string pdf;
  if (int nr = DateiLesen(druck, pdf))
    return verwerfen("Das PDF des Browsers kann nicht gelesen werden: Fehler " + Fehlernummer(nr) +
                     ".");
  std::size_t eof = pdf.rfind("%%EOF");
  if (pdf.rfind("%PDF-", 0) != 0 || eof == std::string::npos || pdf.size() - eof > 64)
    return verwerfen("Der Browser " + browser + " hat kein vollständiges PDF geschrieben.");
  if (int nr = DateienErsetzen({{ziel, std::move(pdf)}}))
    return verwerfen(ziel + " kann nicht geschrieben werden: " + Fehlerangabe(nr) + ".");
  return true;
}

}  // namespace kanalnetz::plan
