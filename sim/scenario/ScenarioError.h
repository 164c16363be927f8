// A line of a scenario that cannot run: an unknown verb or name, a malformed
// line, or a model the simulator does not have yet. It stops the run.
#pragma once

#include <stdexcept>
#include <string>

namespace sim {

class ScenarioError : public std::runtime_error {
 public:
  explicit ScenarioError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace sim
