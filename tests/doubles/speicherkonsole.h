// A console in memory for the tests and the benchmark of a whole session:
// the answers come from a string, one per line as on the pipe console, and
// the transcript collects everything written, the echoed answers with it,
// so that it reads as the screen would. Everything is kept at once; there
// is nothing to write out. No program links it (the library
// kanalnetz_speicherkonsole).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "console/konsole.h"

namespace kanalnetz {

class SpeicherKonsole : public ZeilenKonsole {
 public:
  explicit SpeicherKonsole(std::string eingabe) : eingabe_(std::move(eingabe)) {}
  const std::string& protokoll() const { return protokoll_; }
  const std::string& notfall() const { return notfall_; }
  void meldeNotfalls(std::string_view text) override { notfall_.append(text); }
  // From then on every write fails, as a closed standard output would.
  void ausgabeStoeren() { gestoert_ = true; }

 protected:
  int liesByte() override;
  std::string_view vorrat() override;
  void verbrauche(std::size_t n) override;
  bool schreibeBytes(std::string_view bytes) override;

 private:
  std::string eingabe_;
  std::size_t pos_ = 0;
  std::string protokoll_;
  std::string notfall_;
  bool gestoert_ = false;
};

}  // namespace kanalnetz
