// One plug-in parameter: a typed value with a range, a shaped mapping to the
// host's 0..1 scale, and the texts that name and display it.
#pragma once

#include "kit/TextBuffer.h"

#include <memory>
#include <vector>

class IParam {
 public:
  enum ParamType { kNone = 0, kBool, kInt, kEnum, kDouble };

  IParam() = default;

  // Each Init sets the type only when it is still none, so a parameter keeps
  // the first type it was given; the range and defaults are always taken.
  void InitBool(const char* name, bool defaultValue, const char* label = "", const char* group = "");
  void InitEnum(const char* name, int defaultValue, int nChoices, const char* label = "", const char* group = "");
  void InitInt(const char* name, int defaultValue, int minValue, int maxValue, const char* label = "",
               const char* group = "");
  void InitDouble(const char* name, double defaultValue, double minValue, double maxValue, double step,
                  const char* label = "", const char* group = "", double shape = 1.0);

  ParamType Type() const { return type_; }
  double Value() const { return value_; }
  bool Bool() const { return value_ >= 0.5; }
  int Int() const;
  double GetMin() const { return min_; }
  double GetMax() const { return max_; }
  double GetStep() const { return step_; }
  double GetShape() const { return shape_; }
  double GetDefault() const { return defaultValue_; }
  int GetDisplayPrecision() const { return displayPrecision_; }

  // Sets the plain value as it stands; callers clamp where they need to.
  void Set(double value) { value_ = value; }
  // Sets the plain value clamped into the range; a value that is not a finite
  // number gives the default.
  void SetClamped(double value);
  void SetShape(double shape);
  void SetDisplayPrecision(int decimals) { displayPrecision_ = decimals; }
  void NegateDisplay(bool negate = true) { negateDisplay_ = negate; }
  bool NegatesDisplay() const { return negateDisplay_; }

  double GetNormalized() const { return GetNormalized(value_); }
  double GetNormalized(double value) const;
  // Values below the minimum are not raised: the host sends 0..1. A value that
  // is not a finite number changes nothing.
  void SetNormalized(double normalized);
  // The plain value that a normalised one stands for, unrounded.
  double FromNormalized(double normalized) const;

  void SetDisplayText(int value, const char* text);
  int GetNDisplayTexts() const { return displayTexts_ ? static_cast<int>(displayTexts_->size()) : 0; }
  const char* GetDisplayText(int value) const;
  const char* GetDisplayTextAt(int idx, int* value = nullptr) const;
  bool MapDisplayText(const char* text, int* value) const;

  const char* GetNameForHost() const { return name_; }
  const char* GetLabelForHost() const;
  const char* GetGroupForHost() const { return group_; }
  void SetName(const char* name) { kit::CopyText(name_, name); }
  void SetLabel(const char* label) { kit::CopyText(label_, label); }
  void SetGroup(const char* group) { kit::CopyText(group_, group); }

  static constexpr int kDisplaySize = static_cast<int>(kit::kParamLabelSize);
  // Writes the text for value (normalised or not) into buffer, at most
  // bufferSize bytes with the terminator.
  void GetDisplayForHost(double value, bool normalized, char* buffer, bool withDisplayTexts = true,
                         int bufferSize = kDisplaySize) const;
  void GetDisplayForHost(char* buffer, bool withDisplayTexts = true, int bufferSize = kDisplaySize) const {
    GetDisplayForHost(value_, false, buffer, withDisplayTexts, bufferSize);
  }

 private:
  struct DisplayText {
    int value;
    char text[kit::kParamLabelSize];
  };
  using DisplayTexts = std::vector<DisplayText>;

  void TakeTypeAndTexts(ParamType type, const char* name, const char* label, const char* group);
  void TakeStep(double step);
  const DisplayText* FindDisplayText(int value) const;
  // The texts to change, this parameter's own (not shared with a copy).
  DisplayTexts& OwnDisplayTexts();

  ParamType type_ = kNone;
  double value_ = 0.0;
  double min_ = 0.0;
  double max_ = 1.0;
  double step_ = 1.0;
  double shape_ = 1.0;
  double defaultValue_ = 0.0;
  int displayPrecision_ = 0;
  char name_[kit::kParamNameSize] = "";
  char label_[kit::kParamLabelSize] = "";
  char group_[kit::kParamLabelSize] = "";
  bool negateDisplay_ = false;
  // Copies of a parameter share its texts until one of them changes them,
  // so that thousands of parameters of one kind hold one list.
  std::shared_ptr<DisplayTexts> displayTexts_;
};
