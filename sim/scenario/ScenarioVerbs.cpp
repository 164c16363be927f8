// The verbs that build and drive a scenario's session.
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

#include "sim/driver/SystemCalls.h"
#include "sim/driver/Driver.h"
#include "sim/host/Plugin.h"
#include "sim/reaper/ActionModel.h"
#include "sim/reaper/ChunkComparison.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/TransportModel.h"
#include "sim/reaper/WaveFile.h"
#include "sim/scenario/ScenarioContext.h"
#include "sim/scenario/ScenarioError.h"
#include "sim/scenario/ScenarioRecording.h"

namespace sim {

namespace {

// Settings the line leaves out keep the defaults of ProjectSettings. The values are tested
// together once the whole line is read, and newProject runs last, so a line with a wrong word or a
// value of 0 or less throws before the session's project is replaced.
void projectVerb(ScenarioContext& c) {
  ProjectSettings settings;
  while (!c.words.done()) {
    if (c.words.accept("tempo")) {
      settings.tempo = c.words.number("tempo");
    } else if (c.words.accept("timesig")) {
      c.words.fraction("time signature", &settings.numerator, &settings.denominator);
    } else if (c.words.accept("samplerate")) {
      settings.sampleRate = c.words.number("sample rate");
    } else if (c.words.accept("block")) {
      settings.blockSize = c.words.integer("block size");
    } else if (c.words.accept("mainrate")) {
      settings.mainRate = c.words.number("main rate");
    } else {
      throw ScenarioError("unknown project setting \"" + c.words.peek().text + "\"");
    }
  }
  if (settings.tempo <= 0 || settings.sampleRate <= 0 || settings.blockSize <= 0 || settings.mainRate <= 0) {
    throw ScenarioError("project settings must be positive");
  }
  c.session.newProject(settings);
}

void markerVerb(ScenarioContext& c) {
  const double time = c.words.number("marker time");
  Project& project = *c.session.reaper().project(nullptr);
  double bpm = 0.0;
  // Reads the tempo in force at the marker's time as the starting value, so a marker that only
  // names a time signature keeps the tempo running there. With 120 in force, `timesig 3/4` alone
  // passes 120 on to addMarker.
  project.timeMap.getTimeSigAtTime(time, nullptr, nullptr, &bpm);
  // 0 over 0 goes to addMarker when the line gives no time signature, which keeps "not given"
  // apart from any signature written out.
  int numerator = 0;
  int denominator = 0;
  bool changes = false;
  while (!c.words.done()) {
    if (c.words.accept("tempo")) {
      bpm = c.words.number("tempo");
      if (bpm <= 0) throw ScenarioError("tempo must be positive");
    } else if (c.words.accept("timesig")) {
      c.words.fraction("time signature", &numerator, &denominator);
    } else {
      throw ScenarioError("unknown marker setting \"" + c.words.peek().text + "\"");
    }
    // Reached only after a known setting, since the unknown ones throw. It tells a marker that
    // changes something from a line that holds nothing but a time.
    changes = true;
  }
  if (!changes) throw ScenarioError("a marker needs a tempo or a time signature");
  if (time < 0) throw ScenarioError("marker time must not be negative");
  project.timeMap.addMarker(time, bpm, numerator, denominator);
}

void trackVerb(ScenarioContext& c) {
  const std::string name = c.words.text("track name");
  Reaper& reaper = c.session.reaper();
  MediaTrack* handle = reaper.addTrack(reaper.currentProject(), name);
  // The name is registered before the settings are read. Later verbs find the track through the
  // session by this name, while the settings below go through the Track object that the handle
  // leads to.
  c.session.nameTrack(name, handle);
  Track* track = reaper.track(handle);
  while (!c.words.done()) {
    if (c.words.accept("timebase")) {
      const std::string mode = c.words.text("timebase");
      if (mode != "time" && mode != "beats") throw ScenarioError("timebase is time or beats, not \"" + mode + "\"");
      // Beats is stored as 1 and time as 0. Here the result of set is tested, so a track that
      // refuses the value ends the line with an error.
      if (!track->info.set("C_BEATATTACHMODE", mode == "beats" ? 1 : 0)) {
        throw ScenarioError("track timebase is not available yet in the simulated REAPER");
      }
    } else if (c.words.accept("folder")) {
      track->info.set("I_FOLDERDEPTH", c.words.integer("folder depth"));
    } else if (c.words.accept("recinput")) {
      track->info.set("I_RECINPUT", c.words.integer("record input"));
    } else if (c.words.accept("recmode")) {
      track->info.set("I_RECMODE", c.words.integer("record mode"));
    } else if (c.words.accept("channels")) {
      track->info.set("I_NCHAN", c.words.integer("channel count"));
    } else if (c.words.accept("armed")) {
      track->info.set("I_RECARM", c.words.integer("record arm"));
    } else {
      throw ScenarioError("unknown track setting \"" + c.words.peek().text + "\"");
    }
  }
  // Comes after the loop, so that a single undo point follows the new track and all the settings
  // on its line.
  reaper.makeUndoPoint("Insert new track", undo_flags::kEverything);
}

std::string fileNameFor(const std::string& id) {
  std::string name;
  // The cast to unsigned char is needed because isalnum is undefined for negative values, which a
  // plain char can hold for bytes above 127. Letters, digits, hyphens and underscores stay and
  // every other byte turns into an underscore, so "lead 1.a" gives "lead_1_a.wav".
  for (char ch : id) name += std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_' ? ch : '_';
  return name + ".wav";
}

// Below the session's folder; "$PROJECT" starts the project's folder, where
// REAPER looks for the media files a chunk names without their folder.
std::filesystem::path waveFolderPath(ScenarioContext& c, const std::string& written) {
  const std::string project = "$PROJECT";
  // rfind with position 0 can match only at the very start, so this is a test for the prefix. What
  // follows the prefix is appended to the project's folder as it stands, separator included:
  // "$PROJECT/Media" gives the project folder followed by "/Media".
  if (written.rfind(project, 0) != 0) return c.session.files() / os::pathFromUtf8(written);
  return os::pathFromUtf8(c.session.reaper().folders().projectFolder() + written.substr(project.size()));
}

// Notes on and off in turn, all of them within the source (a long take as a
// player leaves it, for chunks as large as real ones).
void addEvenlySpreadNotes(MediaSource& source, int count) {
  // Dividing by count + 1 keeps the first event off the start and the last one off the end. A
  // source of 4 seconds with 3 events has a step of 1 and gets them at 1, 2 and 3 seconds. The
  // count is of events, not notes: 4 events make two notes, each an on followed by its off. With a
  // count of 0 the loop adds nothing.
  const double step = source.GetLength() / static_cast<double>(count + 1);
  for (int i = 0; i < count; ++i) {
    const auto status = static_cast<unsigned char>(i % 2 == 0 ? 0x90 : 0x80);
    source.addMidiEvent({static_cast<double>(i + 1) * step, {status, 60, 100}});
  }
}

// Works in three stages: read every word into locals, build a source of the wanted kind, then add
// the item and put the collected values on it. The settings may therefore stand in any order on
// the line, since nothing is derived from them before all are known.
void itemVerb(ScenarioContext& c) {
  const std::string id = c.words.text("item id");
  c.words.expect("on");
  MediaTrack* track = c.session.track(c.words.text("track name"));
  Reaper& reaper = c.session.reaper();
  Project& project = *reaper.projectOf(reaper.track(track));
  double position = 0.0;
  // A negative length means that none was given. A length written on the line must be above 0, so
  // the two cannot be confused.
  double length = -1.0;
  double rate = 1.0;
  std::string sourceKind;
  std::string sourceArgument;
  // The values wait in maps because the item and its take do not exist until addItem has run. They
  // are kept apart because one set belongs to the item and the other to its active take.
  std::map<std::string, double> itemValues;
  std::map<std::string, double> takeValues;
  std::string waveFolder;
  int midiEvents = 0;
  while (!c.words.done()) {
    if (c.words.accept("in")) {
      waveFolder = c.words.text("folder of the wave file");
    } else if (c.words.accept("at")) {
      position = c.words.number("position");
    } else if (c.words.accept("length")) {
      length = c.words.number("length");
      if (length <= 0) throw ScenarioError("item length must be positive");
    } else if (c.words.accept("source")) {
      sourceKind = c.words.text("source kind");
      if (sourceKind != "wave" && sourceKind != "midi" && sourceKind != "file") {
        throw ScenarioError("source is wave, midi or file, not \"" + sourceKind + "\"");
      }
      // Kept as text because its meaning depends on the kind: seconds for wave, beats for midi, a
      // path for file. It is turned into a number only in the branch that needs one.
      sourceArgument = c.words.text(sourceKind == "file" ? "source file" : "source length");
    } else if (c.words.accept("events")) {
      midiEvents = c.words.integer("number of MIDI events");
      if (midiEvents < 0) throw ScenarioError("the number of MIDI events must not be negative");
    } else if (c.words.accept("loop")) {
      itemValues["B_LOOPSRC"] = c.words.integer("loop") != 0;
    } else if (c.words.accept("mute")) {
      itemValues["B_MUTE"] = c.words.integer("mute") != 0;
    } else if (c.words.accept("color")) {
      // As REAPER stores a custom colour: the native value with its flag bit.
      const int red = c.words.byte("red");
      const int green = c.words.byte("green");
      const int blue = c.words.byte("blue");
      // Red takes the lowest byte, green the next, blue the third, and the flag sits just above
      // them. Red 255, green 128, blue 0 gives 255 + 32768 + 16777216 = 16810239, or 0x10080FF.
      itemValues["I_CUSTOMCOLOR"] = red | (green << 8) | (blue << 16) | 0x1000000;
    } else if (c.words.accept("startoffs")) {
      takeValues["D_STARTOFFS"] = c.words.number("start offset");
    } else if (c.words.accept("rate")) {
      rate = c.words.number("rate");
      if (rate <= 0) throw ScenarioError("rate must be positive");
      // The rate is stored twice: for the take itself, and in the local that converts between item
      // length and source length below. Without the setting the local stays 1 and no play rate is
      // set on the take.
      takeValues["D_PLAYRATE"] = rate;
    } else {
      throw ScenarioError("unknown item setting \"" + c.words.peek().text + "\"");
    }
  }
  // Without a source the item gets a wave just long enough to fill it. A take at rate 2 uses up
  // two seconds of source per second of item, so length 4 at rate 2 needs 8 seconds. The number is
  // put back into text so that the wave branch can parse it like one written on the line.
  if (sourceKind.empty()) {
    if (length < 0) throw ScenarioError("an item needs a length or a source");
    sourceKind = "wave";
    sourceArgument = std::to_string(length * rate);
  }

  std::unique_ptr<PCM_source> source;
  const double sampleRate = reaper.host().sampleRate();
  if (sourceKind == "wave") {
    const double seconds = parseNumber(sourceArgument, "source length");
    if (seconds <= 0) throw ScenarioError("source length must be positive");
    const std::filesystem::path folder = waveFolderPath(c, waveFolder);
    // A failure to create the folder is not reported here, because writing the file right after it
    // fails as well and gives the error with the file's name. A folder that already exists is no
    // error.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string file = os::utf8FromPath(folder / fileNameFor(id));
    if (!writeWaveFile(file, seconds, sampleRate, 2)) throw ScenarioError("cannot write " + file);
    // Takes the same seconds, channel count and sample rate as the file written above, so the
    // source in memory agrees with the file on disk.
    source = std::make_unique<MediaSource>("WAVE", seconds, file, 2, sampleRate);
  } else if (sourceKind == "midi") {
    const double beats = parseNumber(sourceArgument, "source length");
    if (beats <= 0) throw ScenarioError("source length must be positive");
    const TimeMap& map = project.timeMap;
    // A length in beats depends on the tempo where the item lies, so the end is found on the tempo
    // map and the start subtracted. At a steady 120 beats per minute, 4 beats from second 2 run
    // from beat 4 to beat 8, which is second 4, and the source lasts 2 seconds.
    source = midiSource(map.qnToTime(map.timeToQN(position) + beats) - position);
    addEvenlySpreadNotes(*static_cast<MediaSource*>(source.get()), midiEvents);
  } else {
    // An existing file is looked up through the scenario's own folder, unlike a generated wave,
    // which goes below the session's folder. Duration, channels and sample rate are read from the
    // file instead of being given on the line.
    const std::string file = c.path(sourceArgument);
    const std::optional<WaveInfo> wave = readWaveInfo(file);
    if (!wave) throw ScenarioError(file + " is not a WAV file that can be read");
    source = std::make_unique<MediaSource>("WAVE", wave->seconds(), file, wave->channels, wave->sampleRate);
  }
  // The kind has its default by now, so this also rejects a line with events and no source, which
  // has become a wave.
  if (midiEvents > 0 && sourceKind != "midi") throw ScenarioError("only a MIDI source holds events");
  // The reverse of the conversion above: a source of 8 seconds at rate 2 makes an item of 4. It
  // has to happen before the source is moved into addItem, after which the local pointer is null.
  if (length < 0) length = source->GetLength() / rate;

  MediaItem* handle = reaper.addItem(track, position, length, std::move(source));
  c.session.nameItem(id, handle);
  Item* item = reaper.item(handle);
  // Applied before the undo point, so that one point follows the item together with its settings
  // and those of its take.
  for (const auto& [name, value] : itemValues) item->info.set(name, value);
  for (const auto& [name, value] : takeValues) item->activeTake()->info.set(name, value);
  reaper.makeUndoPoint("Insert media items", undo_flags::kItems);
}

void deleteVerb(ScenarioContext& c) {
  Reaper& reaper = c.session.reaper();
  if (c.words.accept("item")) {
    MediaItem* item = itemWord(c);
    c.words.finish();
    reaper.deleteItem(item);
    reaper.makeUndoPoint("Remove items", undo_flags::kItems);
  } else if (c.words.accept("track")) {
    const std::string name = c.words.text("track name");
    c.words.finish();
    // The order matters. Editors on the track are closed while the track still exists, and the
    // name is forgotten last because both calls before that look the track up by it.
    c.session.closeEditorsOn(c.session.track(name));
    reaper.deleteTrack(c.session.track(name));
    c.session.forgetTrack(name);
    reaper.makeUndoPoint("Remove tracks", undo_flags::kEverything);
  } else {
    throw ScenarioError("delete item ID, delete item slot NAME ROW COL or delete track NAME");
  }
}

void unselectAllItems(Reaper& reaper) {
  for (Item* item : reaper.items(reaper.currentProject())) item->setSelected(false);
}

void selectVerb(ScenarioContext& c) {
  Reaper& reaper = c.session.reaper();
  if (c.words.accept("item")) {
    std::vector<MediaItem*> chosen;
    // At least one id is required. All ids are turned into handles before the old selection is
    // cleared, so the line is read to its end before anything changes.
    chosen.push_back(c.session.item(c.words.text("item id")));
    while (!c.words.done()) chosen.push_back(c.session.item(c.words.text("item id")));
    unselectAllItems(reaper);
    for (MediaItem* item : chosen) reaper.selectItem(item, true);
  } else if (c.words.accept("track")) {
    const std::string name = c.words.text("track name");
    c.words.finish();
    reaper.selectOnlyTrack(c.session.track(name));
  } else if (c.words.accept("none")) {
    c.words.finish();
    unselectAllItems(reaper);
    reaper.selectOnlyTrack(nullptr);
  } else {
    throw ScenarioError("select item ID..., select track NAME or select none");
  }
}

void fxVerb(ScenarioContext& c) {
  const std::string name = c.words.text("fx name");
  c.words.expect("on");
  MediaTrack* track = c.session.track(c.words.text("track name"));
  const std::string plugin = c.words.text("plug-in");
  const bool input = c.words.accept("input");
  c.words.finish();
  Reaper& reaper = c.session.reaper();
  const int index = reaper.addFx(track, plugin, input);
  // addFx returns a position in the chain, and the name is bound at once to the object found
  // there. The same input flag that chose the chain for addFx is not passed on here, as the index
  // alone identifies the entry.
  c.session.nameFx(name, track, reaper.fx(track, index));
  reaper.makeUndoPoint("Add FX", undo_flags::kEverything);
}

void removeVerb(ScenarioContext& c) {
  c.words.expect("fx");
  const std::string name = c.words.text("fx name");
  c.words.finish();
  // The editor is closed before its FX goes away. The name has to stay known until removeFx has
  // used it to find the track and the index, so forgetFx comes after that.
  c.session.closeEditor(name);
  c.session.reaper().removeFx(c.session.fxTrack(name), c.session.fxIndex(name));
  c.session.forgetFx(name);
  c.session.reaper().makeUndoPoint("Remove FX", undo_flags::kEverything);
}

}  // namespace

// A parameter given by index, or by its name when quoted.
int paramIndex(Plugin& plugin, const Word& word) {
  // Quoting decides the reading, so a parameter whose name is a number can still be reached by
  // name. The names are compared exactly, and the first match wins when several parameters share
  // one.
  if (word.quoted) {
    for (int i = 0; i < plugin.numParams(); ++i) {
      if (plugin.paramName(i) == word.text) return i;
    }
    throw ScenarioError("no parameter named \"" + word.text + "\"");
  }
  const double index = parseNumber(word.text, "parameter index");
  // Comparing with the truncated value rejects fractions: 2.5 is not 2. The upper bound is
  // exclusive, so a plug-in with 4 parameters takes 0 to 3.
  if (index != static_cast<int>(index) || index < 0 || index >= plugin.numParams()) {
    throw ScenarioError("parameter index " + word.text + " is out of range (" + std::to_string(plugin.numParams()) +
                        " parameters)");
  }
  return static_cast<int>(index);
}

namespace {

void setVerb(ScenarioContext& c) {
  Plugin& plugin = c.session.plugin(c.words.text("fx name"));
  const int index = paramIndex(plugin, c.words.take("parameter"));
  const double value = c.words.number("value");
  c.words.finish();
  // Both ends are allowed. The test is made on the double, before the value is narrowed to float
  // for the plug-in.
  if (value < 0.0 || value > 1.0) throw ScenarioError("a normalised value lies within 0..1");
  plugin.setParameter(index, static_cast<float>(value));
}

void actionVerb(ScenarioContext& c) {
  const std::string command = c.words.text("action");
  c.words.finish();
  ActionModel& actions = c.session.reaper().actions();
  const int id = actions.commandOf(command);
  // Two failures are kept apart: a command that has no id at all, and below it one that has an id
  // but that the simulation cannot perform. The second error lists the ids it can perform.
  if (id <= 0) throw ScenarioError("unknown action \"" + command + "\"");
  if (!actions.knows(id)) {
    std::string performed;
    // Each id brings its own comma and space, so the list runs straight on into the closing words
    // of the message.
    for (int known : actions.modelledCommands()) performed += std::to_string(known) + ", ";
    throw ScenarioError("the simulated REAPER does not perform action " + command + "; it performs " + performed +
                        "and the actions the plug-ins registered");
  }
  actions.run(id);
}

// Makes one verb out of any transport operation that takes only a project. The member pointer is
// captured by value because the returned verb outlives this call. The null project is the usual
// REAPER way to mean the current one.
ScenarioVerb transportVerb(void (TransportModel::*operation)(ReaProject*)) {
  return [operation](ScenarioContext& c) {
    c.words.finish();
    (c.session.reaper().transport().*operation)(nullptr);
  };
}

// The user's Stop is REAPER's action "Transport: Stop": the plug-ins' hooks
// see it before the transport stops.
void stopVerb(ScenarioContext& c) {
  c.words.finish();
  c.session.reaper().actions().run(ActionModel::kStop);
}

void cursorVerb(ScenarioContext& c) {
  const double time = c.words.number("time");
  c.words.finish();
  c.session.reaper().transport().setEditCursor(nullptr, time, true);
}

// One line lets at most this much simulated time pass, so that a slip such
// as `advance 1e9` ends with an error instead of running for hours.
constexpr double kMaxAdvanceSeconds = 600.0;

void requireBoundedAdvance(double seconds) {
  // Exactly 600 passes. Only the upper end is tested here, so a caller that must refuse zero or
  // negative times does that itself.
  if (seconds > kMaxAdvanceSeconds) {
    throw ScenarioError("one line advances at most " + formatValue(kMaxAdvanceSeconds) + " seconds, not " +
                        formatValue(seconds));
  }
}

void advanceToVerb(ScenarioContext& c) {
  const double time = c.words.number("time");
  c.words.finish();
  if (time < 0) throw ScenarioError("the play position is never negative: advance-to " + formatValue(time));
  TransportModel& transport = c.session.reaper().transport();
  // The limit applies to the distance from the present play position, not to the target. From
  // second 590, advance-to 1190 is a step of 600 and passes, while 1191 does not. A target behind
  // the play position gives a negative distance, which passes this test.
  requireBoundedAdvance(time - c.session.reaper().project(nullptr)->playback.playPosition);
  transport.advanceTo(time);
}

void advanceVerb(ScenarioContext& c) {
  const double seconds = c.words.number("seconds");
  c.words.finish();
  if (seconds < 0) throw ScenarioError("cannot advance by a negative time");
  requireBoundedAdvance(seconds);
  c.session.reaper().transport().advance(seconds);
}

void runVerb(ScenarioContext& c) {
  c.words.finish();
  letMainThreadRun(c);
}

void midiVerb(ScenarioContext& c) {
  MediaTrack* track = c.session.track(c.words.text("track name"));
  const int status = c.words.byte("status");
  const int data1 = c.words.byte("data 1");
  const int data2 = c.words.byte("data 2");
  int offset = 0;
  if (c.words.accept("offset")) offset = c.words.integer("sample offset");
  c.words.finish();
  if (status < 0x80) throw ScenarioError("a MIDI status byte is 128 or more");
  // Offsets count from 0, so with a block of 512 samples the last one allowed is 511.
  if (offset < 0 || offset >= c.session.reaper().host().blockSize()) {
    throw ScenarioError("a sample offset lies within the block");
  }
  c.session.reaper().transport().queueMidi(track, static_cast<uint8_t>(status), static_cast<uint8_t>(data1),
                                           static_cast<uint8_t>(data2), offset);
}

void audioVerb(ScenarioContext& c) {
  MediaTrack* track = c.session.track(c.words.text("track name"));
  InputSignal signal;
  if (c.words.accept("sine")) {
    signal.kind = InputSignal::kSine;
    signal.hz = c.words.number("frequency");
  } else if (c.words.accept("ramp")) {
    signal.kind = InputSignal::kRamp;
  } else if (c.words.accept("silence")) {
    signal.kind = InputSignal::kSilence;
  } else {
    throw ScenarioError("audio TRACK sine HZ, ramp or silence");
  }
  // The signal reaches the transport only after the line has proved complete, so extra words leave
  // the track's input as it was.
  c.words.finish();
  c.session.reaper().transport().setInput(track, signal);
}

// Each branch hands its answer to the Win32 layer through one of its script calls. A branch either
// returns through finish itself or falls through to the finish at the end, so extra words are
// refused in all cases.
void answerVerb(ScenarioContext& c) {
  if (c.words.accept("menu")) {
    if (c.words.accept("cancel")) {
      Win32ScriptMenuCancel();
      return c.words.finish();
    }
    // done is asked first so that peek is not called at the end of the line. A quoted word picks
    // the entry by its text; anything else is read as an index.
    if (!c.words.done() && c.words.peek().quoted) {
      Win32ScriptMenuChoiceByText(c.words.text("menu entry").c_str());
      return c.words.finish();
    }
    // The first index is required and each further one goes a level deeper, so `answer menu 2 0 1`
    // passes the path "2/0/1".
    std::string path = std::to_string(c.words.integer("menu index"));
    while (!c.words.done()) path += "/" + std::to_string(c.words.integer("menu index"));
    Win32ScriptMenuChoiceByPath(path.c_str());
  } else if (c.words.accept("box")) {
    static const std::map<std::string, int> buttons = {
        {"yes", IDYES}, {"no", IDNO}, {"ok", IDOK}, {"cancel", IDCANCEL}};
    const std::string button = c.words.text("button");
    auto it = buttons.find(button);
    if (it == buttons.end()) throw ScenarioError("answer box yes, no, ok or cancel, not \"" + button + "\"");
    Win32ScriptMessageBox(it->second);
  } else if (c.words.accept("file")) {
    Win32ScriptFile(c.sessionPath(c.words.text("file")).c_str());
  } else if (c.words.accept("wait")) {
    const double seconds = c.words.number("seconds");
    if (seconds <= 0) throw ScenarioError("answer wait takes a time above 0 seconds");
    // A wait inside a modal window falls under the same limit as the advance verbs.
    requireBoundedAdvance(seconds);
    Win32ScriptModalWait(seconds);
  } else if (c.words.accept("none")) {
    Win32ScriptModalUnanswered();
  } else {
    throw ScenarioError(
        "answer menu INDEX..., \"ENTRY\" or cancel, answer box BUTTON, answer file PATH, answer wait SECONDS or "
        "answer none");
  }
  c.words.finish();
}

// Looks up track and index by name on every call. The result is dereferenced without a test, so
// the name must belong to an FX that still exists.
Fx& namedFx(ScenarioContext& c, const std::string& name) {
  return *c.session.reaper().fx(c.session.fxTrack(name), c.session.fxIndex(name));
}

// A file saved in this session, or one kept beside the scenario file.
std::string fileToRead(ScenarioContext& c, const std::string& written) {
  const std::string file = c.sessionPath(written);
  // The session's copy wins, so a file saved earlier in the run hides one of the same name beside
  // the scenario. When neither exists the path beside the scenario is returned, and that is the
  // one the read error names.
  return std::filesystem::exists(os::pathFromUtf8(file)) ? file : c.path(written);
}

// The whole of a file named in UTF-8.
std::string readWholeFile(const std::string& file) {
  // Binary mode keeps Windows from translating line ends or stopping at a control character, which
  // would alter saved plug-in states. An empty file gives an empty string, not an error.
  std::ifstream in(os::pathFromUtf8(file), std::ios::binary);
  if (!in) throw ScenarioError("cannot read " + file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeWholeFile(const std::string& file, std::string_view bytes) {
  std::ofstream out(os::pathFromUtf8(file), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // One test is enough for the open and the write, because a stream that failed to open stays in
  // its failed state through write.
  if (!out) throw ScenarioError("cannot write " + file);
}

// `save chunk TRACK FILE`: the track's state chunk, as REAPER saves it in a
// project.
void saveChunk(ScenarioContext& c) {
  MediaTrack* track = c.session.track(c.words.text("track name"));
  const std::string file = c.sessionPath(c.words.text("file"));
  c.words.finish();
  writeWholeFile(file, c.session.reaper().trackChunk(track));
}

// `chunk TRACK FILE`: the track's state set from REAPER's chunk text in the
// file, as REAPER sets it when it opens a project.
void chunkVerb(ScenarioContext& c) {
  MediaTrack* track = c.session.track(c.words.text("track name"));
  const std::string file = fileToRead(c, c.words.text("chunk file"));
  c.words.finish();
  const std::string text = readWholeFile(file);
  std::string error;
  // The error text comes from the parser and knows nothing of the file, so the file's name is put
  // in front.
  if (!c.session.reaper().setTrackChunk(track, text, &error)) throw ScenarioError(file + ": " + error);
}

}  // namespace

// `expect chunk TRACK keeps FILE [except KEY...]`: the track's state chunk
// gives back every line of the chunk in FILE, in its order, with the same
// leading words (numbers as numbers); lines of the keys after `except` only
// need to stand in their place.
void expectChunk(ScenarioContext& c) {
  MediaTrack* track = c.session.track(c.words.text("track name"));
  if (!c.words.accept("keeps")) throw ScenarioError("expect chunk TRACK keeps FILE [except KEY...]");
  const std::string file = fileToRead(c, c.words.text("chunk file"));
  std::set<std::string> mayChange;
  if (c.words.accept("except")) {
    while (!c.words.done()) mayChange.insert(c.words.text("key"));
  }
  c.words.finish();
  // The file is the reference and the track's present chunk is what gets compared with it. The
  // check passes when nothing is lost. Otherwise it reports a failed check, with the lost lines
  // joined by bars, and does not throw as it does for a badly written line.
  const std::vector<std::string> lost =
      chunkLinesLost(readWholeFile(file), c.session.reaper().trackChunk(track), mayChange);
  std::string detail;
  for (const std::string& line : lost) detail += (detail.empty() ? "lost: " : " | ") + line;
  c.report(lost.empty(), c.line, detail);
}

namespace {

void saveVerb(ScenarioContext& c) {
  if (c.words.accept("chunk")) return saveChunk(c);
  const std::string name = c.words.text("fx name");
  const std::string file = c.sessionPath(c.words.text("file"));
  c.words.finish();
  const std::vector<uint8_t> state = namedFx(c, name).saveState(c.session.reaper().fullPluginState());
  // The view only points into `state`, which therefore has to stay alive until the write returns.
  // The explicit size lets zero bytes within the state through.
  writeWholeFile(file, std::string_view(reinterpret_cast<const char*>(state.data()), state.size()));
}

// A state saved in this session, or one kept beside the scenario file.
void loadVerb(ScenarioContext& c) {
  const std::string name = c.words.text("fx name");
  const std::string file = fileToRead(c, c.words.text("file"));
  c.words.finish();
  const std::string bytes = readWholeFile(file);
  const std::vector<uint8_t> state(bytes.begin(), bytes.end());
  if (!namedFx(c, name).loadState(state)) throw ScenarioError("the state in " + file + " does not load");
}

// `bypass NAME 0|1`: the user bypasses an FX (1) or enables it again (0).
void bypassVerb(ScenarioContext& c) {
  const std::string name = c.words.text("fx name");
  const double bypassed = c.words.number("0 or 1");
  c.words.finish();
  // The stored flag is the opposite of the word: 0 enables, and any other number bypasses.
  namedFx(c, name).enabled = bypassed == 0.0;
}

}  // namespace

namespace {

// A file as a scenario names it: as given when absolute, else below `base`.
std::filesystem::path resolvedIn(const std::filesystem::path& base, const std::string& written) {
  const std::filesystem::path given = os::pathFromUtf8(written);
  return given.is_absolute() ? given : base / given;
}

}  // namespace

std::string ScenarioContext::path(const std::string& written) const {
  return os::utf8FromPath(resolvedIn(folder, written));
}

std::string ScenarioContext::sessionPath(const std::string& written) const {
  return os::utf8FromPath(resolvedIn(session.files(), written));
}

// Meant for a path about to be written, unlike the two functions above, which only build a name.
// It creates the missing folders and tells the session that output was written, before the caller
// has opened the file.
std::string ScenarioContext::outputPath(const std::string& written) const {
  const std::filesystem::path file = resolvedIn(session.output(), written);
  std::filesystem::create_directories(file.parent_path());
  session.noteOutputWritten();
  return os::utf8FromPath(file);
}

const std::map<std::string, ScenarioVerb>& scenarioVerbs() {
  // Built once, on the first call, and shared by all later ones; C++ makes the initialisation of a
  // local static safe across threads. The lambda is there because the table needs further steps
  // after its initialiser list. Adding a verb takes one entry here, whose key is the word that
  // names it.
  static const std::map<std::string, ScenarioVerb> verbs = [] {
    std::map<std::string, ScenarioVerb> all = {
      {"project", projectVerb},
      {"marker", markerVerb},
      {"track", trackVerb},
      {"item", itemVerb},
      {"chunk", chunkVerb},
      {"delete", deleteVerb},
      {"select", selectVerb},
      {"fx", fxVerb},
      {"bypass", bypassVerb},
      {"remove", removeVerb},
      {"set", setVerb},
      {"action", actionVerb},
      {"play", transportVerb(&TransportModel::play)},
      {"stop", stopVerb},
      {"pause", transportVerb(&TransportModel::pause)},
      {"record", transportVerb(&TransportModel::record)},
      {"cursor", cursorVerb},
      {"advance-to", advanceToVerb},
      {"advance", advanceVerb},
      {"run", runVerb},
      {"midi", midiVerb},
      {"audio", audioVerb},
      {"answer", answerVerb},
      {"save", saveVerb},
      {"load", loadVerb},
      {"expect", expectVerb},
      {"print", printVerb},
      {"clear", clearVerb},
      {"say", sayVerb},
      {"config", configVerb},
      {"close", closeVerb},
      {"docker", dockerVerb},
      {"monitor", monitorVerb},
      {"arrange", arrangeVerb},
  };
    // These add their entries while the map can still be changed. After the lambda returns, it is
    // reachable only as const.
    addWindowVerbs(all);
    addMenuVerbs(all);
    addHostVerbs(all);
    return all;
  }();
  return verbs;
}

}  // namespace sim
