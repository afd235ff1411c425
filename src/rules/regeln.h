// The rules room: the limits a designed network is checked against (cover,
// slope, velocities, self-cleansing) and the small text file that holds
// them. The defaults are the file shipped beside the program
// (standard.regeln, compiled in), so the values the check applies, the file
// `kanalplan regeln` prints and the method chapter of the document name
// come from one text.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kanalnetz::plan {

// The largest rules file read, far beyond one of a few dozen lines; a
// larger one is refused unread.
inline constexpr std::size_t RegelnHoechstens = std::size_t{1} << 20;

// A point of the self-cleansing table: the least velocity at dry-weather
// flow for a diameter.
struct Selbstreinigungspunkt {
  long double dn;  // mm
  long double v;   // m/s
};

// The limits, each in the unit the rules file gives it.
struct Regeln {
  long double mindestueberdeckung = 0;                 // m, cover at either end of a reach
  long double hoechstueberdeckung = 0;                 // m
  long double hoechsttiefe = 0;                        // m, invert below the ground; 0: see
                                                       // Hoechsttiefe
  long double mindestgefaelle = 0;                     // per mille, for every diameter
  long double mindestgefaelleDn = 0;                   // per mille times mm: the least slope
                                                       // of a diameter is this over DN
  long double hoechstgeschwindigkeit = 0;              // m/s, vges at Qgesamt
  long double freibord = 0;                            // m, the least depth of the highest
                                                       // water level below the ground at a
                                                       // manhole in the design storm (swmm)
  std::vector<Selbstreinigungspunkt> selbstreinigung;  // ascending in DN, at least one

  // The least velocity at dry-weather flow for a diameter in mm: linear in
  // DN between the points of the table, the value of the nearest end
  // outside it.
  long double Selbstreinigung(long double dnMm) const;

  // The least slope of a diameter in mm, per mille: the larger of the
  // slope for every diameter and mindestgefaelleDn / DN rounded to
  // 0.01 per mille, as the rules file states it (1000 / 300 = 3.33).
  long double Mindestgefaelle(long double dnMm) const;
  // True where the diameter's own minimum is the larger: the limit is then
  // one of the diameter, and a finding names it.
  bool MindestgefaelleJeNennweite(long double dnMm) const;

  // The greatest depth of the invert below the ground for a diameter in
  // mm, in m: hoechsttiefe where it is above 0, else the greatest cover
  // plus the diameter, the limit the greatest cover already sets.
  long double Hoechsttiefe(long double dnMm) const;
};

// The short names of the rules, as the rules file writes them, in its
// order: "mindestueberdeckung", ..., "selbstreinigung", without
// "mindestgefaelle_dn", whose findings are those of "mindestgefaelle" (the
// one least slope of a reach is the larger of both), and without
// "freibord", a limit of the hydrodynamic check at the manholes, not of a
// reach's design. A finding of a rule
// carries its name (network/pruefung.h, Regelname), and a justification
// names the rule by it.
std::span<const std::string_view> Regelnamen();

// The short name of the freeboard, as the verdict of the hydrodynamic
// check names it ("[freibord]").
inline constexpr std::string_view FreibordRegel = "freibord";

// The text of the shipped rules file.
std::string_view StandardRegelnText();

// The rules of the shipped file.
const Regeln& StandardRegeln();

// Reads a rules file over the defaults: a rule the file does not name keeps
// its default; lines of the self-cleansing table replace the whole table.
// False, with one line per problem in `fehler` ("Zeile 3: ..."), when the
// file is not a rules file.
bool RegelnLesen(std::string_view text, Regeln& regeln, std::vector<std::string>& fehler);

// A limit as the messages write it: with as few decimals as give the value
// back, at least `stellen`.
std::string Grenzwert(long double x, int stellen);

// The rules as a file, in the order and the form of the shipped one, with
// the decimals a rule needs: what `kanalplan regeln --regeln DATEI` prints.
std::string RegelnText(const Regeln& regeln);

}  // namespace kanalnetz::plan
