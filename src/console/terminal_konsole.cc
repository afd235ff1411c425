// The terminal console. Line reads use the terminal's own canonical editing;
// a key read puts the terminal into non-canonical mode without echo for
// exactly one key. The settings found at start are restored after every key,
// at exit and when SIGINT, SIGTERM or SIGHUP end the program. Stopped by
// Ctrl-Z (SIGTSTP) during a key read, it gives the terminal its settings
// back before it stops, and puts the key mode back when it continues
// (SIGCONT); nothing is redrawn.
#include <errno.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

#include "console/fd.h"
#include "console/konsole.h"
#include "console/signale.h"
#include "project/zahlen.h"

namespace kanalnetz {

namespace {

struct termios urspruenglich;  // in order to restore at exit and on signals
volatile sig_atomic_t gesichert = 0;
struct termios tastenmodus;  // the settings of the key read in progress
volatile sig_atomic_t im_tastenmodus = 0;

void Wiederherstellen() {
  if (gesichert) tcsetattr(STDIN_FILENO, TCSAFLUSH, &urspruenglich);
}

void TastenmodusSetzen(const struct termios& modus) {
  tastenmodus = modus;
  im_tastenmodus = 1;
  tcsetattr(STDIN_FILENO, TCSANOW, &tastenmodus);
}

extern "C" void BeiWeiter(int) {
  int fehler = errno;
  if (im_tastenmodus) tcsetattr(STDIN_FILENO, TCSANOW, &tastenmodus);
  errno = fehler;
}

extern "C" void BeiHalt(int) {
  int fehler = errno;
  if (im_tastenmodus) tcsetattr(STDIN_FILENO, TCSANOW, &urspruenglich);
  // Stop with the default action, so the shell sees a stop by Ctrl-Z; the
  // program goes on from here when it is continued.
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t halt;
  sigemptyset(&halt);
  sigaddset(&halt, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &halt, nullptr);
  ::raise(SIGTSTP);
  struct sigaction sa {};
  sa.sa_handler = BeiHalt;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTSTP, &sa, nullptr);
  if (im_tastenmodus) tcsetattr(STDIN_FILENO, TCSANOW, &tastenmodus);
  errno = fehler;
}

// -1 end of input, -2 error, else the byte. A signal that interrupts the
// read (a stop and continue) does not end it.
int LiesEinByte() {
  unsigned char b;
  for (;;) {
    ssize_t n = ::read(STDIN_FILENO, &b, 1);
    if (n == 1) return b;
    if (n == 0) return -1;
    if (errno != EINTR) return -2;
  }
}

}  // namespace

TerminalKonsole::TerminalKonsole() {
  AusgabeBeiSignalenRetten();
  if (tcgetattr(STDIN_FILENO, &urspruenglich) == 0) {
    gesichert = 1;
    std::atexit(Wiederherstellen);
    BeimSignalAufraeumen(Wiederherstellen);
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = BeiHalt;
    sigaction(SIGTSTP, &sa, nullptr);
    sa.sa_handler = BeiWeiter;
    sigaction(SIGCONT, &sa, nullptr);
  }
}

TerminalKonsole::~TerminalKonsole() {
  Wiederherstellen();
}

bool TerminalKonsole::schreibe(std::string_view text) {
  if (defekt_) return false;
  if (!aus_.schreibe(text)) defekt_ = true;
  return !defekt_;
}

bool TerminalKonsole::ausgeben() {
  if (defekt_) return false;
  if (!aus_.ausgeben()) defekt_ = true;
  return !defekt_;
}

void TerminalKonsole::meldeNotfalls(std::string_view text) {
  SchreibeAllesAufFd(STDERR_FILENO, text);
}

Lesen TerminalKonsole::leseZeile(std::string& zeile) {
  ausgeben();  // a failure is found by the next dialogue output
  zeile.clear();
  for (;;) {
    int b = LiesEinByte();
    if (b == -2) return Lesen::Fehler;
    if (b == -1) {
      if (zeile.empty()) return Lesen::Ende;
      break;
    }
    if (b == '\n') break;
    if (zeile.size() < ZeilenBytes) zeile.push_back(static_cast<char>(b));  // the rest is dropped
  }
  if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
  zeile = std::string(ErsteZeichen(zeile, ZeilenZeichen));
  return Lesen::Ok;
}

Lesen TerminalKonsole::leseTaste(std::string& taste) {
  taste.clear();
  struct termios roh = urspruenglich;
  bool umgestellt = false;
  if (gesichert) {
    roh.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    roh.c_cc[VMIN] = 1;
    roh.c_cc[VTIME] = 0;
    tastenmodus = roh;
    im_tastenmodus = 1;
    umgestellt = tcsetattr(STDIN_FILENO, TCSANOW, &roh) == 0;
    if (!umgestellt) im_tastenmodus = 0;
  }
  // The question reaches the screen only once the key mode is set, so a key
  // pressed as soon as it shows is neither echoed nor left for a line read.
  ausgeben();
  int b = LiesEinByte();
  Lesen ergebnis = Lesen::Ok;
  if (b == -1) {
    ergebnis = Lesen::Ende;
  } else if (b == -2) {
    ergebnis = Lesen::Fehler;
  } else {
    taste.push_back(static_cast<char>(b));
    // A key that sends several bytes is one key: an escape sequence (the
    // rest arrives at once) or the continuation bytes of a UTF-8 letter.
    std::size_t folge = 0;
    if (b >= 0xC0 && b < 0xE0)
      folge = 1;
    else if (b >= 0xE0 && b < 0xF0)
      folge = 2;
    else if (b >= 0xF0 && b < 0xF8)
      folge = 3;
    if (b == 0x1b && umgestellt) {
      roh.c_cc[VMIN] = 0;
      roh.c_cc[VTIME] = 1;  // a tenth of a second
      TastenmodusSetzen(roh);
      for (int i = 0; i < 16; ++i) {
        int c = LiesEinByte();
        if (c < 0) break;
        taste.push_back(static_cast<char>(c));
      }
    }
    for (std::size_t i = 0; i < folge; ++i) {
      int c = LiesEinByte();
      if (c < 0) break;
      taste.push_back(static_cast<char>(c));
    }
  }
  im_tastenmodus = 0;
  if (umgestellt) tcsetattr(STDIN_FILENO, TCSANOW, &urspruenglich);
  if (taste == "\n" || taste == "\r") taste.clear();  // Enter
  return ergebnis;
}

std::unique_ptr<Konsole> StandardKonsole() {
  if (isatty(STDIN_FILENO)) return std::make_unique<TerminalKonsole>();
  auto konsole = std::make_unique<FdKonsole>(STDIN_FILENO, STDOUT_FILENO);
  AusgabeBeiSignalenRetten();
  return konsole;
}

}  // namespace kanalnetz
