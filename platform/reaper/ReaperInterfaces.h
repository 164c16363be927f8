// REAPER's registration records and the interfaces a plug-in implements for
// plugin_register: control surfaces, accelerator hooks, action keys and the
// action and toggle-state hooks. The layouts are REAPER's binary interface.
#pragma once

#include "platform/reaper/ReaperDeletion.h"
#include "platform/reaper/ReaperTypes.h"

#if !defined(_WIN32) && !defined(GRIDLARK_ACCEL_DEFINED)
#define GRIDLARK_ACCEL_DEFINED
// A keyboard accelerator as Win32 defines it.
struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10
#endif

struct KbdSectionInfo;

// A control surface: REAPER calls Run periodically on its main thread and
// tells the surface about transport and track changes. Operations a surface
// does not define keep these defaults.
class IReaperControlSurface {
 public:
  IReaperControlSurface() = default;
  // The destructor's slot (platform/reaper/ReaperDeletion.h).
  virtual void* DeletingDestructor(unsigned int flags) = 0;

  virtual const char* GetTypeString() = 0;
  virtual const char* GetDescString() = 0;
  virtual const char* GetConfigString() = 0;

  virtual void CloseNoReset() {}
  virtual void Run() {}
  virtual void SetTrackListChange() {}
  virtual void SetSurfaceVolume(MediaTrack*, double) {}
  virtual void SetSurfacePan(MediaTrack*, double) {}
  virtual void SetSurfaceMute(MediaTrack*, bool) {}
  virtual void SetSurfaceSelected(MediaTrack*, bool) {}
  virtual void SetSurfaceSolo(MediaTrack*, bool) {}
  virtual void SetSurfaceRecArm(MediaTrack*, bool) {}
  virtual void SetPlayState(bool, bool, bool) {}
  virtual void SetRepeatState(bool) {}
  virtual void SetTrackTitle(MediaTrack*, const char*) {}
  virtual bool GetTouchState(MediaTrack*, int) { return false; }
  virtual void SetAutoMode(int) {}
  virtual void ResetCachedVolPanStates() {}
  virtual void OnTrackSelection(MediaTrack*) {}
  virtual bool IsKeyDown(int) { return false; }
  virtual int Extended(int, void*, void*, void*) { return 0; }

 protected:
  ~IReaperControlSurface() = default;
};

GRIDLARK_REAPER_DEFAULT_DELETE(IReaperControlSurface);

// "accelerator": REAPER offers every key message it dispatches to
// translateAccel first. The answer 0 lets REAPER go on, 1 eats the key,
// -1 passes it to the focused window.
struct accelerator_register_t {
  int (*translateAccel)(MSG* msg, accelerator_register_t* ctx);
  bool isLocal;
  void* user;
};

// "gaccel": an action's description and default key; accel.cmd holds the
// command id that "command_id" gave.
struct gaccel_register_t {
  ACCEL accel;
  const char* desc;
};

// "hookcommand": asked for every action REAPER runs; true when handled.
using HookCommandProc = bool (*)(int command, int flag);
// "toggleaction": the on/off state of an action for menus and toolbars:
// 1 on, 0 off, -1 when the command is not this hook's.
using ToggleActionProc = int (*)(int commandId);
