/*
 * Draws each dropdown as a bitmap with text over it and turns a click into a change of the owner's
 * state. The parameter dropdown leaves the click to the base control. The others open a menu
 * themselves, hand the choice to the owner, the selected group or a subclass's setter, and then
 * mark themselves dirty without pushing a parameter value. The text is worked out by getText from
 * the owner's current state, so a redraw is enough to show a change made elsewhere.
 */
#include "ui/Dropdowns.h"

#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/TrackHelpers.h"
#include "kit/IGraphics.h"
#include "kit/IParam.h"
#include "kit/IPopupMenu.h"
#include "midi/ControllerTemplate.h"
#include "platform/win32/win32.h"
#include "ui/Images.h"
#include "ui/ParamBinding.h"
#include "ui/TrackChooser.h"

namespace gridlark {

namespace {

constexpr int kDropdownTextSize = 14;
constexpr int kTextInsetLeft = 10;
// Keeps the text off the arrow at the right end.
constexpr int kTextInsetRight = 25;
// Counted from zero; it must follow the order of the AddItem calls in OnOffDropdown.
constexpr int kOnItemIndex = 1;
constexpr const char* kTriggersModifiedCaption = "MIDI triggers modified";
constexpr const char* kTriggersModifiedQuestion =
    "Do you want to overwrite your current MIDI triggers with the ones of the controller?";

}  // namespace

// The control starts with parameter index -1. Only ParamDropdown replaces it; the others work on
// the owner directly.
Dropdown::Dropdown(Gridlark* owner, int x, int y)
    : ISwitchPopUpControl(owner, x, y, -1, loadImage(owner, kDropDownImage)), TextDecorator(this), owner(owner) {
  mText.mSize = kDropdownTextSize;
  insetTextRect(kTextInsetLeft, kTextInsetRight);
}

bool Dropdown::Draw(IGraphics* graphics) {
  // The bitmap goes first, or it would cover the text.
  IBitmapControl::Draw(graphics);
  drawText(graphics);
  return true;
}

void Dropdown::SetDirty(bool pushParamToPlug) {
  // Visibility is worked out here and not in Draw, so a control is hidden or shown again only once
  // something marks it dirty.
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
  // Without a value in the binding, the index still changes but mValue keeps what it had.
  if (binding.value) mValue = *binding.value;
}

void ParamDropdown::OnMouseDown(int x, int y, const IMouseMod& mod) {
  menuIsOpen = true;
  Dropdown::OnMouseDown(x, y, mod);
  // Cleared only after the base handler returns; the next draw then binds to whatever parameter is
  // current by that time.
  menuIsOpen = false;
}

bool ParamDropdown::Draw(IGraphics* graphics) {
  if (!menuIsOpen) bindParameter();
  return Dropdown::Draw(graphics);
}

std::string ParamDropdown::getText() {
  // An override text wins even when it is empty; only a missing function or a nullopt falls back
  // to the parameter's display text.
  std::optional<std::string> text = overrideText ? overrideText() : std::nullopt;
  if (!text) {
    const IParam* param = owner->GetParam(mParamIdx);
    char display[IParam::kDisplaySize] = "";
    if (param) param->GetDisplayForHost(display);
    text = display;
  }
  // Kept in a member so that the pointer given to SetTooltip outlives this call.
  tooltip = *text;
  SetTooltip(tooltip.c_str());
  return tooltip;
}

// ----------------------------------------------------------- controllers

// Keys that differ from what the active controller gives their cells are
// kept unless the user agrees to overwrite them.
void ControllersDropdown::OnMouseDown(int, int, const IMouseMod&) {
  IGraphics* graphics = GetGUI();
  if (!graphics) return;
  IPopupMenu menu;
  // One item per template in list order, so the chosen index is also the index into the list.
  for (const ControllerTemplate& layout : owner->getControllerTemplates()) menu.AddItem(layout.name.c_str());
  IPopupMenu* chosenIn = graphics->CreateIPopupMenu(&menu, mRECT);
  const int chosen = chosenIn ? chosenIn->GetChosenItemIdx() : -1;
  // Read again after the menu closes, so that the index is checked against the list as it is now.
  const std::vector<ControllerTemplate>& layouts = owner->getControllerTemplates();
  if (chosen >= 0 && chosen < static_cast<int>(layouts.size())) {
    // A copy, which stays whole even if the list changes during the message box or the activation.
    const ControllerTemplate layout = layouts[static_cast<size_t>(chosen)];
    bool overwrite = true;
    if (owner->midiTriggersDifferFromTemplate()) {
      overwrite = graphics->ShowMessageBox(kTriggersModifiedQuestion, kTriggersModifiedCaption, MB_YESNO) == IDYES;
    }
    // Answering No does not cancel: the template is activated either way, and only the overwrite
    // flag differs.
    owner->activateControllerTemplate(layout, overwrite);
  }
  SetDirty(false);
}

// ----------------------------------------------------------------- track

void TrackDropdown::OnMouseDown(int, int, const IMouseMod&) { chooseTrack(false); }

void GroupTrackDropdown::OnMouseDown(int, int, const IMouseMod&) {
  openedFor = owner->getSelectedGroup();
  openedForIndex = openedFor ? openedFor->getIndex() : -1;
  chooseTrack(true);
  // From here on setTrack changes nothing, because groupStillThere finds no remembered group.
  openedFor = nullptr;
  if (IGraphics* graphics = GetGUI()) graphics->SetAllControlsDirty();
}

// The subclass's setTrack receives the choice. The call below names the namespace because this
// member hides the free function of the same name.
void TrackDropdown::chooseTrack(bool withNoneEntry) {
  IGraphics* graphics = GetGUI();
  if (!graphics) return;
  // Dismissing the menu keeps the track; only "-" clears it.
  if (std::optional<MediaTrack*> chosen = gridlark::chooseTrack(owner->getProject(), graphics, mRECT, withNoneEntry)) {
    setTrack(*chosen);
  }
  SetDirty(false);
}

std::string TrackDropdown::getText() { return getTrackDisplayName(getTrack()); }

void GroupTrackDropdown::setTrack(MediaTrack* track) {
  if (Group* group = groupStillThere()) group->setTrack(track);
}

// Compared by index and address, never followed: the group may have been
// deleted while the menu was open.
Group* GroupTrackDropdown::groupStillThere() const {
  // A group that still exists but has moved to another index counts as gone too.
  return openedFor && owner->getGroup(openedForIndex) == openedFor ? openedFor : nullptr;
}

// Follows the live selection, unlike setTrack, so the text may change to another group's track
// while the menu is open.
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
  // When no menu comes back, the setting stays as it is.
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
