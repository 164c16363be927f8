/*
 * Checks how a module is found from an address inside it and how binary resources registered for
 * that module are looked up. The byte array serves both purposes: its address leads to the test
 * program's module, and its contents are what is registered and compared.
 */
#include <cstring>

#include "tests/platform/win32/Win32Fixture.h"

using namespace win32test;

namespace {

class Resources : public Win32Test {};

const unsigned char pngBytes[] = {0x89, 'P', 'N', 'G', 1, 2, 3};

}  // namespace

TEST_F(Resources, AModuleFindsItsOwnHandleAndFileFromAnAddressOfItsOwn) {
  HMODULE self = Win32ModuleOfAddress(reinterpret_cast<const void*>(&pngBytes));
  ASSERT_TRUE(self);
  EXPECT_EQ(self, GetModuleHandleA(nullptr)) << "the test program is the executable";
  HMODULE viaWin32 = nullptr;
  ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCSTR>(&pngBytes), &viaWin32));
  EXPECT_EQ(viaWin32, self);
  char path[MAX_PATH];
  ASSERT_GT(GetModuleFileNameA(self, path, sizeof path), 0u);
  EXPECT_NE(std::strstr(path, "win32_tests"), nullptr);

  // This function belongs to the window-system library, so its address leads to another module
  // than the test program's own data.
  HMODULE library = Win32ModuleOfAddress(reinterpret_cast<const void*>(&GetTickCount));
  EXPECT_NE(library, self);
  EXPECT_EQ(GetModuleHandleA("libglwin32.dll"), library) << "found by name, Windows' extension or not";
  GetModuleFileNameA(library, path, sizeof path);
  EXPECT_NE(std::strstr(path, "libglwin32.so"), nullptr);
}

TEST_F(Resources, RegisteredImagesAreFoundByNumericIdAndTypeOfTheirModule) {
  HMODULE module = Win32ModuleOfAddress(reinterpret_cast<const void*>(&pngBytes));
  ASSERT_TRUE(Win32RegisterResource(module, "PNG", 117, pngBytes, sizeof pngBytes));

  // MAKEINTRESOURCE packs the number into the pointer itself, while "#117" is a real string; both
  // must name the same resource. The type is asked for in lower case though registered in upper
  // case, so its case does not matter.
  for (LPCSTR name : {static_cast<LPCSTR>(MAKEINTRESOURCE(117)), static_cast<LPCSTR>("#117")}) {
    HRSRC found = FindResourceA(module, name, "png");
    ASSERT_TRUE(found);
    EXPECT_EQ(SizeofResource(module, found), sizeof pngBytes);
    // FindResource, LoadResource and LockResource go in this order: each takes what the one before
    // returned, and the last gives the bytes.
    const void* data = LockResource(LoadResource(module, found));
    ASSERT_TRUE(data);
    EXPECT_EQ(std::memcmp(data, pngBytes, sizeof pngBytes), 0);
    EXPECT_NE(data, static_cast<const void*>(pngBytes)) << "the bytes are copied";
  }
  EXPECT_FALSE(FindResourceA(module, MAKEINTRESOURCE(118), "PNG"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  // The id exists but not under this type, which gives a different error from a missing id under a
  // known type.
  EXPECT_FALSE(FindResourceA(module, MAKEINTRESOURCE(117), "JPG"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
  // A module handle that nothing was registered for finds nothing.
  EXPECT_FALSE(FindResourceA(reinterpret_cast<HMODULE>(0x1234000), MAKEINTRESOURCE(117), "PNG"));

  // The reset that runs around each test keeps resources, as nothing would register them again.
  Win32ResetForTests();
  EXPECT_TRUE(FindResourceA(module, MAKEINTRESOURCE(117), "PNG")) << "modules register once, at load";
}
