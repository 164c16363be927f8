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

class Dropdown : public ISwitchPopUpControl, public TextDecorator, public VisibilityDecorator {
 public:
  Dropdown(Gridlark* owner, int x, int y);

  bool Draw(IGraphics* graphics) override;
  void SetDirty(bool pushParamToPlug = true) override;

 protected:
  Gridlark* owner;
};

// Shows and sets the parameter whose index its function gives at each draw,
// so that it follows the selected cell without a rebuild.
class ParamDropdown : public Dropdown {
 public:
  ParamDropdown(Gridlark* owner, int x, int y, std::function<int()> paramIndex,
                std::function<std::optional<std::string>()> overrideText);

  bool Draw(IGraphics* graphics) override;
  std::string getText() override;

 private:
  void bindParameter();

  std::function<int()> paramIndex;
  std::function<std::optional<std::string>()> overrideText;
  std::string tooltip;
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

// The track of the selected group; no track for any other cell.
class GroupTrackDropdown : public TrackDropdown {
 public:
  using TrackDropdown::TrackDropdown;

  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  void setTrack(MediaTrack* track) override;
  MediaTrack* getTrack() override;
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
