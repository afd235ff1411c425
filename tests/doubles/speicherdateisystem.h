// A file system in memory behind the files room's interface, for the tests
// and the fuzzing harnesses: the work files, the report and the outputs of
// kanalplan land in a table of names instead of on the disk, and no input
// of a harness ever touches the disk. Installed with DateisystemImEinsatz;
// no program links it (the library kanalnetz_speicherdateisystem).
//
// It answers as the disk does for what the rooms use: a missing file is 2,
// a missing directory (or a file used as one) 3, a directory or a
// write-protected file 5, a name part longer than 255 bytes or a name
// holding a zero byte 3; a replacement is all or none, and a file that is
// read gives at most the bytes asked for. Names are taken relative to the
// current directory "."; the root "/" exists as well. There are no links,
// devices or owners, and every directory takes new files.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "files/dateisystem.h"

namespace kanalnetz {

class SpeicherDateisystem : public Dateisystem {
 public:
  SpeicherDateisystem();

  int Lesen(const std::string& name, std::string& inhalt, std::size_t hoechstens) override;
  bool ZumLesenUndSchreiben(const std::string& name) override;
  int Eintraege(const std::string& verzeichnis, std::vector<std::string>& namen) override;
  int Ersetzen(const std::vector<NeueDatei>& dateien) override;
  // Takes the contents over once every target is known to be written.
  int Ersetzen(std::vector<NeueDatei>&& dateien) override;

  // Puts a directory, with the ones it lies in.
  void Verzeichnis(const std::string& name);
  // Puts a file in an existing directory; a write-protected one reads but
  // is neither replaced nor counted as a present project.
  void Datei(const std::string& name, std::string inhalt, bool schreibbar = true);
  // The content of a file; nullptr where there is no file of that name.
  const std::string* Inhalt(const std::string& name) const;
  // The names of all files, as "netz.DAT", "plaene/netz.DAT", "/tmp/x".
  std::vector<std::string> Dateien() const;
  // Every file and directory removed but the current one and the root.
  void Leeren();
  // The n-th operation from now on (reading a file, the presence test,
  // writing one file of a replacement, renaming it) fails with the error
  // number `nr`; a replacement then changes nothing. n = 0 switches it off;
  // a fault fires once.
  void StoerungNach(int n, int nr);
  // Counts every change of files or directories (a replacement, a file or
  // directory put, an emptying); while it stays the same, the files are
  // exactly as they were.
  std::size_t Aenderungen() const { return aenderungen_; }

 private:
  // Where a name leads: its directory and its part within it (empty where
  // the name is a directory itself), or the error number of the way there.
  struct Ort {
    int fehler = 0;
    std::string verzeichnis;
    std::string basis;
    std::string Pfad() const;
  };
  Ort Finden(const std::string& name) const;
  // The checks and injected faults of a replacement: 0 and the path of
  // every target, or the error number with nothing changed.
  int Vorbereiten(const std::vector<NeueDatei>& dateien, std::vector<std::string>& pfade);
  bool Gestoert(int& nr);

  struct Eintrag {
    std::string inhalt;
    bool schreibbar = true;
  };
  std::map<std::string, Eintrag> dateien_;
  std::set<std::string> verzeichnisse_;
  int stoerung_in_ = 0;
  int stoerung_nr_ = 0;
  std::size_t aenderungen_ = 0;
};

}  // namespace kanalnetz
