// Where a plug-in's window can be besides its floating FX window: REAPER's
// docker and a full-screen window on the monitor; and the arrange view that
// editing clips changes. Verbs set them up as a user's REAPER would be, and
// checks read them as a user would see them.
#include <string>
#include <utility>
#include <vector>

#include "sim/driver/Driver.h"
#include "sim/host/Editor.h"
#include "sim/reaper/Fx.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/Track.h"
#include "sim/scenario/ScenarioContext.h"
#include "sim/scenario/ScenarioError.h"

namespace sim {

namespace {

// Compared exactly with the title of each top-level window, so it has to match the title the
// plug-in gives its full-screen window.
constexpr const char* kFullScreenTitle = "Gridlark";

std::string windowTitle(HWND window) {
  // The buffer holds 255 characters and the closing zero, and a longer title is cut. It starts out
  // empty, so a window without a title gives an empty string.
  char title[256] = "";
  GetWindowTextA(window, title, sizeof title);
  return title;
}

// The visible top-level window that a plug-in made full screen: titled as the
// plug-in and holding the plug-in's window.
HWND findFullScreenWindow() {
  HWND found = nullptr;
  // A lambda can serve as this callback only without captures, so the result travels through the
  // LPARAM as a pointer to `found`. Returning FALSE ends the search at the first match.
  // EnumWindows then reports false as well, which is why its result is not used.
  EnumWindows(
      [](HWND window, LPARAM result) -> BOOL {
        if (!IsWindowVisible(window) || windowTitle(window) != kFullScreenTitle || !GetWindow(window, GW_CHILD)) {
          return TRUE;
        }
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND shownDockedWindow(Docker& docker) {
  for (const DockedWindow& docked : docker.windows()) {
    // An entry can outlast its window, so IsWindow is asked before visibility. The first active
    // and visible entry is taken.
    if (docked.active && IsWindow(docked.window) && IsWindowVisible(docked.window)) return docked.window;
  }
  return nullptr;
}

// As `screenshot` writes them: into the output folder.
void takeScreenshot(ScenarioContext& c, HWND window, const char* what) {
  const std::string written = c.words.text("file");
  c.words.finish();
  // Comes before outputPath, so that a missing window neither creates folders nor marks output as
  // written.
  if (!window) throw ScenarioError(std::string("there is no ") + what + " to photograph");
  const std::string file = c.outputPath(written);
  // Handles waiting messages first, so that paints still pending are in the picture.
  Win32PumpMessages();
  if (!Win32SaveScreenshot(window, file.c_str())) throw ScenarioError("cannot write " + file);
  c.out << c.where << ": screenshot " << file << "\n";
}

void expectDocker(ScenarioContext& c) {
  Docker& docker = c.session.reaper().docker();
  if (c.words.accept("empty")) {
    c.words.finish();
    const bool empty = docker.windows().empty();
    c.report(empty, c.line, empty ? "" : "holds " + std::to_string(docker.windows().size()) + " windows");
    return;
  }
  const std::string ident = c.words.text("docker ident");
  std::string title;
  // Kept apart from the text so that an expected title that is empty is still checked.
  bool checkTitle = false;
  bool active = false;
  while (!c.words.done()) {
    if (c.words.accept("title")) {
      title = c.words.text("title");
      checkTitle = true;
    } else if (c.words.accept("active")) {
      active = true;
    } else {
      throw ScenarioError("unknown docker check \"" + c.words.peek().text + "\"");
    }
  }
  const DockedWindow* docked = docker.find(ident);
  std::string problem;
  // Only the first problem is reported, in this order: missing, wrong title, not shown. A window
  // with the wrong title is therefore not tested for being active.
  if (!docked) {
    problem = "no window \"" + ident + "\" in the docker";
  } else if (checkTitle && docked->title != title) {
    problem = "title \"" + docked->title + "\"";
  } else if (active && !(docked->active && IsWindowVisible(docked->window))) {
    problem = "not shown";
  }
  c.report(problem.empty(), c.line, problem);
}

void expectFullScreen(ScenarioContext& c) {
  HWND window = findFullScreenWindow();
  if (c.words.accept("none")) {
    c.words.finish();
    c.report(window == nullptr, c.line, window ? "a full-screen window is open" : "");
    return;
  }
  const int width = c.words.integer("width");
  const int height = c.words.integer("height");
  c.words.finish();
  std::string problem;
  if (!window) {
    problem = "no full-screen window";
  } else {
    // Measures the whole outer window, while expectShown measures the client area of the plug-in's
    // window inside it.
    RECT rect{};
    GetWindowRect(window, &rect);
    if (rect.right - rect.left != width || rect.bottom - rect.top != height) {
      problem = "actual " + std::to_string(rect.right - rect.left) + " x " + std::to_string(rect.bottom - rect.top);
    }
  }
  c.report(problem.empty(), c.line, problem);
}

void expectArrange(ScenarioContext& c) {
  c.words.expect("zoom");
  const double zoom = c.words.number("zoom");
  c.words.finish();
  const double actual = c.session.reaper().arrangeZoom;
  // The numbers are compared exactly, without tolerance, which suits a zoom set by `arrange zoom`
  // from the same written number.
  c.report(actual == zoom, c.line, actual == zoom ? "" : "actual zoom " + formatValue(actual));
}

void expectFloating(ScenarioContext& c) {
  const std::string name = c.words.text("fx name");
  const bool open = c.words.accept("open");
  if (!open) c.words.expect("closed");
  c.words.finish();
  Fx* fx = c.session.reaper().fx(c.session.fxTrack(name), c.session.fxIndex(name));
  // A null entry counts as closed.
  const bool actual = fx && fx->isFloatingWindowOpen();
  c.report(actual == open, c.line, actual ? "it is open" : "it is closed");
}

// `expect shown NAME floating|docker|fullscreen [width W] [height H]`: the
// instance's window is shown in that host and in no other, at that size. A
// floating FX window that REAPER keeps open without the plug-in's window in
// it shows nothing.
void expectShown(ScenarioContext& c) {
  const std::string name = c.words.text("fx name");
  const std::string host = c.words.text("host");
  if (host != "floating" && host != "docker" && host != "fullscreen") {
    throw ScenarioError("expect shown NAME floating|docker|fullscreen [width W] [height H]");
  }
  // A negative size means that the line does not check it, so width and height can be tested
  // singly, together or not at all.
  int width = -1;
  int height = -1;
  while (!c.words.done()) {
    if (c.words.accept("width")) {
      width = c.words.integer("width");
    } else if (c.words.accept("height")) {
      height = c.words.integer("height");
    } else {
      throw ScenarioError("unknown shown check \"" + c.words.peek().text + "\"");
    }
  }
  // Lets pending window messages take effect before the hosts are looked at, so that a window just
  // opened or moved is seen in its new place.
  Win32PumpMessages();
  Fx* fx = c.session.reaper().fx(c.session.fxTrack(name), c.session.fxIndex(name));
  HWND floating = fx && fx->floatingWindow() ? fx->floatingWindow()->editorWindow() : nullptr;
  HWND fullScreen = findFullScreenWindow();
  // Each host is reduced to one handle, null when nothing is shown there. For full screen that is
  // the child, since the top-level window is only the frame around the plug-in's window.
  const std::vector<std::pair<std::string, HWND>> hosts = {
      {"floating", floating && IsWindowVisible(floating) ? floating : nullptr},
      {"docker", shownDockedWindow(c.session.reaper().docker())},
      {"fullscreen", fullScreen ? GetWindow(fullScreen, GW_CHILD) : nullptr}};
  std::string shownIn;
  HWND window = nullptr;
  for (const auto& [kind, shown] : hosts) {
    if (!shown) continue;
    shownIn += (shownIn.empty() ? "" : " and ") + kind;
    if (kind == host) window = shown;
  }
  std::string problem;
  // One comparison covers both "in that host" and "in no other". With the window in two hosts the
  // text is "floating and docker", which equals no single host name. When the texts are equal,
  // `window` has been set by the loop, so the size can be read.
  if (shownIn != host) {
    problem = shownIn.empty() ? "shown nowhere" : "shown in " + shownIn;
  } else {
    RECT client{};
    GetClientRect(window, &client);
    const int actualWidth = client.right - client.left;
    const int actualHeight = client.bottom - client.top;
    if ((width >= 0 && actualWidth != width) || (height >= 0 && actualHeight != height)) {
      problem = "actual " + std::to_string(actualWidth) + " x " + std::to_string(actualHeight);
    }
  }
  c.report(problem.empty(), c.line, problem);
}

}  // namespace

// `docker available|unavailable`, `docker screenshot FILE`,
// `docker pixel X Y RED GREEN BLUE [tolerance T]`
void dockerVerb(ScenarioContext& c) {
  Docker& docker = c.session.reaper().docker();
  // The first two forms return straight away because they read the rest of the line in the
  // function they call. Only the two availability forms reach the finish at the end.
  if (c.words.accept("screenshot")) return takeScreenshot(c, docker.hostWindow(), "docker");
  if (c.words.accept("pixel")) return expectPixelIn(c, WindowInput(docker.hostWindow()));
  if (c.words.accept("available")) {
    docker.setAvailable(true);
  } else if (c.words.accept("unavailable")) {
    docker.setAvailable(false);
  } else {
    throw ScenarioError("docker available, docker unavailable, docker screenshot FILE or docker pixel X Y R G B");
  }
  c.words.finish();
}

// `monitor WIDTH HEIGHT`: the one monitor; `monitor screenshot FILE`: the
// full-screen window on it.
void monitorVerb(ScenarioContext& c) {
  if (c.words.accept("screenshot")) return takeScreenshot(c, findFullScreenWindow(), "full-screen window");
  const int width = c.words.integer("width");
  const int height = c.words.integer("height");
  c.words.finish();
  if (width <= 0 || height <= 0) throw ScenarioError("a monitor needs a positive size");
  // The monitor starts at 0, 0, so its right and bottom edges equal the width and height given.
  const RECT monitor{0, 0, width, height};
  Win32SetMonitors(&monitor, 1);
}

// `arrange zoom PIXELS_PER_SECOND`, `arrange height TRACK PIXELS`: what the
// user or REAPER does to the arrange view.
void arrangeVerb(ScenarioContext& c) {
  Reaper& reaper = c.session.reaper();
  if (c.words.accept("zoom")) {
    reaper.arrangeZoom = c.words.number("zoom");
  } else if (c.words.accept("height")) {
    Track* track = reaper.track(c.session.track(c.words.text("track name")));
    track->info.set("I_HEIGHTOVERRIDE", c.words.integer("height"));
  } else {
    throw ScenarioError("arrange zoom Z or arrange height TRACK H");
  }
  c.words.finish();
}

namespace {

// The instance's window in the place; null when it is not shown there.
HWND shownWindow(ScenarioContext& c, const std::string& name, const std::string& place) {
  Fx* fx = c.session.reaper().fx(c.session.fxTrack(name), c.session.fxIndex(name));
  // Null at either step: there may be no floating window, or one that does not hold the plug-in's
  // own window.
  if (place == "floating") return fx && fx->floatingWindow() ? fx->floatingWindow()->editorWindow() : nullptr;
  if (place == "fullscreen") {
    HWND fullScreen = findFullScreenWindow();
    return fullScreen ? GetWindow(fullScreen, GW_CHILD) : nullptr;
  }
  return shownDockedWindow(c.session.reaper().docker());
}

}  // namespace

// The order of the places decides when the window could be found in more than one: floating comes
// before full screen, and full screen before the docker. Callers get a window or an error, never a
// null handle.
WindowInput guiInput(ScenarioContext& c, const std::string& name) {
  for (const char* place : {"floating", "fullscreen", "docked"}) {
    if (HWND window = shownWindow(c, name, place)) return WindowInput(window);
  }
  throw ScenarioError("the window of \"" + name + "\" is not open (gui " + name + " open)");
}

WindowInput windowShownIn(ScenarioContext& c, const std::string& name, const std::string& place) {
  HWND window = shownWindow(c, name, place);
  if (!window) throw ScenarioError("the window of \"" + name + "\" is not shown " + place);
  return WindowInput(window);
}

bool isShownFullScreen(ScenarioContext& c, const std::string& name, const WindowInput& window) {
  HWND fullScreen = shownWindow(c, name, "fullscreen");
  // The first test matters when nothing is full screen: two null handles would otherwise compare
  // as equal.
  return fullScreen && fullScreen == window.window();
}

// Any kind not named here ends in expectFloating, so a new kind needs its own line above that one.
void expectWindowHost(ScenarioContext& c, const std::string& kind) {
  if (kind == "docker") return expectDocker(c);
  if (kind == "fullscreen") return expectFullScreen(c);
  if (kind == "arrange") return expectArrange(c);
  if (kind == "shown") return expectShown(c);
  return expectFloating(c);
}

}  // namespace sim
