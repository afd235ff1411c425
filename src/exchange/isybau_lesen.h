// Stock data in ISYBAU XML 2013 read into the two design tables of
// kanalplan entwerfen: the reaches (Haltung, Schacht_oben, Schacht_unten,
// Laenge, Material, DN, Gel_o, Rohr_o, Gel_u, Js, kb, and the columns of
// areas, inhabitants and commercial flow for the engineer to fill) and the
// manholes with their coordinates and covers.
//
// What is read. The reaches are the edges of KantenTyp 0 (Haltung) of the
// system asked for (Entwaesserungsart, KM by default); connection pipes
// (KantenTyp 1), gutters and channels, and reaches of other systems are
// left out and counted. A reach may end at any node: a manhole (KnotenTyp
// 0), a connection point (1) or a structure (2); reaches and nodes are
// separate name spaces. A node's ground level is its cover (the point
// DMP), a structure's its SBD point; its place is that point's easting and
// northing. A reach's DN is its profile's width, its crown the invert plus
// DN, its slope the fall of its inverts over its length, written as the
// slope in per mille with two decimals that gives the inverts of the file
// again; kb comes from the Hydraulikdaten's Prandtl-Colebrook roughness,
// the areas of each runoff class from their areas where the class can be
// derived: the Gebietskennung is a class ("II", "III", "IV", also "2",
// "3", "4"), or names a Gebiet whose Gebietsname is one ("Abflussklasse
// II", "Bebauungsklasse II", "Klasse II"), as kanalplan's own export
// writes them; the other areas at reaches read are counted, summed and
// named. A level reach (one that does not rise and whose inverts give no
// slope of 0.05 per mille, the least the method computes and the table
// takes) is written at that least slope and named with both inverts and
// its fall. A manhole whose cover lies more than 0.10 m from its
// Schachttiefe above its sole (the point SMP, else the lowest invert of
// its reaches read) is named. A file without a reach of the system asked
// for names the systems it holds, with their counts.
//
// What is refused, with the object named: a profile that is not a circle,
// a node with more than three arriving reaches, a node with two leaving
// reaches, a loop, more than 200 reaches (every outlet named with the
// reaches upstream of it, so that one of them can be read alone), a reach
// at a node that is not in the file, a rising reach (both inverts named: the table holds a reach's
// fall as a slope of at least 0.05 per mille, and the least slope in place
// of the rise would redraw its lower invert without a word), a file of
// another format or of format 2017 and later, and a
// reach whose name, node names or material hold a control character (a
// line break in a name would break the lines of every file written from
// the tables).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kanalnetz::plan {

struct IsybauTabellen {
  std::string haltungen;              // the reach table, ";" and the decimal comma
  std::string schaechte;              // the manhole table
  std::vector<std::string> hinweise;  // what was left out or is missing
  std::vector<std::string> fehler;    // why there are no tables
};

// The bytes of a document as the reader asks for them: `lesen` puts up to
// n bytes into the buffer and gives their count, 0 at the end, -1 for a
// read that fails; `vonVorn` starts again at the first byte (false where
// it cannot), for the second pass a file with its collectives out of the
// format's order takes.
struct Isybauquelle {
  std::function<long(char*, std::size_t)> lesen;
  std::function<bool()> vonVorn;
};

// Reads an ISYBAU document (at most 256 MiB) for the system `art`, object
// by object: the memory it takes is that of the largest object and of the
// tables, not that of the file. With `auslass`, the network upstream of
// that node alone, the other reaches left out and counted; without it, a
// file of more than 200 reaches is refused with its outlets, each with the
// reaches upstream of it.
IsybauTabellen IsybauLesen(const Isybauquelle& quelle, std::string_view art,
                           std::string_view auslass = {});
// The same for a document in memory.
IsybauTabellen IsybauLesen(std::string_view xml, std::string_view art,
                           std::string_view auslass = {});

// The largest document read.
// The reader as its module (kanalplan_isybau_lesen.so) hands it over to
// kanalplan: the table its function kanalplan_modul() returns.
struct IsybauLesermodul {
  std::size_t groesse = sizeof(IsybauLesermodul);
  IsybauTabellen (*lesen)(const Isybauquelle& quelle, std::string_view art,
                          std::string_view auslass) = nullptr;
};

inline constexpr std::size_t IsybauHoechstens = std::size_t{256} << 20;

}  // namespace kanalnetz::plan
