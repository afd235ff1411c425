// The system calls of a load or a save that can fail part way: opening,
// reading, writing, flushing, closing, linking, renaming and removing a
// file, each the bare call with its errno. They stand alone in
// systemaufrufe.cc, a unit that defines nothing else, so that a test
// executable can link its own unit in their place and make the n-th of
// them fail (the stand-in lies in tests/doubles/). The programs link the real calls; the files
// room never asks whether a test wants a fault.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace kanalnetz::systemaufruf {

int Oeffnen(int verzeichnis, const char* name, int flags, mode_t modus);  // openat(2)
ssize_t Lesen(int fd, void* puffer, std::size_t n);                       // read(2)
ssize_t Schreiben(int fd, const void* daten, std::size_t n);              // write(2)
int Sichern(int fd);                                                      // fsync(2)
// Every file written on the file system that holds fd: syncfs(2).
int DateisystemSichern(int fd);
int Schliessen(int fd);                                                   // close(2)
// A second name of a file in the same directory: linkat(2) without
// following a link.
int Verknuepfen(int verzeichnis, const char* von, const char* nach);
// renameat(2) within one directory.
int Umbenennen(int verzeichnis, const char* von, const char* nach);
// unlinkat(2) of a file.
int Entfernen(int verzeichnis, const char* name);

}  // namespace kanalnetz::systemaufruf
