// The file edge: what a target of a replacement is (a regular file, a
// symbolic link, a device, a FIFO, a long name, another user's file) and
// what a work file to read may be. Where the program shows it, through
// kanalplan -o, which replaces one file by the rules of a save.
#include "files/dateisystem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "area/allgemein.h"
#include "design/bemessung.h"
#include "files/arbeitsdateien.h"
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
    GebietswerteAbleiten();
    entwurf::KanalNachrechnen(k, entwurf::Ln10());
    SchreibeDatei("p.SEQ", SeqInhalt());
    SchreibeDatei("p.DAT", DatInhalt());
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
// read without end.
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
  }
}

}  // namespace
}  // namespace kanalnetz
