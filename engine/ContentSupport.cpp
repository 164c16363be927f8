// What the slot content commands share: the refusal to replace a recording
// slot's take, questions to the user, REAPER's MIDI pooling preference, and
// taking an item out of a slot without leaving it playing.
#include "core/Gridlark.h"
#include "core/MainWindowMessageBox.h"
#include "core/Slot.h"
#include "kit/IGraphics.h"

namespace gridlark {

namespace {

// REAPER's "trimmidionsplit" bit for new copies sharing their MIDI data.
constexpr int kPoolMidiOnCopy = 2;

}  // namespace

// A recording slot's item is the take being made, which only the end of the
// recording lets go of: no command puts another item in its place or takes
// it out meanwhile. The menus grey such commands; parameters, keys, drops,
// drags and the clipboard meet the refusal here.
bool Gridlark::acceptsNewContent(const Slot* slot) const { return slot && !slot->isRecording(); }

bool Gridlark::changeSlotContent(Slot* slot, const std::string& undoName, const std::function<void()>& change) {
  if (!acceptsNewContent(slot)) return false;
  runWithUndo(undoName, change);
  return true;
}

// Without a GUI the question is answered as Enter would answer it: with the
// box's first button.
int Gridlark::askUser(const char* text, const char* caption, int type) {
  if (IGraphics* gui = GetGUI()) return showMessageBoxOverMainWindow(*gui, text, caption, type);
  return (type & 0xf) == MB_YESNO ? IDYES : IDOK;
}

bool Gridlark::poolsMidiOnSplit() {
  int size = 0;
  const void* value = get_config_var("trimmidionsplit", &size);
  return value && size == static_cast<int>(sizeof(int)) && (*static_cast<const int*>(value) & kPoolMidiOnCopy) != 0;
}

// An item that a start moved into play position would go on playing, and be
// extended by nobody, once the slot lets go of it: it is parked first.
void Gridlark::parkItemLeavingSlot(Slot* slot, MediaItem* newItem) {
  MediaItem* old = slot->getItem();
  if (!old || old == newItem || slot->isRecording()) return;
  if (slot->isOn() || slot->isUnparked()) stopSlot(slot);
}

void Gridlark::emptySlotKeepingItem(Slot* slot) {
  parkItemLeavingSlot(slot, nullptr);
  slot->setItem(nullptr);
  slot->setEditing(false);
  sendSlotFeedback(slot, true);
}

}  // namespace gridlark
