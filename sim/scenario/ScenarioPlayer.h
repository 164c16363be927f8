// Plays scenario files: each file runs in a fresh simulated REAPER, line by
// line. An `expect` line prints "FILE:LINE: ok: ..." or
// "FILE:LINE: FAILED: ...: what was expected and what was found"; an error
// (unknown verb or name, malformed line, a model that is not there yet)
// prints "FILE:LINE: error: ..." and stops the run. The last line printed is
// "N passed, M failed", counting expect lines.
//
// Exit status: 0 when every expect held and nothing stopped the run; 1 when
// an expect failed; 2 when an error stopped the run (or a file could not be
// read).
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "sim/scenario/ScenarioContext.h"

namespace sim {

class ScenarioPlayer {
 public:
  ScenarioPlayer(std::ostream& out, std::string pluginFolder);

  // Plays every file, prints the closing line, answers the exit status.
  int run(const std::vector<std::string>& files);
  // Plays one scenario (`name` in messages, relative paths from `folder`)
  // in a fresh session; false when an error stopped it.
  bool play(std::istream& text, const std::string& name, const std::filesystem::path& folder);
  // The same in a session the caller keeps, so that a test can play a
  // scenario in parts and look at the simulator between them.
  bool play(ScenarioSession& session, std::istream& text, const std::string& name,
            const std::filesystem::path& folder);

  const ScenarioTally& tally() const { return tally_; }

 private:
  std::ostream& out_;
  std::string pluginFolder_;
  ScenarioTally tally_;
};

}  // namespace sim
