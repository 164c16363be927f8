// The tooltip window: it keeps its tools, texts and settings and whether it is
// showing, and records every tooltip message, so that tests can see what a
// person would have seen.
#include <algorithm>
#include <utility>

#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

// The callback marker and integer resource ids are not addresses of text and must not be read as
// strings. Such tools are kept with empty text, which hasText does not count.
std::string toolText(LPSTR text) {
  if (!text || text == LPSTR_TEXTCALLBACKA || IS_INTRESOURCE(text)) return "";
  return text;
}

// A tool is identified by its window and id together. The pointer is valid only until the tool
// list changes.
TooltipTool* findTool(TooltipData& tip, const TTTOOLINFOA* info) {
  if (!info) return nullptr;
  for (auto& tool : tip.tools) {
    if (tool.hwnd == info->hwnd && tool.id == info->uId) return &tool;
  }
  return nullptr;
}

bool hasText(const TooltipData& tip) {
  return std::any_of(tip.tools.begin(), tip.tools.end(), [](const TooltipTool& t) { return !t.text.empty(); });
}

void fillInfo(const TooltipTool& tool, TTTOOLINFOA* info) {
  info->uFlags = tool.flags;
  info->hwnd = tool.hwnd;
  info->uId = tool.id;
  info->rect = tool.rect;
}

// Runs under the caller's Guard. For messages such as TTM_SETMAXTIPWIDTH and TTM_SETDELAYTIME
// lParam is a number, so info may be dereferenced only in the cases that take a tool.
LRESULT handle(TooltipData& tip, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* info = reinterpret_cast<TTTOOLINFOA*>(lParam);
  switch (message) {
    case TTM_ACTIVATE:
      tip.active = wParam != 0;
      // Deactivating hides the tooltip; activating it again does not bring it back without a new
      // popup.
      if (!tip.active) tip.showing = false;
      return 0;
    case TTM_ADDTOOLA: {
      if (!info) return FALSE;
      TooltipTool tool{info->uFlags, info->hwnd, info->uId, info->rect, toolText(info->lpszText)};
      // Adding a known tool replaces it in place. Its position matters, as Win32GetTooltipState
      // reports the text of the first tool.
      if (TooltipTool* existing = findTool(tip, info)) {
        *existing = tool;
      } else {
        tip.tools.push_back(tool);
      }
      return TRUE;
    }
    case TTM_DELTOOLA:
      if (info) {
        tip.tools.erase(
            std::remove_if(tip.tools.begin(), tip.tools.end(),
                           [info](const TooltipTool& t) { return t.hwnd == info->hwnd && t.id == info->uId; }),
            tip.tools.end());
      }
      if (tip.tools.empty()) tip.showing = false;
      return 0;
    case TTM_UPDATETIPTEXTA:
      if (TooltipTool* tool = findTool(tip, info)) tool->text = toolText(info->lpszText);
      return 0;
    case TTM_NEWTOOLRECTA:
      if (TooltipTool* tool = findTool(tip, info)) tool->rect = info->rect;
      return 0;
    case TTM_GETTOOLINFOA:
      if (TooltipTool* tool = findTool(tip, info)) {
        fillInfo(*tool, info);
        return TRUE;
      }
      return FALSE;
    case TTM_SETTOOLINFOA:
      if (TooltipTool* tool = findTool(tip, info)) {
        *tool = TooltipTool{info->uFlags, info->hwnd, info->uId, info->rect, toolText(info->lpszText)};
      }
      return 0;
    case TTM_GETTEXTA:
      if (TooltipTool* tool = findTool(tip, info)) {
        // The size includes the terminator: when wParam is 0, at most 79 characters are copied.
        const int size = wParam ? static_cast<int>(wParam) : 80;
        copyToBuffer(tool->text, info->lpszText, size);
      }
      return 0;
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(tip.tools.size());
    case TTM_SETMAXTIPWIDTH:
      // The answer is the previous width, not the new one.
      return std::exchange(tip.maxTipWidth, static_cast<int>(lParam));
    case TTM_GETMAXTIPWIDTH:
      return tip.maxTipWidth;
    case TTM_SETDELAYTIME:
      // The bound keeps the index within the four delays; wParam is unsigned, so a negative value
      // fails it too. The low word is read as signed: 0xFFFF is stored as -1.
      if (wParam <= TTDT_INITIAL) tip.delays[wParam] = static_cast<SHORT>(LOWORD(lParam));
      return 0;
    case TTM_GETDELAYTIME:
      return wParam <= TTDT_INITIAL ? tip.delays[wParam] : 0;
    case TTM_POPUP:
      // Computed afresh, so a popup request also hides a showing tooltip when no tool has text any
      // more.
      tip.showing = tip.active && hasText(tip);
      return 0;
    case TTM_POP:
      tip.showing = false;
      return 0;
    case TTM_TRACKACTIVATE:
      tip.showing = wParam && tip.active && hasText(tip);
      return 0;
    default:
      return 0;
  }
}

// Both ends are excluded: offsets 1 to 99 from WM_USER count as tooltip messages, WM_USER itself
// does not.
bool isTooltipMessage(UINT message) { return message > WM_USER && message < WM_USER + 100; }

}  // namespace

LRESULT CALLBACK tooltipWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!isTooltipMessage(message)) return DefWindowProcA(hwnd, message, wParam, lParam);
  Guard guard;
  auto window = findWindow(hwnd);
  if (!window || !window->tooltip) return 0;
  // Recorded before it is handled, so messages that handle ignores appear in the record too. Those
  // passed to DefWindowProcA above do not.
  window->tooltip->messages.push_back(message);
  return handle(*window->tooltip, message, wParam, lParam);
}

}  // namespace win32sim

using namespace win32sim;

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  // Only the structure size is checked; the requested control classes have no influence on the
  // answer.
  return init && init->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}

void InitCommonControls() {}

BOOL Win32GetTooltipState(HWND tooltip, Win32TooltipState* state) {
  if (!state) return FALSE;
  Guard guard;
  auto window = findWindow(tooltip);
  if (!window || !window->tooltip) return FALSE;
  const TooltipData& tip = *window->tooltip;
  state->active = tip.active;
  state->showing = tip.showing;
  state->text = tip.tools.empty() ? "" : tip.tools.front().text;
  state->toolCount = static_cast<int>(tip.tools.size());
  state->maxTipWidth = tip.maxTipWidth;
  // The destination holds four entries, so tip.delays must not grow beyond that.
  std::copy(tip.delays.begin(), tip.delays.end(), state->delays);
  state->messages = tip.messages;
  return TRUE;
}
