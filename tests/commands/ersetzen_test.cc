// The replacement of a project by kanalplan where it is cut off or fails
// part way, on the disk with the faults of tests/doubles: a kill between
// the renames of the pair and of the project's own file, a step back that
// fails itself, and a signal among the renames. The command runs in this
// process (or in a child where the run is to end), on a one-reach project
// whose recompute changes both work files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "commands/befehle.h"
#include "console/signale.h"
#include "doubles/dateistoerung.h"
#include "project/dialogprojekt.h"
#include "register/projektdatei.h"
#include "support/lauf.h"
#include "support/netzfixture.h"

namespace kanalnetz::test {
namespace {

// New area-wide values and the reach computed again: all three files change.
const std::vector<std::string> Ersetzen = {"gebiet", "netz", "--r15", "130", "--nachrechnen"};
const char* const Namen[] = {"netz.SEQ", "netz.DAT", "netz.kanalplan.json"};
const std::string Warnung = "kanalplan: Warnung: netz.kanalplan.json gehört nicht zu netz.SEQ";

// The project's three files by name.
using Stand = std::map<std::string, std::string>;
Stand Lesen() {
  Stand s;
  for (const char* n : Namen) s[n] = LiesDatei(n);
  return s;
}
void Schreiben(const Stand& s) {
  for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e);
  for (const auto& [name, inhalt] : s) SchreibeDatei(name, inhalt);
}

struct Lauf {
  int code = 0;
  std::string fehler;
};
Lauf Aufrufen(const std::vector<std::string>& argumente) {
  plan::Ausgabe aus;
  Lauf l;
  l.code = plan::Kanalplan(argumente, aus);
  l.fehler = aus.fehler;
  return l;
}

// The command in a child that `vorher` prepares (a fault, a signal); its
// exit status as a shell shows it.
template <typename Vorher>
int ImKind(Vorher vorher) {
  pid_t pid = ::fork();
  if (pid == 0) {
    vorher();
    plan::Ausgabe aus;
    ::_exit(plan::Kanalplan(Ersetzen, aus));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reach 1 of the example with its names, the project's file recording the
// pair; `alt_` as saved, `neu_` as the replacement leaves it.
class Ersetzung : public testing::Test {
 protected:
  void SetUp() override {
    EinSaubererKanal();
    Speichern("netz");
    plan::Register r;
    r.kanaele[1] = {"H1", "S1", "S2", "STZ", {}};
    r.paar = plan::PaarkennungAus(LiesDatei("netz.SEQ"), LiesDatei("netz.DAT"));
    SchreibeDatei("netz.kanalplan.json", plan::RegisterText(r));
    alt_ = Lesen();
    ASSERT_EQ(Aufrufen({"pruefen", "netz"}).fehler.find(Warnung), std::string::npos);
    ASSERT_LE(Aufrufen(Ersetzen).code, 1);
    neu_ = Lesen();
    for (const char* n : Namen) ASSERT_NE(alt_[n], neu_[n]) << n;
    Schreiben(alt_);
  }
  void TearDown() override { DateiStoerungNach(0, 0); }

  TempVerzeichnis dir_;
  Stand alt_, neu_;
};

// Killed at each file operation of the replacement (kill -9, a crash): the
// files are old, new, or mixed only where the kill fell between two
// renames; then the next command warns that the project's file does not
// belong to the pair beside it, and it warns only then. The kill between
// the pair's rename and the project file's is among them.
TEST_F(Ersetzung, KillZwischenDenUmbenennungen) {
  bool fertig = false, paarOhneDatei = false;
  for (int nummer = 1; nummer < 200 && !fertig; ++nummer) {
    SCOPED_TRACE(nummer);
    Schreiben(alt_);
    const int code = ImKind([nummer] { DateiSignalNach(nummer, SIGKILL); });
    fertig = code != 128 + SIGKILL && Lesen() == neu_;
    Stand jetzt = Lesen();
    const bool seqNeu = jetzt["netz.SEQ"] == neu_["netz.SEQ"];
    const bool datNeu = jetzt["netz.DAT"] == neu_["netz.DAT"];
    const bool dateiNeu = jetzt["netz.kanalplan.json"] == neu_["netz.kanalplan.json"];
    ASSERT_TRUE(seqNeu || jetzt["netz.SEQ"] == alt_["netz.SEQ"]);
    ASSERT_TRUE(datNeu || jetzt["netz.DAT"] == alt_["netz.DAT"]);
    ASSERT_TRUE(dateiNeu || jetzt["netz.kanalplan.json"] == alt_["netz.kanalplan.json"]);
    const bool passt = seqNeu == datNeu && datNeu == dateiNeu;
    if (datNeu && !dateiNeu) paarOhneDatei = true;
    const Lauf pruefen = Aufrufen({"pruefen", "netz"});
    EXPECT_EQ(pruefen.fehler.find(Warnung) == std::string::npos, passt) << pruefen.fehler;
  }
  EXPECT_TRUE(fertig);
  EXPECT_TRUE(paarOhneDatei);
}

// Two faults in a row at each step: where the second is a step back that
// fails, the call names what is new, what old, and where each old content
// lies, and renaming those back gives the old project; otherwise the
// project is whole, old after a failure or new.
TEST_F(Ersetzung, ZuruecknahmeMisslingt) {
  int gemischt = 0;
  bool gelungen = false;
  for (int nummer = 1; nummer < 200 && !gelungen; ++nummer) {
    SCOPED_TRACE(nummer);
    Schreiben(alt_);
    DateiStoerungenNach({nummer, nummer + 1}, EIO);
    const Lauf l = Aufrufen(Ersetzen);
    DateiStoerungNach(0, 0);
    if (l.code != 2) {
      // Past the last operation; or a read of the project's file failed
      // (then it is left as it was, and named in a warning).
      gelungen = Lesen() == neu_;
      EXPECT_TRUE(gelungen || l.fehler.find("netz.kanalplan.json: ") != std::string::npos)
          << l.fehler;
      continue;
    }
    const std::string::size_type achtung = l.fehler.find("kanalplan: Achtung: ");
    if (achtung == std::string::npos) {
      EXPECT_EQ(Lesen(), alt_) << l.fehler;
      continue;
    }
    ++gemischt;
    EXPECT_NE(Lesen(), alt_);
    // Each line after the warning: "kanalplan: Das alte X liegt in Y; ...".
    std::string::size_type pos = achtung;
    const std::string merkmal = "kanalplan: Das alte ";
    int zurueck = 0;
    while ((pos = l.fehler.find(merkmal, pos)) != std::string::npos) {
      pos += merkmal.size();
      const auto ende = l.fehler.find(" liegt in ", pos);
      const std::string ziel = l.fehler.substr(pos, ende - pos);
      const auto halt = l.fehler.find(';', ende);
      const std::string kopie = l.fehler.substr(ende + 10, halt - ende - 10);
      EXPECT_EQ(kopie.rfind(ziel + ".alt~", 0), 0u) << kopie;
      std::filesystem::rename(kopie, ziel);
      ++zurueck;
    }
    EXPECT_GE(zurueck, 1) << l.fehler;
    EXPECT_EQ(Lesen(), alt_) << l.fehler;
    EXPECT_EQ(Verzeichnisinhalt().size(), 3u);  // the lock file left out
  }
  EXPECT_TRUE(gelungen);
  EXPECT_EQ(gemischt,
            2);  // the .DAT's rename with the .SEQ's step back, the file's with the .DAT's
}

// The exact lines of the case the first rename taken back fails in.
TEST_F(Ersetzung, ZuruecknahmeDerSeqMisslingt) {
  for (int nummer = 1; nummer < 200; ++nummer) {
    Schreiben(alt_);
    DateiStoerungenNach({nummer, nummer + 1}, EIO);
    const Lauf l = Aufrufen(Ersetzen);
    DateiStoerungNach(0, 0);
    if (l.code != 2 || LiesDatei("netz.SEQ") == alt_["netz.SEQ"]) continue;
    if (LiesDatei("netz.DAT") != alt_["netz.DAT"]) continue;
    std::string kopie;
    for (const auto& e : std::filesystem::directory_iterator("."))
      if (e.path().filename().string().rfind("netz.SEQ.alt~", 0) == 0)
        kopie = e.path().filename().string();
    ASSERT_EQ(kopie.size(), 21u);
    EXPECT_EQ(l.fehler,
              "kanalplan: Das Projekt netz kann nicht geschrieben werden: Fehler 101, "
              "Schreibfehler.\n"
              "kanalplan: Achtung: netz.SEQ ist schon neu, netz.DAT und netz.kanalplan.json sind "
              "noch alt; sie passen nicht zusammen.\n"
              "kanalplan: Das alte netz.SEQ liegt in " +
                  kopie + "; umbenannt in netz.SEQ, gibt es den alten Stand zurück.\n");
    EXPECT_EQ(LiesDatei(kopie), alt_["netz.SEQ"]);
    return;
  }
  FAIL() << "nie die .SEQ neu und die .DAT alt";
}

// A signal at each step: before the renames the call ends by it with the
// old project; once the renames have begun they all are done and the call
// ends as done, with the exit code of the recompute (0: it finds nothing).
TEST_F(Ersetzung, SignalImUmbenennen) {
  for (int signal_nr : {SIGINT, SIGTERM}) {
    int erledigt = 0;
    bool fertig = false;
    for (int nummer = 1; nummer < 200 && !fertig; ++nummer) {
      SCOPED_TRACE(::testing::Message() << signal_nr << " at " << nummer);
      Schreiben(alt_);
      const int code = ImKind([&] {
        SignaleEinrichten();
        DateiSignalNach(nummer, signal_nr);
      });
      if (code == 128 + signal_nr) {
        EXPECT_EQ(Lesen(), alt_);
        EXPECT_EQ(erledigt, 0);
        continue;
      }
      EXPECT_EQ(code, 0);
      EXPECT_EQ(Lesen(), neu_);
      ++erledigt;
      // The two old files linked aside and the three renames, then one
      // past the last operation.
      fertig = erledigt > 5;
    }
    EXPECT_TRUE(fertig);
  }
}

// Every command that replaces the pair writes the project's file with it,
// so that it records the pair it lies beside, and the next command says
// nothing; a pair saved by kanalnetz alone (or put back by hand) is named.
TEST_F(Ersetzung, DieDateiFolgtDemPaar) {
  const std::vector<std::vector<std::string>> aufrufe = {
      {"nachrechnen", "netz", "--ersetzen"},
      {"gebiet", "netz", "--r15", "140"},
      {"gebiet", "netz", "--ws", "200", "--nachrechnen"},
      {"titelblatt", "netz", "--anlage", "3"},
  };
  for (const auto& aufruf : aufrufe) {
    SCOPED_TRACE(aufruf[0] + " " + aufruf[2]);
    ASSERT_LE(Aufrufen(aufruf).code, 1);
    EXPECT_EQ(Aufrufen({"pruefen", "netz"}).fehler.find(Warnung), std::string::npos);
  }
  const std::string datei = LiesDatei("netz.kanalplan.json");
  EinSaubererKanal();
  r15 = 150.0L;
  Speichern("netz");  // as kanalnetz saves
  EXPECT_NE(Aufrufen({"pruefen", "netz"}).fehler.find(Warnung), std::string::npos);
  EXPECT_EQ(LiesDatei("netz.kanalplan.json"), datei);  // a check writes nothing
}

}  // namespace
}  // namespace kanalnetz::test
