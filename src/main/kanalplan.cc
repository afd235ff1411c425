// Entry of kanalplan: hands the arguments to the plan room and writes what
// it gives for standard output and standard error. A failed write to
// standard output is an error of the call (exit code 2), never a silent
// short result.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>
#include <vector>

#include "commands/befehle.h"
#include "console/fd.h"
#include "console/signale.h"

int main(int argc, char** argv) {
  // A standard descriptor the caller closed (">&-") is held by /dev/null,
  // opened for reading only: writing to it fails as it would have, and no
  // file the run opens can take its number and receive the report.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    int leer = ::open("/dev/null", O_RDONLY);
    if (leer >= 0 && leer != fd) {
      ::dup2(leer, fd);
      ::close(leer);
    }
  }
  // A reader that went away or the file-size limit is a failed write; a
  // signal that ends the call removes the temporary file of -o first.
  kanalnetz::SignaleEinrichten();
  std::vector<std::string> argumente(argv + 1, argv + argc);
  kanalnetz::plan::Ausgabe ausgabe;
  ausgabe.vorab = [](std::string_view text) { return kanalnetz::SchreibeAllesAufFd(1, text); };
  int code = 2;
  try {
    code = kanalnetz::plan::Kanalplan(argumente, ausgabe);
  } catch (const std::bad_alloc&) {
    ausgabe.standard.clear();
    ausgabe.fehler = "kanalplan: Nicht genug Speicher.\n";
  }
  if (!kanalnetz::SchreibeAllesAufFd(1, ausgabe.standard)) {
    ausgabe.fehler += "kanalplan: Die Standardausgabe kann nicht geschrieben werden.\n";
    code = 2;
  }
  kanalnetz::SchreibeAllesAufFd(2, ausgabe.fehler);
  return code;
}
