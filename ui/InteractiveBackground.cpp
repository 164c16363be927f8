#include "ui/InteractiveBackground.h"

#include "core/Gridlark.h"
#include "ui/WindowColors.h"

namespace gridlark {

InteractiveBackground::InteractiveBackground(Gridlark* owner, const IRect& rect)
    : IControl(owner, rect),
      ContextMenuDecorator(this, owner->GetGUI()),
      owner(owner),
      toolbarColor(PANEL_COLOR),
      gridColor(PANEL_COLOR),
      detailColor(PANEL_COLOR) {}

}  // namespace gridlark
