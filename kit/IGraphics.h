// The plug-in's drawing surface, as far as the plug-in base needs it. The GUI
// side fills in drawing, controls and input routing.
#pragma once

class IPlugBase;

class IGraphics {
 public:
  // The window handle the host passes to the editor; a platform window type
  // may replace it, the binding converts with static_cast.
  using WindowHandle = void*;

  // fps <= 0 means 25 frames per second.
  IGraphics(IPlugBase* plug, int width, int height, int fps = 0);
  virtual ~IGraphics();
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  IPlugBase* GetPlug() const { return plug_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int FPS() const { return fps_; }

  // Shows a parameter's value in the controls bound to it; safe on the host's
  // threads under the plug-in lock (it only stores values and dirty flags).
  void SetParameterFromPlug(int paramIdx, double value, bool normalized);
  // Creates the drawing surfaces; called when the plug-in attaches the GUI.
  void PrepDraw();

  virtual bool WindowIsOpen() { return GetWindow() != nullptr; }
  virtual WindowHandle OpenWindow(WindowHandle parent) = 0;
  virtual void CloseWindow() = 0;
  virtual WindowHandle GetWindow() = 0;

 protected:
  IPlugBase* plug_;
  int width_;
  int height_;
  int fps_;
};
