/*
 * Buttons made of text alone, in two kinds. The settings and preferences buttons select a page's
 * cell and count as active while that cell is selected, so their state follows the owner's
 * selection and is not stored here. The guide buttons open something outside the window and are
 * never active.
 */
#include "ui/LinkButtons.h"

#include "common/ResourcePaths.h"
#include "core/Gridlark.h"
#include "kit/IGraphics.h"
#include "kit/WideText.h"
#include "platform/win32/win32.h"

#ifndef GRIDLARK_USER_GUIDE_URL
// A build can define the address itself; this value applies only when it does not.
#define GRIDLARK_USER_GUIDE_URL "https://gridlark.example/user-guide"
#endif

namespace gridlark {

namespace {

constexpr int kTextSize = 13;
constexpr int kPageFrameDistance = 5;
const IColor kHoveredTextColor(200, 255, 255, 255);

}  // namespace

LinkButton::LinkButton(Gridlark* owner, int x, int y, int width, std::string label)
    : ActivatablePanelHoverButton(owner, IRect(x, y, x + width, y + kHeight), COLOR_TRANSPARENT),
      label(std::move(label)) {
  mText.mSize = kTextSize;
  // The right and bottom edges are one less than the button's. A button at x = 100 with width 60
  // gets a frame from 100 to 159, and growing it by 5 makes that 95 to 164.
  activeRect = IRect(x, y, x + width - 1, y + kHeight - 1);
}

void LinkButton::onMouseOver() {
  // The button of the page being shown keeps its full colour under the mouse.
  if (!isActive()) mText.mColor = kHoveredTextColor;
}

void LinkButton::onMouseOut() {
  ActivatablePanelHoverButton::onMouseOut();
  mText.mColor = COLOR_WHITE;
}

void LinkButton::growActiveRect(int by) {
  activeRect = IRect(activeRect.L - by, activeRect.T - by, activeRect.R + by, activeRect.B + by);
}

LocalSettingsButton::LocalSettingsButton(Gridlark* owner, int x, int y) : LinkButton(owner, x, y, 60, "Settings") {
  growActiveRect(kPageFrameDistance);
}

bool LocalSettingsButton::isActive() { return owner->getSelectedCell() == owner->getLocalSettingsCell(); }

void LocalSettingsButton::onClick() { owner->setSelectedCell(owner->getLocalSettingsCell()); }

bool LocalSettingsButton::Draw(IGraphics* graphics) {
  // A click happens while the text is dimmed by hovering, and it makes the button active. The
  // colour is put back here, so the active button is not left dim until the mouse leaves.
  if (isActive()) mText.mColor = COLOR_WHITE;
  return LinkButton::Draw(graphics);
}

PreferencesButton::PreferencesButton(Gridlark* owner, int x, int y) : LinkButton(owner, x, y, 90, "Preferences") {
  growActiveRect(kPageFrameDistance);
}

bool PreferencesButton::isActive() { return owner->getSelectedCell() == owner->getPreferencesCell(); }

void PreferencesButton::onClick() { owner->setSelectedCell(owner->getPreferencesCell()); }

bool PreferencesButton::Draw(IGraphics* graphics) {
  if (isActive()) mText.mColor = COLOR_WHITE;
  return LinkButton::Draw(graphics);
}

UserGuideButton::UserGuideButton(Gridlark* owner, int x, int y)
    : LinkButton(owner, x, y, 220, "Online User Guide (Website)") {}

void UserGuideButton::onClick() {
  // Does nothing when the button has no graphics object.
  if (IGraphics* graphics = GetGUI()) graphics->OpenURL(GRIDLARK_USER_GUIDE_URL, nullptr, nullptr, nullptr);
}

OfflineUserGuideButton::OfflineUserGuideButton(Gridlark* owner, int x, int y)
    : LinkButton(owner, x, y, 190, "Offline User Guide (PDF)") {}

// Without an installed guide there is nothing to open: an empty path would
// have the shell open a folder instead.
void OfflineUserGuideButton::onClick() {
  const std::string path = getUserGuidePath();
  if (path.empty()) return;
  // The path is UTF-8 and is widened for the shell, so that folder names outside the ANSI code
  // page work. The null verb asks for the file type's default action.
  ShellExecuteW(nullptr, nullptr, WideFromUtf8(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace gridlark
