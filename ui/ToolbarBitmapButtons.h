// The image buttons of the toolbar and the settings pages.
#pragma once

#include <functional>

#include "ui/BitmapHoverButton.h"

namespace gridlark {

// The logo: opens the about page.
class AboutButton : public ActivatableBitmapHoverButton {
 public:
  AboutButton(Gridlark* owner, int x, int y);

  bool isActive() override;
  void onClick() override;
};

// Plus or minus: its action runs on the main thread's next turn, after the
// click has been handled.
class IncreaseButton : public BitmapHoverButton {
 public:
  IncreaseButton(Gridlark* owner, int x, int y, bool minus, std::function<void()> action);

  void onClick() override;

 private:
  std::function<void()> action;
};

// The broom: lights up while clips are being edited; a click stows them away.
class EditModeButton : public BitmapHoverButton {
 public:
  EditModeButton(Gridlark* owner, int x, int y);

  // Switches the tooltip along with the image.
  IBitmap getBitmap() override;
  void onClick() override;
  void onMouseOver() override;

 private:
  bool showsOffImage();

  IBitmap onBitmap;
};

class FullScreenButton : public BitmapHoverButton {
 public:
  FullScreenButton(Gridlark* owner, int x, int y);

  IBitmap getBitmap() override;
  void onClick() override;

 private:
  IBitmap onBitmap;
};

class TempoDetectionModeButton : public BitmapHoverButton {
 public:
  TempoDetectionModeButton(Gridlark* owner, int x, int y);

  IBitmap getBitmap() override;
  void onClick() override;

 private:
  IBitmap offBitmap;
  IBitmap onBitmap;
};

// The arrows that page through the local settings and the slot settings.
class PreviousLocalSettingsPageButton : public BitmapHoverButton {
 public:
  PreviousLocalSettingsPageButton(Gridlark* owner, int x, int y);
  void onClick() override;
};

class NextLocalSettingsPageButton : public BitmapHoverButton {
 public:
  NextLocalSettingsPageButton(Gridlark* owner, int x, int y);
  void onClick() override;
};

class PreviousSlotSettingsPageButton : public BitmapHoverButton {
 public:
  PreviousSlotSettingsPageButton(Gridlark* owner, int x, int y);
  void onClick() override;
};

class NextSlotSettingsPageButton : public BitmapHoverButton {
 public:
  NextSlotSettingsPageButton(Gridlark* owner, int x, int y);
  void onClick() override;
};

}  // namespace gridlark
