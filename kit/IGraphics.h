// The plug-in's drawing surface and input router. It owns the ordered list
// of controls that make up the plug-in window (index 0 is the back-most, the
// last one top-most), draws them into an off-screen bitmap, routes mouse and
// key events to them and collects the ones that need redrawing. Everything
// that needs a real window is left to a platform subclass.
#pragma once

#include "kit/IBitmap.h"
#include "kit/IChannelBlend.h"
#include "kit/IColor.h"
#include "kit/IMouseMod.h"
#include "kit/IRect.h"
#include "kit/IText.h"
#include "platform/win32/win32.h"

#include <memory>
#include <string>
#include <vector>

class IControl;
class IParam;
class IPlugBase;
class IPopupMenu;
class LICE_IBitmap;
class LICE_MemBitmap;
class LICE_SysBitmap;

class IGraphics {
 public:
  // The window handle the host passes to the editor.
  using WindowHandle = HWND;

  enum EFileAction { kFileOpen = 0, kFileSave = 1 };

  // fps <= 0 means 25 frames per second.
  IGraphics(IPlugBase* plug, int width, int height, int fps = 0);
  virtual ~IGraphics();
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  // --- Platform operations.
  // Copies the back buffer's rectangle to the window.
  virtual bool DrawScreen(const IRect& rect) = 0;
  virtual bool MeasureIText(IText& text, const char* str, IRect& destRect);
  virtual void ForceEndUserEdit() = 0;
  // Takes the new size; the old controls are handed back (and kept alive)
  // unless deleteControls is set, and the list is empty afterwards.
  virtual std::vector<IControl*> Resize(int w, int h, bool deleteControls);
  virtual bool WindowIsOpen() { return GetWindow() != nullptr; }
  virtual const char* GetGUIAPI() { return ""; }
  virtual int ShowMessageBox(WindowHandle owner, const char* text, const char* caption, int type) = 0;
  virtual int ShowMessageBox(const char* text, const char* caption, int type) = 0;
  // Shows the menu; answers the (sub)menu in which an item was chosen, with
  // the chosen index stored in it, or null.
  virtual IPopupMenu* CreateIPopupMenu(IPopupMenu* menu, const IRect& rect) = 0;
  virtual void CreateTextEntry(IControl* control, const IText& text, const IRect& rect, const char* str,
                               IParam* param) = 0;
  virtual void HostPath(std::string& path) = 0;
  virtual void PluginPath(std::string& path) = 0;
  virtual void DesktopPath(std::string& path) = 0;
  virtual void AppSupportPath(std::string& path) = 0;
  // file and folder are in and out; the file comes back empty when cancelled.
  virtual void PromptForFile(std::string& file, int action, std::string& folder, const char* extensions) = 0;
  virtual bool PromptForColor(IColor& color, const char* prompt) = 0;
  virtual bool OpenURL(const char* url, const char* windowTitle, const char* confirmMsg, const char* errMsg) = 0;
  virtual WindowHandle OpenWindow(WindowHandle, WindowHandle) { return nullptr; }
  virtual WindowHandle OpenWindow(WindowHandle parent) = 0;
  virtual void CloseWindow() = 0;
  virtual WindowHandle GetWindow() = 0;
  virtual void HideMouseCursor() {}
  virtual void ShowMouseCursor() {}
  // The image stored under a resource id; null when there is none.
  virtual LICE_IBitmap* OSLoadBitmap(int id, const char* name) = 0;

  // --- Set-up.
  IPlugBase* GetPlug() const { return mPlug; }
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  int FPS() const { return mFPS; }

  // Creates the back buffer and the scratch bitmap.
  void PrepDraw();
  // The list owns the control; answers its index.
  int AttachControl(IControl* control);
  // Owned; takes the keys that no control under the mouse takes.
  void AttachKeyCatcher(IControl* control);
  IControl* GetKeyCatcher() const { return mKeyCatcher.get(); }
  IControl* GetControl(int idx) const;
  int NControls() const { return static_cast<int>(mControls.size()); }
  void HandleMouseOver(bool canHandle) { mHandleMouseOver = canHandle; }
  bool CanHandleMouseOver() const { return mHandleMouseOver; }
  void EnableTooltips(bool enable) { mEnableTooltips = enable; }
  bool TooltipsEnabled() const { return mEnableTooltips; }
  void SetAllControlsDirty();
  // Shows a parameter's value in the controls bound to it. Safe on the host's
  // threads: it only stores values and dirty flags, under the plug-in lock
  // that also guards the control list.
  void SetParameterFromPlug(int paramIdx, double value, bool normalized);
  // A menu of the parameter's display texts, or a text entry.
  void PromptUserInput(IControl* control, IParam* param, IRect* textRect);

  // --- Drawing into the back buffer; blend null means plain copy with alpha.
  bool FillIRect(const IColor& color, const IRect& rect, const IChannelBlend* blend = nullptr);
  bool FillRoundRect(const IColor& color, const IRect& rect, const IChannelBlend* blend, int cornerRadius,
                     bool antiAlias);
  bool DrawRect(const IColor& color, const IRect& rect);
  bool DrawLine(const IColor& color, float x1, float y1, float x2, float y2, const IChannelBlend* blend = nullptr,
                bool antiAlias = false);
  bool DrawVerticalLine(const IColor& color, int x, int y1, int y2);
  bool FillTriangle(const IColor& color, int x1, int y1, int x2, int y2, int x3, int y3,
                    const IChannelBlend* blend = nullptr);
  bool FillCircle(const IColor& color, int cx, int cy, float r, const IChannelBlend* blend = nullptr,
                  bool antiAlias = false);
  // frame is 1-based; only the part inside the rectangle being redrawn is painted.
  bool DrawBitmap(const IBitmap& bitmap, const IRect& dest, int frame = 1, const IChannelBlend* blend = nullptr);
  // measure: nothing is drawn, the rectangle takes the text's extent instead.
  bool DrawIText(IText& text, const char* str, IRect& rect, bool measure = false);
  // Shared by every control and instance that loads the same id.
  IBitmap LoadIBitmap(int id, const char* name, int nStates = 1, bool framesAreHorizontal = false);

  // --- Input, in window coordinates.
  void OnMouseDown(int x, int y, const IMouseMod& mod);
  void OnMouseUp(int x, int y, const IMouseMod& mod);
  void OnMouseDrag(int x, int y, const IMouseMod& mod);
  // true: the control now holds the mouse.
  bool OnMouseDblClick(int x, int y, const IMouseMod& mod);
  void OnMouseWheel(int x, int y, const IMouseMod& mod, int notches);
  bool OnMouseOver(int x, int y, const IMouseMod& mod);
  void OnMouseOut();
  void OnDrop(const char* path, int x, int y);
  // true: a control (or the key catcher) took the key.
  bool OnKeyDown(int x, int y, int key, int keyData);
  void ReleaseMouseCapture();
  int GetMouseCapture() const { return mMouseCapture; }
  int GetMouseOver() const { return mMouseOver; }

  // --- Redraw, once per timer tick: collect, then draw what the window asks for.
  bool IsDirty(IRect& rect);
  bool Draw(const IRect& rect);
  LICE_IBitmap* GetDrawBitmap() const;
  const IRect& GetDrawRect() const { return mDrawRECT; }

  // Whether a menu, message box or dialog of the window is open. Its modal
  // loop runs the host's timers, and with them the plug-in's main-thread
  // work, while the control whose handler opened it is still on the stack.
  bool IsModalCallOpen() const { return mOpenModalCalls > 0; }

 protected:
  // The top-most control under the point that is visible and not grayed
  // (grayed ones too for mouse-over when they allow it); the captured
  // control first. -1 for none.
  int GetMouseControlIdx(int x, int y, bool mouseOver = false);
  // Answers the control list emptied out of the surface.
  std::vector<IControl*> TakeControls();
  // Ends a parameter edit begun by a mouse press, so that the host always
  // hears begin and end in pairs.
  void EndParamEdit();

  void BeginParamEdit(int controlIdx);

  std::vector<IControl*> mControls;
  IPlugBase* mPlug;
  bool mCursorHidden = false;
  int mHiddenMousePointX = -1;
  int mHiddenMousePointY = -1;
  std::unique_ptr<LICE_SysBitmap> mDrawBitmap;
  std::unique_ptr<LICE_MemBitmap> mTmpBitmap;
  int mWidth;
  int mHeight;
  int mFPS;
  int mIdleTicks = 0;
  int mMouseCapture = -1;
  int mMouseOver = -1;
  int mMouseX = -1;
  int mMouseY = -1;
  bool mHandleMouseOver = false;
  bool mEnableTooltips = false;
  std::unique_ptr<IControl> mKeyCatcher;
  IRect mDrawRECT;
  int mEditParamIdx = -1;  // the parameter whose edit the host was told of, -1 none
  int mOpenModalCalls = 0;
};
