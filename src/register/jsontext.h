// The reading of the project's own file (NAME.kanalplan.json) as JSON. The
// file is read by every command, so its text is taken apart here in one
// pass over the bytes into the same document that nlohmann's parser builds;
// nlohmann stays the judge of every text this reader does not take.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace kanalnetz::plan {

// `text` read as JSON into `j`, as nlohmann::ordered_json::parse(text)
// would: every object with its members in the order written (a name
// written twice keeps its first place and its last value), an integer
// without a sign as unsigned, with a minus sign as signed, any other number
// as a double. True when the text is well-formed JSON of the forms this
// reader takes: strings of UTF-8 without the escape \u, integers within 64
// bits, numbers that a double holds without overflow, nesting up to 200
// deep, no byte-order mark. False for every other text, well-formed or not;
// `j` is then unspecified, and nlohmann's parser tells what the text is.
bool JsonGlattLesen(std::string_view text, nlohmann::ordered_json& j);

// The document of `text`: JsonGlattLesen, and where it does not take the
// text, nlohmann's parser, which throws its parse_error for a text that is
// no JSON.
nlohmann::ordered_json JsonLesen(std::string_view text);

}  // namespace kanalnetz::plan
