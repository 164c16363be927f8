// Shell execution and the internet connection state: recorded, never acted on.
#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

std::vector<Win32ShellRecord>& shellRecords() {
  static auto* records = new std::vector<Win32ShellRecord>;  // outlives the teardown of every module
  return *records;
}
// ShellExecute signals success with a value above 32, so calls succeed until another result is
// set.
INT_PTR shellResult = 42;
bool internetConnected = true;

}  // namespace

void resetShell() {
  Guard guard;
  shellRecords().clear();
  // These values repeat the initialisers above and must change together with them.
  shellResult = 42;
  internetConnected = true;
}

}  // namespace win32sim

using namespace win32sim;

HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT showCommand) {
  Guard guard;
  // Both variants store UTF-8, so a record looks the same whichever was called. A null string is
  // recorded as an empty one.
  shellRecords().push_back(Win32ShellRecord{owner, utf8FromAnsi(verb), utf8FromAnsi(file), utf8FromAnsi(parameters),
                                            utf8FromAnsi(directory), showCommand});
  return reinterpret_cast<HINSTANCE>(shellResult);
}

HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        INT showCommand) {
  Guard guard;
  shellRecords().push_back(Win32ShellRecord{owner, utf8FromWide(verb), utf8FromWide(file), utf8FromWide(parameters),
                                            utf8FromWide(directory), showCommand});
  return reinterpret_cast<HINSTANCE>(shellResult);
}

BOOL InternetGetConnectedState(LPDWORD flags, DWORD) {
  Guard guard;
  // The flags are optional, and they are filled in when offline too.
  if (flags) *flags = internetConnected ? INTERNET_CONNECTION_LAN : INTERNET_CONNECTION_OFFLINE;
  return internetConnected ? TRUE : FALSE;
}

void Win32SetInternetConnected(BOOL connected) {
  Guard guard;
  internetConnected = connected != FALSE;
}

void Win32SetShellExecuteResult(INT_PTR result) {
  Guard guard;
  // Applies to later calls only, and does not alter the records.
  shellResult = result;
}

std::vector<Win32ShellRecord> Win32RecordedShellCalls() {
  Guard guard;
  // Returns a copy made under the guard, so later calls do not change the list a caller holds.
  return shellRecords();
}
