// A track's numeric info values, typed as REAPER types them by the prefix of
// their names (I_ int, B_ bool, D_ double), each at a stable address so that
// GetSetMediaTrackInfo can hand out a pointer to it as REAPER does.
#pragma once

#include <map>
#include <string>

namespace sim {

class TrackInfo {
 public:
  TrackInfo();

  // The value's storage, or null for a name this model does not know.
  void* find(const std::string& name);
  bool has(const std::string& name) const { return values_.count(name) != 0; }

  double get(const std::string& name) const;        // 0 for an unknown name
  bool set(const std::string& name, double value);  // false for an unknown name

  int getInt(const std::string& name) const { return static_cast<int>(get(name)); }

 private:
  struct Value {
    char type;  // 'I', 'B' or 'D'
    union {
      int i;
      bool b;
      double d;
    };
  };

  void define(const std::string& name, double initial);

  std::map<std::string, Value> values_;
};

}  // namespace sim
