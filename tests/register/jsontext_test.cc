// The project file's own JSON reader against nlohmann's parser, which
// judges every text it does not take: a text it takes gives the very
// document nlohmann builds (the same kinds of number, the same order of
// members), and a text that is no JSON it never takes.
#include "register/jsontext.h"

#include <gtest/gtest.h>

#include <string>

namespace kanalnetz::plan {
namespace {

using Json = nlohmann::ordered_json;

// The document as nlohmann builds it, with every value's kind written in
// front of it, so a double 1.0 and an unsigned 1 are told apart.
std::string MitArten(const Json& j) {
  std::string s = std::string(j.type_name()) + (j.is_number_unsigned() ? "+" : "") +
                  (j.is_number_integer() && !j.is_number_unsigned() ? "-" : "") + ":";
  if (j.is_object()) {
    for (const auto& [name, wert] : j.items()) s += "{" + name + "=" + MitArten(wert) + "}";
  } else if (j.is_array()) {
    for (const Json& wert : j) s += "[" + MitArten(wert) + "]";
  } else {
    s += j.dump();
  }
  return s;
}

TEST(JsonText, GenommenWieNlohmannEsLiest) {
  const char* faelle[] = {
      "{}", "[]", " \t\r\n{ } \n", "0", "-0", "7", "-7", "18446744073709551615",
      "-9223372036854775808", "1.0", "-0.0", "1e2", "1E+2", "2.5e-3", "0.1", "123456.789",
      "1.7976931348623157e308", "true", "false", "null", "\"\"", "\"a\\\"b\\\\c\\/d\"",
      "\"\\b\\f\\n\\r\\t\"", "\"Straße ü € 𝄞\"", "\"\x7e\"",
      "{\"a\":1,\"b\":[1,2,{\"c\":null}],\"d\":{\"e\":\"f\"}}",
      "{\"z\":1,\"a\":2,\"m\":3}",            // members in the order written
      "{\"a\":1,\"b\":2,\"a\":3}",            // a name twice: first place, last value
      "[[[[[]]]]]", "[1,-1,1.5,\"x\",true,null,{},[]]",
      "{\"format\": \"kanalplan-projekt\", \"version\": 1, \"kanaele\": [{\"kanal\": 1, "
      "\"zufluesse\": []}], \"schaechte\": [{\"name\": \"S1\", \"rechtswert\": 32500000.0}]}",
  };
  for (const char* text : faelle) {
    Json j;
    ASSERT_TRUE(JsonGlattLesen(text, j)) << text;
    EXPECT_EQ(MitArten(j), MitArten(Json::parse(text))) << text;
    EXPECT_EQ(MitArten(JsonLesen(text)), MitArten(Json::parse(text))) << text;
  }
}

// Each of these is no JSON: never taken, and JsonLesen throws nlohmann's
// own error for it, at the byte nlohmann names.
TEST(JsonText, KeinJsonNieGenommen) {
  const std::string faelle[] = {
      "", " ", "{", "}", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "[1 2]", "01", "-", "-01",
      "1.", ".5", "1e", "1e+", "+1", "0x10", "tru", "nul", "True", "\"a", "\"\\x\"", "\"\\\"",
      "{} {}", "[]x", "\"a\nb\"", std::string("\"a\0b\"", 5), "\"\x80\"", "\"\xC0\xAF\"",
      "\"\xC3\"", "\"\xE0\x80\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"",
      "\"\xFF\"", "// x\n{}", "{\"a\":1}/* x */",
  };
  for (const std::string& text : faelle) {
    Json j;
    EXPECT_FALSE(JsonGlattLesen(text, j)) << text;
    std::size_t erwartet = 0, gelesen = 1;
    try {
      const Json k = Json::parse(text);
    } catch (const Json::parse_error& e) {
      erwartet = e.byte;
    }
    try {
      const Json k = JsonLesen(text);
    } catch (const Json::parse_error& e) {
      gelesen = e.byte;
    }
    EXPECT_EQ(gelesen, erwartet) << text;
  }
}

// Well-formed texts in forms this reader leaves to nlohmann: JsonLesen
// still gives nlohmann's document.
TEST(JsonText, UebrigeFormenLiestNlohmann) {
  const char* faelle[] = {
      "\"\\u00e4\\ud834\\udd1e\"",  // \u escapes, a surrogate pair among them
      "\xEF\xBB\xBF{}",             // a byte-order mark
      "18446744073709551616",       // beyond 64 bits: a double
      "-9223372036854775809", "\"\x7f\"",
  };
  for (const char* text : faelle) {
    Json j;
    EXPECT_FALSE(JsonGlattLesen(text, j)) << text;
    EXPECT_EQ(MitArten(JsonLesen(text)), MitArten(Json::parse(text))) << text;
  }
  const std::string tief = std::string(300, '[') + std::string(300, ']');
  Json j;
  // A number beyond a double is nlohmann's to refuse.
  EXPECT_FALSE(JsonGlattLesen("1e400", j));
  EXPECT_THROW(JsonLesen("1e400"), Json::out_of_range);
  EXPECT_FALSE(JsonGlattLesen(tief, j));
  EXPECT_EQ(JsonLesen(tief), Json::parse(tief));
}

}  // namespace
}  // namespace kanalnetz::plan
