#include "ui/BirdsView.h"

#include <algorithm>

#include "core/Gridlark.h"

namespace gridlark {

namespace {

IRect birdsViewRect(const Gridlark* owner, int x, int y) {
  const int scenes = owner->getSceneCount();
  const int groups = owner->getGroupCount();
  return IRect(x, y, x + groups * BirdsView::cellWidthFor(scenes), y + scenes * BirdsView::cellHeightFor(scenes));
}

}  // namespace

int BirdsView::cellHeightFor(int sceneCount) { return kHeightBudget / std::max(sceneCount, 1); }

BirdsView::BirdsView(Gridlark* owner, int x, int y) : IControl(owner, birdsViewRect(owner, x, y)), owner(owner) {}

}  // namespace gridlark
