// Networks given twice, as the answers typed in a kanalnetz session and as
// the table `kanalplan entwerfen` reads, so the tests can compare the work
// files of both roads.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace kanalnetz::test {

// One reach as typed: every value with the decimal point; an empty text is
// ENTER at its prompt and an empty cell in the table. Gel_o and Rohr_o are
// typed only for a reach without inflows; kb only when the session answers
// N to the one-roughness question.
struct Reihe {
  int nr = 0;
  std::vector<int> zu;
  std::string laenge, kb, fl2, fl3, fl4, ew, qsg, gel_o, rohr_o, gel_u, js, dn;
};

struct Sitzung {
  std::string name = "netz";
  bool neu = true;                  // the project does not exist yet: J to "Neu anlegen"
  bool mitKb = false;               // N to the one-roughness question, kb typed per reach
  bool bericht = false;             // J to the report question
  std::vector<std::string> gebiet;  // answers at the 12 area prompts after the
                                    // kb question is answered; empty: all ENTER
};

// The script of a kanalnetz run that opens or starts the project, confirms
// the area-wide values (or answers them as given), enters the reaches in the
// order given, ends with 0, saves under the name and answers the report
// question.
std::string Skript(const Sitzung& sitzung, const std::vector<Reihe>& reihen);

// The table of the reaches in the order given: ";" and the decimal comma, or
// with `punkt` "," and the point; LF line ends. A kb column only with
// `mitKb`.
std::string Tabelle(const std::vector<Reihe>& reihen, bool mitKb, bool punkt = false);

// A tree of twelve reaches with designations, manholes and materials,
// rows in an order other than the flow's, each length the distance of its
// manholes in SchachtnetzSchaechte:
//   S01-S02-S03, S10-S11-S03, S03-S04, S20-S04, S04-S05, S30-S31-S05,
//   S05-S06, S40-S06, S06-S07 (the outlet).
struct Haltungszeile {
  const char* name;
  const char* oben;
  const char* unten;
  const char* laenge;
  const char* fl2;
  const char* gel_o;  // for a reach without inflow
  const char* gel_u;
  const char* material;
};
std::span<const Haltungszeile> Schachtnetz();
// Its table with the manhole names and no inflow or reach numbers (";"
// and the decimal comma), and the table of its manholes with coordinates
// (ETRS89 / UTM 32N) and covers.
std::string SchachtnetzNurNamen();
extern const char* const SchachtnetzSchaechte;

// A rules file that no reach breaks (covers from 0 m, no upper limit, no
// least slope, flat or by the diameter, no greatest velocity, no
// self-cleansing minimum): for the
// runs that compare kanalplan with the dialogue, whose exit code then tells
// only the findings of the network itself (an overload, a smaller diameter
// below a larger one).
inline constexpr const char* OffeneRegeln =
    "mindestueberdeckung = 0\n"
    "hoechstueberdeckung = 1000000\n"
    "mindestgefaelle = 0\n"
    "mindestgefaelle_dn = 0\n"
    "hoechstgeschwindigkeit = 1000000\n"
    "selbstreinigung = 1 0\n";

}  // namespace kanalnetz::test
