// `expect window NAME [floating|fullscreen|docked] [width W] [height H]`:
// the size of an instance's own window, as it grows and shrinks with the
// parts it shows: where the user sees it (guiInput), or in the place named.
#include "platform/win32/win32.h"
#include "sim/scenario/ScenarioContext.h"
#include "sim/scenario/ScenarioError.h"

namespace sim {

void expectWindowSize(ScenarioContext& c) {
  // The plug-in's own window: it resizes itself when parts come and go.
  const std::string name = c.words.text("fx name");
  std::string place;
  for (const char* where : {"floating", "fullscreen", "docked"}) {
    if (place.empty() && c.words.accept(where)) place = where;
  }
  const WindowInput window = place.empty() ? guiInput(c, name) : windowShownIn(c, name, place);
  letWindowPaint();
  if (c.words.done()) throw ScenarioError("expect window NAME [floating|fullscreen|docked] [width W] [height H]");
  const RECT size = {0, 0, window.width(), window.height()};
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
