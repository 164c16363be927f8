/*
 * Stores named numbers in the type their prefix gives and converts to and from double. Names of
 * the key table go to a fixed array, others to a map, and value() hides the difference from the
 * functions that take a name. A name must be defined before it can be set.
 */
#include "sim/reaper/InfoValues.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sim {

void InfoValues::define(std::string_view name, double initial) {
  Value fresh{};
  fresh.type = name.empty() ? 'D' : name[0];
  // Any other prefix is kept as a double, as for F_FREEMODE_Y.
  if (fresh.type != 'I' && fresh.type != 'B' && fresh.type != 'C') fresh.type = 'D';
  if (std::optional<InfoKey> key = findInfoKey(name)) {
    known_[*key] = fresh;
  } else {
    others_.insert_or_assign(std::string(name), fresh);
  }
  // write picks the union member by type, so the type has to be stored first. Defining a name
  // again resets its value at the same address.
  write(*value(name), initial);
}

InfoValues::Value* InfoValues::value(std::string_view name) {
  if (std::optional<InfoKey> key = findInfoKey(name)) {
    return known_[*key].type == kUndefined ? nullptr : &known_[*key];
  }
  if (others_.empty()) return nullptr;
  auto it = others_.find(name);
  return it == others_.end() ? nullptr : &it->second;
}

void* InfoValues::find(std::string_view name) {
  Value* found = value(name);
  return found ? storageOf(*found) : nullptr;
}

bool InfoValues::has(std::string_view name) const { return value(name) != nullptr; }

double InfoValues::get(std::string_view name) const {
  const Value* found = value(name);
  return found ? read(*found) : 0.0;
}

bool InfoValues::set(std::string_view name, double newValue) {
  Value* found = value(name);
  if (!found) return false;
  write(*found, newValue);
  return true;
}

bool InfoValues::set(InfoKey key, double newValue) {
  if (known_[key].type == kUndefined) return false;
  write(known_[key], newValue);
  return true;
}

// Copies the raw bytes without write's truncating and clamping; source must point to the type the
// name's prefix gives.
bool InfoValues::setFrom(std::string_view name, const void* source) {
  Value* found = value(name);
  if (!found || !source) return false;
  const char type = found->type;
  const size_t size = type == 'I' ? sizeof(int) : type == 'B' ? sizeof(bool) : type == 'C' ? 1 : sizeof(double);
  std::memcpy(storageOf(*found), source, size);
  return true;
}

void* InfoValues::storageOf(Value& value) {
  switch (value.type) {
    case 'I':
      return &value.i;
    case 'B':
      return &value.b;
    case 'C':
      return &value.c;
    default:
      return &value.d;
  }
}

void InfoValues::write(Value& value, double newValue) {
  // Integral values take the value truncated, as REAPER's setters do; a NaN
  // becomes 0 rather than an undefined conversion.
  const double integral = std::isfinite(newValue) ? std::trunc(newValue) : 0.0;
  switch (value.type) {
    case 'I':
      // Clamping comes before the cast, which is undefined out of range: 3e9 becomes 2147483647.
      value.i = static_cast<int>(std::clamp(integral, -2147483648.0, 2147483647.0));
      break;
    case 'B':
      // Tests the untruncated value, so 0.5 is true.
      value.b = newValue != 0.0;
      break;
    case 'C':
      value.c = static_cast<signed char>(std::clamp(integral, -128.0, 127.0));
      break;
    default:
      value.d = newValue;
  }
}

}  // namespace sim
