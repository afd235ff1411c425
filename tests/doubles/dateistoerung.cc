// The system calls of the files room with the faults of dateistoerung.h:
// each counts itself, raises the ordered signal and fails with the ordered
// errno at its turn, else makes the real call. Linked as an object, this
// unit comes before the files room's library, so the linker never takes
// the real calls (files/systemaufrufe.cc) from it.
#include "doubles/dateistoerung.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "files/systemaufrufe.h"

namespace kanalnetz {

namespace {

// The operations counted since the faults were ordered, and those of them
// that fail.
int gezaehlt = 0;
std::vector<int> stoerungen;
int stoerung_errno = 0;
int signal_in = 0;
int signal_nummer = 0;

bool Gestoert() {
  if (signal_in > 0 && --signal_in == 0) ::raise(signal_nummer);
  if (stoerungen.empty()) return false;
  ++gezaehlt;
  if (std::find(stoerungen.begin(), stoerungen.end(), gezaehlt) == stoerungen.end()) return false;
  errno = stoerung_errno;
  return true;
}

}  // namespace

void DateiStoerungenNach(std::initializer_list<int> nummern, int fehler) {
  gezaehlt = 0;
  stoerungen.clear();
  for (int n : nummern)
    if (n > 0) stoerungen.push_back(n);
  stoerung_errno = fehler;
}

void DateiStoerungNach(int n, int fehler) {
  DateiStoerungenNach({n}, fehler);
}

void DateiSignalNach(int n, int signal_nr) {
  signal_in = n > 0 ? n : 0;
  signal_nummer = signal_nr;
}

namespace systemaufruf {

int Oeffnen(int verzeichnis, const char* name, int flags, mode_t modus) {
  if (Gestoert()) return -1;
  return ::openat(verzeichnis, name, flags, modus);
}

ssize_t Lesen(int fd, void* puffer, std::size_t n) {
  if (Gestoert()) return -1;
  return ::read(fd, puffer, n);
}

ssize_t Schreiben(int fd, const void* daten, std::size_t n) {
  if (Gestoert()) return -1;
  return ::write(fd, daten, n);
}

int Sichern(int fd) {
  if (Gestoert()) return -1;
  return ::fsync(fd);
}

int DateisystemSichern(int fd) {
  if (Gestoert()) return -1;
  return ::syncfs(fd);
}

int Schliessen(int fd) {
  if (Gestoert()) {
    int fehler = errno;
    ::close(fd);
    errno = fehler;
    return -1;
  }
  return ::close(fd);
}

int Verknuepfen(int verzeichnis, const char* von, const char* nach) {
  if (Gestoert()) return -1;
  return ::linkat(verzeichnis, von, verzeichnis, nach, 0);
}

int Umbenennen(int verzeichnis, const char* von, const char* nach) {
  if (Gestoert()) return -1;
  return ::renameat(verzeichnis, von, verzeichnis, nach);
}

int Entfernen(int verzeichnis, const char* name) {
  if (Gestoert()) return -1;
  return ::unlinkat(verzeichnis, name, 0);
}

}  // namespace systemaufruf

}  // namespace kanalnetz
