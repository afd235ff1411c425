// The POSIX edge of the files room: whole files read, the presence test of
// a work file, the replacement of files all or none (and its checks alone,
// beforehand), and the lock of a project against other runs. Every failure
// comes back as one of the error numbers of the run:
//   2 file not found, 3 path not found, 4 too many open files,
//   5 access denied, 100 disk read error, 101 disk write error.
// Nothing here writes to the console or records a pending error; the work
// files and the report decide what a failure means. A name that holds a
// zero byte names no file: reading and replacing fail with 3, the presence
// test says absent.
//
// Reading, the presence test and the replacement go to the disk, unless
// another file system has been installed in its place (Dateisystem below).
// The programs never install one; the tests and the fuzzing harnesses
// install the file system in memory of tests/doubles/. The disk's own
// calls through which a load or a save can fail part way stand alone in
// files/systemaufrufe.h, so that a test can link calls that fail on order
// in their place; nothing here asks whether a test wants a fault.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace kanalnetz {

// The error number for an errno value, `sonst` for one not in the table.
int FehlerAusErrno(int fehler, int sonst);

// Reads the regular file into `inhalt`, at most `hoechstens` bytes (the
// rest of a longer file is not read). Another kind of file (a FIFO, a
// device, a directory) is never waited for: it fails with 5 before a byte
// is read. 0, or 2 (missing file), 3 (missing directory), 4, 5, 100 (a
// read that fails).
int DateiLesen(const std::string& name, std::string& inhalt,
               std::size_t hoechstens = static_cast<std::size_t>(-1));

// A regular file read piece by piece, for a reader whose memory is bound
// by what it takes from the file, not by the file's size: opened as
// DateiLesen opens it (only a regular file; a device or a FIFO fails with
// 5 before a byte is read), read in pieces, closed with the object. With a
// file system installed in place of the disk, its file is taken whole at
// the opening and handed out in pieces.
class Dateistrom {
 public:
  Dateistrom() = default;
  ~Dateistrom();
  Dateistrom(const Dateistrom&) = delete;
  Dateistrom& operator=(const Dateistrom&) = delete;

  // 0, or 2 (missing file), 3 (missing directory), 4, 5.
  int Oeffnen(const std::string& name);
  // Up to `n` bytes into `puffer`: their count, 0 at the end of the file,
  // -1 for a read that fails (fehler() gives its number, 100 or another).
  long Lesen(char* puffer, std::size_t n);
  // Back to the file's first byte, for another pass: 0, or 100.
  int VonVorn();
  // The error number of the read that failed, 0 while none has.
  int fehler() const { return fehler_; }

 private:
  int fd_ = -1;
  bool imSpeicher_ = false;  // the file of a file system installed
  std::string inhalt_;
  std::size_t an_ = 0;
  int fehler_ = 0;
};

// True when the name is a regular file that opens for reading and writing;
// it is closed again at once, nothing is read or changed.
bool OeffnetZumLesenUndSchreiben(const std::string& name);

// The names of the regular files in the directory `verzeichnis`, sorted,
// without the directory (no subdirectory, link to a directory, device or
// FIFO). 0, or 2 (`verzeichnis` is a file, not a directory), 3 (no such
// directory), 4 (not readable).
int DateienImVerzeichnis(const std::string& verzeichnis, std::vector<std::string>& namen);

struct NeueDatei {
  std::string name;
  std::string inhalt;
};

// How long a device or FIFO may take no byte before its write fails (101).
inline constexpr std::chrono::seconds GeraetWartezeit{5};

// Replaces every named file by its new content, all or none.
//
// A symbolic link is followed: the file it names is replaced, and the link
// stays. In a shared directory (sticky and writable for all, as /tmp) a
// link, a FIFO or a device is used only where it belongs to the user or to
// the directory's owner, as the kernel's protected-link rule has it; else
// the call fails with 5. A target that exists but does not open for
// writing fails with 5 before anything is written (write protection is
// never overridden), and so do two names that lead to one file. A target
// that is a device or a FIFO is written into as it is and never renamed
// over, without ever blocking: a FIFO without a reader fails with 5, one
// that takes no byte for GeraetWartezeit with 101.
//
// Every regular content goes to a temporary file in its target's
// directory, created exclusively and private (0600) under a name no other
// run can guess, "NAME.neu~XXXXXXXX", written, flushed to the disk, given
// its final owner and mode and closed; then the devices are written; only
// when all are complete are the temporary files renamed over their
// targets, in the order given, with the signals that end the run held off
// (one that came meanwhile is taken where the renames changed the files:
// SignalBeimErsetzen). A rename that fails takes back the ones before it:
// the old file was kept aside before the first rename as
// "NAME.alt~XXXXXXXX", under a second link, or as a flushed copy where the
// file system has no hard links. On a failure every temporary file is
// removed and the targets stay as they were, unless taking a rename back
// fails itself: then that target stays new, its old content stays in
// NAME.alt~..., and Ersetzungsrueckstand says so. A signal that ends the
// run before the renames removes the temporary files too.
//
// A replaced file keeps its owner and group where the user may give them,
// and its permission bits without setuid and setgid; a new one gets the
// mode of the umask. A temporary name fits the directory whenever the
// target's name does; where it is cut, the target's extension stays in it.
// Returns 0, or 3, 4, 5, 101.
//
// Only a crash between two renames (power loss, SIGKILL) leaves the
// earlier targets new and the later ones old, with the old file still
// beside them as NAME.alt~..., the new one of the later ones as NAME.neu~...
//
// Each new file is flushed as it is written (JedeDatei); a set of many
// files replaced together (the drawings of a network) may instead be
// flushed with one flush of the file system once all are written
// (Gemeinsam): each file is as durable before any rename, a failing flush
// ends the save as a failing flush of a file does (101).
enum class Sicherung { JedeDatei, Gemeinsam };
int DateienErsetzen(const std::vector<NeueDatei>& dateien,
                    Sicherung sicherung = Sicherung::JedeDatei);
// The same for contents the caller gives away: a file system in memory
// takes them over instead of copying them. On a failure they stay as given,
// so a save that asks for another name can offer them again.
int DateienErsetzen(std::vector<NeueDatei>&& dateien, Sicherung sicherung = Sicherung::JedeDatei);

// The checks DateienErsetzen makes before it writes, alone: every name
// could be replaced now. A device or FIFO is looked at, not opened. 0, or
// the error number the replacement would give.
int DateienPruefen(const std::vector<std::string>& namen);

// Both names lead to one file: after their symbolic links, the same
// device and inode, or, for a file not there yet, the same name in the
// same directory (so an output is known to be a file of the project before
// it is made). False where either cannot be looked at. In a file system
// installed in place of the disk, the same name.
bool DieselbeDatei(const std::string& a, const std::string& b);

// Why the last replacement or check failed where this room's own rule
// refused it rather than the system ("p.SEQ ist ein Link eines anderen
// Benutzers ..."), in German for a message; empty otherwise.
const std::string& Ablehnungsgrund();

// What the last replacement left changed although it failed: a rename
// taken back that failed itself (the renames of the targets before the one
// that failed are taken back one by one). `neu` are the targets that hold
// their new content, each with the file its old content is kept in (empty
// where there was no old file); `alt` those that still hold their old one.
// Both empty after a success and after a failure that left every target as
// it was. The names are the targets' paths, links followed.
struct Rueckstand {
  struct Neu {
    std::string ziel;  // "netz.SEQ"
    std::string alt;   // "netz.SEQ.alt~AbCdEfGh", or empty
  };
  std::vector<Neu> neu;
  std::vector<std::string> alt;
};
const Rueckstand& Ersetzungsrueckstand();

// The lines that say so, in German, one for what is new and what is old,
// then one for each new target: where its old content lies and that
// renaming it back restores the old state (or that deleting it does, where
// there was no old file). None when nothing was left changed.
std::vector<std::string> Rueckstandszeilen();

// The signal that ends the run (SIGINT, SIGTERM, SIGHUP) where it came
// while the last replacement renamed its files and the renames changed
// them (all done, or one not taken back): the replacement took it, so that
// the caller says what was done and then ends the run by it
// (EndsignalNachholen), or ends as the replacement's outcome says where
// nothing is left to stop. 0 for none: a signal that came while the files
// were written, or while renames were all taken back, ends the run
// without a word, and nothing is changed.
int SignalBeimErsetzen();

// "Fehler 005, Zugriff verweigert", followed by the reason of this room's
// own rule where it refused: "...: p.SEQ ist ein Link eines anderen
// Benutzers ...". For the messages of kanalplan.
std::string Ersetzungsfehler(int nr);

// How long a run waits for the lock of a project held by another.
inline constexpr std::chrono::seconds SperrWartezeit{5};

enum class Sperrart {
  Lesen,      // shared: the pair is read, no one replaces it meanwhile
  Schreiben,  // exclusive: the pair is replaced (or read and replaced)
};

// The lock file of a directory that holds projects (see Projektsperre).
inline constexpr const char* Sperrdateiname = ".kanalnetz.sperre";

// The advisory lock of a project for the extent of the object: an
// flock(2) on the lock file Sperrdateiname of every directory its work
// files are replaced in (the one their links lead to, not the one they are
// named in), so that a read never sees one save's .SEQ with another's .DAT
// and two saves never mix their pairs, by whatever names they reach them.
// The lock file is created by the first run that locks there, private
// (0600) and, in a directory of one owner, that owner's: a user who may
// only read a project cannot lock it and so cannot hold its owner's saves
// and loads off; such a user's own reads run unguarded. In a shared
// directory (sticky and writable for all) a lock file of another user is
// not used. Other runs wait for the lock up to SperrWartezeit, then
// belegt() is true, halter() names who holds it where the system tells,
// and the operation is to fail. A lock of this process on the same
// directory is given by the one held (an exclusive one covers a read).
// Where no lock can be taken (a directory where the lock file cannot be
// made or opened, a file system without locks, a file system installed in
// place of the disk), the operation runs unguarded as before. `weitere`
// names files replaced with the pair (the register of kanalplan).
class Projektsperre {
 public:
  Projektsperre(const std::string& basis, Sperrart art,
                const std::vector<std::string>& weitere = {});
  ~Projektsperre();
  Projektsperre(const Projektsperre&) = delete;
  Projektsperre& operator=(const Projektsperre&) = delete;

  // Another run held the lock for all of SperrWartezeit.
  bool belegt() const { return belegt_; }
  // Who held it, "Prozess 1234 (kanalnetz)"; empty where not told.
  const std::string& halter() const { return halter_; }

 private:
  void Sperren(int verzeichnis, Sperrart art);
  bool Warten(int fd, Sperrart art);

  std::vector<int> eintraege_;
  bool belegt_ = false;
  std::string halter_;
};

// The file side as the rooms see it: whole files read, the presence test,
// and the replacement of files all or none, with the error numbers above.
class Dateisystem {
 public:
  virtual ~Dateisystem() = default;
  virtual int Lesen(const std::string& name, std::string& inhalt, std::size_t hoechstens) = 0;
  virtual bool ZumLesenUndSchreiben(const std::string& name) = 0;
  // As DateienImVerzeichnis; unless overridden, no directory is listed (3).
  virtual int Eintraege(const std::string& /*verzeichnis*/, std::vector<std::string>& namen) {
    namen.clear();
    return 3;
  }
  virtual int Ersetzen(const std::vector<NeueDatei>& dateien) = 0;
  // May take the contents over where it succeeds (a failure leaves them as
  // given); unless overridden, they are written as by the one above.
  virtual int Ersetzen(std::vector<NeueDatei>&& dateien) {
    return Ersetzen(static_cast<const std::vector<NeueDatei>&>(dateien));
  }
};

// From now on the operations above go to `ersatz`, or to the disk again
// for nullptr. The caller keeps it alive while it is installed.
void DateisystemEinsetzen(Dateisystem* ersatz);

// Installs a file system for its own lifetime, then the disk again.
class DateisystemImEinsatz {
 public:
  explicit DateisystemImEinsatz(Dateisystem& ersatz) { DateisystemEinsetzen(&ersatz); }
  ~DateisystemImEinsatz() { DateisystemEinsetzen(nullptr); }
  DateisystemImEinsatz(const DateisystemImEinsatz&) = delete;
  DateisystemImEinsatz& operator=(const DateisystemImEinsatz&) = delete;
};

}  // namespace kanalnetz
