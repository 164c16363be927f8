#include "kit/IParam.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <utility>

namespace {

// Truncation toward zero that stays defined for any double.
int TruncateToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

bool IsEmptyText(const char* text) { return !text || text[0] == '\0'; }

double PowShape(double x, double exponent) { return exponent == 1.0 ? x : std::pow(x, exponent); }

}  // namespace

void IParam::TakeTypeAndTexts(ParamType type, const char* name, const char* label, const char* group) {
  if (type_ == kNone) type_ = type;
  SetTexts(name, label, group);
}

void IParam::SetTexts(const char* name, const char* label, const char* group) {
  if (IsEmptyText(name) && IsEmptyText(label) && IsEmptyText(group)) {
    ShareTexts(nullptr, ParamTextStore::kEmpty, ParamTextStore::kEmpty, ParamTextStore::kEmpty);
    return;
  }
  auto store = std::make_shared<ParamTextStore>();
  const ParamTextStore::Offset nameAt = store->Append(name, kit::kParamNameSize);
  const ParamTextStore::Offset labelAt = store->Append(label, kit::kParamLabelSize);
  const ParamTextStore::Offset groupAt = store->Append(group, kit::kParamLabelSize);
  ShareTexts(std::move(store), nameAt, labelAt, groupAt);
}

void IParam::ShareTexts(std::shared_ptr<const ParamTextStore> store, ParamTextStore::Offset name,
                        ParamTextStore::Offset label, ParamTextStore::Offset group) {
  texts_ = std::move(store);
  nameAt_ = name;
  labelAt_ = label;
  groupAt_ = group;
}

void IParam::TakeStep(double step) {
  step_ = step;
  shape_ = 1.0;
  int decimals = 0;
  for (double s = step; decimals < 6 && s != std::floor(s); s *= 10.0) ++decimals;
  displayPrecision_ = decimals;
}

void IParam::InitBool(const char* name, bool defaultValue, const char* label, const char* group) {
  TakeTypeAndTexts(kBool, name, label, group);
  min_ = 0.0;
  max_ = 1.0;
  TakeStep(1.0);
  value_ = defaultValue_ = defaultValue ? 1.0 : 0.0;
  DisplayTexts& texts = OwnDisplayTexts();
  texts.reserve(texts.size() + 2);
  SetDisplayText(0, "Off");
  SetDisplayText(1, "On");
}

void IParam::InitEnum(const char* name, int defaultValue, int nChoices, const char* label, const char* group) {
  TakeTypeAndTexts(kEnum, name, label, group);
  min_ = 0.0;
  max_ = std::max(1, nChoices - 1);
  TakeStep(1.0);
  value_ = defaultValue_ = defaultValue;
  // Room for the choices' texts, which follow: a grid's thousands of
  // parameters would otherwise grow their lists one text at a time.
  if (nChoices > 0) {
    DisplayTexts& texts = OwnDisplayTexts();
    texts.reserve(std::max(texts.size(), static_cast<std::size_t>(nChoices)));
  }
}

void IParam::InitInt(const char* name, int defaultValue, int minValue, int maxValue, const char* label,
                     const char* group) {
  TakeTypeAndTexts(kInt, name, label, group);
  min_ = minValue;
  max_ = std::max(static_cast<double>(minValue) + 1.0, static_cast<double>(maxValue));
  TakeStep(1.0);
  value_ = defaultValue_ = defaultValue;
}

void IParam::InitDouble(const char* name, double defaultValue, double minValue, double maxValue, double step,
                        const char* label, const char* group, double shape) {
  TakeTypeAndTexts(kDouble, name, label, group);
  min_ = minValue;
  max_ = std::max(minValue, maxValue);
  TakeStep(step > 0.0 ? step : 0.001);
  SetShape(shape);
  value_ = defaultValue_ = defaultValue;
}

int IParam::Int() const { return TruncateToInt(value_); }

void IParam::SetShape(double shape) {
  if (shape > 0.0 && std::isfinite(shape)) shape_ = shape;
}

double IParam::GetNormalized(double value) const {
  const double range = max_ - min_;
  if (!(range > 0.0)) return 0.0;
  const double clamped = std::clamp(value, min_, max_);
  return PowShape((clamped - min_) / range, 1.0 / shape_);
}

double IParam::FromNormalized(double normalized) const {
  return min_ + (max_ - min_) * PowShape(normalized, shape_);
}

void IParam::SetNormalized(double normalized) {
  if (!std::isfinite(normalized)) return;  // keeps a bad host value from poisoning the parameter
  double value = FromNormalized(normalized);
  if (type_ != kDouble && step_ > 0.0) value = std::floor(value / step_ + 0.5) * step_;
  value_ = std::min(value, max_);
}

IParam::DisplayTexts& IParam::OwnDisplayTexts() {
  if (!displayTexts_) {
    displayTexts_ = std::make_shared<DisplayTexts>();
  } else if (displayTexts_.use_count() > 1) {
    displayTexts_ = std::make_shared<DisplayTexts>(*displayTexts_);
  }
  return *displayTexts_;
}

void IParam::SetDisplayText(int value, const char* text) {
  DisplayText entry{value, ""};
  kit::CopyText(entry.text, text);
  OwnDisplayTexts().push_back(entry);
}

const IParam::DisplayText* IParam::FindDisplayText(int value) const {
  if (!displayTexts_) return nullptr;
  for (const DisplayText& entry : *displayTexts_) {
    if (entry.value == value) return &entry;
  }
  return nullptr;
}

const char* IParam::GetDisplayText(int value) const {
  const DisplayText* entry = FindDisplayText(value);
  return entry ? entry->text : "";
}

const char* IParam::GetDisplayTextAt(int idx, int* value) const {
  if (idx < 0 || idx >= GetNDisplayTexts()) return "";
  const DisplayText& entry = (*displayTexts_)[static_cast<std::size_t>(idx)];
  if (value) *value = entry.value;
  return entry.text;
}

bool IParam::MapDisplayText(const char* text, int* value) const {
  if (!text || !displayTexts_) return false;
  for (const DisplayText& entry : *displayTexts_) {
    if (std::strcmp(entry.text, text) == 0) {
      if (value) *value = entry.value;
      return true;
    }
  }
  return false;
}

const char* IParam::GetLabelForHost() const {
  const DisplayText* entry = FindDisplayText(Int());
  return (entry && entry->text[0] != '\0') ? "" : Text(labelAt_);
}

void IParam::GetDisplayForHost(double value, bool normalized, char* buffer, bool withDisplayTexts,
                               int bufferSize) const {
  if (!buffer || bufferSize <= 0) return;
  if (normalized) value = FromNormalized(value);
  if (withDisplayTexts) {
    const DisplayText* entry = FindDisplayText(TruncateToInt(value));
    if (entry && entry->text[0] != '\0') {
      kit::CopyText(buffer, static_cast<std::size_t>(bufferSize), entry->text);
      return;
    }
  }
  if (negateDisplay_) value = -value;
  if (displayPrecision_ > 0) {
    std::snprintf(buffer, static_cast<std::size_t>(bufferSize), "%.*f", displayPrecision_, value);
  } else {
    std::snprintf(buffer, static_cast<std::size_t>(bufferSize), "%d", TruncateToInt(value));
  }
}
