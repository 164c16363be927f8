// What the transport buttons show: their box and the glyph of the cell's
// state, and a slot's countdown while it waits for its start.
#include <cmath>

#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/RecordingSession.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "core/SlotState.h"
#include "platform/reaper/ReaperApi.h"
#include "ui/Palette.h"
#include "ui/TransportButtons.h"
#include "ui/ViewModels.h"

namespace gridlark {

namespace {

// The "Trigger action" that makes a filled slot record over its item.
constexpr int kTriggerActionRecord = 2;

enum class Glyph { None, Play, Stop, Record };

struct GlyphLook {
  Glyph glyph;
  IColor color;
};

// Hover wins over a fixed trigger: a hovered cell with a fixed MIDI trigger gets the darker shade,
// and its brighter one shows again once the mouse leaves.
IColor boxColor(bool hovered, bool fixedTrigger, const IColor& darker, const IColor& brighter, const IColor& base) {
  if (hovered) return darker;
  return fixedTrigger ? brighter : base;
}

GlyphLook restingSlotLook(Gridlark* owner, Slot* slot, bool filled) {
  const bool records = owner->getTriggerAction() == kTriggerActionRecord;
  if (filled) {
    // Purple marks a stopped slot whose was-on flag is still set. The colour is chosen apart from
    // the glyph, so a slot that records over its item can be purple too.
    const IColor color = slot->getWasOn() ? PURPLE : COLOR_WHITE;
    return {records ? Glyph::Record : Glyph::Play, color};
  }
  // Only empty slots get here. While one slot is the tempo detection slot, the other empty ones
  // turn gray and that slot itself stays white; with no such slot all of them are white.
  Slot* detecting = owner->getTempoDetectionSlot();
  if (detecting && detecting != slot) return {Glyph::Record, GRAY};
  return {Glyph::Record, COLOR_WHITE};
}

GlyphLook slotLook(Gridlark* owner, Slot* slot) {
  const bool filled = slot->isFilled();
  // Tested before the state, so during MIDI overdub even a playing or recording slot is gray. A
  // filled slot shows play unless the trigger action is 2; an empty one shows record.
  if (owner->isMidiOverdubActive()) {
    const bool plays = filled && owner->getTriggerAction() != kTriggerActionRecord;
    return {plays ? Glyph::Play : Glyph::Record, GRAY};
  }
  const bool recording = slot->isRecordingStarted();
  switch (slot->computeState()) {
    case SlotState::STOPPED:
      return restingSlotLook(owner, slot, filled);
    case SlotState::ALMOST_PLAYING:
    case SlotState::PLAYING_ANACRUSIS:
      // No glyph in these two states, because countdownText yields a number in exactly the same
      // two. Keep both places in step, or glyph and number would overlap or both be absent.
      return {Glyph::None, COLOR_WHITE};
    case SlotState::PLAYING:
      return recording ? GlyphLook{Glyph::Record, RED} : GlyphLook{Glyph::Play, GREEN};
    case SlotState::ALMOST_STOPPING:
    case SlotState::ENDED_BEFORE_STOP:
      return {recording ? Glyph::Record : Glyph::Play, ORANGE};
  }
  // Reached only by a state that the switch doesn't list; such a slot shows its box alone.
  return {Glyph::None, COLOR_WHITE};
}

void drawGlyph(TransportButtonDecorator& button, const GlyphLook& look) {
  const IColor color = button.glyphColor(look.color);
  switch (look.glyph) {
    case Glyph::Play:
      button.drawPlayGlyph(color);
      break;
    case Glyph::Stop:
      button.drawStopGlyph(color);
      break;
    case Glyph::Record:
      button.drawRecordGlyph(color);
      break;
    case Glyph::None:
      break;
  }
}

}  // namespace

bool SlotTransportButton::Draw(IGraphics* graphics) {
  Slot* slot = model->slot;
  bool fixed = false;
  GlyphLook look{Glyph::None, COLOR_WHITE};
  // The cell is read in one go into locals, and the painting below uses only these copies. Without
  // a slot the defaults stand: a plain box with no glyph.
  owner->readCellState([&] {
    fixed = slot && owner->hasFixedMidiTrigger(slot);
    if (slot) look = slotLook(owner, slot);
  });
  fillRoundedBox(boxColor(isHovered(), fixed, DARK_GRAY_DARKER, DARK_GRAY_BRIGHTER, DARK_GRAY), KeptCorners::LeftSide);
  drawGlyph(*this, look);
  drawText(graphics);
  return true;
}

std::string SlotTransportButton::getText() {
  Slot* slot = model->slot;
  if (!slot) return "";
  return owner->readCellState([this, slot] { return countdownText(slot); });
}

std::string SlotTransportButton::countdownText(Slot* slot) {
  const SlotState state = slot->computeState();
  if (state != SlotState::ALMOST_PLAYING && state != SlotState::PLAYING_ANACRUSIS) return "";
  const RecordingSession* session = slot->getRecordingSession();
  // A recording slot counts down to its session's start position. Without a started recording or a
  // session, the end of the anacrusis is the target.
  const double start =
      slot->isRecordingStarted() && session ? session->getStartPosition() : slot->getAnacrusisEndPosition();
  // Whole beats from the project start, as the play position's beat number
  // counts them.
  double fullBeats = 0.0;
  TimeMap2_timeToBeats(owner->getProject(), start, nullptr, nullptr, &fullBeats, nullptr);
  // Both sides are whole beat numbers: a start at full beat 16.5 is floored to 16, and with the
  // current beat at 13 the text is "3".
  return std::to_string(static_cast<int>(std::floor(fullBeats)) - owner->getCurrentBeat());
}

bool SceneTransportButton::Draw(IGraphics*) {
  Scene* scene = model->scene;
  bool fixed = false;
  GlyphLook look{Glyph::None, COLOR_WHITE};
  owner->readCellState([&] {
    fixed = scene && owner->hasFixedMidiTrigger(scene);
    if (!scene) return;
    // As with slots, overdub goes before the cell's own state. A triggered flag other than 0 or 1
    // matches no branch and leaves the box without a glyph.
    if (owner->isMidiOverdubActive()) {
      look = {Glyph::Play, GRAY};
    } else if (scene->getTriggeredFlag() == 0) {
      look = {Glyph::Play, COLOR_WHITE};
    } else if (scene->getTriggeredFlag() == 1) {
      look = {Glyph::Play, GREEN};
    }
  });
  fillRoundedBox(boxColor(isHovered(), fixed, DARK_GRAY_DARKER, DARK_GRAY_BRIGHTER, DARK_GRAY), KeptCorners::LeftSide);
  drawGlyph(*this, look);
  return true;
}

bool GroupTransportButton::Draw(IGraphics*) {
  Group* group = model->group;
  bool fixed = false;
  bool overdub = false;
  owner->readCellState([&] {
    fixed = group && owner->hasFixedMidiTrigger(group);
    overdub = owner->isMidiOverdubActive();
  });
  fillRoundedBox(boxColor(isHovered(), fixed, BLUE_DARKER, BLUE_BRIGHTER, BLUE), KeptCorners::TopLeft);
  // The stop glyph doesn't depend on whether anything in the group plays; only overdub changes it,
  // to gray. A position without a group shows just its box.
  if (group) drawGlyph(*this, {Glyph::Stop, overdub ? GRAY : COLOR_WHITE});
  return true;
}

}  // namespace gridlark
