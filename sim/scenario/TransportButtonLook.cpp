#include "sim/scenario/TransportButtonLook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace sim {

namespace {

struct Point {
  int x;
  int y;
};

struct NamedColor {
  const char* name;
  uint32_t rgb;
  const char* shows;
};

// The glyph colours of the plug-in's palette and the play state each shows:
// resting white (purple once the slot was on; grey while a MIDI overdub runs
// or another slot detects the tempo), green playing, red recording, orange
// about to stop or ended before its stop.
constexpr NamedColor kGlyphColors[] = {
    {"white", 0xFFFFFF, "stopped"},    {"purple", 0x9933CC, "stopped"}, {"grey", 0x888888, "stopped"},
    {"green", 0x77B300, "playing"},    {"red", 0xCC0000, "recording"},  {"orange", 0xFF8800, "stopping"},
};
// The box: plain, brighter for a fixed MIDI trigger, darker while hovered.
constexpr uint32_t kBoxPlain = 0x424242;
constexpr uint32_t kBoxBrighter = 0x525252;
constexpr uint32_t kBoxHovered = 0x313131;
constexpr double kHoverShade = 0.75;
constexpr double kPlaySideShare = 0.43;
constexpr double kPlayWidthShare = 0.7;
constexpr double kRecordRadiusShare = 0.25;
constexpr size_t kMostPixelsRead = 32;

// As the plug-in shades a colour: each channel scaled and truncated.
uint32_t shaded(uint32_t rgb) {
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const auto channel = static_cast<double>((rgb >> shift) & 0xFF);
    result |= static_cast<uint32_t>(std::min(255.0, channel * kHoverShade)) << shift;
  }
  return result;
}

int evenRounded(double value) {
  const int rounded = static_cast<int>(std::lround(value));
  return rounded % 2 == 0 ? rounded : rounded + 1;
}

// The pixels a play glyph surely covers in its colour: its left edge, and
// the inside of the triangle at least a pixel and a half from its slanted
// edges (those are smoothed). The left edge's ends lie outside a record
// glyph, so a record glyph never passes for it.
std::vector<Point> playGlyphCore(const PixelRect& r) {
  const int side = evenRounded(std::min(r.width, r.height) * kPlaySideShare);
  const int width = evenRounded(side * kPlayWidthShare);
  const int x0 = r.left + (r.width - width) / 2;
  const int y0 = r.top + (r.height - side) / 2;
  const int middle = y0 + side / 2;
  std::vector<Point> core;
  for (int y = y0 + 1; y < y0 + side; ++y) {
    core.push_back({x0, y});
    const double reach = width * (1.0 - std::abs(y - middle) / (side / 2.0));
    for (int x = x0 + 1; x <= x0 + reach - 1.5; ++x) core.push_back({x, y});
  }
  return core;
}

// The pixels a record glyph surely covers: the inside of its circle, a
// pixel and a half within its smoothed rim. The circle's top and bottom lie
// outside a play glyph, so a play glyph never passes for it.
std::vector<Point> recordGlyphCore(const PixelRect& r) {
  const int radius = static_cast<int>(std::min(r.width, r.height) * kRecordRadiusShare);
  const int cx = r.left + r.width / 2;
  const int cy = r.top + r.height / 2;
  const double inner = radius - 1.5;
  std::vector<Point> core;
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      if (std::hypot(x - cx, y - cy) <= inner) core.push_back({x, y});
    }
  }
  return core;
}

// The one colour every point has; nothing when they differ. A glyph of
// full-screen cells covers hundreds of pixels and every read copies the
// window (under wine), so an even spread of them stands for the rest, with
// the first and the last, which tell play and record glyphs apart.
std::optional<uint32_t> commonColor(const std::function<uint32_t(int, int)>& pixel, const std::vector<Point>& points) {
  if (points.empty()) return std::nullopt;
  const size_t step = std::max<size_t>(1, points.size() / kMostPixelsRead);
  const uint32_t first = pixel(points.front().x, points.front().y);
  auto differs = [&](const Point& p) { return pixel(p.x, p.y) != first; };
  for (size_t i = step; i < points.size(); i += step) {
    if (differs(points[i])) return std::nullopt;
  }
  if (differs(points.back())) return std::nullopt;
  return first;
}

bool isBoxColor(uint32_t rgb) { return rgb == kBoxPlain || rgb == kBoxBrighter || rgb == kBoxHovered; }

void nameColor(TransportButtonLook& look) {
  for (const NamedColor& known : kGlyphColors) {
    if (look.color != known.rgb && look.color != shaded(known.rgb)) continue;
    look.colorName = known.name;
    look.shows = known.shows;
    look.hovered = look.color != known.rgb;
  }
}

std::string hexColor(uint32_t rgb) {
  char text[32];
  std::snprintf(text, sizeof text, "(%u, %u, %u)", (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  return text;
}

}  // namespace

std::string TransportButtonLook::state() const { return glyph == Glyph::None ? "waiting" : shows; }

std::string TransportButtonLook::describe() const {
  if (glyph == Glyph::None) return hovered ? "no glyph, hovered" : "no glyph";
  const std::string kind = glyph == Glyph::Play ? "play glyph" : "record glyph";
  if (colorName.empty()) return kind + " in " + hexColor(color) + ", a colour the button never draws";
  return colorName + " " + kind + (hovered ? ", hovered" : "");
}

TransportButtonLook readTransportButton(const std::function<uint32_t(int x, int y)>& pixel, const PixelRect& button) {
  TransportButtonLook look;
  // The right half of the box is square: its top and bottom right corners
  // are the box's colour whatever the glyph or countdown.
  const int right = button.left + button.width - 2;
  const uint32_t box = pixel(right, button.top + 1);
  look.isButton = isBoxColor(box) && pixel(right, button.top + button.height - 2) == box;
  look.color = box;
  look.hovered = box == kBoxHovered;
  if (!look.isButton) return look;
  for (const auto& [glyph, core] : {std::pair{TransportButtonLook::Glyph::Play, playGlyphCore(button)},
                                    std::pair{TransportButtonLook::Glyph::Record, recordGlyphCore(button)}}) {
    const std::optional<uint32_t> color = commonColor(pixel, core);
    if (!color || isBoxColor(*color)) continue;
    look.glyph = glyph;
    look.color = *color;
    nameColor(look);
    return look;
  }
  return look;
}

}  // namespace sim
