/*
 * Converts between seconds, beats, measures and quarter notes over a list of stretches of constant
 * tempo. Each change of tempo, time signature or marker ends in a rebuild, which adds up the
 * beats, quarter notes and measures before each segment. The look-ups then find one segment by
 * binary search and count on linearly from its start. The first segment exists even without
 * markers, so a search has an answer for times before 0 too. Formatting and parsing of positions
 * rest on the same conversions.
 */
#include "sim/reaper/TimeMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sim {

namespace {

constexpr double kBeatSnap = 1e-9;

// The whole number is found without a call into the maths library, as
// every time-map call snaps several times: adding a half away from zero and
// truncating is one off std::round only for values near a half, which are
// never near enough a whole number to snap, and keeps the sign of a zero as
// std::round does. From 2^52 up a double is whole already (or not finite).
double snapToWhole(double beats) {
  // Written as a negation so that NaN, for which the comparison is false, returns here too; the
  // cast below is undefined for values a long long cannot hold.
  if (!(std::fabs(beats) < 0x1p52)) return beats;
  const double away = beats + std::copysign(0.5, beats);
  // 2.9999999999 becomes 3.4999999999, is cut to 3 and snaps; 2.4 becomes 2.9, is cut to 2 and
  // stays 2.4.
  const double whole = std::copysign(static_cast<double>(static_cast<long long>(away)), beats);
  return std::fabs(beats - whole) < kBeatSnap ? whole : beats;
}

// NaN passes through a clamp, so callers test for finite values first. The lower bound of 1 keeps
// later divisions by bpm away from zero.
double clampBpm(double bpm) { return std::clamp(bpm, TimeMap::kMinBpm, TimeMap::kMaxBpm); }
int clampNumerator(int numerator) { return std::clamp(numerator, 1, 255); }
int clampDenominator(int denominator) { return std::clamp(denominator, 1, 256); }

// The values go to snprintf unchecked, so their types must match the format. Longer text is cut at
// 127 characters.
std::string printed(const char* format, auto... values) {
  char text[128];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// Reads an unsigned decimal number with an optional fraction; advances
// `text`. False when no digit is there.
bool readNumber(const char*& text, double* value) {
  char* end = nullptr;
  const double number = std::strtod(text, &end);
  // A number too large for a double comes back infinite and is refused like missing digits; text
  // and value are then left untouched.
  if (end == text || !std::isfinite(number)) return false;
  *value = number;
  text = end;
  return true;
}

}  // namespace

// Creates the first segment, which the look-ups dereference without a check.
TimeMap::TimeMap() { rebuild(); }

void TimeMap::setProjectTempo(double bpm) {
  if (!std::isfinite(bpm)) return;
  projectBpm_ = clampBpm(bpm);
  rebuild();
}

void TimeMap::setProjectTimeSignature(int numerator, int denominator) {
  projectNumerator_ = clampNumerator(numerator);
  projectDenominator_ = clampDenominator(denominator);
  rebuild();
}

void TimeMap::setSampleRate(double rate) {
  if (rate > 0.0 && std::isfinite(rate)) sampleRate_ = rate;
}

// A negative mode means "use the default", so it cannot itself be stored as the default.
void TimeMap::setDefaultTimeFormat(int mode) { defaultMode_ = mode < 0 ? kMeasuresBeats : mode; }

int TimeMap::addMarker(double time, double bpm, int numerator, int denominator) {
  // NaN must not reach the list, as it would break the order the binary searches depend on.
  if (!std::isfinite(time) || !std::isfinite(bpm)) return -1;
  Marker marker{std::max(0.0, time), clampBpm(bpm), 0, 0};
  if (numerator > 0) {
    marker.numerator = clampNumerator(numerator);
    // A numerator given alone is taken over 4, so 3 and 0 mean 3/4. A denominator without a
    // numerator is ignored.
    marker.denominator = denominator > 0 ? clampDenominator(denominator) : 4;
  }
  // Inserting at the first marker not earlier keeps the list sorted, and replacing at an equal
  // time keeps the times distinct; rebuild needs both.
  auto at = std::lower_bound(markers_.begin(), markers_.end(), marker.time,
                             [](const Marker& m, double t) { return m.time < t; });
  if (at != markers_.end() && at->time == marker.time) {
    *at = marker;
  } else {
    at = markers_.insert(at, marker);
  }
  const int index = static_cast<int>(at - markers_.begin());
  rebuild();
  return index;
}

bool TimeMap::removeMarker(int index) {
  if (index < 0 || index >= countTempoTimeSigMarkers()) return false;
  markers_.erase(markers_.begin() + index);
  rebuild();
  return true;
}

void TimeMap::clearMarkers() {
  markers_.clear();
  rebuild();
}

// Carries the totals from marker to marker. At 120 bpm in 4/4, a tempo marker at 3 s lies 3 * 120
// * 4 / 240 = 6 beats in: measure 1, beat 2. If it also sets a time signature, measure 2 starts
// there instead.
void TimeMap::rebuild() {
  segments_.clear();
  segments_.push_back({0.0, projectBpm_, projectNumerator_, projectDenominator_, 0.0, 0.0, 0, 0.0});
  for (const Marker& marker : markers_) {
    const Segment& previous = segments_.back();
    // A copy, because push_back and pop_back below invalidate the reference. It also hands on the
    // time signature that a tempo-only marker keeps.
    Segment next = previous;
    // Marker times are distinct and not negative, so only a marker at 0 fails this test; its copy
    // still has all totals at zero.
    if (marker.time > previous.time) {
      const double seconds = marker.time - previous.time;
      const double elapsed = seconds * previous.bpm * previous.denominator / 240.0;
      next.time = marker.time;
      next.fullBeats = snapToWhole(previous.fullBeats + elapsed);
      next.qn = previous.qn + seconds * previous.bpm / 60.0;
      // Snapped before the division: 3.9999999999 beats in 4/4 must count as one full measure, not
      // as the end of measure 0.
      const double inMeasure = snapToWhole(previous.beatInMeasure + elapsed);
      const double measures = std::floor(inMeasure / previous.numerator);
      next.measure = previous.measure + static_cast<int>(measures);
      next.beatInMeasure = snapToWhole(inMeasure - measures * previous.numerator);
    } else {
      // A marker at project time 0 redefines the first segment.
      segments_.pop_back();
    }
    next.bpm = marker.bpm;
    if (marker.numerator > 0) {
      // The measure cut short still uses up its number. A marker already on a bar line adds none,
      // which is why a rounding remainder must have been snapped away.
      if (next.beatInMeasure > 0.0) ++next.measure;
      next.beatInMeasure = 0.0;
      next.numerator = marker.numerator;
      next.denominator = marker.denominator;
    }
    segments_.push_back(next);
  }
}

// The search skips the first segment, so stepping back one is valid even for negative times. A
// time equal to a segment's start belongs to that segment. The two look-ups below work alike, as
// beats and quarter notes never decrease along the list.
const TimeMap::Segment& TimeMap::segmentAtTime(double time) const {
  auto after = std::upper_bound(segments_.begin() + 1, segments_.end(), time,
                                [](double t, const Segment& s) { return t < s.time; });
  return *(after - 1);
}

const TimeMap::Segment& TimeMap::segmentAtFullBeats(double fullBeats) const {
  auto after = std::upper_bound(segments_.begin() + 1, segments_.end(), fullBeats,
                                [](double b, const Segment& s) { return b < s.fullBeats; });
  return *(after - 1);
}

const TimeMap::Segment& TimeMap::segmentAtQN(double qn) const {
  auto after =
      std::upper_bound(segments_.begin() + 1, segments_.end(), qn, [](double q, const Segment& s) { return q < s.qn; });
  return *(after - 1);
}

double TimeMap::timeToBeats(double time, int* measuresOut, int* cmlOut, double* fullBeatsOut, int* cdenomOut) const {
  if (!std::isfinite(time)) time = 0.0;
  const Segment& segment = segmentAtTime(time);
  const double elapsed = (time - segment.time) * segment.bpm * segment.denominator / 240.0;
  const double fullBeats = snapToWhole(segment.fullBeats + elapsed);
  if (cmlOut) *cmlOut = segment.numerator;
  if (cdenomOut) *cdenomOut = segment.denominator;
  if (fullBeatsOut) *fullBeatsOut = fullBeats;
  if (!measuresOut) return fullBeats;
  const double inMeasure = snapToWhole(segment.beatInMeasure + elapsed);
  // Floor also serves times before 0: at 120 bpm in 4/4, -0.5 s is -1 beat, giving measure -1 and
  // beat 3. Likewise 2.75 s is 5.5 beats, giving measure 1 and beat 1.5.
  const double measures = std::floor(inMeasure / segment.numerator);
  *measuresOut = segment.measure + static_cast<int>(measures);
  return std::max(0.0, snapToWhole(inMeasure - measures * segment.numerator));
}

// Works out where the measure would start if each segment ran on, and takes the first start that
// lies before the next segment. With 120 bpm in 4/4 and a 3/4 marker at 3 s, measure 2 would start
// at 4 s in the first segment, so the second answers with 3 s.
double TimeMap::measureStartTime(int measure) const {
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    const Segment& segment = segments_[i];
    const double beats = static_cast<double>(measure - segment.measure) * segment.numerator - segment.beatInMeasure;
    const double start = segment.time + beats * 240.0 / (segment.bpm * segment.denominator);
    if (i + 1 == segments_.size() || start < segments_[i + 1].time) return start;
  }
  return 0.0;  // unreachable: there is always a segment
}

double TimeMap::beatsToTime(double beats, const int* measuresIn) const {
  if (!std::isfinite(beats)) beats = 0.0;
  double fullBeats = beats;
  if (measuresIn) {
    double startBeats = 0.0;
    // The measure's start is turned into full beats before adding, so beats that run past a later
    // marker are timed with that marker's tempo.
    timeToBeats(measureStartTime(*measuresIn), nullptr, nullptr, &startBeats, nullptr);
    fullBeats += startBeats;
  }
  const Segment& segment = segmentAtFullBeats(fullBeats);
  return segment.time + (fullBeats - segment.fullBeats) * 240.0 / (segment.bpm * segment.denominator);
}

double TimeMap::timeToQN(double time) const {
  if (!std::isfinite(time)) time = 0.0;
  const Segment& segment = segmentAtTime(time);
  // Quarter notes depend on bpm alone: one second at 120 bpm in 6/8 is 2 quarter notes but 4
  // beats.
  return segment.qn + (time - segment.time) * segment.bpm / 60.0;
}

double TimeMap::qnToTime(double qn) const {
  if (!std::isfinite(qn)) qn = 0.0;
  const Segment& segment = segmentAtQN(qn);
  return segment.time + (qn - segment.qn) * 60.0 / segment.bpm;
}

void TimeMap::getTimeSigAtTime(double time, int* numeratorOut, int* denominatorOut, double* bpmOut) const {
  const Segment& segment = segmentAtTime(std::isfinite(time) ? time : 0.0);
  if (numeratorOut) *numeratorOut = segment.numerator;
  if (denominatorOut) *denominatorOut = segment.denominator;
  if (bpmOut) *bpmOut = segment.bpm;
}

double TimeMap::getDividedBpmAtTime(double time) const {
  const Segment& segment = segmentAtTime(std::isfinite(time) ? time : 0.0);
  return segment.bpm * segment.denominator / 4.0;
}

bool TimeMap::getTempoTimeSigMarker(int index, double* timeOut, int* measureOut, double* beatOut, double* bpmOut,
                                    int* numeratorOut, int* denominatorOut, bool* linearTempoOut) const {
  if (index < 0 || index >= countTempoTimeSigMarkers()) return false;
  const Marker& marker = markers_[static_cast<std::size_t>(index)];
  int measure = 0;
  // Measure and beat are derived on each call, since changes to earlier markers shift them.
  const double beat = timeToBeats(marker.time, &measure, nullptr, nullptr, nullptr);
  if (timeOut) *timeOut = marker.time;
  if (measureOut) *measureOut = measure;
  if (beatOut) *beatOut = beat;
  if (bpmOut) *bpmOut = marker.bpm;
  if (numeratorOut) *numeratorOut = marker.numerator;
  if (denominatorOut) *denominatorOut = marker.denominator;
  if (linearTempoOut) *linearTempoOut = false;
  return true;
}

int TimeMap::resolveMode(int mode) const { return mode < 0 ? defaultMode_ : mode; }

std::string TimeMap::formatTimePos(double time, int mode) const {
  if (!std::isfinite(time)) time = 0.0;
  switch (resolveMode(mode)) {
    case kMinutesSeconds: {
      // Rounded once to whole milliseconds before splitting, so that 59.9996 s carries over to
      // "1:00.000".
      const long long ms = std::llround(std::fabs(time) * 1000.0);
      // A negative time that rounds to 0 ms gets no minus sign.
      const char* sign = time < 0.0 && ms > 0 ? "-" : "";
      const long long hours = ms / 3600000, minutes = ms / 60000 % 60, seconds = ms / 1000 % 60;
      if (hours > 0) return printed("%s%lld:%02lld:%02lld.%03lld", sign, hours, minutes, seconds, ms % 1000);
      return printed("%s%lld:%02lld.%03lld", sign, minutes, seconds, ms % 1000);
    }
    case kMeasuresBeatsTime:
      return formatTimePos(time, kMeasuresBeats) + " / " + formatTimePos(time, kMinutesSeconds);
    case kMeasuresBeats: {
      int measure = 0, numerator = 4;
      const double beat = timeToBeats(time, &measure, &numerator, nullptr, nullptr);
      long long hundredths = std::llround(beat * 100.0);
      // Rounding can fill the measure: beat 3.996 in 4/4 becomes 400 hundredths, which is beat 1
      // of the next measure.
      if (hundredths >= numerator * 100LL) {
        ++measure;
        hundredths -= numerator * 100LL;
      }
      return printed("%d.%lld.%02lld", measure + 1, hundredths / 100 + 1, hundredths % 100);
    }
    case kSamples:
      return printed("%lld", std::llround(time * sampleRate_));
    default:
      return printed("%.3f", time);
  }
}

void TimeMap::formatTimePos(double time, char* buffer, int size, int mode) const {
  if (!buffer || size < 1) return;
  const std::string text = formatTimePos(time, mode);
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

double TimeMap::parseTimePos(const char* text, int mode) const {
  if (!text) return 0.0;
  while (*text == ' ' || *text == '\t') ++text;
  // The sign is set aside and applied to the total: "-1:02.5" is -(60 + 2.5), whereas a negative
  // first field would give -57.5.
  const bool negative = *text == '-';
  if (negative || *text == '+') ++text;
  const double sign = negative ? -1.0 : 1.0;
  double value = 0.0;
  switch (resolveMode(mode)) {
    case kMinutesSeconds: {
      // h:m:s, m:s or s; each field is worth 60 of the one after it.
      double field = 0.0;
      if (!readNumber(text, &field)) return 0.0;
      value = field;
      while (*text == ':' && (++text, readNumber(text, &field))) value = value * 60.0 + field;
      return sign * value;
    }
    case kMeasuresBeatsTime:
    case kMeasuresBeats: {
      // measure.beat.hundredths, measure and beat counted from 1.
      long parts[3] = {1, 1, 0};
      // Fields left out keep their defaults, so "3" reads as "3.1.00"; only a missing measure
      // gives 0.0. The last field is a whole count of hundredths: "2.1.5" is 0.05 beats into the
      // measure.
      for (int i = 0; i < 3; ++i) {
        char* end = nullptr;
        const long part = std::strtol(text, &end, 10);
        if (end == text) {
          if (i == 0) return 0.0;
          break;
        }
        parts[i] = part;
        text = end;
        if (*text != '.') break;
        ++text;
      }
      // Clamped as a double, because a long may not fit the int. The sign applies to the measure
      // only, so "-1.1.00" is measure -2, which formats back to the same text.
      const int measure = static_cast<int>(std::clamp(sign * static_cast<double>(parts[0]), -1e6, 1e6)) - 1;
      const double beats = static_cast<double>(parts[1] - 1) + static_cast<double>(parts[2]) / 100.0;
      return beatsToTime(beats, &measure);
    }
    case kSamples:
      return readNumber(text, &value) ? sign * value / sampleRate_ : 0.0;
    default:
      return readNumber(text, &value) ? sign * value : 0.0;
  }
}

}  // namespace sim
