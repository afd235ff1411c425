// The two 200-reach networks of the drawing and document benchmarks, as
// bench/netze200 lays them for the programs: a chain of 50 m reaches in a
// serpentine of ten rows of twenty, at the A4 sheet's plan scale of 1:5000,
// where most labels must be led out, and a "fish", a main sewer of 40
// reaches of 50 m running east with a side sewer of four 40 m reaches
// entering the head of each main reach, north and south in turn. Each is
// designed from its table into Dialogprojekt(), which it replaces.
#pragma once

#include <cstdlib>
#include <string>

#include "area/allgemein.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "register/projektdatei.h"
#include "tables/entwurfstabelle.h"

namespace kanalnetz::netze {

inline plan::Register Entworfen(const std::string& tabelle) {
  ProjektZuruecksetzen();
  GebietsVorgaben(Dialogprojekt());
  plan::Register r;
  entwurf::Entwurf e = plan::EntwurfAusTabelle(Dialogprojekt(), tabelle, false, false, &r.kanaele);
  if (!e.fehler.empty()) std::abort();
  return r;
}

inline const std::string Kopf =
    "Haltung;Schacht_oben;Schacht_unten;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n";

inline plan::Register Kette() {
  std::string t = Kopf;
  for (int i = 1; i <= 200; ++i) {
    const std::string gel_u = std::to_string(200 - i / 5) + ",00";
    t += "H" + std::to_string(i) + ";S" + std::to_string(i - 1) + ";S" + std::to_string(i) +
         ";50;0,2;0;0;" + (i == 1 ? "201,00" : "") + ";" + gel_u + "\n";
  }
  plan::Register r = Entworfen(t);
  long double x = 0, y = 0;
  int richtung = 1;
  for (int i = 0; i <= 200; ++i) {
    r.schaechte.push_back(
        {"S" + std::to_string(i), Float48(32500000.0L + x), Float48(5600000.0L + y), std::nullopt});
    if ((i + 1) % 20 == 0) {
      y += 50;
      richtung = -richtung;
    } else {
      x += 50 * richtung;
    }
  }
  return r;
}

inline plan::Register Fisch() {
  // Levels in centimetres, written with the decimal comma.
  auto hoehe = [](int cm) {
    return std::to_string(cm / 100) + "," + std::to_string(cm % 100 / 10) + std::to_string(cm % 10);
  };
  std::string t = Kopf;
  for (int i = 1; i <= 40; ++i)
    t += "A" + std::to_string(i) + ";M" + std::to_string(i - 1) + ";M" + std::to_string(i) +
         ";50;0,3;0;0;" + (i == 1 ? "220,00" : "") + ";" + hoehe(22000 - 20 * i) + "\n";
  for (int i = 0; i < 40; ++i)
    for (int j = 4; j >= 1; --j) {
      const std::string n = std::to_string(i) + "." + std::to_string(j);
      const std::string unten =
          j == 1 ? "M" + std::to_string(i) : "N" + std::to_string(i) + "." + std::to_string(j - 1);
      const int gel_u = 22000 - 20 * i + 30 * (j - 1) + 50;
      t += "B" + n + ";N" + n + ";" + unten + ";40;0,2;0;0;" + (j == 4 ? hoehe(gel_u + 30) : "") +
           ";" + hoehe(gel_u) + "\n";
    }
  plan::Register r = Entworfen(t);
  for (int i = 0; i <= 40; ++i)
    r.schaechte.push_back({"M" + std::to_string(i), Float48(32500000.0L + 50 * i),
                           Float48(5600000.0L), std::nullopt});
  for (int i = 0; i < 40; ++i)
    for (int j = 1; j <= 4; ++j)
      r.schaechte.push_back({"N" + std::to_string(i) + "." + std::to_string(j),
                             Float48(32500000.0L + 50 * i),
                             Float48(5600000.0L + (i % 2 ? 40 : -40) * j), std::nullopt});
  return r;
}

}  // namespace kanalnetz::netze
