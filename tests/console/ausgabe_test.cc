// The collected output of the consoles: every byte written comes out once and
// in order, at the latest where a read, the stop message, the end of the run
// or a signal that ends the run needs it; a failed output is found and
// stops the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "console/fd.h"
#include "console/fehler.h"
#include "console/konsole.h"
#include "doubles/speicherkonsole.h"
#include "main/hauptprogramm.h"
#include "project/dialogprojekt.h"
#include "support/lauf.h"

namespace kanalnetz {
namespace {

// A pipe whose reading end does not block: what has been written so far.
class Rohr {
 public:
  Rohr() {
    EXPECT_EQ(pipe(fd_), 0);
    fcntl(fd_[0], F_SETFL, O_NONBLOCK);
    ::signal(SIGPIPE, SIG_IGN);  // a write without reader fails instead
  }
  ~Rohr() {
    if (fd_[0] >= 0) close(fd_[0]);
    close(fd_[1]);
  }
  int schreibEnde() const { return fd_[1]; }
  std::string angekommen() {
    std::string text;
    char puffer[4096];
    ssize_t n;
    while ((n = read(fd_[0], puffer, sizeof puffer)) > 0) text.append(puffer, n);
    return text;
  }
  void leserWeg() {
    close(fd_[0]);
    fd_[0] = -1;
  }

 private:
  int fd_[2];
};

TEST(FdAusgabe, JedesByteEinmalUndInDerReihe) {
  Rohr rohr;
  std::string erwartet;
  {
    FdAusgabe aus(rohr.schreibEnde());
    ASSERT_TRUE(aus.schreibe({}));  // the empty text of an empty line: nothing
    // Small pieces that fill the buffer several times, and one larger than
    // the whole buffer in between.
    for (int i = 0; i < 3000; ++i) {
      const std::string stueck = "Zeile " + std::to_string(i) + "\r\n";
      ASSERT_TRUE(aus.schreibe(stueck));
      erwartet += stueck;
      if (i == 1500) {
        const std::string gross(20000, 'x');
        ASSERT_TRUE(aus.schreibe(gross));
        erwartet += gross;
      }
    }
    ASSERT_TRUE(aus.ausgeben());
    EXPECT_EQ(rohr.angekommen(), erwartet);
    ASSERT_TRUE(aus.schreibe("Rest"));
  }  // the rest goes out when the output ends
  EXPECT_EQ(rohr.angekommen(), "Rest");
}

TEST(FdAusgabe, GesammeltBisZurAusgabe) {
  Rohr rohr;
  FdAusgabe aus(rohr.schreibEnde());
  ASSERT_TRUE(aus.schreibe("Titel"));
  EXPECT_EQ(rohr.angekommen(), "Titel");  // the first piece at once
  ASSERT_TRUE(aus.schreibe("Frage :"));
  EXPECT_EQ(rohr.angekommen(), "");
  ASSERT_TRUE(aus.ausgeben());
  EXPECT_EQ(rohr.angekommen(), "Frage :");
  EXPECT_TRUE(aus.ausgeben());  // nothing left, nothing written twice
  EXPECT_EQ(rohr.angekommen(), "");
}

TEST(FdAusgabe, FehlerBleibt) {
  {
    Rohr ohne_leser;  // not there from the start: the first write fails
    ohne_leser.leserWeg();
    FdAusgabe aus(ohne_leser.schreibEnde());
    EXPECT_FALSE(aus.schreibe("Titel"));
    EXPECT_FALSE(aus.schreibe("x"));
    EXPECT_FALSE(aus.ausgeben());
  }
  {
    Rohr spaeter;  // gone during the run: the write-out fails
    FdAusgabe aus(spaeter.schreibEnde());
    EXPECT_TRUE(aus.schreibe("Titel"));
    spaeter.leserWeg();
    EXPECT_TRUE(aus.schreibe("Frage"));  // only collected
    EXPECT_FALSE(aus.ausgeben());
    EXPECT_FALSE(aus.schreibe("x"));
  }
}

// A signal that ends the run writes out what was collected, then the run
// ends by that signal as it would without the handler.
TEST(FdAusgabe, SignalSchreibtAusUndEndet) {
  for (int signal_nr : {SIGINT, SIGTERM, SIGHUP}) {
    int fd[2];
    ASSERT_EQ(pipe(fd), 0);
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      close(fd[0]);
      FdAusgabe aus(fd[1]);
      AusgabeBeiSignalenRetten();
      aus.schreibe("Titel\r\n");
      aus.schreibe("Kanal 1 ");
      aus.schreibe("berechnet");
      ::raise(signal_nr);
      _exit(0);
    }
    close(fd[1]);
    std::string angekommen;
    char puffer[256];
    ssize_t n;
    while ((n = read(fd[0], puffer, sizeof puffer)) > 0) angekommen.append(puffer, n);
    close(fd[0]);
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status)) << signal_nr;
    EXPECT_EQ(WTERMSIG(status), signal_nr);
    EXPECT_EQ(angekommen, "Titel\r\nKanal 1 berechnet") << signal_nr;
  }
}

// A signal the run was started to ignore (nohup, a background job) stays
// ignored: the run goes on and ends by itself.
TEST(FdAusgabe, IgnoriertesSignalBleibtIgnoriert) {
  int fd[2];
  ASSERT_EQ(pipe(fd), 0);
  const pid_t kind = fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    close(fd[0]);
    ::signal(SIGHUP, SIG_IGN);
    FdAusgabe aus(fd[1]);
    AusgabeBeiSignalenRetten();
    aus.schreibe("Titel ");
    aus.schreibe("weiter");
    ::raise(SIGHUP);
    aus.schreibe(" Ende");
    aus.ausgeben();
    _exit(0);
  }
  close(fd[1]);
  std::string angekommen;
  char puffer[256];
  ssize_t n;
  while ((n = read(fd[0], puffer, sizeof puffer)) > 0) angekommen.append(puffer, n);
  close(fd[0]);
  int status = 0;
  ASSERT_EQ(waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(angekommen, "Titel weiter Ende");
}

// A console in memory whose output fails at the last write-out of the run,
// after the closing notice: the run does not end with 0 as if the notice
// were on the screen.
class AmEndeDefekt : public SpeicherKonsole {
 public:
  using SpeicherKonsole::SpeicherKonsole;

 protected:
  bool gibBytesAus() override {
    return protokoll().find("Trennsystemberechnung umschreiben.") == std::string::npos;
  }
};

TEST(Ausgabe, LetzteAusgabeWirdGeprueft) {
  test::TempVerzeichnis dir;
  AmEndeDefekt konsole("\nJ\n\n\n\nJ\n\n\n\n\n\n\n\n\n\n\n0\n\nN\n");
  EXPECT_EQ(Lauf(konsole), 101);
  EXPECT_EQ(konsole.notfall(), "Runtime error 101 at Hauptprogramm.\r\n");
  KonsoleSetzen(nullptr);
}

// The pipe console as an interactive driver uses it: each prompt stands in
// the output before the program waits for its answer, so the driver can
// wait for it before it answers.
TEST(Ausgabe, FrageSichtbarBevorGelesenWird) {
  test::TempVerzeichnis dir;
  int ein[2], aus[2];
  ASSERT_EQ(pipe(ein), 0);
  ASSERT_EQ(pipe(aus), 0);
  const pid_t kind = fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    dup2(ein[0], 0);
    dup2(aus[1], 1);
    close(ein[0]);
    close(ein[1]);
    close(aus[0]);
    close(aus[1]);
    execl(KANALNETZ_PROGRAMM, "kanalnetz", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ein[0]);
  close(aus[1]);
  std::string gelesen;
  // Reads until the text has arrived; false if the program ends or nothing
  // comes for 10 seconds (it would be waiting for an answer it never asked).
  auto warteAuf = [&](const std::string& text) {
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (gelesen.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > bis) return false;
      struct pollfd p {
        aus[0], POLLIN, 0
      };
      if (poll(&p, 1, 100) > 0) {
        char puffer[1024];
        const ssize_t n = read(aus[0], puffer, sizeof puffer);
        if (n <= 0) return false;
        gelesen.append(puffer, static_cast<std::size_t>(n));
      }
    }
    return true;
  };
  auto antworte = [&](const std::string& zeile) {
    ASSERT_EQ(write(ein[1], zeile.data(), zeile.size()), static_cast<ssize_t>(zeile.size()));
  };
  EXPECT_TRUE(warteAuf(test::Label40("Name der Arbeitsdatei") + " [Nelrop] :"));
  antworte("netz\n");
  EXPECT_TRUE(warteAuf("Datei ist nicht vorhanden.  Neu anlegen (J/N) ? "));
  antworte("J\n");
  EXPECT_TRUE(
      warteAuf(test::Label40("Ergiebigkeit des 15-Minuten-Regens [l/s]") + " [  110.00] :"));
  close(ein[1]);  // end of input: the stop message follows the prompt
  EXPECT_TRUE(warteAuf("] :Runtime error 100 at AllgemeineAngaben.\r\n"));
  close(aus[0]);
  int status = 0;
  ASSERT_EQ(waitpid(kind, &status, 0), kind);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 100);
}

}  // namespace
}  // namespace kanalnetz
