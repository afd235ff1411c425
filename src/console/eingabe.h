// The prompts: every answer of the user goes through these. Each shows the
// current value of its variable as the default in square brackets, and ENTER
// keeps it. They write without checking (a failed write becomes a pending
// error, fehler.h); end of input stops the run at once with error 100.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "project/float48.h"

namespace kanalnetz {

// The question (its first 70 characters), " (J/N) ? ", then one key; only j,
// J, n and N count, every other key is ignored without a sign. Writes "Ja"
// or "Nein" and ends the line.
bool FrageJN(std::string_view frage);

// A prompt's label, one of the program's own texts, counted where it is
// written: its characters (ASCII and the two-byte letters of the German
// texts, "ä", "ß"; any other byte does not compile) and the bytes of its
// first 40, so that a prompt costs no counting.
class Etikett {
 public:
  template <std::size_t N>
  consteval Etikett(const char (&text)[N])  // NOLINT: implicit, every prompt is given a literal
      : text_(text, N - 1) {
    for (std::size_t i = 0; i < text_.size(); ++zeichen_) {
      const auto b = static_cast<unsigned char>(text_[i]);
      std::size_t n = 1;
      if (b >= 0x80) {
        if (b < 0xC2 || b > 0xDF || i + 1 >= text_.size() ||
            (static_cast<unsigned char>(text_[i + 1]) & 0xC0u) != 0x80u) {
          throw "ein Etikett ist ASCII oder UTF-8 aus zwei Bytes";
        }
        n = 2;
      }
      i += n;
      if (zeichen_ + 1 == Breite) bytesInBreite_ = i;
    }
    if (zeichen_ < Breite) bytesInBreite_ = text_.size();
  }

  static constexpr std::size_t Breite = 40;  // characters a label is shown in
  std::string_view text() const { return text_; }
  std::size_t zeichen() const { return zeichen_; }
  // The bytes of the first 40 characters (all of a shorter label).
  std::size_t bytesInBreite() const { return bytesInBreite_; }

 private:
  std::string_view text_;
  std::size_t zeichen_ = 0;
  std::size_t bytesInBreite_ = 0;
};

// Label shown in exactly 40 characters, the value in 8 columns in brackets,
// then "] :". An answer that does not convert (or lies outside 16 bits) sets
// the variable to 0 and the prompt repeats.
void EingabeInt(Etikett label, std::int16_t& variable);

// As EingabeInt, the value with 2 decimals; an answer beyond the Float48
// range fails like one that does not convert. The result is rounded to
// Float48; a magnitude below 2^-128 becomes 0.
void EingabeReal(Etikett label, Float48& variable);

// The text unpadded in the brackets; a non-empty line replaces it exactly as
// typed (first 40 characters), an empty line keeps it.
void EingabeText(Etikett label, std::string& variable);

// Cuts the name before its first "." and says so after a bell; a name
// without a point is left alone and nothing is written. In a name that
// holds a "/", only the part after the last "/" is searched; the directory
// part stays as typed.
void OhneExtension(std::string& name);

// A refused answer: the bell and one short German line. The caller asks the
// same prompt again with the refused value as its default.
void Zurueckweisen(std::string_view meldung);

// A prompt repeated until the value is acceptable, with the refusal between.
void EingabeIntBis(Etikett label, std::int16_t& variable, const std::function<bool(int)>& zulaessig,
                   std::string_view meldung);
void EingabeRealBis(Etikett label, Float48& variable,
                    const std::function<bool(long double)>& zulaessig, std::string_view meldung);

}  // namespace kanalnetz
