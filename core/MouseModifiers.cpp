/*
 * Finds which modifier keys trigger an item action by asking REAPER about each combination in
 * turn.
 */
#include "core/MouseModifiers.h"

#include <cstring>

#include "platform/reaper/ReaperApi.h"

namespace gridlark {

int findMouseModifierFlags(const char* action, int defaultFlags) {
  if (!action) return defaultFlags;
  // Three modifier bits give eight combinations; the lowest match wins if several share the
  // action. The whole answer must equal the action text.
  for (int flags = 0; flags < 8; ++flags) {
    char answer[9] = {};
    GetMouseModifier("MM_CTX_ITEM", flags, answer, sizeof answer);
    answer[sizeof answer - 1] = '\0';
    if (std::strcmp(answer, action) == 0) return flags;
  }
  return defaultFlags;
}

int getItemCopyModifierFlags() { return findMouseModifierFlags("2", kReaperControl); }

int getItemPooledCopyModifierFlags() {
  return findMouseModifierFlags("39", kReaperShift | kReaperControl | kReaperAlt);
}

}  // namespace gridlark
