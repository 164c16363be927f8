// gridlark-sim as a process: Ctrl-C in the middle of a run whose output goes
// to a file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Opens the file afresh on each call, so a caller that polls sees what has been written by then. A
// file that cannot be opened gives an empty string, which the wait for the child below takes as
// not started yet.
std::string contents(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The session folders a process with this id left in the temporary folder.
int sessionFoldersOf(pid_t pid) {
  // The closing dash matters: without it process 12 would also count the folders of process 123.
  const std::string prefix = "gridlark-sim-" + std::to_string(pid) + "-";
  int found = 0;
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path())) {
    found += entry.path().filename().string().starts_with(prefix) ? 1 : 0;
  }
  return found;
}

TEST(InterruptedRun, KeepsWhatItPrintedAndLeavesNoSessionFolder) {
  const fs::path folder = fs::temp_directory_path() / ("sim-cli-interrupted-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path scenario = folder / "long.scn";
  {
    std::ofstream text(scenario);
    text << "track T\nexpect tracks 1\nexpect tracks 2\nsay started\n";
    // 100000 steps of 0.05 advance 5000 in all, so that plenty of lines are still to run when the
    // signal arrives.
    for (int line = 0; line < 100000; ++line) text << "advance 0.05\n";
  }
  const fs::path out = folder / "out.txt";
  const fs::path err = folder / "err.txt";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string binary = GRIDLARK_SIM_BINARY;
  std::vector<std::string> words = {binary, "run", "--plugins", GRIDLARK_PLUGIN_DIR, scenario.string()};
  std::vector<char*> argv;
  // The pointers lead into the strings of words, which must stay unchanged until the spawn has
  // happened. The list ends with a null pointer, as posix_spawn requires.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, binary.c_str(), &files, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&files);

  // Interrupted once it is well under way.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Passing the deadline merely ends the wait. The child is still interrupted and reaped below,
  // and the checks on its output then report what was missing.
  while (contents(out).find("started") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(child, SIGINT);
  int status = 0;
  // Reaping the child first means that its output files and folders are final when they are
  // examined.
  waitpid(child, &status, 0);

  // The process has to exit by itself after the signal. Its code is 128 plus the signal's number,
  // and SIGINT is 2, hence 130.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 130);
  const std::string printed = contents(out);
  EXPECT_THAT(printed, HasSubstr("long.scn:2: ok: tracks 1"));
  EXPECT_THAT(printed, HasSubstr("long.scn:3: FAILED: tracks 2"));
  EXPECT_THAT(printed, HasSubstr("started\n"));
  EXPECT_THAT(printed, HasSubstr("1 passed, 1 failed\n"));
  EXPECT_THAT(contents(err), HasSubstr(": interrupted"));
  EXPECT_EQ(sessionFoldersOf(child), 0);
  fs::remove_all(folder);
}

}  // namespace
