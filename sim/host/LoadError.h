#pragma once

#include <stdexcept>
#include <string>

namespace sim {

// A plug-in that could not be loaded or did not answer like a VST 2.4 plug-in.
// The message names the file and, where the loader gave one, its own reason.
class LoadError : public std::runtime_error {
 public:
  LoadError(const std::string& path, const std::string& reason)
      : std::runtime_error("cannot load plug-in \"" + path + "\": " + reason), path_(path) {}

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace sim
