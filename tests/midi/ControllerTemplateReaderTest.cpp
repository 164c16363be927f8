/*
 * Reads controller templates from JSON text or a file and checks the result or the error. A full
 * template covers the members and how repeated keys are settled, and a template with just a name
 * covers the defaults. A table of bad texts then pins the exact message for each kind of mistake.
 * Most tests go through readText, which turns a string into a template, and the last two read from
 * a path.
 */
#include "midi/ControllerTemplateReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "midi/GlobalMidiTrigger.h"
#include "tests/CaseName.h"

namespace gridlark {
namespace {

// The id is passed in rather than read from the text, so templates made here have the id "pads".
// An exception from the reader goes on to the caller.
ControllerTemplate readText(const std::string& text) {
  ControllerTemplate controllerTemplate;
  readControllerTemplateText(controllerTemplate, text, "pads");
  return controllerTemplate;
}

// Turns the outcome into a string, so that the table below can compare it directly. A text
// accepted by mistake shows up as "no error" in the failure message.
std::string errorOf(const std::string& text) {
  try {
    readText(text);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

// Holds odd values on purpose: an unknown key, numbers outside a byte, a fraction, and keys used
// twice. The expectations below depend on them, so change both together.
constexpr const char* kFullTemplate = R"({
  "name": "Pads",
  "visualFeedbackIsEnabled": true,
  "sendZeroVelocityNoteOns": true,
  "triggersAreFixed": true,
  "beatIndicationIsEnabled": true,
  "emptySlotUntriggersGroup": true,
  "someFutureKey": [1, 2, 3],
  "initMidiMessages": [[176, 0, 300, 99], [144.9, -1, 127]],
  "lights": {"playing": 1, "recording": 2, "stopped": 3, "almostPlaying": 4, "almostStopping": 5},
  "modifiers": [
    {"type": "slot", "param": "record", "midiKey": 45000},
    {"type": "scene", "param": "trigger", "midiKey": 45000},
    {"type": "slot", "param": "clearAndKeepItem", "midiKey": 45000},
    {"type": "other", "param": "x", "midiKey": 45001}
  ],
  "midiTriggers": {
    "scrollLeft": 45100, "scrollDown": 45103,
    "scenes": [{"index": 0, "midiKey": 36964}, {"index": 1, "midiKey": 36965}],
    "groups": [{"index": -1, "midiKey": 36970}],
    "slots": [{"row": 0, "column": 1, "midiKey": 36900}, {"row": 0, "column": 1, "midiKey": 36901}],
    "global": [
      {"midiKey": 45319, "mode": "absolute", "param": "recordIfSlotEmptyMode"},
      {"midiKey": 45320, "mode": "relative-up", "param": "leftmostControlledColumn", "increment": 2},
      {"midiKey": 45320, "mode": "toggle", "param": "writeMode"}
    ],
    "reaper": [{"commandId": "40044", "midiKey": 45400}, {"commandId": "1013", "midiKey": 45400}]
  }
})";

TEST(ControllerTemplateReader, reads_every_member_of_a_full_template) {
  const ControllerTemplate t = readText(kFullTemplate);
  EXPECT_EQ(t.id, "pads");
  EXPECT_EQ(t.name, "Pads");
  EXPECT_TRUE(t.visualFeedbackIsEnabled && t.sendZeroVelocityNoteOns && t.triggersAreFixed);
  EXPECT_TRUE(t.beatIndicationIsEnabled && t.emptySlotUntriggersGroup);

  // Numbers are cut to their low 8 bits; a fourth element is not read.
  ASSERT_EQ(t.initMidiMessages.size(), 2u);
  // 300 - 256 = 44, and the trailing 99 is dropped.
  EXPECT_EQ(t.initMidiMessages[0], IMidiMsg(0, 176, 0, 44));
  // 144.9 loses its fraction and becomes 144; -1 has 255 as its low 8 bits.
  EXPECT_EQ(t.initMidiMessages[1], IMidiMsg(0, 144, 255, 127));

  EXPECT_EQ(t.lights.playing, 1);
  EXPECT_EQ(t.lights.almostStopping, 5);
  // "empty" is not in the text, so that light keeps its default of 0.
  EXPECT_EQ(t.lights.empty, 0);

  // One modifier per key, filled by several entries; a later entry of the
  // same type wins, and an unknown type still makes the key a modifier.
  const auto modifier = t.findModifier(MidiKey::fromInt(45000));
  ASSERT_TRUE(modifier);
  // The key has two slot entries, "record" and then "clearAndKeepItem". The scene entry between
  // them fills its own field and is not disturbed.
  EXPECT_EQ(modifier->slotAction, "clearAndKeepItem");
  EXPECT_EQ(modifier->sceneAction, "trigger");
  EXPECT_EQ(modifier->groupAction, "");
  const auto other = t.findModifier(MidiKey::fromInt(45001));
  ASSERT_TRUE(other);
  // Joining the three actions checks in one go that all of them are empty.
  EXPECT_EQ(other->slotAction + other->sceneAction + other->groupAction, "");

  EXPECT_EQ(t.scrollLeftKey, 45100);
  // -1 stands for a key that the template does not set.
  EXPECT_EQ(t.scrollRightKey, -1);
  EXPECT_EQ(t.scrollDownKey, 45103);

  EXPECT_EQ(t.getSceneMidiKey(1), 36965);
  // Here -1 is a real group index with a key of its own, while on the next line -1 is the answer
  // for a group without one.
  EXPECT_EQ(t.getGroupMidiKey(-1), 36970);
  EXPECT_EQ(t.getGroupMidiKey(0), -1);
  // The first entry of a position counts for lookups; both are kept.
  EXPECT_EQ(t.getSlotMidiKey(0, 1), 36900);
  EXPECT_EQ(t.slotTriggers.size(), 2u);

  const auto absolute = t.findGlobalTrigger(MidiKey::fromInt(45319));
  ASSERT_TRUE(absolute);
  EXPECT_EQ(absolute->param, "recordIfSlotEmptyMode");
  // This entry has no increment, and -1 records that.
  EXPECT_EQ(absolute->increment, -1);
  // The mode is held through a base pointer, so the cast tells which class the reader chose.
  EXPECT_TRUE(dynamic_cast<const AbsoluteMidiTriggerMode*>(absolute->mode.get()));
  // A later entry of the same key replaces the earlier one.
  const auto replaced = t.findGlobalTrigger(MidiKey::fromInt(45320));
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->param, "writeMode");
  EXPECT_TRUE(dynamic_cast<const ToggleMidiTriggerMode*>(replaced->mode.get()));
  EXPECT_EQ(replaced->midiKey, 45320);

  // Commands follow the same rule as global triggers: of two entries for key 45400, the later one
  // counts.
  EXPECT_EQ(t.findReaperCommand(MidiKey::fromInt(45400)), std::optional<std::string>("1013"));
  // A key that is not in the template gives an empty result, not an error.
  EXPECT_FALSE(t.findReaperCommand(MidiKey::fromInt(45401)));
  EXPECT_FALSE(t.findGlobalTrigger(MidiKey::fromInt(45401)));
}

// The name is the one member a template must have. This test pins what the others are when left
// out: flags off, lights 0, keys -1 and lists empty.
TEST(ControllerTemplateReader, a_template_with_only_a_name_has_every_default) {
  const ControllerTemplate t = readText(R"({"name": "X"})");
  EXPECT_EQ(t.name, "X");
  EXPECT_FALSE(t.visualFeedbackIsEnabled || t.sendZeroVelocityNoteOns || t.triggersAreFixed ||
               t.beatIndicationIsEnabled || t.emptySlotUntriggersGroup);
  EXPECT_EQ(t.lights.playing + t.lights.recording + t.lights.stopped + t.lights.empty, 0);
  EXPECT_EQ(t.scrollUpKey, -1);
  EXPECT_TRUE(t.slotTriggers.empty() && t.sceneTriggers.empty() && t.groupTriggers.empty());
  EXPECT_TRUE(t.initMidiMessages.empty() && t.globalTriggers.empty() && t.reaperCommands.empty());
  EXPECT_TRUE(t.modifiers.empty());
}

// Mode names are matched with their case, so "Toggle" is not "toggle" and falls back to absolute
// without an error. The second entry shows that a known name is still told apart.
TEST(ControllerTemplateReader, any_mode_but_the_three_names_is_absolute) {
  const ControllerTemplate t = readText(
      R"({"name": "X", "midiTriggers": {"global": [
           {"midiKey": 1, "mode": "Toggle", "param": "writeMode"},
           {"midiKey": 2, "mode": "relative-down", "param": "upmostControlledRow"}]}})");
  EXPECT_TRUE(dynamic_cast<const AbsoluteMidiTriggerMode*>(t.findGlobalTrigger(MidiKey::fromInt(1))->mode.get()));
  EXPECT_TRUE(
      dynamic_cast<const RelativeOneDirectionMidiTriggerMode*>(t.findGlobalTrigger(MidiKey::fromInt(2))->mode.get()));
}

// One rejected text: what names the case, text goes to the reader, and error is the exact message
// expected.
struct BadTemplate {
  const char* what;
  const char* text;
  const char* error;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// BadTemplate. The case names are made from what it prints.
void PrintTo(const BadTemplate& c, std::ostream* os) { *os << c.what; }

class BadTemplates : public testing::TestWithParam<BadTemplate> {};

TEST_P(BadTemplates, are_rejected_with_a_short_message) { EXPECT_EQ(errorOf(GetParam().text), GetParam().error); }

// Three messages occur. "parsing error" is for text that does not parse, including 1e999, which no
// double can hold. "missing key" is for a modifier without a type or a REAPER entry without a
// command. The rest give "wrong type", among them a missing name. The numbers 1e300 and -3e10 fit
// a double but not an int, so they fail there and not in the parser.
INSTANTIATE_TEST_SUITE_P(
    ControllerTemplateReader, BadTemplates,
    testing::Values(
        BadTemplate{"malformed", R"({"name": "X",)", "parsing error"},
        BadTemplate{"empty", "", "parsing error"},
        BadTemplate{"number beyond a double", R"({"name": "X", "lights": {"playing": 1e999}})", "parsing error"},
        BadTemplate{"not an object", R"(["name"])", "wrong type"},
        BadTemplate{"no name", R"({"visualFeedbackIsEnabled": true})", "wrong type"},
        BadTemplate{"numeric name", R"({"name": 5})", "wrong type"},
        BadTemplate{"number for a flag", R"({"name": "X", "visualFeedbackIsEnabled": 1})", "wrong type"},
        BadTemplate{"text for a light", R"({"name": "X", "lights": {"empty": "7"}})", "wrong type"},
        BadTemplate{"lights as a list", R"({"name": "X", "lights": [1]})", "wrong type"},
        BadTemplate{"short init message", R"({"name": "X", "initMidiMessages": [[176, 0]]})", "wrong type"},
        BadTemplate{"text in an init message", R"({"name": "X", "initMidiMessages": [[176, "0", 1]]})",
                    "wrong type"},
        BadTemplate{"triggers as a list", R"({"name": "X", "midiTriggers": []})", "wrong type"},
        BadTemplate{"text scroll key", R"({"name": "X", "midiTriggers": {"scrollUp": "1"}})", "wrong type"},
        BadTemplate{"scene entry not an object", R"({"name": "X", "midiTriggers": {"scenes": [5]}})", "wrong type"},
        BadTemplate{"group without key", R"({"name": "X", "midiTriggers": {"groups": [{"index": 0}]}})",
                    "wrong type"},
        BadTemplate{"slot without column", R"({"name": "X", "midiTriggers": {"slots": [{"row": 0, "midiKey": 1}]}})",
                    "wrong type"},
        BadTemplate{"global without mode",
                    R"({"name": "X", "midiTriggers": {"global": [{"midiKey": 1, "param": "writeMode"}]}})",
                    "wrong type"},
        BadTemplate{"global with a text increment",
                    R"({"name": "X", "midiTriggers": {"global": [{"midiKey": 1, "mode": "toggle",
                        "param": "writeMode", "increment": "1"}]}})",
                    "wrong type"},
        BadTemplate{"modifier without type", R"({"name": "X", "modifiers": [{"param": "record", "midiKey": 1}]})",
                    "missing key \"type\""},
        BadTemplate{"modifier with a numeric param",
                    R"({"name": "X", "modifiers": [{"type": "slot", "param": 1, "midiKey": 1}]})", "wrong type"},
        BadTemplate{"reaper without command",
                    R"({"name": "X", "midiTriggers": {"reaper": [{"midiKey": 1}]}})", "missing key \"commandId\""},
        BadTemplate{"numeric command id",
                    R"({"name": "X", "midiTriggers": {"reaper": [{"commandId": 40044, "midiKey": 1}]}})",
                    "wrong type"},
        // No int holds these: the file is refused rather than converted.
        BadTemplate{"huge key", R"({"name": "X", "midiTriggers": {"slots": [{"row": 0, "column": 0,
                        "midiKey": 1e300}]}})",
                    "wrong type"},
        BadTemplate{"huge light", R"({"name": "X", "lights": {"playing": -3e10}})", "wrong type"}),
    gridlark::cases::ByPrintedCase());

TEST(ControllerTemplateReader, a_file_that_cannot_be_opened_is_a_parsing_error) {
  ControllerTemplate t;
  // EXPECT_THROW checks the type but not the text. The inner block therefore compares the message
  // and throws the same exception on, so that the outer check still sees it.
  EXPECT_THROW(
      {
        try {
          readControllerTemplate(t, "/nonexistent/folder/pads.json", "pads");
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "parsing error");
          throw;
        }
      },
      std::runtime_error);
}

TEST(ControllerTemplateReader, reads_a_file_and_takes_the_given_id) {
  const std::string path = testing::TempDir() + "reader-test.json";
  // The stream is a temporary and is closed at the end of this statement, so the text is on disk
  // before the reader opens the file.
  std::ofstream(path) << R"({"name": "From file", "lights": {"empty": 9}})";
  ControllerTemplate t;
  readControllerTemplate(t, path, "reader-test");
  // Removed before the checks, so a failed expectation does not leave the file behind.
  std::remove(path.c_str());
  EXPECT_EQ(t.id, "reader-test");
  EXPECT_EQ(t.name, "From file");
  EXPECT_EQ(t.lights.empty, 9);
}

}  // namespace
}  // namespace gridlark
