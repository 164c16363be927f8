/*
 * Labels that work out their text when it is asked for, so they hold no copy of the cell or track
 * data they show. The detail and about labels renew their hide flag whenever they are marked
 * dirty. The status line has no such trigger for its expiry, so it compares its current text with
 * the one it drew last and reports itself dirty when they differ.
 */
#include "ui/Labels.h"

#include "core/Gridlark.h"
#include "core/MidiLearnable.h"
#include "core/Slot.h"
#include "kit/IGraphics.h"

namespace gridlark {

namespace {

constexpr int kLabelTextSize = 13;
constexpr int kCaptionInset = 20;
constexpr int kStatusMessageSeconds = 2;
constexpr int kTwoLineTop = 6;

// Labels show white text and fill nothing visible.
void styleLabel(IControl& label) {
  label.GetText().mSize = kLabelTextSize;
  label.GetText().mColor = COLOR_WHITE;
}

// Null when nothing is selected or the selection is no grid cell, such as a settings page; the
// labels then show an empty text. The isGridCell test is what permits the downcast.
MidiLearnable* selectedGridCell(const Gridlark* owner) {
  Cell* cell = owner->getSelectedCell();
  return cell && cell->isGridCell() ? static_cast<MidiLearnable*>(cell) : nullptr;
}

}  // namespace

DetailCaptionLabel::DetailCaptionLabel(Gridlark* owner, const IRect& rect, std::function<std::string()> caption)
    : IPanelControl(owner, rect, COLOR_TRANSPARENT), TextDecorator(this), owner(owner), caption(std::move(caption)) {
  styleLabel(*this);
  insetTextRect(kCaptionInset, kCaptionInset);
}

bool DetailCaptionLabel::Draw(IGraphics* graphics) {
  IPanelControl::Draw(graphics);
  drawText(graphics);
  return true;
}

// Visibility is worked out here and not in Draw, so a change in the condition behind
// shouldBeHidden takes effect only once the label is marked dirty.
void DetailCaptionLabel::SetDirty(bool pushParamToPlug) {
  mHide = shouldBeHidden();
  IControl::SetDirty(pushParamToPlug);
}

ConnectedControllerCaptionLabel::ConnectedControllerCaptionLabel(Gridlark* owner, const IRect& rect,
                                                                 std::function<std::string()> caption)
    : DetailCaptionLabel(owner, rect, std::move(caption)), ContextMenuDecorator(this, owner->GetGUI()) {}

DetailValueLabel::DetailValueLabel(Gridlark* owner, const IRect& rect)
    : IPanelControl(owner, rect, COLOR_TRANSPARENT), TextDecorator(this), owner(owner) {
  styleLabel(*this);
}

bool DetailValueLabel::Draw(IGraphics* graphics) {
  IPanelControl::Draw(graphics);
  drawText(graphics);
  return true;
}

void DetailValueLabel::SetDirty(bool pushParamToPlug) {
  mHide = shouldBeHidden();
  IControl::SetDirty(pushParamToPlug);
}

// The cells' texts are read under the plug-in lock: the audio thread fills
// slots by recording and learns keys.
std::string ItemLabel::getText() {
  // The string is built inside the callback, so no cell pointer is used after the lock is
  // released.
  return owner->readCellState([this] {
    MidiLearnable* cell = selectedGridCell(owner);
    return cell ? cell->getName() : std::string();
  });
}

std::string MidiNoteLabel::getText() {
  return owner->readCellState([this] {
    MidiLearnable* cell = selectedGridCell(owner);
    return cell ? cell->getMidiKey().getDescription() : std::string();
  });
}

std::string TrackLabel::getText() {
  return owner->readCellState([this] {
    Slot* slot = owner->getSelectedSlot();
    return slot ? slot->getTrackName() : std::string();
  });
}

AboutLabel::AboutLabel(Gridlark* owner, const IRect& rect, std::function<std::string()> text)
    : IPanelControl(owner, rect, COLOR_TRANSPARENT), TextDecorator(this), owner(owner), text(std::move(text)) {
  // Sets just the colour; unlike the other labels, this one keeps the text size it was constructed
  // with.
  GetText().mColor = COLOR_WHITE;
}

bool AboutLabel::Draw(IGraphics* graphics) {
  IPanelControl::Draw(graphics);
  drawText(graphics);
  return true;
}

void AboutLabel::SetDirty(bool pushParamToPlug) {
  mHide = shouldBeHidden();
  IControl::SetDirty(pushParamToPlug);
}

MessageLabel::MessageLabel(Gridlark* owner, const IRect& rect)
    : IPanelControl(owner, rect, COLOR_TRANSPARENT), TextDecorator(this), owner(owner) {
  styleLabel(*this);
}

std::string MessageLabel::getText() {
  const int setAt = owner->getStatusMessageTime();
  // A negative time means there is no message to show. At exactly 2 seconds the message still
  // shows; beyond that the text is empty.
  if (setAt < 0 || owner->secondsSinceStatusMessage() > kStatusMessageSeconds) return "";
  return owner->getStatusMessage();
}

bool MessageLabel::IsDirty() {
  // A message that expired (or changed) since the last draw is drawn again.
  return IPanelControl::IsDirty() || getText() != shownText;
}

bool MessageLabel::Draw(IGraphics* graphics) {
  IPanelControl::Draw(graphics);
  // Read once, so the tests and the drawing below use the same text even if the message expires
  // meanwhile. It is stored before the return for an empty text; otherwise IsDirty would go on
  // seeing a difference after the message has gone and ask for redraws without end.
  shownText = getText();
  if (shownText.empty()) return true;
  // A message with a line break bypasses drawText and gets a rectangle that starts 6 pixels below
  // the control's top, so a label at y = 10 begins its text at 16.
  if (shownText.find('\n') == std::string::npos) {
    drawText(graphics, shownText);
  } else {
    // Two lines from the top.
    IRect rect(textRect.L, mRECT.T + kTwoLineTop, textRect.R, mRECT.B);
    graphics->DrawIText(mText, shownText.c_str(), rect);
  }
  return true;
}

}  // namespace gridlark
