// Text-only buttons of the toolbar and the about page: the settings and
// preferences pages and the user guides. Their text dims while hovered.
#pragma once

#include <string>

#include "ui/ActivatablePanelHoverButton.h"

namespace gridlark {

class LinkButton : public ActivatablePanelHoverButton {
 public:
  static constexpr int kHeight = 15;

  LinkButton(Gridlark* owner, int x, int y, int width, std::string label);

  std::string getText() override { return label; }
  void onMouseOver() override;
  void onMouseOut() override;

 protected:
  // The active frame stands the given distance outside the button.
  void growActiveRect(int by);

  std::string label;
};

class LocalSettingsButton : public LinkButton {
 public:
  LocalSettingsButton(Gridlark* owner, int x, int y);

  bool isActive() override;
  void onClick() override;
  bool Draw(IGraphics* graphics) override;
};

class PreferencesButton : public LinkButton {
 public:
  PreferencesButton(Gridlark* owner, int x, int y);

  bool isActive() override;
  void onClick() override;
  bool Draw(IGraphics* graphics) override;
};

class UserGuideButton : public LinkButton {
 public:
  UserGuideButton(Gridlark* owner, int x, int y);

  bool isActive() override { return false; }
  void onClick() override;
};

class OfflineUserGuideButton : public LinkButton {
 public:
  OfflineUserGuideButton(Gridlark* owner, int x, int y);

  bool isActive() override { return false; }
  void onClick() override;
};

}  // namespace gridlark
