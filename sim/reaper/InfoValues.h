// Numeric info values of an item or a take, typed as REAPER types them by the
// prefix of their names (I_ int, B_ bool, C_ signed char, D_ double), each at
// a stable address so that GetSetMediaItemInfo and GetSetMediaItemTakeInfo
// can hand out a pointer to it as REAPER does.
//
// Names of the key table (InfoKey.h) live in a fixed array indexed by their
// key, so that the audio thread's calls cost a hash of the name and an index,
// and allocate nothing; any other name is kept by name.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "sim/reaper/InfoKey.h"

namespace sim {

class InfoValues {
 public:
  InfoValues() = default;
  // The values' addresses are handed out: they never move.
  InfoValues(const InfoValues&) = delete;
  InfoValues& operator=(const InfoValues&) = delete;

  // Declares a value; the prefix of the name gives its type.
  void define(std::string_view name, double initial);

  // The value's storage, or null for a name that was not defined.
  void* find(std::string_view name);
  bool has(std::string_view name) const;

  double get(std::string_view name) const;        // 0 for an unknown name
  bool set(std::string_view name, double value);  // false for an unknown name
  // Copies a value of the name's type from `source` (a pointer handed to a
  // GetSet function); false for an unknown name.
  bool setFrom(std::string_view name, const void* source);

  // The same by key, for the model's own names (infoKey("D_POSITION")).
  double get(InfoKey key) const { return known_[key].type == kUndefined ? 0.0 : read(known_[key]); }
  bool set(InfoKey key, double value);

 private:
  static constexpr char kUndefined = '\0';
  struct Value {
    char type = kUndefined;  // 'I', 'B', 'C' or 'D'
    union {
      int i;
      bool b;
      signed char c;
      double d = 0.0;
    };
  };

  // The value of a name, wherever it is kept; null when it was not defined.
  Value* value(std::string_view name);
  const Value* value(std::string_view name) const { return const_cast<InfoValues*>(this)->value(name); }

  static void* storageOf(Value& value);
  // Doubles first: most values are.
  static double read(const Value& value) {
    if (value.type == 'D') return value.d;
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
  static void write(Value& value, double newValue);

  std::array<Value, kInfoKeyCount> known_;
  std::map<std::string, Value, std::less<>> others_;
};

}  // namespace sim
