/*
 * Turns clicks on image buttons into calls on the plug-in, and picks each button's image from the
 * plug-in's current state. Buttons with several images pass one to the base class, which keeps it
 * as `bitmap`, and hold the rest themselves. getBitmap() chooses among them on each call, so no
 * button has to be told when a mode changes.
 */
#include "ui/ToolbarBitmapButtons.h"

#include "core/Gridlark.h"
#include "core/Group.h"
#include "ui/Images.h"

namespace gridlark {

namespace {

constexpr int kAboutFrameSideDistance = 10;
constexpr int kAboutFrameTopDistance = 5;
constexpr const char* kEditModeOffTooltip = "This button lights up as soon as you start editing clips.";
constexpr const char* kEditModeOnTooltip = "Leave edit mode. Stow away non-playing clips to start of project.";
constexpr const char* kTempoDetectionTooltip = "Detect tempo from recording";
constexpr const char* kSelectSlotForTempoDetection =
    "Please select a slot for recording first and make\nsure a group track is set.";

// No scene group counts as at rest, so the edit mode button then stays in its off state.
bool everySlotAtRest(Gridlark* owner) {
  Group* sceneGroup = owner->getSceneGroup();
  return !sceneGroup || sceneGroup->allSlotsAtRest();
}

}  // namespace

// ----------------------------------------------------------------- about

AboutButton::AboutButton(Gridlark* owner, int x, int y)
    : ActivatableBitmapHoverButton(owner, x, y, loadImage(owner, kLogoImage)) {
  // Widens the image's rectangle by 10 pixels on each side and 5 above and below: an image of 60
  // by 30 gets a frame of 80 by 40.
  frameRect = IRect(mRECT.L - kAboutFrameSideDistance, mRECT.T - kAboutFrameTopDistance,
                    mRECT.R + kAboutFrameSideDistance, mRECT.B + kAboutFrameTopDistance);
}

bool AboutButton::isActive() { return owner->getSelectedCell() == owner->getAboutCell(); }

void AboutButton::onClick() { owner->setSelectedCell(owner->getAboutCell()); }

// -------------------------------------------------------------- increase

IncreaseButton::IncreaseButton(Gridlark* owner, int x, int y, bool minus, std::function<void()> action)
    : BitmapHoverButton(owner, x, y, loadImage(owner, minus ? kMinusImage : kPlusImage)), action(std::move(action)) {}

void IncreaseButton::onClick() {
  // An empty function is not posted, since calling one throws std::bad_function_call. The action
  // is handed over by itself, without a pointer to this button.
  if (action) owner->postToMainThread(action);
}

// ------------------------------------------------------------- edit mode

EditModeButton::EditModeButton(Gridlark* owner, int x, int y)
    : BitmapHoverButton(owner, x, y, loadImage(owner, kBroomOffImage)), onBitmap(loadImage(owner, kBroomOnImage)) {}

// MIDI overdub keeps the off image even while slots are moving. Both conditions are read inside
// one readCellState call, so they are taken together.
bool EditModeButton::showsOffImage() {
  return owner->readCellState([this] { return everySlotAtRest(owner) || owner->isMidiOverdubActive(); });
}

// Asks for the state once, so that image and tooltip cannot disagree within a call.
IBitmap EditModeButton::getBitmap() {
  const bool off = showsOffImage();
  SetTooltip(off ? kEditModeOffTooltip : kEditModeOnTooltip);
  return off ? bitmap : onBitmap;
}

// With every slot at rest there is no editing to end, and the click asks for a MIDI panic instead;
// otherwise it restores the arrange view.
void EditModeButton::onClick() {
  if (everySlotAtRest(owner)) {
    owner->requestMidiPanic();
  } else {
    owner->restoreArrangeView();
  }
}

void EditModeButton::onMouseOver() {
  // With every slot at rest there is nothing to leave, so nothing dims.
  if (!everySlotAtRest(owner)) BitmapHoverButton::onMouseOver();
}

// ----------------------------------------------------------- full screen

FullScreenButton::FullScreenButton(Gridlark* owner, int x, int y)
    : BitmapHoverButton(owner, x, y, loadImage(owner, kFullScreenOffImage)),
      onBitmap(loadImage(owner, kFullScreenOnImage)) {}

IBitmap FullScreenButton::getBitmap() { return owner->isInFullScreenMode() ? onBitmap : bitmap; }

void FullScreenButton::onClick() { owner->toggleFullScreen(); }

// -------------------------------------------------------- tempo detection

TempoDetectionModeButton::TempoDetectionModeButton(Gridlark* owner, int x, int y)
    : BitmapHoverButton(owner, x, y, loadImage(owner, kTempoOffDisabledImage)),
      offBitmap(loadImage(owner, kTempoOffImage)),
      onBitmap(loadImage(owner, kTempoOnImage)) {
  SetTooltip(kTempoDetectionTooltip);
}

IBitmap TempoDetectionModeButton::getBitmap() {
  // The guard lives until the return, so all three questions are asked under one lock.
  PluginLockGuard guard(owner->GetLock());
  // The order sets the priority: overdub shows the disabled image even with a detection slot set,
  // and a detection slot shows the on image whether or not the selected slot has a group track.
  if (owner->isMidiOverdubActive()) return bitmap;
  if (owner->getTempoDetectionSlot()) return onBitmap;
  return owner->selectedSlotHasGroupTrack() ? offBitmap : bitmap;
}

// Follows the same order as getBitmap, so the click matches the image: nothing during overdub, off
// when on, on when a group track is there. Only the last case, the disabled image without overdub,
// explains itself with a message.
void TempoDetectionModeButton::onClick() {
  if (owner->isMidiOverdubActive()) return;
  if (owner->getTempoDetectionSlot()) {
    owner->setTempoDetectionAndUpdateParam(false);
  } else if (owner->selectedSlotHasGroupTrack()) {
    owner->setTempoDetectionAndUpdateParam(true);
  } else {
    owner->setStatusMessage(kSelectSlotForTempoDetection);
  }
}

// ------------------------------------------------------------ page arrows

PreviousLocalSettingsPageButton::PreviousLocalSettingsPageButton(Gridlark* owner, int x, int y)
    : BitmapHoverButton(owner, x, y, loadImage(owner, kSliderArrowLeftImage)) {}

// The argument is a step relative to the current page, -1 back and 1 forward; the slot settings
// arrows below use the same convention.
void PreviousLocalSettingsPageButton::onClick() { owner->changeLocalSettingsPage(-1); }

NextLocalSettingsPageButton::NextLocalSettingsPageButton(Gridlark* owner, int x, int y)
    : BitmapHoverButton(owner, x, y, loadImage(owner, kSliderArrowRightImage)) {}

void NextLocalSettingsPageButton::onClick() { owner->changeLocalSettingsPage(1); }

PreviousSlotSettingsPageButton::PreviousSlotSettingsPageButton(Gridlark* owner, int x, int y)
    : BitmapHoverButton(owner, x, y, loadImage(owner, kSliderArrowLeftImage)) {}

void PreviousSlotSettingsPageButton::onClick() { owner->changeSlotSettingsPage(-1); }

NextSlotSettingsPageButton::NextSlotSettingsPageButton(Gridlark* owner, int x, int y)
    : BitmapHoverButton(owner, x, y, loadImage(owner, kSliderArrowRightImage)) {}

void NextSlotSettingsPageButton::onClick() { owner->changeSlotSettingsPage(1); }

}  // namespace gridlark
