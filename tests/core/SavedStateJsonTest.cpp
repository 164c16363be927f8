// The saved state's JSON is read by RapidJSON where it can and by picojson
// otherwise: whatever the text, the load must see what picojson reads, and
// report what picojson reports.
#include <gtest/gtest.h>

#include <picojson.h>

#include <string>

#include "common/JsonText.h"
#include "core/GridlarkSavedStateJson.h"

namespace gridlark::saved_state {
namespace {

std::string nested(int depth) { return "{\"v\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}"; }

class SavedStateJsonReading : public ::testing::TestWithParam<std::string> {};

TEST_P(SavedStateJsonReading, AgreesWithPicojson) {
  const std::string& text = GetParam();
  picojson::value expected;
  const std::string expectedError = parseJsonText(expected, text);
  JsonDocument document;
  std::string storage;
  const std::string error = parse(document, text, storage);
  ASSERT_EQ(error, expectedError);
  if (!error.empty()) return;
  const picojson::value& value = expected.get<picojson::object>().at("v");
  const JsonValue* read = find(document, "v");
  ASSERT_NE(read, nullptr);
  if (value.is<double>()) {
    ASSERT_TRUE(read->IsNumber());
    EXPECT_EQ(read->GetDouble(), value.get<double>());
  } else if (value.is<std::string>()) {
    ASSERT_TRUE(read->IsString());
    EXPECT_EQ(std::string(read->GetString(), read->GetStringLength()), value.get<std::string>());
  } else if (value.is<bool>()) {
    ASSERT_TRUE(read->IsBool());
    EXPECT_EQ(read->GetBool(), value.get<bool>());
  } else {
    EXPECT_EQ(read->IsArray(), value.is<picojson::array>());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SavedStateJsonReading,
    ::testing::Values("{\"v\":0.1}", "{\"v\":123456789012345678901234567890}", "{\"v\":-2.5e-300}",
                      // Numbers only picojson takes.
                      "{\"v\":01}", "{\"v\":1.}",
                      // Escapes, and a key given twice (the last counts).
                      "{\"v\":\"a\\\"b\\u00e9\"}", "{\"v\":\"\\ud800\"}", "{\"v\":1,\"v\":2}",
                      // Text after the value is not read; a broken value is an error.
                      "{\"v\":true} and more", "{\"v\":", "{\"v\":1e999}", "  ", "{\"v\":\"a\tb\"}",
                      // picojson's nesting limit.
                      nested(100), nested(101),
                      // A zero inside the value, and one after it.
                      std::string("{\"v\":\"a\0b\"}", 11), std::string("{\"v\":2}\0{", 9)));

}  // namespace
}  // namespace gridlark::saved_state
