// The machine-wide settings of "settings.ini" (section "main"), which every
// instance of the plug-in in the process holds alike.
#pragma once

#include <algorithm>
#include <string>

namespace gridlark {

struct LocalSettings {
  static constexpr const char* kSection = "main";
  static constexpr const char* kMediaBufferingControlKey = "mediaBufferingControlIsEnabled";
  static constexpr const char* kAnticipativeFxControlKey = "anticipativeFxControlIsEnabled";
  static constexpr const char* kGlueBeforeFillKey = "glueBeforeFillIsEnabled";
  static constexpr const char* kKeyboardControlKey = "keyboardControlIsEnabled";
  static constexpr const char* kMinBpmKey = "minBpm";
  static constexpr const char* kMaxBpmKey = "maxBpm";

  bool mediaBufferingControlIsEnabled = true;
  bool anticipativeFxControlIsEnabled = true;
  bool glueBeforeFillIsEnabled = true;
  bool keyboardControlIsEnabled = true;
  int minBpm = 80;
  int maxBpm = 160;

  // A minimum above the maximum still gives a valid range.
  int getMinBpm() const { return std::min(minBpm, maxBpm); }
  int getMaxBpm() const { return std::max(minBpm, maxBpm); }

  // Tempo detection steps through the range in whole beats per minute, so a
  // bound below 1 is never accepted.
  static bool isUsableBpm(int bpm) { return bpm >= 1; }

  // Reads the six keys from the file; a key that is missing or not a number
  // keeps its current value, and so does a tempo below 1.
  void read(const std::string& path);
  // Copies the flags and the ordered tempo range into another instance's
  // settings.
  void copyInto(LocalSettings& other) const;
};

// The text of a key in section "main"; empty when the file, the key or the
// path is missing (at most 254 characters).
std::string readLocalSettingString(const std::string& path, const std::string& key);
// The value read as a decimal integer, leading blanks skipped, up to the
// first character that is not part of the number; -1 when there is none or
// it is out of range.
int readLocalSetting(const std::string& path, const std::string& key);
// Writes the decimal text of the value; -1 writes an empty text.
void writeLocalSetting(const std::string& path, const std::string& key, int value);
void writeLocalSettingString(const std::string& path, const std::string& key, const std::string& text);

}  // namespace gridlark
