/*
 * Checks the JSON type of a value before handing it out, and throws on a mismatch. The member
 * functions all go through findJsonMember and differ in what an absent key means: null, a default
 * or an exception. Strings, objects and arrays are returned as references into the caller's tree,
 * so the tree must outlive them.
 */
#include "midi/JsonAccess.h"

#include <climits>
#include <cmath>

namespace gridlark {

void throwWrongType() { throw std::runtime_error("wrong type"); }

double getJsonNumber(const picojson::value& value) {
  if (!value.is<double>()) throwWrongType();
  return value.get<double>();
}

const std::string& getJsonString(const picojson::value& value) {
  if (!value.is<std::string>()) throwWrongType();
  return value.get<std::string>();
}

const picojson::object& getJsonObject(const picojson::value& value) {
  if (!value.is<picojson::object>()) throwWrongType();
  return value.get<picojson::object>();
}

const picojson::array& getJsonArray(const picojson::value& value) {
  if (!value.is<picojson::array>()) throwWrongType();
  return value.get<picojson::array>();
}

bool getJsonBool(const picojson::value& value) {
  if (!value.is<bool>()) throwWrongType();
  return value.get<bool>();
}

const picojson::value* findJsonMember(const picojson::object& object, const std::string& key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &found->second;
}

double getJsonNumberOr(const picojson::object& object, const std::string& key, double defaultValue) {
  const picojson::value* member = findJsonMember(object, key);
  // The default covers only an absent key. A key that is present with the value null is not a
  // number and throws.
  return member ? getJsonNumber(*member) : defaultValue;
}

bool getJsonBoolOr(const picojson::object& object, const std::string& key, bool defaultValue) {
  const picojson::value* member = findJsonMember(object, key);
  return member ? getJsonBool(*member) : defaultValue;
}

const picojson::value& getRequiredJsonMember(const picojson::object& object, const std::string& key) {
  const picojson::value* member = findJsonMember(object, key);
  if (!member) throwWrongType();
  return *member;
}

const picojson::value& getNamedJsonMember(const picojson::object& object, const std::string& key) {
  const picojson::value* member = findJsonMember(object, key);
  if (!member) throw JsonMissingKey(key);
  return *member;
}

int truncateJsonNumber(double number) {
  const double truncated = std::trunc(number);
  // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
  // Cutting comes first: -1.9 becomes -1, and 2147483647.5 still fits as 2147483647.
  if (!(truncated >= static_cast<double>(INT_MIN) && truncated <= static_cast<double>(INT_MAX))) throwWrongType();
  return static_cast<int>(truncated);
}

int getJsonInt(const picojson::value& value) { return truncateJsonNumber(getJsonNumber(value)); }

}  // namespace gridlark
