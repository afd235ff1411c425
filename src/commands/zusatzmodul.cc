/*
 * Finds a module's file, opens it and checks the table it hands over. ModultafelLaden answers from
 * its map first and otherwise asks Laden, which goes through the directories. Only a table that
 * passed the check is remembered, so a failed module is tried again at the next call.
 */
#include "commands/zusatzmodul.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <map>

namespace kanalnetz::plan {

namespace {

// The directory of the running program, empty where it cannot be read.
std::string Programmverzeichnis() {
  char pfad[PATH_MAX];
  // readlink writes no closing zero, so the text is built from the count n.
  const ssize_t n = ::readlink("/proc/self/exe", pfad, sizeof pfad - 1);
  if (n <= 0) return {};
  const std::string programm(pfad, static_cast<std::size_t>(n));
  const std::size_t schraeg = programm.rfind('/');
  return schraeg == std::string::npos ? std::string() : programm.substr(0, schraeg);
}

const void* Laden(const std::string& name, std::size_t groesse, std::string& fehler) {
  std::string grund;
  for (const std::string& verzeichnis : {Programmverzeichnis(), std::string(KANALPLAN_BAU)}) {
    if (verzeichnis.empty()) continue;
    const std::string datei = verzeichnis + "/" + name + ".so";
    // Only a missing file leads on to the next directory; one that exists but fails ends the
    // search, and its reason is reported.
    if (::access(datei.c_str(), F_OK) != 0) continue;
    void* modul = ::dlopen(datei.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!modul) {
      const char* d = ::dlerror();
      grund = d ? d : datei;
      break;
    }
    using Tafelfunktion = const void* (*)();
    auto tafel = reinterpret_cast<Tafelfunktion>(::dlsym(modul, "kanalplan_modul"));
    const void* t = tafel ? tafel() : nullptr;
    // The size is read before any other member, as a table of another layout must not be used.
    if (t && *static_cast<const std::size_t*>(t) == groesse) return t;
    grund = datei + " gehört zu einem anderen Bau von kanalplan";
    break;
  }
  fehler = "Das Modul " + name + ".so ist nicht zu laden (" +
           (grund.empty() ? std::string("es liegt weder neben kanalplan noch im Bauverzeichnis")
                          : grund) +
           "); es gehört zu kanalplan und wird mit ihm gebaut (make).";
  return nullptr;
}

}  // namespace

const void* ModultafelLaden(const std::string& name, std::size_t groesse, std::string& fehler) {
  // Loaded once: a module stays for the rest of the run.
  static std::map<std::string, const void*> geladen;
  auto it = geladen.find(name);
  if (it != geladen.end()) return it->second;
  const void* t = Laden(name, groesse, fehler);
  if (t) geladen.emplace(name, t);
  return t;
}

}  // namespace kanalnetz::plan
