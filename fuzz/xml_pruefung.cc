#include "xml_pruefung.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace pruefung {

namespace {

bool XmlZeichen(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the UTF-8 sequence at `p` (before `ende`) and its code
// point; 0 for a malformed one (an overlong form, a surrogate, beyond
// U+10FFFF, cut short).
std::size_t Zeichen(const char* p, const char* ende, std::uint32_t& c) {
  auto b = static_cast<unsigned char>(*p);
  std::size_t laenge = b < 0x80         ? 1
                       : (b >> 5) == 6  ? 2
                       : (b >> 4) == 14 ? 3
                       : (b >> 3) == 30 ? 4
                                        : 0;
  if (laenge == 0 || static_cast<std::size_t>(ende - p) < laenge) return 0;
  c = laenge == 1 ? b : b & (0x7Fu >> laenge);
  for (std::size_t k = 1; k < laenge; ++k) {
    auto f = static_cast<unsigned char>(p[k]);
    if ((f & 0xC0) != 0x80) return 0;
    c = (c << 6) | (f & 0x3Fu);
  }
  static constexpr std::uint32_t kleinste[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kleinste[laenge] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return laenge;
}

// The bytes a name may begin with (1) and hold (1 or 2).
constexpr std::array<unsigned char, 256> Namensbytes = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) {
    bool anfang =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
    bool weiter = (c >= '0' && c <= '9') || c == '-' || c == '.';
    t[c] = anfang ? 1 : weiter ? 2 : 0;
  }
  return t;
}();

bool NamensAnfang(char c) {
  return Namensbytes[static_cast<unsigned char>(c)] == 1;
}

bool NamensZeichen(char c) {
  return Namensbytes[static_cast<unsigned char>(c)] != 0;
}

bool Leer(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

char Klein(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when `name` begins with `klein` (lower case), letters compared
// without regard to case.
bool BeginntOhneFall(std::string_view name, std::string_view klein) {
  if (name.size() < klein.size()) return false;
  for (std::size_t i = 0; i < klein.size(); ++i) {
    if (Klein(name[i]) != klein[i]) return false;
  }
  return true;
}

bool Gleich(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// The first `c` in [von, bis), or nullptr. A loop of its own: the runs it
// searches are short (a number, a name, a value), and the C library's
// search would be taken through the address checker's interceptor, which
// costs more than such a run.
const char* Finde(const char* von, const char* bis, char c) {
  for (; von < bis; ++von) {
    if (*von == c) return von;
  }
  return nullptr;
}

bool BeginntMit(std::string_view text, std::string_view anfang) {
  return text.size() >= anfang.size() && Gleich({text.data(), anfang.size()}, anfang);
}

// The order of the ids, byte by byte (without memcmp, whose calls the
// fuzzer records).
bool Vor(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
  }
  return a.size() < b.size();
}

class Leser {
 public:
  // Reads into `baum`, emptied first; its lists and texts keep their memory.
  Leser(std::string_view text, bool dokument, Baum& baum)
      : anfang_(text.data()),
        p_(text.data()),
        ende_(text.data() + text.size()),
        dokument_(dokument),
        baum_(baum),
        eigen_(baum.eigenVon),
        offen_(baum.offen) {
    baum_.elemente.clear();
    baum_.attribute.clear();
    baum_.eigeneBenutzt = 0;
    eigen_.clear();
    offen_.clear();
    offen_.reserve(64);
    // Room for the elements and attributes of a drawing or a document as
    // the plan room writes them (some 100 bytes to an element, 20 to an
    // attribute), so that the lists seldom grow.
    baum_.elemente.reserve(text.size() / 64 + 16);
    eigen_.reserve(text.size() / 64 + 16);
    baum_.attribute.reserve(text.size() / 16 + 16);
  }

  void Lesen() {
    if (!Sauber(std::string_view(anfang_, static_cast<std::size_t>(ende_ - anfang_)))) std::abort();
    bool wurzel_gesehen = false;
    while (p_ < ende_) {
      if (*p_ != '<') {
        Text();
        continue;
      }
      char zweites = ende_ - p_ >= 2 ? p_[1] : '\0';
      if (zweites == '?') {
        if (!offen_.empty() || wurzel_gesehen) std::abort();
        p_ += 2;
        Name();  // the target, as "xml"
        p_ = Bis(p_, "?>") + 2;
      } else if (zweites == '!') {
        if (Beginnt("<!--")) {
          const char* inhalt = p_ + 4;
          const char* schluss = Bis(inhalt, "--");
          // The first "--" must be the end: "--" inside, or "--->", is no comment.
          if (schluss + 2 >= ende_ || schluss[2] != '>') std::abort();
          p_ = schluss + 3;
        } else if (Beginnt("<![CDATA[")) {
          if (offen_.empty()) std::abort();
          const char* inhalt = p_ + 9;
          const char* schluss = Bis(inhalt, "]]>");
          Anhaengen(offen_.back(), inhalt, schluss);
          p_ = schluss + 3;
        } else if (Beginnt("<!DOCTYPE")) {
          if (!offen_.empty() || wurzel_gesehen) std::abort();
          p_ = Bis(p_ + 9, ">") + 1;
        } else {
          std::abort();  // no markup begins so
        }
      } else if (zweites == '/') {
        p_ += 2;
        std::string_view name = Name();
        Leerraum();
        if (p_ >= ende_ || *p_ != '>' || offen_.empty() ||
            !Gleich(baum_.elemente[offen_.back()].name, name))
          std::abort();
        ++p_;
        offen_.pop_back();
      } else {
        if (offen_.empty() && wurzel_gesehen) std::abort();  // a second root
        wurzel_gesehen = true;
        ++p_;
        Start();
      }
    }
    if (!wurzel_gesehen || !offen_.empty()) std::abort();
  }

 private:
  bool Beginnt(std::string_view s) const {
    if (static_cast<std::size_t>(ende_ - p_) < s.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (p_[i] != s[i]) return false;
    }
    return true;
  }

  // The first place at or after `von` where `s` stands; abort when none.
  const char* Bis(const char* von, std::string_view s) const {
    for (const char* q = von; (q = Finde(q, ende_, s[0])) != nullptr; ++q) {
      if (static_cast<std::size_t>(ende_ - q) < s.size()) break;
      std::size_t i = 1;
      while (i < s.size() && q[i] == s[i]) ++i;
      if (i == s.size()) return q;
    }
    std::abort();
  }

  std::string_view Name() {
    if (p_ >= ende_ || !NamensAnfang(*p_)) std::abort();
    const char* anfang = p_;
    while (p_ < ende_ && NamensZeichen(*p_)) ++p_;
    return {anfang, static_cast<std::size_t>(p_ - anfang)};
  }

  bool Leerraum() {
    const char* anfang = p_;
    while (p_ < ende_ && Leer(*p_)) ++p_;
    return p_ > anfang;
  }

  // A reference after its "&": the character it stands for, appended.
  void Referenz(std::string& aus) {
    const char* name = p_;
    const char* schluss = p_;
    while (schluss < ende_ && *schluss != ';' && schluss - name <= 10) ++schluss;
    if (schluss >= ende_ || *schluss != ';' || schluss == name || schluss - name > 10) std::abort();
    std::string_view n(name, static_cast<std::size_t>(schluss - name));
    p_ = schluss + 1;
    static constexpr std::pair<std::string_view, char> benannt[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entitaet, zeichen] : benannt) {
      if (Gleich(n, entitaet)) {
        aus += zeichen;
        return;
      }
    }
    if (n[0] != '#' || n.size() < 2) std::abort();
    bool hex = n[1] == 'x';
    std::size_t erste = hex ? 2 : 1;
    std::size_t ziffern = n.size() - erste;
    if (ziffern == 0 || ziffern > 7) std::abort();
    std::uint32_t c = 0;
    for (std::size_t i = erste; i < n.size(); ++i) {
      char z = n[i];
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

  // The text of element `e` made a string of the tree's own, to which a
  // resolved reference or a further piece can be appended.
  std::string& Eigen(std::size_t e) {
    if (!eigen_[e]) eigen_[e] = &Neu(baum_.elemente[e].text);
    return *eigen_[e];
  }

  // A text of the tree's own holding `anfang` (a piece of the text read):
  // the next one a former reading left, or a new one.
  std::string& Neu(std::string_view anfang) {
    if (baum_.eigeneBenutzt == baum_.eigene.size()) baum_.eigene.emplace_back();
    std::string& s = baum_.eigene[baum_.eigeneBenutzt++];
    s.assign(anfang);
    return s;
  }

  // A piece of the text read appended to the text of element `e`: the
  // first piece is only pointed to.
  void Anhaengen(std::size_t e, const char* von, const char* bis) {
    if (von == bis) return;
    Element& element = baum_.elemente[e];
    if (!eigen_[e] && element.text.empty()) {
      element.text = {von, static_cast<std::size_t>(bis - von)};
      return;
    }
    std::string& s = Eigen(e);
    s.append(von, static_cast<std::size_t>(bis - von));
    element.text = s;
  }

  void Start() {
    std::size_t index = baum_.elemente.size();
    Element element;
    element.name = Name();
    if (dokument_ && element.name.size() == 6 && BeginntOhneFall(element.name, "script"))
      std::abort();
    element.erstes = baum_.attribute.size();
    for (;;) {
      bool abstand = Leerraum();
      if (Beginnt("/>")) {
        p_ += 2;
        Aufnehmen(element);
        return;
      }
      if (Beginnt(">")) {
        ++p_;
        Aufnehmen(element);
        offen_.push_back(index);
        return;
      }
      if (!abstand) std::abort();  // attributes stand apart
      std::string_view name = Name();
      if (dokument_ && BeginntOhneFall(name, "on")) std::abort();
      for (std::size_t a = element.erstes; a < baum_.attribute.size(); ++a) {
        if (Gleich(baum_.attribute[a].name, name)) std::abort();
      }
      Leerraum();
      if (!Beginnt("=")) std::abort();
      ++p_;
      Leerraum();
      if (p_ >= ende_ || (*p_ != '"' && *p_ != '\'')) std::abort();
      char quote = *p_++;
      const char* wert = p_;
      const char* schluss = Finde(p_, ende_, quote);
      if (!schluss || Finde(p_, schluss, '<')) std::abort();
      if (!Finde(p_, schluss, '&')) {
        // The common case: a value without references stands as it is.
        p_ = schluss + 1;
        baum_.attribute.push_back({name, {wert, static_cast<std::size_t>(schluss - wert)}});
        ++element.anzahl;
        continue;
      }
      std::string* eigen = nullptr;
      for (;;) {
        const char* halt = p_;
        while (halt < ende_ && *halt != quote && *halt != '<' && *halt != '&') ++halt;
        if (halt >= ende_ || *halt == '<') std::abort();
        if (eigen) eigen->append(p_, static_cast<std::size_t>(halt - p_));
        p_ = halt + 1;
        if (*halt == quote) break;
        if (!eigen) eigen = &Neu({wert, static_cast<std::size_t>(halt - wert)});
        Referenz(*eigen);
      }
      std::string_view v = eigen ? std::string_view(*eigen)
                                 : std::string_view(wert, static_cast<std::size_t>(p_ - 1 - wert));
      baum_.attribute.push_back({name, v});
      ++element.anzahl;
    }
  }

  void Aufnehmen(const Element& element) {
    baum_.elemente.push_back(element);
    eigen_.push_back(nullptr);
  }

  void Text() {
    bool innen = !offen_.empty();
    std::size_t e = innen ? offen_.back() : 0;
    const char* tag = Finde(p_, ende_, '<');
    if (!tag) tag = ende_;
    while (p_ < tag) {
      const char* von = p_;
      const char* halt = Finde(p_, tag, '&');
      if (!halt) halt = tag;
      // "]]>" is refused in text.
      for (const char* gt = von; (gt = Finde(gt, halt, '>')) != nullptr; ++gt) {
        if (gt - von >= 2 && gt[-1] == ']' && gt[-2] == ']') std::abort();
      }
      if (innen) {
        Anhaengen(e, von, halt);
      } else {
        for (const char* q = von; q < halt; ++q) {
          if (!Leer(*q)) std::abort();  // text outside the root
        }
      }
      p_ = halt;
      if (p_ < tag) {
        if (!innen) std::abort();  // a reference outside the root is text too
        ++p_;
        Referenz(Eigen(e));
        baum_.elemente[e].text = *eigen_[e];
      }
    }
  }

  const char* anfang_;
  const char* p_;
  const char* ende_;
  bool dokument_;
  Baum& baum_;
  std::vector<std::string*>& eigen_;  // per element: its text as a string of the tree's own
  std::vector<std::size_t>& offen_;   // indices into baum_.elemente
};

}  // namespace

const std::string_view* Baum::Wert(const Element& e, std::string_view name) const {
  for (std::size_t a = e.erstes; a < e.erstes + e.anzahl; ++a) {
    if (Gleich(attribute[a].name, name)) return &attribute[a].wert;
  }
  return nullptr;
}

const Element* Baum::Erstes(std::string_view name) const {
  for (const Element& e : elemente) {
    if (Gleich(e.name, name)) return &e;
  }
  return nullptr;
}

void Verweise(const Baum& baum, std::string_view praefix) {
  // Every id begins with the prefix, so the ids are told apart, and a
  // reference is found, by what follows it: a long prefix is compared once
  // per id and reference, not at every step of the sort and the search.
  std::vector<std::string_view> ids;
  for (const Attribut& a : baum.attribute) {
    if (!Gleich(a.name, "id")) continue;
    if (!BeginntMit(a.wert, praefix)) std::abort();
    ids.push_back(a.wert.substr(praefix.size()));
  }
  std::sort(ids.begin(), ids.end(), Vor);
  for (std::size_t i = 1; i < ids.size(); ++i) {
    if (Gleich(ids[i - 1], ids[i])) std::abort();
  }
  auto bekannt = [&](const char* von, const char* bis) {
    std::string_view id(von, static_cast<std::size_t>(bis - von));
    if (!BeginntMit(id, praefix)) return false;
    id.remove_prefix(praefix.size());
    auto stelle = std::lower_bound(ids.begin(), ids.end(), id, Vor);
    return stelle != ids.end() && Gleich(*stelle, id);
  };
  for (const Attribut& a : baum.attribute) {
    const char* p = a.wert.data();
    const char* ende = p + a.wert.size();
    if ((Gleich(a.name, "href") || Gleich(a.name, "xlink:href")) && p < ende && *p == '#' &&
        !bekannt(p + 1, ende)) {
      std::abort();
    }
    // Every "url(#": found by its "(", the rarer byte.
    for (const char* q = p; (q = Finde(q, ende, '(')) != nullptr; ++q) {
      if (q - p < 3 || ende - q < 2 || q[1] != '#' || !Gleich({q - 3, 3}, "url")) continue;
      const char* schluss = Finde(q + 2, ende, ')');
      if (!schluss || !bekannt(q + 2, schluss)) std::abort();
    }
  }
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
  const char* p = text.data();
  const char* ende = p + text.size();
  while (p < ende) {
    // Eight bytes at once while all are printable ASCII (0x20 to 0x7E): no
    // high bit set, none below 0x20 (the subtraction sets a byte's high bit
    // from a byte below 0x20 only) and no DEL (adding 1 sets it from 0x7F
    // only, among bytes without it).
    constexpr std::uint64_t je = 0x0101010101010101u;
    while (ende - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      if ((((w - 0x20 * je) & ~w) | w | (w + je)) & (0x80 * je)) break;
      p += 8;
    }
    if (p >= ende) break;
    if (static_cast<unsigned char>(*p) >= 0x20 && static_cast<unsigned char>(*p) < 0x7F) {
      ++p;  // the common case, printable ASCII
      continue;
    }
    std::uint32_t c = 0;
    std::size_t laenge = Zeichen(p, ende, c);
    // DEL and the C1 controls are XML characters, but HTML forbids them.
    if (laenge == 0 || !XmlZeichen(c) || (c >= 0x7F && c <= 0x9F)) return false;
    p += laenge;
  }
  return true;
}

Baum Wohlgeformt(std::string_view text, bool dokument) {
  Baum baum;
  Wohlgeformt(text, dokument, baum);
  return baum;
}

void Wohlgeformt(std::string_view text, bool dokument, Baum& baum) {
  Leser(text, dokument, baum).Lesen();
}

}  // namespace pruefung
