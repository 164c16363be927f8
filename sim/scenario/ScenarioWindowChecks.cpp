// `expect window NAME [width W] [height H]`: the size of an instance's open
// window, as the user sees it grow and shrink with the parts it shows.
#include "platform/win32/win32.h"
#include "sim/host/Editor.h"
#include "sim/scenario/ScenarioContext.h"
#include "sim/scenario/ScenarioError.h"

namespace sim {

void expectWindowSize(ScenarioContext& c) {
  Editor& editor = c.session.editor(c.words.text("fx name"));
  editor.tick();
  if (c.words.done()) throw ScenarioError("expect window NAME [width W] [height H]");
  // The plug-in's own window: it resizes itself when parts come and go.
  RECT size = {0, 0, editor.width(), editor.height()};
  if (HWND own = editor.editorWindow()) GetClientRect(own, &size);
  std::string problems;
  std::string seen;
  while (!c.words.done()) {
    const std::string key = c.words.text("check");
    if (key != "width" && key != "height") throw ScenarioError("unknown window check \"" + key + "\"");
    const int expected = c.words.integer(key.c_str());
    const int actual = key == "width" ? size.right - size.left : size.bottom - size.top;
    seen += (seen.empty() ? "" : ", ") + key + " " + std::to_string(actual);
    if (expected != actual) {
      problems += (problems.empty() ? "" : "; ") + key + " expected " + std::to_string(expected) + ", actual " +
                  std::to_string(actual);
    }
  }
  c.report(problems.empty(), c.line, problems.empty() ? "actual " + seen : problems);
}

}  // namespace sim
