#include "tests/ui/UiFixture.h"

#include "core/EmbeddedImages.h"
#include "platform/lice/lice.h"
#include "platform/win32/Win32Simulation.h"

namespace gridlark::test {

uint32_t UiTest::pixel(int x, int y) { return LICE_GetPixel(gui().GetDrawBitmap(), x, y) & 0xffffff; }

void UiTest::loadDeliverableImages() {
  // Tests hold the plug-in in the test program itself, whose module the
  // deliverable's entry never named.
  if (!gui().GetHInstance()) gui().SetHInstance(Win32ModuleOfAddress(reinterpret_cast<const void*>(&LICE_Clear)));
  registerGridlarkImages(gui().GetHInstance());
}

void UiTest::openWindow() {
  WNDCLASSA hostClass{};
  hostClass.lpfnWndProc = DefWindowProcA;
  hostClass.lpszClassName = "UiTestHost";
  RegisterClassA(&hostClass);
  HWND host = CreateWindowExA(0, "UiTestHost", "Host", WS_POPUP | WS_VISIBLE, 0, 0, gui().Width(), gui().Height(),
                              nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(gui().OpenWindow(host), nullptr);
}

}  // namespace gridlark::test
