// Typed access to the JSON of a saved state. A value of another JSON type
// than the one asked for, or a required key that is missing, raises the
// error "wrong type", which ends a load.
#pragma once

#include <picojson.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace gridlark::saved_state {

class WrongType : public std::runtime_error {
 public:
  WrongType() : std::runtime_error("wrong type") {}
};

// Parses the text into `value`; the reason when it is not one JSON value
// (a number beyond a double's range included), else empty.
std::string parse(picojson::value& value, const std::string& text);

const picojson::object& asObject(const picojson::value& value);
const picojson::array& asArray(const picojson::value& value);

// A number that an int can hold, fractions cut off.
int asInt(const picojson::value& value);

// Fields of an object.
const picojson::value* find(const picojson::object& object, const char* key);
int requireInt(const picojson::object& object, const char* key);
std::string requireString(const picojson::object& object, const char* key);
std::optional<int> optionalInt(const picojson::object& object, const char* key);
std::optional<double> optionalNumber(const picojson::object& object, const char* key);
std::optional<bool> optionalBool(const picojson::object& object, const char* key);
std::optional<std::string> optionalString(const picojson::object& object, const char* key);
// The array under the key; null when the key is absent.
const picojson::array* optionalArray(const picojson::object& object, const char* key);

}  // namespace gridlark::saved_state
