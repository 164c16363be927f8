// What a verb of a scenario line works with, and the table of verbs.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "sim/host/WindowInput.h"
#include "sim/scenario/ScenarioSession.h"
#include "sim/scenario/ScenarioWords.h"

namespace sim {

struct ScenarioTally {
  int passed = 0;
  int failed = 0;
  int skipped = 0;  // checks this platform cannot make
};

struct ScenarioContext {
  ScenarioSession& session;
  Words& words;  // after the verb
  std::ostream& out;
  std::filesystem::path folder;  // the scenario file's, for relative paths
  std::string where;             // "FILE:LINE"
  std::string line;              // the line's words after the verb, as written
  ScenarioTally& tally;

  // A path as the scenario wrote it: absolute, or relative to its folder.
  std::string path(const std::string& written) const;
  // A path for a file the session writes or made: absolute, or relative to
  // the session's own folder of files.
  std::string sessionPath(const std::string& written) const;
  // A path for a file the user keeps: absolute, or relative to the
  // session's output folder, whose folders are made here.
  std::string outputPath(const std::string& written) const;
  // Counts and prints one expect line: "FILE:LINE: ok: WHAT" or
  // "FILE:LINE: FAILED: WHAT: DETAIL".
  void report(bool ok, const std::string& what, const std::string& detail);
  // A check that cannot be made here: counted apart, neither passed nor failed.
  void skip(const std::string& what, const std::string& reason);
};

using ScenarioVerb = std::function<void(ScenarioContext&)>;

// Plays a line's words (its verb first) in the context's session, as
// ScenarioContext `at` would, and raises what the window system found wrong
// with the modal answers the line met. Throws for an error of the line.
void playLine(const ScenarioContext& at, std::vector<Word> words);

// Every verb by name; `expect` and `print` among them.
const std::map<std::string, ScenarioVerb>& scenarioVerbs();
// The checks of `expect` by the word after it, and those of `expect no`.
const std::map<std::string, ScenarioVerb>& scenarioChecks();
const std::map<std::string, ScenarioVerb>& scenarioAbsenceChecks();

class Plugin;

// A parameter given by index, or by its name when the word was quoted.
int paramIndex(Plugin& plugin, const Word& word);

void expectVerb(ScenarioContext& context);
void expectChunk(ScenarioContext& context);
// `expect pixel NAME X Y R G B [tolerance T]`: a pixel of the open window.
void expectPixel(ScenarioContext& context);
// `X Y RED GREEN BLUE [tolerance T]` of the window, after it painted.
void expectPixelIn(ScenarioContext& context, const WindowInput& window);
// The verbs of the plug-in's window: gui, click, drag, wheel, hover, key,
// screenshot.
void addWindowVerbs(std::map<std::string, ScenarioVerb>& verbs);
// `expect menu "ENTRY" [in "SUBMENU"] [checked] [greyed]` and
// `expect menu entries [in "SUBMENU"] "ENTRY" [checked] [greyed] ... [separator]`:
// the newest menu the plug-in showed.
void expectMenu(ScenarioContext& context);
void expectMenuEntries(ScenarioContext& context);
// `expect no menu "ENTRY" [in "SUBMENU"]`.
void expectNoMenuEntry(ScenarioContext& context);
// `expect grid NAME [rows R] [columns C]`, `expect scene NAME ROW [name "TEXT"]`,
// `expect group NAME COLUMN [name "TEXT"] [track TRACK|none | track number N]`: the grid as
// the instance's saved state describes it (ScenarioGridChecks.cpp).
void addGridChecks(std::map<std::string, ScenarioVerb>& checks);
// `expect window NAME [floating|fullscreen|docked] [width W] [height H]`
// (ScenarioWindowChecks.cpp).
void expectWindowSize(ScenarioContext& context);
// `drop NAME X Y FILE...`.
void addMenuVerbs(std::map<std::string, ScenarioVerb>& verbs);
void printVerb(ScenarioContext& context);
// `clear midi-out NAME`, `clear console`, `clear actions`.
void clearVerb(ScenarioContext& context);
// `say TEXT...`: a line of text in the output, such as a heading of the demo.
void sayVerb(ScenarioContext& context);
// The docker, the monitor and the arrange view (ScenarioWindowHosts.cpp).
void dockerVerb(ScenarioContext& context);
void monitorVerb(ScenarioContext& context);
void arrangeVerb(ScenarioContext& context);
// `expect docker|fullscreen|arrange|floating|shown ...`
void expectWindowHost(ScenarioContext& context, const std::string& kind);
// The named instance's window where the user sees it now: in its floating FX
// window, else on the monitor in full screen, else in the docker. The docker
// and the monitor show one plug-in window at a time, and that is the one a
// user can reach there. An error when none is shown.
WindowInput guiInput(ScenarioContext& context, const std::string& name);
// The instance's window in one place: `floating`, `fullscreen` or `docked`
// (the window the docker shows); an error when it is not shown there.
WindowInput windowShownIn(ScenarioContext& context, const std::string& name, const std::string& place);
// Whether the window is the instance's window shown full screen.
bool isShownFullScreen(ScenarioContext& context, const std::string& name, const WindowInput& window);

// What the window shows of a slot's play state, read from the slot's
// transport button (ScenarioSlotShows.cpp).
struct SlotShown {
  std::string state;    // one of slotShowsWords(); empty when unread
  std::string seen;     // what the button shows, such as "green play glyph"
  std::string problem;  // why it could not be read
};
// The words of `expect slot NAME ROW COL shows WHAT`.
const std::vector<std::string>& slotShowsWords();
// Slot (row, column), from 0, in the instance's window where the user sees
// it; an error when the window is not open.
SlotShown slotShownInWindow(ScenarioContext& context, const std::string& name, int row, int column);

// What a user's input or a `run` caused runs as REAPER's main thread would
// run it next (posted messages, due timers, control surfaces, the idle call
// of open plug-in windows); then one redraw period of the window system's
// clock passes, so that windows paint what became dirty, as their timers
// make them do between one input and the next.
void letMainThreadRun(ScenarioContext& context);

// `expect selection`, `expect ini`, `expect file-dialog` (ScenarioHostChecks.cpp).
void addHostChecks(std::map<std::string, ScenarioVerb>& checks);
// `expect transport|midi|tempo|take-name|midi-editor|config|recordings`
// (ScenarioRecording.cpp).
void addRecordingChecks(std::map<std::string, ScenarioVerb>& checks);
// `controller-template FILE`, `folders NAME`.
void addHostVerbs(std::map<std::string, ScenarioVerb>& verbs);

// The window system's redraw period passes: windows paint what is dirty.
void letWindowPaint();
// Text shown in the window (ScenarioTextChecks.cpp): `expect text`,
// `expect no text`, `print text`.
void expectText(ScenarioContext& context);
void expectNoText(ScenarioContext& context);
void printText(ScenarioContext& context);

// A value as the player prints it: up to 6 decimals, no trailing zeros.
std::string formatValue(double value);

}  // namespace sim
