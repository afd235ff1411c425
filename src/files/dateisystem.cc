#include "files/dateisystem.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "console/signale.h"

namespace kanalnetz {

namespace {

// The file system installed in place of the disk, if any.
Dateisystem* ersatz = nullptr;

// The test knobs of DateiStoerungNach and DateiSignalNach.
int stoerung_in = 0;
int stoerung_errno = 0;
int signal_in = 0;
int signal_nummer = 0;

bool Gestoert() {
  if (signal_in > 0 && --signal_in == 0) ::raise(signal_nummer);
  if (stoerung_in > 0 && --stoerung_in == 0) {
    errno = stoerung_errno;
    return true;
  }
  return false;
}

// The file operations, each one a place where a fault can be injected.
// Names are taken relative to a directory's descriptor (AT_FDCWD for the
// current one), so a temporary name never makes a path longer than the
// target's own.
int Oeffne(int verzeichnis, const std::string& name, int flags, mode_t modus = 0) {
  if (Gestoert()) return -1;
  return ::openat(verzeichnis, name.c_str(), flags | O_CLOEXEC | O_NOCTTY, modus);
}

ssize_t Lies(int fd, char* puffer, std::size_t n) {
  if (Gestoert()) return -1;
  return ::read(fd, puffer, n);
}

ssize_t Schreib(int fd, const char* daten, std::size_t n) {
  if (Gestoert()) return -1;
  return ::write(fd, daten, n);
}

int Sichere(int fd) {
  if (Gestoert()) return -1;
  return ::fsync(fd);
}

int Schliesse(int fd) {
  if (Gestoert()) {
    int fehler = errno;
    ::close(fd);
    errno = fehler;
    return -1;
  }
  return ::close(fd);
}

int Verknuepfe(int verzeichnis, const std::string& von, const std::string& nach) {
  if (Gestoert()) return -1;
  return ::linkat(verzeichnis, von.c_str(), verzeichnis, nach.c_str(), 0);
}

int Umbenenne(int verzeichnis, const std::string& von, const std::string& nach) {
  if (Gestoert()) return -1;
  return ::renameat(verzeichnis, von.c_str(), verzeichnis, nach.c_str());
}

// A name holding a zero byte names no file: the system calls would see
// only the part before it, another file than the one asked for.
bool Unnennbar(const std::string& name) {
  return name.find('\0') != std::string::npos;
}

// The directory a name lies in: the part before its last "/", or the
// current directory.
std::string Verzeichnis(const std::string& name) {
  auto schraeg = name.rfind('/');
  if (schraeg == std::string::npos) return ".";
  if (schraeg == 0) return "/";
  return name.substr(0, schraeg);
}

// The name within its directory: the part after the last "/".
std::string Basis(const std::string& name) {
  auto schraeg = name.rfind('/');
  return schraeg == std::string::npos ? name : name.substr(schraeg + 1);
}

bool IstVerzeichnis(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Writes all bytes; a write that stops short without an errno is a full
// disk all the same.
int SchreibeAlles(int fd, const std::string& inhalt) {
  std::size_t pos = 0;
  while (pos < inhalt.size()) {
    ssize_t n = Schreib(fd, inhalt.data() + pos, inhalt.size() - pos);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FehlerAusErrno(errno, 101);
    if (n == 0) return 101;
    pos += static_cast<std::size_t>(n);
  }
  return 0;
}

// Flushing a directory makes the renames durable; a file system that
// cannot do it loses nothing that was not lost before, so its answer is
// not an error of the save.
void SichereVerzeichnis(int verzeichnis) {
  int fd = ::openat(verzeichnis, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The file a name stands for, its symbolic links followed as opening it
// would follow them; a link that names a missing file stands for that
// file. 0, or the error number (3 for a loop of links).
int Aufloesen(const std::string& name, std::string& pfad) {
  pfad = name;
  for (int tiefe = 0; tiefe < 40; ++tiefe) {
    struct stat st {};
    if (::lstat(pfad.c_str(), &st) != 0) {
      if (errno == ENOENT) return 0;  // a new file; a missing directory shows later
      return FehlerAusErrno(errno, 5);
    }
    if (!S_ISLNK(st.st_mode)) return 0;
    char ziel[PATH_MAX];
    ssize_t n = ::readlink(pfad.c_str(), ziel, sizeof ziel);
    if (n < 0) return FehlerAusErrno(errno, 5);
    if (n == 0 || static_cast<std::size_t>(n) >= sizeof ziel) return 3;
    std::string weiter(ziel, static_cast<std::size_t>(n));
    auto schraeg = pfad.rfind('/');
    if (weiter[0] == '/' || schraeg == std::string::npos) {
      pfad = weiter;
    } else {
      pfad = pfad.substr(0, schraeg + 1) + weiter;  // relative to the link's directory
    }
  }
  return 3;
}

// The temporary files of the saves in progress, for the signal handler:
// it removes them before the run ends. Filled and emptied with the signals
// held off, so the handler sees whole entries only.
struct Vormerkung {
  volatile sig_atomic_t belegt;
  int verzeichnis;
  char name[NAME_MAX + 1];
};
Vormerkung vorgemerkt[8];

void TemporaereEntfernen() {
  for (Vormerkung& v : vorgemerkt) {
    if (v.belegt) ::unlinkat(v.verzeichnis, v.name, 0);
  }
}

int Vormerken(int verzeichnis, const std::string& name) {
  if (name.size() > NAME_MAX) return -1;
  for (int i = 0; i < static_cast<int>(std::size(vorgemerkt)); ++i) {
    Vormerkung& v = vorgemerkt[i];
    if (v.belegt) continue;
    v.verzeichnis = verzeichnis;
    std::memcpy(v.name, name.c_str(), name.size() + 1);
    v.belegt = 1;
    return i;
  }
  return -1;
}

void Vergessen(int& eintrag) {
  if (eintrag >= 0) vorgemerkt[eintrag].belegt = 0;
  eintrag = -1;
}

// One call of DateienErsetzen. Whatever way it is left (a failure, an
// exception), the destructor removes what it created and closes what it
// opened.
class Ersetzung {
 public:
  explicit Ersetzung(std::size_t anzahl) : ziele_(anzahl) {}
  ~Ersetzung() {
    for (Ziel& z : ziele_) {
      if (z.geraet >= 0) ::close(z.geraet);
      if (!z.temp.empty()) {
        SignaleAufgeschoben aufgeschoben;
        ::unlinkat(z.verzeichnis, z.temp.c_str(), 0);
        Vergessen(z.vorgemerkt);
      }
      // A second link is dropped unless it holds the only old content left
      // (a rename taken back that failed itself).
      if (!z.sicherung.empty() && !z.umbenannt) ::unlinkat(z.verzeichnis, z.sicherung.c_str(), 0);
      if (z.verzeichnis >= 0) ::close(z.verzeichnis);
    }
  }
  Ersetzung(const Ersetzung&) = delete;
  Ersetzung& operator=(const Ersetzung&) = delete;

  // Finds the file to replace and what kind it is; an existing one must
  // open for writing. Nothing is created.
  int Pruefen(std::size_t i, const std::string& name) {
    Ziel& z = ziele_[i];
    std::string pfad;
    if (int nr = Aufloesen(name, pfad)) return nr;
    z.basis = Basis(pfad);
    if (z.basis.empty()) return 5;  // a directory
    z.verzeichnis = ::open(Verzeichnis(pfad).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (z.verzeichnis < 0) return FehlerAusErrno(errno, 5);
    long laenge = ::fpathconf(z.verzeichnis, _PC_NAME_MAX);
    z.namenslaenge =
        laenge > 0 ? std::min<std::size_t>(static_cast<std::size_t>(laenge), NAME_MAX) : NAME_MAX;

    struct stat st {};
    if (::fstatat(z.verzeichnis, z.basis.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) return 0;
      return FehlerAusErrno(errno, 5);
    }
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode)) {
      // Written into as it is; a FIFO without a reader is not waited for.
      z.geraet = Oeffne(z.verzeichnis, z.basis, O_WRONLY | O_NONBLOCK);
      if (z.geraet < 0) return FehlerAusErrno(errno, 5);
      int flags = ::fcntl(z.geraet, F_GETFL);
      if (flags >= 0) ::fcntl(z.geraet, F_SETFL, flags & ~O_NONBLOCK);
      return 0;
    }
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return 5;  // a directory, a socket
    int fd = Oeffne(z.verzeichnis, z.basis, O_WRONLY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
      if (errno == ENOENT) return 0;  // gone meanwhile: a new file
      return FehlerAusErrno(errno, 5);
    }
    bool regulaer = ::fstat(fd, &z.alt) == 0 && S_ISREG(z.alt.st_mode);
    ::close(fd);
    if (!regulaer) return 5;
    z.vorhanden = true;
    return 0;
  }

  // Writes the content of a regular target to its temporary file, or into
  // a device as it is.
  int Schreiben(std::size_t i, const std::string& inhalt) {
    Ziel& z = ziele_[i];
    if (z.geraet >= 0) return 0;  // after all the temporary files
    int fd = -1;
    for (int versuch = 0; fd < 0; ++versuch) {
      std::string temp = TempName(z, "", versuch);
      SignaleAufgeschoben aufgeschoben;
      fd = Oeffne(z.verzeichnis, temp, O_WRONLY | O_CREAT | O_EXCL, 0666);
      if (fd >= 0) {
        z.temp = temp;
        z.vorgemerkt = Vormerken(z.verzeichnis, temp);
      } else if (errno != EEXIST || versuch >= 100) {
        return FehlerAusErrno(errno, 5);
      }
    }
    if (z.vorhanden) {
      // The owner and group of the old file where the user may give them,
      // then its permission bits, never setuid or setgid.
      bool gegeben = ::fchown(fd, z.alt.st_uid, z.alt.st_gid) == 0 ||
                     ::fchown(fd, static_cast<uid_t>(-1), z.alt.st_gid) == 0;
      (void)gegeben;  // otherwise the new file is the user's own
      ::fchmod(fd, z.alt.st_mode & 01777);
    }
    int nr = SchreibeAlles(fd, inhalt);
    if (nr == 0 && Sichere(fd) != 0) nr = FehlerAusErrno(errno, 101);
    if (Schliesse(fd) != 0 && nr == 0) nr = FehlerAusErrno(errno, 101);
    return nr;
  }

  int GeraetSchreiben(std::size_t i, const std::string& inhalt) {
    Ziel& z = ziele_[i];
    if (z.geraet < 0) return 0;
    int nr = SchreibeAlles(z.geraet, inhalt);
    int fd = z.geraet;
    z.geraet = -1;
    if (Schliesse(fd) != 0 && nr == 0) nr = FehlerAusErrno(errno, 101);
    return nr;
  }

  // The renames, whole or taken back, with the signals that end the run
  // held off until what is left over is removed as well.
  int Umbenennen() {
    SignaleAufgeschoben aufgeschoben;
    int nr = UmbenennenOderZuruecknehmen();
    for (Ziel& z : ziele_) {
      if (!z.temp.empty()) {
        ::unlinkat(z.verzeichnis, z.temp.c_str(), 0);
        z.temp.clear();
        Vergessen(z.vorgemerkt);
      }
      if (!z.sicherung.empty() && !z.umbenannt) {
        ::unlinkat(z.verzeichnis, z.sicherung.c_str(), 0);
        z.sicherung.clear();
      }
    }
    return nr;
  }

 private:
  int UmbenennenOderZuruecknehmen() {
    std::vector<Ziel*> reihe;
    for (Ziel& z : ziele_) {
      if (!z.temp.empty()) reihe.push_back(&z);
    }
    // The way back: every old file but the last one renamed keeps a second
    // link until all are renamed.
    for (std::size_t k = 0; k + 1 < reihe.size(); ++k) {
      if (int nr = Sichern(*reihe[k])) return nr;
    }
    for (std::size_t k = 0; k < reihe.size(); ++k) {
      Ziel& z = *reihe[k];
      if (Umbenenne(z.verzeichnis, z.temp, z.basis) != 0) {
        int nr = FehlerAusErrno(errno, 101);
        for (std::size_t j = k; j-- > 0;) Zuruecknehmen(*reihe[j]);
        return nr;
      }
      z.temp.clear();
      Vergessen(z.vorgemerkt);
      z.umbenannt = true;
    }
    for (Ziel* z : reihe) {
      if (!z->sicherung.empty()) ::unlinkat(z->verzeichnis, z->sicherung.c_str(), 0);
      z->sicherung.clear();
      SichereVerzeichnis(z->verzeichnis);
    }
    return 0;
  }

  struct Ziel {
    int verzeichnis = -1;          // the directory of the file replaced
    std::string basis;             // its name there
    std::size_t namenslaenge = 0;  // the longest name the directory holds
    bool vorhanden = false;        // an old regular file is replaced
    struct stat alt {};            // of the old file
    int geraet = -1;               // a device or FIFO, opened for writing
    std::string temp;              // the temporary file, until renamed
    int vorgemerkt = -1;           // its entry for the signal handler
    std::string sicherung;         // the second link to the old file
    bool umbenannt = false;
  };

  // The target's name with ".~PID" (and a number after a name already
  // taken) appended, the name cut short so that the whole fits the
  // directory.
  static std::string TempName(const Ziel& z, const char* art, int versuch) {
    std::string endung = ".~" + std::to_string(::getpid()) + art;
    if (versuch > 0) endung += "-" + std::to_string(versuch);
    std::size_t platz = z.namenslaenge > endung.size() ? z.namenslaenge - endung.size() : 0;
    return z.basis.substr(0, platz) + endung;
  }

  // A file system without hard links gives no way back; the save goes on
  // as it would without one.
  int Sichern(Ziel& z) {
    if (!z.vorhanden) return 0;
    for (int versuch = 0; versuch <= 100; ++versuch) {
      std::string name = TempName(z, ".alt", versuch);
      if (Verknuepfe(z.verzeichnis, z.basis, name) == 0) {
        z.sicherung = name;
        return 0;
      }
      if (errno == EEXIST) continue;
      if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS || errno == EMLINK ||
          errno == EXDEV)
        return 0;
      return FehlerAusErrno(errno, 101);
    }
    return 101;
  }

  // The old file back in place of the new one, or the new one removed
  // where there was none.
  static void Zuruecknehmen(Ziel& z) {
    if (!z.sicherung.empty()) {
      if (::renameat(z.verzeichnis, z.sicherung.c_str(), z.verzeichnis, z.basis.c_str()) != 0)
        return;
      z.sicherung.clear();
    } else if (!z.vorhanden) {
      ::unlinkat(z.verzeichnis, z.basis.c_str(), 0);
    }
    z.umbenannt = false;
  }

  std::vector<Ziel> ziele_;
};

}  // namespace

int FehlerAusErrno(int fehler, int sonst) {
  switch (fehler) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case ENXIO:
      return 5;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return 101;
    default:
      return sonst;
  }
}

int DateiLesen(const std::string& name, std::string& inhalt, std::size_t hoechstens) {
  if (ersatz) return ersatz->Lesen(name, inhalt, hoechstens);
  inhalt.clear();
  if (Unnennbar(name)) return 3;
  // Only a regular file is opened at all: a device or a FIFO is neither
  // waited for nor disturbed by an open.
  struct stat st {};
  if (::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return 5;
  int fd = Oeffne(AT_FDCWD, name, O_RDONLY | O_NONBLOCK);
  if (fd < 0) {
    // The same errno for a missing file and a missing directory; the
    // directory tells them apart.
    if (errno == ENOENT) return IstVerzeichnis(Verzeichnis(name)) ? 2 : 3;
    return FehlerAusErrno(errno, 5);
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return 5;
  }
  int nr = 0;
  char puffer[65536];
  while (inhalt.size() < hoechstens) {
    std::size_t wunsch = std::min(sizeof puffer, hoechstens - inhalt.size());
    ssize_t n = Lies(fd, puffer, wunsch);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      nr = FehlerAusErrno(errno, 100);
      break;
    }
    if (n == 0) break;
    inhalt.append(puffer, static_cast<std::size_t>(n));
  }
  ::close(fd);  // read only: closing cannot lose anything
  return nr;
}

bool OeffnetZumLesenUndSchreiben(const std::string& name) {
  if (ersatz) return ersatz->ZumLesenUndSchreiben(name);
  if (Unnennbar(name)) return false;
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  int fd = Oeffne(AT_FDCWD, name, O_RDWR | O_NONBLOCK);
  if (fd < 0) return false;
  bool regulaer = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return regulaer;
}

int DateienErsetzen(const std::vector<NeueDatei>& dateien) {
  if (ersatz) return ersatz->Ersetzen(dateien);
  for (const NeueDatei& datei : dateien) {
    if (Unnennbar(datei.name)) return 3;
  }
  BeimSignalAufraeumen(TemporaereEntfernen);
  Ersetzung ersetzung(dateien.size());
  // A target that is there but refuses writing ends the save before
  // anything is written.
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    if (int nr = ersetzung.Pruefen(i, dateien[i].name)) return nr;
  }
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    if (int nr = ersetzung.Schreiben(i, dateien[i].inhalt)) return nr;
  }
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    if (int nr = ersetzung.GeraetSchreiben(i, dateien[i].inhalt)) return nr;
  }
  return ersetzung.Umbenennen();
}

int DateienErsetzen(std::vector<NeueDatei>&& dateien) {
  if (ersatz) return ersatz->Ersetzen(std::move(dateien));
  return DateienErsetzen(static_cast<const std::vector<NeueDatei>&>(dateien));
}

void DateisystemEinsetzen(Dateisystem* neu) {
  ersatz = neu;
}

void DateiStoerungNach(int n, int fehler) {
  stoerung_in = n > 0 ? n : 0;
  stoerung_errno = fehler;
}

void DateiSignalNach(int n, int signal_nr) {
  signal_in = n > 0 ? n : 0;
  signal_nummer = signal_nr;
}

}  // namespace kanalnetz
