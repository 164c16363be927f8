#include "sim/reaper/InfoValues.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sim {

void InfoValues::define(const std::string& name, double initial) {
  Value value{};
  value.type = name.empty() ? 'D' : name[0];
  if (value.type != 'I' && value.type != 'B' && value.type != 'C') value.type = 'D';
  values_[name] = value;
  set(name, initial);
}

void* InfoValues::find(const std::string& name) {
  auto it = values_.find(name);
  if (it == values_.end()) return nullptr;
  Value& value = it->second;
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

double InfoValues::get(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return 0.0;
  const Value& value = it->second;
  switch (value.type) {
    case 'I':
      return value.i;
    case 'B':
      return value.b ? 1.0 : 0.0;
    case 'C':
      return value.c;
    default:
      return value.d;
  }
}

bool InfoValues::set(const std::string& name, double newValue) {
  auto it = values_.find(name);
  if (it == values_.end()) return false;
  Value& value = it->second;
  // Integral values take the value truncated, as REAPER's setters do; a NaN
  // becomes 0 rather than an undefined conversion.
  const double integral = std::isfinite(newValue) ? std::trunc(newValue) : 0.0;
  switch (value.type) {
    case 'I':
      value.i = static_cast<int>(std::clamp(integral, -2147483648.0, 2147483647.0));
      break;
    case 'B':
      value.b = newValue != 0.0;
      break;
    case 'C':
      value.c = static_cast<signed char>(std::clamp(integral, -128.0, 127.0));
      break;
    default:
      value.d = newValue;
  }
  return true;
}

bool InfoValues::setFrom(const std::string& name, const void* source) {
  void* storage = find(name);
  if (!storage || !source) return false;
  const char type = values_.at(name).type;
  const size_t size = type == 'I' ? sizeof(int) : type == 'B' ? sizeof(bool) : type == 'C' ? 1 : sizeof(double);
  std::memcpy(storage, source, size);
  return true;
}

}  // namespace sim
