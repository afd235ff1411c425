#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "console/fd.h"
#include "console/konsole.h"
#include "console/signale.h"

namespace kanalnetz {

namespace {

// The output of the run, for the signal handler; one console exists at a
// time.
std::atomic<FdAusgabe*> aktive{nullptr};

}  // namespace

FdAusgabe::FdAusgabe(int fd) : fd_(fd) {
  aktive.store(this);
}

FdAusgabe::~FdAusgabe() {
  ausgeben();
  FdAusgabe* ich = this;
  aktive.compare_exchange_strong(ich, nullptr);
}

bool FdAusgabe::bestaetigt(bool ok) {
  if (!ok) defekt_ = true;
  return ok;
}

bool FdAusgabe::schreibe(std::string_view bytes) {
  if (defekt_) return false;
  if (bytes.empty()) return true;  // an empty line's text, say: no bytes, no write
  if (erstes_) {
    erstes_ = false;
    return bestaetigt(SchreibeAllesAufFd(fd_, bytes));
  }
  const std::size_t laenge = laenge_.load(std::memory_order_relaxed);
  if (bytes.size() > Groesse - laenge) {
    if (!ausgeben()) return false;
    if (bytes.size() > Groesse) return bestaetigt(SchreibeAllesAufFd(fd_, bytes));
    return schreibe(bytes);
  }
  std::memcpy(puffer_ + laenge, bytes.data(), bytes.size());
  // Published after the copy: a signal handler sees whole pieces only.
  laenge_.store(laenge + bytes.size(), std::memory_order_release);
  return true;
}

bool FdAusgabe::ausgeben() {
  if (defekt_) return false;
  const std::size_t laenge = laenge_.load(std::memory_order_relaxed);
  if (laenge == 0) return true;
  imSchreiben_.store(true);
  const bool ok = SchreibeAllesAufFd(fd_, std::string_view(puffer_, laenge));
  laenge_.store(0);
  imSchreiben_.store(false);
  return bestaetigt(ok);
}

void FdAusgabe::ImSignalAusgeben() {
  FdAusgabe* a = aktive.load();
  if (a == nullptr || a->defekt_ || a->imSchreiben_.load()) return;
  SchreibeAllesAufFd(a->fd_,
                     std::string_view(a->puffer_, a->laenge_.load(std::memory_order_acquire)));
  a->laenge_.store(0);
}

// The line console's output: a write after a failed one fails at once.
bool ZeilenKonsole::schreibe(std::string_view text) {
  if (defekt_) return false;
  if (!schreibeBytes(text)) defekt_ = true;
  return !defekt_;
}

bool ZeilenKonsole::ausgeben() {
  if (defekt_) return false;
  if (!gibBytesAus()) defekt_ = true;
  return !defekt_;
}

void AusgabeBeiSignalenRetten() {
  SignaleEinrichten();
  BeimSignalAufraeumen(FdAusgabe::ImSignalAusgeben);
}

}  // namespace kanalnetz
