#include "kit/IParam.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// Truncation toward zero that stays defined for any double.
int TruncateToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// The text cut as a buffer of N bytes holds it.
template <std::size_t N>
kit::TextValue<N> CutText(std::string_view text) {
  kit::TextValue<N> cut;
  const std::size_t length = std::min(text.size(), N - 1);
  if (length > 0) std::memcpy(cut.data(), text.data(), length);
  cut.data()[length] = '\0';
  return cut;
}

// A null text is empty.
template <std::size_t N>
kit::TextValue<N> CutText(const char* text) {
  return CutText<N>(text ? std::string_view(text, strnlen(text, N - 1)) : std::string_view());
}

double PowShape(double x, double exponent) { return exponent == 1.0 ? x : std::pow(x, exponent); }

}  // namespace

constinit const IParam::Definition IParam::kUndefined{};

// Off or on, linear, in steps of one: the general formulas come down to a
// clamp and a rounding. Switches are most of what the audio thread sets, a
// column's worth in one press.
void IParam::NoteWhetherOffOn(Definition& def) {
  def.offOn = def.type != kDouble && def.min == 0.0 && def.max == 1.0 && def.step == 1.0 && def.shape == 1.0;
}

IParam::Definition& IParam::OwnDefinition() {
  if (!def_) {
    def_ = SharedRef<Definition>::Make();
  } else if (!def_.IsOnlyOwner()) {
    def_ = SharedRef<Definition>::Make(*def_);
  }
  return *def_;
}

IParam::Definition& IParam::TakeTypeAndTexts(ParamType type, const char* name, const char* label,
                                             const char* group) {
  Definition& def = OwnDefinition();
  if (def.type == kNone) def.type = type;
  SetTexts(name, label, group);
  return def;
}

void IParam::SetTexts(const char* name, const char* label, const char* group) {
  // Cut into copies first: any of them may be this parameter's own text.
  const auto nameText = CutText<kit::kParamNameSize>(name);
  const auto labelText = CutText<kit::kParamLabelSize>(label);
  const auto groupText = CutText<kit::kParamLabelSize>(group);
  block_ = {};
  const Definition& def = Def();
  // Texts as they were leave the definition shared with the copies.
  if (std::strcmp(def.name, nameText.c_str()) == 0 && std::strcmp(def.label, labelText.c_str()) == 0 &&
      std::strcmp(def.group, groupText.c_str()) == 0) {
    return;
  }
  Definition& own = OwnDefinition();
  kit::CopyText(own.name, nameText.c_str());
  kit::CopyText(own.label, labelText.c_str());
  kit::CopyText(own.group, groupText.c_str());
}

void IParam::SetName(const char* name) { SetTexts(name, GetLabel(), GetGroupForHost().c_str()); }

void IParam::SetLabel(const char* label) {
  SetTexts(GetNameForHost().c_str(), label, GetGroupForHost().c_str());
}

void IParam::SetGroup(const char* group) { SetTexts(GetNameForHost().c_str(), GetLabel(), group); }

kit::TextValue<kit::kParamNameSize> IParam::GetNameForHost() const {
  if (!block_) return CutText<kit::kParamNameSize>(Def().name);
  auto name = CutText<kit::kParamNameSize>(block_->Text());
  const std::size_t groupLength = std::strlen(name.c_str());
  kit::CopyText(name.data() + groupLength, kit::kParamNameSize - groupLength, Def().name);
  return name;
}

kit::TextValue<kit::kParamLabelSize> IParam::GetGroupForHost() const {
  return block_ ? CutText<kit::kParamLabelSize>(block_->Text()) : CutText<kit::kParamLabelSize>(Def().group);
}

void IParam::TakeStep(Definition& def, double step) {
  def.step = step;
  def.shape = 1.0;
  int decimals = 0;
  for (double s = step; decimals < 6 && s != std::floor(s); s *= 10.0) ++decimals;
  def.displayPrecision = decimals;
  // The last change of every Init: the type and range are already taken.
  NoteWhetherOffOn(def);
}

void IParam::InitBool(const char* name, bool defaultValue, const char* label, const char* group) {
  Definition& def = TakeTypeAndTexts(kBool, name, label, group);
  def.min = 0.0;
  def.max = 1.0;
  TakeStep(def, 1.0);
  value_ = def.defaultValue = defaultValue ? 1.0 : 0.0;
  def.displayTexts.reserve(def.displayTexts.size() + 2);
  SetDisplayText(0, "Off");
  SetDisplayText(1, "On");
}

void IParam::InitEnum(const char* name, int defaultValue, int nChoices, const char* label, const char* group) {
  Definition& def = TakeTypeAndTexts(kEnum, name, label, group);
  def.min = 0.0;
  def.max = std::max(1, nChoices - 1);
  TakeStep(def, 1.0);
  value_ = def.defaultValue = defaultValue;
  // Room for the choices' texts, which follow, so that the list does not
  // grow one text at a time.
  if (nChoices > 0) {
    def.displayTexts.reserve(std::max(def.displayTexts.size(), static_cast<std::size_t>(nChoices)));
  }
}

void IParam::InitInt(const char* name, int defaultValue, int minValue, int maxValue, const char* label,
                     const char* group) {
  Definition& def = TakeTypeAndTexts(kInt, name, label, group);
  def.min = minValue;
  def.max = std::max(static_cast<double>(minValue) + 1.0, static_cast<double>(maxValue));
  TakeStep(def, 1.0);
  value_ = def.defaultValue = defaultValue;
}

void IParam::InitDouble(const char* name, double defaultValue, double minValue, double maxValue, double step,
                        const char* label, const char* group, double shape) {
  Definition& def = TakeTypeAndTexts(kDouble, name, label, group);
  def.min = minValue;
  def.max = std::max(minValue, maxValue);
  TakeStep(def, step > 0.0 ? step : 0.001);
  SetShape(shape);
  value_ = def.defaultValue = defaultValue;
}

int IParam::Int() const { return TruncateToInt(value_); }

// A change that leaves the definition as it is does not part it from its copies.
void IParam::SetShape(double shape) {
  if (!(shape > 0.0 && std::isfinite(shape) && shape != Def().shape)) return;
  Definition& def = OwnDefinition();
  def.shape = shape;
  NoteWhetherOffOn(def);
}

void IParam::SetDisplayPrecision(int decimals) {
  if (decimals != Def().displayPrecision) OwnDefinition().displayPrecision = decimals;
}

void IParam::NegateDisplay(bool negate) {
  if (negate != Def().negateDisplay) OwnDefinition().negateDisplay = negate;
}

double IParam::GetNormalizedByRange(const Definition& def, double value) {
  const double range = def.max - def.min;
  if (!(range > 0.0)) return 0.0;
  const double clamped = std::clamp(value, def.min, def.max);
  // Nearly every parameter is linear: no division for an exponent of one.
  return PowShape((clamped - def.min) / range, def.shape == 1.0 ? 1.0 : 1.0 / def.shape);
}

double IParam::FromNormalized(double normalized) const {
  const Definition& def = Def();
  return def.min + (def.max - def.min) * PowShape(normalized, def.shape);
}

void IParam::SetNormalizedByRange(double normalized) {
  if (!std::isfinite(normalized)) return;  // keeps a bad host value from poisoning the parameter
  // A switch comes here only with a value below -0.5, which the general
  // formula rounds as the switch's own path would.
  const Definition& def = Def();
  double value = FromNormalized(normalized);
  if (def.type != kDouble && def.step > 0.0) value = std::floor(value / def.step + 0.5) * def.step;
  value_ = std::min(value, def.max);
}

void IParam::SetDisplayText(int value, const char* text) {
  DisplayText entry{value, ""};
  kit::CopyText(entry.text, text);
  OwnDefinition().displayTexts.push_back(entry);
}

const IParam::DisplayText* IParam::FindDisplayText(int value) const {
  for (const DisplayText& entry : Def().displayTexts) {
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
  const DisplayText& entry = Def().displayTexts[static_cast<std::size_t>(idx)];
  if (value) *value = entry.value;
  return entry.text;
}

bool IParam::MapDisplayText(const char* text, int* value) const {
  if (!text) return false;
  for (const DisplayText& entry : Def().displayTexts) {
    if (std::strcmp(entry.text, text) == 0) {
      if (value) *value = entry.value;
      return true;
    }
  }
  return false;
}

const char* IParam::GetLabelForHost() const {
  const DisplayText* entry = FindDisplayText(Int());
  return (entry && entry->text[0] != '\0') ? "" : Def().label;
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
  const Definition& def = Def();
  if (def.negateDisplay) value = -value;
  if (def.displayPrecision > 0) {
    std::snprintf(buffer, static_cast<std::size_t>(bufferSize), "%.*f", def.displayPrecision, value);
  } else {
    std::snprintf(buffer, static_cast<std::size_t>(bufferSize), "%d", TruncateToInt(value));
  }
}
