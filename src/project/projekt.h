// The project in memory: the record of one sewer reach, the project as a
// value (area-wide parameters, derived values, reaches), the one project the
// dialogue of kanalnetz works on, and the values of its run. This room also
// owns the 182-byte stored form of a record.
//
// Glossary of the symbols used throughout the program:
//   Q flow, v velocity, h depth, DN nominal (inside) diameter, Js slope,
//   kb wall roughness, Fl area, EW inhabitants (Einwohner), Psi runoff
//   coefficient, Phi Reinhold's time coefficient, n rain frequency;
//   sh domestic waste water, sg commercial waste water, r storm runoff,
//   tr dry weather; _ges accumulated over everything upstream;
//   _o / _u upper / lower end of a reach; voll the pipe running full;
//   Gel ground level, Rohr pipe level (the top of the pipe).
// Units held: metres, m³/s, m/s, m/m, hectares; the dialogue shows l/s, mm
// and per mille (factor 1000).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "project/float48.h"
#include "project/regenreihe.h"

namespace kanalnetz {

constexpr int MaxKanaele = 200;
constexpr int KanalBytes = 182;

struct Kanal {
  std::array<std::int16_t, 4> Zufluss{};  // numbers of the inflowing reaches, [1]..[3]; [0] unused
  Float48 Fl2;                            // area of runoff class II (ha)
  Float48 Fl3;                            // area of runoff class III (ha)
  Float48 Fl4;                            // area of runoff class IV (ha)
  std::int16_t AnzZufluesse = 0;          // number of inflowing reaches, 0..3
  Float48 Laenge;                         // length of the reach (m)
  Float48 l_ges;                          // length accumulated with the inflows (m)
  Float48 EW;                             // inhabitants of the own area
  Float48 EWges;                          // inhabitants accumulated
  Float48 Qsh;                            // domestic waste water of the own area (m³/s)
  Float48 Qsh_ges;                        // domestic waste water accumulated (m³/s)
  Float48 Qsg;                            // commercial waste water of the own area (m³/s)
  Float48 Qsg_ges;                        // commercial waste water accumulated (m³/s)
  Float48 Qr;                             // storm runoff of the own area (m³/s)
  Float48 Qr_ges;                         // storm runoff accumulated (m³/s)
  Float48 maxQr;                          // design storm runoff at the reach (m³/s)
  Float48 Qvoll;                          // capacity of the pipe running full (m³/s)
  Float48 vvoll;                          // velocity of the pipe running full (m/s)
  Float48 DN;                             // nominal (inside) diameter (m)
  Float48 Qtr;                            // dry-weather flow (m³/s)
  Float48 htr;                            // depth of the dry-weather flow (m)
  Float48 vtr;                            // velocity of the dry-weather flow (m/s)
  Float48 Qgesamt;                        // total design flow (m³/s)
  Float48 hges;                           // depth of the total design flow (m)
  Float48 vges;                           // velocity of the total design flow (m/s)
  Float48 Gel_o;                          // ground level, upper end (m above sea level)
  Float48 Gel_u;                          // ground level, lower end (m above sea level)
  Float48 Rohr_o;                         // pipe level (top of pipe), upper end (m above sea level)
  Float48 Rohr_u;                         // pipe level (top of pipe), lower end (m above sea level)
  Float48 Js;                             // slope of the pipe (m/m)
  Float48 kb;                             // wall roughness (m)
};

// The shown units of the screens, tables and documents: a flow held in m³/s
// is shown in l/s, a diameter or depth held in m in mm, a slope held in m/m
// in per mille, each the held value times this (exact in binary).
inline constexpr long double Tausend = 1000.0L;

// The stored form: fields in order, no gaps, integers little-endian.
void KanalInBytes(const Kanal& k, std::uint8_t* bytes182);
Kanal KanalAusBytes(const std::uint8_t* bytes182);
// True when the record's stored form is all zero bytes (a reach number never
// entered), without forming the bytes.
bool KanalOhneWerte(const Kanal& k);

// A reach number the work files and the dialogue hold: 1 to MaxKanaele.
bool GueltigeKanalnummer(int i);

// The flow-time method of DWA-A 118 as a project keeps it: the rain of one
// KOSTRA-DWD cell and return period over the durations read (each with its
// hN, so the project is computed again without the KOSTRA files), and the
// Anlaufzeit added to the flow time for the rain's duration. A project
// without it is designed by the time coefficient method of the dialogue.
struct Fliesszeitverfahren {
  plan::KostraReihe regen;
  Float48 anlaufzeit = 5.0L;  // min
};

// A whole project in memory: the area-wide values, those derived from them,
// and the reaches 1 to AnzahlKanaele. It is a plain value: kanalplan holds
// one per project it reads (a scenario, a comparison and an import are
// further values), and passes it to every room by reference. The type sets
// no limit on the reaches: the 200 of the dialogue and the work files are
// theirs to check.
struct Projekt {
  // Area-wide parameters; the class arrays are indexed 2..4 (classes II..IV).
  Float48 r15;                               // yield of the 15-minute rain (l/(s·ha))
  Float48 ws;                                // domestic waste water (l/(inhabitant·day))
  Float48 qhh;                               // hours over which the daily waste water runs (h)
  Float48 qsh;                               // domestic flow per inhabitant (m³/s), derived
  Float48 kbGebiet;                          // wall roughness of the area (m)
  std::array<Float48, 5> Psi{};              // runoff coefficient of class k (-)
  std::array<Float48, 5> Siedlungsdichte{};  // settlement density of class k (inhabitants/ha)
  std::array<Float48, 5> n{};                // rain frequency of class k (per year)
  std::array<Float48, 5> Phi{};              // time coefficient of class k (-), derived
  std::int16_t AnzahlKanaele = 0;            // highest reach number of the project
  // The method of the design storm runoff: none for the time coefficient
  // method (the dialogue's, and every project of the work files alone).
  std::optional<Fliesszeitverfahren> fliesszeit;

  // Reach i, i >= 1 (any other number is a fault of the caller: the program
  // stops). The table grows to hold it; a number never entered holds an
  // all-zero record. A record handed out stays where it is while the table
  // grows (the reach being designed is held while its inflows are read).
  Kanal& Kanaele(int i);
  // Reach i, read only: a number beyond the records held reads as the
  // all-zero record of a number never entered.
  const Kanal& Kanaele(int i) const;
  // The reaches of the project: 1 to AnzahlKanaele (none for a count of 0
  // or below).
  int Kanalzahl() const { return AnzahlKanaele > 0 ? AnzahlKanaele : 0; }
  // No reaches: the count 0, every record zero; the area values stay.
  void KanaeleLeeren() {
    kanaele_.clear();
    AnzahlKanaele = 0;
  }

 private:
  std::deque<Kanal> kanaele_;  // reach i at [i - 1]; growing at the end moves no record
};

}  // namespace kanalnetz
