// The commands room: the command line of kanalplan. One table of commands
// (befehl.h), each with its name, its line in the overview, its help, the
// options it takes and its handler in a file of its own: pruefen, csv,
// laengsschnitt and bericht on one saved project, entwerfen, which designs a
// project from a table, and nachrechnen, which computes a saved one again
// in flow order; with --help and --version. An option a command does not
// take is refused by the table.
//
// Exit codes: 0 done (pruefen: no findings), 1 pruefen found something,
// 2 the call is wrong, the project cannot be read, or an output cannot be
// written; the reason stands on standard error. An output file is replaced
// whole or not at all, and never one of the project's own work files; only
// entwerfen and nachrechnen replace those, as the save of kanalnetz does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kanalnetz::plan {

struct Ausgabe {
  std::string standard;  // for standard output
  std::string fehler;    // for standard error
  // Writes standard output at once where the program has one (a command
  // that replaces files writes its report first); false when it fails.
  bool (*vorab)(std::string_view text) = nullptr;
};

// Runs one call; `argumente` excludes the program name.
int Kanalplan(const std::vector<std::string>& argumente, Ausgabe& ausgabe);

}  // namespace kanalnetz::plan
