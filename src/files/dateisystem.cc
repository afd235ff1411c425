#include "files/dateisystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace kanalnetz {

namespace {

// The test knob of DateiStoerungNach.
int stoerung_in = 0;
int stoerung_errno = 0;

bool Gestoert() {
  if (stoerung_in > 0 && --stoerung_in == 0) {
    errno = stoerung_errno;
    return true;
  }
  return false;
}

// The file operations, each one a place where a fault can be injected.
int Oeffne(const std::string& name, int flags, mode_t modus = 0) {
  if (Gestoert()) return -1;
  return ::open(name.c_str(), flags | O_CLOEXEC | O_NOCTTY, modus);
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

int Umbenenne(const std::string& von, const std::string& nach) {
  if (Gestoert()) return -1;
  return ::rename(von.c_str(), nach.c_str());
}

// The directory a name lies in: the part before its last "/", or the
// current directory.
std::string Verzeichnis(const std::string& name) {
  auto schraeg = name.rfind('/');
  if (schraeg == std::string::npos) return ".";
  if (schraeg == 0) return "/";
  return name.substr(0, schraeg);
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
void SichereVerzeichnis(const std::string& verzeichnis) {
  int fd = ::open(verzeichnis.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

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
  inhalt.clear();
  int fd = Oeffne(name, O_RDONLY);
  if (fd < 0) {
    // The same errno for a missing file and a missing directory; the
    // directory tells them apart.
    if (errno == ENOENT) return IstVerzeichnis(Verzeichnis(name)) ? 2 : 3;
    return FehlerAusErrno(errno, 5);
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
  int fd = Oeffne(name, O_RDWR | O_NONBLOCK);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

int DateienErsetzen(const std::vector<NeueDatei>& dateien) {
  struct Ziel {
    bool vorhanden = false;
    mode_t modus = 0;
    std::string temp;  // empty until created
    bool umbenannt = false;
  };
  std::vector<Ziel> ziele(dateien.size());

  // A target that is there but refuses writing ends the save before
  // anything is written. A missing target is fine; a missing directory
  // shows when the temporary file is created.
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    int fd = Oeffne(dateien[i].name, O_WRONLY | O_NONBLOCK);
    if (fd < 0) {
      if (errno == ENOENT) continue;
      return FehlerAusErrno(errno, 5);
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0) ziele[i].modus = st.st_mode & 07777;
    ziele[i].vorhanden = true;
    ::close(fd);
  }

  auto aufraeumen = [&](int nr) {
    for (auto& z : ziele) {
      if (!z.temp.empty() && !z.umbenannt) ::unlink(z.temp.c_str());
    }
    return nr;
  };

  for (std::size_t i = 0; i < dateien.size(); ++i) {
    int fd = -1;
    for (int versuch = 0; fd < 0; ++versuch) {
      std::string temp = dateien[i].name + ".~" + std::to_string(::getpid());
      if (versuch > 0) temp += "-" + std::to_string(versuch);
      fd = Oeffne(temp, O_WRONLY | O_CREAT | O_EXCL, 0666);
      if (fd >= 0) {
        ziele[i].temp = temp;
      } else if (errno != EEXIST || versuch >= 100) {
        return aufraeumen(FehlerAusErrno(errno, 5));
      }
    }
    if (ziele[i].vorhanden) ::fchmod(fd, ziele[i].modus);  // as replacing in place would keep it
    int nr = SchreibeAlles(fd, dateien[i].inhalt);
    if (nr == 0 && Sichere(fd) != 0) nr = FehlerAusErrno(errno, 101);
    if (Schliesse(fd) != 0 && nr == 0) nr = FehlerAusErrno(errno, 101);
    if (nr != 0) return aufraeumen(nr);
  }

  for (std::size_t i = 0; i < dateien.size(); ++i) {
    if (Umbenenne(ziele[i].temp, dateien[i].name) != 0) {
      return aufraeumen(FehlerAusErrno(errno, 101));
    }
    ziele[i].umbenannt = true;
  }
  for (const auto& d : dateien) SichereVerzeichnis(Verzeichnis(d.name));
  return 0;
}

void DateiStoerungNach(int n, int fehler) {
  stoerung_in = n > 0 ? n : 0;
  stoerung_errno = fehler;
}

}  // namespace kanalnetz
