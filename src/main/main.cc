// Program entry: picks the console and runs the fixed sequence.
#include <signal.h>

#include "main/hauptprogramm.h"

int main() {
  ::signal(SIGPIPE, SIG_IGN);  // a failed write is an output error like any other
  auto konsole = kanalnetz::StandardKonsole();
  return kanalnetz::Lauf(*konsole);
}
