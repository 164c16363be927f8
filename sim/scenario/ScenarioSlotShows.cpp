// `expect slot NAME ROW COL shows WHAT`: a slot's play state as the window
// shows it on the slot's transport button, the only place besides the
// controller's lights where the plug-in shows it.
#include <optional>
#include <string>

#include "sim/scenario/GridState.h"
#include "sim/scenario/ScenarioContext.h"
#include "sim/scenario/SlotButtonPlace.h"
#include "sim/scenario/TransportButtonLook.h"

namespace sim {

namespace {

// Turns indexes from 0 into numbers from 1, both ends included: 0 and 7 give "1..8", 3 and 3 give
// "4".
std::string range(int first, int last) {
  return first == last ? std::to_string(first + 1) : std::to_string(first + 1) + ".." + std::to_string(last + 1);
}

std::string notInView(const GridView& view, int row, int column) {
  return "slot " + std::to_string(row + 1) + ", " + std::to_string(column + 1) +
         " is not in view: the window shows rows " + range(view.upmostRow, view.lastShownRow()) + ", columns " +
         range(view.leftmostColumn, view.lastShownColumn());
}

// The second corner is the last pixel inside: left 10 with width 20 ends at 29.
std::string rectText(const PixelRect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") - (" +
         std::to_string(r.left + r.width - 1) + ", " + std::to_string(r.top + r.height - 1) + ")";
}

}  // namespace

const std::vector<std::string>& slotShowsWords() {
  static const std::vector<std::string> words = {"stopped", "waiting", "playing", "recording", "stopping"};
  return words;
}

// On success the result holds the state and its description with an empty third text; on failure
// the first two are empty and the third says why.
SlotShown slotShownInWindow(ScenarioContext& c, const std::string& name, int row, int column) {
  const WindowInput window = guiInput(c, name);
  // Pending painting must finish before pixels are read, or the button could show an earlier
  // state.
  letWindowPaint();
  const bool fullScreen = isShownFullScreen(c, name, window);
  const GridView view = GridView::of(gridStateOf(c, name), fullScreen, window.width(), window.height());
  const std::optional<PixelRect> button = slotTransportButton(view, row, column);
  if (!button) return {"", "", notInView(view, row, column)};
  // The mask keeps the low 24 bits, so the top byte of a pixel cannot affect the colour
  // comparison.
  const TransportButtonLook look =
      readTransportButton([&window](int x, int y) { return window.pixel(x, y) & 0xFFFFFFu; }, *button);
  if (!look.isButton) {
    return {"", "", "no transport button at " + rectText(*button) + ": the window is not laid out as its state says"};
  }
  // A button was recognised but its look maps to no state, so the message describes what was seen.
  if (look.state().empty()) return {"", "", "the transport button shows a " + look.describe()};
  return {look.state(), look.describe(), ""};
}

}  // namespace sim
