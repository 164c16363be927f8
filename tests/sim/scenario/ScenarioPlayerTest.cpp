/*
 * Tests the scenario scripts from the bottom up: splitting a line into words, finding a plug-in's
 * slot state in its chunk, and playing whole files. The player tests write a script to a temporary
 * folder, run it in a new player and compare the exit status and the printed lines. The status is
 * 0 when all checks hold, 1 when an expectation failed and 2 when an error stopped the run. Each
 * check prints one line, and the totals come last, so the expected indexes follow from the order
 * of the expect lines in a script.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/scenario/ScenarioError.h"
#include "sim/scenario/ScenarioPlayer.h"
#include "sim/scenario/ScenarioWords.h"
#include "sim/scenario/SlotReader.h"

namespace {

namespace fs = std::filesystem;

// Puts quoted words in angle brackets, so that a comparison also tells a quoted word from a bare
// one with the same text.
std::vector<std::string> texts(const std::vector<sim::Word>& words) {
  std::vector<std::string> result;
  for (const sim::Word& word : words) result.push_back(word.quoted ? "<" + word.text + ">" : word.text);
  return result;
}

TEST(ScenarioLineTest, WordsAreSplitByBlanksWithQuotedWordsAndComments) {
  // A # starts a comment only where a word could begin: it is plain text inside quotes and in the
  // middle of a word such as Clips#2. Within quotes a backslash lets a quote or another backslash
  // through. An empty pair of quotes still makes a word, while an empty line has none.
  const struct {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"fx W on \"Track 1\"\tGridlarkWorker # a comment", {"fx", "W", "on", "<Track 1>", "GridlarkWorker"}},
      {"set G \"Slot 1, 1 Trigger\" 1", {"set", "G", "<Slot 1, 1 Trigger>", "1"}},
      {"expect console \"say \\\"hi\\\" \\\\ \"", {"expect", "console", "<say \"hi\" \\ >"}},
      {"expect console \"#not a comment\"", {"expect", "console", "<#not a comment>"}},
      {"expect item Clips#2 gone #2 is a comment", {"expect", "item", "Clips#2", "gone"}},
      {"expect console \"\"", {"expect", "console", "<>"}},
      {"   # nothing but a comment", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(texts(sim::splitScenarioLine(c.line)), c.words) << c.line;
}

TEST(ScenarioLineTest, MalformedQuotesAreErrors) {
  // The first line never closes its quote; the second has a quote in the middle of a bare word.
  EXPECT_THROW(sim::splitScenarioLine("expect console \"open"), sim::ScenarioError);
  EXPECT_THROW(sim::splitScenarioLine("track a\"b"), sim::ScenarioError);
}

// Builds the stored form of a text: its length as four bytes, lowest first, and then the
// characters. A text of 300 characters starts with the bytes 44, 1, 0, 0, as 300 is 1 * 256 + 44.
std::vector<uint8_t> lengthAndText(const std::string& text) {
  const auto length = static_cast<uint32_t>(text.size());
  std::vector<uint8_t> bytes;
  bytes.reserve(4 + text.size());
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(length >> shift));
  for (char c : text) bytes.push_back(static_cast<uint8_t>(c));
  return bytes;
}

TEST(SlotStateTest, TheStateJsonIsFoundBehindItsLengthAnywhereInAChunk) {
  const std::string json = R"({"version":3,"slots":[{"row":0,"column":1,"take":"{A}"}]})";
  // The bytes in front put the length at an offset the search is not told, and those added behind
  // show that the text ends where its length says, not at the end of the chunk.
  std::vector<uint8_t> chunk = {0x74, 0x66, 0x66, 0x70, 0, 0, 1, 0};  // a header before the state
  const std::vector<uint8_t> state = lengthAndText(json);
  chunk.insert(chunk.end(), state.begin(), state.end());
  chunk.insert(chunk.end(), 16, 0);  // parameter values after it
  EXPECT_EQ(sim::findStateJson(chunk), json);

  // An empty string means that no state was found. Text that does not parse is passed over, and so
  // is the list on the next line, which is valid JSON but not an object.
  EXPECT_EQ(sim::findStateJson(lengthAndText("{not json}")), "");
  EXPECT_EQ(sim::findStateJson(lengthAndText("[1, 2]")), "");
  std::vector<uint8_t> cut = lengthAndText(json);
  // The length now promises one byte more than is left. The search has to reject it and not read
  // past the end.
  cut.resize(cut.size() - 1);
  EXPECT_EQ(sim::findStateJson(cut), "");
  EXPECT_EQ(sim::findStateJson({}), "");
}

// Gives each test a folder for its scripts and keeps the output of the latest run in out_, where
// lines() reads it.
class ScenarioPlayerTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folders.
  ScenarioPlayerTest() : folder_(fs::temp_directory_path() / ("gridlark-scenarios-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
  }
  ~ScenarioPlayerTest() override { fs::remove_all(folder_); }

  std::string write(const std::string& name, const std::string& text) {
    const fs::path path = folder_ / name;
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the path is returned. Writing the same name again replaces the old script.
    std::ofstream(path) << text;
    return path.string();
  }

  // Plays the files; answers the exit status, with the output in out_.
  int run(const std::vector<std::string>& files) {
    // Emptied first, so the lines of an earlier run in the same test cannot be mistaken for this
    // one's.
    out_.str("");
    sim::ScenarioPlayer player(out_, GRIDLARK_PLUGIN_DIR);
    return player.run(files);
  }

  std::vector<std::string> lines() const {
    std::vector<std::string> result;
    std::istringstream text(out_.str());
    for (std::string line; std::getline(text, line);) result.push_back(line);
    return result;
  }

  fs::path folder_;
  std::ostringstream out_;
};

TEST_F(ScenarioPlayerTest, ErrorsStopTheRunWithTheFileTheLineAndTheReason) {
  const struct {
    const char* script;
    int line;
    const char* message;
  } cases[] = {
      {"track A\nfrobnicate now\n", 2, "unknown verb \"frobnicate\""},
      {"\"play\"\n", 1, "unknown verb \"play\""},
      {"item X on Nowhere length 1\n", 1, "unknown track \"Nowhere\""},
      {"project tempo fast\n", 1, "tempo \"fast\" is not a decimal number"},
      {"project timesig 4-4\n", 1, "time signature \"4-4\" is not N/D"},
      {"project block 512 colour red\n", 1, "unknown project setting \"colour\""},
      {"# setup\n\ntrack A\nitem X on A\n", 4, "an item needs a length or a source"},
      {"track A\nitem X on A length 1 source tape 3\n", 2, "source is wave, midi or file"},
      {"marker 4\n", 1, "a marker needs a tempo or a time signature"},
      {"track A\ntrack A\n", 2, "track \"A\" exists already"},
      {"stop now\n", 1, "unexpected \"now\""},
      {"expect console \"open\n", 1, "unterminated quoted word"},
      {"expect item Ghost position 1\n", 1, "unknown item \"Ghost\""},
      {"action NoSuchThing\n", 1, "unknown action \"NoSuchThing\""},
      {"action 99999\n", 1, "the simulated REAPER does not perform action 99999; it performs 1016, 1068, 40029, 40030, 40044,"},
      {"track A\nmidi A 300 1 1\n", 2, "status \"300\" is not a byte"},
      {"track A\nfx F on A SimFixturePlug\nset F 99 0.5\n", 3, "parameter index 99 is out of range"},
      {"track A\nfx F on A SimFixturePlug\nexpect slot F 1 1 empty\n", 3, "has no slot parameters"},
      {"track A\nfx F on A NoSuchPlugIn\n", 2, "NoSuchPlugIn"},
      {"remove fx F\n", 1, "unknown fx \"F\""},
      {"gui F open\n", 1, "unknown fx \"F\""},
      {"track A\nfx F on A SimFixturePlug\ngui F open\n", 3, "has no editor"},
      {"track A\nfx F on A SimFixturePlug\nclick F 10 10\n", 3, "the window of \"F\" is not open"},
      {"track A\nfx F on A SimFixturePlug\nexpect pixel F 1 1 0 0 0\n", 3, "is not open"},
      {"track A\nfx G on A Gridlark\nexpect slot G 1 1 shows stopped\n", 3, "the window of \"G\" is not open"},
      {"track A\nfx G on A Gridlark\ngui G open\nexpect slot G 1 1 shows blinking\n", 4,
       "a slot shows stopped, waiting, playing, recording or stopping, not \"blinking\""},
      {"track A\nfx G on A Gridlark\ngui G open\nexpect slot G 1 1 shows\n", 4, "what the slot shows"},
      {"track A\nitem X on A length 1\ndelete item X\nselect item X\n", 4, "item \"X\" is gone"},
      {"track A\nexpect item A#0 gone\n", 2, "items on a track count from 1"},
      {"expect item B#1 gone\n", 1, "unknown track \"B\""},
      {"track A\nexpect track A items\n", 2, "item count"},
      {"clear everything\n", 1, "clear midi-out NAME, clear console or clear actions"},
      {"clear midi-out Nobody\n", 1, "unknown fx \"Nobody\""},
      {"expect no item A\n", 1, "unknown absence check \"item\""},
      {"expect error \"x\"\n", 1, "the line that stops with the error"},
      {"expect error \"x\" expect tracks 1\n", 1, "an expect line counts once"},
  };
  for (const auto& c : cases) {
    const std::string file = write("broken.scn", c.script);
    // The status is 2, which keeps a script that cannot go on apart from one whose expectations
    // failed.
    EXPECT_EQ(run({file}), 2) << c.script;
    const std::vector<std::string> printed = lines();
    // The next line counts back from the end, and with fewer than two lines the unsigned index
    // would wrap.
    ASSERT_GE(printed.size(), 2u) << c.script;
    const std::string& error = printed[printed.size() - 2];
    // Finding the text at position 0 means that the line starts with it: file, line number and the
    // word error.
    EXPECT_EQ(error.rfind(file + ":" + std::to_string(c.line) + ": error: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // The error is not counted as a failed check, so both totals stay at zero.
    EXPECT_EQ(printed.back(), "0 passed, 0 failed") << c.script;
  }
}

TEST_F(ScenarioPlayerTest, FailedExpectationsLetTheRunGoOnAndSetTheExitStatus) {
  const std::string file = write("items.scn",
                                 "track Bass\n"
                                 "track Keys\n"
                                 "item A on Bass at 2 length 1.5 mute 1 rate 2 startoffs 0.25\n"
                                 "expect item A position 2 length 1.5 mute 1 rate 2 startoffs 0.25 on Bass\n"
                                 "expect item A position 2.5 on Keys\n"
                                 "expect item A position 2.00001 tolerance 0.001\n"
                                 "delete item A\n"
                                 "expect item A gone\n");
  EXPECT_EQ(run({file}), 1);
  const std::vector<std::string> printed = lines();
  // Four expect lines and the totals; the verbs that set things up print nothing.
  ASSERT_EQ(printed.size(), 5u);
  EXPECT_EQ(printed[0],
            file + ":4: ok: item A position 2 length 1.5 mute 1 rate 2 startoffs 0.25 on Bass "
                   "(actual position 2, length 1.5, mute 1, rate 2, startoffs 0.25)");
  // Both mismatches appear in one line, and together they count as a single failure.
  EXPECT_EQ(printed[1], file + ":5: FAILED: item A position 2.5 on Keys: position expected 2.5, actual 2; "
                               "track expected Keys, actual \"Bass\"");
  EXPECT_EQ(printed[2].rfind(file + ":6: ok: ", 0), 0u);
  EXPECT_EQ(printed[3], file + ":8: ok: item A gone");
  EXPECT_EQ(printed[4], "3 passed, 1 failed");
}

// A recording's take plays the plug-in's in-memory copy until the recording
// is finished; from then on its source names the recorded file.
TEST_F(ScenarioPlayerTest, AnInMemorySourceIsFoundUntilTheRecordingIsFinished) {
  // A 4/4 measure at 120 bpm lasts 2 s, so the times 1.9, 2.5 and 4.3 lie around the measure
  // starts at 2 and 4 s. Track A is selected before the plug-in is told to use the selected track.
  // The same check stands before, during and after the recording.
  const std::string file = write("memory.scn",
                                 "project tempo 120 timesig 4/4 block 441\n"
                                 "track A recinput 1024\n"
                                 "track Host\n"
                                 "fx G on Host Gridlark\n"
                                 "run\n"
                                 "select track A\n"
                                 "set G \"Group 1 Use selected track\" 1\n"
                                 "run\n"
                                 "play\n"
                                 "expect no memory-source\n"
                                 "advance-to 1.9\n"
                                 "set G \"Slot 1, 1 Record\" 1\n"
                                 "advance-to 2.5\n"
                                 "expect no memory-source\n"
                                 "set G \"Slot 1, 1 Record\" 0\n"
                                 "advance-to 4.3\n"
                                 "expect no memory-source\n");
  // The failure is wanted: the check in the middle has to find the in-memory source, or the passes
  // on either side would prove nothing.
  EXPECT_EQ(run({file}), 1);
  const std::vector<std::string> printed = lines();
  ASSERT_EQ(printed.size(), 4u) << out_.str();
  EXPECT_EQ(printed[0], file + ":10: ok: no memory-source");
  EXPECT_EQ(printed[1], file + ":14: FAILED: no memory-source: an in-memory source in an item on \"A\" at 0");
  EXPECT_EQ(printed[2], file + ":17: ok: no memory-source");
  EXPECT_EQ(printed[3], "2 passed, 1 failed");
}

TEST_F(ScenarioPlayerTest, ParameterValuesHoldWithinATenThousandth) {
  // The value lies 0.000033 from 0.3333 and 0.000087 from 0.33342, both within 0.0001. It lies
  // 0.000133 from 0.3332 and 0.000107 from 0.33344, so these two fail. The limit is thus tried on
  // both sides of the value.
  const std::string file = write("third.scn",
                                 "track Keys\n"
                                 "fx F on Keys SimFixturePlug\n"
                                 "set F \"Gain\" 0.333333333\n"
                                 "expect param F 0 0.3333\n"
                                 "expect param F 0 0.33342\n"
                                 "expect param F 0 0.3332\n"
                                 "expect param F 0 0.33344\n");
  EXPECT_EQ(run({file}), 1);
  EXPECT_EQ(lines().back(), "2 passed, 2 failed") << out_.str();
}

TEST_F(ScenarioPlayerTest, AnExpectedErrorIsACheckAndTheRunGoesOn) {
  const std::string file = write("errors.scn",
                                 "track A\n"
                                 "expect error \"unknown track\" item X on B length 1\n"
                                 "expect error \"unknown track\" item X on A length 1\n"
                                 "expect error \"a marker\" delete track B\n"
                                 "expect track A items 1\n");
  EXPECT_EQ(run({file}), 1);
  const std::vector<std::string> printed = lines();
  ASSERT_EQ(printed.size(), 5u) << out_.str();
  EXPECT_EQ(printed[0], file + ":2: ok: error \"unknown track\" item X on B length 1 (actual: unknown track \"B\")");
  EXPECT_EQ(printed[1], file + ":3: FAILED: error \"unknown track\" item X on A length 1: the line ran without an error");
  EXPECT_EQ(printed[2], file + ":4: FAILED: error \"a marker\" delete track B: actual: unknown track \"B\"");
  EXPECT_EQ(printed[4], "2 passed, 2 failed");
}

TEST_F(ScenarioPlayerTest, ItemsAreFoundByTheirPlaceOnTheTrackAndCounted) {
  // The later item is added first, so a count in order of creation would give the wrong answers.
  // Bass#1 is the item at 1 s and Bass#2 the one at 4 s. Once Early is deleted, Late moves up to
  // be Bass#1. A place beyond the last item counts as gone.
  const std::string file = write("places.scn",
                                 "track Bass\n"
                                 "item Late on Bass at 4 length 1\n"
                                 "item Early on Bass at 1 length 2\n"
                                 "expect track Bass items 2\n"
                                 "expect item Bass#1 position 1 length 2\n"
                                 "expect item Bass#2 position 4\n"
                                 "expect item Bass#3 gone\n"
                                 "delete item Early\n"
                                 "expect item Bass#1 position 4\n"
                                 "expect track Bass items 2\n");
  EXPECT_EQ(run({file}), 1);
  const std::vector<std::string> printed = lines();
  ASSERT_EQ(printed.size(), 7u) << out_.str();
  // One item is left after the deletion, so this repeat of the first count has to fail and name
  // the actual number.
  EXPECT_EQ(printed[5], file + ":10: FAILED: track Bass items 2: items expected 2, actual 1");
  EXPECT_EQ(printed[6], "5 passed, 1 failed");
}

TEST_F(ScenarioPlayerTest, EveryFileRunsInAFreshSessionAndTheCountsAddUp) {
  const std::string first = write("first.scn",
                                  "track A\n"
                                  "item X on A length 2 source midi 8\n"
                                  "expect item X length 2\n");
  // The same names again: nothing of the first file is left.
  const std::string second = write("second.scn",
                                   "project tempo 60 samplerate 48000\n"
                                   "track A\n"
                                   "item X on A at 1 source midi 2\n"
                                   "expect item X length 2 tolerance 0.000001\n");
  // One check in each file, added up in a single line of totals.
  EXPECT_EQ(run({first, second}), 0);
  EXPECT_EQ(lines().back(), "2 passed, 0 failed");
  // A file that cannot be opened is an error with status 2, and the totals are still printed.
  EXPECT_EQ(run({(folder_ / "nowhere.scn").string()}), 2);
  EXPECT_EQ(lines().back(), "0 passed, 0 failed");
}

TEST_F(ScenarioPlayerTest, TransportVerbsDriveTheSimulatedTransport) {
  // Playback starts from the cursor at 0.5 and runs to 1.5. The advance that follows has to end
  // even though the paused position stands still. The action works on the items selected just
  // before it, and item A no longer exists afterwards.
  const std::string file = write("transport.scn",
                                 "project tempo 120 block 441 mainrate 20\n"
                                 "track Keys\n"
                                 "fx F on Keys SimFixturePlug\n"
                                 "set F \"Gain\" 0.25\n"
                                 "expect param F 0 0.25\n"
                                 "item A on Keys at 0 length 1\n"
                                 "item B on Keys at 3 length 1\n"
                                 "cursor 0.5\n"
                                 "play\n"
                                 "advance-to 1.5\n"
                                 "pause\n"
                                 "advance 10\n"
                                 "select item A B\n"
                                 "action 40362\n"
                                 "expect item A gone\n"
                                 "stop\n"
                                 "run\n");
  // The output is attached because a status other than 0 alone would not say which line went
  // wrong.
  EXPECT_EQ(run({file}), 0) << out_.str();
  EXPECT_EQ(lines().back(), "2 passed, 0 failed");
}

TEST_F(ScenarioPlayerTest, LogsCanBeCheckedForWhatWasNotSentAndCleared) {
  const std::string file = write("logs.scn",
                                 "track Keys\n"
                                 "fx W on Keys GridlarkWorker\n"
                                 "midi Keys 144 60 100\n"
                                 "advance 0.1\n"
                                 "expect midi-out W 144 60 100\n"
                                 "expect no midi-out W 144 61 100\n"
                                 "expect no midi-out W 144 60 100\n"
                                 "clear midi-out W\n"
                                 "expect no midi-out W 144 60 100\n"
                                 "item A on Keys at 0 length 1\n"
                                 "select item A\n"
                                 "action 40362\n"
                                 "expect action 40362\n"
                                 "expect no action 40290\n"
                                 "expect action 40290\n"
                                 "clear actions\n"
                                 "clear console\n"
                                 "expect no action 40362\n"
                                 "expect no action NoSuchAction\n");
  // Two checks fail as well, but the error on the last line decides the status.
  EXPECT_EQ(run({file}), 2);
  const std::vector<std::string> printed = lines();
  ASSERT_EQ(printed.size(), 10u) << out_.str();
  EXPECT_EQ(printed[2], file + ":7: FAILED: no midi-out W 144 60 100: sent 1 times");
  EXPECT_EQ(printed[3], file + ":9: ok: no midi-out W 144 60 100");
  EXPECT_EQ(printed[6], file + ":15: FAILED: action 40290: not among the 1 actions run");
  EXPECT_EQ(printed[7], file + ":18: ok: no action 40362");
  // An unknown action name is an error even where its absence is checked. Otherwise a misspelt
  // name would pass as an action that never ran.
  EXPECT_NE(printed[8].find(":19: error: unknown action \"NoSuchAction\""), std::string::npos);
  // Eight checks ran before the error, which itself adds to neither total.
  EXPECT_EQ(printed[9], "6 passed, 2 failed");
}

}  // namespace
