// A strict reader of the XML the plan room writes (the drawings and the
// document, which is XHTML-compatible HTML read as XML), for the fuzzing
// harnesses. It stops the run (abort) at the first fault of form:
//   - a byte sequence that is not UTF-8, or a character XML does not allow;
//   - a "<" or "&" that does not begin markup or a reference; an entity
//     other than amp, lt, gt, quot, apos or a character reference; a
//     reference outside the root; a processing instruction without target;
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
// no progress of the program under test. It reads in one pass over the
// bytes with loops of its own (the string templates it would share with the
// instrumented code may come with that code's coverage), and what it hands
// back points into the text it read wherever that text stands as it is, so
// a drawing of hundreds of elements costs a few allocations, not one per
// attribute.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace pruefung {

struct Attribut {
  std::string_view name;
  std::string_view wert;  // references resolved
};

struct Element {
  std::string_view name;
  std::string_view text;   // the character data directly inside, references resolved
  std::size_t erstes = 0;  // its attributes in Baum::attribute, in the order written
  std::size_t anzahl = 0;
};

// What the reader read. The views point into the text read (which must
// outlive the tree) or into the tree's own resolved texts.
struct Baum {
  std::vector<Element> elemente;  // in document order, the root first
  std::vector<Attribut> attribute;
  std::deque<std::string> eigene;  // texts and values that are not a piece of the text read

  // The reader's own memory, kept with the tree, so that a tree read again
  // takes no memory it held before: the texts of `eigene` in use (the rest
  // are left from a former reading), per element its text in `eigene`, the
  // elements open.
  std::size_t eigeneBenutzt = 0;
  std::vector<std::string*> eigenVon;
  std::vector<std::size_t> offen;

  // The value of an attribute of `e`, or nullptr.
  const std::string_view* Wert(const Element& e, std::string_view name) const;
  // The first element of that name, or nullptr.
  const Element* Erstes(std::string_view name) const;
};

// Reads `text` as XML (aborting at a fault); `dokument` adds the checks
// of the HTML document.
Baum Wohlgeformt(std::string_view text, bool dokument);
// The same into `baum`, which is emptied first and keeps its memory: for a
// harness that reads one text after another.
void Wohlgeformt(std::string_view text, bool dokument, Baum& baum);

// Aborts unless every id of the drawing is unique and begins with
// `praefix`, and every reference to an id (url(#...) in any value,
// href="#..." and xlink:href="#...") names one of them.
void Verweise(const Baum& baum, std::string_view praefix);

// True when the text would stand in an HTML or XML document as it is:
// UTF-8 of characters XML allows, without DEL and the C1 controls.
bool Sauber(std::string_view text);

// Appends the UTF-8 form of a code point.
void Utf8(std::uint32_t zeichen, std::string& aus);

}  // namespace pruefung
