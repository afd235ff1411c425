// The program on a pseudo-terminal, as a person at a terminal uses it: a key
// read does not echo, and the terminal settings are the same after the
// program ends, however it ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "support/lauf.h"

namespace {

class AmTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    struct winsize ws {};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      execl(KANALNETZ_PROGRAMM, "kanalnetz", static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_EQ(tcgetattr(master_, &vorher_), 0);
  }
  void TearDown() override {
    if (pid_ > 0 && !beendet_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  // Reads until the text appears in the output (or 10 seconds pass).
  bool WarteAuf(const std::string& text) {
    auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ausgabe_.find(text, gelesen_bis_) == std::string::npos) {
      if (std::chrono::steady_clock::now() > bis) return false;
      struct pollfd p {
        master_, POLLIN, 0
      };
      if (poll(&p, 1, 100) > 0) {
        char puffer[1024];
        ssize_t n = read(master_, puffer, sizeof puffer);
        if (n <= 0) return false;
        ausgabe_.append(puffer, static_cast<std::size_t>(n));
      }
    }
    gelesen_bis_ = ausgabe_.find(text, gelesen_bis_) + text.size();
    return true;
  }
  // Waits until the program has put the terminal into its key mode (or 10
  // seconds pass).
  bool WarteAufTastenmodus() {
    auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      struct termios t {};
      if (tcgetattr(master_, &t) == 0 && !(t.c_lflag & ICANON)) return true;
      if (std::chrono::steady_clock::now() > bis) return false;
      usleep(1000);
    }
  }
  // Answers line prompts with ENTER until a yes/no question waits for its key.
  bool BisZurFrage() {
    for (int i = 0; i < 50; ++i) {
      auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      for (;;) {
        std::size_t frage = ausgabe_.find(" (J/N) ? ", gelesen_bis_);
        std::size_t zeile = ausgabe_.find("] :", gelesen_bis_);
        if (frage != std::string::npos && (zeile == std::string::npos || frage < zeile)) {
          gelesen_bis_ = frage + 9;
          return true;
        }
        if (zeile != std::string::npos) {
          gelesen_bis_ = zeile + 3;
          Tippe("\r");
          break;
        }
        if (std::chrono::steady_clock::now() > bis) return false;
        struct pollfd p {
          master_, POLLIN, 0
        };
        if (poll(&p, 1, 100) > 0) {
          char puffer[1024];
          ssize_t n = read(master_, puffer, sizeof puffer);
          if (n <= 0) return false;
          ausgabe_.append(puffer, static_cast<std::size_t>(n));
        }
      }
    }
    return false;
  }
  void Tippe(const std::string& s) {
    ASSERT_EQ(write(master_, s.data(), s.size()), static_cast<ssize_t>(s.size()));
  }

  int WarteAufEnde() {
    int status = 0;
    auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > bis) return -1;
      // Keep draining so the program never blocks on a full terminal.
      struct pollfd p {
        master_, POLLIN, 0
      };
      if (poll(&p, 1, 20) > 0) {
        char puffer[1024];
        ssize_t n = read(master_, puffer, sizeof puffer);
        if (n > 0) ausgabe_.append(puffer, static_cast<std::size_t>(n));
      }
    }
    beendet_ = true;
    return status;
  }

  void ErwarteGleicheEinstellungen() {
    struct termios nachher {};
    ASSERT_EQ(tcgetattr(master_, &nachher), 0);
    EXPECT_EQ(nachher.c_lflag, vorher_.c_lflag);
    EXPECT_EQ(nachher.c_iflag, vorher_.c_iflag);
    EXPECT_EQ(nachher.c_oflag, vorher_.c_oflag);
    EXPECT_EQ(nachher.c_cc[VMIN], vorher_.c_cc[VMIN]);
    EXPECT_EQ(nachher.c_cc[VTIME], vorher_.c_cc[VTIME]);
    EXPECT_NE(nachher.c_lflag & ICANON, 0u);
    EXPECT_NE(nachher.c_lflag & ECHO, 0u);
  }

  kanalnetz::test::TempVerzeichnis dir_;  // the program runs in a directory of its own
  pid_t pid_ = -1;
  int master_ = -1;
  bool beendet_ = false;
  struct termios vorher_ {};
  std::string ausgabe_;
  std::size_t gelesen_bis_ = 0;
};

// Answers every line prompt with ENTER and every question with x, then j,
// until the program ends or reads at end of input.
TEST_F(AmTerminal, TasteOhneEchoUndEinstellungenDanach) {
  ASSERT_TRUE(BisZurFrage());
  ASSERT_TRUE(WarteAufTastenmodus());
  std::size_t vor_taste = ausgabe_.size();
  Tippe("x");
  usleep(200000);
  Tippe("j");
  ASSERT_TRUE(WarteAuf("Ja\r"));  // the terminal turns the line feed into CR LF itself
  // Neither the ignored x nor the j itself was echoed.
  std::string nach_frage = ausgabe_.substr(vor_taste);
  EXPECT_EQ(nach_frage.find('x'), std::string::npos) << nach_frage;
  EXPECT_EQ(nach_frage.rfind("Ja\r", 0), 0u) << nach_frage;
  // End of input at the next line prompt ends the run; at key reads ^D is
  // just an ignored key, so answer questions with n and try again.
  for (int i = 0; i < 200; ++i) {
    Tippe("\x04");
    usleep(20000);
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      beendet_ = true;
      break;
    }
    if (i % 10 == 9) Tippe("n");
  }
  ASSERT_TRUE(beendet_);
  ErwarteGleicheEinstellungen();
}

TEST_F(AmTerminal, SignaleStellenDasTerminalWiederHer) {
  for (int signal_nr : {SIGINT, SIGTERM, SIGHUP}) {
    if (pid_ <= 0 || beendet_) {
      TearDown();
      beendet_ = false;
      master_ = -1;
      SetUp();
      ausgabe_.clear();
      gelesen_bis_ = 0;
    }
    ASSERT_TRUE(BisZurFrage()) << signal_nr;
    // The question shows only once the terminal is in its key mode.
    struct termios roh {};
    ASSERT_EQ(tcgetattr(master_, &roh), 0);
    EXPECT_EQ(roh.c_lflag & (ICANON | ECHO), 0u) << "key read in raw mode";
    kill(pid_, signal_nr);
    int status = WarteAufEnde();
    ASSERT_TRUE(WIFSIGNALED(status)) << signal_nr;
    EXPECT_EQ(WTERMSIG(status), signal_nr);
    ErwarteGleicheEinstellungen();
  }
}

// The program as a job of a shell: in a process group of its own in the
// foreground of the terminal, below a parent in the same session (the
// "shell"), so that Ctrl-Z really stops it. As a shell does, the parent
// puts back its own terminal settings when the job stops, and says so.
class AlsJob : public AmTerminal {
 protected:
  void SetUp() override {
    int rohr[2], los[2];
    ASSERT_EQ(pipe(rohr), 0);
    ASSERT_EQ(pipe(los), 0);
    ASSERT_EQ(pipe(gestoppt_), 0);
    struct winsize ws {};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      struct termios eigene {};
      tcgetattr(STDIN_FILENO, &eigene);
      pid_t job = fork();
      if (job == 0) {
        setpgid(0, 0);
        char c;
        if (read(los[0], &c, 1) != 1) _exit(126);  // in the foreground first
        execl(KANALNETZ_PROGRAMM, "kanalnetz", static_cast<char*>(nullptr));
        _exit(127);
      }
      setpgid(job, job);
      signal(SIGTTOU, SIG_IGN);
      tcsetpgrp(STDIN_FILENO, job);
      if (write(los[1], "x", 1) != 1 || write(rohr[1], &job, sizeof job) != sizeof job) _exit(125);
      int status = 0;
      for (;;) {
        if (waitpid(job, &status, WUNTRACED) < 0) _exit(124);
        if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
        if (WIFSIGNALED(status)) _exit(128 + WTERMSIG(status));
        if (WIFSTOPPED(status)) {
          tcsetattr(STDIN_FILENO, TCSADRAIN, &eigene);
          if (write(gestoppt_[1], "T", 1) != 1) _exit(123);
        }
      }
    }
    close(rohr[1]);
    close(los[0]);
    close(los[1]);
    close(gestoppt_[1]);
    ASSERT_EQ(read(rohr[0], &job_, sizeof job_), static_cast<ssize_t>(sizeof job_));
    close(rohr[0]);
    ASSERT_EQ(tcgetattr(master_, &vorher_), 0);
  }
  void TearDown() override {
    if (job_ > 0) kill(job_, SIGKILL);
    if (gestoppt_[0] >= 0) close(gestoppt_[0]);
    AmTerminal::TearDown();
  }
  // The shell has seen the job stop.
  bool Gestoppt() {
    struct pollfd p {
      gestoppt_[0], POLLIN, 0
    };
    char c;
    return poll(&p, 1, 0) > 0 && read(gestoppt_[0], &c, 1) == 1;
  }

  // Waits (draining the output) until the condition holds, or 10 seconds
  // pass.
  template <typename Bedingung>
  bool WarteBis(Bedingung bedingung) {
    auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!bedingung()) {
      if (std::chrono::steady_clock::now() > bis) return false;
      struct pollfd p {
        master_, POLLIN, 0
      };
      if (poll(&p, 1, 20) > 0) {
        char puffer[1024];
        ssize_t n = read(master_, puffer, sizeof puffer);
        if (n > 0) ausgabe_.append(puffer, static_cast<std::size_t>(n));
      }
    }
    return true;
  }
  bool Tastenmodus() {
    struct termios t {};
    return tcgetattr(master_, &t) == 0 && (t.c_lflag & (ICANON | ECHO)) == 0;
  }
  bool Zeilenmodus() {
    struct termios t {};
    return tcgetattr(master_, &t) == 0 && (t.c_lflag & ICANON) != 0 && (t.c_lflag & ECHO) != 0;
  }
  // The state letter of the job in /proc: 'T' when it is stopped.
  char Zustand() {
    std::ifstream f("/proc/" + std::to_string(job_) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto klammer = stat.rfind(')');
    return klammer == std::string::npos || klammer + 2 >= stat.size() ? '?' : stat[klammer + 2];
  }

  pid_t job_ = -1;
  int gestoppt_[2] = {-1, -1};
};

// Ctrl-Z at "Neu anlegen (J/N) ?", then the job continued (as fg does):
// stopped, the terminal has its own settings back; continued, the key mode
// is back and nothing is redrawn, so a J is taken as the key at once and
// not echoed.
TEST_F(AlsJob, StrgZUndWeiterBehaltenDenTastenmodus) {
  ASSERT_TRUE(WarteAuf("] :"));
  Tippe("\r");
  ASSERT_TRUE(WarteAuf("Neu anlegen (J/N) ? "));
  ASSERT_TRUE(WarteBis([&] { return Tastenmodus(); }));
  const std::size_t vor = ausgabe_.size();
  Tippe("\x1a");  // Ctrl-Z
  ASSERT_TRUE(WarteBis([&] { return Gestoppt(); })) << "not stopped";
  EXPECT_EQ(Zustand(), 'T');
  EXPECT_TRUE(Zeilenmodus());
  ASSERT_EQ(kill(job_, SIGCONT), 0);  // fg
  ASSERT_TRUE(WarteBis([&] { return Zustand() != 'T' && Tastenmodus(); }))
      << "continued without the key mode";
  Tippe("J");
  ASSERT_TRUE(WarteAuf("Allgemeine Angaben"));
  EXPECT_EQ(ausgabe_.substr(vor).rfind("Ja\r", 0), 0u)
      << ausgabe_.substr(vor);  // CR LF by the terminal
}

}  // namespace
