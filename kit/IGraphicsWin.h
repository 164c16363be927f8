// The Win32 side of the graphics surface: the plug-in's window of class
// "IPlugWndClass", redrawn by a timer, with text entry over a control,
// popup menus, message boxes, file and colour dialogs, web addresses,
// tooltips and folder queries.
#pragma once

#include "kit/IGraphics.h"

class IGraphicsWin : public IGraphics {
 public:
  // Text-entry states: the edit window has the focus, a redraw went by,
  // and the two endings applied on the next timer tick.
  enum EParamEditMsg { kNone = 0, kEditing, kUpdate, kCancel, kCommit };

  static constexpr const char* kWindowClassName = "IPlugWndClass";
  static constexpr UINT_PTR kTimerId = 2;
  static constexpr int kEditControlId = 99;

  IGraphicsWin(IPlugBase* plug, int width, int height, int fps = 0);
  ~IGraphicsWin() override;

  // The module whose resources hold the images; set right after construction.
  void SetHInstance(HINSTANCE instance) { mHInstance = instance; }
  HINSTANCE GetHInstance() const { return mHInstance; }

  bool DrawScreen(const IRect& rect) override;
  void ForceEndUserEdit() override { mParamEditMsg = kCancel; }
  std::vector<IControl*> Resize(int w, int h, bool deleteControls) override;
  bool WindowIsOpen() override { return mPlugWnd != nullptr; }
  const char* GetGUIAPI() override { return "Windows GDI"; }
  int ShowMessageBox(WindowHandle owner, const char* text, const char* caption, int type) override;
  int ShowMessageBox(const char* text, const char* caption, int type) override;
  IPopupMenu* CreateIPopupMenu(IPopupMenu* menu, const IRect& rect) override;
  void CreateTextEntry(IControl* control, const IText& text, const IRect& rect, const char* str,
                       IParam* param) override;
  void HostPath(std::string& path) override;
  void PluginPath(std::string& path) override;
  void DesktopPath(std::string& path) override;
  void AppSupportPath(std::string& path) override;
  void PromptForFile(std::string& file, int action, std::string& folder, const char* extensions) override;
  bool PromptForColor(IColor& color, const char* prompt) override;
  bool OpenURL(const char* url, const char* windowTitle, const char* confirmMsg, const char* errMsg) override;
  using IGraphics::OpenWindow;
  WindowHandle OpenWindow(WindowHandle parent) override;
  void CloseWindow() override;
  WindowHandle GetWindow() override { return mPlugWnd; }
  void HideMouseCursor() override;
  void ShowMouseCursor() override;
  LICE_IBitmap* OSLoadBitmap(int id, const char* name) override;

  HWND GetParamEditWindow() const { return mParamEditWnd; }
  void SetParamEditMsg(int state) { mParamEditMsg = state; }
  int GetParamEditMsg() const { return mParamEditMsg; }
  HWND GetTooltipWindow() const { return mTooltipWnd; }
  int GetTooltipIndex() const { return mTooltipIdx; }

  // The window's client area on the screen, whatever frame the window has,
  // and its title.
  bool GetScreenRect(RECT* rect);
  void SetWindowTitle(const char* title);

  // The number of open windows of the class in this deliverable.
  static int OpenWindowCount();

  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ParamEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT HandleEditMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnTimerTick();
  void ApplyTextEntry();
  std::string EnteredText() const;
  void EndTextEntry();
  void OnMouseMove(WPARAM wParam, int x, int y);
  void OnButtonDown(WPARAM wParam, int x, int y);
  void OnButtonUp(WPARAM wParam, int x, int y);
  void OnCaptureLost();
  template <typename Handler>
  void RunPressHandler(Handler handler);
  // tellPlug: the plug-in hears of it first (not while it is being destroyed).
  void DestroyPlugWindow(bool tellPlug);
  LRESULT ColorEdit(HDC dc);
  void OnMouseHover();
  void HideTooltip();
  void CreateTooltip();
  void DestroyTooltip();
  HWND MainWindow();
  void ResizeWindowAndAncestors(int dw, int dh);

  HINSTANCE mHInstance = nullptr;
  HWND mPlugWnd = nullptr;
  HWND mParamEditWnd = nullptr;
  HWND mTooltipWnd = nullptr;
  IControl* mEdControl = nullptr;
  IParam* mEdParam = nullptr;
  WNDPROC mDefEditProc = nullptr;
  HFONT mEditFont = nullptr;
  int mParamEditMsg = kNone;
  // A press or release handler is running: a menu or box it opens takes the
  // mouse, and the press ends once the handler returns.
  bool mInPressHandler = false;
  bool mPressLost = false;
  bool mShowingTooltip = false;
  int mTooltipIdx = -1;
  std::unique_ptr<COLORREF[]> mCustomColorStorage;
  DWORD mPID = 0;
  HWND mParentWnd = nullptr;
  HWND mMainWnd = nullptr;
  std::string mMainWndClassName;
};
