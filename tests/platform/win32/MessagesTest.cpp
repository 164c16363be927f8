/*
 * Checks how messages travel: sent ones go straight to the window procedure, while posted ones
 * wait in the queue of the thread that owns the window. received() is filled by the window
 * procedure, so a posted message shows up there only after it has been taken from the queue and
 * dispatched. Peeking alone hands a message to the test without the window noticing. Filters,
 * quitting, destroyed windows and posting from several threads are tested on top of this.
 */
#include <thread>

#include "tests/platform/win32/Win32Fixture.h"

using namespace win32test;

namespace {

class Messages : public Win32Test {};

// Counting removes the messages, so a second call starts from nothing. The range from WM_USER to
// WM_APP keeps system messages such as WM_PAINT out of the count.
int countQueued(HWND filter = nullptr) {
  int count = 0;
  MSG msg;
  while (PeekMessageA(&msg, filter, WM_USER, WM_APP, PM_REMOVE)) ++count;
  return count;
}

}  // namespace

TEST_F(Messages, SendMessageRunsTheProcedureAtOnceWhilePostMessageWaitsInTheQueue) {
  HWND window = topLevel();
  received().clear();
  SendMessageA(window, WM_USER + 1, 0, 0);
  EXPECT_TRUE(receivedMessage(window, WM_USER + 1));

  ASSERT_TRUE(PostMessageA(window, WM_USER + 2, 7, 8));
  EXPECT_FALSE(receivedMessage(window, WM_USER + 2));
  MSG msg;
  // PM_NOREMOVE leaves the message in place for the filtered peek that follows.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
  ASSERT_TRUE(PeekMessageA(&msg, window, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
  DispatchMessageA(&msg);
  EXPECT_TRUE(receivedMessage(window, WM_USER + 2));
  EXPECT_FALSE(PeekMessageA(&msg, window, WM_USER, WM_APP, PM_REMOVE));
}

TEST_F(Messages, FiltersSelectByWindowAndRange) {
  HWND a = topLevel();
  HWND b = topLevel();
  PostMessageA(a, WM_USER + 1, 0, 0);
  PostMessageA(b, WM_USER + 2, 0, 0);
  PostMessageA(a, WM_COMMAND, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, a, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, a);
  EXPECT_FALSE(PeekMessageA(&msg, b, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
  // Two of the three messages have been taken out above; WM_USER + 1 for a remains.
  EXPECT_EQ(countQueued(), 1);
}

TEST_F(Messages, QueuesBelongToTheThreadOfTheWindow) {
  HWND window = topLevel();
  int seenByOtherThread = -1;
  std::thread poster([&] {
    PostMessageA(window, WM_USER + 3, 0, 0);   // as the audio thread would
    PostMessageA(nullptr, WM_USER + 4, 0, 0);  // a message for the posting thread itself
    seenByOtherThread = countQueued();
  });
  // The join makes it safe to read seenByOtherThread and ensures that the window's message has
  // been posted.
  poster.join();
  // The poster finds its own thread message but not the one for window, which went to the queue of
  // the main thread.
  EXPECT_EQ(seenByOtherThread, 1);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 3));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER, WM_APP, PM_REMOVE));
}

TEST_F(Messages, MessagesForADestroyedWindowAreDroppedAndPostingToItFails) {
  HWND window = topLevel();
  PostMessageA(window, WM_USER + 1, 0, 0);
  DestroyWindow(window);
  // Destroying the window also removed the message that was already waiting for it.
  EXPECT_EQ(countQueued(), 0);
  EXPECT_FALSE(PostMessageA(window, WM_USER + 1, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 0);
}

TEST_F(Messages, GetMessageEndsTheLoopOnQuitAndPumpingDispatchesTranslatedKeys) {
  HWND window = topLevel();
  // A window still due for painting would add a WM_PAINT to the pump's count.
  ValidateRect(window, nullptr);
  PostMessageA(window, WM_KEYDOWN, 'A', 0);
  received().clear();
  EXPECT_EQ(Win32PumpMessages(), 2) << "the key and the character it makes";
  EXPECT_EQ(received().back().message, static_cast<UINT>(WM_CHAR));
  // 'A' was posted as a key code; with Shift up, translating it makes the character 'a'.
  EXPECT_EQ(received().back().wParam, static_cast<WPARAM>('a'));

  PostMessageA(window, WM_USER, 0, 0);
  PostQuitMessage(3);
  MSG msg;
  EXPECT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  // The quit comes after the message posted before it. GetMessageA returns 0 for it and leaves the
  // exit code 3 in wParam.
  EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(Messages, DefaultProcedureClosesWindowsAndForwardsTheWheelToTheParent) {
  HWND parent = topLevel();
  HWND inner = child(parent, 0, 0, 10, 10);
  received().clear();
  // The wheel delta is in the high word of wParam, here 120 for one notch.
  SendMessageA(inner, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_TRUE(receivedMessage(parent, WM_MOUSEWHEEL));
  SendMessageA(parent, WM_CLOSE, 0, 0);
  // Nothing in the test destroys parent; the default handling of WM_CLOSE does.
  EXPECT_FALSE(IsWindow(parent));
}

TEST_F(Messages, ManyThreadsMayPostWhileTheWindowThreadPumpsAndCreatesWindows) {
  HWND target = topLevel();
  ValidateRect(target, nullptr);
  constexpr int threads = 4;
  constexpr int perThread = 500;
  std::vector<std::thread> posters;
  for (int t = 0; t < threads; ++t) {
    posters.emplace_back([target] {
      // The lambda needs no capture for perThread because it is a compile-time constant; target is
      // copied in.
      for (int i = 0; i < perThread; ++i) PostMessageA(target, WM_USER + 9, 0, 0);
    });
  }
  // Creating, destroying and pumping here overlaps with the posting threads, so the window list
  // and the queue are used from several threads at once.
  for (int i = 0; i < 50; ++i) {
    DestroyWindow(topLevel());
    Win32PumpMessages();
  }
  for (auto& poster : posters) poster.join();
  // The first pumps may have run before the last posts. After the joins nothing more can arrive,
  // so this one collects the rest.
  Win32PumpMessages();
  int delivered = 0;
  // The comparison adds 0 or 1. The handle is checked as well because the short-lived windows may
  // record messages too; 4 threads with 500 posts each must give 2000.
  for (auto& r : received()) delivered += r.hwnd == target && r.message == WM_USER + 9;
  EXPECT_EQ(delivered, threads * perThread);
}
