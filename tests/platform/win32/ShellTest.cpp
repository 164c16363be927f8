/*
 * Checks that ShellExecute calls are recorded in order, whether they succeed or fail, and that
 * their result and the connection state follow what the test sets.
 */
#include "tests/platform/win32/Win32Fixture.h"

using namespace win32test;

namespace {

class Shell : public Win32Test {};

}  // namespace

TEST_F(Shell, ShellCallsAreRecordedAndAnswerAsSetUp) {
  HWND owner = topLevel();
  DWORD flags = 0;
  EXPECT_TRUE(InternetGetConnectedState(&flags, 0));
  // ShellExecute reports success by a value above 32; values up to 32 are errors.
  EXPECT_GT(
      reinterpret_cast<INT_PTR>(ShellExecuteA(owner, "open", "https://example.org", nullptr, nullptr, SW_SHOWNORMAL)),
      32);

  Win32SetInternetConnected(FALSE);
  Win32SetShellExecuteResult(2);  // file not found
  EXPECT_FALSE(InternetGetConnectedState(&flags, 0));
  EXPECT_LE(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, nullptr, "C:\\guide.pdf", "-x", "C:\\", SW_SHOW)), 32);

  const auto calls = Win32RecordedShellCalls();
  // The failed call is recorded too; the two connection queries are not.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].owner, owner);
  EXPECT_EQ(calls[0].verb, "open");
  EXPECT_EQ(calls[0].file, "https://example.org");
  EXPECT_EQ(calls[0].show, SW_SHOWNORMAL);
  // The null verb is recorded as an empty string.
  EXPECT_EQ(calls[1].verb, "");
  EXPECT_EQ(calls[1].parameters, "-x");
  EXPECT_EQ(calls[1].directory, "C:\\");
}
