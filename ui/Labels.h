// The window's labels: captions and values of the detail panel, the about
// page's texts and the toolbar's status line. They fill nothing visible and
// show one text each.
#pragma once

#include <functional>
#include <string>

#include "kit/IPanelControl.h"
#include "ui/ContextMenuDecorator.h"
#include "ui/TextDecorator.h"
#include "ui/VisibilityDecorator.h"

namespace gridlark {

class Gridlark;

class DetailCaptionLabel : public IPanelControl, public TextDecorator, public VisibilityDecorator {
 public:
  DetailCaptionLabel(Gridlark* owner, const IRect& rect, std::function<std::string()> caption);

  bool Draw(IGraphics* graphics) override;
  void SetDirty(bool pushParamToPlug = true) override;
  std::string getText() override { return caption ? caption() : std::string(); }

 protected:
  Gridlark* owner;
  std::function<std::string()> caption;
};

// The caption of the connected controller, with the controller's menu.
class ConnectedControllerCaptionLabel : public DetailCaptionLabel, public ContextMenuDecorator {
 public:
  ConnectedControllerCaptionLabel(Gridlark* owner, const IRect& rect, std::function<std::string()> caption);

  void OnMouseDown(int x, int y, const IMouseMod& mod) override { ContextMenuDecorator::onMouseDown(x, y, mod); }
  std::vector<ContextMenuItem> buildContextMenu() override;
};

class DetailValueLabel : public IPanelControl, public TextDecorator, public VisibilityDecorator {
 public:
  DetailValueLabel(Gridlark* owner, const IRect& rect);

  bool Draw(IGraphics* graphics) override;
  void SetDirty(bool pushParamToPlug = true) override;

 protected:
  Gridlark* owner;
};

// The selected cell's name.
class ItemLabel : public DetailValueLabel {
 public:
  using DetailValueLabel::DetailValueLabel;
  std::string getText() override;
};

// The selected cell's effective MIDI trigger, described.
class MidiNoteLabel : public DetailValueLabel {
 public:
  using DetailValueLabel::DetailValueLabel;
  std::string getText() override;
};

// The track of the selected slot.
class TrackLabel : public DetailValueLabel {
 public:
  using DetailValueLabel::DetailValueLabel;
  std::string getText() override;
};

class AboutLabel : public IPanelControl, public TextDecorator, public VisibilityDecorator {
 public:
  AboutLabel(Gridlark* owner, const IRect& rect, std::function<std::string()> text);

  bool Draw(IGraphics* graphics) override;
  void SetDirty(bool pushParamToPlug = true) override;
  std::string getText() override { return text ? text() : std::string(); }

 protected:
  Gridlark* owner;
  std::function<std::string()> text;
};

// The toolbar's status line.
class MessageLabel : public IPanelControl, public TextDecorator {
 public:
  MessageLabel(Gridlark* owner, const IRect& rect);

  bool Draw(IGraphics* graphics) override;
  bool IsDirty() override;
  // The status message for 2 seconds after it was set, then nothing.
  std::string getText() override;

 protected:
  Gridlark* owner;
  std::string shownText;
};

}  // namespace gridlark
