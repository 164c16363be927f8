#include "ui/Dropdowns.h"

#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/TrackHelpers.h"
#include "kit/IGraphics.h"
#include "kit/IParam.h"
#include "kit/IPopupMenu.h"
#include "midi/ControllerTemplate.h"
#include "ui/Images.h"
#include "ui/ParamBinding.h"

namespace gridlark {

namespace {

constexpr int kDropdownTextSize = 14;
constexpr int kTextInsetLeft = 10;
// Keeps the text off the arrow at the right end.
constexpr int kTextInsetRight = 25;
constexpr int kOnItemIndex = 1;

}  // namespace

Dropdown::Dropdown(Gridlark* owner, int x, int y)
    : ISwitchPopUpControl(owner, x, y, -1, loadImage(owner, kDropDownImage)), TextDecorator(this), owner(owner) {
  mText.mSize = kDropdownTextSize;
  insetTextRect(kTextInsetLeft, kTextInsetRight);
}

bool Dropdown::Draw(IGraphics* graphics) {
  IBitmapControl::Draw(graphics);
  drawText(graphics);
  return true;
}

void Dropdown::SetDirty(bool pushParamToPlug) {
  mHide = shouldBeHidden();
  IControl::SetDirty(pushParamToPlug);
}

// ------------------------------------------------------------- parameter

ParamDropdown::ParamDropdown(Gridlark* owner, int x, int y, std::function<int()> paramIndex,
                             std::function<std::optional<std::string>()> overrideText)
    : Dropdown(owner, x, y), paramIndex(std::move(paramIndex)), overrideText(std::move(overrideText)) {
  bindParameter();
}

// The control also takes the parameter's value, which it shows and from
// which the value prompt starts.
void ParamDropdown::bindParameter() {
  const ParamBinding binding = bindToParameter(owner, paramIndex);
  mParamIdx = binding.index;
  if (binding.value) mValue = *binding.value;
}

bool ParamDropdown::Draw(IGraphics* graphics) {
  bindParameter();
  return Dropdown::Draw(graphics);
}

std::string ParamDropdown::getText() {
  std::optional<std::string> text = overrideText ? overrideText() : std::nullopt;
  if (!text) {
    const IParam* param = owner->GetParam(mParamIdx);
    char display[IParam::kDisplaySize] = "";
    if (param) param->GetDisplayForHost(display);
    text = display;
  }
  tooltip = *text;
  SetTooltip(tooltip.c_str());
  return tooltip;
}

// ----------------------------------------------------------------- track

std::string TrackDropdown::getText() { return getTrackDisplayName(getTrack()); }

void GroupTrackDropdown::setTrack(MediaTrack* track) {
  if (Group* group = owner->getSelectedGroup()) group->setTrack(track);
}

MediaTrack* GroupTrackDropdown::getTrack() {
  Group* group = owner->getSelectedGroup();
  return group ? group->getTrack() : nullptr;
}

// ---------------------------------------------------------------- on/off

void OnOffDropdown::OnMouseDown(int, int, const IMouseMod&) {
  IGraphics* graphics = GetGUI();
  if (!graphics) return;
  IPopupMenu menu;
  menu.AddItem("Off");
  menu.AddItem("On");
  if (IPopupMenu* chosen = graphics->CreateIPopupMenu(&menu, mRECT)) setOn(chosen->GetChosenItemIdx() == kOnItemIndex);
  SetDirty(false);
}

void MediaBufferingControlDropdown::setOn(bool on) { owner->setMediaBufferingControlEnabled(on); }
bool MediaBufferingControlDropdown::isOn() { return owner->isMediaBufferingControlEnabled(); }

void AnticipativeFxControlDropdown::setOn(bool on) { owner->setAnticipativeFxControlEnabled(on); }
bool AnticipativeFxControlDropdown::isOn() { return owner->isAnticipativeFxControlEnabled(); }

void GlueBeforeFillDropdown::setOn(bool on) { owner->setGlueBeforeFillEnabled(on); }
bool GlueBeforeFillDropdown::isOn() { return owner->isGlueBeforeFillEnabled(); }

void KeyboardControlDropdown::setOn(bool on) { owner->setKeyboardControlEnabled(on); }
bool KeyboardControlDropdown::isOn() { return owner->isKeyboardControlEnabled(); }

std::string ControllersDropdown::getText() { return owner->getActiveControllerTemplate().name; }

}  // namespace gridlark
