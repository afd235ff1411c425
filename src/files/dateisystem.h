// The POSIX edge of the files room. Whole files are read and replaced here,
// and every failure comes back as one of the error numbers of the run:
//   2 file not found, 3 path not found, 4 too many open files,
//   5 access denied, 100 disk read error, 101 disk write error.
// Nothing here writes to the console or records a pending error; the work
// files and the report decide what a failure means.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kanalnetz {

// The error number for an errno value, `sonst` for one not in the table.
int FehlerAusErrno(int fehler, int sonst);

// Reads the file into `inhalt`, at most `hoechstens` bytes (the rest of a
// longer file is not read). 0, or 2 (missing file), 3 (missing directory),
// 4, 5, 100 (a read that fails).
int DateiLesen(const std::string& name, std::string& inhalt,
               std::size_t hoechstens = static_cast<std::size_t>(-1));

// True when the file exists and opens for reading and writing; it is
// closed again at once, nothing is read or changed.
bool OeffnetZumLesenUndSchreiben(const std::string& name);

struct NeueDatei {
  std::string name;
  std::string inhalt;
};

// Replaces every named file by its new content, all or none: a target that
// exists but does not open for writing fails with 5 before anything is
// written (write protection is never overridden); then every content goes
// to a temporary file in the target's directory, written, flushed to the
// disk and closed; only when all are complete are they renamed over the
// targets, in the order given. On a failure every temporary file is
// removed and the targets stay as they were. A replaced file keeps its
// permission bits. Returns 0, or 3, 4, 5, 101.
//
// Only a failing rename after the first has succeeded (which the file
// system gives no reason for in one directory) leaves the earlier targets
// new and the later ones old.
int DateienErsetzen(const std::vector<NeueDatei>& dateien);

// Fault injection for tests: the n-th file operation from now on (opening,
// reading, writing, flushing, closing or renaming, counted across calls) fails
// with the errno value given; n = 0 switches the fault off. A fault fires once.
void DateiStoerungNach(int n, int fehler);

}  // namespace kanalnetz
