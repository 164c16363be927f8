// Internal to the window-system stand-in: the scripted answers of modal calls
// and their records.
#pragma once

#include <optional>
#include <string>

#include "platform/win32/win32.h"

namespace win32sim {

struct MenuScript {
  enum class Kind { Id, Path, Text, Cancel };
  Kind kind = Kind::Cancel;
  UINT id = 0;
  std::string text;  // path or label
};

struct FileScript {
  bool cancel = true;
  std::string path;
};

struct ColorScript {
  bool cancel = true;
  COLORREF color = 0;
};

std::optional<MenuScript> takeMenuScript();
std::optional<int> takeMessageBoxScript();
std::optional<FileScript> takeFileScript();
std::optional<ColorScript> takeColorScript();
// Whether nothing answers the modal call now opening; if so, it is reported
// as a loop that did not end and must answer as unscripted.
bool leftUnanswered(const std::string& call);
// How long the user takes over the modal call now opening, in seconds.
std::optional<double> takeModalWait();
// Null when the simulation lets no time pass.
Win32ModalWaitHandler modalWaitHandler();

void recordMenu(Win32MenuRecord record);
void recordMessageBox(Win32MessageBoxRecord record);
void recordFileDialog(Win32FileDialogRecord record);
void recordColorDialog(Win32ColorDialogRecord record);

// Reports an unscripted modal call when modals are strict.
void reportUnscripted(const std::string& what);
// Reports a script that the call cannot honour, in either mode.
void reportModalFailure(const std::string& message);

}  // namespace win32sim
