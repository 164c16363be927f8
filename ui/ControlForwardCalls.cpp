// Calls of the control classes into parts of the GUI that are not here yet:
// the drawing of grid buttons, glyphs, background and mini-map; drag and
// drop, double clicks, file drops and the dropdowns' choosers; the context
// menus' contents; the status line; and the arrangement's edit mode. Each
// keeps its final signature and does the least that leaves the window
// usable; each goes when its own part arrives.
#include "core/Gridlark.h"
#include "kit/IGraphics.h"
#include "ui/BirdsView.h"
#include "ui/Dropdowns.h"
#include "ui/InteractiveBackground.h"
#include "ui/Labels.h"
#include "ui/MainButtons.h"
#include "ui/MidiControlButton.h"
#include "ui/TextFields.h"
#include "ui/TransportButtonDecorator.h"
#include "ui/TransportButtons.h"

namespace gridlark {

// --- Glyphs.
void TransportButtonDecorator::fillRoundedBox(const IColor&, KeptCorners) {}
void TransportButtonDecorator::drawPlayGlyph(const IColor&) {}
void TransportButtonDecorator::drawStopGlyph(const IColor&) {}
void TransportButtonDecorator::drawRecordGlyph(const IColor&) {}

// --- Grid buttons: the plain panel look until their own drawing arrives.
bool SlotMainButton::Draw(IGraphics* graphics) { return ActivatablePanelHoverButton::Draw(graphics); }
bool SceneMainButton::Draw(IGraphics* graphics) { return ActivatablePanelHoverButton::Draw(graphics); }
bool GroupMainButton::Draw(IGraphics* graphics) { return ActivatablePanelHoverButton::Draw(graphics); }
bool SlotTransportButton::Draw(IGraphics* graphics) { return PanelHoverButton::Draw(graphics); }
bool SceneTransportButton::Draw(IGraphics* graphics) { return PanelHoverButton::Draw(graphics); }
bool GroupTransportButton::Draw(IGraphics* graphics) { return PanelHoverButton::Draw(graphics); }
bool MidiControlButton::Draw(IGraphics* graphics) { return PanelHoverButton::Draw(graphics); }
bool GroupMidiControlButton::Draw(IGraphics* graphics) { return PanelHoverButton::Draw(graphics); }
std::string SlotTransportButton::getText() { return ""; }

// --- Drag and drop, double clicks and file drops on grid buttons.
void SlotMainButton::OnMouseUp(int, int, const IMouseMod&) { owner->setDragSourceCell(nullptr); }
void SceneMainButton::OnMouseUp(int, int, const IMouseMod&) { owner->setDragSourceCell(nullptr); }
void GroupMainButton::OnMouseUp(int, int, const IMouseMod&) { owner->setDragSourceCell(nullptr); }
void SlotMainButton::OnMouseDblClick(int, int, const IMouseMod&) {}
void SceneMainButton::OnMouseDblClick(int, int, const IMouseMod&) {}
void GroupMainButton::OnMouseDblClick(int, int, const IMouseMod&) {}
void SlotMainButton::OnFileDropped(const char*) {}

// --- Context menus.
std::vector<ContextMenuItem> SlotMainButton::buildContextMenu() { return {}; }
std::vector<ContextMenuItem> SceneMainButton::buildContextMenu() { return {}; }
std::vector<ContextMenuItem> GroupMainButton::buildContextMenu() { return {}; }
std::vector<ContextMenuItem> InteractiveBackground::buildContextMenu() { return {}; }
std::vector<ContextMenuItem> ConnectedControllerCaptionLabel::buildContextMenu() { return {}; }

// --- Background, mini-map, status line, text fields.
bool InteractiveBackground::Draw(IGraphics*) { return true; }
void BirdsView::OnMouseDown(int, int, const IMouseMod&) {}
void BirdsView::OnMouseUp(int, int, const IMouseMod&) { dragging = false; }
void BirdsView::OnMouseDrag(int, int, int, int, const IMouseMod&) {}
void BirdsView::OnMouseOver(int, int, const IMouseMod&) {}
void BirdsView::OnMouseOut() {}
bool BirdsView::Draw(IGraphics*) { return true; }
std::string MessageLabel::getText() { return ""; }
bool MessageLabel::Draw(IGraphics* graphics) {
  IPanelControl::Draw(graphics);
  drawText(graphics);
  return true;
}
bool TextField::Draw(IGraphics* graphics) {
  IBitmapControl::Draw(graphics);
  drawText(graphics, getDisplayText());
  return true;
}

// --- Dropdowns' choosers.
void ControllersDropdown::OnMouseDown(int, int, const IMouseMod&) {}
void TrackDropdown::OnMouseDown(int, int, const IMouseMod&) {}
void GroupTrackDropdown::OnMouseDown(int, int, const IMouseMod&) {}

}  // namespace gridlark
