// The window's size in normal mode, and no controls yet: the control set and
// the full-screen window replace this file.
#include "core/Gridlark.h"

namespace gridlark {

namespace {

constexpr int kColumnPitch = 108;
constexpr int kRowPitch = 26;
constexpr int kToolbarHeight = 52;
constexpr int kDetailPanelHeight = 192;

}  // namespace

int Gridlark::getGuiWidth() const { return kColumnPitch * numDisplayedColumns + 118; }

int Gridlark::getGuiHeight() const {
  return kRowPitch * numDisplayedRows + 32 + (toolbarIsEnabled ? kToolbarHeight : 0) +
         (detailViewIsEnabled ? kDetailPanelHeight : 0);
}

void Gridlark::buildGui() {}

void Gridlark::closeFullScreenWindow() {}

}  // namespace gridlark
