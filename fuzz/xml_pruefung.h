// A strict reader of the XML the plan room writes (the drawings and the
// document, which is XHTML-compatible HTML read as XML), for the fuzzing
// harnesses. It stops the run (abort) at the first fault of form:
//   - a byte sequence that is not UTF-8, or a character XML does not allow;
//   - a "<" or "&" that does not begin markup or a reference; an entity
//     other than amp, lt, gt, quot, apos or a character reference;
//   - a tag whose end does not match its start, an element left open, text
//     or a second element outside the root;
//   - an attribute twice, or without quotes, or with "<" in its value;
//   - "--" inside a comment, "]]>" in text;
//   - in a document: a script element or an attribute beginning with "on"
//     (a name or title that turned into markup).
// What it read comes back: every element with its attributes and its own
// text, references resolved.
//
// The reader is built without the fuzzer's coverage: its own branches are
// no progress of the program under test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pruefung {

struct Element {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attribute;  // in the order written
  std::string text;  // the character data directly inside, references resolved

  // The value of an attribute, or nullptr.
  const std::string* Attribut(std::string_view name) const;
};

// Reads `text` as XML (aborting at a fault); `dokument` adds the checks
// of the HTML document.
std::vector<Element> Wohlgeformt(std::string_view text, bool dokument);

// The first element of that name, or nullptr.
const Element* Erstes(const std::vector<Element>& elemente, std::string_view name);

// True when the text would stand in XML as it is: UTF-8 of characters XML
// allows only.
bool Sauber(std::string_view text);

// Appends the UTF-8 form of a code point.
void Utf8(std::uint32_t zeichen, std::string& aus);

}  // namespace pruefung
