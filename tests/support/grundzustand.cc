// Every test process starts with the default action for the signals that
// end a run. A shell without job control starts a background job with
// SIGINT ignored, and the programs keep an ignored signal ignored (as under
// nohup); without this, a test of what SIGINT does would depend on how the
// test run itself was started.
#include <signal.h>

#include <initializer_list>

namespace {

const bool grundzustand = [] {
  for (int s : {SIGINT, SIGTERM, SIGHUP}) ::signal(s, SIG_DFL);
  return true;
}();

}  // namespace
