#include "tests/ui/UiFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/lice/lice.h"
#include "platform/win32/Win32Simulation.h"

namespace gridlark::test {

uint32_t UiTest::pixel(int x, int y) { return LICE_GetPixel(gui().GetDrawBitmap(), x, y) & 0xffffff; }

void UiTest::registerImage(int id, int width, int height) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "ui-test-image.png";
  LICE_MemBitmap bitmap(width, height);
  LICE_Clear(&bitmap, LICE_RGBA(10, 20, 30, 255));
  LICE_WritePNG(path.c_str(), &bitmap);
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  // Tests hold the plug-in in the test program itself, whose module the
  // deliverable's entry never named.
  if (!gui().GetHInstance()) gui().SetHInstance(Win32ModuleOfAddress(reinterpret_cast<const void*>(&LICE_Clear)));
  Win32RegisterResource(gui().GetHInstance(), "PNG", id, bytes.data(), bytes.size());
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
