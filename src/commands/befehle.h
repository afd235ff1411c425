// The commands room: the command line of kanalplan. One table of commands
// (befehl.h), each entry with its name, its lines in the overview, its help,
// the options it takes (each with its value, whether it may be repeated and
// its help line), how it comes to its project, and its handler in a file of
// its own:
//   on a saved project that stays as it is: pruefen (the check of the whole
//     network), csv (every reach as a table), laengsschnitt and lageplan
//     (drawings), isybau and swmm (exchange files; swmm --rechnen runs the
//     engine), bericht (the document for the approval authority) and
//     szenarien (several design rains side by side);
//   writing a project: entwerfen (a table designed and saved as NAME),
//     nachrechnen (computed again in flow order and saved as -o NEU or over
//     NAME with --ersetzen), gebiet (the area-wide values set without the
//     dialogue), szenarien --bemessen S -o NEU (designed for one rain, saved
//     as NEU) and titelblatt (the title page in the project's own file);
//   without a project: isybau-lesen (an ISYBAU file as design tables) and
//     regeln (the design rules as a rules file);
// with --help and --version. The option lines of each help, and the refusal
// of an option a command does not take, are made from the table.
//
// Exit codes: 0 done; 1 a finding remains: pruefen, entwerfen and nachrechnen
// when the check of the network finds something, swmm --rechnen when a
// manhole floods; 2 the call is wrong, a project or file cannot be read, the
// network cannot be designed or computed, bericht finds values out of date
// (without --veraltet-zulassen) or area-wide values the dialogue refuses, or
// an output cannot be written; the reason stands on standard error. An
// output file is replaced whole or not at all, and never one of the
// project's own work files; only entwerfen, nachrechnen --ersetzen and gebiet
// replace those, as the save of kanalnetz does, each under the project's
// exclusive lock.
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
