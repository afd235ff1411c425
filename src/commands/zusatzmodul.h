// The modules of kanalplan: a part that needs a large library (libxml2
// for reading ISYBAU, GDAL for GIS and CAD) is a shared object of its own
// beside the program, loaded when a command first needs it, so that every
// other command starts without loading that library and all it pulls in.
// A module's function kanalplan_modul() returns its table, a struct of
// function pointers whose first member is the struct's size (declared in
// the room the module belongs to).
//
// A module is looked for in the directory of the running program, then
// in the directory the build put it in; never where an environment
// variable or an argument points.
#pragma once

#include <cstddef>
#include <string>

namespace kanalnetz::plan {

// The table of module `name` (without ".so"), loaded once and kept; null
// with the German reason in `fehler` where it is missing, does not load,
// or hands over a table of another size (a module of another build).
const void* ModultafelLaden(const std::string& name, std::size_t groesse, std::string& fehler);

template <typename Tafel>
const Tafel* Modul(const std::string& name, std::string& fehler) {
  return static_cast<const Tafel*>(ModultafelLaden(name, sizeof(Tafel), fehler));
}

}  // namespace kanalnetz::plan
