// Typed access to the JSON of controller template files. Every error is an
// exception with a short text: a value of the wrong JSON type (or a number no
// int can hold) is "wrong type"; a required key that is absent is either
// "wrong type" or a missing-key error naming the key, as the caller asks.
#pragma once

#include <picojson.h>

#include <stdexcept>
#include <string>

namespace gridlark {

class JsonMissingKey : public std::runtime_error {
 public:
  explicit JsonMissingKey(const std::string& key) : std::runtime_error("missing key \"" + key + "\"") {}
};

[[noreturn]] void throwWrongType();

double getJsonNumber(const picojson::value& value);
const std::string& getJsonString(const picojson::value& value);
const picojson::object& getJsonObject(const picojson::value& value);
const picojson::array& getJsonArray(const picojson::value& value);
bool getJsonBool(const picojson::value& value);

// The member's value when the key is present (of the asked type, else
// "wrong type"), else the default.
double getJsonNumberOr(const picojson::object& object, const std::string& key, double defaultValue);
bool getJsonBoolOr(const picojson::object& object, const std::string& key, bool defaultValue);

// Null when the key is absent.
const picojson::value* findJsonMember(const picojson::object& object, const std::string& key);
// An absent key is "wrong type".
const picojson::value& getRequiredJsonMember(const picojson::object& object, const std::string& key);
// An absent key is a JsonMissingKey.
const picojson::value& getNamedJsonMember(const picojson::object& object, const std::string& key);

// A number cut toward zero; a number outside the range of int (or not a
// number at all) is "wrong type", so that no file can make the conversion
// undefined.
int truncateJsonNumber(double number);
int getJsonInt(const picojson::value& value);

}  // namespace gridlark
