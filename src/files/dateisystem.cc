#include "files/dateisystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "console/fehler.h"
#include "console/signale.h"
#include "files/systemaufrufe.h"

namespace kanalnetz {

namespace {

// The file system installed in place of the disk, if any.
Dateisystem* ersatz = nullptr;

// The file operations through which a load or a save can fail part way,
// on the calls of systemaufrufe.h (a test links its own in their place).
// Names are taken relative to a directory's descriptor (AT_FDCWD for the
// current one), so a temporary name never makes a path longer than the
// target's own.
int Oeffne(int verzeichnis, const std::string& name, int flags, mode_t modus = 0) {
  return systemaufruf::Oeffnen(verzeichnis, name.c_str(), flags | O_CLOEXEC | O_NOCTTY, modus);
}

ssize_t Lies(int fd, char* puffer, std::size_t n) {
  return systemaufruf::Lesen(fd, puffer, n);
}

ssize_t Schreib(int fd, const char* daten, std::size_t n) {
  return systemaufruf::Schreiben(fd, daten, n);
}

int Sichere(int fd) {
  return systemaufruf::Sichern(fd);
}

int SichereDateisystem(int fd) {
  return systemaufruf::DateisystemSichern(fd);
}

int Schliesse(int fd) {
  return systemaufruf::Schliessen(fd);
}

int Verknuepfe(int verzeichnis, const std::string& von, const std::string& nach) {
  return systemaufruf::Verknuepfen(verzeichnis, von.c_str(), nach.c_str());
}

int Umbenenne(int verzeichnis, const std::string& von, const std::string& nach) {
  return systemaufruf::Umbenennen(verzeichnis, von.c_str(), nach.c_str());
}

int Entferne(int verzeichnis, const std::string& name) {
  return systemaufruf::Entfernen(verzeichnis, name.c_str());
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

// Why this room's own rule refused the last replacement (see
// Ablehnungsgrund).
std::string grund;

int Abgelehnt(int nr, std::string warum) {
  grund = std::move(warum);
  return nr;
}

// What the last replacement left changed although it failed (see
// Rueckstandszeilen), and the signal it took while it renamed.
Rueckstand rueckstand;
int genommenesSignal = 0;

// Writes all bytes; a write that stops short without an errno is a full
// disk all the same. A device or FIFO is written without blocking: one
// that takes no byte for GeraetWartezeit fails as a write error.
int SchreibeAlles(int fd, const std::string& inhalt) {
  std::size_t pos = 0;
  while (pos < inhalt.size()) {
    ssize_t n = Schreib(fd, inhalt.data() + pos, inhalt.size() - pos);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      struct pollfd p {
        fd, POLLOUT, 0
      };
      int bereit = ::poll(&p, 1, static_cast<int>(GeraetWartezeit.count() * 1000));
      if (bereit < 0 && errno == EINTR) continue;
      if (bereit <= 0)
        return Abgelehnt(101, "es nimmt seit " + std::to_string(GeraetWartezeit.count()) +
                                  " Sekunden nichts an");
      continue;
    }
    if (n < 0) return FehlerAusErrno(errno, 101);
    if (n == 0) return 101;
    pos += static_cast<std::size_t>(n);
  }
  return 0;
}

// Reads an open file to its end, at most `hoechstens` bytes, appended to
// `inhalt`. 0, or the error number of a read that fails (100 where the
// errno says no more).
int AllesLesen(int fd, std::string& inhalt, std::size_t hoechstens) {
  char puffer[65536];
  while (inhalt.size() < hoechstens) {
    std::size_t wunsch = std::min(sizeof puffer, hoechstens - inhalt.size());
    ssize_t n = Lies(fd, puffer, wunsch);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FehlerAusErrno(errno, 100);
    if (n == 0) break;
    inhalt.append(puffer, static_cast<std::size_t>(n));
  }
  return 0;
}

// A directory where everyone may create files and only the owner of a
// file may remove it (/tmp): there another user can plant a name in
// advance.
bool Gemeinsam(const struct stat& verzeichnis) {
  return (verzeichnis.st_mode & S_ISVTX) && (verzeichnis.st_mode & S_IWOTH);
}

// The kernel's rule for protected links and FIFOs: in a shared directory
// only what belongs to the user or to the directory's owner is followed
// or written into.
bool Vertraut(const struct stat& verzeichnis, const struct stat& eintrag) {
  return !Gemeinsam(verzeichnis) || eintrag.st_uid == ::geteuid() ||
         eintrag.st_uid == verzeichnis.st_uid;
}

// A name no other run can guess: letters and digits from the system's
// random source, enough for one name in a directory.
std::string Zufallsteil() {
  static constexpr char Zeichen[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char roh[8];
  std::size_t da = 0;
  while (da < sizeof roh) {
    ssize_t n = ::getrandom(roh + da, sizeof roh - da, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    da += static_cast<std::size_t>(n);
  }
  // Without the random source (a very old kernel) the clock and the
  // process stand in; the exclusive create still never takes a name over.
  if (da < sizeof roh) {
    auto t =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(::getpid()) << 40);
    std::memcpy(roh, &t, sizeof roh);
  }
  std::string teil;
  for (unsigned char b : roh) teil += Zeichen[b % (sizeof Zeichen - 1)];
  return teil;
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

// The name a symbolic link PFAD names, in its place: a relative one taken
// from the link's directory. 0, or the error number.
int LinkFolgen(std::string& pfad) {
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
  return 0;
}

// The names of a path one by one, pushed so that the first is last.
void Teile(const std::string& pfad, std::vector<std::string>& rest) {
  std::vector<std::string> teile;
  std::size_t anfang = 0;
  while (anfang <= pfad.size()) {
    std::size_t ende = pfad.find('/', anfang);
    if (ende == std::string::npos) ende = pfad.size();
    if (ende > anfang) teile.push_back(pfad.substr(anfang, ende - anfang));
    anfang = ende + 1;
  }
  rest.insert(rest.end(), teile.rbegin(), teile.rend());
}

int LinkAbgelehnt(const std::string& link) {
  return Abgelehnt(5, link +
                          " ist ein Link eines anderen Benutzers in einem Verzeichnis, "
                          "in das alle schreiben dürfen; ihm wird nicht gefolgt");
}

// The directory VERZEICHNIS opened (O_PATH) one name at a time, each from
// the directory before it, so that every link on the way is looked at: in
// a shared directory one that belongs neither to the user nor to the
// directory's owner is not followed, whether it names the file or a
// directory above it (a link /tmp/proj planted by another user would lead
// a save into the user's own directory). 0 and the descriptor in `fd`, or
// the error number (3 for a missing directory or a loop of links, 5 for a
// link not followed).
int VerzeichnisOeffnen(const std::string& verzeichnis, int& fd) {
  fd = -1;
  const bool absolut = !verzeichnis.empty() && verzeichnis[0] == '/';
  int hier = ::open(absolut ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (hier < 0) return FehlerAusErrno(errno, 5);
  std::vector<std::string> rest;
  Teile(verzeichnis, rest);
  std::string weg = absolut ? "/" : "";  // the way so far, for the message
  int nr = 0;
  for (int links = 0; nr == 0 && !rest.empty();) {
    const std::string teil = std::move(rest.back());
    rest.pop_back();
    if (teil == ".") continue;
    struct stat st {
    }, dort{};
    if (::fstatat(hier, teil.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      nr = FehlerAusErrno(errno, 5);
    } else if (S_ISLNK(st.st_mode)) {
      char ziel[PATH_MAX];
      ssize_t n = ::readlinkat(hier, teil.c_str(), ziel, sizeof ziel);
      if (::fstat(hier, &dort) == 0 && !Vertraut(dort, st)) {
        nr = LinkAbgelehnt(weg + teil);
      } else if (++links > 40 || n <= 0 || static_cast<std::size_t>(n) >= sizeof ziel) {
        nr = n < 0 ? FehlerAusErrno(errno, 5) : 3;
      } else if (ziel[0] == '/') {
        ::close(hier);
        hier = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (hier < 0) return FehlerAusErrno(errno, 5);
        weg = "/";
      }
      if (nr == 0) Teile(std::string(ziel, static_cast<std::size_t>(n)), rest);
    } else {
      int weiter = ::openat(hier, teil.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (weiter < 0) {
        nr = FehlerAusErrno(errno, 5);
      } else {
        ::close(hier);
        hier = weiter;
        weg += teil + "/";
      }
    }
  }
  if (nr != 0) {
    ::close(hier);
    return nr;
  }
  fd = hier;
  return 0;
}

// The file a name stands for, its symbolic links followed as opening it
// would follow them; a link that names a missing file stands for that
// file. A link another user planted in a shared directory is not
// followed, whether it is the file's name or a directory's on the way.
// 0 with the file's path and its directory opened (O_PATH) in
// `verzeichnis`, or the error number (3 for a missing directory or a loop
// of links, 5 for a link not followed).
int Aufloesen(const std::string& name, std::string& pfad, int& verzeichnis) {
  pfad = name;
  verzeichnis = -1;
  for (int tiefe = 0; tiefe < 40; ++tiefe) {
    const std::string basis = Basis(pfad);
    if (basis.empty()) return 0;  // a directory: refused by the caller
    if (int nr = VerzeichnisOeffnen(Verzeichnis(pfad), verzeichnis)) return nr;
    struct stat st {};
    if (::fstatat(verzeichnis, basis.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) return 0;  // a new file
      return FehlerAusErrno(errno, 5);
    }
    if (!S_ISLNK(st.st_mode)) return 0;
    struct stat dort {};
    if (::fstat(verzeichnis, &dort) == 0 && !Vertraut(dort, st)) return LinkAbgelehnt(pfad);
    ::close(verzeichnis);
    verzeichnis = -1;
    if (int nr = LinkFolgen(pfad)) return nr;
  }
  return 3;
}

// Where a name leads once its links are followed: the file there, or for
// a file not there yet the directory it would be made in and its name
// there. `bekannt` false where the name cannot be looked at.
struct Dateiort {
  bool bekannt = false;
  bool vorhanden = false;
  dev_t dev = 0;  // of the file, or of its directory where it is not there
  ino_t ino = 0;
  std::string name;  // in that directory, for a file not there yet
  bool operator==(const Dateiort&) const = default;
};

Dateiort OrtDerDatei(const std::string& name) {
  std::string pfad = name;
  for (int tiefe = 0; tiefe < 40; ++tiefe) {
    struct stat st {};
    if (::lstat(pfad.c_str(), &st) != 0) {
      if (errno != ENOENT) return {};
      struct stat verzeichnis {};
      if (::stat(Verzeichnis(pfad).c_str(), &verzeichnis) != 0 || !S_ISDIR(verzeichnis.st_mode))
        return {};
      return {true, false, verzeichnis.st_dev, verzeichnis.st_ino, Basis(pfad)};
    }
    if (!S_ISLNK(st.st_mode)) return {true, true, st.st_dev, st.st_ino, {}};
    if (LinkFolgen(pfad) != 0) return {};
  }
  return {};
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
  explicit Ersetzung(std::size_t anzahl) : ziele_(anzahl) {
    // The mode a new file gets, as creating it with 0666 would give it.
    maske_ = ::umask(077);
    ::umask(maske_);
  }
  ~Ersetzung() {
    for (Ziel& z : ziele_) {
      if (z.geraet >= 0) ::close(z.geraet);
      if (z.offen >= 0) ::close(z.offen);
      if (!z.temp.empty()) {
        SignaleAufgeschoben aufgeschoben;
        ::unlinkat(z.verzeichnis, z.temp.c_str(), 0);
        Vergessen(z.vorgemerkt);
      }
      // The old content kept aside is dropped unless it is the only old
      // content left (a rename taken back that failed itself).
      if (!z.sicherung.empty() && !z.umbenannt) ::unlinkat(z.verzeichnis, z.sicherung.c_str(), 0);
      if (z.verzeichnis >= 0) ::close(z.verzeichnis);
    }
  }
  Ersetzung(const Ersetzung&) = delete;
  Ersetzung& operator=(const Ersetzung&) = delete;

  // Finds the file to replace and what kind it is; an existing one must
  // open for writing. Nothing is created. `oeffnen` false only looks: a
  // device or FIFO is not opened (a reader would see the end of its data).
  // A file is replaced by a temporary file beside it: its directory must
  // take a new file. A check alone (DateienPruefen, before a long print)
  // asks so, where the replacement itself finds it when it creates it.
  static int Beschreibbar(int verzeichnis) {
    if (::faccessat(verzeichnis, ".", W_OK | X_OK, 0) == 0) return 0;
    return FehlerAusErrno(errno, 5);
  }

  int Pruefen(std::size_t i, const std::string& name, bool oeffnen = true) {
    Ziel& z = ziele_[i];
    std::string pfad;
    if (int nr = Aufloesen(name, pfad, z.verzeichnis)) return nr;
    z.basis = Basis(pfad);
    if (z.basis.empty()) return 5;  // a directory
    z.ordner = pfad.substr(0, pfad.size() - z.basis.size());
    long laenge = ::fpathconf(z.verzeichnis, _PC_NAME_MAX);
    z.namenslaenge =
        laenge > 0 ? std::min<std::size_t>(static_cast<std::size_t>(laenge), NAME_MAX) : NAME_MAX;
    struct stat verzeichnis {};
    if (::fstat(z.verzeichnis, &verzeichnis) != 0) return FehlerAusErrno(errno, 5);
    z.ort = {verzeichnis.st_dev, verzeichnis.st_ino};

    struct stat st {};
    if (::fstatat(z.verzeichnis, z.basis.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) return oeffnen ? 0 : Beschreibbar(z.verzeichnis);
      return FehlerAusErrno(errno, 5);
    }
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode)) {
      if (!Vertraut(verzeichnis, st))
        return Abgelehnt(5, pfad + (S_ISFIFO(st.st_mode) ? " ist eine FIFO" : " ist ein Gerät") +
                                " eines anderen Benutzers in einem Verzeichnis, in das alle "
                                "schreiben dürfen; " +
                                (S_ISFIFO(st.st_mode) ? "sie" : "es") + " wird nicht beschrieben");
      z.datei = {st.st_dev, st.st_ino};
      if (!oeffnen) return 0;
      // Written into as it is, never waited for: a FIFO without a reader
      // is refused at once, one whose reader stops reading after a while.
      z.geraet = Oeffne(z.verzeichnis, z.basis, O_WRONLY | O_NONBLOCK);
      if (z.geraet < 0) return FehlerAusErrno(errno, 5);
      return 0;
    }
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return 5;  // a directory, a socket
    if (!oeffnen)
      if (int nr = Beschreibbar(z.verzeichnis)) return nr;
    int fd = Oeffne(z.verzeichnis, z.basis, O_WRONLY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
      if (errno == ENOENT) return 0;  // gone meanwhile: a new file
      return FehlerAusErrno(errno, 5);
    }
    bool regulaer = ::fstat(fd, &z.alt) == 0 && S_ISREG(z.alt.st_mode);
    ::close(fd);
    if (!regulaer) return 5;
    z.vorhanden = true;
    z.datei = {z.alt.st_dev, z.alt.st_ino};
    return 0;
  }

  // Two names of one call that lead to one file would leave only the
  // content renamed last: refused before anything is written.
  int Doppelt(const std::vector<NeueDatei>& dateien) const {
    for (std::size_t i = 0; i < ziele_.size(); ++i) {
      for (std::size_t j = i + 1; j < ziele_.size(); ++j) {
        const Ziel& a = ziele_[i];
        const Ziel& b = ziele_[j];
        bool gleich = a.datei.bekannt()
                          ? a.datei == b.datei
                          : !b.datei.bekannt() && a.ort == b.ort && a.basis == b.basis;
        if (gleich)
          return Abgelehnt(5, dateien[i].name + " und " + dateien[j].name + " sind dieselbe Datei");
      }
    }
    return 0;
  }

  // Writes the content of a regular target to its temporary file, or into
  // a device as it is.
  // The temporary file of target i, flushed and closed at once unless the
  // set is flushed together (Gemeinsam): then it is left open until then.
  int Schreiben(std::size_t i, const std::string& inhalt, bool sichern) {
    Ziel& z = ziele_[i];
    if (z.geraet >= 0) return 0;  // after all the temporary files
    int fd = -1;
    if (int nr = Anlegen(z, "neu", fd, z.temp, &z.vorgemerkt)) return nr;
    z.getauscht = true;
    int nr = SchreibeAlles(fd, inhalt);
    if (nr == 0 && sichern && Sichere(fd) != 0) nr = FehlerAusErrno(errno, 101);
    if (nr == 0) Rechte(fd, z);
    if (nr == 0 && !sichern) {
      z.offen = fd;
      return 0;
    }
    if (Schliesse(fd) != 0 && nr == 0) nr = FehlerAusErrno(errno, 101);
    return nr;
  }

  // Every temporary file written and left open, flushed with one flush of
  // each file system they lie on (through one of its files), then closed:
  // each as durable as by a flush of its own, before any rename.
  int GemeinsamSichern() {
    std::vector<dev_t> gesichert;
    int nr = 0;
    for (Ziel& z : ziele_) {
      if (z.offen < 0) continue;
      const bool schon = z.ort.bekannt() && std::find(gesichert.begin(), gesichert.end(),
                                                      z.ort.dev) != gesichert.end();
      if (nr == 0 && !schon) {
        if (SichereDateisystem(z.offen) != 0) nr = FehlerAusErrno(errno, 101);
        gesichert.push_back(z.ort.dev);
      }
    }
    for (Ziel& z : ziele_) {
      if (z.offen < 0) continue;
      const int fd = z.offen;
      z.offen = -1;
      if (Schliesse(fd) != 0 && nr == 0) nr = FehlerAusErrno(errno, 101);
    }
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
  // held off until what is left over is removed as well. Where the renames
  // changed the files (all done, or one not taken back), a signal that came
  // meanwhile is taken, so that the run says what it did before it ends.
  int Umbenennen() {
    SignaleAufgeschoben aufgeschoben;
    int nr = UmbenennenOderZuruecknehmen();
    if (nr != 0) RueckstandFesthalten();
    if (nr == 0 || !rueckstand.neu.empty()) genommenesSignal = EndsignalNehmen();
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
  // Which file a target is: device and inode (0, 0 for one not yet there).
  struct Kennung {
    dev_t dev = 0;
    ino_t ino = 0;
    bool bekannt() const { return dev != 0 || ino != 0; }
    bool operator==(const Kennung&) const = default;
  };

  struct Ziel {
    int verzeichnis = -1;          // the directory of the file replaced
    Kennung ort;                   // that directory
    std::string basis;             // its name there
    std::size_t namenslaenge = 0;  // the longest name the directory holds
    bool vorhanden = false;        // an old regular file is replaced
    struct stat alt {};            // of the old file
    Kennung datei;                 // the file there now, if any
    int geraet = -1;               // a device or FIFO, opened for writing
    int offen = -1;                // the temporary file, written, until flushed with the set
    std::string temp;              // the temporary file, until renamed
    int vorgemerkt = -1;           // its entry for the signal handler
    std::string sicherung;         // the old content kept aside
    bool umbenannt = false;
    bool getauscht = false;  // replaced by a rename, not written into
    std::string ordner;      // its directory as a path (links followed), with "/"

    std::string Pfad(const std::string& name) const { return ordner + name; }
  };

  // The targets that a failed replacement left new because taking them
  // back failed, with their old content kept aside, and those old (never
  // renamed, or taken back).
  void RueckstandFesthalten() const {
    for (const Ziel& z : ziele_) {
      if (z.umbenannt) {
        rueckstand.neu.push_back(
            {z.Pfad(z.basis), z.sicherung.empty() ? std::string() : z.Pfad(z.sicherung)});
      } else if (z.getauscht) {
        rueckstand.alt.push_back(z.Pfad(z.basis));
      }
    }
    if (rueckstand.neu.empty()) rueckstand.alt.clear();
  }

  int UmbenennenOderZuruecknehmen() {
    std::vector<Ziel*> reihe;
    for (Ziel& z : ziele_) {
      if (!z.temp.empty()) reihe.push_back(&z);
    }
    // The way back: every old file but the last one renamed is kept aside
    // until all are renamed.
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
    // One flush of each directory makes all renames in it durable: a set
    // of files in one directory (the sections of laengsschnitt --alle),
    // flushed together, costs one flush of the file system and one of the
    // directory.
    std::vector<const Ziel*> gesichert;
    for (Ziel* z : reihe) {
      if (!z->sicherung.empty()) ::unlinkat(z->verzeichnis, z->sicherung.c_str(), 0);
      z->sicherung.clear();
      const bool schon =
          z->ort.bekannt() && std::any_of(gesichert.begin(), gesichert.end(),
                                          [z](const Ziel* g) { return g->ort == z->ort; });
      if (schon) continue;
      SichereVerzeichnis(z->verzeichnis);
      gesichert.push_back(z);
    }
    return 0;
  }

  // The target's name with what the file holds, ".neu" (the new content)
  // or ".alt" (the old one), and a part no other run can guess. A name too
  // long for the directory is cut before its extension, which stays, so
  // the name still says which work file it belongs to.
  static std::string TempName(const Ziel& z, const char* art) {
    std::string endung = std::string(".") + art + "~" + Zufallsteil();
    std::size_t platz = z.namenslaenge > endung.size() ? z.namenslaenge - endung.size() : 0;
    std::string name = z.basis;
    if (name.size() > platz) {
      std::string erweiterung;
      auto punkt = name.rfind('.');
      if (punkt != std::string::npos && punkt > 0 && name.size() - punkt <= 8 &&
          name.size() - punkt < platz)
        erweiterung = name.substr(punkt);
      std::size_t schnitt = platz - erweiterung.size();
      // Never in the middle of a UTF-8 character.
      while (schnitt > 0 && (static_cast<unsigned char>(name[schnitt]) & 0xC0) == 0x80) --schnitt;
      name = name.substr(0, schnitt) + erweiterung;
    }
    return name + endung;
  }

  // A file of its own, created exclusively and private (0600) in the
  // target's directory under a fresh name; a name taken meanwhile is
  // passed over. The signal handler learns it before anything is written.
  static int Anlegen(Ziel& z, const char* art, int& fd, std::string& name, int* vormerkung) {
    for (int versuch = 0;; ++versuch) {
      std::string neu = TempName(z, art);
      SignaleAufgeschoben aufgeschoben;
      fd = Oeffne(z.verzeichnis, neu, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
      if (fd >= 0) {
        name = neu;
        if (vormerkung) *vormerkung = Vormerken(z.verzeichnis, neu);
        return 0;
      }
      if (errno != EEXIST || versuch >= 100) return FehlerAusErrno(errno, 5);
    }
  }

  // Once written: the owner and group of the old file where the user may
  // give them, then its permission bits, never setuid or setgid; a new file
  // gets the mode of the user's umask.
  void Rechte(int fd, const Ziel& z) const {
    if (z.vorhanden) {
      bool gegeben = ::fchown(fd, z.alt.st_uid, z.alt.st_gid) == 0 ||
                     ::fchown(fd, static_cast<uid_t>(-1), z.alt.st_gid) == 0;
      (void)gegeben;  // otherwise the new file is the user's own
      ::fchmod(fd, z.alt.st_mode & 01777);
    } else {
      ::fchmod(fd, 0666 & ~maske_);
    }
  }

  // Keeps the old file aside under a second link; where the file system
  // has no hard links, as a copy written and flushed like a new file.
  int Sichern(Ziel& z) {
    if (!z.vorhanden) return 0;
    for (int versuch = 0; versuch <= 100; ++versuch) {
      std::string name = TempName(z, "alt");
      if (Verknuepfe(z.verzeichnis, z.basis, name) == 0) {
        z.sicherung = name;
        return 0;
      }
      if (errno == EEXIST) continue;
      if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS || errno == EMLINK ||
          errno == EXDEV)
        return Kopieren(z);
      return FehlerAusErrno(errno, 101);
    }
    return 101;
  }

  int Kopieren(Ziel& z) {
    int quelle = Oeffne(z.verzeichnis, z.basis, O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
    if (quelle < 0) return FehlerAusErrno(errno, 101);
    std::string inhalt;
    int nr = AllesLesen(quelle, inhalt, static_cast<std::size_t>(-1));
    ::close(quelle);
    if (nr) return nr;
    int fd = -1;
    std::string name;
    if (int fehler = Anlegen(z, "alt", fd, name, nullptr)) return fehler;
    z.sicherung = name;  // removed again on every way out but the one back
    nr = SchreibeAlles(fd, inhalt);
    if (nr == 0 && Sichere(fd) != 0) nr = FehlerAusErrno(errno, 101);
    if (nr == 0) Rechte(fd, z);
    if (Schliesse(fd) != 0 && nr == 0) nr = FehlerAusErrno(errno, 101);
    return nr;
  }

  // The old file back in place of the new one, or the new one removed
  // where there was none.
  // A step back that fails itself leaves the target new and, where there
  // was an old file, its content kept aside; the failure reports both.
  static void Zuruecknehmen(Ziel& z) {
    if (!z.sicherung.empty()) {
      if (Umbenenne(z.verzeichnis, z.sicherung, z.basis) != 0) return;
      z.sicherung.clear();
    } else if (!z.vorhanden) {
      if (Entferne(z.verzeichnis, z.basis) != 0 && errno != ENOENT) return;
    }
    z.umbenannt = false;
  }

  std::vector<Ziel> ziele_;
  mode_t maske_ = 022;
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

namespace {

// The regular file NAME opened for reading into `fd`. Only a regular file
// is opened at all: a device or a FIFO is neither waited for nor disturbed
// by an open. 0, or 2, 3, 4, 5.
int RegulaerOeffnen(const std::string& name, int& fd) {
  fd = -1;
  if (Unnennbar(name)) return 3;
  struct stat st {};
  if (::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return 5;
  fd = Oeffne(AT_FDCWD, name, O_RDONLY | O_NONBLOCK);
  if (fd < 0) {
    // The same errno for a missing file and a missing directory; the
    // directory tells them apart.
    if (errno == ENOENT) return IstVerzeichnis(Verzeichnis(name)) ? 2 : 3;
    return FehlerAusErrno(errno, 5);
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return 5;
  }
  return 0;
}

}  // namespace

int DateiLesen(const std::string& name, std::string& inhalt, std::size_t hoechstens) {
  if (ersatz) return ersatz->Lesen(name, inhalt, hoechstens);
  inhalt.clear();
  int fd = -1;
  if (int nr = RegulaerOeffnen(name, fd)) return nr;
  const int nr = AllesLesen(fd, inhalt, hoechstens);
  ::close(fd);  // read only: closing cannot lose anything
  return nr;
}

Dateistrom::~Dateistrom() {
  if (fd_ >= 0) ::close(fd_);  // read only: closing cannot lose anything
}

int Dateistrom::Oeffnen(const std::string& name) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  fehler_ = 0;
  inhalt_.clear();
  an_ = 0;
  imSpeicher_ = ersatz != nullptr;
  if (imSpeicher_) return ersatz->Lesen(name, inhalt_, static_cast<std::size_t>(-1));
  return RegulaerOeffnen(name, fd_);
}

long Dateistrom::Lesen(char* puffer, std::size_t n) {
  if (imSpeicher_) {
    const std::size_t k = std::min(n, inhalt_.size() - an_);
    std::memcpy(puffer, inhalt_.data() + an_, k);
    an_ += k;
    return static_cast<long>(k);
  }
  if (fd_ < 0) {
    fehler_ = 100;
    return -1;
  }
  for (;;) {
    const ssize_t k = Lies(fd_, puffer, n);
    if (k >= 0) return static_cast<long>(k);
    if (errno == EINTR) continue;
    fehler_ = FehlerAusErrno(errno, 100);
    return -1;
  }
}

int Dateistrom::VonVorn() {
  an_ = 0;
  if (imSpeicher_) return 0;
  if (fd_ < 0 || ::lseek(fd_, 0, SEEK_SET) != 0) fehler_ = 100;
  return fehler_;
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

int DateienImVerzeichnis(const std::string& verzeichnis, std::vector<std::string>& namen) {
  if (ersatz) return ersatz->Eintraege(verzeichnis, namen);
  namen.clear();
  if (Unnennbar(verzeichnis)) return 3;
  struct stat st {};
  if (::stat(verzeichnis.c_str(), &st) != 0) return errno == EACCES ? 4 : 3;
  if (!S_ISDIR(st.st_mode)) return 2;
  DIR* d = ::opendir(verzeichnis.c_str());
  if (!d) return errno == EACCES ? 4 : 3;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat eintrag {};
    if (::fstatat(::dirfd(d), name.c_str(), &eintrag, 0) == 0 && S_ISREG(eintrag.st_mode))
      namen.push_back(name);
  }
  ::closedir(d);
  std::sort(namen.begin(), namen.end());
  return 0;
}

int DateienErsetzen(const std::vector<NeueDatei>& dateien, Sicherung sicherung) {
  rueckstand = {};
  genommenesSignal = 0;
  if (ersatz) return ersatz->Ersetzen(dateien);
  grund.clear();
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
  if (int nr = ersetzung.Doppelt(dateien)) return nr;
  const bool jede = sicherung == Sicherung::JedeDatei;
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    if (int nr = ersetzung.Schreiben(i, dateien[i].inhalt, jede)) return nr;
  }
  if (!jede)
    if (int nr = ersetzung.GemeinsamSichern()) return nr;
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    if (int nr = ersetzung.GeraetSchreiben(i, dateien[i].inhalt)) return nr;
  }
  return ersetzung.Umbenennen();
}

int DateienPruefen(const std::vector<std::string>& namen) {
  if (ersatz) return 0;
  grund.clear();
  std::vector<NeueDatei> dateien;
  for (const std::string& name : namen) {
    if (Unnennbar(name)) return 3;
    dateien.push_back({name, {}});
  }
  Ersetzung ersetzung(dateien.size());
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    if (int nr = ersetzung.Pruefen(i, dateien[i].name, false)) return nr;
  }
  return ersetzung.Doppelt(dateien);
}

bool DieselbeDatei(const std::string& a, const std::string& b) {
  if (ersatz) return a == b;
  if (Unnennbar(a) || Unnennbar(b)) return false;
  const Dateiort da = OrtDerDatei(a);
  return da.bekannt && da == OrtDerDatei(b);
}

const std::string& Ablehnungsgrund() {
  return grund;
}

const Rueckstand& Ersetzungsrueckstand() {
  return rueckstand;
}

std::vector<std::string> Rueckstandszeilen() {
  std::vector<std::string> zeilen;
  if (rueckstand.neu.empty()) return zeilen;
  auto aufzaehlung = [](const std::vector<std::string>& namen) {
    std::string text;
    for (std::size_t i = 0; i < namen.size(); ++i) {
      if (i > 0) text += i + 1 == namen.size() ? " und " : ", ";
      text += namen[i];
    }
    return text;
  };
  std::vector<std::string> neu;
  for (const Rueckstand::Neu& n : rueckstand.neu) neu.push_back(n.ziel);
  std::string zeile =
      "Achtung: " + aufzaehlung(neu) + (neu.size() == 1 ? " ist" : " sind") + " schon neu";
  if (!rueckstand.alt.empty())
    zeile += ", " + aufzaehlung(rueckstand.alt) + (rueckstand.alt.size() == 1 ? " ist" : " sind") +
             " noch alt";
  zeilen.push_back(zeile + "; sie passen nicht zusammen.");
  for (const Rueckstand::Neu& n : rueckstand.neu) {
    if (n.alt.empty()) {
      zeilen.push_back(n.ziel + " war vorher nicht da; gelöscht, gibt es den alten Stand zurück.");
    } else {
      zeilen.push_back("Das alte " + n.ziel + " liegt in " + n.alt + "; umbenannt in " + n.ziel +
                       ", gibt es den alten Stand zurück.");
    }
  }
  return zeilen;
}

int SignalBeimErsetzen() {
  return genommenesSignal;
}

std::string Ersetzungsfehler(int nr) {
  return Fehlerangabe(nr) + (grund.empty() ? "" : ": " + grund);
}

int DateienErsetzen(std::vector<NeueDatei>&& dateien, Sicherung sicherung) {
  if (ersatz) {
    rueckstand = {};
    genommenesSignal = 0;
    return ersatz->Ersetzen(std::move(dateien));
  }
  return DateienErsetzen(static_cast<const std::vector<NeueDatei>&>(dateien), sicherung);
}

namespace {

// The project locks this process holds, one per directory: a nested
// lock of the same directory (a load inside a save's lock) is given by the
// outer one and ends with it.
struct GehalteneSperre {
  dev_t dev;
  ino_t ino;
  int fd;
  Sperrart art;
  int tiefe;
};
std::vector<GehalteneSperre> gehalten;

// The directory a work file is replaced in: the one its links lead to.
// Where the name cannot be followed (a link not to be followed, a missing
// directory), the save fails on its own; its directory as named stands in.
int Ablageort(const std::string& datei) {
  std::string pfad;
  int verzeichnis = -1;
  if (Aufloesen(datei, pfad, verzeichnis) == 0) return verzeichnis;
  if (verzeichnis >= 0) ::close(verzeichnis);
  if (VerzeichnisOeffnen(Verzeichnis(datei), verzeichnis) == 0) return verzeichnis;
  return -1;
}

// The lock file of a directory, created by the first run that locks there
// (private, 0600, and in a directory of one owner given to that owner),
// opened without following a link and never waited on: so no one who may
// only read the project can lock it and hold its owner off. In a shared
// directory one planted by another user is not used. -1 where there is
// none to use: the operation runs unguarded.
int Sperrdatei(int verzeichnis, const struct stat& dort) {
  int fd = ::openat(verzeichnis, Sperrdateiname,
                    O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !Vertraut(dort, st)) {
    ::close(fd);
    return -1;
  }
  if (st.st_uid == ::geteuid()) {
    if (st.st_mode & 077) ::fchmod(fd, 0600);
    // Made by root in a user's directory: the user's, so that the owner's
    // own runs open it.
    if (!Gemeinsam(dort) && dort.st_uid != st.st_uid)
      (void)::fchown(fd, dort.st_uid, static_cast<gid_t>(-1));
  }
  return fd;
}

// Who holds the lock of the file open as `fd`, as far as the system tells
// (the flock entries of /proc/locks): "Prozess 1234 (kanalnetz)", several
// joined by commas; empty where it does not tell.
std::string Halter(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return {};
  char kennung[64];
  std::snprintf(kennung, sizeof kennung, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  std::FILE* f = std::fopen("/proc/locks", "re");
  if (!f) return {};
  std::string halter;
  char zeile[256];
  for (int n = 0; n < 10000 && std::fgets(zeile, sizeof zeile, f); ++n) {
    char art[16], pid[16], datei[64];
    if (std::strstr(zeile, "->") ||
        std::sscanf(zeile, "%*s %15s %*s %*s %15s %63s", art, pid, datei) != 3 ||
        std::strcmp(art, "FLOCK") != 0 || std::strcmp(datei, kennung) != 0 || std::atoi(pid) <= 0)
      continue;
    std::string name;
    if (std::FILE* c = std::fopen(("/proc/" + std::string(pid) + "/comm").c_str(), "re")) {
      char text[64] = {};
      if (std::fgets(text, sizeof text, c)) name.assign(text, std::strcspn(text, "\n"));
      std::fclose(c);
    }
    if (!halter.empty()) halter += ", ";
    halter += "Prozess " + std::string(pid) + (name.empty() ? "" : " (" + name + ")");
  }
  std::fclose(f);
  return halter;
}

}  // namespace

Projektsperre::Projektsperre(const std::string& basis, Sperrart art,
                             const std::vector<std::string>& weitere) {
  if (ersatz || Unnennbar(basis)) return;  // nothing on a disk to guard
  // Every directory the files are replaced in, in one order for all runs.
  std::vector<std::string> dateien = {basis + ".SEQ", basis + ".DAT"};
  dateien.insert(dateien.end(), weitere.begin(), weitere.end());
  std::vector<std::pair<std::pair<dev_t, ino_t>, int>> orte;
  for (const std::string& datei : dateien) {
    int verzeichnis = Ablageort(datei);
    struct stat st {};
    if (verzeichnis < 0) continue;
    std::pair<dev_t, ino_t> ort{};
    if (::fstat(verzeichnis, &st) == 0) ort = {st.st_dev, st.st_ino};
    bool neu = st.st_ino != 0 && std::none_of(orte.begin(), orte.end(),
                                              [&](const auto& o) { return o.first == ort; });
    if (neu) {
      orte.push_back({ort, verzeichnis});
    } else {
      ::close(verzeichnis);
    }
  }
  std::sort(orte.begin(), orte.end());
  for (const auto& [ort, verzeichnis] : orte) {
    if (!belegt_) Sperren(verzeichnis, art);
    ::close(verzeichnis);
  }
}

void Projektsperre::Sperren(int verzeichnis, Sperrart art) {
  struct stat st {};
  if (::fstat(verzeichnis, &st) != 0) return;
  for (std::size_t i = 0; i < gehalten.size(); ++i) {
    GehalteneSperre& g = gehalten[i];
    if (g.tiefe == 0 || g.dev != st.st_dev || g.ino != st.st_ino) continue;
    if (art == Sperrart::Schreiben && g.art == Sperrart::Lesen) {
      // Made exclusive for the rest of the outer lock.
      if (!Warten(g.fd, art)) return;
      g.art = art;
    }
    ++g.tiefe;
    eintraege_.push_back(static_cast<int>(i));
    return;
  }
  int fd = Sperrdatei(verzeichnis, st);
  if (fd < 0) return;
  if (!Warten(fd, art)) {
    ::close(fd);
    return;
  }
  gehalten.push_back({st.st_dev, st.st_ino, fd, art, 1});
  eintraege_.push_back(static_cast<int>(gehalten.size()) - 1);
}

bool Projektsperre::Warten(int fd, Sperrart art) {
  const int wie = art == Sperrart::Schreiben ? LOCK_EX : LOCK_SH;
  const auto ende = std::chrono::steady_clock::now() + SperrWartezeit;
  for (auto pause = std::chrono::milliseconds(1);;) {
    if (::flock(fd, wie | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    // A file system without locks (some network mounts) is used as
    // before: unguarded.
    if (errno != EWOULDBLOCK) return false;
    if (std::chrono::steady_clock::now() >= ende) {
      belegt_ = true;
      halter_ = Halter(fd);
      return false;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

Projektsperre::~Projektsperre() {
  for (auto e = eintraege_.rbegin(); e != eintraege_.rend(); ++e) {
    GehalteneSperre& g = gehalten[static_cast<std::size_t>(*e)];
    if (--g.tiefe > 0) continue;
    ::close(g.fd);  // gives the lock up
    g.fd = -1;
  }
  while (!gehalten.empty() && gehalten.back().tiefe == 0) gehalten.pop_back();
}

void DateisystemEinsetzen(Dateisystem* neu) {
  ersatz = neu;
}

}  // namespace kanalnetz
