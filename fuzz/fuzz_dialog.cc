// The whole program dialogue, fed from a fuzzed script through the console in
// memory. The script's end ends the run with error 100, so every input is
// bounded. The run works in a directory of its own, and a slash in the
// script becomes "_" so that no typed file name leaves that directory.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "console/konsole.h"
#include "main/hauptprogramm.h"

namespace {

std::string Verzeichnis() {
  static std::string pfad = [] {
    std::string muster =
        (std::filesystem::temp_directory_path() / "kanalnetz-fuzz-XXXXXX").string();
    if (!mkdtemp(muster.data())) std::abort();
    return muster;
  }();
  return pfad;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse > 4096) return 0;
  std::string skript(reinterpret_cast<const char*>(daten), groesse);
  for (char& c : skript) {
    if (c == '/' || c == '\0') c = '_';
  }
  std::string dir = Verzeichnis();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  if (chdir(dir.c_str()) != 0) std::abort();
  kanalnetz::SpeicherKonsole konsole(skript);
  int code = kanalnetz::Lauf(konsole);
  if (code != 0 && code != 2 && code != 3 && code != 5 && code != 100 && code != 101 &&
      code != 106) {
    std::abort();
  }
  return 0;
}
