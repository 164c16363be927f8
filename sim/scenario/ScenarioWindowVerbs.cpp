// The verbs that open a plug-in's window, drive it with mouse and keyboard
// and look at it, and the pixel check.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

#include "sim/driver/Driver.h"
#include "sim/host/Editor.h"
#include "sim/reaper/ActionModel.h"
#include "sim/reaper/KeyboardRouting.h"
#include "sim/reaper/TransportModel.h"
#include "sim/scenario/ScenarioContext.h"
#include "sim/scenario/ScenarioError.h"

namespace sim {

namespace {

// One wheel notch in the unit Windows uses for wheel messages (WHEEL_DELTA), so -2 notches go out
// as -240.
constexpr int kWheelNotch = 120;
constexpr int kDragSteps = 4;

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;

  // Alt has no MK_ flag in mouse messages, so it reaches the window only through the key state
  // that HeldModifiers sets.
  WPARAM mouseFlags() const { return (shift ? MK_SHIFT : 0) | (ctrl ? MK_CONTROL : 0); }
};

// Takes the modifier words left on the line; anything else is an error.
Modifiers takeModifiers(Words& words) {
  // Reads to the end of the line and so stands in for finish(): a verb must have taken all its
  // other words first. A repeated modifier does no harm, while a quoted one is refused because
  // accept() skips quoted words.
  Modifiers mods;
  while (!words.done()) {
    if (words.accept("shift")) {
      mods.shift = true;
    } else if (words.accept("ctrl")) {
      mods.ctrl = true;
    } else if (words.accept("alt")) {
      mods.alt = true;
    } else {
      throw ScenarioError("unknown modifier \"" + words.peek().text + "\" (shift, ctrl or alt)");
    }
  }
  return mods;
}

// The modifier keys are down, as GetKeyState reports them, while it lives.
class HeldModifiers {
 public:
  explicit HeldModifiers(const Modifiers& mods) : mods_(mods) { press(TRUE); }
  // Runs on a throw as well, so a gesture that fails halfway does not leave a modifier down for
  // the next verb. It releases the keys outright instead of restoring an earlier state, so two of
  // these naming the same key should not overlap.
  ~HeldModifiers() { press(FALSE); }
  // A copy would release the keys in its own destructor while the first object still counts on
  // them.
  HeldModifiers(const HeldModifiers&) = delete;
  HeldModifiers& operator=(const HeldModifiers&) = delete;

 private:
  void press(BOOL down) {
    if (mods_.shift) Win32SetKeyState(VK_SHIFT, down);
    if (mods_.ctrl) Win32SetKeyState(VK_CONTROL, down);
    if (mods_.alt) Win32SetKeyState(VK_MENU, down);
  }
  Modifiers mods_;
};

// Checks only that the word is a whole number. Negative and far-off values pass, so any limit
// belongs to the caller, as in expectPixelIn.
int coordinate(Words& words, const char* what) { return words.integer(what); }

void guiVerb(ScenarioContext& c) {
  const std::string name = c.words.text("fx name");
  if (c.words.accept("open")) {
    c.words.finish();
    c.session.openEditor(name);
    letWindowPaint();
  } else if (c.words.accept("close")) {
    c.words.finish();
    c.session.plugin(name);
    c.session.closeEditor(name);
  } else {
    throw ScenarioError("gui NAME open or gui NAME close");
  }
}

// The whole line is read before the first mouse event, so a malformed one sends no input. The
// gesture verbs below keep to the same order.
void clickVerb(ScenarioContext& c) {
  const WindowInput editor = guiInput(c, c.words.text("fx name"));
  const int x = coordinate(c.words, "x");
  const int y = coordinate(c.words, "y");
  WindowInput::Button button = WindowInput::Button::Left;
  bool twice = false;
  // `right` and `double` exclude each other: in `right double` the second word is left for
  // takeModifiers, which throws.
  if (c.words.accept("right")) {
    button = WindowInput::Button::Right;
  } else if (c.words.accept("double")) {
    twice = true;
  }
  const Modifiers mods = takeModifiers(c.words);
  {
    // The block ends the hold before letMainThreadRun, so work run there already finds the
    // modifiers released.
    HeldModifiers held(mods);
    editor.mouseMove(x, y, mods.mouseFlags());
    if (twice) {
      editor.doubleClick(x, y, mods.mouseFlags());
    } else {
      editor.click(x, y, button, mods.mouseFlags());
    }
  }
  letMainThreadRun(c);
}

void dragVerb(ScenarioContext& c) {
  const WindowInput editor = guiInput(c, c.words.text("fx name"));
  const int x1 = coordinate(c.words, "x1");
  const int y1 = coordinate(c.words, "y1");
  const int x2 = coordinate(c.words, "x2");
  const int y2 = coordinate(c.words, "y2");
  // `right`: dragged with the right button held (a right press may open a
  // context menu first; script its answer).
  const bool right = c.words.accept("right");
  const WindowInput::Button button = right ? WindowInput::Button::Right : WindowInput::Button::Left;
  const Modifiers mods = takeModifiers(c.words);
  // Refused before the press, so that no button stays held.
  editor.requireOnMonitor(x1, y1);
  editor.requireOnMonitor(x2, y2);
  {
    HeldModifiers held(mods);
    editor.mouseMove(x1, y1, mods.mouseFlags());
    editor.mouseDown(x1, y1, button, mods.mouseFlags());
    // Multiplying before dividing makes the last step land exactly on the target. From 10 to 21
    // the moves go to 12, 15, 18 and 21; a step of 11 / 4 rounded first would stop at 18.
    for (int step = 1; step <= kDragSteps; ++step) {
      const int x = x1 + (x2 - x1) * step / kDragSteps;
      const int y = y1 + (y2 - y1) * step / kDragSteps;
      // A move during a drag has to carry the flag of the held button, or the window would take it
      // for plain pointer travel. The move before the press and the release itself go without it,
      // as Windows sends them.
      editor.mouseMove(x, y, mods.mouseFlags() | (right ? MK_RBUTTON : MK_LBUTTON));
    }
    editor.mouseUp(x2, y2, button, mods.mouseFlags());
  }
  letMainThreadRun(c);
}

void wheelVerb(ScenarioContext& c) {
  const WindowInput editor = guiInput(c, c.words.text("fx name"));
  const int x = coordinate(c.words, "x");
  const int y = coordinate(c.words, "y");
  const int notches = c.words.integer("notches");
  const Modifiers mods = takeModifiers(c.words);
  {
    HeldModifiers held(mods);
    editor.mouseMove(x, y, mods.mouseFlags());
    editor.wheel(x, y, notches * kWheelNotch, static_cast<WORD>(mods.mouseFlags()));
  }
  letMainThreadRun(c);
}

void hoverVerb(ScenarioContext& c) {
  const WindowInput editor = guiInput(c, c.words.text("fx name"));
  const int x = coordinate(c.words, "x");
  const int y = coordinate(c.words, "y");
  c.words.finish();
  editor.mouseMove(x, y);
  // hover() is given no position; the move just before it decides where the pointer rests.
  editor.hover();
  letMainThreadRun(c);
}

// Key names: a letter or digit, or one of the named keys below.
int virtualKey(const std::string& name) {
  static const std::map<std::string, int> named = {
      {"space", VK_SPACE},   {"enter", VK_RETURN},    {"return", VK_RETURN}, {"escape", VK_ESCAPE},
      {"tab", VK_TAB},       {"backspace", VK_BACK},  {"delete", VK_DELETE}, {"insert", VK_INSERT},
      {"home", VK_HOME},     {"end", VK_END},         {"pageup", VK_PRIOR},  {"pagedown", VK_NEXT},
      {"left", VK_LEFT},     {"right", VK_RIGHT},     {"up", VK_UP},         {"down", VK_DOWN},
  };
  std::string lower;
  // Case is ignored, so Enter and ENTER are the same key. The cast matters because tolower is
  // undefined for negative char values.
  for (char ch : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // Windows uses the upper-case ASCII code as the virtual key of a letter or digit, so "a" gives
  // 'A' and "7" gives '7'.
  if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0]))) {
    return std::toupper(static_cast<unsigned char>(lower[0]));
  }
  auto it = named.find(lower);
  if (it != named.end()) return it->second;
  int function = 0;
  char rest = 0;
  // The trailing %c catches leftovers: "f5" converts one field and passes, "f5x" converts two and
  // is refused. The codes for F1 to F24 are consecutive, so "f12" is VK_F1 + 11.
  if (std::sscanf(lower.c_str(), "f%d%c", &function, &rest) == 1 && function >= 1 && function <= 24) {
    return VK_F1 + function - 1;
  }
  throw ScenarioError("unknown key \"" + name + "\" (a letter, a digit, space, enter, escape, tab, backspace, delete, "
                      "insert, home, end, pageup, pagedown, left, right, up, down or F1 to F24)");
}

void keyVerb(ScenarioContext& c) {
  guiInput(c, c.words.text("fx name"));  // keys need a window shown to be pressed in
  const int key = virtualKey(c.words.text("key"));
  const Modifiers mods = takeModifiers(c.words);
  {
    // Held across both messages, because WM_KEYDOWN and WM_KEYUP do not name the modifiers:
    // whoever handles them has to ask the key state.
    HeldModifiers held(mods);
    // Through REAPER's message loop, whose accelerator hooks see keys first.
    routeKeyMessage(c.session.reaper(), WM_KEYDOWN, static_cast<WPARAM>(key), 0);
    routeKeyMessage(c.session.reaper(), WM_KEYUP, static_cast<WPARAM>(key), 0);
  }
  letMainThreadRun(c);
}

// `bind KEY [shift] [ctrl] [alt] COMMAND`: REAPER's keymap runs the action
// (by registered name or number) for the key with exactly these modifiers
// held, when the key reaches REAPER's main window.
void bindVerb(ScenarioContext& c) {
  const int key = virtualKey(c.words.text("key"));
  int modifiers = 0;
  // Each word is tried once and in this order, so the modifiers must be written shift, ctrl, alt:
  // `shift alt` gives 1 + 4 = 5, but after `ctrl shift` the second word would be read as the
  // action.
  for (const auto& [word, bit] : {std::pair{"shift", 1}, std::pair{"ctrl", 2}, std::pair{"alt", 4}}) {
    if (c.words.accept(word)) modifiers |= bit;
  }
  const std::string command = c.words.text("action");
  c.words.finish();
  ActionModel& actions = c.session.reaper().actions();
  const int id = actions.commandOf(command);
  // Stops a mistyped action here, before the key is bound to it.
  if (id <= 0) throw ScenarioError("unknown action \"" + command + "\"");
  actions.bindKey(key, modifiers, id);
}

// `type NAME TEXT`: characters into the window's text entry (or whatever
// has the keyboard).
void typeVerb(ScenarioContext& c) {
  const WindowInput editor = guiInput(c, c.words.text("fx name"));
  // The text is a single word, so text with blanks has to be quoted; a second word makes finish()
  // throw.
  const std::string text = c.words.text("text");
  c.words.finish();
  editor.type(text);
  letMainThreadRun(c);
}

void screenshotVerb(ScenarioContext& c) {
  const WindowInput editor = guiInput(c, c.words.text("fx name"));
  const std::string file = c.outputPath(c.words.text("file"));
  c.words.finish();
  // Gives the window a turn to paint first, so that the picture shows the effect of the verbs
  // before it.
  letWindowPaint();
  if (!editor.screenshot(file)) throw ScenarioError("cannot write " + file);
  c.out << c.where << ": screenshot " << file << "\n";
}

std::string rgbText(int r, int g, int b) {
  return "(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ")";
}

}  // namespace

void letWindowPaint() { Editor::tick(); }

// Main-thread work runs before the paint, so that what it changes is on screen when the next verb
// or check looks.
void letMainThreadRun(ScenarioContext& c) {
  c.session.reaper().transport().runMainThread();
  letWindowPaint();
}

void expectPixel(ScenarioContext& c) { expectPixelIn(c, guiInput(c, c.words.text("fx name"))); }

// Expects the cursor just after whatever named the window and reads `x y red green blue [tolerance
// N]` to the end of the line. A bad line or position throws, whereas a wrong colour is passed to
// report() as a failed check.
void expectPixelIn(ScenarioContext& c, const WindowInput& editor) {
  const int x = coordinate(c.words, "x");
  const int y = coordinate(c.words, "y");
  const int r = c.words.byte("red");
  const int g = c.words.byte("green");
  const int b = c.words.byte("blue");
  int tolerance = 0;
  if (c.words.accept("tolerance")) tolerance = c.words.integer("tolerance");
  c.words.finish();
  // Valid positions end one short of the size: in a window 300 wide, x runs from 0 to 299. Tested
  // before pixel() is asked for the value.
  if (x < 0 || y < 0 || x >= editor.width() || y >= editor.height()) {
    throw ScenarioError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the " +
                        std::to_string(editor.width()) + " x " + std::to_string(editor.height()) + " window");
  }
  letWindowPaint();
  const uint32_t pixel = editor.pixel(x, y);
  // The pixel is packed as 0xRRGGBB: 0x1E90FF unpacks to (30, 144, 255).
  const int ar = static_cast<int>((pixel >> 16) & 0xff);
  const int ag = static_cast<int>((pixel >> 8) & 0xff);
  const int ab = static_cast<int>(pixel & 0xff);
  // The largest difference in one channel counts, not the sum. Expected (30, 144, 255) against
  // actual (28, 150, 255) is 6 off, which passes with tolerance 6 and fails with 5.
  const int off = std::max({std::abs(ar - r), std::abs(ag - g), std::abs(ab - b)});
  const std::string what = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  c.report(off <= tolerance, what,
           off <= tolerance ? "actual " + rgbText(ar, ag, ab)
                            : "expected " + rgbText(r, g, b) + ", actual " + rgbText(ar, ag, ab));
}

void addWindowVerbs(std::map<std::string, ScenarioVerb>& verbs) {
  verbs["gui"] = guiVerb;
  verbs["click"] = clickVerb;
  verbs["drag"] = dragVerb;
  verbs["wheel"] = wheelVerb;
  verbs["hover"] = hoverVerb;
  verbs["key"] = keyVerb;
  verbs["bind"] = bindVerb;
  verbs["type"] = typeVerb;
  verbs["screenshot"] = screenshotVerb;
}

}  // namespace sim
