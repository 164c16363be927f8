// Settings of states saved by older versions, brought up to date after the
// parameters were read. The host is not told: it is loading the very state.
#include <algorithm>
#include <string>

#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/VersionCompare.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

constexpr const char* kFirstVersionWithRecordingSettings = "1.10.0";
// States without a version had no tolerance of their own: one eighth of a
// measure gives a late trigger the same slack at any tempo.
constexpr double kToleranceFractionOfMeasure = 1.0 / 8.0;

void setParamQuietly(Gridlark& plug, int index, double value) {
  if (IParam* param = plug.GetParam(index)) param->SetClamped(value);
}

}  // namespace

void Gridlark::migrateSettings(const std::string& storedVersion) {
  PluginLockGuard guard(GetLock());
  if (storedVersion.empty()) {
    int secondMeasure = 1;
    const double measureMs = TimeMap2_beatsToTime(getProject(), 0.0, &secondMeasure) * 1000.0;
    const IParam* tolerance = GetParam(GlobalParam::SluggishnessTolerance);
    const int value = std::clamp(static_cast<int>(measureMs * kToleranceFractionOfMeasure),
                                 static_cast<int>(tolerance->GetMin()), static_cast<int>(tolerance->GetMax()));
    setParamQuietly(*this, GlobalParam::SluggishnessTolerance, value);
    sluggishnessTolerance = value;
  }
  if (compareVersions(storedVersion, kFirstVersionWithRecordingSettings)) {
    setParamQuietly(*this, GlobalParam::PoolMidiOnWriteMode, GetParam(GlobalParam::PoolMidiOnWriteMode)->GetDefault());
    setParamQuietly(*this, GlobalParam::RecordStartTime, 0);
    setParamQuietly(*this, GlobalParam::RecordStopTime, 0);
  }
}

}  // namespace gridlark
