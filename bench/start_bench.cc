// The start of kanalplan as a whole process beside a bare process start:
// `true`, then `kanalplan --help`, which loads the program and its
// libraries and writes the command list. The ratio of the two is the
// start-up every command pays before it reads a file; the libraries a
// single command needs (libxml2 for isybau-lesen, GDAL for GIS and CAD)
// are modules of their own and are not loaded here.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace {

// One run of `programm` with its output to /dev/null, waited for.
void Starten(benchmark::State& state, const char* programm, const char* argument) {
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(programm), const_cast<char*>(argument), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, programm, &aktionen, nullptr, argv, environ) != 0) {
      state.SkipWithError("nicht zu starten");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&aktionen);
}

void BM_Wahr(benchmark::State& state) {
  Starten(state, "/bin/true", nullptr);
}
BENCHMARK(BM_Wahr)->UseRealTime();

void BM_KanalplanHilfe(benchmark::State& state) {
  Starten(state, KANALPLAN_PROGRAMM, "--help");
}
BENCHMARK(BM_KanalplanHilfe)->UseRealTime();

}  // namespace
