// Whole runs of the programs around the files: a save that fails does not
// end the run, and a report that fails stops it at the closing notice;
// another run holding the lock of a project makes a save of kanalnetz fail
// as refused (the name is asked again) and kanalplan say so; two writers
// and a reader racing in loops never see or leave one save's .SEQ with
// another's .DAT.
// The scripts start a new project with every default confirmed and end the
// reach loop at once with reach number 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "files/dateisystem.h"
#include "support/lauf.h"

namespace kanalnetz::test {
namespace {

// New project "Nelrop", all defaults, no reach.
const std::string Anfang = "\nJ\n\n\n\nJ\n\n\n\n\n\n\n\n\n\n\n0\n";

std::string SpeicherFrage(const std::string& vorgabe, const std::string& antwort) {
  return Label40("Dateiname zur Speicherung ") + " [" + vorgabe + "] :" + antwort;
}

// The default project without reaches.
const std::string VorgabeSeq =
    "0 1.10000000000000E+0002 2.40000000000000E+0002 1.20000000000000E+0001"
    " 1.50000000000006E-0003\r\n"
    " 6.00000000000364E-0001 3.00000000000000E+0002 5.00000000000000E-0001\r\n"
    " 4.00000000000091E-0001 1.50000000000000E+0002 1.00000000000000E+0000\r\n"
    " 3.49999999999909E-0001 1.00000000000000E+0002 1.00000000000000E+0000\r\n";

bool EndetMit(const std::string& text, const std::string& ende) {
  return text.size() >= ende.size() &&
         text.compare(text.size() - ende.size(), ende.size(), ende) == 0;
}

// The user's write protection holds (the program runs unprivileged); the
// run goes on with a second name and ends normally.
TEST(Programmlauf, GescheitertesSpeichernFragtErneutUndLaeuftWeiter) {
  TempVerzeichnis dir;
  SchreibeDatei("alt.SEQ", "alter Inhalt\r\n");
  SchreibeDatei("alt.DAT", "alte Saetze");
  chmod("alt.SEQ", 0444);
  KindOptionen opt;
  opt.unprivilegiert = true;
  Ergebnis e = LaufProgramm(Anfang + "alt\nneu\nN\n", opt);
  EXPECT_EQ(e.code, 0);
  EXPECT_TRUE(EndetMit(e.ausgabe, Zeilen({
                                      SpeicherFrage("Nelrop", "alt"),
                                      "\aFehler 005 beim Speichern: Zugriff verweigert. Bitte "
                                      "anderen Namen angeben.",
                                      SpeicherFrage("alt", "neu"),
                                      "Soll eine Textdatei zum Druck angelegt werden (J/N) ? Nein",
                                  }) + Schlusshinweis()))
      << e.ausgabe;
  EXPECT_EQ(LiesDatei("alt.SEQ"), "alter Inhalt\r\n");
  EXPECT_EQ(LiesDatei("alt.DAT"), "alte Saetze");
  EXPECT_EQ(LiesDatei("neu.SEQ"), VorgabeSeq);
  EXPECT_EQ(LiesDatei("neu.DAT"), "");
}

TEST(Programmlauf, GescheiterterBerichtEndetBeimSchlusshinweis) {
  TempVerzeichnis dir;
  std::filesystem::create_directory("netz.TXT");
  Ergebnis e = LaufInProzess(Anfang + "netz\nJ\n");
  EXPECT_EQ(e.code, 5);
  EXPECT_TRUE(EndetMit(e.ausgabe, Zeilen({
                                      SpeicherFrage("Nelrop", "netz"),
                                      "Soll eine Textdatei zum Druck angelegt werden (J/N) ? Ja",
                                      "netz.TXT wird angelegt.",
                                  }) + Bildloeschen +
                                      "Runtime error 005 at Hauptprogramm.\r\n"))
      << e.ausgabe;
  EXPECT_EQ(LiesDatei("netz.SEQ"), VorgabeSeq);  // the save before it stands
}

// --- the lock of a project ------------------------------------------------

// The lock of the projects in a directory, held by this process as
// another run would hold it: on the directory's lock file.
class FremdeSperre {
 public:
  FremdeSperre(const std::string& verzeichnis, int art) {
    fd_ =
        ::open((verzeichnis + "/" + Sperrdateiname).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    gehalten_ = fd_ >= 0 && ::flock(fd_, art | LOCK_NB) == 0;
  }
  ~FremdeSperre() {
    if (fd_ >= 0) ::close(fd_);
  }
  FremdeSperre(const FremdeSperre&) = delete;
  FremdeSperre& operator=(const FremdeSperre&) = delete;
  bool gehalten() const { return gehalten_; }

 private:
  int fd_ = -1;
  bool gehalten_ = false;
};

const std::string TabelleA =
    "Kanal;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u;Zufluss1\n"
    "1;50;1;0;0;100;99,5;\n2;60;0,5;1;0;;99;1\n3;40;0;0,5;0;;98,6;2\n";
const std::string TabelleB =
    "Kanal;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u;Zufluss1\n"
    "1;80;2;0;0;101;100;\n2;70;1;0;0;;99,2;1\n3;65;0;1;0;;98,5;2\n"
    "4;55;0;0;1;;97,9;3\n5;45;1;1;0;;97,4;4\n";

// kanalnetz saving while another run holds the lock of the directory: after
// the wait the save fails like a refused one and the name is asked again;
// a name in another directory saves.
TEST(Projektsperre, KanalnetzSpeichertNachDemWartenUnterAnderemNamen) {
  TempVerzeichnis dir;
  std::filesystem::create_directory("anders");
  FremdeSperre sperre(".", LOCK_SH);  // a reader holds the pair
  ASSERT_TRUE(sperre.gehalten());
  Ergebnis e = LaufProgramm(Anfang + "netz\nanders/netz\nN\n");
  EXPECT_EQ(e.code, 0);
  EXPECT_TRUE(EndetMit(e.ausgabe, Zeilen({
                                      SpeicherFrage("Nelrop", "netz"),
                                      "\aFehler 005 beim Speichern: Zugriff verweigert. Bitte "
                                      "anderen Namen angeben.",
                                      SpeicherFrage("netz", "anders/netz"),
                                      "Soll eine Textdatei zum Druck angelegt werden (J/N) ? Nein",
                                  }) + Schlusshinweis()))
      << e.ausgabe;
  EXPECT_FALSE(std::filesystem::exists("netz.SEQ"));
  EXPECT_TRUE(std::filesystem::exists("anders/netz.SEQ"));
}

// kanalplan reading under a writer's lock, and replacing under a reader's:
// it names the project and the wait, and writes nothing. Under a reader's
// lock it reads.
TEST(Projektsperre, KanalplanNenntDasGesperrteProjekt) {
  TempVerzeichnis dir;
  SchreibeDatei("a.csv", TabelleA);
  ASSERT_LT(Kanalplan({"entwerfen", "netz", "a.csv"}).code, 2);  // 1: findings of the rules
  const auto vorher = Dateien();
  // The holder is this process, named as the system names it.
  std::string name = LiesDatei("/proc/self/comm");
  name.erase(name.find('\n'));
  const std::string gesperrt =
      "kanalplan: Das Projekt netz ist gesperrt: ein anderes Programm liest oder speichert es "
      "gerade (5 Sekunden gewartet). Die Sperre hält Prozess " +
      std::to_string(::getpid()) + " (" + name + ").\n";
  {
    FremdeSperre sperre(".", LOCK_EX);
    ASSERT_TRUE(sperre.gehalten());
    Ergebnis e = Kanalplan({"csv", "netz"});
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.fehler, gesperrt);
    EXPECT_EQ(e.ausgabe, "");
  }
  {
    FremdeSperre sperre(".", LOCK_SH);
    ASSERT_TRUE(sperre.gehalten());
    EXPECT_EQ(Kanalplan({"csv", "netz"}).code, 0);
    Ergebnis e = Kanalplan({"nachrechnen", "netz", "--ersetzen"});
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.fehler, gesperrt);
  }
  EXPECT_EQ(Dateien(), vorher);
}

// The lock is of the directory the files are replaced in, not of the one
// they are named in: a/netz.SEQ, a/netz.DAT and the register beside them
// are links into b, so a run holding b's lock holds off kanalplan on
// a/netz, and a's lock does not.
TEST(Projektsperre, GiltDemVerzeichnisDerDateienNichtDemNamen) {
  TempVerzeichnis dir;
  std::filesystem::create_directory("a");
  std::filesystem::create_directory("b");
  SchreibeDatei("t.csv", TabelleA);
  ASSERT_LT(Kanalplan({"entwerfen", "b/netz", "t.csv"}).code, 2);
  std::filesystem::create_symlink("../b/netz.SEQ", "a/netz.SEQ");
  std::filesystem::create_symlink("../b/netz.DAT", "a/netz.DAT");
  std::filesystem::create_symlink("../b/netz.kanalplan.json", "a/netz.kanalplan.json");
  {
    FremdeSperre sperre("b", LOCK_EX);
    ASSERT_TRUE(sperre.gehalten());
    Ergebnis e = Kanalplan({"csv", "a/netz"});
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.fehler.rfind("kanalplan: Das Projekt a/netz ist gesperrt: ", 0), 0u) << e.fehler;
    EXPECT_EQ(Kanalplan({"nachrechnen", "a/netz", "--ersetzen"}).code, 2);
  }
  FremdeSperre sperre("a", LOCK_EX);
  ASSERT_TRUE(sperre.gehalten());
  EXPECT_EQ(Kanalplan({"csv", "a/netz"}).code, 0);
}

// Another user who may only read the project (the directory and the work
// files are readable for all) cannot hold its owner off: the lock file is
// the owner's and private, so that user can open neither it nor lock it;
// a flock on the directory, all that user can take, does not matter. A
// lock file root makes in a user's directory is that user's.
TEST(Projektsperre, WerNurLesenDarfSperrtNicht) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  TempVerzeichnis dir;
  ::chmod(".", 0755);
  SchreibeDatei("t.csv", TabelleA);
  ASSERT_LT(Kanalplan({"entwerfen", "netz", "t.csv"}).code, 2);
  struct stat st {};
  ASSERT_EQ(::stat(Sperrdateiname, &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(st.st_uid, 0u);
  // The other user takes every lock it can and holds it until told.
  int rohr[2], bereit[2];
  ASSERT_EQ(::pipe(rohr), 0);
  ASSERT_EQ(::pipe(bereit), 0);
  pid_t leser = ::fork();
  if (leser == 0) {
    ::close(rohr[1]);
    if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
      ::_exit(120);
    int verzeichnis = ::open(".", O_RDONLY | O_DIRECTORY);
    int datei = ::open(Sperrdateiname, O_RDONLY);
    char ja = (verzeichnis >= 0 && ::flock(verzeichnis, LOCK_SH) == 0 && datei < 0) ? 'j' : 'n';
    if (::write(bereit[1], &ja, 1) != 1) ::_exit(121);
    char c;
    while (::read(rohr[0], &c, 1) > 0) {
    }
    ::_exit(0);
  }
  ::close(rohr[0]);
  ::close(bereit[1]);
  char ja = 0;
  ASSERT_EQ(::read(bereit[0], &ja, 1), 1);
  EXPECT_EQ(ja, 'j') << "the other user opened the lock file, or could not lock the directory";
  EXPECT_LT(Kanalplan({"nachrechnen", "netz", "--ersetzen"}).code, 2);
  EXPECT_EQ(Kanalplan({"csv", "netz"}).code, 0);
  ::close(rohr[1]);
  ::close(bereit[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(leser, &status, 0), leser);

  std::filesystem::create_directory("benutzer");
  ASSERT_EQ(::chown("benutzer", 65534, 65534), 0);
  ASSERT_LT(Kanalplan({"entwerfen", "benutzer/netz", "t.csv"}).code, 2);
  ASSERT_EQ(::stat((std::string("benutzer/") + Sperrdateiname).c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// In a shared directory (sticky, writable for all) a lock file another
// user planted there is not used: that user's lock holds nothing off.
TEST(Projektsperre, FremdeSperrdateiImGemeinsamenVerzeichnis) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting files of other users needs root";
  TempVerzeichnis dir;
  ASSERT_EQ(::mkdir("tmp", 0777), 0);
  ASSERT_EQ(::chmod("tmp", 01777), 0);
  SchreibeDatei("t.csv", TabelleA);
  ASSERT_LT(Kanalplan({"entwerfen", "tmp/netz", "t.csv"}).code, 2);
  const std::string sperrdatei = std::string("tmp/") + Sperrdateiname;
  ASSERT_EQ(::unlink(sperrdatei.c_str()), 0);
  SchreibeDatei(sperrdatei, "");
  ASSERT_EQ(::chown(sperrdatei.c_str(), 65534, 65534), 0);
  ::chmod(sperrdatei.c_str(), 0644);
  FremdeSperre sperre("tmp", LOCK_EX);
  ASSERT_TRUE(sperre.gehalten());
  EXPECT_EQ(Kanalplan({"csv", "tmp/netz"}).code, 0);
  EXPECT_LT(Kanalplan({"nachrechnen", "tmp/netz", "--ersetzen"}).code, 2);
}

// Two writers designing different networks into one project and a reader,
// each in a loop of its own: every read sees one whole design, and the pair
// left is one of the two.
TEST(Projektsperre, ZweiSchreiberUndEinLeserMischenNie) {
  TempVerzeichnis dir;
  SchreibeDatei("a.csv", TabelleA);
  SchreibeDatei("b.csv", TabelleB);
  ASSERT_LT(Kanalplan({"entwerfen", "netz", "a.csv"}).code, 2);  // 1: findings of the rules
  const std::string csvA = Kanalplan({"csv", "netz"}).ausgabe;
  const auto paarA = Dateien();
  ASSERT_LT(Kanalplan({"entwerfen", "netz", "b.csv"}).code, 2);
  const std::string csvB = Kanalplan({"csv", "netz"}).ausgabe;
  const auto paarB = Dateien();
  ASSERT_NE(csvA, csvB);

  constexpr int Runden = 60;  // without the lock, 25 rounds mixed a pair in 3 of 5 tries
  // Each loop in a process of its own; its exit code counts its faults.
  auto schleife = [](auto runde) {
    pid_t pid = ::fork();
    if (pid == 0) {
      int fehler = 0;
      for (int i = 0; i < Runden; ++i) fehler += runde() ? 0 : 1;
      ::_exit(std::min(fehler, 100));
    }
    return pid;
  };
  std::vector<pid_t> laeufe = {
      schleife([] {
        return Kanalplan({"entwerfen", "netz", "a.csv"}).code < 2;
      }),
      schleife([] {
        return Kanalplan({"entwerfen", "netz", "b.csv"}).code < 2;
      }),
      schleife([&] {
        Ergebnis e = Kanalplan({"csv", "netz"});
        return e.code == 0 && (e.ausgabe == csvA || e.ausgabe == csvB);
      }),
      schleife([&] {
        Ergebnis e = Kanalplan({"csv", "netz"});
        return e.code == 0 && (e.ausgabe == csvA || e.ausgabe == csvB);
      }),
  };
  for (pid_t pid : laeufe) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "runs that failed or saw a mixed pair";
  }
  const auto danach = Dateien();
  EXPECT_TRUE(danach == paarA || danach == paarB);
}

// nachrechnen --bemessen --ersetzen enlarging an overloaded reach while
// plain --ersetzen runs beside it in a loop: each reads and replaces under
// one lock, so the enlargement is never written over by a recompute of the
// pair read before it.
TEST(Projektsperre, KeinVerlorenesErsetzen) {
  TempVerzeichnis dir;
  // Reach 3 at DN 200 carries far more than it can.
  SchreibeDatei("t.csv",
                "Kanal;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u;Zufluss1;DN\n"
                "1;50;1;0;0;100;99,5;;\n2;60;2;1;0;;99;1;\n3;40;1;2;0;;98,6;2;200\n");
  ASSERT_LT(Kanalplan({"entwerfen", "netz", "t.csv"}).code, 2);
  const auto vorher = Dateien();
  ASSERT_LT(Kanalplan({"nachrechnen", "netz", "--bemessen", "--ersetzen"}).code, 2);
  const auto bemessen = Dateien();
  ASSERT_FALSE(bemessen == vorher);
  for (int versuch = 0; versuch < 10; ++versuch) {
    for (const auto& [name, inhalt] : vorher) SchreibeDatei(name, inhalt);
    pid_t schleife = ::fork();
    if (schleife == 0) {
      for (int i = 0; i < 10; ++i) Kanalplan({"nachrechnen", "netz", "--ersetzen"});
      ::_exit(0);
    }
    Ergebnis e = Kanalplan({"nachrechnen", "netz", "--bemessen", "--ersetzen"});
    int status = 0;
    ASSERT_EQ(::waitpid(schleife, &status, 0), schleife);
    EXPECT_LT(e.code, 2) << e.fehler;
    EXPECT_TRUE(Dateien() == bemessen) << "the enlargement was lost in try " << versuch;
  }
}

}  // namespace
}  // namespace kanalnetz::test
