// Entry of kanalplan: hands the arguments to the plan room and writes what
// it gives for standard output and standard error. A failed write to
// standard output is an error of the call (exit code 2), never a silent
// short result.
#include "plan/kanalplan.h"

#include <signal.h>

#include <string>
#include <vector>

#include "console/fd.h"

int main(int argc, char** argv) {
  ::signal(SIGPIPE, SIG_IGN);  // a reader that went away is a failed write
  std::vector<std::string> argumente(argv + 1, argv + argc);
  kanalnetz::plan::Ausgabe ausgabe;
  int code = kanalnetz::plan::Kanalplan(argumente, ausgabe);
  if (!kanalnetz::SchreibeAllesAufFd(1, ausgabe.standard)) {
    ausgabe.fehler += "kanalplan: Die Standardausgabe kann nicht geschrieben werden.\n";
    code = 2;
  }
  kanalnetz::SchreibeAllesAufFd(2, ausgabe.fehler);
  return code;
}
