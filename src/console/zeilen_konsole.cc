#include <errno.h>
#include <unistd.h>

#include <algorithm>

#include "console/fd.h"
#include "console/konsole.h"
#include "project/zahlen.h"

namespace kanalnetz {

// The bytes up to the next line feed; a carriage return right before it is
// dropped. A last line without a line feed still counts as a line. Of the
// line only its first ZeilenBytes bytes are kept (they hold the characters
// that count); with `echo` the line is written as it streams in, so a line
// of any length needs no more memory than that. The bytes at hand are taken
// a piece at a time, the others one by one; both read the same lines.
Lesen ZeilenKonsole::liesRoheZeile(std::string& zeile, bool echo) {
  zeile.clear();
  std::string ausgabe;
  bool gelesen = false, wagenruecklauf = false;
  auto nimm = [&](std::string_view bytes) {
    if (zeile.size() < ZeilenBytes) {
      zeile.append(bytes.data(), std::min(bytes.size(), ZeilenBytes - zeile.size()));
    }
    if (!echo) return;
    if (ausgabe.size() + bytes.size() < 4096) {
      ausgabe.append(bytes);
      return;
    }
    if (!ausgabe.empty()) schreibe(ausgabe);
    ausgabe.clear();
    schreibe(bytes);
  };
  for (;;) {
    if (std::string_view stueck = vorrat(); !stueck.empty()) {
      gelesen = true;
      const auto lf = stueck.find('\n');
      const bool zeilenende = lf != std::string_view::npos;
      if (zeilenende) stueck.remove_suffix(stueck.size() - lf);
      verbrauche(stueck.size() + (zeilenende ? 1 : 0));
      if (!stueck.empty()) {
        // A carriage return at the end of the piece waits, as below.
        if (wagenruecklauf) nimm("\r");
        wagenruecklauf = stueck.back() == '\r';
        if (wagenruecklauf) stueck.remove_suffix(1);
        nimm(stueck);
      }
      if (zeilenende) break;
      continue;
    }
    int b = liesByte();
    if (b == -2) return Lesen::Fehler;
    if (b == -1) {
      if (!gelesen) return Lesen::Ende;
      break;
    }
    gelesen = true;
    if (b == '\n') break;
    // A carriage return waits until the next byte shows whether it ends
    // the line.
    if (wagenruecklauf) nimm("\r");
    wagenruecklauf = b == '\r';
    if (!wagenruecklauf) {
      const char c = static_cast<char>(b);
      nimm(std::string_view(&c, 1));
    }
  }
  if (echo) {
    // What the terminal would have shown; whether it reaches the screen is
    // checked by the next dialogue output.
    ausgabe += Zeilenende;
    schreibe(ausgabe);
  }
  return Lesen::Ok;
}

bool ZeilenKonsole::AntwortBereit() {
  return vorrat().find('\n') != std::string_view::npos;
}

Lesen ZeilenKonsole::leseZeile(std::string& zeile) {
  // A driver that waits for the prompt sends its answer only then: the
  // output goes out before a read that could wait. An answer already at
  // hand is read without it, so a script piped in costs no write per answer.
  if (!AntwortBereit()) ausgeben();  // a failure is found by the next dialogue output
  Lesen r = liesRoheZeile(zeile, true);
  if (r != Lesen::Ok) return r;
  // A character is at least one byte: a line of up to 40 bytes is whole.
  if (zeile.size() > static_cast<std::size_t>(ZeilenZeichen))
    zeile.resize(ErsteZeichen(zeile, ZeilenZeichen).size());
  return Lesen::Ok;
}

Lesen ZeilenKonsole::leseTaste(std::string& taste) {
  if (!AntwortBereit()) ausgeben();
  std::string zeile;
  Lesen r = liesRoheZeile(zeile, false);
  if (r != Lesen::Ok) return r;
  taste = std::string(ErsteZeichen(zeile, 1));
  return Lesen::Ok;
}

FdKonsole::FdKonsole(int ein, int aus) : ein_(ein), aus_(aus) {}

int FdKonsole::liesByte() {
  if (pos_ == fuellung_) {
    ssize_t n;
    do {
      n = ::read(ein_, puffer_, sizeof puffer_);
    } while (n < 0 && errno == EINTR);
    if (n == 0) return -1;
    if (n < 0) return -2;
    pos_ = 0;
    fuellung_ = static_cast<std::size_t>(n);
  }
  return static_cast<unsigned char>(puffer_[pos_++]);
}

std::string_view FdKonsole::vorrat() {
  return std::string_view(puffer_ + pos_, fuellung_ - pos_);
}

void FdKonsole::verbrauche(std::size_t n) {
  pos_ += n;
}

bool SchreibeAllesAufFd(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool FdKonsole::schreibeBytes(std::string_view bytes) {
  return aus_.schreibe(bytes);
}

bool FdKonsole::gibBytesAus() {
  return aus_.ausgeben();
}

void FdKonsole::meldeNotfalls(std::string_view text) {
  SchreibeAllesAufFd(2, text);
}

}  // namespace kanalnetz
