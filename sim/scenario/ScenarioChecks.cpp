// `expect`: checks of what a user would see. One expect line counts once:
// it holds when every value it names holds.
#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "sim/driver/Driver.h"
#include "sim/host/Plugin.h"
#include "sim/reaper/ActionModel.h"
#include "sim/reaper/ItemChunk.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/StretchMarkers.h"
#include "sim/reaper/Track.h"
#include "sim/reaper/WaveFile.h"
#include "sim/scenario/ScenarioContext.h"
#include "sim/scenario/ScenarioError.h"
#include "sim/scenario/ScenarioRecording.h"

namespace sim {

namespace {

// The values one expect line compares, with what went wrong.
class Comparison {
 public:
  // Notes the actual value whether or not it matches, so that a line that holds can still tell
  // what it found. A difference equal to the tolerance passes, which makes a tolerance of 0 an
  // exact comparison.
  void number(const std::string& what, double expected, double actual, double tolerance) {
    seen(what + " " + formatValue(actual));
    if (std::fabs(expected - actual) > tolerance) {
      fail(what + " expected " + formatValue(expected) + ", actual " + formatValue(actual));
    }
  }
  // Gathers what was found, parted by commas; detail() shows it only while nothing has failed.
  void seen(const std::string& actual) { actuals_ += (actuals_.empty() ? "" : ", ") + actual; }
  // A single problem makes the whole line fail. Later ones are appended, so one report names them
  // all.
  void fail(const std::string& why) { problems_ += (problems_.empty() ? "" : "; ") + why; }
  bool ok() const { return problems_.empty(); }
  // What went wrong, or when all held, what was found.
  std::string detail() const { return ok() ? (actuals_.empty() ? "" : "actual " + actuals_) : problems_; }

 private:
  std::string actuals_;
  std::string problems_;
};

// A value the line asks for, kept until the whole line has been read. The name serves both to pick
// the actual value later and to label it in the report.
struct NumberCheck {
  std::string what;
  double expected;
};

// `pooled-with ID` and `unpooled-from ID`: whether two MIDI items share their
// events, as REAPER's pool does.
struct PoolCheck {
  // Kept as a handle and looked up only when compared, as the other item may be gone by then.
  MediaItem* other;
  // The outcome wanted: true for `pooled-with`, false for `unpooled-from`.
  bool shared;
};

// The item's "POOLEDEVTS" GUID as its chunk gives it; empty for no MIDI.
std::string midiPoolOf(Item& item) {
  const std::string chunk = renderItemChunk(item);
  // The text from the tag to the end of its line is returned, tag included. That does no harm,
  // since callers only compare two such texts or test for emptiness.
  const size_t at = chunk.find("POOLEDEVTS ");
  if (at == std::string::npos) return "";
  const size_t end = chunk.find('\n', at);
  return chunk.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The length of one sample in seconds, the usual tolerance for times: at 48000 Hz about 0.00002.
double oneSample(ScenarioContext& c) { return 1.0 / c.session.reaper().host().sampleRate(); }

// Works in two passes: the first reads the whole line and throws on a word it does not know, the
// second looks the item up and compares. A misspelt check thus stops the scenario as an error
// instead of counting as a failed check.
void expectItem(ScenarioContext& c) {
  const std::string id = c.words.text("item id");
  MediaItem* handle = c.session.itemHandle(id);
  std::vector<NumberCheck> checks;
  std::optional<std::string> onTrack;
  std::optional<std::string> takeName;
  std::optional<std::string> sourceType;
  std::vector<PoolCheck> poolChecks;
  bool gone = false;
  // Replaced by a `tolerance` word wherever it stands in the line, because comparing starts only
  // after the last word is read.
  double tolerance = oneSample(c);
  while (!c.words.done()) {
    const std::string key = c.words.text("check");
    if (key == "position" || key == "length" || key == "mute" || key == "startoffs" || key == "rate" ||
        key == "fadein" || key == "fadeout" || key == "loop" || key == "selected" || key == "source-length") {
      checks.push_back({key, c.words.number(key.c_str())});
    } else if (key == "on") {
      onTrack = c.words.text("track name");
    } else if (key == "name") {
      takeName = c.words.text("take name");
    } else if (key == "source") {
      sourceType = c.words.text("source type");
    } else if (key == "pooled-with" || key == "unpooled-from") {
      poolChecks.push_back({c.session.itemHandle(c.words.text("item id")), key == "pooled-with"});
    } else if (key == "gone") {
      gone = true;
    } else if (key == "tolerance") {
      tolerance = c.words.number("tolerance");
    } else {
      throw ScenarioError("unknown item check \"" + key + "\"");
    }
  }

  Comparison result;
  Reaper& reaper = c.session.reaper();
  Item* item = reaper.item(handle);
  // With `gone`, only the item's absence is judged; other checks on the same line are read but not
  // compared.
  if (gone) {
    if (item) result.fail("expected gone, actual still on a track");
  } else if (!item) {
    result.fail("item is gone");
  } else {
    // An item may have no active take. The take's values then count as 0, and a name check fails.
    Take* take = item->activeTake();
    for (const NumberCheck& check : checks) {
      double actual = 0.0;
      // The names must match those accepted in the first pass; one accepted there but not handled
      // here would be compared as 0.
      if (check.what == "position") actual = item->position();
      if (check.what == "length") actual = item->info.get("D_LENGTH");
      if (check.what == "mute") actual = item->info.get("B_MUTE");
      if (check.what == "startoffs") actual = take ? take->info.get("D_STARTOFFS") : 0.0;
      if (check.what == "rate") actual = take ? take->info.get("D_PLAYRATE") : 0.0;
      if (check.what == "fadein") actual = item->info.get("D_FADEINLEN");
      if (check.what == "fadeout") actual = item->info.get("D_FADEOUTLEN");
      if (check.what == "loop") actual = item->info.get("B_LOOPSRC");
      if (check.what == "selected") actual = item->selected() ? 1.0 : 0.0;
      if (check.what == "source-length") actual = take && take->source() ? take->source()->GetLength() : 0.0;
      // Flags are 0 or 1 and are compared exactly, even when the line sets a wide tolerance.
      const bool exact = check.what == "mute" || check.what == "loop" || check.what == "selected";
      result.number(check.what, check.expected, actual, exact ? 0.0 : tolerance);
    }
    if (takeName && (!take || take->name != *takeName)) {
      result.fail("name expected \"" + *takeName + "\", actual \"" + (take ? take->name : "no take") + "\"");
    }
    if (sourceType) {
      // REAPER's own source of that type: one a plug-in made lives only as
      // long as the plug-in's module, whatever type it reports.
      PCM_source* source = take ? take->source() : nullptr;
      const char* type = source ? source->GetType() : nullptr;
      // A source that is not the simulator's own gets a prefix, so "a plug-in's WAVE" does not
      // satisfy `source WAVE`. A missing source reads as "none", which a line can also ask for.
      const std::string actual = !source ? "none"
                                 : (isSimulatorSource(source) ? "" : "a plug-in's ") + std::string(type ? type : "");
      if (actual != *sourceType) result.fail("source expected " + *sourceType + ", actual " + actual);
    }
    for (const PoolCheck& check : poolChecks) {
      Item* other = reaper.item(check.other);
      const std::string pool = midiPoolOf(*item);
      // The pool text must be present as well as equal: two items without MIDI both give an empty
      // text and would otherwise seem pooled. If the other item is gone they are not pooled
      // either, so `unpooled-from` holds.
      const bool shared = other && !pool.empty() && pool == midiPoolOf(*other);
      if (shared != check.shared) result.fail(check.shared ? "the MIDI is not pooled" : "the MIDI is pooled");
    }
    // Compares the track objects and not their names, so two tracks with the same name are told
    // apart.
    if (onTrack && reaper.track(c.session.track(*onTrack)) != item->track) {
      result.fail("track expected " + *onTrack + ", actual \"" + item->track->name + "\"");
    }
  }
  // The one report for the line, made after all its values are compared, whichever branch was
  // taken.
  c.report(result.ok(), c.line, result.detail());
}

// Compares the state read from the window with the wanted one. When the window could not be read,
// that problem is the failure and nothing else is compared.
void compareShown(Comparison& result, const std::string& expected, const SlotShown& shown) {
  if (!shown.problem.empty()) return result.fail(shown.problem);
  result.seen("shows " + shown.state + ": " + shown.seen);
  if (shown.state != expected) {
    result.fail("shows expected " + expected + ", actual " + shown.state + ": " + shown.seen);
  }
}

// Checks a slot from up to three sides: the state number read for it, what the window shows, and
// the item it holds in the project. Like the item check, it reads the whole line before it
// compares anything.
void expectSlot(ScenarioContext& c) {
  const std::string name = c.words.text("fx name");
  Plugin& plugin = c.session.plugin(name);
  const int row = c.words.integer("row");
  const int column = c.words.integer("column");
  // Scenario lines count from 1 and the readers from 0, so row 1, column 1 is passed on as 0, 0
  // below.
  if (row < 1 || column < 1) throw ScenarioError("slot rows and columns count from 1");
  std::vector<NumberCheck> checks;
  std::optional<int> state;
  std::optional<std::string> shows;
  bool empty = false;
  while (!c.words.done()) {
    const std::string key = c.words.text("check");
    if (key == "state") {
      state = c.words.integer("state");
    } else if (key == "shows") {
      shows = c.words.text("what the slot shows");
      // Checked while reading, so a word that no slot can show is an error in the scenario and not
      // a failed check.
      const std::vector<std::string>& words = slotShowsWords();
      if (std::find(words.begin(), words.end(), *shows) == words.end()) {
        throw ScenarioError("a slot shows stopped, waiting, playing, recording or stopping, not \"" + *shows + "\"");
      }
    } else if (key == "empty") {
      empty = true;
    } else if (key == "item-position" || key == "item-length" || key == "item-mute" || key == "startoffs" ||
               key == "item-loop" || key == "source-length") {
      checks.push_back({key, c.words.number(key.c_str())});
    } else {
      throw ScenarioError("unknown slot check \"" + key + "\"");
    }
  }

  Comparison result;
  const std::optional<SlotView> slot = c.session.slots().read(plugin, row - 1, column - 1);
  if (!slot) {
    // No slots at all means the wrong plug-in was named, which is a scenario error. An instance
    // that has slots, but not this one, fails the check instead.
    if (c.session.slots().slots(plugin).empty()) {
      throw ScenarioError("slot checks need a Gridlark instance: \"" + name + "\" has no slot parameters");
    }
    result.fail("the instance has no slot " + std::to_string(row) + ", " + std::to_string(column));
  } else {
    if (state) result.seen("state " + std::to_string(slot->state));
    if (state && *state != slot->state) {
      result.fail("state expected " + std::to_string(*state) + ", actual " + std::to_string(slot->state));
    }
    // Needed only for `shows`; a line without that word does not look at the window.
    if (shows) compareShown(result, *shows, slotShownInWindow(c, name, row - 1, column - 1));
    Item* item = c.session.reaper().item(slot->item);
    // Without a known item, neither `empty` nor an item value can be judged. This has to come
    // first, or `empty` would hold merely because no item was found.
    if ((empty || !checks.empty()) && !slot->itemKnown) {
      result.fail("cannot tell which item the slot holds: the instance's saved state does not describe its slots");
    } else if (empty && item) result.fail("expected empty, actual holding an item at " + formatValue(item->position()));
    // One failure stands for all the item values asked for, as the loop below is skipped without
    // an item.
    if (slot->itemKnown && !checks.empty() && !item) result.fail("the slot holds no item");
    if (item) {
      Take* take = item->activeTake();
      for (const NumberCheck& check : checks) {
        double actual = 0.0;
        if (check.what == "item-position") actual = item->position();
        if (check.what == "item-length") actual = item->info.get("D_LENGTH");
        if (check.what == "item-mute") actual = item->info.get("B_MUTE");
        if (check.what == "startoffs") actual = take ? take->info.get("D_STARTOFFS") : 0.0;
        if (check.what == "item-loop") actual = item->info.get("B_LOOPSRC");
        if (check.what == "source-length") actual = take && take->source() ? take->source()->GetLength() : 0.0;
        // Mute and loop are flags and must match exactly; the other values are times and may be
        // off by one sample.
        result.number(check.what, check.expected, actual,
                      check.what == "item-mute" || check.what == "item-loop" ? 0.0 : oneSample(c));
      }
    }
  }
  c.report(result.ok(), c.line, result.detail());
}

// expect stretch-marker ITEM INDEX [position S] [srcpos S] [file-position S]:
// a stretch marker of the item's active take (from 1): its position in the
// item, its source position, and where in the media file its sound lies
// (the source position plus the start of any section the source is wrapped
// in).
void expectStretchMarker(ScenarioContext& c) {
  const std::string id = c.words.text("item id");
  MediaItem* handle = c.session.itemHandle(id);
  const int index = c.words.integer("marker index");
  std::vector<NumberCheck> checks;
  while (!c.words.done()) {
    const std::string key = c.words.text("check");
    if (key != "position" && key != "srcpos" && key != "file-position") {
      throw ScenarioError("unknown stretch marker check \"" + key + "\"");
    }
    checks.push_back({key, c.words.number(key.c_str())});
  }
  Comparison result;
  Item* item = c.session.reaper().item(handle);
  Take* take = item ? item->activeTake() : nullptr;
  // A missing item or take gives an empty list, so it ends in the same failure as an index out of
  // range: "the take has 0 stretch markers".
  const std::vector<StretchMarker> markers = take ? stretchMarkersOf(*take) : std::vector<StretchMarker>{};
  if (index < 1 || index > static_cast<int>(markers.size())) {
    result.fail("the take has " + std::to_string(markers.size()) + " stretch markers");
  } else {
    // Markers count from 1 in the scenario, so index 1 is markers[0].
    const StretchMarker& marker = markers[static_cast<size_t>(index - 1)];
    for (const NumberCheck& check : checks) {
      // Stands for `position`; the two other names replace it.
      double actual = marker.position;
      if (check.what == "srcpos") actual = marker.sourcePosition;
      if (check.what == "file-position") actual = fileSecondsOf(*take, marker);
      result.number(check.what, check.expected, actual, oneSample(c));
    }
  }
  c.report(result.ok(), c.line, result.detail());
}

// The C_LANEPLAYS values of the first lanes, as many as `expected` names
// ("0 1 0"), compared as words.
void checkLanePlays(Comparison& result, const Track& track, const std::string& expected) {
  std::istringstream words(expected);
  std::string actual;
  int lane = 0;
  // The expected words only set how many lanes are read; their values are not parsed. "0 1 0"
  // reads lanes 0, 1 and 2. More words than there are lanes leave the actual text shorter, so the
  // check fails.
  for (std::string word; words >> word && lane < LanePlays::kLanes; ++lane) {
    actual += (actual.empty() ? "" : " ") + std::to_string(track.lanePlays.get(lane));
  }
  result.seen("lane-plays \"" + actual + "\"");
  // Compared as one text, so the expected values must be parted by single spaces. Without the test
  // for lane 0, an expected text with no words in it could match the empty actual text.
  if (lane == 0 || actual != expected) {
    result.fail("lane-plays expected \"" + expected + "\", actual \"" + actual + "\"");
  }
}

// expect track NAME [items N] [armed N] [fx N] [input-fx N] [fx-window 0|1]
// [freemode N] [lane-plays "V..."]: the items on the track, its record arm,
// the sizes of its FX and input-FX chains, whether its FX chain window is
// shown, its item positioning (I_FREEMODE, as the arrange view shows it) and
// which of its fixed lanes play (C_LANEPLAYS of lanes 0, 1, ...).
void expectTrack(ScenarioContext& c) {
  const std::string name = c.words.text("track name");
  MediaTrack* track = c.session.track(name);
  Track* model = c.session.reaper().track(track);
  Comparison result;
  // A line with no check would compare nothing and so would hold.
  if (c.words.done()) throw ScenarioError("expect track needs a check");
  while (!c.words.done()) {
    const std::string key = c.words.text("check");
    if (key == "lane-plays") {
      checkLanePlays(result, *model, c.words.text("lane values"));
      // Lane values are already compared as text; the code below expects a single number.
      continue;
    }
    const double expected = c.words.number(key == "items" ? "item count" : key.c_str());
    double actual = 0.0;
    if (key == "items") {
      actual = static_cast<double>(c.session.itemsOn(track).size());
    } else if (key == "armed") {
      actual = model->info.get("I_RECARM");
    } else if (key == "recmode" || key == "selected") {
      // Both words share one branch, and the key picks the property.
      actual = model->info.get(key == "recmode" ? "I_RECMODE" : "I_SELECTED");
    } else if (key == "fx-window") {
      actual = model->chainWindowOpen ? 1.0 : 0.0;
    } else if (key == "height") {
      actual = model->info.get("I_HEIGHTOVERRIDE");
    } else if (key == "freemode") {
      actual = model->info.get("I_FREEMODE");
      // The track's property and what the arrange view shows are kept apart. A difference fails
      // the line even when the property has the expected value, since the user would still see the
      // old mode.
      if (model->timelineFreeMode != actual) {
        result.fail("the arrange view still shows free mode " + formatValue(model->timelineFreeMode) +
                    ": the timeline was not updated after the change");
      }
    } else if (key == "fx" || key == "input-fx") {
      // The argument selects the chain: true for the input FX, false for the track's own.
      actual = static_cast<double>(model->chain(key == "input-fx").size());
    } else {
      throw ScenarioError("unknown track check \"" + key + "\"");
    }
    // Counts, flags and modes are compared exactly, the height override included.
    result.number(key, expected, actual, 0.0);
  }
  c.report(result.ok(), c.line, result.detail());
}

// `expect tracks N`: the current project's track count.
void expectTrackCount(ScenarioContext& c) {
  const double expected = c.words.number("track count");
  c.words.finish();
  Reaper& reaper = c.session.reaper();
  Comparison result;
  // A null project stands for the current one.
  result.number("tracks", expected, static_cast<double>(reaper.project(nullptr)->tracks.size()), 0.0);
  c.report(result.ok(), c.line, result.detail());
}

// Within this, so that a value written with four decimals holds: 0.3333 for
// a third. Host values are floats, so the seventh digit never counts.
constexpr double kParamTolerance = 0.0001;

void expectParam(ScenarioContext& c) {
  Plugin& plugin = c.session.plugin(c.words.text("fx name"));
  const int index = paramIndex(plugin, c.words.take("parameter"));
  const double expected = c.words.number("value");
  c.words.finish();
  Comparison result;
  // Asks the plug-in itself for the value, so the check sees what a host would read now.
  result.number("value", expected, plugin.getParameter(index), kParamTolerance);
  c.report(result.ok(), c.line, result.detail());
}

// `expect undo "TITLE" once`: the newest point is TITLE, and it is the only
// point made since the previous undo check.
void expectUndo(ScenarioContext& c) {
  const std::string wanted = c.words.text("title");
  const bool once = c.words.accept("once");
  c.words.finish();
  const std::vector<std::string> titles = c.session.reaper().undo().titles();
  // Only titles added since the last undo check count: 7 titles with 5 checked give 2. The log can
  // have become shorter since then; with 3 titles and 5 checked, min() makes this 0 where an
  // unsigned 3 - 5 would wrap to a huge number.
  const size_t added = titles.size() - std::min(titles.size(), c.session.undoPointsChecked());
  // Moved on whether the check holds or not, so one failure does not carry over into the next undo
  // check.
  c.session.setUndoPointsChecked(titles.size());
  const std::string actual = titles.empty() ? "no undo point" : titles.back();
  // Only the newest title is compared; an older point with the wanted title does not count.
  const bool found = !titles.empty() && titles.back() == wanted;
  std::string detail = found ? "" : "expected \"" + wanted + "\", actual \"" + actual + "\"";
  // Reported besides a wrong title, so a line can show both problems at once.
  if (once && added != 1) {
    detail += (detail.empty() ? "" : "; ") + std::to_string(added) + " undo points since the previous undo check";
  }
  c.report(found && (!once || added == 1), c.line, detail);
}

// `expect no undo`: no undo point since the previous undo check.
void expectNoUndo(ScenarioContext& c) {
  c.words.finish();
  const std::vector<std::string> titles = c.session.reaper().undo().titles();
  const size_t added = titles.size() - std::min(titles.size(), c.session.undoPointsChecked());
  // Shares its mark with `expect undo`, so either check starts the count afresh for the next one.
  c.session.setUndoPointsChecked(titles.size());
  // back() is reached only when something was added, so the list is not empty there.
  c.report(added == 0, c.line, added == 0 ? "" : std::to_string(added) + " new, the newest \"" + titles.back() + "\"");
}

void expectConsole(ScenarioContext& c) {
  const std::string wanted = c.words.text("text");
  c.words.finish();
  const std::string actual = c.session.reaper().console();
  // The text may stand anywhere in the console's output, whose full content is shown on failure.
  const bool found = actual.find(wanted) != std::string::npos;
  c.report(found, c.line, found ? "" : "expected \"" + wanted + "\", actual \"" + actual + "\"");
}

// `expect box "TEXT" [caption "CAPTION"]`: a message box the plug-ins showed
// holds the text, under exactly that caption when one is given.
void expectBox(ScenarioContext& c) {
  const std::string wanted = c.words.text("text");
  std::optional<std::string> caption;
  if (c.words.accept("caption")) caption = c.words.text("caption");
  c.words.finish();
  bool found = false;
  std::string actual;
  for (const Win32MessageBoxRecord& box : Win32RecordedMessageBoxes()) {
    // Text and caption must belong to the same box; the text of one box and the caption of another
    // do not add up to a match.
    found = found || (box.text.find(wanted) != std::string::npos && (!caption || box.caption == *caption));
    actual += (actual.empty() ? "" : " | ") + box.text;
    // The quotes look unbalanced because the report puts its own pair round the whole: text A with
    // caption B comes out as "A" caption "B".
    if (caption) actual += "\" caption \"" + box.caption;
  }
  const std::string expected = caption ? wanted + "\" caption \"" + *caption : wanted;
  c.report(found, c.line, found ? "" : "expected \"" + expected + "\", actual \"" + actual + "\"");
}

// `expect midi-out` and, with `absent`, `expect no midi-out`.
void expectMidiOut(ScenarioContext& c, bool absent = false) {
  Plugin& plugin = c.session.plugin(c.words.text("fx name"));
  // The leading 0 only fills the first field, which the comparison below leaves out: a message
  // matches by its status and two data bytes.
  const MidiOut wanted{0, static_cast<uint8_t>(c.words.byte("status")), static_cast<uint8_t>(c.words.byte("data 1")),
                       static_cast<uint8_t>(c.words.byte("data 2"))};
  c.words.finish();
  const std::vector<MidiOut> sent = plugin.log().midiOut;
  int found = 0;
  for (const MidiOut& message : sent) {
    if (message.status == wanted.status && message.data1 == wanted.data1 && message.data2 == wanted.data2) ++found;
  }
  if (absent) {
    c.report(found == 0, c.line, found == 0 ? "" : "sent " + std::to_string(found) + " times");
  } else {
    // On failure, the number of messages tells a plug-in that sent nothing from one that sent
    // something else.
    c.report(found > 0, c.line, found > 0 ? "" : "not among the " + std::to_string(sent.size()) + " messages sent");
  }
}

// `expect action COMMAND` and, with `absent`, `expect no action COMMAND`:
// whether REAPER was asked to run the action (by the plug-ins or the
// scenario) since the session began or the actions were cleared.
void expectAction(ScenarioContext& c, bool absent = false) {
  const std::string command = c.words.text("action");
  c.words.finish();
  ActionModel& actions = c.session.reaper().actions();
  const int id = actions.commandOf(command);
  // Thrown for the absent form too, where a misspelt action would otherwise hold because it never
  // ran.
  if (id <= 0) throw ScenarioError("unknown action \"" + command + "\"");
  int runs = 0;
  // Actions are matched by command number, so it does not matter how the scenario line names the
  // action.
  for (const ActionRecord& record : actions.log()) runs += record.command == id ? 1 : 0;
  if (absent) {
    c.report(runs == 0, c.line, runs == 0 ? "" : "run " + std::to_string(runs) + " times");
  } else {
    c.report(runs > 0, c.line,
             runs > 0 ? "" : "not among the " + std::to_string(actions.log().size()) + " actions run");
  }
}

// Handles `expect no KIND` by looking KIND up in a table of its own, so a kind can be checked for
// absence only when it has an entry there.
void expectAbsent(ScenarioContext& c) {
  const std::string kind = c.words.text("what to expect absent");
  auto found = scenarioAbsenceChecks().find(kind);
  if (found == scenarioAbsenceChecks().end()) throw ScenarioError("unknown absence check \"" + kind + "\"");
  // The kind is already taken from the line, so the check goes on with the word after it.
  found->second(c);
}

void expectFile(ScenarioContext& c) {
  const std::string file = c.sessionPath(c.words.text("file"));
  std::optional<double> frames;
  std::optional<double> channels;
  while (!c.words.done()) {
    if (c.words.accept("frames")) {
      frames = c.words.number("frames");
    } else if (c.words.accept("channels")) {
      channels = c.words.number("channels");
    } else {
      throw ScenarioError("unknown file check \"" + c.words.peek().text + "\"");
    }
  }
  Comparison result;
  // Without `frames` or `channels`, existence is all that is checked, so the file need not be a
  // WAV file.
  if (!std::filesystem::exists(file)) {
    result.fail(file + " does not exist");
  } else if (frames || channels) {
    const std::optional<WaveInfo> wave = readWaveInfo(file);
    if (!wave) {
      result.fail(file + " is not a WAV file");
    } else {
      // Counts from the header, compared exactly; no sample is read.
      if (frames) result.number("frames", *frames, static_cast<double>(wave->frames), 0.0);
      if (channels) result.number("channels", *channels, wave->channels, 0.0);
    }
  }
  c.report(result.ok(), c.line, result.detail());
}

}  // namespace

// The checks of one family, each called with the word that named it.
void addChecks(std::map<std::string, ScenarioVerb>& checks, std::initializer_list<const char*> kinds,
               void (*family)(ScenarioContext&, const std::string&)) {
  for (const char* kind : kinds) {
    // The lambda keeps the bare pointer, so the names must outlive the table, as string literals
    // do. An entry already under the same name is replaced.
    checks[kind] = [family, kind](ScenarioContext& c) { family(c, kind); };
  }
}

// `expect error "PART" VERB WORDS...`: the line VERB WORDS... stops with an
// error whose message holds PART, and the run goes on. What the line did
// before its error stays done.
void expectError(ScenarioContext& c) {
  const std::string part = c.words.text("part of the error");
  // Takes the remaining words, so nothing of the inner line is left over for this one.
  std::vector<Word> line = c.words.rest();
  if (line.empty()) throw ScenarioError("expect error \"PART\" VERB ...: the line that stops with the error");
  // A quoted "expect" is not taken for the verb and goes on to playLine like other words.
  if (!line.front().quoted && line.front().text == "expect") {
    throw ScenarioError("expect error takes a line of another verb: an expect line counts once");
  }
  std::string error;
  try {
    playLine(c, std::move(line));
  } catch (const std::exception& stopped) {
    error = stopped.what();
  }
  // The error text stays empty when the line ran through, and that fails the check whatever PART
  // is.
  const bool holds = !error.empty() && error.find(part) != std::string::npos;
  c.report(holds, c.line, error.empty() ? "the line ran without an error" : "actual: " + error);
}

// The table behind `expect KIND`, built on the first call and shared afterwards. Other groups of
// checks add their entries to the map before it is returned, so an added name that is already in
// the list would take its place.
const std::map<std::string, ScenarioVerb>& scenarioChecks() {
  static const std::map<std::string, ScenarioVerb> checks = [] {
    std::map<std::string, ScenarioVerb> all = {
        {"item", expectItem},
        {"slot", expectSlot},
        {"track", expectTrack},
        {"chunk", expectChunk},
        {"stretch-marker", expectStretchMarker},
        {"tracks", expectTrackCount},
        {"param", expectParam},
        {"box", expectBox},
        {"console", expectConsole},
        {"undo", expectUndo},
        {"midi-out", [](ScenarioContext& c) { expectMidiOut(c); }},
        {"action", [](ScenarioContext& c) { expectAction(c); }},
        {"file", expectFile},
        {"pixel", expectPixel},
        {"menu", expectMenu},
        {"window", expectWindowSize},
        {"no", expectAbsent},
        {"text", expectText},
        {"error", expectError},
    };
    addChecks(all, {"docker", "fullscreen", "arrange", "floating", "shown"}, expectWindowHost);
    addRecordingChecks(all);
    addHostChecks(all);
    addGridChecks(all);
    return all;
  }();
  return checks;
}

// The table behind `expect no KIND`. The lambdas are needed where one function serves both forms:
// a table entry is called with the context alone, so they pass `absent` themselves.
const std::map<std::string, ScenarioVerb>& scenarioAbsenceChecks() {
  static const std::map<std::string, ScenarioVerb> checks = {
      {"midi-out", [](ScenarioContext& c) { expectMidiOut(c, true); }},
      {"action", [](ScenarioContext& c) { expectAction(c, true); }},
      {"box", expectNoBox},
      {"memory-source", expectNoMemorySource},
      {"menu", expectNoMenuEntry},
      {"undo", expectNoUndo},
      {"text", expectNoText},
  };
  return checks;
}

// Entry point of the `expect` verb: takes one word, finds its check and hands over the rest of the
// line. `no` is an entry like the others and leads on to the absence table.
void expectVerb(ScenarioContext& c) {
  const std::string kind = c.words.text("what to expect");
  auto found = scenarioChecks().find(kind);
  if (found == scenarioChecks().end()) throw ScenarioError("unknown check \"" + kind + "\"");
  found->second(c);
}

}  // namespace sim
