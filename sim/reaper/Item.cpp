#include "sim/reaper/Item.h"

#include <algorithm>
#include <atomic>

#include "sim/reaper/MediaSource.h"
#include "sim/reaper/ObjectRegistry.h"

namespace sim {

namespace {

bool earlier(const EnvelopePoint& a, const EnvelopePoint& b) { return a.time < b.time; }

long long nextItemNumber() {
  static std::atomic<long long> next{1};
  return next++;
}

// Far more points than a plug-in inserts between two main-thread runs.
constexpr size_t kPointsAhead = 256;

}  // namespace

// A bottom-up merge sort through the second buffer: std::merge keeps ties in
// order, and unlike std::stable_sort nothing asks for a temporary buffer.
void Envelope::sortPoints() {
  if (std::is_sorted(points.begin(), points.end(), earlier)) return;
  const size_t count = points.size();
  sortRoom_.resize(count);
  std::vector<EnvelopePoint>* from = &points;
  std::vector<EnvelopePoint>* to = &sortRoom_;
  for (size_t width = 1; width < count; width *= 2) {
    for (size_t start = 0; start < count; start += 2 * width) {
      const auto first = from->begin() + static_cast<std::ptrdiff_t>(start);
      const auto middle = from->begin() + static_cast<std::ptrdiff_t>(std::min(start + width, count));
      const auto last = from->begin() + static_cast<std::ptrdiff_t>(std::min(start + 2 * width, count));
      std::merge(first, middle, middle, last, to->begin() + static_cast<std::ptrdiff_t>(start), earlier);
    }
    std::swap(from, to);
  }
  if (from != &points) points.swap(sortRoom_);
}

void Envelope::reserveAhead() {
  // Grown by half again at least, so that a slowly growing envelope is not
  // copied on every run.
  const size_t least = points.size() + points.size() / 2 + kPointsAhead / 2;
  const size_t wanted = 2 * points.size() + kPointsAhead;
  if (points.capacity() < least) points.reserve(wanted);
  if (sortRoom_.capacity() < points.capacity()) sortRoom_.reserve(points.capacity());
}

bool Envelope::deleteRange(double start, double end) {
  const size_t before = points.size();
  std::erase_if(points, [&](const EnvelopePoint& point) { return point.time >= start && point.time < end; });
  return points.size() != before;
}

Take::Take(Item* item, const GUID& guid, PCM_source* source) : item(item), guid(guid), source_(source) {
  ObjectRegistry<Take>::add(this);
  info.define("D_STARTOFFS", 0.0);
  info.define("D_VOL", 1.0);
  info.define("D_PAN", 0.0);
  info.define("D_PANLAW", -1.0);
  info.define("D_PLAYRATE", 1.0);
  info.define("D_PITCH", 0.0);
  info.define("B_PPITCH", 0.0);
  info.define("I_CHANMODE", 0.0);
  info.define("I_PITCHMODE", -1.0);
  info.define("I_CUSTOMCOLOR", 0.0);
}

// A take owns its current source, whoever made it: plug-in modules stay
// loaded for the life of the process, so a plug-in's source can be deleted.
Take::~Take() {
  ObjectRegistry<Take>::remove(this);
  deleteReaperObject(source_);
}

Envelope* Take::addEnvelope(const std::string& name) {
  if (Envelope* existing = envelopeNamed(name)) return existing;
  envelopes.push_back(std::make_unique<Envelope>(name));
  envelopes.back()->reserveAhead();
  return envelopes.back().get();
}

Envelope* Take::envelopeNamed(const std::string& name) {
  for (auto& envelope : envelopes) {
    if (envelope->name == name) return envelope.get();
  }
  return nullptr;
}

Item::Item(Track* track, const GUID& guid) : track(track), guid(guid), iid(nextItemNumber()) {
  ObjectRegistry<Item>::add(this);
  info.define("D_POSITION", 0.0);
  info.define("D_LENGTH", 0.0);
  info.define("D_SNAPOFFSET", 0.0);
  info.define("D_VOL", 1.0);
  info.define("D_FADEINLEN", 0.0);
  info.define("D_FADEOUTLEN", 0.0);
  info.define("D_FADEINDIR", 0.0);
  info.define("D_FADEOUTDIR", 0.0);
  info.define("D_FADEINLEN_AUTO", -1.0);
  info.define("D_FADEOUTLEN_AUTO", -1.0);
  info.define("B_MUTE", 0.0);
  info.define("B_LOOPSRC", 1.0);
  info.define("B_ALLTAKESPLAY", 0.0);
  info.define("B_UISEL", 0.0);
  info.define("C_BEATATTACHMODE", -1.0);
  info.define("C_AUTOSTRETCH", 0.0);
  info.define("C_LOCK", 0.0);
  info.define("C_FADEINSHAPE", 0.0);
  info.define("C_FADEOUTSHAPE", 0.0);
  info.define("I_GROUPID", 0.0);
  info.define("I_CUSTOMCOLOR", 0.0);
  info.define("I_CURTAKE", 0.0);
  // Free item positioning: top and height as fractions of the track height.
  info.define("F_FREEMODE_Y", 0.0);
  info.define("F_FREEMODE_H", 1.0);
}

Item::~Item() { ObjectRegistry<Item>::remove(this); }

void Item::setActiveTake(int index) {
  if (index >= 0 && index < static_cast<int>(takes.size())) info.set(infoKey("I_CURTAKE"), index);
}

}  // namespace sim
