// Message boxes, folders, file and colour dialogs and web addresses.
#include "kit/IGraphicsWin.h"
#include "kit/ModalCallScope.h"
#include "kit/WideText.h"

#include <sstream>
#include <vector>

namespace {

// The folder part of a path, with its trailing separator.
std::string FolderOf(const std::string& path) {
  // A path with neither separator gives an empty string, not the whole path.
  const auto separator = path.find_last_of("\\/");
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// A null module stands for the program that started the process, which is how HostPath finds the
// host's folder. The buffer starts zeroed, so a failed lookup reads as an empty path and gives an
// empty folder.
std::string ModuleFolder(HMODULE module) {
  WCHAR path[MAX_PATH + 1] = {};
  GetModuleFileNameW(module, path, MAX_PATH + 1);
  return FolderOf(Utf8FromWide(path));
}

// Unlike ModuleFolder, the result carries no trailing separator; a failed lookup gives an empty
// string.
std::string SpecialFolder(int csidl) {
  WCHAR path[MAX_PATH + 1] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return "";
  return Utf8FromWide(path);
}

// CHOOSECOLORA has no field for a title, so PromptForColor passes its prompt in lCustData and this
// hook sets it once the dialog exists. Returning 0 leaves every message to the dialog's own
// handling.
UINT_PTR CALLBACK TitleHook(HWND dialog, UINT msg, WPARAM, LPARAM lParam) {
  if (msg == WM_INITDIALOG && lParam) {
    const auto* choose = reinterpret_cast<const CHOOSECOLORA*>(lParam);
    if (choose->lCustData) SetWindowTextW(dialog, WideFromUtf8(reinterpret_cast<const char*>(choose->lCustData)).c_str());
  }
  return 0;
}

struct BoxSearch {
  const std::string* className;
  DWORD processId;
  HWND found;
};

// Both process and class must match, since another process may have windows of the same class.
// Returning FALSE ends the enumeration at the first match.
BOOL CALLBACK FindTopLevelOfClass(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<BoxSearch*>(lParam);
  char name[256] = "";
  GetClassNameA(hwnd, name, sizeof name);
  DWORD processId = 0;
  GetWindowThreadProcessId(hwnd, &processId);
  if (processId == search->processId && *search->className == name) {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int IGraphicsWin::ShowMessageBox(WindowHandle owner, const char* text, const char* caption, int type) {
  const ModalCallScope open(mOpenModalCalls);
  const WideString wideCaption = WideFromUtf8(caption ? caption : "");
  // A null caption stays null, for which Windows shows its default title; an empty one would show
  // a blank title.
  return MessageBoxW(owner, WideFromUtf8(text ? text : "").c_str(), caption ? wideCaption.c_str() : nullptr,
                     static_cast<UINT>(type));
}

int IGraphicsWin::ShowMessageBox(const char* text, const char* caption, int type) {
  return ShowMessageBox(MainWindow(), text, caption, type);
}

// Finds the owner for message boxes in three steps: the cached window while it still exists, then
// the root ancestor of the parent window, and once the parent is gone, a top-level window of this
// process with the class name noted earlier. The result is null when none of these succeeds.
HWND IGraphicsWin::MainWindow() {
  if (mMainWnd && IsWindow(mMainWnd)) return mMainWnd;
  mMainWnd = nullptr;
  if (mParentWnd && IsWindow(mParentWnd)) {
    mMainWnd = GetAncestor(mParentWnd, GA_ROOT);
    char name[256] = "";
    if (mMainWnd && GetClassNameA(mMainWnd, name, sizeof name)) mMainWndClassName = name;
  } else if (!mMainWndClassName.empty()) {
    mPID = GetCurrentProcessId();
    BoxSearch search{&mMainWndClassName, mPID, nullptr};
    EnumWindows(FindTopLevelOfClass, reinterpret_cast<LPARAM>(&search));
    mMainWnd = search.found;
  }
  return mMainWnd;
}

void IGraphicsWin::HostPath(std::string& path) { path = ModuleFolder(nullptr); }

void IGraphicsWin::PluginPath(std::string& path) { path = ModuleFolder(mHInstance); }

void IGraphicsWin::DesktopPath(std::string& path) { path = SpecialFolder(CSIDL_DESKTOP); }

void IGraphicsWin::AppSupportPath(std::string& path) { path = SpecialFolder(CSIDL_LOCAL_APPDATA); }

void IGraphicsWin::PromptForFile(std::string& file, int action, std::string& folder, const char* extensions) {
  // An empty file name is the sign of no choice, here as after a cancelled dialog; folder is left
  // as it was.
  if (!mPlugWnd) {
    file.clear();
    return;
  }
  const ModalCallScope open(mOpenModalCalls);
  // Room for the longest path Windows' file dialog gives.
  WideString name = WideFromUtf8(file).substr(0, 1023);
  // The dialog reads the suggested name from this buffer and writes the chosen path back into it.
  // At most 1023 units of text leave room for the terminator.
  name.resize(1024, WCHAR{});
  // Works on a copy, so that the desktop fallback does not reach the caller's folder if the user
  // cancels.
  std::string initialFolder = folder;
  if (initialFolder.empty()) DesktopPath(initialFolder);

  // "txt wav" filters as "*.txt;*.wav", for the description and the pattern alike.
  std::string pattern, defaultExtension;
  std::istringstream words(extensions ? extensions : "");
  for (std::string word; words >> word;) {
    if (defaultExtension.empty()) defaultExtension = word.substr(0, 15);
    if (!pattern.empty()) pattern += ';';
    pattern += "*." + word;
  }
  std::string filter;
  // Windows reads the filter as pairs of description and pattern, each ended by a null, with one
  // more null ending the list.
  if (!pattern.empty()) filter = pattern + '\0' + pattern + '\0' + '\0';

  const WideString wideFilter = WideFromUtf8(filter);
  const WideString wideFolder = WideFromUtf8(initialFolder);
  const WideString wideExtension = WideFromUtf8(defaultExtension);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = mPlugWnd;
  dialog.lpstrFilter = filter.empty() ? nullptr : wideFilter.c_str();
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrInitialDir = wideFolder.c_str();
  dialog.lpstrDefExt = defaultExtension.empty() ? nullptr : wideExtension.c_str();
  const bool save = action == kFileSave;
  // The host's working folder stays where it was, whatever folder the user visits.
  const DWORD kept = OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
  // Saving asks before replacing a file, while opening accepts only one that exists.
  dialog.Flags = save ? kept | OFN_OVERWRITEPROMPT : kept | OFN_FILEMUSTEXIST;
  const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  if (!chosen) {
    file.clear();
    return;
  }
  // Reading through c_str() stops at the terminator and drops the padding.
  file = Utf8FromWide(name.c_str());
  folder = FolderOf(file);
}

bool IGraphicsWin::PromptForColor(IColor& color, const char* prompt) {
  const ModalCallScope open(mOpenModalCalls);
  // Windows needs exactly 16 custom colours and writes the user's changes back, so the array is a
  // member and keeps them for the next call.
  if (!mCustomColorStorage) {
    mCustomColorStorage = std::make_unique<COLORREF[]>(16);
    for (int i = 0; i < 16; ++i) mCustomColorStorage[i] = RGB(255, 255, 255);
  }
  CHOOSECOLORA choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = mPlugWnd;
  choose.rgbResult = RGB(color.R, color.G, color.B);
  choose.lpCustColors = mCustomColorStorage.get();
  choose.Flags = CC_FULLOPEN | CC_RGBINIT | CC_ENABLEHOOK;
  // Only the pointer is passed, so prompt must stay valid until the dialog closes.
  choose.lCustData = reinterpret_cast<LPARAM>(prompt);
  choose.lpfnHook = TitleHook;
  if (!ChooseColorA(&choose)) return false;
  color.R = GetRValue(choose.rgbResult);
  color.G = GetGValue(choose.rgbResult);
  color.B = GetBValue(choose.rgbResult);
  return true;
}

bool IGraphicsWin::OpenURL(const char* url, const char* windowTitle, const char* confirmMsg, const char* errMsg) {
  // Without a confirmation text the address opens unasked. Any answer but Yes returns false with
  // no error box.
  if (confirmMsg && *confirmMsg && ShowMessageBox(mPlugWnd, confirmMsg, windowTitle, MB_YESNO) != IDYES) return false;
  DWORD connection = 0;
  if (InternetGetConnectedState(&connection, 0)) {
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(mPlugWnd, WideFromUtf8("open").c_str(),
                                                                WideFromUtf8(url ? url : "").c_str(), nullptr, nullptr,
                                                                SW_SHOWNORMAL));
    // ShellExecuteW reports success with a value above 32; lower ones are error codes.
    if (result > 32) return true;
  }
  // Reached both without a connection and after a failed launch.
  if (errMsg && *errMsg) ShowMessageBox(mPlugWnd, errMsg, windowTitle, MB_OK);
  return false;
}
