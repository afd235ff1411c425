/*
 * Gives a writer its own directory in GDAL's memory file system and returns what GDAL leaves there
 * as byte strings. The constructor silences GDAL and makes the directory, Pfad names the files to
 * create in it, and Dateien reads them back once Schliessen has flushed each dataset. Meldung must
 * be asked before the next Schliessen, which clears the last error.
 */
#include "gis/gdalspeicher.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace kanalnetz::plan::gdal {

namespace {

std::atomic<int> Zaehler{0};

}  // namespace

Speicher::Speicher() {
  static std::once_flag einmal;
  std::call_once(einmal, [] { GDALAllRegister(); });
  // GDAL stacks its error handlers per thread, so the object must be destroyed on the thread that
  // made it.
  CPLPushErrorHandler(CPLQuietErrorHandler);
  CPLErrorReset();
  pfad_ = "/vsimem/kanalplan-" + std::to_string(++Zaehler);
  VSIMkdir(pfad_.c_str(), 0700);
}

Speicher::~Speicher() {
  VSIRmdirRecursive(pfad_.c_str());
  CPLPopErrorHandler();
}

std::string Speicher::Pfad(const std::string& datei) const {
  return pfad_ + "/" + datei;
}

std::vector<NeueDatei> Speicher::Dateien(const std::string& ziel) const {
  const std::size_t schraeg = ziel.rfind('/');
  const std::string verzeichnis = schraeg == std::string::npos ? "" : ziel.substr(0, schraeg + 1);
  std::vector<std::string> namen;
  char** liste = VSIReadDir(pfad_.c_str());
  for (char** n = liste; n && *n; ++n)
    if (std::string(*n) != "." && std::string(*n) != "..") namen.emplace_back(*n);
  CSLDestroy(liste);
  std::sort(namen.begin(), namen.end());
  std::vector<NeueDatei> dateien;
  for (const std::string& n : namen) {
    vsi_l_offset laenge = 0;
    // FALSE leaves the buffer with GDAL; the bytes are copied below and must not be freed here.
    GByte* bytes = VSIGetMemFileBuffer(Pfad(n).c_str(), &laenge, FALSE);
    if (!bytes) continue;
    dateien.push_back({verzeichnis + n, std::string(reinterpret_cast<const char*>(bytes),
                                                    static_cast<std::size_t>(laenge))});
  }
  return dateien;
}

bool Schliessen(GDALDataset* datensatz) {
  CPLErrorReset();
  GDALClose(datensatz);
  return CPLGetLastErrorType() != CE_Failure && CPLGetLastErrorType() != CE_Fatal;
}

std::string Meldung() {
  const char* text = CPLGetLastErrorMsg();
  return text && *text ? std::string("GDAL: ") + text : std::string("GDAL meldet keinen Grund");
}

}  // namespace kanalnetz::plan::gdal
