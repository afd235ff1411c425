/*
 * Parses JSON by recursive descent in one forward pass and, where that pass gives up, hands the
 * whole text to nlohmann's parser from its first byte. Wert picks the function for a value by its
 * first byte; Objekt and Feld call Wert again for their members, which are built in place inside
 * the parent. The position `p_` is the state the functions share and change, and none of them sets
 * it back on failure. A false therefore passes straight up to Dokument, and nothing may be retried
 * after it.
 */
#include "register/jsontext.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

namespace kanalnetz::plan {

namespace {

using Json = nlohmann::ordered_json;

// Bounds the recursion and with it the call stack. The outermost array or object counts as 1, so
// 200 open brackets are read and the 201st makes the reader give up.
constexpr int TiefsteVerschachtelung = 200;

// One pass over the text: each function reads one piece at `p_` and moves
// past it, or answers false, for a text that is no JSON as well as for a
// form that it leaves to nlohmann.
class Leser {
 public:
  explicit Leser(std::string_view text) : p_(text.data()), ende_(text.data() + text.size()) {}

  bool Dokument(Json& j) {
    Leerraum();
    if (!Wert(j, 0)) return false;
    Leerraum();
    // Anything left behind the value refuses the text: `{} 1` stops at the 1, short of `ende_`.
    return p_ == ende_;
  }

 private:
  void Leerraum() {
    while (p_ != ende_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool Wert(Json& j, int tiefe) {
    if (p_ == ende_) return false;
    switch (*p_) {
      case '{':
        return Objekt(j, tiefe + 1);
      case '[':
        return Feld(j, tiefe + 1);
      case '"': {
        std::string s;
        if (!Text(s)) return false;
        j = std::move(s);
        return true;
      }
      case 't':
        return Wort("true", j, Json(true));
      case 'f':
        return Wort("false", j, Json(false));
      case 'n':
        return Wort("null", j, Json(nullptr));
      default:
        return Zahl(j);
    }
  }

  bool Wort(std::string_view wort, Json& j, Json wert) {
    // The length comes first, so that the comparison cannot reach past `ende_`. What follows the
    // word is left to the caller: in `truex` the word is taken and the x then refused.
    if (static_cast<std::size_t>(ende_ - p_) < wort.size() ||
        std::string_view(p_, wort.size()) != wort)
      return false;
    p_ += wort.size();
    j = std::move(wert);
    return true;
  }

  bool Objekt(Json& j, int tiefe) {
    if (tiefe > TiefsteVerschachtelung) return false;
    ++p_;  // {
    j = Json::object();
    // The entries of the file have up to six members: room for them at once.
    j.get_ref<Json::object_t&>().reserve(6);
    Leerraum();
    if (p_ != ende_ && *p_ == '}') {
      ++p_;
      return true;
    }
    std::string name;
    for (;;) {
      // After a comma this line asks for a name again, so `{"a":1,}` is refused. Text skips its
      // first byte unseen, hence the test for the quote before it.
      if (p_ == ende_ || *p_ != '"' || !Text(name)) return false;
      Leerraum();
      if (p_ == ende_ || *p_ != ':') return false;
      ++p_;
      Leerraum();
      // A name given again keeps its place and takes the later value.
      if (!Wert(j[name], tiefe)) return false;
      Leerraum();
      if (p_ == ende_) return false;
      if (*p_ == '}') {
        ++p_;
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
      Leerraum();
    }
  }

  bool Feld(Json& j, int tiefe) {
    if (tiefe > TiefsteVerschachtelung) return false;
    ++p_;  // [
    j = Json::array();
    Json::array_t& werte = j.get_ref<Json::array_t&>();
    Leerraum();
    if (p_ != ende_ && *p_ == ']') {
      ++p_;
      return true;
    }
    for (;;) {
      // The element starts as null and is filled in place; the reference from back() holds because
      // `werte` does not grow again until Wert has returned.
      werte.emplace_back();
      if (!Wert(werte.back(), tiefe)) return false;
      Leerraum();
      if (p_ == ende_) return false;
      if (*p_ == ']') {
        ++p_;
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
      Leerraum();
    }
  }

  // A string's characters, the quotes dropped and the short escapes
  // resolved; well-formed UTF-8 only (no overlong form, no surrogate, none
  // beyond U+10FFFF), no control character, no DEL.
  bool Text(std::string& s) {
    ++p_;  // "
    s.clear();
    for (;;) {
      // Plain ASCII is gathered as one run and appended at once. A control character or DEL ends
      // the run too and falls through to Utf8, which refuses it because it is no lead byte.
      const char* lauf = p_;
      while (lauf != ende_) {
        const auto c = static_cast<unsigned char>(*lauf);
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') break;
        ++lauf;
      }
      s.append(p_, lauf);
      p_ = lauf;
      if (p_ == ende_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c == '\\') {
        if (!Escape(s)) return false;
      } else if (!Utf8(s)) {
        return false;
      }
    }
  }

  bool Escape(std::string& s) {
    if (ende_ - p_ < 2) return false;
    char zeichen;
    switch (p_[1]) {
      case '"': zeichen = '"'; break;
      case '\\': zeichen = '\\'; break;
      case '/': zeichen = '/'; break;
      case 'b': zeichen = '\b'; break;
      case 'f': zeichen = '\f'; break;
      case 'n': zeichen = '\n'; break;
      case 'r': zeichen = '\r'; break;
      case 't': zeichen = '\t'; break;
      default: return false;  // \u, and anything that is no escape
    }
    s += zeichen;
    p_ += 2;
    return true;
  }

  // One character of two to four bytes, taken as it is written.
  bool Utf8(std::string& s) {
    const auto b = [this](std::ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
    const auto folge = [&](std::ptrdiff_t i, unsigned char von, unsigned char bis) {
      return i < ende_ - p_ && b(i) >= von && b(i) <= bis;
    };
    // The caller has made sure of byte 0; further bytes are read only through `folge`, which tests
    // the end first.
    const unsigned char c = b(0);
    std::ptrdiff_t laenge = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      laenge = folge(1, 0x80, 0xBF) ? 2 : 0;
    } else if (c >= 0xE0 && c <= 0xEF) {
      // The second byte's range closes the gaps: E0 80 80 would be overlong, and ED A0 80 would be
      // the surrogate U+D800.
      const unsigned char von = c == 0xE0 ? 0xA0 : 0x80, bis = c == 0xED ? 0x9F : 0xBF;
      laenge = folge(1, von, bis) && folge(2, 0x80, 0xBF) ? 3 : 0;
    } else if (c >= 0xF0 && c <= 0xF4) {
      const unsigned char von = c == 0xF0 ? 0x90 : 0x80, bis = c == 0xF4 ? 0x8F : 0xBF;
      laenge = folge(1, von, bis) && folge(2, 0x80, 0xBF) && folge(3, 0x80, 0xBF) ? 4 : 0;
    }
    if (!laenge) return false;
    s.append(p_, static_cast<std::size_t>(laenge));
    p_ += laenge;
    return true;
  }

  // A number as JSON writes it: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  bool Zahl(Json& j) {
    const char* anfang = p_;
    const auto ziffern = [this] {
      const char* von = p_;
      while (p_ != ende_ && *p_ >= '0' && *p_ <= '9') ++p_;
      return p_ - von;
    };
    const bool negativ = p_ != ende_ && *p_ == '-';
    if (negativ) ++p_;
    if (p_ == ende_) return false;
    // A leading 0 stands alone: of `012` only the 0 is taken, and the caller refuses the 1.
    if (*p_ == '0') {
      ++p_;
    } else if (!ziffern()) {
      return false;
    }
    bool ganz = true;
    if (p_ != ende_ && *p_ == '.') {
      ++p_;
      ganz = false;
      if (!ziffern()) return false;
    }
    if (p_ != ende_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      ganz = false;
      if (p_ != ende_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!ziffern()) return false;
    }
    // The sign decides the type, so -5 is signed and 5 unsigned. A number past the range, such as
    // 18446744073709551616, fails in from_chars and is left to nlohmann.
    if (ganz && negativ) {
      std::int64_t n = 0;
      const auto [wo, fehler] = std::from_chars(anfang, p_, n);
      if (fehler != std::errc() || wo != p_) return false;
      j = n;
    } else if (ganz) {
      std::uint64_t n = 0;
      const auto [wo, fehler] = std::from_chars(anfang, p_, n);
      if (fehler != std::errc() || wo != p_) return false;
      j = n;
    } else {
      double x = 0;
      const auto [wo, fehler] = std::from_chars(anfang, p_, x);
      if (fehler != std::errc() || wo != p_) return false;
      j = x;
    }
    return true;
  }

  const char* p_;
  const char* ende_;
};

}  // namespace

bool JsonGlattLesen(std::string_view text, Json& j) {
  return Leser(text).Dokument(j);
}

Json JsonLesen(std::string_view text) {
  Json j;
  // A failed attempt may leave half a document in `j`; it is dropped, and parse starts anew.
  if (JsonGlattLesen(text, j)) return j;
  return Json::parse(text);
}

}  // namespace kanalnetz::plan
