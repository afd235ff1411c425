// The network of the project in memory seen from its manholes, as the
// exchange formats hand it on: every entered reach as an edge from its upper
// to its lower manhole with its invert levels, every manhole with its place,
// its ground level and its lowest invert. The names are the register's where
// it names every reach's two manholes; otherwise they are formed from the
// reach numbers, for all reaches alike, so that no formed name can meet a
// given one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "register/projektdatei.h"

namespace kanalnetz::plan {

// The names formed for a project without manhole names: the upper manhole of
// reach 7 is "S7", the lower manhole of an outlet reach 7 is "A7"; a reach
// without a designation is named by its number, "7".
std::string GebildeterSchacht(int kanal);
std::string GebildeterAuslass(int kanal);
std::string GebildeteHaltung(int kanal);

struct Netzhaltung {
  int kanal = 0;
  std::string haltung;  // the designation, or the number
  std::string oben, unten;
  std::string material;  // an ISYBAU code, empty where none is given
  // The invert levels (m): the pipe level (crown) less the diameter.
  long double sohleOben = 0, sohleUnten = 0;
};

struct Netzschacht {
  std::string name;
  std::optional<Float48> rechtswert, hochwert;  // both or none
  // The ground level (m): the upper ground level of a reach leaving the
  // manhole, at an outlet the lower one of the reach arriving.
  long double gelaende = 0;
  long double tiefsteSohle = 0;  // the lowest invert of the reaches at it (m)
  bool auslass = false;          // the lower manhole of an outlet reach
};

struct Schachtnetz {
  std::vector<Netzhaltung> haltungen;  // by reach number
  std::vector<Netzschacht> schaechte;  // in the order the reaches first meet them
  // The names were formed from the reach numbers; `ohneNamen` lists the
  // reaches the register does not name with both manholes (all of them
  // for a project without names).
  bool gebildet = false;
  std::vector<int> ohneNamen;
};

// The manhole network of the entered reaches with the names of `r`.
Schachtnetz SchachtnetzBilden(const Register& r, const Projekt& p);

// The line that says the names were formed, and why: "Schachtnamen aus den
// Kanalnummern gebildet (S7 oberer Schacht von Kanal 7, A7 Auslass von
// Kanal 7): das Projekt nennt keine Schächte." (or which reaches lack them).
std::string GebildeteNamen(const Schachtnetz& netz);

// The manhole network an exchange file is written from, in `netz`: false,
// with "Das Projekt hat keinen erfassten Kanal; OHNE." in `fehler`, where no
// reach is entered (`ohne` says what is then not written, "kein
// SWMM-Modell"); the line of GebildeteNamen in `hinweise` where the names
// were formed.
bool SchachtnetzFuerDieAusgabe(const Register& r, const Projekt& p, std::string_view ohne,
                               Schachtnetz& netz, std::vector<std::string>& fehler,
                               std::vector<std::string>& hinweise);

}  // namespace kanalnetz::plan
