// The exchange room: the network handed to and taken from the formats other
// programs of sewer practice read, and the data of the field read in. Its
// headers:
//   isybau.h        ISYBAU XML 2013 written (this header);
//   isybau_lesen.h  ISYBAU stock data read into the two design tables;
//   swmm.h          the EPA SWMM 5 model of a design, the engine's run and
//                   its report read back beside the design;
//   kostra.h        KOSTRA-DWD rain statistics read for the design rain.
// Every writer takes the project and its register as values; none keeps
// state between calls.
//
// This header owns ISYBAU XML 2013 (format
// version 2013-02, the federal exchange format "ISYBAU Austauschformate
// Abwasser"), written valid against its official schema:
//
//   Identifikation: Version 2013-02, Admindaten/Liegenschaft, and the
//   Datenkollektive with the Kennungen of a Stammdaten- and a
//   Hydraulikdatenkollektiv.
//   Stammdaten: every manhole an AbwassertechnischeAnlage of Objektart 2
//   (Knoten/Schacht with its depth from the cover to the lowest invert; the
//   cover as Punkt DMP, the lowest invert as Punkt SMP, with easting and
//   northing where the project has them), every reach one of Objektart 1
//   (Kante/Haltung from KnotenZulauf to KnotenAblauf with both invert
//   levels, the length, the material, a circular Profil of DN mm); all
//   Entwaesserungsart KM, the combined sewer.
//   Hydraulikdaten: the Rechennetz with every reach's roughness
//   (Prandtl-Colebrook, kb in mm, the calculation length); the areas of
//   every reach by runoff class, each class a Gebiet ("II", "III", "IV")
//   with its settlement density, each area with its class's Psi; and one
//   Berechnung, Berechnungsverfahren 2 (the simplified network calculation
//   with the time-coefficient method), with every reach's results. An
//   overloaded reach (Qgesamt above Qvoll) runs under pressure, and the
//   design knows no pressure line: its maximum water levels are left out,
//   the reaches named in one note. Its Auslastungsgrad, optional in the
//   schema, is left out where it reaches 1000 % (beyond the schema's
//   digits), the reaches named with it in one note, and the file is
//   written.
//
// Units as the format has them: levels and lengths in m, flows in m³/s,
// velocities in m/s, kb in mm, areas in ha, the Auslastungsgrad in %. Each
// number is written with the point and rounded to the decimals the schema
// allows; one beyond its range, and a name longer than the schema's or
// holding a control character, is an error naming the object, never cut. A
// material not in the list G102 (only a project file edited by hand holds
// one) is left out, with a note naming the reach, so that the file stays
// valid. The municipality of the title page, which may stand there in
// lines, is the Liegenschaftsbezeichnung on one line.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "register/lagebezug.h"
#include "register/projektdatei.h"

namespace kanalnetz::plan {

inline constexpr const char* IsybauNamensraum = "http://www.ofd-hannover.la/Identifikation";
inline constexpr const char* IsybauVersion = "2013-02";

struct IsybauOptionen {
  std::string liegenschaft;  // Liegenschaftsnummer, at most 20 characters
  std::string projekt;       // the project's name (the calculation run's name)
  std::string datum;         // the day of the export, YYYY-MM-DD
  std::string programm;      // program and version, the calculation model
};

struct IsybauErgebnis {
  std::string xml;                    // the document, UTF-8
  std::vector<std::string> fehler;    // why there is none, one line each
  std::vector<std::string> hinweise;  // what the user should know of it
};

// The document of the project in memory with the names and places of `r`.
IsybauErgebnis IsybauSchreiben(const Projekt& p, const Register& r, const IsybauOptionen& optionen);

}  // namespace kanalnetz::plan
