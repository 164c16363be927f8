/*
 * Turns controller template JSON into ControllerTemplate objects. Text from a file or from the
 * caller is parsed into one picojson tree, and readTemplateObject walks it from the top level
 * down, handing each section to its own reader. The readers write straight into the template they
 * are given and report errors by throwing, so a failure can leave it partly filled.
 * loadControllerTemplates allows for that by reading each file into a fresh template and keeping
 * it only if no exception came.
 */
#include "midi/ControllerTemplateReader.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include <boost/filesystem/path.hpp>

#include "common/JsonText.h"
#include "common/ResourcePaths.h"
#include "framework/PathText.h"
#include "midi/GlobalMidiTrigger.h"
#include "midi/JsonAccess.h"

namespace gridlark {

namespace {

[[noreturn]] void throwParsingError() { throw std::runtime_error("parsing error"); }

picojson::value parseJson(const std::string& text) {
  picojson::value root;
  // Any text returned by parseJsonText counts as a failure, and its details are dropped in favour
  // of the fixed message.
  if (!parseJsonText(root, text).empty()) throwParsingError();
  return root;
}

std::string readWholeFile(const std::string& path) {
  // The path's own text: UTF-16 on Windows, where narrow text would be read in
  // the ANSI code page.
  std::ifstream file(vessaloft::pathFromUtf8(path).c_str());
  if (!file) throwParsingError();
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) throwParsingError();
  return text.str();
}

// Each message is [status, data 1, data 2]; further elements are not read.
void readInitMidiMessages(ControllerTemplate& controllerTemplate, const picojson::value& list) {
  for (const picojson::value& entry : getJsonArray(list)) {
    const picojson::array& bytes = getJsonArray(entry);
    // Checked before elements 0 to 2 are indexed; a shorter message rejects the whole template.
    if (bytes.size() < 3) throwWrongType();
    // Keeps the low eight bits, so 400 is stored as 144 and -1 as 255.
    const auto lowByte = [&bytes](size_t i) { return static_cast<uint8_t>(getJsonInt(bytes[i]) & 0xFF); };
    controllerTemplate.initMidiMessages.emplace_back(0, lowByte(0), lowByte(1), lowByte(2));
  }
}

void readLights(ControllerTemplate& controllerTemplate, const picojson::value& value) {
  const picojson::object& lights = getJsonObject(value);
  ControllerTemplate::Lights& target = controllerTemplate.lights;
  // An absent light is 0, and a fraction is cut off, so 12.7 becomes 12.
  const auto light = [&lights](const char* key) { return truncateJsonNumber(getJsonNumberOr(lights, key, 0)); };
  target.playing = light("playing");
  target.recording = light("recording");
  target.stopped = light("stopped");
  target.almostPlaying = light("almostPlaying");
  target.almostStopping = light("almostStopping");
  target.empty = light("empty");
}

// Action names are checked when a modifier is used, not here.
void readModifiers(ControllerTemplate& controllerTemplate, const picojson::value& list) {
  for (const picojson::value& value : getJsonArray(list)) {
    const picojson::object& entry = getJsonObject(value);
    const std::string& type = getJsonString(getNamedJsonMember(entry, "type"));
    const std::string& param = getJsonString(getNamedJsonMember(entry, "param"));
    const MidiKey key = MidiKey::fromInt(getJsonInt(getNamedJsonMember(entry, "midiKey")));
    // Creates the entry on the key's first use and finds it again later, so a "slot" and a "group"
    // entry for the same key merge into one modifier. A second entry of the same type overwrites
    // the first. An unknown type still leaves the key in the map, with no action set by that
    // entry.
    ControllerTemplate::Modifier& modifier = controllerTemplate.modifiers[key];
    if (type == "slot") {
      modifier.slotAction = param;
    } else if (type == "scene") {
      modifier.sceneAction = param;
    } else if (type == "group") {
      modifier.groupAction = param;
    }
  }
}

// Keeps the entries as a list in file order without looking for duplicates. Several keys may
// therefore name the same cell, and getSlotMidiKey then reports the first one.
void readSlotTriggers(ControllerTemplate& controllerTemplate, const picojson::value& list) {
  for (const picojson::value& value : getJsonArray(list)) {
    const picojson::object& entry = getJsonObject(value);
    SlotTriggerEntry trigger;
    trigger.row = getJsonInt(getRequiredJsonMember(entry, "row"));
    trigger.column = getJsonInt(getRequiredJsonMember(entry, "column"));
    trigger.midiKey = getJsonInt(getRequiredJsonMember(entry, "midiKey"));
    controllerTemplate.slotTriggers.push_back(trigger);
  }
}

// The target name is checked when the trigger fires, not here.
void readGlobalTriggers(ControllerTemplate& controllerTemplate, const picojson::value& list) {
  for (const picojson::value& value : getJsonArray(list)) {
    const picojson::object& entry = getJsonObject(value);
    auto trigger = std::make_shared<GlobalMidiTrigger>();
    trigger->midiKey = getJsonInt(getRequiredJsonMember(entry, "midiKey"));
    // The mode must be present and a string, but an unknown name is no error:
    // createMidiTriggerMode falls back to the absolute mode.
    trigger->mode = createMidiTriggerMode(getJsonString(getRequiredJsonMember(entry, "mode")));
    trigger->decrement = truncateJsonNumber(getJsonNumberOr(entry, "decrement", -1));
    trigger->increment = truncateJsonNumber(getJsonNumberOr(entry, "increment", -1));
    trigger->param = getJsonString(getRequiredJsonMember(entry, "param"));
    // std::move is only a cast, so the trigger can still be read for its key here; the pointer is
    // handed over by the assignment itself. A later entry for the same key replaces the earlier
    // trigger.
    controllerTemplate.globalTriggers[MidiKey::fromInt(trigger->midiKey)] = std::move(trigger);
  }
}

void readReaperCommands(ControllerTemplate& controllerTemplate, const picojson::value& list) {
  for (const picojson::value& value : getJsonArray(list)) {
    const picojson::object& entry = getJsonObject(value);
    // The id must be a JSON string; a bare number is a "wrong type" error even if it looks like a
    // valid id.
    const std::string& commandId = getJsonString(getNamedJsonMember(entry, "commandId"));
    const int key = getJsonInt(getNamedJsonMember(entry, "midiKey"));
    // When a key is listed twice, the last command wins, unlike the slot, scene and group lists,
    // whose lookups return the first match.
    controllerTemplate.reaperCommands[MidiKey::fromInt(key)] = commandId;
  }
}

void readMidiTriggers(ControllerTemplate& controllerTemplate, const picojson::value& value) {
  const picojson::object& triggers = getJsonObject(value);
  // Scroll keys stay packed ints, with -1 for no key, and are not turned into MidiKey here.
  const auto scrollKey = [&triggers](const char* key) { return truncateJsonNumber(getJsonNumberOr(triggers, key, -1)); };
  controllerTemplate.scrollLeftKey = scrollKey("scrollLeft");
  controllerTemplate.scrollRightKey = scrollKey("scrollRight");
  controllerTemplate.scrollUpKey = scrollKey("scrollUp");
  controllerTemplate.scrollDownKey = scrollKey("scrollDown");
  // An absent section is fine and leaves its list as it was, but one that is present must be well
  // formed, or the whole template is rejected. The same holds for the sections below.
  if (const picojson::value* scenes = findJsonMember(triggers, "scenes")) {
    readIndexedMidiKeys(controllerTemplate, *scenes, controllerTemplate.sceneTriggers);
  }
  if (const picojson::value* groups = findJsonMember(triggers, "groups")) {
    readIndexedMidiKeys(controllerTemplate, *groups, controllerTemplate.groupTriggers);
  }
  if (const picojson::value* slots = findJsonMember(triggers, "slots")) readSlotTriggers(controllerTemplate, *slots);
  if (const picojson::value* global = findJsonMember(triggers, "global")) {
    readGlobalTriggers(controllerTemplate, *global);
  }
  if (const picojson::value* reaper = findJsonMember(triggers, "reaper")) {
    readReaperCommands(controllerTemplate, *reaper);
  }
}

void readTemplateObject(ControllerTemplate& controllerTemplate, const picojson::value& root) {
  const picojson::object& top = getJsonObject(root);
  // The only top-level key that must be present; the others fall back to a default or are skipped.
  controllerTemplate.name = getJsonString(getRequiredJsonMember(top, "name"));
  // A flag that is present must be a JSON true or false: 1 or "true" raises an error instead of
  // being converted.
  controllerTemplate.visualFeedbackIsEnabled = getJsonBoolOr(top, "visualFeedbackIsEnabled", false);
  controllerTemplate.sendZeroVelocityNoteOns = getJsonBoolOr(top, "sendZeroVelocityNoteOns", false);
  controllerTemplate.triggersAreFixed = getJsonBoolOr(top, "triggersAreFixed", false);
  controllerTemplate.beatIndicationIsEnabled = getJsonBoolOr(top, "beatIndicationIsEnabled", false);
  controllerTemplate.emptySlotUntriggersGroup = getJsonBoolOr(top, "emptySlotUntriggersGroup", false);
  if (const picojson::value* messages = findJsonMember(top, "initMidiMessages")) {
    readInitMidiMessages(controllerTemplate, *messages);
  }
  if (const picojson::value* lights = findJsonMember(top, "lights")) readLights(controllerTemplate, *lights);
  if (const picojson::value* modifiers = findJsonMember(top, "modifiers")) {
    readModifiers(controllerTemplate, *modifiers);
  }
  if (const picojson::value* triggers = findJsonMember(top, "midiTriggers")) {
    readMidiTriggers(controllerTemplate, *triggers);
  }
}

}  // namespace

// The caller chooses the target list, which lets "scenes" and "groups" share this reader. Entries
// go in one by one, so those before a broken entry are already in the list when the exception
// leaves.
void readIndexedMidiKeys(ControllerTemplate&, const picojson::value& list, std::vector<IndexedTriggerEntry>& entries) {
  for (const picojson::value& value : getJsonArray(list)) {
    const picojson::object& entry = getJsonObject(value);
    IndexedTriggerEntry trigger;
    trigger.index = getJsonInt(getRequiredJsonMember(entry, "index"));
    trigger.midiKey = getJsonInt(getRequiredJsonMember(entry, "midiKey"));
    entries.push_back(trigger);
  }
}

void readControllerTemplateText(ControllerTemplate& controllerTemplate, const std::string& text,
                                const std::string& id) {
  // The id comes from the caller, not from the JSON, and is set first, so it is there even when
  // reading throws.
  controllerTemplate.id = id;
  // The parsed tree is a temporary that lives until this call returns. The readers hold references
  // into it while they work, so whatever the template keeps must be copied out.
  readTemplateObject(controllerTemplate, parseJson(text));
}

void readControllerTemplate(ControllerTemplate& controllerTemplate, const std::string& path, const std::string& id) {
  controllerTemplate.id = id;
  readTemplateObject(controllerTemplate, parseJson(readWholeFile(path)));
}

std::vector<ControllerTemplate> loadControllerTemplates() {
  std::vector<ControllerTemplate> templates;
  for (const boost::filesystem::path& path : listDataFiles("controllers")) {
    // Byte for byte: "pads.JSON" is not a template.
    if (vessaloft::utf8FromPath(path.extension()) != ".json") continue;
    // Declared inside the loop so that each file starts from the defaults; values left by a file
    // that failed halfway cannot reach the next template.
    ControllerTemplate controllerTemplate;
    try {
      // The file name without its extension becomes the id: "pads.json" gives "pads". The ids are
      // not compared here, so this loop does not filter out duplicates.
      readControllerTemplate(controllerTemplate, vessaloft::utf8FromPath(path),
                             vessaloft::utf8FromPath(path.stem()));
    } catch (const std::exception&) {
      // A broken file is left out; the others still load.
      continue;
    }
    templates.push_back(std::move(controllerTemplate));
  }
  return templates;
}

}  // namespace gridlark
