// Program entry: sets up the signals, picks the console and runs the fixed
// sequence.
#include "console/signale.h"
#include "main/hauptprogramm.h"

int main() {
  // SIGPIPE and SIGXFSZ ignored: a failed write is an output error like any
  // other; SIGINT, SIGTERM and SIGHUP remove a save's temporary files first.
  kanalnetz::SignaleEinrichten();
  auto konsole = kanalnetz::StandardKonsole();
  return kanalnetz::Lauf(*konsole);
}
