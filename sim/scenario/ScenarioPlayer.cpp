/*
 * Plays scenario text against a simulated REAPER and turns the outcome into messages, a tally and
 * an exit status. run() hands each file to playFile(), whose stream goes to the play() that builds
 * a fresh session; that one calls the other play(), which splits the lines and sends each through
 * playLine() to the verb its first word names. Checks count into one tally that spans the files,
 * while errors travel as exceptions to the line loop, which prints them and ends the run. Bad
 * modal answers arrive by callback instead, so they wait in a locked list until the verb has
 * returned.
 */
#include "sim/scenario/ScenarioPlayer.h"

#include <fstream>
#include <mutex>

#include "sim/driver/Driver.h"
#include "sim/scenario/OutputFolder.h"
#include "sim/scenario/ScenarioError.h"

namespace sim {

namespace {

// What the window system found wrong with the scenario's modal answers.
std::mutex modalMutex;
// Kept at file level because the handler is a plain function with no context argument; modalMutex
// is held for each access.
std::vector<std::string> modalFailures;

void recordModalFailure(const char* message) {
  std::lock_guard<std::mutex> guard(modalMutex);
  // Building a std::string from a null pointer is undefined, so a null message is stored as an
  // empty one and still counts as a failure.
  modalFailures.emplace_back(message ? message : "");
}

// Tells only the first failure and drops the rest, so that they don't surface as the error of a
// later line. The message is copied before clear() destroys it.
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

// `words` must hold at least the verb, since front() of an empty vector is undefined; play() skips
// blank lines for that reason. The words cursor inside `at` is not used.
void playLine(const ScenarioContext& at, std::vector<Word> words) {
  const Word verb = words.front();
  words.erase(words.begin());
  auto found = scenarioVerbs().find(verb.text);
  // A quoted word is refused even when its text matches a verb.
  if (verb.quoted || found == scenarioVerbs().end()) throw ScenarioError("unknown verb \"" + verb.text + "\"");
  // Taken before the move below, which leaves `words` without its content.
  const std::string shown = joinWords(words);
  Words cursor(std::move(words));
  ScenarioContext context{at.session, cursor, at.out, at.folder, at.where, shown, at.tally};
  found->second(context);
  // Comes after the verb, so that a modal answer that went wrong while it ran becomes this line's
  // error.
  throwModalFailure();
}

// A failed check is counted and printed but throws nothing, so the lines after it still play.
void ScenarioContext::report(bool ok, const std::string& what, const std::string& detail) {
  ++(ok ? tally.passed : tally.failed);
  out << where << ": " << (ok ? "ok: " : "FAILED: ") << what;
  if (!detail.empty()) out << (ok ? " (" + detail + ")" : ": " + detail);
  out << "\n";
}

void ScenarioContext::skip(const std::string& what, const std::string& reason) {
  ++tally.skipped;
  out << where << ": skipped: " << what << " (" << reason << ")\n";
}

ScenarioPlayer::ScenarioPlayer(std::ostream& out, std::string pluginFolder)
    : ScenarioPlayer(out, out, std::move(pluginFolder)) {}

ScenarioPlayer::ScenarioPlayer(std::ostream& out, std::ostream& err, std::string pluginFolder)
    : out_(out), err_(err), pluginFolder_(std::move(pluginFolder)), output_(defaultOutputFolder()) {}

void ScenarioPlayer::error(const std::string& where, const std::string& message) {
  err_ << where << ": error: " << message << "\n";
}

bool ScenarioPlayer::play(std::istream& text, const std::string& name, const std::filesystem::path& folder) {
  // Records, scripts and monitors are not part of the session object, so a new session alone would
  // not reset them.
  Win32ClearRecords();
  Win32ClearScripts();
  // The one default monitor, whatever the previous scenario set.
  Win32SetMonitors(nullptr, 0);
  {
    std::lock_guard<std::mutex> guard(modalMutex);
    modalFailures.clear();
  }
  // Bad modal answers become errors of the line that met them, for this
  // scenario only.
  struct ModalFailuresRecorded {
    // Being declared before the session, this object is destroyed after it: the handler stays in
    // place while the session is torn down, and goes even when an exception leaves play().
    ModalFailuresRecorded() { Win32SetModalFailureHandler(recordModalFailure); }
    ~ModalFailuresRecorded() { Win32SetModalFailureHandler(nullptr); }
  } modalFailuresRecorded;
  ScenarioSession session(pluginFolder_);
  session.setOutput(output_);
  bool played = play(session, text, name, folder);
  // A scripted answer nothing took means the scenario did not go as written.
  const int unusedAnswers = Win32PendingScriptCount();
  // After an error or an interruption, answers are naturally left over, so they are reported only
  // when all lines were played.
  if (played && !interrupted() && unusedAnswers > 0) {
    error(name, std::to_string(unusedAnswers) +
                    (unusedAnswers == 1 ? " scripted answer (answer menu, box or file) was"
                                        : " scripted answers (answer menu, box or file) were") +
                    " never used: no menu, message box or file dialog came to take it");
    played = false;
  }
  // What REAPER would have taken badly fails the scenario, wherever it came.
  for (const std::string& failure : session.reaper().checks().failures()) {
    // Counted like a failed expect: the exit status becomes 1, but play() can still answer true
    // and the next file runs.
    ++tally_.failed;
    out_ << name << ": FAILED: REAPER check: " << failure << "\n";
  }
  // The session ends when this function returns, so its files are copied here, also after a line
  // that failed.
  if (keep_) keepFiles(session, name);
  wroteOutput_ = wroteOutput_ || session.wroteOutput();
  return played;
}

void ScenarioPlayer::keepFiles(const ScenarioSession& session, const std::string& name) {
  // Only the stem names the folder: "demo/loop.scn" is kept in OUTPUT/loop.
  const std::filesystem::path kept = output_ / std::filesystem::path(name).stem();
  std::error_code failed;
  std::filesystem::remove_all(kept, failed);
  std::filesystem::create_directories(kept, failed);
  if (!failed) {
    std::filesystem::copy(session.files(), kept, std::filesystem::copy_options::recursive, failed);
  }
  if (failed) {
    error(name, "cannot keep the session's files in " + kept.string() + ": " + failed.message());
  } else {
    out_ << name << ": kept the session's files in " << kept.string() << "\n";
    wroteOutput_ = true;
  }
}

// Leaves records, scripts and the modal handler as they are, which lets a caller go on with the
// same session. Line numbers start at 1 again with each call.
bool ScenarioPlayer::play(ScenarioSession& session, std::istream& text, const std::string& name,
                          const std::filesystem::path& folder) {
  std::string line;
  int number = 0;
  while (std::getline(text, line)) {
    ++number;
    const std::string where = name + ":" + std::to_string(number);
    if (interrupted()) {
      err_ << where << ": interrupted\n";
      return false;
    }
    try {
      std::vector<Word> words = splitScenarioLine(line);
      // Skipped before the count below, because playFile() uses linesPlayed_ to find files without
      // any scenario line.
      if (words.empty()) continue;
      ++linesPlayed_;
      // The context needs some Words to refer to; playLine() puts a cursor over the line's own
      // words in its place.
      Words none({});
      playLine(ScenarioContext{session, none, out_, folder, where, "", tally_}, std::move(words));
    } catch (const std::exception& failure) {
      error(where, failure.what());
      return false;
    }
  }
  return true;
}

bool ScenarioPlayer::playFile(const std::string& file) {
  std::error_code ignored;
  // Asked first, since on some platforms a folder opens as a stream without an error. A path that
  // does not exist answers false here and fails at the open below.
  if (std::filesystem::is_directory(file, ignored)) {
    error(file, "is a folder; name the scenario files in it (" + (std::filesystem::path(file) / "*.scn").string() + ")");
    return false;
  }
  std::ifstream text(file);
  if (!text) {
    error(file, "cannot read the file");
    return false;
  }
  // linesPlayed_ runs on across files, so only its growth tells whether this file held a line.
  const int before = linesPlayed_;
  if (!play(text, file, std::filesystem::path(file).parent_path())) return false;
  if (linesPlayed_ == before && !interrupted()) {
    error(file, "holds no scenario line (only blanks and comments)");
    return false;
  }
  return true;
}

// The first file that cannot be played to its end stops the list, but the closing tally is still
// printed.
int ScenarioPlayer::run(const std::vector<std::string>& files) {
  bool stopped = false;
  if (files.empty()) {
    err_ << "gridlark-sim run: no scenario file given\n";
    stopped = true;
  }
  for (const std::string& file : files) {
    if (!playFile(file)) {
      stopped = true;
      break;
    }
  }
  out_ << tally_.passed << " passed, " << tally_.failed << " failed";
  if (tally_.skipped > 0) out_ << ", " << tally_.skipped << " skipped";
  out_ << "\n";
  if (wroteOutput_) out_ << "Files kept in " << output_.string() << "\n";
  // The signal is tested first because an interruption also sets `stopped`. SIGINT, number 2,
  // gives 130. An error in turn outranks failed checks: a run with both answers 2.
  if (interrupted()) return 128 + *signal_;
  if (stopped) return 2;
  return tally_.failed > 0 ? 1 : 0;
}

}  // namespace sim
