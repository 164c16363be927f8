// Numeric info values of an item or a take, typed as REAPER types them by the
// prefix of their names (I_ int, B_ bool, C_ signed char, D_ double), each at
// a stable address so that GetSetMediaItemInfo and GetSetMediaItemTakeInfo
// can hand out a pointer to it as REAPER does.
#pragma once

#include <map>
#include <string>

namespace sim {

class InfoValues {
 public:
  // Declares a value; the prefix of the name gives its type.
  void define(const std::string& name, double initial);

  // The value's storage, or null for a name that was not defined.
  void* find(const std::string& name);
  bool has(const std::string& name) const { return values_.count(name) != 0; }

  double get(const std::string& name) const;        // 0 for an unknown name
  bool set(const std::string& name, double value);  // false for an unknown name
  // Copies a value of the name's type from `source` (a pointer handed to a
  // GetSet function); false for an unknown name.
  bool setFrom(const std::string& name, const void* source);

 private:
  struct Value {
    char type;  // 'I', 'B', 'C' or 'D'
    union {
      int i;
      bool b;
      signed char c;
      double d;
    };
  };

  std::map<std::string, Value> values_;
};

}  // namespace sim
