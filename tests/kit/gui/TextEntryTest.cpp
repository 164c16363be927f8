/*
 * Drives the edit window that the GUI opens over a control for typing a value or free text. Keys
 * and clicks set a pending message, read with GetParamEditMsg, and the next Tick commits or
 * cancels the entry. Closing or resizing the window cancels it at once. Results are read from the
 * journal, and ExpectEntryGone compares the GDI object count with the one taken in SetUp.
 */
#include "kit/IParam.h"
#include "tests/kit/gui/GuiFixture.h"

namespace {

class TextEntry : public GuiTest {
 protected:
  // The order matters. The first tick draws the controls and Take discards those entries, so each
  // test starts with an empty journal. The GDI count comes last, so that what the open window
  // itself holds is part of the baseline.
  void SetUp() override {
    GuiTest::SetUp();
    Attach("bg", IRect(0, 0, kWidth, kHeight));
    gain = Attach("gain", IRect(10, 10, 90, 40), KitTestPlug::kGain);
    gain->DisablePrompt(false);
    label = Attach("label", IRect(100, 10, 200, 40));
    window = Open();
    Tick();
    Take();
    gdiObjectsBefore = Win32LiveGdiObjectCount();
  }

  // A free-text entry over the label.
  void OpenFreeEntry(const char* text = "") {
    gui->CreateTextEntry(label, label->GetText(), label->GetRECT(), text, nullptr);
  }

  std::string EntryText() {
    char text[64] = "";
    GetWindowTextA(gui->GetParamEditWindow(), text, sizeof text);
    return text;
  }

  // The last argument is the usual key message word: repeat count 1 in the low half, scan code
  // 0x1C above it.
  void PressEnter() { Win32SendKey(WM_KEYDOWN, VK_RETURN, 0x1C0001); }

  // No edit window and no font of it is left.
  void ExpectEntryGone() {
    // GW_CHILD yields the first child window, so null means that no child at all is left. The GDI
    // count would stay higher if the entry's font were not freed.
    EXPECT_EQ(gui->GetParamEditWindow(), nullptr);
    EXPECT_EQ(GetWindow(window, GW_CHILD), nullptr);
    EXPECT_EQ(Win32LiveGdiObjectCount(), gdiObjectsBefore);
  }

  ProbeControl* gain = nullptr;
  ProbeControl* label = nullptr;
  HWND window = nullptr;
  int gdiObjectsBefore = 0;
};

}  // namespace

TEST_F(TextEntry, ARightClickOpensAnEntryWithTheValueThatEnterCommitsOnTheNextTick) {
  // The point is the centre of gain's rectangle, 10 to 90 across and 10 to 40 down.
  Mouse(WM_RBUTTONDOWN, 50, 25, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, 50, 25);
  HWND edit = gui->GetParamEditWindow();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetParent(edit), window);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(gui->GetParamEditMsg(), IGraphicsWin::kEditing);
  EXPECT_EQ(EntryText(), "1.00");  // all selected, so typing replaces it
  RECT rect{};
  GetWindowRect(edit, &rect);
  // GetWindowRect answers in screen coordinates, so the host's offset is taken off first. The left
  // edge is then 50 - 15 = 35.
  EXPECT_EQ(rect.left - kHostX, 50 - 15);  // 30 x 16 around the centre, one pixel wider and taller
  EXPECT_EQ(rect.right - rect.left, 31);
  EXPECT_EQ(rect.bottom - rect.top, 17);

  Win32TypeText("1.5");
  PressEnter();
  EXPECT_NE(gui->GetParamEditWindow(), nullptr);  // applied on the tick
  Tick();
  ExpectEntryGone();
  EXPECT_DOUBLE_EQ(plug->GetParam(KitTestPlug::kGain)->Value(), 1.5);
  // The control holds the normalized value: 1.5 in a range from 0 to 2 is 0.75.
  EXPECT_DOUBLE_EQ(gain->GetValue(), 0.75);
  // One begin and one end for parameter 0, which is kGain, so the host sees the commit as a single
  // edit.
  EXPECT_EQ(EditNotices(), (std::vector<std::string>{"begin 0", "end 0"}));
  EXPECT_EQ(GetCapture(), nullptr);
}

struct FilterCase {
  const char* name;
  int paramIdx;  // -1: free text
  const char* kept;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

// Inherits TextEntry's SetUp, so each case types into a freshly opened window.
class TypedCharacters : public TextEntry, public testing::WithParamInterface<FilterCase> {};

TEST_P(TypedCharacters, AreFilteredByTheParametersType) {
  const FilterCase& c = GetParam();
  IParam* param = c.paramIdx >= 0 ? plug->GetParam(c.paramIdx) : nullptr;
  // Eight characters are typed and the label takes seven by default. The longer limit makes sure
  // that the filter, not the length, decides what is kept.
  label->SetTextEntryLength(20);
  gui->CreateTextEntry(label, label->GetText(), label->GetRECT(), "", param);
  Win32TypeText("-1.5e+x9");
  // The backspace must pass the filter and remove the last character accepted, the 9. For the
  // double, "-1.5+9" becomes "-1.5+"; for the integer, "-15+9" becomes "-15+".
  Win32TypeText("\b");
  EXPECT_EQ(EntryText(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Types, TypedCharacters,
                         testing::Values(FilterCase{"Double", KitTestPlug::kGain, "-1.5+"},
                                         FilterCase{"Integer", KitTestPlug::kTranspose, "-15+"},
                                         FilterCase{"Boolean", KitTestPlug::kBypass, "-15+"},
                                         FilterCase{"FreeText", -1, "-1.5e+x"}),
                         [](const testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

TEST_F(TextEntry, TheEntryKeepsToTheControlsLength) {
  OpenFreeEntry();
  Win32TypeText("abcdefghij");
  // Ten letters are typed and the first seven stay.
  EXPECT_EQ(EntryText(), "abcdefg");
}

TEST_F(TextEntry, AFreeTextGoesToTheControlOnCommit) {
  OpenFreeEntry("old");
  // The old text is selected when the entry opens, so typing replaces it instead of adding to it.
  Win32TypeText("new");
  PressEnter();
  Tick();
  EXPECT_EQ(Take(), (Journal{"label text new"}));
  ExpectEntryGone();
}

TEST_F(TextEntry, AClickOutsideAFocusedEntryCancelsIt) {
  OpenFreeEntry();
  Win32TypeText("typed");
  Click(250, 150);
  Tick();
  // The press is used up by cancelling the entry, so the panel behind hears just the release. No
  // "label text" entry appears, as the typed text is dropped.
  EXPECT_EQ(Take(), (Journal{"bg up 250,150"}));
  ExpectEntryGone();
}

TEST_F(TextEntry, AClickAfterTheEntryLostItsFocusCommitsIt) {
  OpenFreeEntry();
  Win32TypeText("kept");
  // With the message at kNone a click outside commits, while in the test above, where it is left
  // as it was, the click cancels.
  gui->SetParamEditMsg(IGraphicsWin::kNone);  // as after a redraw went by
  Mouse(WM_LBUTTONDOWN, 250, 150, MK_LBUTTON);
  Tick();
  EXPECT_EQ(Take(), (Journal{"label text kept"}));
}

TEST_F(TextEntry, TheWheelAndLosingTheFocusCancel) {
  OpenFreeEntry();
  gui->SetParamEditMsg(IGraphicsWin::kNone);
  // The wheel takes screen coordinates. The point lies over gain, outside the entry on the label.
  Win32SendMouseWheel(kHostX + 20, kHostY + 20, 120, 0);
  EXPECT_EQ(gui->GetParamEditMsg(), IGraphicsWin::kCancel);
  // Applies the first cancel, so that the second entry starts from a closed one.
  Tick();
  OpenFreeEntry();
  // Moving the focus to the plug-in window is enough to cancel, with no key or click.
  SetFocus(window);
  EXPECT_EQ(gui->GetParamEditMsg(), IGraphicsWin::kCancel);
  Tick();
  EXPECT_EQ(Take(), Journal{});
  ExpectEntryGone();
}

TEST_F(TextEntry, ClosingTheWindowCancelsAnEntryWhoseCommitIsPending) {
  OpenFreeEntry();
  Win32TypeText("late");
  PressEnter();
  // No tick runs between Enter and the close, so the commit is still waiting when the window goes.
  gui->CloseWindow();
  EXPECT_EQ(gui->GetParamEditWindow(), nullptr);
  EXPECT_EQ(Win32LiveGdiObjectCount(), gdiObjectsBefore);
  Open();
  Tick(2);
  // Reopening draws all three controls, but "label text late" must not turn up: the pending commit
  // may not outlive its window.
  EXPECT_EQ(Take(), (Journal{"bg draw", "gain draw", "label draw"}));
}

TEST_F(TextEntry, ResizingCancelsAnEntryWhoseCommitIsPending) {
  OpenFreeEntry();
  Win32TypeText("late");
  PressEnter();
  std::vector<IControl*> old = gui->Resize(kWidth, kHeight, false);
  ExpectEntryGone();
  Tick(2);
  EXPECT_EQ(Take(), Journal{});
  // Resize was told not to delete the controls, so they are this test's to free.
  for (IControl* control : old) delete control;
}

TEST_F(TextEntry, NothingIsRedrawnWhileTheUserTypes) {
  OpenFreeEntry();
  // Gives the GUI something to redraw. While the entry is open, three ticks must still leave the
  // journal empty.
  gain->SetDirty(false);
  Tick(3);
  EXPECT_EQ(Take(true), Journal{});
}

TEST_F(TextEntry, TheEntryIsPaintedInTheControlsEntryColours) {
  IText style = label->GetText();
  style.mTextEntryBGColor = IColor(255, 10, 20, 30);
  label->SetText(style);
  OpenFreeEntry();
  // Paints the edit window now rather than when its paint message would be handled.
  UpdateWindow(gui->GetParamEditWindow());
  // The pixel is the centre of the label, which the entry covers. The mask drops the top byte, and
  // 10, 20, 30 are 0A, 14, 1E in hexadecimal.
  EXPECT_EQ(Win32ReadScreenPixel(window, 150, 25) & 0xFFFFFF, 0x0A141Eu);
}

TEST_F(TextEntry, TextBeyondAsciiShowsAndComesBackAsWritten) {
  // The bytes C3 AB are UTF-8 for U+00EB. The wide read below shows that the edit window holds the
  // one character and not two separate bytes.
  OpenFreeEntry("Zo\xC3\xAB");
  WCHAR shown[16] = {};
  GetWindowTextW(gui->GetParamEditWindow(), shown, 16);
  EXPECT_EQ(std::u16string(shown), u"Zo\u00EB");
  Win32TypeText("Caf\xC3\xA9\xF0\x9F\x8E\xB5");  // six UTF-16 units, within the label's seven
  PressEnter();
  Tick();
  EXPECT_EQ(Take(), (Journal{"label text Caf\xC3\xA9\xF0\x9F\x8E\xB5"}));
}

TEST_F(TextEntry, TheWheelOverTheEntryLeavesItOpen) {
  OpenFreeEntry();
  Win32TypeText("kept");
  gui->SetParamEditMsg(IGraphicsWin::kNone);  // as after a redraw went by
  // This point is over the label, and so over the entry itself. The message stays kNone and Enter
  // can still commit.
  Win32SendMouseWheel(kHostX + 150, kHostY + 25, 120, 0);
  EXPECT_EQ(gui->GetParamEditMsg(), IGraphicsWin::kNone);
  PressEnter();
  Tick();
  EXPECT_EQ(Take(), (Journal{"label text kept"}));
}

TEST_F(TextEntry, TheWindowHasTheKeysAgainOnceTheEntryCloses) {
  OpenFreeEntry();
  PressEnter();
  Tick();
  EXPECT_EQ(GetFocus(), window);
  OpenFreeEntry();
  ShowWindow(gui->GetParamEditWindow(), SW_HIDE);
  EXPECT_EQ(GetFocus(), window);  // hiding it hands the focus back as well
}
