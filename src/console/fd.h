// Writing to a file descriptor for the consoles.
//
// SchreibeAllesAufFd writes a whole text at once, retrying after a signal.
//
// FdAusgabe collects what a console writes and writes it out in one piece
// where a person or a script must see it: before every read of a line or a
// key, before the stop message, at the end of the run and when a signal ends
// the run. The bytes and their order are exactly those written; only the
// number of write calls changes.
//   first piece  goes out at once, so that an output that is not there at
//                all (closed, a pipe without reader, a full device) fails at
//                the first write of the run, where the dialogue checks it;
//   full         a piece that does not fit into what is left of the buffer
//                writes the buffer out first; a piece larger than the whole
//                buffer goes out directly after it;
//   failure      sticks: every later write and write-out fails too.
#pragma once

#include <atomic>
#include <cstddef>
#include <string_view>

namespace kanalnetz {

bool SchreibeAllesAufFd(int fd, std::string_view bytes);

class FdAusgabe {
 public:
  explicit FdAusgabe(int fd);
  ~FdAusgabe();  // writes out what is left, unchecked
  FdAusgabe(const FdAusgabe&) = delete;
  FdAusgabe& operator=(const FdAusgabe&) = delete;

  // Collects the bytes; false when the output has failed.
  bool schreibe(std::string_view bytes);
  // Writes out everything collected; false when the output has failed.
  bool ausgeben();

  // For the handler of a signal that ends the run: writes out what the
  // output of the run has collected, with nothing but write(2). During a
  // write-out of the program itself it leaves the buffer alone, so no byte
  // is written twice.
  static void ImSignalAusgeben();

 private:
  bool bestaetigt(bool ok);

  static constexpr std::size_t Groesse = 16384;
  int fd_;
  bool erstes_ = true;
  bool defekt_ = false;
  std::atomic<bool> imSchreiben_{false};
  std::atomic<std::size_t> laenge_{0};
  char puffer_[Groesse];
};

// Lets the handlers of SIGINT, SIGTERM and SIGHUP (signale.h) write out the
// collected output first, before the other clean-ups, then end the run by
// the signal, as without them. A signal that is ignored when the run starts
// stays ignored. Both consoles call it.
void AusgabeBeiSignalenRetten();

}  // namespace kanalnetz
