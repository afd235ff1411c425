#include "xml_pruefung.h"

#include <cstdlib>

namespace pruefung {

namespace {

bool XmlZeichen(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the UTF-8 sequence at `i` and its code point; 0 for a
// malformed one (an overlong form, a surrogate, beyond U+10FFFF, cut short).
std::size_t Zeichen(std::string_view text, std::size_t i, std::uint32_t& c) {
  auto b = static_cast<unsigned char>(text[i]);
  std::size_t laenge = b < 0x80         ? 1
                       : (b >> 5) == 6  ? 2
                       : (b >> 4) == 14 ? 3
                       : (b >> 3) == 30 ? 4
                                        : 0;
  if (laenge == 0 || i + laenge > text.size()) return 0;
  c = laenge == 1 ? b : b & (0x7Fu >> laenge);
  for (std::size_t k = 1; k < laenge; ++k) {
    auto f = static_cast<unsigned char>(text[i + k]);
    if ((f & 0xC0) != 0x80) return 0;
    c = (c << 6) | (f & 0x3Fu);
  }
  static constexpr std::uint32_t kleinste[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kleinste[laenge] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return laenge;
}

bool NamensAnfang(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool NamensZeichen(char c) {
  return NamensAnfang(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

std::string Klein(std::string_view s) {
  std::string aus(s);
  for (char& c : aus) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return aus;
}

class Leser {
 public:
  Leser(std::string_view text, bool dokument) : text_(text), dokument_(dokument) {}

  std::vector<Element> Lesen() {
    if (!Sauber(text_)) std::abort();
    bool wurzel_gesehen = false;
    while (pos_ < text_.size()) {
      if (text_[pos_] != '<') {
        Text();
      } else if (Beginnt("<?")) {
        if (!offen_.empty() || wurzel_gesehen) std::abort();
        Bis("?>");
      } else if (Beginnt("<!--")) {
        pos_ += 4;
        std::size_t ende = text_.find("-->", pos_);
        if (ende == std::string_view::npos) std::abort();
        if (text_.substr(pos_, ende - pos_).find("--") != std::string_view::npos) std::abort();
        if (ende > pos_ && text_[ende - 1] == '-') std::abort();
        pos_ = ende + 3;
      } else if (Beginnt("<![CDATA[")) {
        if (offen_.empty()) std::abort();
        pos_ += 9;
        std::size_t ende = text_.find("]]>", pos_);
        if (ende == std::string_view::npos) std::abort();
        elemente_[offen_.back()].text.append(text_.substr(pos_, ende - pos_));
        pos_ = ende + 3;
      } else if (Beginnt("<!DOCTYPE")) {
        if (!offen_.empty() || wurzel_gesehen) std::abort();
        Bis(">");
      } else if (Beginnt("</")) {
        pos_ += 2;
        std::string_view name = Name();
        Leerraum();
        if (!Beginnt(">") || offen_.empty() || elemente_[offen_.back()].name != name) std::abort();
        ++pos_;
        offen_.pop_back();
      } else {
        if (offen_.empty() && wurzel_gesehen) std::abort();  // a second root
        wurzel_gesehen = true;
        ++pos_;
        Start();
      }
    }
    if (!wurzel_gesehen || !offen_.empty()) std::abort();
    return std::move(elemente_);
  }

 private:
  bool Beginnt(std::string_view s) const { return text_.compare(pos_, s.size(), s) == 0; }

  void Bis(std::string_view ende) {
    std::size_t an = text_.find(ende, pos_);
    if (an == std::string_view::npos) std::abort();
    pos_ = an + ende.size();
  }

  std::string_view Name() {
    if (pos_ >= text_.size() || !NamensAnfang(text_[pos_])) std::abort();
    std::size_t anfang = pos_;
    while (pos_ < text_.size() && NamensZeichen(text_[pos_])) ++pos_;
    return text_.substr(anfang, pos_ - anfang);
  }

  bool Leerraum() {
    std::size_t anfang = pos_;
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\n' || text_[pos_] == '\r')) {
      ++pos_;
    }
    return pos_ > anfang;
  }

  // A reference after its "&": the character it stands for, appended.
  void Referenz(std::string& aus) {
    std::size_t ende = text_.find(';', pos_);
    if (ende == std::string_view::npos || ende == pos_ || ende - pos_ > 10) std::abort();
    std::string_view name = text_.substr(pos_, ende - pos_);
    pos_ = ende + 1;
    static constexpr std::pair<std::string_view, char> benannt[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entitaet, zeichen] : benannt) {
      if (name == entitaet) {
        aus += zeichen;
        return;
      }
    }
    if (name[0] != '#' || name.size() < 2) std::abort();
    bool hex = name[1] == 'x';
    std::string_view ziffern = name.substr(hex ? 2 : 1);
    if (ziffern.empty() || ziffern.size() > 7) std::abort();
    std::uint32_t c = 0;
    for (char z : ziffern) {
      int wert = z >= '0' && z <= '9'          ? z - '0'
                 : hex && z >= 'a' && z <= 'f' ? z - 'a' + 10
                 : hex && z >= 'A' && z <= 'F' ? z - 'A' + 10
                                               : -1;
      if (wert < 0) std::abort();
      c = c * (hex ? 16 : 10) + static_cast<std::uint32_t>(wert);
    }
    if (!XmlZeichen(c)) std::abort();
    Utf8(c, aus);
  }

  void Start() {
    Element element;
    element.name = std::string(Name());
    if (dokument_ && Klein(element.name) == "script") std::abort();
    for (;;) {
      bool abstand = Leerraum();
      if (Beginnt("/>")) {
        pos_ += 2;
        elemente_.push_back(std::move(element));
        return;
      }
      if (Beginnt(">")) {
        ++pos_;
        elemente_.push_back(std::move(element));
        offen_.push_back(elemente_.size() - 1);
        return;
      }
      if (!abstand) std::abort();  // attributes stand apart
      std::string name(Name());
      if (dokument_ && Klein(name).compare(0, 2, "on") == 0) std::abort();
      if (element.Attribut(name)) std::abort();
      Leerraum();
      if (!Beginnt("=")) std::abort();
      ++pos_;
      Leerraum();
      if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\'')) std::abort();
      char quote = text_[pos_++];
      std::string wert;
      for (;;) {
        std::size_t halt = text_.find_first_of(quote == '"' ? "\"<&" : "'<&", pos_);
        if (halt == std::string_view::npos || text_[halt] == '<') std::abort();
        wert.append(text_.substr(pos_, halt - pos_));
        pos_ = halt + 1;
        if (text_[halt] == quote) break;
        Referenz(wert);
      }
      element.attribute.emplace_back(std::move(name), std::move(wert));
    }
  }

  void Text() {
    std::string* ziel = offen_.empty() ? nullptr : &elemente_[offen_.back()].text;
    std::string aussen;
    std::string& text = ziel ? *ziel : aussen;
    while (pos_ < text_.size() && text_[pos_] != '<') {
      std::size_t halt = text_.find_first_of("<&", pos_);
      if (halt == std::string_view::npos) halt = text_.size();
      std::string_view stueck = text_.substr(pos_, halt - pos_);
      if (stueck.find("]]>") != std::string_view::npos) std::abort();
      text.append(stueck);
      pos_ = halt;
      if (pos_ < text_.size() && text_[pos_] == '&') {
        ++pos_;
        Referenz(text);
      }
    }
    if (!ziel && aussen.find_first_not_of(" \t\r\n") != std::string::npos) std::abort();
  }

  std::string_view text_;
  bool dokument_;
  std::size_t pos_ = 0;
  std::vector<Element> elemente_;
  std::vector<std::size_t> offen_;  // indices into elemente_
};

}  // namespace

const std::string* Element::Attribut(std::string_view gesucht) const {
  for (const auto& [name, wert] : attribute) {
    if (name == gesucht) return &wert;
  }
  return nullptr;
}

void Utf8(std::uint32_t c, std::string& aus) {
  if (c < 0x80) {
    aus += static_cast<char>(c);
  } else if (c < 0x800) {
    aus += static_cast<char>(0xC0 | (c >> 6));
    aus += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    aus += static_cast<char>(0xE0 | (c >> 12));
    aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    aus += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    aus += static_cast<char>(0xF0 | (c >> 18));
    aus += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    aus += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool Sauber(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) >= 0x20 && static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;  // the common case, printable ASCII
      continue;
    }
    std::uint32_t c = 0;
    std::size_t laenge = Zeichen(text, i, c);
    if (laenge == 0 || !XmlZeichen(c)) return false;
    i += laenge;
  }
  return true;
}

std::vector<Element> Wohlgeformt(std::string_view text, bool dokument) {
  return Leser(text, dokument).Lesen();
}

const Element* Erstes(const std::vector<Element>& elemente, std::string_view name) {
  for (const Element& e : elemente) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

}  // namespace pruefung
