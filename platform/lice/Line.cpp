/*
 * Draws straight lines, optionally antialiased, onto a bitmap. LICE_Line rejects empty surfaces
 * and non-finite ends, picks the longer axis and hands the coordinates to LineWalk with that axis
 * first. run() steps along it, and plot() turns each pair back into x and y, drops what lies
 * outside the other axis and blends the rest.
 */
#include "platform/lice/Blend.h"
#include "platform/lice/Draw.h"
#include "platform/lice/Surface.h"

#include <cmath>
#include <utility>

using namespace lice_detail;

namespace {

// Walks the line one pixel per step along its longer axis ("major"), working
// out the other coordinate from the line's own equation at every step, so
// that clipping the walk to the bitmap never shifts the pixels that remain.
class LineWalk {
public:
  LineWalk(const Surface& surface, const Paint& paint, bool steep)
      : m_surface(surface), m_paint(paint), m_steep(steep) {}

  void run(double major1, double minor1, double major2, double minor2, bool antialias) const {
    if (major1 > major2) {
      std::swap(major1, major2);
      std::swap(minor1, minor2);
    }
    const int majorLimit = (m_steep ? m_surface.height : m_surface.width) - 1;
    // The clamps reach one past each end, so a line wholly outside gives an empty loop: from 150
    // to 200 on a width of 100, first is 100 and last is 99.
    const int first = clampToInt(std::floor(major1 + 0.5), 0, majorLimit + 1);
    const int last = clampToInt(std::floor(major2 + 0.5), -1, majorLimit);
    // A single point has no length to divide by and gets slope 0.
    const double slope = major2 > major1 ? (minor2 - minor1) / (major2 - major1) : 0.0;
    for (int m = first; m <= last; ++m) {
      const double minor = minor1 + (m - major1) * slope;
      if (antialias) {
        const double base = std::floor(minor);
        const double frac = minor - base;
        // The two nearest pixels share the weight: minor 4.25 puts 0.75 on 4 and 0.25 on 5.
        plot(m, base, 1.0 - frac);
        plot(m, base + 1.0, frac);
      } else {
        plot(m, std::floor(minor + 0.5), 1.0);
      }
    }
  }

private:
  void plot(int major, double minor, double coverage) const {
    const int minorLimit = m_steep ? m_surface.width : m_surface.height;
    // Tested as a double, because converting an out-of-range value to int is undefined.
    if (!(minor >= 0.0 && minor < minorLimit) || coverage <= 0.0) return;
    const int x = m_steep ? static_cast<int>(minor) : major;
    const int y = m_steep ? major : static_cast<int>(minor);
    if (coverage >= 1.0) {
      m_paint.apply(m_surface.at(x, y));
    } else {
      m_paint.apply(m_surface.at(x, y), coverage);
    }
  }

  // Held by reference: both must outlive the walk.
  const Surface& m_surface;
  const Paint& m_paint;
  bool m_steep;
};

}  // namespace

void LICE_Line(LICE_IBitmap* bitmap, float x1, float y1, float x2, float y2, LICE_pixel color,
               float alpha, int mode, bool antialias) {
  const Surface s(bitmap);
  if (s.empty()) return;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  const Paint paint(color, alpha, mode);
  const bool steep = std::fabs(double(y2) - y1) > std::fabs(double(x2) - x1);
  const LineWalk walk(s, paint, steep);
  if (steep) {
    walk.run(y1, x1, y2, x2, antialias);
  } else {
    walk.run(x1, y1, x2, y2, antialias);
  }
}
