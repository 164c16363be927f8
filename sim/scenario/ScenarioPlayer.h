// Plays scenario files: each file runs in a fresh simulated REAPER, line by
// line. An `expect` line prints "FILE:LINE: ok: ..." or
// "FILE:LINE: FAILED: ...: what was expected and what was found"; an error
// (unknown verb or name, malformed line, a model that is not there yet, a
// scripted answer nothing used) prints "FILE:LINE: error: ..." to the error
// stream and stops the run. The last line printed is "N passed, M failed",
// counting expect lines. docs/scenarios.md describes the language.
//
// Exit status: 0 when every expect held and nothing stopped the run; 1 when
// an expect failed; 2 when an error stopped the run (or a file could not be
// read, is a folder or holds no scenario line); 128 + the signal's number
// when a signal interrupted it.
#pragma once

#include <csignal>
#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "sim/scenario/ScenarioContext.h"

namespace sim {

class ScenarioPlayer {
 public:
  // Errors go to `out` with the results.
  ScenarioPlayer(std::ostream& out, std::string pluginFolder);
  ScenarioPlayer(std::ostream& out, std::ostream& err, std::string pluginFolder);

  // Screenshots land here (default: defaultOutputFolder()).
  void setOutputFolder(std::filesystem::path folder) { output_ = std::move(folder); }
  // Copies each scenario's session folder (saved states, recordings, the
  // wave files of its items) to OUTPUT/SCENARIO/ before it is removed.
  void keepSessionFiles(bool keep) { keep_ = keep; }
  // A signal number set asynchronously (0 for none): the run stops before
  // the next line once it is set.
  void watchInterruption(const volatile std::sig_atomic_t* signal) { signal_ = signal; }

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
  // Plays the file; false when it could not, with the error printed.
  bool playFile(const std::string& file);
  bool interrupted() const { return signal_ && *signal_ != 0; }
  void error(const std::string& where, const std::string& message);
  void keepFiles(const ScenarioSession& session, const std::string& name);

  std::ostream& out_;
  std::ostream& err_;
  std::string pluginFolder_;
  std::filesystem::path output_;
  bool keep_ = false;
  bool wroteOutput_ = false;
  const volatile std::sig_atomic_t* signal_ = nullptr;
  int linesPlayed_ = 0;
  ScenarioTally tally_;
};

}  // namespace sim
