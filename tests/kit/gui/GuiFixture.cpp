/*
 * Builds the window that the GUI tests drive and turns what reaches its controls into journal
 * lines. SetUp resets the headless window system, creates a host window and gives the plug-in its
 * graphics object; a test then attaches controls, opens the window, sends messages or ticks, and
 * reads the lines back. The plug-in and the probes write to the same journal, so its order is the
 * order of events across them.
 */
#include "tests/kit/gui/GuiFixture.h"

void ProbeControl::OnMouseDown(int x, int y, const IMouseMod& mod) {
  // Only the right button is marked, so a left and a middle press leave the same line.
  Note("down " + std::to_string(x) + "," + std::to_string(y) + (mod.R ? " right" : ""));
  IControl::OnMouseDown(x, y, mod);
}

void ProbeControl::OnMouseUp(int x, int y, const IMouseMod&) { Note("up " + std::to_string(x) + "," + std::to_string(y)); }

void ProbeControl::OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod&) {
  Note("drag " + std::to_string(x) + "," + std::to_string(y) + " by " + std::to_string(dX) + "," + std::to_string(dY));
}

void ProbeControl::OnMouseDblClick(int x, int y, const IMouseMod& mod) {
  Note("dblclick");
  // The base class does the work of a double click, such as bringing a control with a parameter
  // back to its default.
  IControl::OnMouseDblClick(x, y, mod);
}

void ProbeControl::OnMouseWheel(int, int, const IMouseMod&, int notches) { Note("wheel " + std::to_string(notches)); }

bool ProbeControl::OnKeyDown(int, int, int key, int) {
  Note("key " + std::to_string(key));
  // The key is noted before the answer, so a declined key still leaves a line.
  return takesKeys;
}

void ProbeControl::OnMouseOver(int, int, const IMouseMod&) { Note("over"); }
void ProbeControl::OnMouseOut() { Note("out"); }
void ProbeControl::OnFileDropped(const char* path) { Note(std::string("drop ") + path); }

bool ProbeControl::Draw(IGraphics* graphics) {
  Note("draw");
  return graphics->FillIRect(color_, mRECT, &mBlend);
}

void ProbeControl::OnTextEntered(const char* text) { Note(std::string("text ") + text); }
void ProbeControl::OnGUIIdle() { Note("idle"); }

void FailOnModalProblem(const char* message) { ADD_FAILURE() << "modal call: " << message; }

void GuiTest::SetUp() {
  Win32ResetForTests();
  Win32UseManualClock(1000);
  Win32SetModalFailureHandler(FailOnModalProblem);
  WNDCLASSA hostClass{};
  hostClass.lpfnWndProc = DefWindowProcA;
  hostClass.lpszClassName = "KitGuiTestHost";
  RegisterClassA(&hostClass);
  hostWnd = CreateWindowExA(0, "KitGuiTestHost", "Host", WS_POPUP | WS_VISIBLE, kHostX, kHostY, kWidth, kHeight,
                            nullptr, nullptr, nullptr, nullptr);
  plug = new GuiPlug(journal);
  gui = new IGraphicsWin(plug, kWidth, kHeight, 50);
  plug->AttachGraphics(gui);
}

void GuiTest::TearDown() {
  // The plug-in closes while the host window still exists; the check below covers a host window
  // that is already gone.
  plug->Dispatch(effClose);
  if (IsWindow(hostWnd)) DestroyWindow(hostWnd);
  Win32ResetForTests();
}

ProbeControl* GuiTest::Attach(const std::string& name, const IRect& rect, int paramIdx, const IColor& color) {
  auto* control = new ProbeControl(plug, name, rect, journal, paramIdx, color);
  gui->AttachControl(control);
  return control;
}

HWND GuiTest::Open() { return gui->OpenWindow(hostWnd); }

void GuiTest::Tick(int count) {
  // Tick(5) moves the clock 20 at a time and fires after each step, so it gives five timer passes
  // and not one jump of 100.
  for (int i = 0; i < count; ++i) {
    Win32AdvanceClock(20);
    Win32FireTimers();
  }
}

void GuiTest::Mouse(UINT message, int x, int y, WPARAM keyFlags) {
  Win32SendMouse(message, kHostX + x, kHostY + y, keyFlags);
}

void GuiTest::Click(int x, int y, WPARAM keyFlags) {
  // The button flag goes with the press only: on a release Windows reports the button as already
  // up.
  Mouse(WM_LBUTTONDOWN, x, y, keyFlags | MK_LBUTTON);
  Mouse(WM_LBUTTONUP, x, y, keyFlags);
}

Journal GuiTest::Take(bool withTicks) {
  Journal taken;
  for (const std::string& entry : journal) {
    if (withTicks || entry != "tick") taken.push_back(entry);
  }
  // Ticks that were filtered out are cleared too, so a later Take(true) cannot bring them back.
  journal.clear();
  return taken;
}

std::vector<std::string> GuiTest::EditNotices() const {
  std::vector<std::string> notices;
  // Nothing is cleared here, unlike in Take: a second call lists the earlier notices again.
  for (const HostCall& call : host.calls) {
    if (call.opcode == audioMasterBeginEdit) notices.push_back("begin " + std::to_string(call.index));
    if (call.opcode == audioMasterEndEdit) notices.push_back("end " + std::to_string(call.index));
  }
  return notices;
}

// The mask drops the top byte, which leaves six hex digits to compare.
uint32_t GuiTest::ScreenRgb(int x, int y) const { return Win32ReadScreenPixel(gui->GetWindow(), x, y) & 0xFFFFFF; }
