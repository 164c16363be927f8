#include "core/GridlarkSavedStateJson.h"

#include <picojson.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "common/JsonText.h"

namespace gridlark::saved_state {

namespace {

// picojson's limit on nested arrays and objects.
constexpr int kMaxDepth = 100;

// Whether arrays and objects nest deeper than `limit` levels below here.
bool nestsDeeperThan(const JsonValue& value, int limit) {
  if (!value.IsObject() && !value.IsArray()) return false;
  if (limit == 0) return true;
  if (value.IsObject()) {
    for (const auto& member : value.GetObject()) {
      if (nestsDeeperThan(member.value, limit - 1)) return true;
    }
    return false;
  }
  for (const JsonValue& element : value.GetArray()) {
    if (nestsDeeperThan(element, limit - 1)) return true;
  }
  return false;
}

void convert(const picojson::value& from, JsonValue& to, JsonDocument::AllocatorType& allocator) {
  if (from.is<picojson::null>()) {
    to.SetNull();
  } else if (from.is<bool>()) {
    to.SetBool(from.get<bool>());
  } else if (from.is<double>()) {
    to.SetDouble(from.get<double>());
  } else if (from.is<std::string>()) {
    const std::string& text = from.get<std::string>();
    to.SetString(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
  } else if (from.is<picojson::array>()) {
    to.SetArray();
    for (const picojson::value& element : from.get<picojson::array>()) {
      JsonValue converted;
      convert(element, converted, allocator);
      to.PushBack(converted, allocator);
    }
  } else {
    to.SetObject();
    for (const auto& [key, element] : from.get<picojson::object>()) {
      JsonValue name(key.data(), static_cast<rapidjson::SizeType>(key.size()), allocator);
      JsonValue converted;
      convert(element, converted, allocator);
      to.AddMember(name, converted, allocator);
    }
  }
}

}  // namespace

std::string parse(JsonDocument& document, std::string_view text, std::string& storage) {
  if (text.empty()) return "empty text";
  // Escapes, numbers RapidJSON does not take ("01", "1.") and nesting
  // beyond picojson's limit are left to picojson. Its reading is the one
  // that counts; the states the plug-in writes never need it.
  if (std::memchr(text.data(), '\\', text.size()) == nullptr) {
    // In place, so that the strings (a GUID for every slot) are not copied
    // once more. A zero in the text ends it here where RapidJSON would
    // otherwise stop at it with an error: either way picojson reads it.
    // With room behind the text: the parser's SSE2 scans read whole aligned
    // blocks of 16 bytes, up to 15 past the end.
    storage.reserve(text.size() + 16);
    storage.assign(text);
    // Iterative, so that no nesting can exhaust the stack.
    constexpr unsigned kFlags = rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseFullPrecisionFlag |
                                rapidjson::kParseIterativeFlag | rapidjson::kParseInsituFlag;
    document.ParseInsitu<kFlags>(storage.data());
    if (!document.HasParseError() && !nestsDeeperThan(document, kMaxDepth)) return "";
  }
  picojson::value value;
  if (std::string error = parseJsonText(value, std::string(text)); !error.empty()) return error;
  document.SetNull();
  document.GetAllocator().Clear();
  convert(value, document, document.GetAllocator());
  return "";
}

const JsonValue& asObject(const JsonValue& value) {
  if (!value.IsObject()) throw WrongType();
  return value;
}

const JsonValue& asArray(const JsonValue& value) {
  if (!value.IsArray()) throw WrongType();
  return value;
}

int asInt(const JsonValue& value) {
  if (!value.IsNumber()) throw WrongType();
  const double number = std::trunc(value.GetDouble());
  // Converting a number outside int's range would be undefined.
  if (!std::isfinite(number) || number < std::numeric_limits<int>::min() ||
      number > std::numeric_limits<int>::max()) {
    throw WrongType();
  }
  return static_cast<int>(number);
}

const JsonValue* find(const JsonValue& object, const char* key) {
  const std::size_t length = std::strlen(key);
  const JsonValue* found = nullptr;
  for (const auto& member : asObject(object).GetObject()) {
    if (member.name.GetStringLength() == length && std::memcmp(member.name.GetString(), key, length) == 0) {
      found = &member.value;
    }
  }
  return found;
}

int requireInt(const JsonValue& object, const char* key) {
  const JsonValue* value = find(object, key);
  if (!value) throw WrongType();
  return asInt(*value);
}

std::string requireString(const JsonValue& object, const char* key) { return std::string(requireText(object, key)); }

std::string_view requireText(const JsonValue& object, const char* key) {
  const JsonValue* value = find(object, key);
  if (!value || !value->IsString()) throw WrongType();
  return std::string_view(value->GetString(), value->GetStringLength());
}

std::optional<int> optionalInt(const JsonValue& object, const char* key) {
  const JsonValue* value = find(object, key);
  if (!value) return std::nullopt;
  return asInt(*value);
}

std::optional<double> optionalNumber(const JsonValue& object, const char* key) {
  const JsonValue* value = find(object, key);
  if (!value) return std::nullopt;
  if (!value->IsNumber()) throw WrongType();
  return value->GetDouble();
}

std::optional<bool> optionalBool(const JsonValue& object, const char* key) {
  const JsonValue* value = find(object, key);
  if (!value) return std::nullopt;
  if (!value->IsBool()) throw WrongType();
  return value->GetBool();
}

std::optional<std::string> optionalString(const JsonValue& object, const char* key) {
  const JsonValue* value = find(object, key);
  if (!value) return std::nullopt;
  if (!value->IsString()) throw WrongType();
  return std::string(value->GetString(), value->GetStringLength());
}

const JsonValue* optionalArray(const JsonValue& object, const char* key) {
  const JsonValue* value = find(object, key);
  return value ? &asArray(*value) : nullptr;
}

}  // namespace gridlark::saved_state
