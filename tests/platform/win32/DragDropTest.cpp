/*
 * Simulates dropping files on a window and follows the drop handle from WM_DROPFILES through its
 * queries to DragFinish, which ends its life.
 */
#include "tests/platform/win32/Win32Fixture.h"

using namespace win32test;

namespace {

class DragDrop : public Win32Test {};

}  // namespace

TEST_F(DragDrop, ADropReachesTheNearestWindowThatAcceptsFiles) {
  HWND parent = topLevel(100, 100, 200, 200);
  HWND inner = child(parent, 10, 20, 50, 50);
  const char* paths[] = {"C:\\clips\\kick.wav", "/tmp/snare.wav"};
  EXPECT_FALSE(Win32DropFiles(inner, paths, 2, 5, 5));

  DragAcceptFiles(parent, TRUE);
  received().clear();
  ASSERT_TRUE(Win32DropFiles(inner, paths, 2, 5, 5));
  ASSERT_TRUE(receivedMessage(parent, WM_DROPFILES));
  HDROP drop = reinterpret_cast<HDROP>(received().back().wParam);

  EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 2u);
  // A null buffer asks for the length without the NUL.
  EXPECT_EQ(DragQueryFileA(drop, 0, nullptr, 0), 17u);
  char name[8];
  // Eight bytes hold seven characters and the NUL.
  EXPECT_EQ(DragQueryFileA(drop, 1, name, sizeof name), 7u);
  EXPECT_STREQ(name, "/tmp/sn");
  POINT point;
  EXPECT_TRUE(DragQueryPoint(drop, &point));
  // The point was given relative to inner, which sits at (10, 20) in parent, so (5, 5) becomes
  // (15, 25).
  EXPECT_EQ(point.x, 15);
  EXPECT_EQ(point.y, 25);
  EXPECT_EQ(Win32OpenDropCount(), 1);
  DragFinish(drop);
  EXPECT_EQ(Win32OpenDropCount(), 0);
  EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 0u);
}
