// A plug-in window opened into a host window of the headless window system,
// driven by window messages, with controls that write what happens to them
// into a journal.
#pragma once

#include "kit/IControl.h"
#include "kit/IGraphicsWin.h"
#include "tests/kit/TestPlugs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Journal = std::vector<std::string>;

// Paints its colour and records every event, then does what IControl does.
class ProbeControl : public IControl {
 public:
  ProbeControl(IPlugBase* plug, std::string name, const IRect& rect, Journal& journal, int paramIdx = -1,
               const IColor& color = COLOR_WHITE)
      : IControl(plug, rect, paramIdx), name_(std::move(name)), journal_(journal), color_(color) {}

  bool takesKeys = false;

  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  void OnMouseUp(int x, int y, const IMouseMod& mod) override;
  void OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod& mod) override;
  void OnMouseDblClick(int x, int y, const IMouseMod& mod) override;
  void OnMouseWheel(int x, int y, const IMouseMod& mod, int notches) override;
  bool OnKeyDown(int x, int y, int key, int keyData) override;
  void OnMouseOver(int x, int y, const IMouseMod& mod) override;
  void OnMouseOut() override;
  void OnFileDropped(const char* path) override;
  bool Draw(IGraphics* graphics) override;
  void OnTextEntered(const char* text) override;
  void OnGUIIdle() override;

  using IControl::mRedraw;

 private:
  void Note(const std::string& what) { journal_.push_back(name_ + " " + what); }

  std::string name_;
  Journal& journal_;
  IColor color_;
};

class GuiPlug : public RecordingPlug {
 public:
  explicit GuiPlug(Journal& journal) : journal_(journal) {}
  bool asChild = true;
  std::function<void()> onTick;
  bool OpenWindowAsChild() override { return asChild; }
  void OnGUITick(IRect&) override {
    journal_.push_back("tick");
    if (onTick) onTick();
  }

 private:
  Journal& journal_;
};

class GuiTest : public testing::Test {
 protected:
  // Where the host window sits on the screen; the plug-in window fills it from (0, 0).
  static constexpr int kHostX = 100, kHostY = 50;
  static constexpr int kWidth = 300, kHeight = 200;

  void SetUp() override;
  void TearDown() override;

  ProbeControl* Attach(const std::string& name, const IRect& rect, int paramIdx = -1,
                       const IColor& color = COLOR_WHITE);
  HWND Open();
  // One timer interval passes and the redraw timer fires.
  void Tick(int count = 1);
  // Mouse messages at points of the plug-in window.
  void Mouse(UINT message, int x, int y, WPARAM keyFlags = 0);
  void Click(int x, int y, WPARAM keyFlags = 0);
  // The journal since the last call, without the ticks unless asked for.
  Journal Take(bool withTicks = false);
  // The host's begin and end of edits, in order, as "begin 0" and "end 0".
  std::vector<std::string> EditNotices() const;
  // Screen colour at a point of the plug-in window, as 0xRRGGBB.
  uint32_t ScreenRgb(int x, int y) const;

  FakeHost host;
  Journal journal;
  GuiPlug* plug = nullptr;
  IGraphicsWin* gui = nullptr;
  HWND hostWnd = nullptr;
};

// Turns failures of scripted modal calls into test failures.
void FailOnModalProblem(const char* message);
