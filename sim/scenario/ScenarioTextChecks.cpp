// Text shown in a plug-in's window, read as a user reads it: what the
// plug-in drew at a point and still shows there (WindowInput::textAt).
//
// `expect text NAME X Y "TEXT"`: the text shown at (X, Y) is TEXT.
// `expect text NAME X Y containing "PART"`: it holds PART.
// A text of several lines is written with \n between its lines.
// `expect no text NAME X Y`: no text is shown at (X, Y).
// `print text NAME`: every text shown, with the rectangle it covers.
#include <optional>

#include "sim/driver/Driver.h"
#include "sim/scenario/ScenarioContext.h"
#include "sim/scenario/ScenarioError.h"

namespace sim {

namespace {

// The text as a check writes it: a line break as \n.
std::string written(const std::string& text) {
  std::string out;
  for (char ch : text) out += ch == '\n' ? std::string("\\n") : std::string(1, ch);
  return out;
}

std::string quoted(const std::optional<std::string>& text) {
  return text ? "\"" + written(*text) + "\"" : "no text";
}

std::string rectText(const RECT& rect) {
  return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ") - (" + std::to_string(rect.right) +
         ", " + std::to_string(rect.bottom) + ")";
}

// The window after it painted what is due, and the point on it.
struct TextPlace {
  WindowInput window;
  int x;
  int y;
};

TextPlace takeTextPlace(ScenarioContext& c) {
  const WindowInput window = guiInput(c, c.words.text("fx name"));
  const int x = c.words.integer("x");
  const int y = c.words.integer("y");
  if (x < 0 || y < 0 || x >= window.width() || y >= window.height()) {
    throw ScenarioError("point (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the " +
                        std::to_string(window.width()) + " x " + std::to_string(window.height()) + " window");
  }
  letWindowPaint();
  return TextPlace{window, x, y};
}

// The driver cannot read text here: the line's words are still checked.
bool skippedWithoutText(ScenarioContext& c) {
  if (kDriverReadsShownText) return false;
  c.skip(c.line, "this window system cannot tell which text a window shows");
  return true;
}

}  // namespace

void expectText(ScenarioContext& c) {
  const TextPlace place = takeTextPlace(c);
  const bool part = c.words.accept("containing");
  const std::string wanted = c.words.text("text");
  c.words.finish();
  if (skippedWithoutText(c)) return;
  const std::optional<std::string> found = place.window.textAt(place.x, place.y);
  const std::optional<std::string> shown = found ? std::optional(written(*found)) : std::nullopt;
  const bool ok = shown && (part ? shown->find(wanted) != std::string::npos : *shown == wanted);
  c.report(ok, c.line, ok ? "" : "expected \"" + wanted + "\", actual " + quoted(found));
}

void expectNoText(ScenarioContext& c) {
  const TextPlace place = takeTextPlace(c);
  c.words.finish();
  if (skippedWithoutText(c)) return;
  const std::optional<std::string> shown = place.window.textAt(place.x, place.y);
  c.report(!shown, c.line, shown ? "shows " + quoted(shown) : "");
}

void printText(ScenarioContext& c) {
  const WindowInput window = guiInput(c, c.words.text("fx name"));
  c.words.finish();
  letWindowPaint();
  if (skippedWithoutText(c)) return;
  for (const Win32ShownText& shown : window.shownText()) {
    c.out << "  " << rectText(shown.rect) << " \"" << written(shown.text) << "\"\n";
  }
}

}  // namespace sim
