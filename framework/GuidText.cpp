/*
 * Formats GUIDs through REAPER's own guidToString, giving empty text while that function is not
 * bound.
 */
#include "framework/GuidText.h"

#include "framework/BufferedText.h"
#include "platform/reaper/ReaperApi.h"

namespace vessaloft {

namespace {

// REAPER's guidToString needs 64 characters of room.
constexpr int guidTextBufferSize = 64;

}  // namespace

std::string guidToStringWithBraces(const GUID& guid) {
  if (!guidToString) {
    return {};
  }
  return getStringWithBuffer(guidTextBufferSize, [&guid](char* buffer, int) { guidToString(&guid, buffer); });
}

std::string guidToStringWithoutBraces(const GUID& guid) {
  std::string text = guidToStringWithBraces(guid);
  // Guards the two removals below, since empty text has no braces to strip. A full text of 38
  // characters becomes 36.
  if (text.size() < 2) {
    return {};
  }
  text.pop_back();
  text.erase(0, 1);
  return text;
}

}  // namespace vessaloft
