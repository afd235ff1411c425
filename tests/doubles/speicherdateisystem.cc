/*
 * Answers file operations from two tables: one maps a reduced path to content and write
 * permission, the other holds the directories. Finden turns a name into such a path, so that
 * different spellings of a file meet at one key. Reading, the presence test and replacement pass
 * the fault countdown in Gestoert only after the name has been checked. A replacement goes through
 * Vorbereiten as a whole before Ersetzen touches the table. Directories must be put first, since
 * Datei silently ignores a name whose way is missing.
 */
#include "doubles/speicherdateisystem.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace kanalnetz {

namespace {

constexpr std::size_t NamensteilGrenze = 255;  // bytes of one part of a name
constexpr std::size_t PfadGrenze = 4095;       // bytes of a whole name

// True for a path ending in a step up, such as "../..": there is nothing to cut off it, so going
// higher adds another "..".
bool Aufwaerts(const std::string& verzeichnis) {
  return verzeichnis == ".." ||
         (verzeichnis.size() >= 3 && verzeichnis.compare(verzeichnis.size() - 3, 3, "/..") == 0);
}

// The current directory leaves no trace in a path, so "./netz.DAT" and "netz.DAT" become one key.
// An empty part gives the prefix of everything inside: "ordner" becomes "ordner/".
std::string Darin(const std::string& verzeichnis, std::string_view teil) {
  if (verzeichnis == ".") return std::string(teil);
  std::string pfad = verzeichnis;
  if (pfad != "/") pfad.push_back('/');
  pfad.append(teil);
  return pfad;
}

// The directory above; above the current one lies "..", which exists only
// where it was put.
std::string Darueber(const std::string& verzeichnis) {
  if (verzeichnis == "/") return "/";
  if (verzeichnis == ".") return "..";
  if (Aufwaerts(verzeichnis)) return Darin(verzeichnis, "..");
  auto schraeg = verzeichnis.rfind('/');
  if (schraeg == std::string::npos) return ".";
  if (schraeg == 0) return "/";
  return verzeichnis.substr(0, schraeg);
}

// Where a name starts: at the root "/" or in the current directory ".".
char Wurzel(const std::string& name) {
  return !name.empty() && name[0] == '/' ? '/' : '.';
}

// The parts of a name between its slashes: "a//b/" gives a, "", b, "".
std::vector<std::string> Teile(const std::string& name) {
  std::vector<std::string> teile;
  std::size_t anfang = 0;
  for (;;) {
    auto schraeg = name.find('/', anfang);
    teile.push_back(name.substr(anfang, schraeg - anfang));
    if (schraeg == std::string::npos) return teile;
    anfang = schraeg + 1;
  }
}

}  // namespace

SpeicherDateisystem::SpeicherDateisystem() {
  Leeren();
}

std::string SpeicherDateisystem::Ort::Pfad() const {
  return basis.empty() ? verzeichnis : Darin(verzeichnis, basis);
}

// For "./ordner/../netz.DAT" the directory goes from "." to "ordner" and back to ".", and basis
// becomes "netz.DAT". A step up does not excuse a missing directory: "kein/../netz.DAT" gives 3.
SpeicherDateisystem::Ort SpeicherDateisystem::Finden(const std::string& name) const {
  Ort ort;
  if (name.find('\0') != std::string::npos || name.size() > PfadGrenze) {
    ort.fehler = 3;
    return ort;
  }
  ort.verzeichnis.assign(1, Wurzel(name));
  // The parts between the slashes, in order: "a//b/" gives a, "", b, "".
  std::string_view rest(name);
  for (bool letzter = false; !letzter;) {
    const auto schraeg = rest.find('/');
    letzter = schraeg == std::string_view::npos;
    const std::string_view teil = rest.substr(0, schraeg);
    if (!letzter) rest.remove_prefix(schraeg + 1);
    if (teil.size() > NamensteilGrenze) {
      ort.fehler = 3;
      return ort;
    }
    if (teil.empty() || teil == ".") continue;
    // The last part is not looked up: it may be missing, a file or a directory, and the callers
    // decide. After a closing slash the last part is empty, so "ordner/" has to exist as a
    // directory.
    if (letzter && teil != "..") {
      ort.basis = teil;
      return ort;
    }
    ort.verzeichnis = teil == ".." ? Darueber(ort.verzeichnis) : Darin(ort.verzeichnis, teil);
    // A way through a missing directory or through a file.
    if (!verzeichnisse_.count(ort.verzeichnis)) {
      ort.fehler = 3;
      return ort;
    }
  }
  return ort;  // the name of a directory
}

bool SpeicherDateisystem::Gestoert(int& nr) {
  // The counter moves only while a fault is set: at 1 the next call fails, and it then rests at 0.
  if (stoerung_in_ > 0 && --stoerung_in_ == 0) {
    nr = stoerung_nr_;
    return true;
  }
  return false;
}

int SpeicherDateisystem::Lesen(const std::string& name, std::string& inhalt,
                               std::size_t hoechstens) {
  inhalt.clear();
  // Finden would take an empty name for "." and the answer would be 5, so it is settled first.
  if (name.empty()) return 2;  // no such file in the current directory
  Ort ort = Finden(name);
  if (ort.fehler) return ort.fehler;
  std::string pfad = ort.Pfad();
  if (ort.basis.empty() || verzeichnisse_.count(pfad)) return 5;
  if (int nr = 0; Gestoert(nr)) return nr;
  auto datei = dateien_.find(pfad);
  if (datei == dateien_.end()) return 2;
  // assign cuts the count to what the content holds, so the largest size_t reads all of it.
  inhalt.assign(datei->second.inhalt, 0, hoechstens);
  return 0;
}

bool SpeicherDateisystem::ZumLesenUndSchreiben(const std::string& name) {
  Ort ort = Finden(name);
  if (name.empty() || ort.fehler || ort.basis.empty()) return false;
  if (int nr = 0; Gestoert(nr)) return false;
  auto datei = dateien_.find(ort.Pfad());
  return datei != dateien_.end() && datei->second.schreibbar;
}

int SpeicherDateisystem::Eintraege(const std::string& verzeichnis,
                                   std::vector<std::string>& namen) {
  namen.clear();
  Ort ort = Finden(verzeichnis);
  if (ort.fehler) return ort.fehler;
  const std::string pfad = ort.Pfad();
  if (!verzeichnisse_.count(pfad)) return dateien_.count(pfad) ? 2 : 3;
  // In the current directory the empty prefix matches every key, and the search for a slash then
  // drops both "ordner/netz.DAT" and "/netz.SEQ".
  const std::string davor = Darin(pfad, "");  // "" in the current directory
  for (const auto& [name, eintrag] : dateien_)
    if (name.compare(0, davor.size(), davor) == 0 &&
        name.find('/', davor.size()) == std::string::npos)
      namen.push_back(name.substr(davor.size()));
  return 0;  // a map: already sorted
}

int SpeicherDateisystem::Vorbereiten(const std::vector<NeueDatei>& dateien,
                                     std::vector<std::string>& pfade) {
  for (const NeueDatei& datei : dateien) {
    if (datei.name.find('\0') != std::string::npos) return 3;
  }
  // Every target is checked before anything is written.
  pfade.reserve(dateien.size());
  for (const NeueDatei& datei : dateien) {
    // Decided before the walk: "neu/" would otherwise be looked up as a missing directory and give
    // 3.
    if (datei.name.empty() || datei.name.back() == '/') return 5;
    Ort ort = Finden(datei.name);
    if (ort.fehler) return ort.fehler;
    std::string pfad = ort.Pfad();
    if (ort.basis.empty() || verzeichnisse_.count(pfad)) return 5;
    auto alt = dateien_.find(pfad);
    if (alt != dateien_.end() && !alt->second.schreibbar) return 5;
    // Two names for one file: only the content written last would stay.
    if (std::find(pfade.begin(), pfade.end(), pfad) != pfade.end()) return 5;
    pfade.push_back(std::move(pfad));
  }
  // The writes of all contents, then the renames: a fault in either leaves
  // every target as it was.
  for (int schritt = 0; schritt < 2; ++schritt) {
    // Nothing is written here, only counted: with two files, a fault set to 3 strikes at the first
    // rename.
    for (std::size_t i = 0; i < dateien.size(); ++i) {
      if (int nr = 0; Gestoert(nr)) return nr;
    }
  }
  return 0;
}

int SpeicherDateisystem::Ersetzen(const std::vector<NeueDatei>& dateien) {
  return Ersetzen(std::vector<NeueDatei>(dateien));
}

int SpeicherDateisystem::Ersetzen(std::vector<NeueDatei>&& dateien) {
  std::vector<std::string> pfade;
  // Until this succeeds nothing has been moved, so after an error the caller still holds all
  // contents.
  if (int nr = Vorbereiten(dateien, pfade)) return nr;
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    dateien_[std::move(pfade[i])] = {std::move(dateien[i].inhalt), true};
  }
  ++aenderungen_;
  return 0;
}

void SpeicherDateisystem::Verzeichnis(const std::string& name) {
  ++aenderungen_;
  std::string verzeichnis(1, Wurzel(name));
  for (const std::string& teil : Teile(name)) {
    if (teil.empty() || teil == ".") continue;
    verzeichnis = teil == ".." ? Darueber(verzeichnis) : Darin(verzeichnis, teil);
    verzeichnisse_.insert(verzeichnis);
  }
}

void SpeicherDateisystem::Datei(const std::string& name, std::string inhalt, bool schreibbar) {
  Ort ort = Finden(name);
  if (ort.fehler || ort.basis.empty()) return;
  dateien_[ort.Pfad()] = {std::move(inhalt), schreibbar};
  ++aenderungen_;
}

const std::string* SpeicherDateisystem::Inhalt(const std::string& name) const {
  Ort ort = Finden(name);
  if (ort.fehler || ort.basis.empty()) return nullptr;
  auto datei = dateien_.find(ort.Pfad());
  // The pointer leads into the table: a later replacement changes the text behind it, and Leeren
  // ends its life.
  return datei == dateien_.end() ? nullptr : &datei->second.inhalt;
}

std::vector<std::string> SpeicherDateisystem::Dateien() const {
  std::vector<std::string> namen;
  for (const auto& [name, eintrag] : dateien_) namen.push_back(name);
  return namen;
}

void SpeicherDateisystem::Leeren() {
  dateien_.clear();
  // Both starting points must be in the set, since a walk such as "ordner/.." comes back to "."
  // and looks it up.
  verzeichnisse_ = {".", "/"};
  ++aenderungen_;
}

void SpeicherDateisystem::StoerungNach(int n, int nr) {
  stoerung_in_ = n > 0 ? n : 0;
  stoerung_nr_ = nr;
}

}  // namespace kanalnetz
