// Typed access to the JSON of a saved state. A value of another JSON type
// than the one asked for, or a required key that is missing, raises the
// error "wrong type", which ends a load.
#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gridlark::saved_state {

class WrongType : public std::runtime_error {
 public:
  WrongType() : std::runtime_error("wrong type") {}
};

using JsonDocument = rapidjson::Document;
using JsonValue = rapidjson::Value;

// Parses the text into `document`; the reason when it is not one JSON value
// (a number beyond a double's range included), else empty. What is accepted
// and the reasons given are picojson's: RapidJSON reads the states it can
// read alike, picojson the others. RapidJSON reads a copy of the text in
// `storage` in place, where the document's strings then lie: `storage`
// must outlive the reading of the document.
std::string parse(JsonDocument& document, std::string_view text, std::string& storage);

// The value itself, checked to be an object or an array.
const JsonValue& asObject(const JsonValue& value);
const JsonValue& asArray(const JsonValue& value);

// A number that an int can hold, fractions cut off.
int asInt(const JsonValue& value);

// Fields of an object; of a key given twice, the last.
const JsonValue* find(const JsonValue& object, const char* key);
int requireInt(const JsonValue& object, const char* key);
std::string requireString(const JsonValue& object, const char* key);
// The same without a copy: valid while the document lives.
std::string_view requireText(const JsonValue& object, const char* key);
std::optional<int> optionalInt(const JsonValue& object, const char* key);
std::optional<double> optionalNumber(const JsonValue& object, const char* key);
std::optional<bool> optionalBool(const JsonValue& object, const char* key);
std::optional<std::string> optionalString(const JsonValue& object, const char* key);
// The array under the key; null when the key is absent.
const JsonValue* optionalArray(const JsonValue& object, const char* key);

}  // namespace gridlark::saved_state
