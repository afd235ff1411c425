// The real calls. This unit defines the declarations of systemaufrufe.h and
// nothing else: a stand-in linked in its place defines the same, so the
// linker never needs this unit beside it, and a call the stand-in lacked
// would bring this unit in and end the link with duplicate definitions,
// never a silent mix of the two.
#include "files/systemaufrufe.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace kanalnetz::systemaufruf {

int Oeffnen(int verzeichnis, const char* name, int flags, mode_t modus) {
  return ::openat(verzeichnis, name, flags, modus);
}

ssize_t Lesen(int fd, void* puffer, std::size_t n) {
  return ::read(fd, puffer, n);
}

ssize_t Schreiben(int fd, const void* daten, std::size_t n) {
  return ::write(fd, daten, n);
}

int Sichern(int fd) {
  return ::fsync(fd);
}

int DateisystemSichern(int fd) {
  return ::syncfs(fd);
}

int Schliessen(int fd) {
  return ::close(fd);
}

int Verknuepfen(int verzeichnis, const char* von, const char* nach) {
  return ::linkat(verzeichnis, von, verzeichnis, nach, 0);
}

int Umbenennen(int verzeichnis, const char* von, const char* nach) {
  return ::renameat(verzeichnis, von, verzeichnis, nach);
}

int Entfernen(int verzeichnis, const char* name) {
  return ::unlinkat(verzeichnis, name, 0);
}

}  // namespace kanalnetz::systemaufruf
