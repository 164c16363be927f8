// Calls of the control classes into parts of the GUI that are not here yet:
// dragging the mini-map; drag and drop, double clicks, file drops and the
// dropdowns' choosers; the context menus' contents; and the arrangement's
// edit mode. Each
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

// --- Dragging the mini-map.
void BirdsView::OnMouseDown(int, int, const IMouseMod&) {}
void BirdsView::OnMouseUp(int, int, const IMouseMod&) { dragging = false; }
void BirdsView::OnMouseDrag(int, int, int, int, const IMouseMod&) {}

// --- Dropdowns' choosers.
void ControllersDropdown::OnMouseDown(int, int, const IMouseMod&) {}
void TrackDropdown::OnMouseDown(int, int, const IMouseMod&) {}
void GroupTrackDropdown::OnMouseDown(int, int, const IMouseMod&) {}

}  // namespace gridlark
