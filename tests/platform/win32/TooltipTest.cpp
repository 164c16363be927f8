/*
 * Drives a tooltip control through its window messages and reads the result from a state snapshot.
 * The control shows nothing on TTM_POPUP until its tool has text, and deactivating it hides it
 * again. The snapshot is not live, so it is fetched anew after each step.
 */
#include "tests/platform/win32/Win32Fixture.h"

using namespace win32test;

namespace {

class Tooltips : public Win32Test {};

}  // namespace

TEST_F(Tooltips, ATooltipShowsTheTextOfItsToolOnlyWhileActiveAndPoppedUp) {
  HWND plug = topLevel();
  HWND tip = CreateWindowExA(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, plug,
                             nullptr, testModule(), nullptr);
  ASSERT_TRUE(tip);
  TOOLINFO info{};
  info.cbSize = sizeof info;
  // TTF_IDISHWND says that uId holds a window handle. The same structure is sent again later,
  // where hwnd and uId pick the tool to change.
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = plug;
  info.uId = reinterpret_cast<UINT_PTR>(plug);
  // Added with a null text, so the first popup below has nothing to show.
  ASSERT_TRUE(SendMessageA(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)));
  SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 300);
  SendMessageA(tip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(500, 0));

  Win32TooltipState state;
  SendMessageA(tip, TTM_POPUP, 0, 0);
  ASSERT_TRUE(Win32GetTooltipState(tip, &state));
  EXPECT_FALSE(state.showing) << "no text yet";

  info.lpszText = const_cast<char*>("Enable Gridlark keyboard shortcuts");
  SendMessageA(tip, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&info));
  SendMessageA(tip, TTM_POPUP, 0, 0);
  Win32GetTooltipState(tip, &state);
  EXPECT_TRUE(state.showing);
  EXPECT_EQ(state.text, "Enable Gridlark keyboard shortcuts");
  EXPECT_EQ(state.toolCount, 1);
  EXPECT_EQ(state.maxTipWidth, 300);
  EXPECT_EQ(state.delays[TTDT_INITIAL], 500);

  SendMessageA(tip, TTM_ACTIVATE, FALSE, 0);
  Win32GetTooltipState(tip, &state);
  EXPECT_FALSE(state.showing);
  // Seven messages sent: add tool, width, delay, popup, text, popup, activate.
  EXPECT_EQ(state.messages.size(), 7u);
  // An ordinary window has no tooltip state, so the call returns false.
  EXPECT_FALSE(Win32GetTooltipState(plug, &state));
}
