/*
 * Passes times through REAPER's text in samples, so that rounding and comparing rest on the same
 * conversion.
 */
#include "core/SamplePrecision.h"

#include <cstring>

#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

constexpr int kSamplesFormat = 4;
constexpr int kTextSize = 49;

struct SampleText {
  char text[kTextSize] = {};
  explicit SampleText(double time) {
    format_timestr_pos(time, text, kTextSize, kSamplesFormat);
    // Keeps strcmp inside the buffer even when the text fills all of it.
    text[kTextSize - 1] = '\0';
  }
};

}  // namespace

double roundToSample(double time) { return parse_timestr_pos(SampleText(time).text, kSamplesFormat); }

bool timesEqualInSamples(double a, double b) { return std::strcmp(SampleText(a).text, SampleText(b).text) == 0; }

}  // namespace gridlark
