// One plug-in parameter: a typed value with a range, a shaped mapping to the
// host's 0..1 scale, and the texts that name and display it.
#pragma once

#include "kit/ParamGroupText.h"
#include "kit/SharedRef.h"
#include "kit/TextBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

  ParamType Type() const { return Def().type; }
  double Value() const { return value_; }
  bool Bool() const { return value_ >= 0.5; }
  int Int() const;
  double GetMin() const { return Def().min; }
  double GetMax() const { return Def().max; }
  double GetStep() const { return Def().step; }
  double GetShape() const { return Def().shape; }
  double GetDefault() const { return Def().defaultValue; }
  int GetDisplayPrecision() const { return Def().displayPrecision; }

  // Sets the plain value as it stands; callers clamp where they need to.
  void Set(double value) { value_ = value; }
  // Sets the plain value clamped into the range; a value that is not a finite
  // number gives the default.
  void SetClamped(double value) {
    const Definition& def = Def();
    value_ = std::isfinite(value) ? std::clamp(value, def.min, std::max(def.min, def.max)) : def.defaultValue;
  }
  void SetShape(double shape);
  void SetDisplayPrecision(int decimals);
  void NegateDisplay(bool negate = true);
  bool NegatesDisplay() const { return Def().negateDisplay; }

  // A switch's paths are inline: a column stop sets and reports three
  // switches for each of its slots.
  double GetNormalized() const { return GetNormalized(value_); }
  double GetNormalized(double value) const {
    const Definition& def = Def();
    return def.offOn ? std::clamp(value, 0.0, 1.0) : GetNormalizedByRange(def, value);
  }
  // Values below the minimum are not raised: the host sends 0..1. A value that
  // is not a finite number changes nothing.
  void SetNormalized(double normalized) {
    // Rounded by comparison: floor is a library call, and only a value below
    // -0.5, which no host sends, needs it (and NaN fails every comparison).
    if (Def().offOn && normalized >= -0.5 && normalized <= std::numeric_limits<double>::max()) {
      value_ = normalized >= 0.5 ? 1.0 : 0.0;
      return;
    }
    SetNormalizedByRange(normalized);
  }
  // The plain value that a normalised one stands for, unrounded.
  double FromNormalized(double normalized) const;

  void SetDisplayText(int value, const char* text);
  int GetNDisplayTexts() const { return static_cast<int>(Def().displayTexts.size()); }
  const char* GetDisplayText(int value) const;
  const char* GetDisplayTextAt(int idx, int* value = nullptr) const;
  bool MapDisplayText(const char* text, int* value) const;

  // The name holds at most kParamNameSize - 1 characters, the label and the
  // group kParamLabelSize - 1; longer texts are cut. A parameter of a block
  // is named by the block's group text followed by its own name.
  kit::TextValue<kit::kParamNameSize> GetNameForHost() const;
  const char* GetLabelForHost() const;
  kit::TextValue<kit::kParamLabelSize> GetGroupForHost() const;
  // The label as set, whatever the value shows.
  const char* GetLabel() const { return Def().label; }
  void SetName(const char* name);
  void SetLabel(const char* label);
  void SetGroup(const char* group);
  // Leaves any block the parameter was in.
  void SetTexts(const char* name, const char* label, const char* group);
  // Joins the block whose group text `group` is: the parameter's group is
  // the block's, and its name follows the group text.
  void JoinBlock(SharedRef<const ParamGroupText> group) { block_ = std::move(group); }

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

  // Everything but the value and the block. Copies of a parameter share it
  // until one of them changes it: a grid's tens of thousands of parameters
  // are copies of a few, and each stays small enough that a pass over all of
  // them (a save, a load) reads a fraction of the memory it would with its
  // own range and texts.
  struct Definition : RefCounted {
    constexpr Definition() = default;

    ParamType type = kNone;
    int displayPrecision = 0;
    double min = 0.0;
    double max = 1.0;
    double step = 1.0;
    double shape = 1.0;
    double defaultValue = 0.0;
    bool negateDisplay = false;
    // Off or on, linear, in steps of one (see NoteWhetherOffOn); true of the
    // defaults above, and worked out again whenever the type, range, step or
    // shape changes, as the audio thread asks at every switch it sets.
    bool offOn = true;
    DisplayTexts displayTexts;
    char name[kit::kParamNameSize] = "";
    char label[kit::kParamLabelSize] = "";
    char group[kit::kParamLabelSize] = "";
  };
  // What a parameter that was never defined reads.
  static constinit const Definition kUndefined;

  const Definition& Def() const { return def_ ? *def_ : kUndefined; }
  // The definition to change, this parameter's own (not shared with a copy).
  Definition& OwnDefinition();
  Definition& TakeTypeAndTexts(ParamType type, const char* name, const char* label, const char* group);
  static void TakeStep(Definition& def, double step);
  static void NoteWhetherOffOn(Definition& def);
  const DisplayText* FindDisplayText(int value) const;
  static double GetNormalizedByRange(const Definition& def, double value);
  void SetNormalizedByRange(double normalized);

  double value_ = 0.0;
  SharedRef<Definition> def_;
  // The block whose group text names the parameter; none for a parameter
  // named by its definition alone.
  SharedRef<const ParamGroupText> block_;
};
