#include "console/signale.h"

#include <signal.h>
#include <time.h>

#include <iterator>

namespace kanalnetz {

namespace {

constexpr int Endsignale[] = {SIGINT, SIGTERM, SIGHUP};

void (*aufraeumer[8])() = {};
volatile sig_atomic_t anzahl_aufraeumer = 0;
bool eingerichtet = false;

extern "C" void BeiEndsignal(int signal_nr) {
  for (sig_atomic_t i = 0; i < anzahl_aufraeumer; ++i) aufraeumer[i]();
  ::signal(signal_nr, SIG_DFL);
  // Blocked while the handler runs: delivered, with its default action,
  // as soon as it returns.
  ::raise(signal_nr);
}

sigset_t Endsignalmenge() {
  sigset_t menge;
  sigemptyset(&menge);
  for (int s : Endsignale) sigaddset(&menge, s);
  return menge;
}

}  // namespace

void SignaleEinrichten() {
  if (eingerichtet) return;
  eingerichtet = true;
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  struct sigaction sa {};
  sa.sa_handler = BeiEndsignal;
  sa.sa_mask = Endsignalmenge();  // one clean-up at a time
  for (int s : Endsignale) {
    // A signal the run was started to ignore (nohup, a background job)
    // stays ignored.
    struct sigaction bisher {};
    if (sigaction(s, nullptr, &bisher) == 0 && bisher.sa_handler == SIG_IGN) continue;
    sigaction(s, &sa, nullptr);
  }
}

void BeimSignalAufraeumen(void (*aufraeumen)()) {
  for (sig_atomic_t i = 0; i < anzahl_aufraeumer; ++i) {
    if (aufraeumer[i] == aufraeumen) return;
  }
  if (anzahl_aufraeumer >= static_cast<sig_atomic_t>(std::size(aufraeumer))) return;
  aufraeumer[anzahl_aufraeumer] = aufraeumen;
  anzahl_aufraeumer = anzahl_aufraeumer + 1;  // the entry is complete before it counts
}

int EndsignalNehmen() {
  sigset_t wartend;
  if (sigpending(&wartend) != 0) return 0;
  int erstes = 0;
  for (int s : Endsignale) {
    if (sigismember(&wartend, s) != 1) continue;
    sigset_t eines;
    sigemptyset(&eines);
    sigaddset(&eines, s);
    const struct timespec sofort {};
    if (sigtimedwait(&eines, nullptr, &sofort) == s && erstes == 0) erstes = s;
  }
  return erstes;
}

void EndsignalNachholen(int signal_nr) {
  if (signal_nr != 0) ::raise(signal_nr);
}

SignaleAufgeschoben::SignaleAufgeschoben() {
  sigset_t menge = Endsignalmenge();
  sigprocmask(SIG_BLOCK, &menge, &vorher_);
}

SignaleAufgeschoben::~SignaleAufgeschoben() {
  sigprocmask(SIG_SETMASK, &vorher_, nullptr);
}

}  // namespace kanalnetz
