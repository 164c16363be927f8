// File and colour dialogs, answered by script. A dialog's hook runs as it
// would on Windows: once, with WM_INITDIALOG, on a dialog window that exists
// only for that call; what the hook makes of the title is recorded.
#include <algorithm>
#include <filesystem>

#include "platform/win32/ModalAnswerFailures.h"
#include "platform/win32/ModalLoop.h"
#include "platform/win32/ModalScripts.h"
#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

// Shared by the file and colour dialogs: each call clears it on entry, and only a path too long
// for the caller's buffer sets it.
DWORD lastDialogError = 0;

// The narrow dialogs take code page 1252, the wide ones UTF-16; inside, UTF-8.
std::string textOf(LPCSTR text) { return utf8FromAnsi(text); }
std::string textOf(LPCWSTR text) { return utf8FromWide(text); }

// Counts characters up to the terminator for either character type, so the filter walk works the
// same for narrow and wide text.
template <typename Char>
size_t lengthOf(const Char* text) {
  size_t length = 0;
  while (text[length]) ++length;
  return length;
}

template <typename Char>
std::vector<std::string> filterList(const Char* filter) {
  std::vector<std::string> parts;
  // An empty string ends the list. "Text\0*.txt\0\0" gives "Text" and "*.txt": the first step
  // skips 4 characters plus their terminator. A null filter gives an empty list.
  for (const Char* p = filter; p && *p; p += lengthOf(p) + 1) parts.push_back(textOf(p));
  return parts;
}

// Runs the dialog's hook on a temporary dialog window; answers the title the
// window has afterwards.
template <typename Hook>
std::string runHook(HWND owner, const std::string& title, Hook hook, LPARAM data) {
  HWND dialog = CreateWindowExW(0, u"#32770", wideFromUtf8(title).c_str(), WS_POPUP, 0, 0, 400, 300, owner, nullptr,
                                nullptr, nullptr);
  // Without a window there is nothing to hook, so the title stands as it was.
  if (!dialog) return title;
  // The hook is called directly and its result is ignored. As data it gets the caller's own dialog
  // structure, so it can change fields that are read later.
  hook(dialog, WM_INITDIALOG, 0, data);
  WCHAR buffer[512] = u"";
  // Read before the window is destroyed. A title longer than 511 UTF-16 units is cut to fit the
  // buffer.
  const int length = GetWindowTextW(dialog, buffer, 512);
  DestroyWindow(dialog);
  return utf8FromWide(buffer, static_cast<size_t>(length));
}

size_t fileNameOffset(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  // Counts UTF-8 bytes, not the caller's characters; a path without a slash is all file name, so
  // its offset is 0.
  return slash == std::string::npos ? 0 : slash + 1;
}

std::string withDefaultExtension(std::string path, const std::string& extension) {
  if (extension.empty()) return path;
  // The search starts at the file name, so a dot in a folder does not count: "C:\my.dir\report"
  // with "txt" becomes "C:\my.dir\report.txt", while "notes.md" stays.
  if (path.find('.', fileNameOffset(path)) == std::string::npos) path += "." + extension;
  return path;
}

// Whether a person could have picked this path in this dialog.
bool acceptable(const std::string& dialog, const std::string& path, DWORD flags, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code error;
  const std::string host = toHostPath(path.c_str());
  // With the error_code overload, a failed lookup counts as a missing file instead of throwing.
  if ((flags & OFN_FILEMUSTEXIST) && !fs::is_regular_file(host, error)) {
    why = modalanswers::fileMustExist(dialog, path);
    return false;
  }
  const fs::path parent = fs::path(host).parent_path();
  // A bare file name has an empty parent and passes, since there is no folder to check.
  if ((flags & OFN_PATHMUSTEXIST) && !parent.empty() && !fs::is_directory(parent, error)) {
    why = modalanswers::folderMustExist(dialog, path);
    return false;
  }
  return true;
}

template <typename OpenFileName>
BOOL fileDialog(OpenFileName* ofn, bool save) {
  lastDialogError = 0;
  // The structure size also tells whether the caller filled in the form this instantiation
  // expects.
  if (!ofn || ofn->lStructSize != sizeof(OpenFileName) || !ofn->lpstrFile) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Win32FileDialogRecord record;
  record.save = save;
  record.owner = ofn->hwndOwner;
  record.title = ofn->lpstrTitle ? textOf(ofn->lpstrTitle) : (save ? "Save As" : "Open");
  record.initialDir = textOf(ofn->lpstrInitialDir);
  record.initialFile = textOf(ofn->lpstrFile);
  record.filter = filterList(ofn->lpstrFilter);
  record.defaultExtension = textOf(ofn->lpstrDefExt);
  // Copied before the hook runs, whereas the path check below reads ofn->Flags again and so sees
  // what the hook changed.
  record.flags = ofn->Flags;
  record.ok = false;
  record.scripted = false;
  ModalLoop loop(ofn->hwndOwner, "#32770");
  if ((ofn->Flags & OFN_ENABLEHOOK) && ofn->lpfnHook) {
    // This must come before the dialog is named below, because the name is built from the title
    // the hook leaves.
    record.title = runHook(ofn->hwndOwner, record.title, ofn->lpfnHook, reinterpret_cast<LPARAM>(ofn));
  }
  const std::string dialog = modalanswers::fileDialog(save, record.title);
  const bool unanswered = leftUnanswered(dialog);
  // A dialog meant to stay unanswered takes no script and is not reported as unscripted; it ends
  // as if cancelled.
  const auto script = unanswered ? std::nullopt : takeFileScript();
  if (!script) {
    if (!unanswered) reportUnscripted(dialog);
  } else if (script->cancel) {
    record.scripted = true;
  } else {
    const std::string path = withDefaultExtension(script->path, record.defaultExtension);
    std::string why;
    if (!acceptable(dialog, path, ofn->Flags, why)) {
      // The record keeps scripted and ok false here, so a refused path is not counted as an
      // answer.
      reportModalFailure(why);
    } else if (callerForm(path, *ofn->lpstrFile).size() + 1 > ofn->nMaxFile) {
      lastDialogError = FNERR_BUFFERTOOSMALL;
      record.scripted = true;
    } else {
      // Offsets count the caller's characters.
      const auto callerPath = callerForm(path, *ofn->lpstrFile);
      copyInCallerForm(path, ofn->lpstrFile, ofn->nMaxFile);
      const size_t nameOffset = fileNameOffset(path);
      // The folder part is converted before it is measured: "é" takes two bytes in UTF-8 but one
      // character in the caller's form, so the byte offset could be too large.
      const size_t callerNameOffset = callerForm(path.substr(0, nameOffset), *ofn->lpstrFile).size();
      const auto dot = callerPath.rfind('.');
      ofn->nFileOffset = static_cast<WORD>(callerNameOffset);
      // For "C:\a\b.txt" the name starts at 5 and the extension at 7. Without a dot in the name,
      // the extension offset is the path's length, where the terminator stands.
      ofn->nFileExtension =
          static_cast<WORD>(dot == decltype(callerPath)::npos || dot < callerNameOffset ? callerPath.size() : dot + 1);
      if (ofn->lpstrFileTitle) copyInCallerForm(path.substr(nameOffset), ofn->lpstrFileTitle, ofn->nMaxFileTitle);
      record.ok = true;
      record.scripted = true;
      record.result = path;
    }
  }
  // Reached by cancelled, refused and unscripted dialogs too; only a call rejected for its
  // parameters leaves no record.
  recordFileDialog(record);
  return record.ok ? TRUE : FALSE;
}

}  // namespace

}  // namespace win32sim

using namespace win32sim;

// A save dialog that asks before overwriting takes the scripted file as
// confirmed.
BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) { return fileDialog(ofn, false); }

BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) { return fileDialog(ofn, true); }

BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn) { return fileDialog(ofn, false); }

BOOL GetSaveFileNameW(LPOPENFILENAMEW ofn) { return fileDialog(ofn, true); }

BOOL ChooseColorA(LPCHOOSECOLORA cc) {
  lastDialogError = 0;
  if (!cc || cc->lStructSize != sizeof(CHOOSECOLORA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The starting colour counts only with CC_RGBINIT, and is noted before the hook can change the
  // structure.
  Win32ColorDialogRecord record{
      cc->hwndOwner, "Color", (cc->Flags & CC_RGBINIT) ? cc->rgbResult : 0, cc->Flags, false, 0, false};
  ModalLoop loop(cc->hwndOwner, "#32770");
  if ((cc->Flags & CC_ENABLEHOOK) && cc->lpfnHook) {
    record.title = runHook(cc->hwndOwner, record.title, cc->lpfnHook, reinterpret_cast<LPARAM>(cc));
  }
  const std::string dialog = modalanswers::colourDialog(record.title);
  const bool unanswered = leftUnanswered(dialog);
  const auto script = unanswered ? std::nullopt : takeColorScript();
  if (!script) {
    if (!unanswered) reportUnscripted(dialog);
  } else {
    record.scripted = true;
    if (!script->cancel) {
      // The caller's colour is written only for a scripted choice; after a cancel or without a
      // script it keeps its value.
      cc->rgbResult = script->color;
      record.ok = true;
      record.result = script->color;
    }
  }
  recordColorDialog(record);
  return record.ok ? TRUE : FALSE;
}

// Reading does not clear the value, so it can be asked for repeatedly until the next dialog call
// resets it.
DWORD CommDlgExtendedError() { return lastDialogError; }
