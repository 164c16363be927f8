#include "sim/scenario/ScenarioPlayer.h"

#include <fstream>
#include <mutex>

#include "sim/driver/Driver.h"
#include "sim/scenario/ScenarioError.h"

namespace sim {

namespace {

// What the window system found wrong with the scenario's modal answers.
std::mutex modalMutex;
std::vector<std::string> modalFailures;

void recordModalFailure(const char* message) {
  std::lock_guard<std::mutex> guard(modalMutex);
  modalFailures.emplace_back(message ? message : "");
}

void throwModalFailure() {
  std::lock_guard<std::mutex> guard(modalMutex);
  if (modalFailures.empty()) return;
  const std::string message = modalFailures.front();
  modalFailures.clear();
  throw ScenarioError("modal answer: " + message);
}

// The words as a scenario would write them.
std::string joinWords(const std::vector<Word>& words) {
  std::string text;
  for (const Word& word : words) {
    if (!text.empty()) text += ' ';
    text += word.quoted ? "\"" + word.text + "\"" : word.text;
  }
  return text;
}

}  // namespace

void ScenarioContext::report(bool ok, const std::string& what, const std::string& detail) {
  ++(ok ? tally.passed : tally.failed);
  out << where << ": " << (ok ? "ok: " : "FAILED: ") << what;
  if (!detail.empty()) out << (ok ? " (" + detail + ")" : ": " + detail);
  out << "\n";
}

ScenarioPlayer::ScenarioPlayer(std::ostream& out, std::string pluginFolder)
    : out_(out), pluginFolder_(std::move(pluginFolder)) {}

bool ScenarioPlayer::play(std::istream& text, const std::string& name, const std::filesystem::path& folder) {
  Win32ClearRecords();
  {
    std::lock_guard<std::mutex> guard(modalMutex);
    modalFailures.clear();
  }
  // Bad modal answers become errors of the line that met them, for this
  // scenario only.
  struct ModalFailuresRecorded {
    ModalFailuresRecorded() { Win32SetModalFailureHandler(recordModalFailure); }
    ~ModalFailuresRecorded() { Win32SetModalFailureHandler(nullptr); }
  } modalFailuresRecorded;
  ScenarioSession session(pluginFolder_);
  return play(session, text, name, folder);
}

bool ScenarioPlayer::play(ScenarioSession& session, std::istream& text, const std::string& name,
                          const std::filesystem::path& folder) {
  std::string line;
  int number = 0;
  while (std::getline(text, line)) {
    ++number;
    const std::string where = name + ":" + std::to_string(number);
    try {
      std::vector<Word> words = splitScenarioLine(line);
      if (words.empty()) continue;
      const Word verb = words.front();
      words.erase(words.begin());
      auto found = scenarioVerbs().find(verb.text);
      if (verb.quoted || found == scenarioVerbs().end()) throw ScenarioError("unknown verb \"" + verb.text + "\"");
      const std::string shown = joinWords(words);
      Words cursor(std::move(words));
      ScenarioContext context{session, cursor, out_, folder, where, shown, tally_};
      found->second(context);
      throwModalFailure();
    } catch (const std::exception& error) {
      out_ << where << ": error: " << error.what() << "\n";
      return false;
    }
  }
  return true;
}

int ScenarioPlayer::run(const std::vector<std::string>& files) {
  bool stopped = false;
  if (files.empty()) {
    out_ << "gridlark-sim run: no scenario file given\n";
    stopped = true;
  }
  for (const std::string& file : files) {
    std::ifstream text(file);
    if (!text) {
      out_ << file << ": error: cannot read the file\n";
      stopped = true;
      break;
    }
    if (!play(text, file, std::filesystem::path(file).parent_path())) {
      stopped = true;
      break;
    }
  }
  out_ << tally_.passed << " passed, " << tally_.failed << " failed\n";
  if (stopped) return 2;
  return tally_.failed > 0 ? 1 : 0;
}

}  // namespace sim
