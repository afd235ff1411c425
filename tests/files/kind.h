// Runs one operation of the program in a child process under the limits of
// KindOptionen (an unprivileged user, so that write protection holds for a
// test run as root; a file size limit with SIGXFSZ ignored, so that writing
// fails as on a full disk). The child works on a console in memory fed with
// the script; its transcript and result come back to the test.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <type_traits>

#include "console/fehler.h"
#include "console/konsole.h"
#include "doubles/speicherkonsole.h"
#include "support/lauf.h"

namespace kanalnetz::test {

struct KindErgebnis {
  std::string bild;  // the transcript
  int code = -1;     // the stop's number, else what the work returned or the pending error
};

template <typename Arbeit>
KindErgebnis ImKind(const KindOptionen& opt, const std::string& skript, Arbeit arbeit) {
  int rohr[2];
  if (pipe(rohr) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(rohr[0]);
    if (!KindGrenzenSetzen(opt)) _exit(120);
    SpeicherKonsole konsole(skript);
    KonsoleSetzen(&konsole);
    FehlerLoeschen();
    int code = 0;
    try {
      if constexpr (std::is_same_v<decltype(arbeit()), int>) {
        code = arbeit();
      } else {
        arbeit();
        code = AusstehenderFehler();
      }
    } catch (const Programmende& ende) {
      code = ende.code;
    }
    const std::string& bild = konsole.protokoll();
    for (std::size_t pos = 0; pos < bild.size();) {
      ssize_t n = write(rohr[1], bild.data() + pos, bild.size() - pos);
      if (n <= 0) break;
      pos += static_cast<std::size_t>(n);
    }
    _exit(code);
  }
  close(rohr[1]);
  KindErgebnis e;
  char puffer[4096];
  for (;;) {
    ssize_t n = read(rohr[0], puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    e.bild.append(puffer, static_cast<std::size_t>(n));
  }
  close(rohr[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  e.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return e;
}

}  // namespace kanalnetz::test
