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

// --- Background, mini-map, status line, text fields.
bool InteractiveBackground::Draw(IGraphics*) { return true; }
void BirdsView::OnMouseUp(int, int, const IMouseMod&) { dragging = false; }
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

// --- The arrangement's edit mode.
void Gridlark::restoreArrangeView() {}

}  // namespace gridlark
