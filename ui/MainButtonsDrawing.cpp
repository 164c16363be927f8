// What the main buttons of the grid show: their colour by hover and fixed
// trigger, a slot's item colour and play progress, the name and the frame
// of the selected cell.
#include <optional>

#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "core/SlotState.h"
#include "kit/IGraphics.h"
#include "ui/MainButtons.h"
#include "ui/Palette.h"
#include "ui/ViewModels.h"

namespace gridlark {

namespace {

constexpr int kCornerRadius = 2;
const IChannelBlend kPlainBlend{IChannelBlend::kBlendNone, 1.0f};
const IColor kProgressColor(70, 0, 0, 0);
const IColor kHoverVeilColor(60, 0, 0, 0);

IColor baseColor(bool hovered, bool fixedTrigger, const IColor& darker, const IColor& brighter, const IColor& plain) {
  if (hovered) return darker;
  return fixedTrigger ? brighter : plain;
}

// Plain rectangles beside the MIDI control buttons; rounded on the right
// where the main button ends the cell.
void fillMainShape(Gridlark* owner, IGraphics* graphics, const IRect& r, const IColor& color) {
  if (owner->areMidiControlButtonsEnabled()) {
    graphics->FillIRect(color, r, &kPlainBlend);
    return;
  }
  graphics->FillRoundRect(color, r, &kPlainBlend, kCornerRadius, true);
  graphics->FillIRect(color, IRect(r.L, r.T, r.R - r.W() / 2, r.B));
}

bool isPlayingClip(Slot* slot) {
  if (slot->isRecordingStarted()) return false;
  const SlotState state = slot->computeState();
  return state == SlotState::PLAYING_ANACRUSIS || state == SlotState::PLAYING || state == SlotState::ALMOST_STOPPING;
}

}  // namespace

bool SlotMainButton::Draw(IGraphics* graphics) {
  Slot* slot = model->slot;
  bool fixed = false;
  std::optional<IColor> itemColor;
  std::optional<double> percent;
  owner->readCellState([&] {
    fixed = slot && owner->hasFixedMidiTrigger(slot);
    // Also sets the text colour that reads on the item's colour.
    if (slot && slot->isFilled() && !slot->isRecording()) itemColor = owner->getSlotItemColor(slot, mText);
    if (slot && isPlayingClip(slot)) percent = owner->getPlayProgressPercent(slot);
  });
  fillMainShape(owner, graphics, mRECT, baseColor(isHovered(), fixed, DARK_GRAY_DARKER, DARK_GRAY_BRIGHTER, DARK_GRAY));
  const bool coloured = itemColor && itemColor->A > 0;
  if (coloured) graphics->FillRoundRect(*itemColor, mRECT, &kPlainBlend, kCornerRadius, false);
  if (percent) {
    const int right = static_cast<int>(mRECT.L + (mRECT.R - mRECT.L) * *percent / 100.0);
    graphics->FillIRect(kProgressColor, IRect(mRECT.L, mRECT.T, right, mRECT.B), &kPlainBlend);
    // Drawn again on the next tick, for as long as the clip plays.
    mRedraw = true;
  }
  if (coloured && isHovered()) graphics->FillIRect(kHoverVeilColor, mRECT, &kPlainBlend);
  drawText(graphics);
  if (isActive()) drawActiveFrame(graphics);
  return true;
}

bool SceneMainButton::Draw(IGraphics* graphics) {
  Scene* scene = model->scene;
  const bool fixed = scene && owner->hasFixedMidiTrigger(scene);
  fillMainShape(owner, graphics, mRECT,
                baseColor(isHovered(), fixed, DARK_GRAY_DARKER, DARK_GRAY_BRIGHTER, backgroundColor));
  drawText(graphics);
  if (isActive()) drawActiveFrame(graphics);
  return true;
}

bool GroupMainButton::Draw(IGraphics* graphics) {
  Group* group = model->group;
  const bool fixed = group && owner->hasFixedMidiTrigger(group);
  fillMainShape(owner, graphics, mRECT, baseColor(isHovered(), fixed, BLUE_DARKER, BLUE_BRIGHTER, BLUE));
  drawText(graphics);
  if (isActive()) drawActiveFrame(graphics);
  return true;
}

}  // namespace gridlark
