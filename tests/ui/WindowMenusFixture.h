// The plug-in's own window, built as a user sees it, with right clicks,
// drops and keys sent to its controls and the menus it opened recorded.
#pragma once

#include <string>
#include <vector>

#include "core/Scene.h"
#include "core/Slot.h"
#include "kit/IControl.h"
#include "platform/win32/Win32Simulation.h"
#include "tests/ui/UiFixture.h"
#include "ui/MainButtons.h"

namespace gridlark::test {

struct MenuEntry {
  std::string text;
  bool checked = false;
  bool grayed = false;
  bool operator==(const MenuEntry&) const = default;
};

class WindowMenusTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Dropdowns take their size from the deliverable's image.
    loadDeliverableImages();
    openWindow();
    Win32ClearRecords();
  }

  // The first control of the class for which the test holds.
  template <typename Control, typename Test>
  Control* find(Test test) {
    for (int i = 0; i < gui().NControls(); ++i) {
      auto* control = dynamic_cast<Control*>(gui().GetControl(i));
      if (control && test(*control)) return control;
    }
    return nullptr;
  }

  // The name buttons showing a slot or a scene.
  SlotMainButton* slotButton(int row, int column) {
    Slot* slot = grid().getSlot(row, column);
    return find<SlotMainButton>([slot](SlotMainButton& b) { return b.getModel()->slot == slot; });
  }
  SceneMainButton* sceneButton(int index) {
    Scene* scene = grid().getScene(index);
    return find<SceneMainButton>([scene](SceneMainButton& b) { return b.getModel()->scene == scene; });
  }

  static int midX(const IControl& control) { return (control.GetRECT().L + control.GetRECT().R) / 2; }
  static int midY(const IControl& control) { return (control.GetRECT().T + control.GetRECT().B) / 2; }

  void rightClick(const IControl& control) {
    const IMouseMod right(false, true);
    gui().OnMouseDown(midX(control), midY(control), right);
    gui().OnMouseUp(midX(control), midY(control), right);
  }
  void leftClick(const IControl& control) { press(midX(control), midY(control)); }
  void doubleClick(const IControl& control) { gui().OnMouseDblClick(midX(control), midY(control), IMouseMod(true, false)); }
  // Pressed on one control, released over another, the mouse-up holding the modifiers.
  void dragOnto(const IControl& from, const IControl& to, const IMouseMod& atRelease = IMouseMod(true, false)) {
    gui().OnMouseDown(midX(from), midY(from), IMouseMod(true, false));
    gui().OnMouseUp(midX(to), midY(to), atRelease);
  }

  // The entries of the last menu shown: the top level, or the submenu at
  // the given position.
  std::vector<MenuEntry> lastMenu(const std::string& submenu = "") {
    std::vector<Win32MenuRecord> menus = Win32RecordedMenus();
    std::vector<MenuEntry> entries;
    if (menus.empty()) return entries;
    const std::string prefix = submenu.empty() ? "" : submenu + "/";
    for (const Win32MenuItemRecord& item : menus.back().items) {
      if (item.path.compare(0, prefix.size(), prefix) != 0) continue;
      if (item.path.find('/', prefix.size()) != std::string::npos) continue;
      entries.push_back(MenuEntry{item.separator ? "--" : item.text, item.checked, item.grayed});
    }
    return entries;
  }
  std::vector<std::string> lastMenuTexts(const std::string& submenu = "") {
    std::vector<std::string> texts;
    for (const MenuEntry& entry : lastMenu(submenu)) texts.push_back(entry.text);
    return texts;
  }
  MenuEntry lastMenuEntry(const std::string& text) {
    for (const MenuEntry& entry : lastMenu()) {
      if (entry.text == text) return entry;
    }
    ADD_FAILURE() << "no entry " << text;
    return {};
  }
};

}  // namespace gridlark::test
