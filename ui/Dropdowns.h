// The detail panel's dropdowns: a parameter's choices, the controller
// templates, a track, or a local setting's on and off.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kit/ISwitchPopUpControl.h"
#include "ui/TextDecorator.h"
#include "ui/VisibilityDecorator.h"

typedef struct MediaTrack MediaTrack;

namespace gridlark {

class Gridlark;
class Group;

class Dropdown : public ISwitchPopUpControl, public TextDecorator, public VisibilityDecorator {
 public:
  Dropdown(Gridlark* owner, int x, int y);

  bool Draw(IGraphics* graphics) override;
  void SetDirty(bool pushParamToPlug = true) override;

 protected:
  Gridlark* owner;
};

// Shows and sets the parameter whose index its function gives at each draw,
// so that it follows the selected cell without a rebuild. REAPER goes on
// running the plug-in's main-thread work while the dropdown's menu is open,
// and the window redraws there: the binding holds until the menu closes, so
// that a choice made for one cell lands on no other.
class ParamDropdown : public Dropdown {
 public:
  ParamDropdown(Gridlark* owner, int x, int y, std::function<int()> paramIndex,
                std::function<std::optional<std::string>()> overrideText);

  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  bool Draw(IGraphics* graphics) override;
  std::string getText() override;

 private:
  void bindParameter();

  std::function<int()> paramIndex;
  std::function<std::optional<std::string>()> overrideText;
  std::string tooltip;
  bool menuIsOpen = false;
};

class ControllersDropdown : public Dropdown {
 public:
  using Dropdown::Dropdown;

  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  std::string getText() override;
};

class TrackDropdown : public Dropdown {
 public:
  using Dropdown::Dropdown;

  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  std::string getText() override;

  virtual void setTrack(MediaTrack* track) = 0;
  virtual MediaTrack* getTrack() = 0;

 protected:
  void chooseTrack(bool withNoneEntry);
};

// The track of the selected group; no track for any other cell. The track
// chosen goes to the group the menu was opened for, even if the selection
// moved while it was open, and to none if that group is gone.
class GroupTrackDropdown : public TrackDropdown {
 public:
  using TrackDropdown::TrackDropdown;

  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  void setTrack(MediaTrack* track) override;
  MediaTrack* getTrack() override;

 private:
  Group* groupStillThere() const;

  Group* openedFor = nullptr;
  int openedForIndex = -1;
};

class OnOffDropdown : public Dropdown {
 public:
  using Dropdown::Dropdown;

  // A menu of "Off" and "On".
  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  std::string getText() override { return isOn() ? "On" : "Off"; }

  virtual void setOn(bool on) = 0;
  virtual bool isOn() = 0;
};

class MediaBufferingControlDropdown : public OnOffDropdown {
 public:
  using OnOffDropdown::OnOffDropdown;
  void setOn(bool on) override;
  bool isOn() override;
};

class AnticipativeFxControlDropdown : public OnOffDropdown {
 public:
  using OnOffDropdown::OnOffDropdown;
  void setOn(bool on) override;
  bool isOn() override;
};

class GlueBeforeFillDropdown : public OnOffDropdown {
 public:
  using OnOffDropdown::OnOffDropdown;
  void setOn(bool on) override;
  bool isOn() override;
};

class KeyboardControlDropdown : public OnOffDropdown {
 public:
  using OnOffDropdown::OnOffDropdown;
  void setOn(bool on) override;
  bool isOn() override;
};

}  // namespace gridlark
