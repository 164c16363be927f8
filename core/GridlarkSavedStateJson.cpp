#include "core/GridlarkSavedStateJson.h"

#include <cmath>
#include <limits>

#include "core/JsonText.h"

namespace gridlark::saved_state {

std::string parse(picojson::value& value, const std::string& text) {
  if (text.empty()) return "empty text";
  return parseJsonText(value, text);
}

const picojson::object& asObject(const picojson::value& value) {
  if (!value.is<picojson::object>()) throw WrongType();
  return value.get<picojson::object>();
}

const picojson::array& asArray(const picojson::value& value) {
  if (!value.is<picojson::array>()) throw WrongType();
  return value.get<picojson::array>();
}

int asInt(const picojson::value& value) {
  if (!value.is<double>()) throw WrongType();
  const double number = std::trunc(value.get<double>());
  // Converting a number outside int's range would be undefined.
  if (!std::isfinite(number) || number < std::numeric_limits<int>::min() ||
      number > std::numeric_limits<int>::max()) {
    throw WrongType();
  }
  return static_cast<int>(number);
}

const picojson::value* find(const picojson::object& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &found->second;
}

int requireInt(const picojson::object& object, const char* key) {
  const picojson::value* value = find(object, key);
  if (!value) throw WrongType();
  return asInt(*value);
}

std::string requireString(const picojson::object& object, const char* key) {
  const picojson::value* value = find(object, key);
  if (!value || !value->is<std::string>()) throw WrongType();
  return value->get<std::string>();
}

std::optional<int> optionalInt(const picojson::object& object, const char* key) {
  const picojson::value* value = find(object, key);
  if (!value) return std::nullopt;
  return asInt(*value);
}

std::optional<double> optionalNumber(const picojson::object& object, const char* key) {
  const picojson::value* value = find(object, key);
  if (!value) return std::nullopt;
  if (!value->is<double>()) throw WrongType();
  return value->get<double>();
}

std::optional<bool> optionalBool(const picojson::object& object, const char* key) {
  const picojson::value* value = find(object, key);
  if (!value) return std::nullopt;
  if (!value->is<bool>()) throw WrongType();
  return value->get<bool>();
}

std::optional<std::string> optionalString(const picojson::object& object, const char* key) {
  const picojson::value* value = find(object, key);
  if (!value) return std::nullopt;
  if (!value->is<std::string>()) throw WrongType();
  return value->get<std::string>();
}

const picojson::array* optionalArray(const picojson::object& object, const char* key) {
  const picojson::value* value = find(object, key);
  return value ? &asArray(*value) : nullptr;
}

}  // namespace gridlark::saved_state
