// The part of a grid cell that a MIDI key can trigger: the learned key, the
// held flag, and the effective key, which comes from the controller
// template's fixed layout when its triggers are fixed.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "core/Cell.h"
#include "midi/MidiKey.h"

namespace gridlark {

class CellView;
class Gridlark;

class MidiLearnable : public Cell {
 public:
  // The effective key of the cell (Group, Scene and Slot apply the fixed
  // layout of the active template).
  virtual MidiKey getMidiKey() const { return learnedMidiKey; }
  // Not const: reading a name validates the cell's track or item, which may
  // unbind or empty the cell.
  virtual std::string getName() = 0;
  // Exchanges the two cells' keys through their "Assign MIDI" parameters and
  // their held flags; nothing while the template's triggers are fixed (fixed
  // keys belong to positions, not to cells).
  virtual void swapMidiKeys(MidiLearnable& other);

  Gridlark& getOwner() const { return *owner; }
  MidiKey getLearnedMidiKey() const { return learnedMidiKey; }
  void setLearnedMidiKey(MidiKey key) { learnedMidiKey = key; }
  bool isMidiTriggerHeld() const { return midiTriggerHeld.load(std::memory_order_relaxed); }
  // Marks the cell's MIDI control button dirty when it is on screen: at once
  // on the main thread; from MIDI input on the audio thread the window's next
  // timer tick does it (Gridlark::redrawMidiControlButtonsIfHeldChanged).
  void setMidiTriggerHeld(bool held);
  // The view of the position that shows the cell, if one does.
  const std::shared_ptr<CellView>& getModel() const { return model; }
  void setModel(std::shared_ptr<CellView> newModel) { model = std::move(newModel); }

 protected:
  explicit MidiLearnable(Gridlark& owner);
  ~MidiLearnable();
  MidiLearnable(const MidiLearnable&) = delete;
  MidiLearnable& operator=(const MidiLearnable&) = delete;

  void redrawMidiControlButton() const;

 private:
  std::shared_ptr<CellView> model;
  Gridlark* owner;
  MidiKey learnedMidiKey = NO_MIDI_KEY;
  // Written by MIDI input on the audio thread, read by the window's drawing.
  std::atomic<bool> midiTriggerHeld{false};
};

}  // namespace gridlark
