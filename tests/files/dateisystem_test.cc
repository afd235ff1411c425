// The file edge: what a target of a replacement is (a regular file, a
// symbolic link, a device, a FIFO, a long name, another user's file) and
// what a work file to read may be. Where the program shows it, through
// kanalplan -o, which replaces one file by the rules of a save.
#include "files/dateisystem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "area/allgemein.h"
#include "design/bemessung.h"
#include "doubles/dateistoerung.h"
#include "files/arbeitsdateien.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "support/lauf.h"

namespace kanalnetz {
namespace {

using test::DateiExistiert;
using test::Ergebnis;
using test::KindOptionen;
using test::LaufBefehl;
using test::LiesDatei;
using test::SchreibeDatei;
using test::Verzeichnisinhalt;

bool IstArt(const std::string& name, mode_t art) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == art;
}

std::string LinkZiel(const std::string& name) {
  std::error_code ec;
  return std::filesystem::read_symlink(name, ec).string();
}

// A saved project "p" of one reach in the current directory, and what
// kanalplan csv writes of it to standard output.
class Ausgabeziel : public ::testing::Test {
 protected:
  void SetUp() override {
    ProjektZuruecksetzen();
    test::Vorgabewerte();
    AnzahlKanaele = 1;
    Kanal& k = Kanaele(1);
    k.Laenge = 50.0L;
    k.Fl2 = 1.0L;
    k.EW = 300.0L;
    k.kb = kbGebiet;
    k.Gel_o = k.Gel_u = 100.0L;
    k.Rohr_o = 98.0L;
    k.Js = 0.01L;
    k.DN = 0.3L;
    // Computed as the dialogue computes it, so that no output warns of
    // stale values.
    GebietswerteAbleiten(Dialogprojekt());
    entwurf::KanalNachrechnen(Dialogprojekt(), k, entwurf::Ln10());
    SchreibeDatei("p.SEQ", SeqInhalt(Dialogprojekt()));
    SchreibeDatei("p.DAT", DatInhalt(Dialogprojekt()));
    Ergebnis e = Csv({});
    ASSERT_EQ(e.code, 0) << e.fehler;
    csv_ = e.ausgabe;
    ASSERT_FALSE(csv_.empty());
  }
  static Ergebnis Csv(const std::vector<std::string>& weiter, const KindOptionen& opt = {}) {
    std::vector<std::string> argumente = {"csv", "p"};
    argumente.insert(argumente.end(), weiter.begin(), weiter.end());
    return LaufBefehl(KANALPLAN_PROGRAMM, argumente, opt);
  }
  // Only the project and the names given lie in the directory: no
  // temporary file is left.
  static void NurNoch(std::set<std::string> namen, const std::string& verzeichnis = ".") {
    if (verzeichnis == ".") namen.insert({"p.SEQ", "p.DAT"});
    EXPECT_EQ(Verzeichnisinhalt(verzeichnis), namen) << verzeichnis;
  }

  test::TempVerzeichnis dir_;
  std::string csv_;
};

// Device nodes need root; the rows that need one are skipped without it.
bool Geraet(const std::string& name, unsigned haupt, unsigned neben) {
  return ::mknod(name.c_str(), S_IFCHR | 0666, makedev(haupt, neben)) == 0;
}

TEST_F(Ausgabeziel, VollesGeraetGibtDenSchreibfehler) {
  if (!Geraet("voll", 1, 7)) GTEST_SKIP() << "mknod needs root";  // as /dev/full
  Ergebnis e = Csv({"-o", "voll"});
  EXPECT_EQ(e.code, 2);
  EXPECT_EQ(e.fehler,
            "kanalplan: voll kann nicht geschrieben werden: Fehler 101, Schreibfehler.\n");
  EXPECT_TRUE(IstArt("voll", S_IFCHR));
  NurNoch({"voll"});
}

TEST_F(Ausgabeziel, LinkAufEinGeraetBleibt) {
  if (!Geraet("nichts", 1, 3)) GTEST_SKIP() << "mknod needs root";  // as /dev/null
  ASSERT_EQ(::symlink("nichts", "nichts.csv"), 0);
  Ergebnis e = Csv({"-o", "nichts.csv"});
  EXPECT_EQ(e.code, 0) << e.fehler;
  EXPECT_TRUE(IstArt("nichts.csv", S_IFLNK));
  EXPECT_EQ(LinkZiel("nichts.csv"), "nichts");
  EXPECT_TRUE(IstArt("nichts", S_IFCHR));
  NurNoch({"nichts", "nichts.csv"});
}

TEST_F(Ausgabeziel, FifoWirdBeschrieben) {
  ASSERT_EQ(::mkfifo("rohr", 0644), 0);
  // Without a reader nothing waits: the call is refused.
  Ergebnis ohne = Csv({"-o", "rohr"});
  EXPECT_EQ(ohne.code, 2);
  EXPECT_EQ(ohne.fehler,
            "kanalplan: rohr kann nicht geschrieben werden: Fehler 005, Zugriff verweigert.\n");
  // With a reader it gets exactly what standard output would get.
  int leser = ::open("rohr", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(leser, 0);
  Ergebnis e = Csv({"-o", "rohr"});
  EXPECT_EQ(e.code, 0) << e.fehler;
  std::string gelesen(csv_.size() + 100, '\0');
  ssize_t n = ::read(leser, gelesen.data(), gelesen.size());
  ::close(leser);
  ASSERT_GE(n, 0);
  gelesen.resize(static_cast<std::size_t>(n));
  EXPECT_EQ(gelesen, csv_);
  EXPECT_TRUE(IstArt("rohr", S_IFIFO));
  NurNoch({"rohr"});
}

// A link is followed; the file it names is replaced and the link stays.
TEST_F(Ausgabeziel, SymbolischeLinksBleiben) {
  std::filesystem::create_directory("ordner");
  SchreibeDatei("ordner/alt.csv", "alter Inhalt\r\n");
  struct Fall {
    const char* link;
    const char* ziel;   // what the link holds
    const char* datei;  // the file replaced, seen from here
  };
  const Fall faelle[] = {
      {"link.csv", "ordner/alt.csv", "ordner/alt.csv"},
      {"lose.csv", "ordner/neu.csv", "ordner/neu.csv"},  // names a missing file: it is created
      {"kette.csv", "link.csv", "ordner/alt.csv"},       // a link to a link
      {"ordner/rueck.csv", "../ziel.csv", "ziel.csv"},   // relative to the link's directory
  };
  for (const Fall& f : faelle) {
    ASSERT_EQ(::symlink(f.ziel, f.link), 0) << f.link;
  }
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.link);
    Ergebnis e = Csv({"-o", f.link});
    EXPECT_EQ(e.code, 0) << e.fehler;
    EXPECT_TRUE(IstArt(f.link, S_IFLNK));
    EXPECT_EQ(LinkZiel(f.link), f.ziel);
    EXPECT_TRUE(IstArt(f.datei, S_IFREG));
    EXPECT_EQ(LiesDatei(f.datei), csv_);
  }
  NurNoch({"ordner", "link.csv", "lose.csv", "kette.csv", "ziel.csv"});
  NurNoch({"alt.csv", "neu.csv", "rueck.csv"}, "ordner");
}

TEST_F(Ausgabeziel, SchleifeVonLinks) {
  ASSERT_EQ(::symlink("b", "a"), 0);
  ASSERT_EQ(::symlink("a", "b"), 0);
  Ergebnis e = Csv({"-o", "a"});
  EXPECT_EQ(e.code, 2);
  EXPECT_EQ(e.fehler,
            "kanalplan: a kann nicht geschrieben werden: Fehler 003, Pfad nicht gefunden.\n");
  NurNoch({"a", "b"});
}

// The temporary name fits wherever the target's name fits; a name too
// long for the directory fails as such.
TEST_F(Ausgabeziel, LangeNamen) {
  for (std::size_t laenge : {250u, 255u}) {
    std::string name(laenge, 'a');
    Ergebnis e = Csv({"-o", name});
    EXPECT_EQ(e.code, 0) << laenge << e.fehler;
    EXPECT_EQ(LiesDatei(name), csv_) << laenge;
    Ergebnis wieder = Csv({"-o", name});  // replacing it as well
    EXPECT_EQ(wieder.code, 0) << laenge << wieder.fehler;
  }
  std::string zulang(256, 'a');
  Ergebnis e = Csv({"-o", zulang});
  EXPECT_EQ(e.code, 2);
  EXPECT_NE(e.fehler.find("Fehler 003, Pfad nicht gefunden."), std::string::npos) << e.fehler;
  NurNoch({std::string(250, 'a'), std::string(255, 'a')});
}

// Under a file size limit with SIGXFSZ at its default action, as a shell's
// limit leaves it: the write fails and is reported, nothing is left.
TEST_F(Ausgabeziel, DateigroessenGrenze) {
  SchreibeDatei("alt.csv", "alter Inhalt\r\n");
  KindOptionen opt;
  opt.dateigroesse = 100;
  opt.xfszStandard = true;
  for (const char* name : {"neu.csv", "alt.csv"}) {
    Ergebnis e = Csv({"-o", name}, opt);
    EXPECT_EQ(e.code, 2) << name;
    EXPECT_EQ(e.fehler, "kanalplan: " + std::string(name) +
                            " kann nicht geschrieben werden: Fehler 101, Schreibfehler.\n");
  }
  EXPECT_EQ(LiesDatei("alt.csv"), "alter Inhalt\r\n");
  NurNoch({"alt.csv"});
}

// Root replacing another user's file: the owner and group stay, the
// permission bits without setuid and setgid.
TEST(Ersetzen, EigentuemerBleibtOhneSetuid) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file away needs root";
  test::TempVerzeichnis dir;
  struct Fall {
    mode_t vorher;
    mode_t nachher;
  };
  for (const Fall& f :
       {Fall{04755, 0755}, Fall{02750, 0750}, Fall{06711, 0711}, Fall{0640, 0640}}) {
    SchreibeDatei("fremd", "alt");
    ASSERT_EQ(::chown("fremd", 65534, 65534), 0);
    ASSERT_EQ(::chmod("fremd", f.vorher), 0);
    ASSERT_EQ(DateienErsetzen({{"fremd", "neu"}}), 0);
    struct stat st {};
    ASSERT_EQ(::stat("fremd", &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, f.nachher) << std::oct << f.vorher;
    EXPECT_EQ(LiesDatei("fremd"), "neu");
  }
}

// A file to read must be a regular one; nothing else is waited for or
// read without end, whole or in pieces.
TEST(Lesen, NurRegulaereDateien) {
  test::TempVerzeichnis dir;
  SchreibeDatei("datei", "Inhalt");
  ASSERT_EQ(::mkfifo("rohr", 0644), 0);
  ASSERT_EQ(::symlink("/dev/zero", "nullen"), 0);
  ASSERT_EQ(::symlink("datei", "link"), 0);
  std::filesystem::create_directory("ordner");
  struct Fall {
    const char* name;
    int nummer;
    bool vorhanden;  // OeffnetZumLesenUndSchreiben
  };
  for (const Fall& f :
       {Fall{"datei", 0, true}, Fall{"link", 0, true}, Fall{"rohr", 5, false},
        Fall{"nullen", 5, false}, Fall{"ordner", 5, false}, Fall{"fehlt", 2, false}}) {
    std::string inhalt;
    EXPECT_EQ(DateiLesen(f.name, inhalt), f.nummer) << f.name;
    EXPECT_EQ(inhalt, f.nummer == 0 ? "Inhalt" : "") << f.name;
    EXPECT_EQ(OeffnetZumLesenUndSchreiben(f.name), f.vorhanden) << f.name;
    Dateistrom strom;
    EXPECT_EQ(strom.Oeffnen(f.name), f.nummer) << f.name;
  }
}

// A file read in pieces gives its bytes as a whole read does, piece by
// piece and again from the first after VonVorn; a read that fails gives
// -1 and its error number, and so does a stream never opened.
TEST(Lesen, InStueckenWieGanz) {
  test::TempVerzeichnis dir;
  std::string text;
  for (int i = 0; i < 20000; ++i) text += std::to_string(i) + ";";
  SchreibeDatei("datei", text);
  auto alles = [](Dateistrom& strom, std::size_t stueck) {
    std::string gelesen;
    std::vector<char> puffer(stueck);
    for (long n; (n = strom.Lesen(puffer.data(), stueck)) > 0;)
      gelesen.append(puffer.data(), static_cast<std::size_t>(n));
    return gelesen;
  };
  for (std::size_t stueck :
       {std::size_t{1}, std::size_t{7}, std::size_t{4096}, std::size_t{1} << 20}) {
    SCOPED_TRACE(stueck);
    Dateistrom strom;
    ASSERT_EQ(strom.Oeffnen("datei"), 0);
    EXPECT_EQ(alles(strom, stueck), text);
    EXPECT_EQ(strom.VonVorn(), 0);
    EXPECT_EQ(alles(strom, stueck), text);
    EXPECT_EQ(strom.fehler(), 0);
  }
  Dateistrom strom;
  ASSERT_EQ(strom.Oeffnen("datei"), 0);
  char puffer[16];
  DateiStoerungNach(2, EIO);  // the read after the next
  EXPECT_EQ(strom.Lesen(puffer, sizeof puffer), 16);
  EXPECT_EQ(strom.Lesen(puffer, sizeof puffer), -1);
  EXPECT_EQ(strom.fehler(), 100);
  Dateistrom nie;
  EXPECT_EQ(nie.Lesen(puffer, sizeof puffer), -1);
  EXPECT_EQ(nie.fehler(), 100);
}

// --- what another run or another user can do to a save ---------------------

// Runs `arbeit` in a child process as the user `uid` (with that group);
// its int result comes back, 120 when the user could not be changed.
template <typename Arbeit>
int AlsBenutzer(uid_t uid, Arbeit arbeit) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (uid != ::geteuid() && (::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0))
      ::_exit(120);
    ::_exit(arbeit());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

mode_t Modus(const std::string& name) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A save stopped at each of its file operations in turn (SIGSTOP, which
// nothing can hold off), and what the directory shows meanwhile: a
// temporary file is private (0600) until its whole content is written,
// its name says what it holds and cannot be guessed, and the window
// between the two renames leaves the old .SEQ and the new .DAT under
// names that say so.
TEST(Ersetzen, TemporaereDateienSindPrivatUndSagenWasSieHalten) {
  test::TempVerzeichnis dir;
  ::umask(022);
  const std::string neuSeq = "neue SEQ", neuDat = "neue DAT";
  bool fensterGesehen = false;
  std::set<std::string> namen;
  for (int nummer = 1; nummer < 40; ++nummer) {
    SchreibeDatei("p.SEQ", "alte SEQ");
    SchreibeDatei("p.DAT", "alte DAT");
    ::chmod("p.SEQ", 0644);
    ::chmod("p.DAT", 0644);
    pid_t pid = ::fork();
    if (pid == 0) {
      DateiSignalNach(nummer, SIGSTOP);
      ::_exit(DateienErsetzen({{"p.SEQ", neuSeq}, {"p.DAT", neuDat}}));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
    const bool angehalten = WIFSTOPPED(status);
    if (angehalten) {
      SCOPED_TRACE(::testing::Message() << "stopped at operation " << nummer);
      std::set<std::string> da = Verzeichnisinhalt();
      for (const std::string& name : da) {
        if (name == "p.SEQ" || name == "p.DAT") continue;
        namen.insert(name);
        // NAME.neu~XXXXXXXX or NAME.alt~XXXXXXXX, eight letters or digits.
        ASSERT_EQ(name.size(), 5u + 5u + 8u) << name;
        const std::string art = name.substr(5, 5);
        EXPECT_TRUE(art == ".neu~" || art == ".alt~") << name;
        for (char c : name.substr(10)) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
        const std::string inhalt = LiesDatei(name);
        const std::string& ganz = art == ".alt~" ? (name[2] == 'S' ? "alte SEQ" : "alte DAT")
                                                 : (name[2] == 'S' ? neuSeq : neuDat);
        EXPECT_TRUE(Modus(name) == 0600 || (inhalt == ganz && Modus(name) == 0644))
            << name << " " << std::oct << Modus(name);
        EXPECT_TRUE(inhalt.empty() || inhalt == ganz) << name;
      }
      // Between the two renames: the recovery names of the README.
      if (LiesDatei("p.SEQ") == neuSeq && LiesDatei("p.DAT") == "alte DAT") {
        fensterGesehen = true;
        int alt = 0, neu = 0;
        for (const std::string& name : da) {
          alt += name.rfind("p.SEQ.alt~", 0) == 0;
          neu += name.rfind("p.DAT.neu~", 0) == 0;
        }
        EXPECT_EQ(alt, 1);
        EXPECT_EQ(neu, 1);
      }
      ::kill(pid, SIGCONT);
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(LiesDatei("p.SEQ"), neuSeq);
    EXPECT_EQ(LiesDatei("p.DAT"), neuDat);
    EXPECT_EQ(Modus("p.SEQ"), 0644u);
    EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"p.SEQ", "p.DAT"}));
    if (!angehalten) break;  // the save has fewer operations
  }
  EXPECT_TRUE(fensterGesehen);
  EXPECT_GE(namen.size(), 3u);  // a fresh name for every file of every save
  // A new file gets the mode the umask gives.
  ASSERT_EQ(DateienErsetzen({{"neu", "x"}}), 0);
  EXPECT_EQ(Modus("neu"), 0644u);
}

// A long name is cut before its extension, which stays in the temporary
// name: NAME….SEQ.neu~XXXXXXXX still says whose file it is.
TEST(Ersetzen, LangerNameBehaeltSeineErweiterung) {
  test::TempVerzeichnis dir;
  const std::string lang = std::string(251, 'n') + ".SEQ";
  SchreibeDatei(lang, "alt");
  pid_t pid = ::fork();
  if (pid == 0) {
    DateiSignalNach(3, SIGSTOP);  // the target looked at, the temporary file opened
    ::_exit(DateienErsetzen({{lang, "neu"}}));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
  ASSERT_TRUE(WIFSTOPPED(status));
  std::set<std::string> da = Verzeichnisinhalt();
  da.erase(lang);
  ASSERT_EQ(da.size(), 1u);
  const std::string temp = *da.begin();
  EXPECT_EQ(temp.size(), 255u);
  EXPECT_NE(temp.find(".SEQ.neu~"), std::string::npos) << temp;
  ::kill(pid, SIGCONT);
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(LiesDatei(lang), "neu");
}

// A temporary name that is taken when the file is created (planted by
// another run, or met by chance) is passed over for a fresh one.
TEST(Ersetzen, EinBelegterTemporaererNameWirdUebergangen) {
  test::TempVerzeichnis dir;
  DateiStoerungNach(1, EEXIST);  // the exclusive create of the temporary file
  EXPECT_EQ(DateienErsetzen({{"neu", "Inhalt"}}), 0);
  DateiStoerungNach(0, 0);
  EXPECT_EQ(LiesDatei("neu"), "Inhalt");
  EXPECT_EQ(Verzeichnisinhalt(), std::set<std::string>{"neu"});
}

// A set of drawings replaced together, flushed with one flush of the file
// system: a fault at any step of it (a create, a write, the flush, a
// close, a link of an old file kept aside, a rename) leaves every file as
// it was and no temporary file behind; past the last step all are new,
// and only there (a fault passed over in the middle would let the save
// succeed before its end). Two sets: files there before beside new ones,
// and only new ones.
TEST(Ersetzen, EinSatzGemeinsamGesichert) {
  struct Fall {
    const char* name;
    std::vector<std::string> vorher;  // the files there before, content "alt"
  };
  const Fall faelle[] = {{"alte und neue Dateien", {"ls-3.svg", "ls-9.svg"}},
                         {"nur neue Dateien", {}}};
  const std::vector<NeueDatei> satz = {
      {"ls-3.svg", "drei"}, {"ls-7.svg", "sieben"}, {"ls-9.svg", "neun"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    bool gelungen = false, gescheitert = false;
    for (int nummer = 1; nummer < 100; ++nummer) {
      SCOPED_TRACE(nummer);
      test::TempVerzeichnis dir;
      std::set<std::string> alt;
      for (const std::string& name : f.vorher) {
        SchreibeDatei(name, "alt");
        alt.insert(name);
      }
      DateiStoerungNach(nummer, EIO);
      const int nr = DateienErsetzen(satz, Sicherung::Gemeinsam);
      DateiStoerungNach(0, 0);
      if (nr == 0) {
        gelungen = true;
        for (const NeueDatei& d : satz) EXPECT_EQ(LiesDatei(d.name), d.inhalt) << d.name;
        EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"ls-3.svg", "ls-7.svg", "ls-9.svg"}));
        continue;
      }
      EXPECT_FALSE(gelungen) << "a fault after a save that succeeded";
      gescheitert = true;
      EXPECT_TRUE(nr == 5 || nr == 101) << nr;
      for (const std::string& name : f.vorher) EXPECT_EQ(LiesDatei(name), "alt") << name;
      EXPECT_EQ(Verzeichnisinhalt(), alt);
    }
    EXPECT_TRUE(gelungen);
    EXPECT_TRUE(gescheitert);
  }
}

// Two names of one save that lead to one file (a .DAT that is a link to
// the .SEQ): refused before anything is written, as only the content
// renamed last would stay.
TEST(Ersetzen, ZweiNamenEinerDatei) {
  test::TempVerzeichnis dir;
  SchreibeDatei("p.SEQ", "alt");
  ASSERT_EQ(::symlink("p.SEQ", "p.DAT"), 0);
  EXPECT_EQ(DateienErsetzen({{"p.SEQ", "s"}, {"p.DAT", "d"}}), 5);
  EXPECT_EQ(Ablehnungsgrund(), "p.SEQ und p.DAT sind dieselbe Datei");
  EXPECT_EQ(LiesDatei("p.SEQ"), "alt");
  EXPECT_EQ(Verzeichnisinhalt(), (std::set<std::string>{"p.SEQ", "p.DAT"}));
}

// A shared directory as /tmp (sticky, writable for all): a link, FIFO or
// device there is used only where it belongs to the user who saves or to
// the directory's owner, whoever saves (root or an ordinary user).
class GemeinsamesVerzeichnis : public ::testing::Test {
 protected:
  static constexpr uid_t Niemand = 65534, Anderer = 65533;
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "planting files of other users needs root";
    ::chmod(dir_.pfad().c_str(), 0755);
    ASSERT_EQ(::mkdir("tmp", 0777), 0);
    ASSERT_EQ(::chmod("tmp", 01777), 0);
    // A private file of root, as in a 0700 directory.
    ASSERT_EQ(::mkdir("geheim", 0700), 0);
    SchreibeDatei("geheim/ziel", "geheim");
    ::chmod("geheim/ziel", 0600);
  }
  static void Link(uid_t besitzer, const char* ziel, const char* link) {
    ASSERT_EQ(AlsBenutzer(besitzer, [&] { return ::symlink(ziel, link) == 0 ? 0 : 1; }), 0);
  }
  test::TempVerzeichnis dir_;
};

TEST_F(GemeinsamesVerzeichnis, LinksNurVomBenutzerOderVomBesitzer) {
  struct Fall {
    const char* was;
    uid_t verzeichnis, link, speichert;
    bool gefolgt;
  };
  const Fall faelle[] = {
      {"root folgt einem fremden Link nicht", 0, Niemand, 0, false},
      {"root folgt dem eigenen", 0, 0, 0, true},
      {"root folgt dem des Verzeichnisbesitzers", Niemand, Niemand, 0, true},
      {"niemand folgt dem des Besitzers root", 0, 0, Niemand, true},
      {"niemand folgt einem Dritten nicht", 0, Anderer, Niemand, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    ASSERT_EQ(::chown("tmp", f.verzeichnis, f.verzeichnis), 0);
    // The file the link names, writable for the one who saves.
    SchreibeDatei("tmp/ziel", "alt");
    ASSERT_EQ(::chown("tmp/ziel", f.speichert, f.speichert), 0);
    Link(f.link, f.speichert == 0 ? "../geheim/ziel" : "ziel", "tmp/p.SEQ");
    const std::string ziel = f.speichert == 0 ? "geheim/ziel" : "tmp/ziel";
    const std::string vorher = LiesDatei(ziel);
    int nr = AlsBenutzer(f.speichert, [] { return DateienErsetzen({{"tmp/p.SEQ", "neu"}}); });
    if (f.gefolgt) {
      EXPECT_EQ(nr, 0);
      EXPECT_EQ(LiesDatei(ziel), "neu");
      EXPECT_TRUE(IstArt("tmp/p.SEQ", S_IFLNK));
    } else {
      EXPECT_EQ(nr, 5);
      EXPECT_EQ(LiesDatei(ziel), vorher);
    }
    EXPECT_EQ(Verzeichnisinhalt("geheim"), std::set<std::string>{"ziel"});
    ::unlink("tmp/p.SEQ");
    ::unlink("tmp/ziel");
    SchreibeDatei("geheim/ziel", "geheim");
  }
}

// Through kanalplan, saving a project whose .SEQ another user planted as
// a link to root's private file: nothing is written, and the refusal says
// why. (Its .DAT is planted too, a link to nothing: a .SEQ alone would be
// refused as half a pair before the link is looked at.)
TEST_F(GemeinsamesVerzeichnis, KanalplanSagtWarum) {
  Link(Niemand, "../geheim/ziel", "tmp/p.SEQ");
  Link(Niemand, "../geheim/fehlt", "tmp/p.DAT");
  SchreibeDatei("t.csv", "Kanal;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n1;50;1;0;0;100;99\n");
  Ergebnis e = LaufBefehl(KANALPLAN_PROGRAMM, {"entwerfen", "tmp/p", "t.csv"});
  EXPECT_EQ(e.code, 2);
  EXPECT_EQ(e.fehler,
            "kanalplan: Das Projekt tmp/p kann nicht geschrieben werden: Fehler 005, Zugriff "
            "verweigert: tmp/p.SEQ ist ein Link eines anderen Benutzers in einem Verzeichnis, in "
            "das alle schreiben dürfen; ihm wird nicht gefolgt.\n");
  EXPECT_EQ(LiesDatei("geheim/ziel"), "geheim");
  EXPECT_EQ(Verzeichnisinhalt("geheim"), std::set<std::string>{"ziel"});
  EXPECT_EQ(Verzeichnisinhalt("tmp"), (std::set<std::string>{"p.DAT", "p.SEQ"}));
}

// A link in the shared directory that names a directory, not the file
// (tmp/proj -> another directory): the same rule holds for it, as for
// every link on the way, so a save into tmp/proj/... never lands in the
// directory another user's link leads to.
TEST_F(GemeinsamesVerzeichnis, VerzeichnislinkNurVomBenutzerOderVomBesitzer) {
  struct Fall {
    const char* was;
    uid_t link, speichert;
    const char* ziel;  // saved as this name
    bool gefolgt;
  };
  const Fall faelle[] = {
      {"root folgt einem fremden Verzeichnislink nicht", Niemand, 0, "tmp/proj/p.SEQ", false},
      {"auch nicht tiefer", Niemand, 0, "tmp/proj/./p.SEQ", false},
      {"root folgt dem eigenen", 0, 0, "tmp/proj/p.SEQ", true},
      {"niemand folgt dem des Besitzers root", 0, Niemand, "tmp/proj/p.SEQ", true},
      {"niemand folgt einem Dritten nicht", Anderer, Niemand, "tmp/proj/p.SEQ", false},
      // The user's own link leads on to the planted one.
      {"hinter dem eigenen Link ein fremder", Niemand, 0, "tmp/weiter/p.SEQ", false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    ASSERT_EQ(::mkdir("opfer", 0755), 0);
    ASSERT_EQ(::chown("opfer", f.speichert, f.speichert), 0);
    Link(f.link, "../opfer", "tmp/proj");
    Link(f.speichert, "proj", "tmp/weiter");
    int nr = AlsBenutzer(f.speichert, [&] { return DateienErsetzen({{f.ziel, "neu"}}); });
    if (f.gefolgt) {
      EXPECT_EQ(nr, 0);
      EXPECT_EQ(LiesDatei("opfer/p.SEQ"), "neu");
    } else {
      EXPECT_EQ(nr, 5);
      EXPECT_TRUE(std::filesystem::is_empty("opfer"));
    }
    ::unlink("tmp/proj");
    ::unlink("tmp/weiter");
    std::filesystem::remove_all("opfer");
  }
}

// Through kanalplan: an output named through a directory link another user
// planted in the shared directory is refused with the reason, and nothing
// lands in the directory it leads to.
TEST_F(GemeinsamesVerzeichnis, KanalplanFolgtKeinemFremdenVerzeichnislink) {
  SchreibeDatei("t.csv", "Kanal;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n1;50;1;0;0;100;99\n");
  ASSERT_LT(LaufBefehl(KANALPLAN_PROGRAMM, {"entwerfen", "p", "t.csv"}).code, 2);
  ASSERT_EQ(::mkdir("opfer", 0755), 0);
  Link(Niemand, "../opfer", "tmp/proj");
  const std::string warum =
      "Fehler 005, Zugriff verweigert: tmp/proj ist ein Link eines anderen Benutzers in einem "
      "Verzeichnis, in das alle schreiben dürfen; ihm wird nicht gefolgt.\n";
  Ergebnis e = LaufBefehl(KANALPLAN_PROGRAMM, {"csv", "p", "-o", "tmp/proj/x.csv"});
  EXPECT_EQ(e.code, 2);
  EXPECT_EQ(e.fehler, "kanalplan: tmp/proj/x.csv kann nicht geschrieben werden: " + warum);
  e = LaufBefehl(KANALPLAN_PROGRAMM, {"entwerfen", "tmp/proj/p", "t.csv"});
  EXPECT_EQ(e.code, 2);
  EXPECT_EQ(e.fehler, "kanalplan: Das Projekt tmp/proj/p kann nicht geschrieben werden: " + warum);
  EXPECT_TRUE(std::filesystem::is_empty("opfer"));
}

// A FIFO another user planted is not written into (its reader would get
// the project); one of the user's own whose reader never reads fails
// after GeraetWartezeit instead of hanging the save.
TEST_F(GemeinsamesVerzeichnis, FifosNieFremdUndNieEndlos) {
  ASSERT_EQ(AlsBenutzer(Niemand, [] { return ::mkfifo("tmp/p.SEQ", 0666) == 0 ? 0 : 1; }), 0);
  int leser = ::open("tmp/p.SEQ", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(leser, 0);
  EXPECT_EQ(DateienErsetzen({{"tmp/p.SEQ", "das Projekt"}}), 5);
  char puffer[64];
  EXPECT_EQ(::read(leser, puffer, sizeof puffer), 0);  // no writer ever came
  ::close(leser);

  ASSERT_EQ(::mkfifo("tmp/eigen", 0600), 0);
  leser = ::open("tmp/eigen", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(leser, 0);
  const std::string gross(1 << 20, 'x');  // far more than a pipe holds
  EXPECT_EQ(DateienErsetzen({{"tmp/eigen", gross}}), 101);
  EXPECT_EQ(Ablehnungsgrund(), "es nimmt seit 5 Sekunden nichts an");
  ::close(leser);
  EXPECT_TRUE(IstArt("tmp/eigen", S_IFIFO));
}

}  // namespace
}  // namespace kanalnetz
