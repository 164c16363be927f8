/*
 * Tells which drawn text can still be seen by keeping a copy of the pixels each drawing left and
 * comparing it with the buffer as it is now. Records start under a drawing context, and when its
 * pixels are copied to a surface, those that arrived whole are added to the top-level window's
 * list. Stale records are pruned as new drawing, copying or a question about the window touches
 * their list, so the answers depend on these calls following the drawing in order.
 */
#include "platform/win32/DrawnText.h"

#include <algorithm>
#include <map>

#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

struct TextRecord {
  RECT area;  // buffer coordinates
  std::string text;
  std::vector<uint32_t> pixels;  // what the drawing left in `area`, row by row
};

using Records = std::map<uintptr_t, std::vector<TextRecord>>;

// By drawing context, and by top-level window for what its surface shows.
struct AllRecords {
  Records contexts;
  Records screens;
};

AllRecords& allRecords() {
  static auto* all = new AllRecords;  // outlives the teardown of every module
  return *all;
}

Records& onContexts() { return allRecords().contexts; }
Records& onScreens() { return allRecords().screens; }

bool fits(const RECT& area, const PixelBuffer& buffer) {
  return buffer.pixels && area.left >= 0 && area.top >= 0 && area.right <= buffer.width &&
         area.bottom <= buffer.height && !rectIsEmpty(area);
}

const uint32_t* rowOf(const PixelBuffer& buffer, int x, int y) {
  // rowSpan counts pixels, not bytes, since the pointer steps by uint32_t. The cast makes the
  // multiplication run at pointer width.
  return buffer.pixels + static_cast<ptrdiff_t>(y) * buffer.rowSpan + x;
}

std::vector<uint32_t> pixelsIn(const PixelBuffer& buffer, const RECT& area, uint32_t orMask = 0) {
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(area.right - area.left) * static_cast<size_t>(area.bottom - area.top));
  for (int y = area.top; y < area.bottom; ++y) {
    const uint32_t* row = rowOf(buffer, area.left, y);
    for (int x = 0; x < area.right - area.left; ++x) pixels.push_back(row[x] | orMask);
  }
  return pixels;
}

// The buffer still holds, at `area`, exactly `pixels`.
bool stillThere(const PixelBuffer& buffer, const RECT& area, const std::vector<uint32_t>& pixels) {
  // The bounds test comes first, as it keeps pixelsIn from reading outside the buffer, for
  // instance after the buffer has shrunk.
  return fits(area, buffer) && pixelsIn(buffer, area) == pixels;
}

bool stillThere(const PixelBuffer& buffer, const TextRecord& record) {
  return stillThere(buffer, record.area, record.pixels);
}

void dropOverdrawn(std::vector<TextRecord>& records, const PixelBuffer& buffer, const RECT& area) {
  std::erase_if(records, [&](const TextRecord& record) {
    // Touching the area is not enough to lose a record: if the new drawing left the same pixels,
    // the text still counts.
    return !rectIsEmpty(intersection(record.area, area)) && !stillThere(buffer, record);
  });
}

void addRecord(std::vector<TextRecord>& records, TextRecord record) {
  // The same text drawn again at the same place is one record, the newest.
  std::erase_if(records, [&](const TextRecord& old) {
    return EqualRect(&old.area, &record.area) && old.text == record.text;
  });
  records.push_back(std::move(record));
}

}  // namespace

void noteDrawnText(uintptr_t dc, const PixelBuffer& buffer, RECT area, const std::string& text) {
  // Text running over the edge is recorded by its visible part: left 90 to right 120 in a buffer
  // 100 wide becomes 90 to 100.
  area = intersection(area, makeRect(0, 0, buffer.width, buffer.height));
  std::vector<TextRecord>& records = onContexts()[dc];
  // Comes before the early return, so drawing that adds no record, such as empty text over a
  // filled area, still removes the records it painted over.
  dropOverdrawn(records, buffer, area);
  if (!fits(area, buffer) || text.empty()) return;
  addRecord(records, TextRecord{area, text, pixelsIn(buffer, area)});
}

void forgetDrawnText(uintptr_t dc) { onContexts().erase(dc); }

void carryDrawnText(uintptr_t dc, const PixelBuffer& from, HWND top, const PixelBuffer& surface, RECT area,
                    POINT shift) {
  std::vector<TextRecord>& shown = onScreens()[handleValue(top)];
  // Done even when the context has no text, since copying a plain picture can cover text shown
  // earlier.
  dropOverdrawn(shown, surface, area);
  auto drawn = onContexts().find(dc);
  if (drawn == onContexts().end()) return;
  // Text overpainted in the context without a note is dropped here, before it could be matched
  // against the surface.
  std::erase_if(drawn->second, [&](const TextRecord& record) { return !stillThere(from, record); });
  for (const TextRecord& record : drawn->second) {
    RECT onScreen = record.area;
    OffsetRect(&onScreen, shift.x, shift.y);
    // Records outside the copied area are left alone. With a shift of 100, a record from 10 to 30
    // lies at 110 to 130 on the surface.
    if (rectIsEmpty(intersection(onScreen, area))) continue;
    // The screen has no transparency: what reaches it is opaque.
    std::vector<uint32_t> expected = pixelsIn(from, record.area, kOpaque);
    if (!stillThere(surface, onScreen, expected)) continue;  // only partly copied
    // The opaque pixels are stored, not the context's own, because later checks compare them
    // exactly with the surface: 0x00102030 is kept as 0xFF102030.
    addRecord(shown, TextRecord{onScreen, record.text, std::move(expected)});
  }
}

std::vector<ShownText> textShownOn(HWND top, const PixelBuffer& surface) {
  std::vector<ShownText> found;
  auto shown = onScreens().find(handleValue(top));
  if (shown == onScreens().end()) return found;
  // Pruning is final: text that was covered when asked about does not return if its pixels do,
  // unless it is carried over again.
  std::erase_if(shown->second, [&](const TextRecord& record) { return !stillThere(surface, record); });
  for (const TextRecord& record : shown->second) found.push_back(ShownText{record.area, record.text});
  return found;
}

void forgetAllDrawnText() {
  onContexts().clear();
  onScreens().clear();
}

}  // namespace win32sim
