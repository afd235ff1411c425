// GDAL's side of the GIS room, used by its writers alone: GDAL set up once
// and kept quiet on the terminal, a directory of its file system in memory
// for one output, and the reason of its last failure.
#pragma once

#include <string>
#include <vector>

#include "files/dateisystem.h"

class GDALDataset;

namespace kanalnetz::plan::gdal {

// A directory "/vsimem/kanalplan-N" of GDAL's memory file system for one
// output, GDAL's drivers registered; while the object lives GDAL's messages
// are held (none reaches the terminal; Meldung gives the last), and every
// file in the directory is removed with it.
class Speicher {
 public:
  Speicher();
  ~Speicher();
  Speicher(const Speicher&) = delete;
  Speicher& operator=(const Speicher&) = delete;

  // The path of a file in the directory.
  std::string Pfad(const std::string& datei) const;
  // Every file GDAL left in the directory, by name, as a new file of that
  // name beside `ziel` (in the directory of that path).
  std::vector<NeueDatei> Dateien(const std::string& ziel) const;

 private:
  std::string pfad_;
};

// The dataset closed, its last bytes written: false where GDAL reported a
// failure on the way.
bool Schliessen(GDALDataset* datensatz);

// GDAL's last message, for a reason: "GDAL: TEXT", or "GDAL meldet keinen
// Grund" where it gave none.
std::string Meldung();

}  // namespace kanalnetz::plan::gdal
