/*
 * Holds the answers queued in advance for modal calls, the records of the calls made, and the
 * handlers for failures and waiting. The Win32Script functions add to the back of a queue, and a
 * modal call takes from the front, so answers are used in the order given. All of this state is
 * shared between threads and guarded by Guard. Failure handlers are called after that lock has
 * been released.
 */
#include "platform/win32/ModalScripts.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/win32/ModalAnswerFailures.h"
#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

// Each kind of call has its own queue, so a menu never uses up a message box's answer. The waits
// and the unanswered count are shared by all kinds and go to whichever call asks next.
struct Scripts {
  std::deque<MenuScript> menus;
  std::deque<int> messageBoxes;
  std::deque<FileScript> files;
  std::deque<ColorScript> colors;
  std::deque<double> waits;
  int unanswered = 0;
};

struct Records {
  std::vector<Win32MenuRecord> menus;
  std::vector<Win32MessageBoxRecord> messageBoxes;
  std::vector<Win32FileDialogRecord> fileDialogs;
  std::vector<Win32ColorDialogRecord> colorDialogs;
};

// The object is never replaced, only assigned to, so a reference to one of its queues stays valid
// across a reset. That lets callers pass a queue on before the lock is taken.
Scripts& scripts() {
  static auto* all = new Scripts;  // outlives the teardown of every module
  return *all;
}

Records& records() {
  static auto* all = new Records;  // outlives the teardown of every module
  return *all;
}

bool strict = false;

// With this default handler a failure ends the process, so the fallback answers after a report are
// reached only when another handler is set and returns.
void abortingHandler(const char* message) {
  std::fprintf(stderr, "window system: %s\n", message);
  std::abort();
}

Win32ModalFailureHandler failureHandler = abortingHandler;
Win32ModalWaitHandler waitHandler = nullptr;

// An empty queue gives nullopt, which callers read as unscripted, or as no wait.
template <typename T>
std::optional<T> takeFront(std::deque<T>& queue) {
  Guard guard;
  if (queue.empty()) return std::nullopt;
  T front = std::move(queue.front());
  queue.pop_front();
  return front;
}

template <typename T>
void push(std::deque<T>& queue, T value) {
  Guard guard;
  queue.push_back(std::move(value));
}

template <typename T>
void append(std::vector<T>& list, T record) {
  Guard guard;
  list.push_back(std::move(record));
}

// The copy is made while Guard is still held, so the caller gets a snapshot that later calls do
// not change.
template <typename T>
std::vector<T> copyOf(const std::vector<T>& list) {
  Guard guard;
  return list;
}

}  // namespace

std::optional<MenuScript> takeMenuScript() { return takeFront(scripts().menus); }
std::optional<int> takeMessageBoxScript() { return takeFront(scripts().messageBoxes); }
std::optional<FileScript> takeFileScript() { return takeFront(scripts().files); }
std::optional<ColorScript> takeColorScript() { return takeFront(scripts().colors); }
std::optional<double> takeModalWait() { return takeFront(scripts().waits); }

// The count drops under the lock, but the report is made after it, since the handler is outside
// code. Each use spends one count and leaves the queued answers alone.
bool leftUnanswered(const std::string& call) {
  {
    Guard guard;
    if (scripts().unanswered == 0) return false;
    --scripts().unanswered;
  }
  reportModalFailure(modalanswers::loopNotEnded(call));
  return true;
}

Win32ModalWaitHandler modalWaitHandler() {
  Guard guard;
  return waitHandler;
}

void recordMenu(Win32MenuRecord record) { append(records().menus, std::move(record)); }
void recordMessageBox(Win32MessageBoxRecord record) { append(records().messageBoxes, std::move(record)); }
void recordFileDialog(Win32FileDialogRecord record) { append(records().fileDialogs, std::move(record)); }
void recordColorDialog(Win32ColorDialogRecord record) { append(records().colorDialogs, std::move(record)); }

// The handler is copied under the lock and called outside it, so it can use these functions
// itself. The text it gets lasts only for the call.
void reportModalFailure(const std::string& message) {
  Win32ModalFailureHandler handler;
  {
    Guard guard;
    handler = failureHandler;
  }
  handler(message.c_str());
}

// When modals are not strict this does nothing, and the call goes on with its fallback answer.
void reportUnscripted(const std::string& what) {
  bool isStrict;
  {
    Guard guard;
    isStrict = strict;
  }
  if (isStrict) reportModalFailure(modalanswers::unscripted(what));
}

void resetModals() {
  Guard guard;
  scripts() = Scripts{};
  records() = Records{};
  strict = false;
  failureHandler = abortingHandler;
}

}  // namespace win32sim

using namespace win32sim;

void Win32ScriptMenuChoiceById(UINT id) { push(scripts().menus, MenuScript{MenuScript::Kind::Id, id, ""}); }

void Win32ScriptMenuChoiceByPath(const char* path) {
  push(scripts().menus, MenuScript{MenuScript::Kind::Path, 0, path ? path : ""});
}

void Win32ScriptMenuChoiceByText(const char* text) {
  push(scripts().menus, MenuScript{MenuScript::Kind::Text, 0, text ? text : ""});
}

void Win32ScriptMenuCancel() { push(scripts().menus, MenuScript{MenuScript::Kind::Cancel, 0, ""}); }

void Win32ScriptMessageBox(int answer) { push(scripts().messageBoxes, answer); }

void Win32ScriptFile(const char* path) { push(scripts().files, FileScript{false, path ? path : ""}); }

void Win32ScriptFileCancel() { push(scripts().files, FileScript{true, ""}); }

void Win32ScriptColor(COLORREF color) { push(scripts().colors, ColorScript{false, color}); }

void Win32ScriptColorCancel() { push(scripts().colors, ColorScript{true, 0}); }

// One entry serves one modal loop, which takes it while opening, before the call looks for its
// answer. It is used up even if no wait handler is set.
void Win32ScriptModalWait(double seconds) { push(scripts().waits, seconds); }

void Win32ScriptModalUnanswered() {
  Guard guard;
  ++scripts().unanswered;
}

void Win32SetModalWaitHandler(Win32ModalWaitHandler handler) {
  Guard guard;
  waitHandler = handler;
}

// Counts what has not been used yet, waits and unanswered calls included: two menu choices, one
// wait and one unanswered call give 4.
int Win32PendingScriptCount() {
  Guard guard;
  const Scripts& s = scripts();
  return static_cast<int>(s.menus.size() + s.messageBoxes.size() + s.files.size() + s.colors.size() + s.waits.size()) +
         s.unanswered;
}

// Drops pending waits and unanswered calls as well, but keeps the records, the strict setting and
// the handlers.
void Win32ClearScripts() {
  Guard guard;
  scripts() = Scripts{};
}

void Win32SetStrictModals(BOOL isStrict) {
  Guard guard;
  strict = isStrict != FALSE;
}

// Null brings back the aborting handler, so there is always one to call.
void Win32SetModalFailureHandler(Win32ModalFailureHandler handler) {
  Guard guard;
  failureHandler = handler ? handler : abortingHandler;
}

std::vector<Win32MenuRecord> Win32RecordedMenus() { return copyOf(records().menus); }
std::vector<Win32MessageBoxRecord> Win32RecordedMessageBoxes() { return copyOf(records().messageBoxes); }
std::vector<Win32FileDialogRecord> Win32RecordedFileDialogs() { return copyOf(records().fileDialogs); }
std::vector<Win32ColorDialogRecord> Win32RecordedColorDialogs() { return copyOf(records().colorDialogs); }

void Win32ClearRecords() {
  Guard guard;
  records() = Records{};
}
