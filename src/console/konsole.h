// The console room: the adapter to the text console, the error model of the
// run and the prompts through which every answer is asked.
//
// The dialogue rooms see only the interface Konsole. Its implementations:
//   TerminalKonsole  standard input is a terminal: canonical line editing by
//                    the terminal, single keys in non-canonical mode without
//                    echo, terminal settings always restored;
//   ZeilenKonsole    scripted runs: one answer per line, every line read
//                    is echoed so that a transcript reads as the screen would;
//                    the program's own is FdKonsole, over file descriptors
//                    (standard input and output when input is a pipe or a
//                    file). A console whose lines come from elsewhere derives
//                    from ZeilenKonsole outside the program (the console in
//                    memory of the tests lies in tests/doubles/).
// Bytes sent besides the texts: clear screen ESC "[H" ESC "[2J" and the bell
// (7). Texts are UTF-8; the line end is CR LF.
//
// The terminal and the pipe console collect their output (FdAusgabe). The
// terminal writes it out before every read of a line or a key, the pipe
// console before every read that could wait: not where the next answer lies
// whole in the input already read. The error model writes it out before the
// stop message and at the end of the run.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "console/fd.h"

namespace kanalnetz {

constexpr std::string_view Zeilenende = "\r\n";
constexpr std::string_view BildLoeschen = "\x1b[H\x1b[2J";
constexpr int ZeilenZeichen = 40;  // characters of a typed line that count
// Bytes of a typed line kept: a character is at most four bytes, so the 40
// that count always lie within them. The rest is read and dropped.
constexpr std::size_t ZeilenBytes = 4 * ZeilenZeichen;

enum class Lesen { Ok, Ende, Fehler };

class Konsole {
 public:
  virtual ~Konsole() = default;
  // Writes bytes as they are; false when the output failed.
  virtual bool schreibe(std::string_view text) = 0;
  // Writes out what has been collected, so that it is on the screen; false
  // when the output failed.
  virtual bool ausgeben() = 0;
  // Reads one line; at most its first 40 characters are kept.
  virtual Lesen leseZeile(std::string& zeile) = 0;
  // Reads one key; its character (one UTF-8 sequence), or empty for Enter.
  virtual Lesen leseTaste(std::string& taste) = 0;
  // True when the output itself has failed, so the stop message goes to
  // standard error.
  virtual bool ausgabeDefekt() const = 0;
  // Writes a message where a person still sees it when the console's own
  // output is broken.
  virtual void meldeNotfalls(std::string_view text) = 0;
};

// Line-per-answer console over an abstract byte source and sink.
class ZeilenKonsole : public Konsole {
 public:
  bool schreibe(std::string_view text) override;
  bool ausgeben() override;
  Lesen leseZeile(std::string& zeile) override;
  Lesen leseTaste(std::string& taste) override;
  bool ausgabeDefekt() const override { return defekt_; }

 protected:
  // -1 at end of input, -2 on a read error, else the byte.
  virtual int liesByte() = 0;
  // The input bytes already at hand, which can be taken without a read
  // (none by default); the line reader takes them in pieces and says how
  // many it used. Where there are none, it reads with liesByte.
  virtual std::string_view vorrat() { return {}; }
  virtual void verbrauche(std::size_t n) { static_cast<void>(n); }
  virtual bool schreibeBytes(std::string_view bytes) = 0;
  virtual bool gibBytesAus() { return true; }  // writes out what schreibeBytes collected

 private:
  Lesen liesRoheZeile(std::string& zeile, bool echo);
  // The next answer lies whole in the bytes at hand: reading it cannot wait.
  bool AntwortBereit();
  bool defekt_ = false;
};

// The pipe console of scripted runs: standard input and output.
class FdKonsole : public ZeilenKonsole {
 public:
  FdKonsole(int ein, int aus);
  void meldeNotfalls(std::string_view text) override;

 protected:
  int liesByte() override;
  std::string_view vorrat() override;
  void verbrauche(std::size_t n) override;
  bool schreibeBytes(std::string_view bytes) override;
  bool gibBytesAus() override;

 private:
  int ein_;
  FdAusgabe aus_;
  char puffer_[4096];
  std::size_t pos_ = 0, fuellung_ = 0;
};

// The console of an interactive run on a terminal (file descriptors 0 and 1).
class TerminalKonsole : public Konsole {
 public:
  TerminalKonsole();
  ~TerminalKonsole() override;
  bool schreibe(std::string_view text) override;
  bool ausgeben() override;
  Lesen leseZeile(std::string& zeile) override;
  Lesen leseTaste(std::string& taste) override;
  bool ausgabeDefekt() const override { return defekt_; }
  void meldeNotfalls(std::string_view text) override;

 private:
  bool defekt_ = false;
  FdAusgabe aus_{1};  // standard output
};

// The console a run should use: the terminal when standard input is one,
// otherwise the pipe console.
std::unique_ptr<Konsole> StandardKonsole();

}  // namespace kanalnetz
