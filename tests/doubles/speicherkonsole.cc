/*
 * Reads from a string at one shared position and appends writes to a transcript.
 */
#include "doubles/speicherkonsole.h"

namespace kanalnetz {

int SpeicherKonsole::liesByte() {
  if (pos_ >= eingabe_.size()) return -1;
  // Unsigned first, so that byte 0xFF gives 255 and not the end's -1.
  return static_cast<unsigned char>(eingabe_[pos_++]);
}

std::string_view SpeicherKonsole::vorrat() {
  return std::string_view(eingabe_).substr(pos_);
}

void SpeicherKonsole::verbrauche(std::size_t n) {
  pos_ += n;
}

bool SpeicherKonsole::schreibeBytes(std::string_view bytes) {
  if (gestoert_) return false;
  protokoll_.append(bytes);
  return true;
}

}  // namespace kanalnetz
