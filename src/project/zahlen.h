// Numbers as a person sees and types them. Every number on the screen, in
// the work files and in the report is written by one of these functions, and
// every typed or stored number is read by one of the two parsers, so the
// dialogue, the work files and the report agree to the digit. The documents,
// drawings and tables of kanalplan write and read theirs in a number form
// (Zahlform) through the same functions, the comma in place of the point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kanalnetz {

// Fixed point: x rounded to d decimals from its exact binary value, halves
// away from zero; at least one digit before the point, no point for d = 0;
// a minus sign whenever x is below zero, even if it rounds to zero (-0.00),
// never for a negative zero; right-aligned in w characters, a wider number
// widens its field.
std::string Fest(long double x, int w, int d);
// The same text appended to `aus`, without a string of its own: for the
// drawings, which write thousands of coordinates.
void FestAnhaengen(std::string& aus, long double x, int w, int d);

// The value a reader takes from Fest(x, 0, d): x rounded as it is shown,
// read back. A limit is passed, and a column adds up, by what is printed.
long double WieGezeigt(long double x, int d);

// An integer right-aligned in w characters (w = 0: exactly its digits).
std::string Ganz(long long i, int w = 0);
// The same text appended to `aus`.
void GanzAnhaengen(std::string& aus, long long i, int w = 0);

// Text right-aligned in w characters, counted in characters (UTF-8).
std::string Rechts(std::string_view text, int w);

// The 23-character scientific field of the work file: sign position (blank
// or "-"), one digit, ".", 14 digits, "E", exponent sign and 4 digits; the
// exact value rounded to 15 significant digits, halves away from zero.
std::string Wissenschaftlich(long double x);
// The same field appended to `aus`.
void WissenschaftlichAnhaengen(std::string& aus, long double x);

// The same two texts from the general decimal expansion of the C library:
// the fallback of Fest and Wissenschaftlich for the magnitudes their integer
// arithmetic does not hold, and the measure they are held to.
std::string FestExakt(long double x, int w, int d);
std::string WissenschaftlichExakt(long double x);

// The exact decimal value of a finite x, rounded to any count of
// significant digits: to the nearest, a tie to the even digit as the C
// library's "%.*Le" rounds it, or upward as the work files' field does. The
// expansion is formed once; every rounding reads it.
class Dezimalstellen {
 public:
  enum class Halbe { ZurGeraden, Aufwaerts };

  explicit Dezimalstellen(long double x);
  // The first `stellen` significant digits (at least one) into `ziffern`,
  // rounded; returns the decimal exponent of the first. A zero is "0...0"
  // with exponent 0.
  int Gerundet(int stellen, char* ziffern, Halbe halbe = Halbe::ZurGeraden) const;

 private:
  std::string ziffern_;  // from the first significant digit to the last that is not 0
  int exponent_ = 0;     // of the first
};

// Integer syntax: optional sign, then decimal digits or "$" and hexadecimal
// digits; nothing may follow. Decimal from -2147483648 to 2147483647, hex as
// a 32-bit two's-complement pattern with the sign applied afterwards.
// Leading blanks are the caller's business (Fuehrende blanks at prompts).
std::optional<std::int32_t> LiesGanzzahl(std::string_view text);

// Real syntax: optional sign, digits, optionally "." and digits (at least one
// digit or the point), optionally E/e and an exponent in integer syntax from
// -4998 to 4998; nothing may follow. Digits are accumulated in extended
// precision, then scaled by the power of ten. A result that is not finite
// fails. The result is not yet rounded to Float48.
std::optional<long double> LiesReal(std::string_view text);

// The well-formed UTF-8 character at s[i]: its length in bytes, with the
// character in `zeichen`, or 0 when the bytes there are no well-formed
// character (an overlong form, a surrogate, beyond U+10FFFF, cut short).
std::size_t Utf8Zeichen(std::string_view s, std::size_t i, char32_t& zeichen);

// How the texts for people write numbers and levels: kanalplan's
// documents, drawings and tables take the decimal comma by default (the
// point on request), no grouping of thousands, and name levels above the
// height datum, "m ü. NHN" by default (today's German datum). Digits and
// rounding stay those of the dialogue; only the decimal sign and the
// datum's name change.
struct Zahlform {
  char dezimalzeichen = ',';
  std::string hoehensystem = "NHN";
};
// The form of the dialogue, the work files and the reports that go with
// them: the point, levels in m ü. NN.
inline const Zahlform Dialogform{'.', "NN"};
// The form of kanalplan's own console lines (the check, the design and the
// recompute of a network, the change lists): the point of the dialogue, and
// levels above the project's height datum, m ü. NHN as in the documents.
inline const Zahlform Konsolenform{'.', "NHN"};

// Writes a number for people with the decimal sign `dezimalzeichen`, the
// point or the comma, appended to `aus`: x as FestAnhaengen(aus, x, w, d)
// writes it, or `zahl`, a number as this program forms it with the point
// (Fest, Ganz, the shortest text that reads back, a limit of the rules: a
// sign, digits, at most one point, an exponent, blanks before it in a
// field), each with its point as that sign. Every number that takes the
// form's decimal sign is written by these two, when it is written; a text
// is never rewritten afterwards, so a name or a date with a point between
// digits stays as it is.
void ZahlAnhaengen(std::string& aus, long double x, int w, int d, char dezimalzeichen);
void ZahlAnhaengen(std::string& aus, std::string_view zahl, char dezimalzeichen);
// The same as a text of its own, at its least width: "12,30".
std::string Zahltext(long double x, int d, char dezimalzeichen);

// Reads a number for people with the decimal sign `dezimalzeichen`, the
// point or the comma: the real syntax of LiesReal with that sign in place
// of the point. A text with the other sign is no number; with `auchPunkt`,
// for a text that may be written either way (a rules file, a table of
// rains), the point stands beside the comma.
std::optional<long double> LiesZahl(std::string_view text, char dezimalzeichen,
                                    bool auchPunkt = false);

// The unit of levels in the dialogue, the work files and the field list.
inline constexpr std::string_view MeterUeberNN = "m ü. NN";
// A unit for people in `form`, appended to `aus`: the unit of levels
// MeterUeberNN as "m ü. " and the form's datum, every other as it is.
void EinheitAnhaengen(std::string& aus, std::string_view einheit, const Zahlform& form);

// Number of characters of a UTF-8 text; a byte that is not valid UTF-8
// counts as one character.
std::size_t Zeichenzahl(std::string_view text);
// The first n characters of a UTF-8 text (same counting).
std::string_view ErsteZeichen(std::string_view text, std::size_t n);

}  // namespace kanalnetz
