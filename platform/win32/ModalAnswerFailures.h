// How a modal call words what went wrong with its answer: a script it cannot
// honour, a call nothing scripted (in strict mode), a loop that did not end.
// The headless window system and the real-Win32 test driver both word their
// reports here, so that a scenario expects one error on either.
#pragma once

#include <string>

namespace modalanswers {

// The menu scripts as a report names them.
inline std::string menuScriptById(unsigned id) { return "id " + std::to_string(id); }
inline std::string menuScriptByPath(const std::string& path) { return "path \"" + path + "\""; }
inline std::string menuScriptByText(const std::string& text) { return "item \"" + text + "\""; }

// `found`: the menu has the entry, but it is greyed, a submenu, or lies in a
// greyed submenu.
inline std::string menuCannotChoose(const std::string& script, bool found) {
  return "popup menu cannot choose " + script + (found ? " (not an enabled command item)" : " (no such item)");
}

// The modal calls as a report names them.
inline std::string popupMenu() { return "popup menu"; }
inline std::string messageBox(const std::string& caption) { return "message box \"" + caption + "\""; }
inline std::string fileDialog(bool save, const std::string& title) {
  return std::string(save ? "save dialog \"" : "open dialog \"") + title + "\"";
}
inline std::string colourDialog(const std::string& title) { return "colour dialog \"" + title + "\""; }

inline std::string messageBoxHasNoButton(const std::string& caption, int button) {
  return messageBox(caption) + " has no button " + std::to_string(button);
}
inline std::string fileMustExist(const std::string& dialog, const std::string& path) {
  return dialog + ": the file must exist: " + path;
}
inline std::string folderMustExist(const std::string& dialog, const std::string& path) {
  return dialog + ": the folder must exist: " + path;
}

inline std::string unscripted(const std::string& call) { return "unscripted " + call; }

// A modal loop still running this long after it opened or was answered is
// closed, so that a run never hangs on it.
inline constexpr int kLoopLimitSeconds = 10;
inline std::string loopNotEnded(const std::string& call) {
  return "the " + call + " was still open " + std::to_string(kLoopLimitSeconds) +
         " s after it opened or was answered; closed";
}

}  // namespace modalanswers
