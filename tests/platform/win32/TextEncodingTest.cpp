// Text through the narrow and the wide functions: the narrow ones read and
// write code page 1252, as on a Western European Windows, the wide ones
// UTF-16; the records and scripts of the simulation are UTF-8.
#include "tests/platform/win32/Win32Fixture.h"

#include <filesystem>
#include <fstream>

using namespace win32test;

namespace {

class TextEncoding : public Win32Test {};

// "Café ♫" in UTF-8, in code page 1252 (which lacks the note), and in UTF-16.
const char* const kUtf8 = "Caf\xC3\xA9 \xE2\x99\xAB";
const char* const kAnsi = "Caf\xE9 ?";
// WCHAR is a 16-bit unit here, so these literals can be passed to the wide functions directly.
const std::u16string kWide = u"Caf\u00E9 \u266B";
// What Windows makes of the UTF-8 bytes when they reach a narrow function.
const char* const kUtf8ReadAsAnsi = "Caf\xC3\x83\xC2\xA9 \xC3\xA2\xE2\x84\xA2\xC2\xAB";


}  // namespace

TEST_F(TextEncoding, MenusTakeCodePage1252FromTheNarrowFormAndUtf16FromTheWideOne) {
  HWND owner = topLevel();
  HMENU menu = CreatePopupMenu();
  // The narrow form takes each byte as one character: C3 A9 turns into two characters and E2 99 AB
  // into three, so the item holds wrong text on purpose.
  AppendMenuA(menu, MF_STRING, 1, kUtf8);
  AppendMenuA(menu, MF_STRING, 2, kAnsi);
  AppendMenuW(menu, MF_STRING, 3, kWide.c_str());
  // Only the third item matches this text: the first was misread and the second has '?' in place
  // of the note.
  Win32ScriptMenuChoiceByText(kUtf8);
  // TPM_RETURNCMD returns the id of the chosen item, here 3, and not its position.
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 3);
  const auto items = Win32RecordedMenus().back().items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].text, kUtf8ReadAsAnsi);
  EXPECT_EQ(items[1].text, "Caf\xC3\xA9 ?");
  EXPECT_EQ(items[2].text, kUtf8);
  char narrow[32] = "";
  // With MF_BYPOSITION the 2 counts from zero, so this is the third item, with id 3. Its note has
  // no place in code page 1252 and comes back as '?'.
  GetMenuStringA(menu, 2, narrow, sizeof narrow, MF_BYPOSITION);
  EXPECT_EQ(std::string(narrow), kAnsi);
  DestroyMenu(menu);
}

TEST_F(TextEncoding, AnEditKeepsUtf16AndGivesTheNarrowFormOnlyWhatCodePage1252Holds) {
  HWND parent = topLevel();
  HWND edit = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent, nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  SetFocus(edit);
  Win32TypeText("Caf\xC3\xA9 \xF0\x9F\x8E\xB5");  // an accent and a character beyond the BMP
  WCHAR wide[16] = {};
  // Four units for the word, one for the space and two for the last character make 7; the
  // terminator is not counted.
  EXPECT_EQ(GetWindowTextW(edit, wide, 16), 7);  // the last character is two code units
  EXPECT_EQ(std::u16string(wide), u"Caf\u00E9 \U0001F3B5");
  EXPECT_EQ(GetWindowTextLengthW(edit), 7);
  char narrow[16] = "";
  GetWindowTextA(edit, narrow, sizeof narrow);
  // The pair of units becomes a single '?', not two.
  EXPECT_EQ(std::string(narrow), "Caf\xE9 ?");
  // Backspace removes a whole UTF-16 unit, never half of an accented letter.
  Win32SendKey(WM_CHAR, VK_BACK, 1);
  Win32SendKey(WM_CHAR, VK_BACK, 1);
  Win32SendKey(WM_CHAR, VK_BACK, 1);
  // Three backspaces in all: two for the halves of the last character and one for the space, which
  // leaves the word with its accent.
  GetWindowTextW(edit, wide, 16);
  EXPECT_EQ(std::u16string(wide), u"Caf\u00E9");

  SetWindowTextA(edit, kUtf8);
  GetWindowTextW(edit, wide, 16);
  // The same misreading as in the menu, seen in UTF-16: the byte 99 becomes U+2122.
  EXPECT_EQ(std::u16string(wide), u"Caf\u00C3\u00A9 \u00E2\u2122\u00AB");
}

TEST_F(TextEncoding, DroppedPathsMessageBoxesAndFileDialogsConvertAtTheEdge) {
  HWND window = topLevel();
  DragAcceptFiles(window, TRUE);
  // Static because the window procedure below must be a plain function pointer and so cannot
  // capture a local variable.
  static HDROP drop = nullptr;
  // The plus sign turns the lambda into a function pointer, which the cast needs. From here on
  // this window no longer writes to the message log.
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND hwnd, UINT message, WPARAM wParam,
                                                                         LPARAM lParam) -> LRESULT {
                      if (message == WM_DROPFILES) {
                        // The handle is kept instead of finished here, so that the test can query
                        // the paths after Win32DropFiles returns.
                        drop = reinterpret_cast<HDROP>(wParam);
                        return 0;
                      }
                      return DefWindowProcA(hwnd, message, wParam, lParam);
                    }));
  const std::string path = std::string("/tmp/") + kUtf8 + "/a.wav";
  const char* paths[] = {path.c_str()};
  ASSERT_TRUE(Win32DropFiles(window, paths, 1, 5, 5));
  char narrow[64] = "";
  DragQueryFileA(drop, 0, narrow, sizeof narrow);
  EXPECT_EQ(std::string(narrow), std::string("/tmp/") + kAnsi + "/a.wav");
  WCHAR wide[64] = {};
  // A null buffer asks for the length without the terminator: 5 for "/tmp/", 6 for the folder name
  // and 6 for "/a.wav" give 17.
  EXPECT_EQ(DragQueryFileW(drop, 0, nullptr, 0), 17u);
  DragQueryFileW(drop, 0, wide, 64);
  EXPECT_EQ(std::u16string(wide), u"/tmp/" + kWide + u"/a.wav");
  // The drop handle is not to be used after this, so both forms are read before it.
  DragFinish(drop);

  MessageBoxA(window, kUtf8, "caption", MB_OK);
  MessageBoxW(window, kWide.c_str(), nullptr, MB_OK);
  const auto boxes = Win32RecordedMessageBoxes();
  EXPECT_EQ(boxes.at(0).text, kUtf8ReadAsAnsi);
  EXPECT_EQ(boxes.at(1).text, kUtf8);
  // A null caption gives the title "Error", as MessageBox does on Windows.
  EXPECT_EQ(boxes.at(1).caption, "Error");

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / kUtf8;
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "take.wav").string();
  // The temporary stream closes at the end of this statement. The file must exist, because the
  // wide dialog asks for OFN_FILEMUSTEXIST.
  std::ofstream(file) << "x";
  Win32ScriptFile(file.c_str());
  WCHAR chosen[256] = {};
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.lpstrFile = chosen;
  // Counted in characters, not bytes; sizeof would claim twice the room the wide buffer has.
  dialog.nMaxFile = 256;
  dialog.Flags = OFN_FILEMUSTEXIST;
  ASSERT_TRUE(GetOpenFileNameW(&dialog));
  EXPECT_EQ(std::u16string(chosen), std::u16string(folder.u16string()) + u"/take.wav");
  // Both offsets count characters from the start of the buffer: one leads to the file name, the
  // other to the letters after its dot.
  EXPECT_EQ(std::u16string(chosen + dialog.nFileOffset), u"take.wav");
  EXPECT_EQ(std::u16string(chosen + dialog.nFileExtension), u"wav");
  // The answer is scripted again, for the second dialog.
  Win32ScriptFile(file.c_str());
  char narrowChosen[256] = "";
  OPENFILENAMEA narrowDialog{};
  narrowDialog.lStructSize = sizeof narrowDialog;
  narrowDialog.lpstrFile = narrowChosen;
  narrowDialog.nMaxFile = 256;
  ASSERT_TRUE(GetOpenFileNameA(&narrowDialog));
  // The narrow dialog gives the path in code page 1252: the accent is one byte and the note a '?',
  // so these bytes no longer name the file on disk.
  EXPECT_EQ(std::string(narrowChosen), (std::filesystem::temp_directory_path() / kAnsi / "take.wav").string());
  std::filesystem::remove_all(folder);
}

TEST_F(TextEncoding, SpecialFoldersAndIniFilesNamedBeyondAsciiConvertAtTheEdge) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / kUtf8;
  // Removed first, so that the directory check further down proves that CSIDL_FLAG_CREATE made the
  // folder.
  std::filesystem::remove_all(folder);
  Win32SetSpecialFolder(CSIDL_APPDATA, folder.c_str());
  char narrow[MAX_PATH] = "";
  // Without the create flag the call still answers S_OK and the path, although the folder was just
  // removed.
  ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, narrow), S_OK);
  EXPECT_EQ(std::string(narrow), (std::filesystem::temp_directory_path() / kAnsi).string());
  WCHAR wide[MAX_PATH] = {};
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, wide), S_OK);
  EXPECT_EQ(std::u16string(wide), folder.u16string());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  Win32SetSpecialFolder(CSIDL_APPDATA, nullptr);

  // The wide forms find the file; the narrow form reads the UTF-8 name in
  // code page 1252 and finds no such folder. Text beyond the code page is
  // kept in the file as '?', as Windows keeps it in a file without a byte
  // order mark.
  const std::u16string ini = folder.u16string() + u"/settings.ini";
  ASSERT_TRUE(WritePrivateProfileStringW(u"main", u"name", kWide.c_str(), ini.c_str()));
  EXPECT_TRUE(std::filesystem::exists(folder / "settings.ini"));
  WCHAR value[32] = {};
  // Six characters without the terminator; the note was already lost when the value was written.
  EXPECT_EQ(GetPrivateProfileStringW(u"main", u"name", u"", value, 32, ini.c_str()), 6u);
  EXPECT_EQ(std::u16string(value), u"Caf\u00E9 ?");
  // The default is returned as given, in UTF-16, when the key is missing.
  EXPECT_EQ(GetPrivateProfileStringW(u"main", u"missing", u"d\u00E9faut", value, 32, ini.c_str()), 6u);
  EXPECT_EQ(std::u16string(value), u"d\u00E9faut");
  WCHAR keys[32] = {};
  // A null key asks for the names of all keys in the section, each with its terminator, and one
  // more at the end. The result leaves that last one out: "name" and its terminator make 5.
  EXPECT_EQ(GetPrivateProfileStringW(u"main", nullptr, u"", keys, 32, ini.c_str()), 5u);
  // The lengths are given because the text holds null characters, where a plain construction would
  // stop.
  EXPECT_EQ(std::u16string(keys, 6), std::u16string(u"name\0\0", 6));
  const std::string utf8Ini = (folder / "settings.ini").string();
  char narrowValue[32] = "";
  // A file that cannot be found is no error for reading; the default comes back.
  GetPrivateProfileStringA("main", "name", "none", narrowValue, sizeof narrowValue, utf8Ini.c_str());
  EXPECT_STREQ(narrowValue, "none");
  // Writing creates a missing file but not a missing folder, so it fails here.
  EXPECT_FALSE(WritePrivateProfileStringA("main", "k", "1", utf8Ini.c_str()));
  // A name in code page 1252 names the folder the system shows as "Café ?".
  const std::filesystem::path ansiFolder = std::filesystem::temp_directory_path() / "Caf\xC3\xA9 ?";
  std::filesystem::create_directories(ansiFolder);
  // The byte E9 is converted to the two UTF-8 bytes of the accented letter, which leads to the
  // folder made above; '?' stays as it is.
  const std::string ansiIni = (std::filesystem::temp_directory_path() / kAnsi / "settings.ini").string();
  ASSERT_TRUE(WritePrivateProfileStringA("main", "k", "1", ansiIni.c_str()));
  EXPECT_TRUE(std::filesystem::exists(ansiFolder / "settings.ini"));
  std::filesystem::remove_all(ansiFolder);
  std::filesystem::remove_all(folder);
}

TEST_F(TextEncoding, ModuleFileNamesComeInEitherForm) {
  // The address of the pointer variable is used, not of the text it points to; the variable lies
  // in the test program.
  HMODULE self = Win32ModuleOfAddress(reinterpret_cast<const void*>(&kUtf8));
  char narrow[MAX_PATH] = "";
  WCHAR wide[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(self, narrow, MAX_PATH);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(GetModuleFileNameW(self, wide, MAX_PATH), length);
  // The path class reads the narrow bytes as UTF-8, so this comparison relies on a program path in
  // plain ASCII.
  EXPECT_EQ(std::u16string(wide), std::filesystem::path(narrow).u16string());
  // With room for 4 characters the name is cut to 3 and a terminator, the return value is the
  // buffer size, and the last error tells that it did not fit.
  EXPECT_EQ(GetModuleFileNameW(self, wide, 4), 4u);
  EXPECT_EQ(std::u16string(wide).size(), 3u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}
