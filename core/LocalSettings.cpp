/*
 * Moves settings between the ini file and the struct as text, with -1 as the integer that stands
 * for "not set". The readers below leave a field untouched on -1, so defaults survive a missing
 * key. Copying to another instance goes field by field and does not touch the file.
 */
#include "core/LocalSettings.h"

#include "core/ParseInt.h"
#include "framework/IniFiles.h"

namespace gridlark {

std::string readLocalSettingString(const std::string& path, const std::string& key) {
  return vessaloft::readIniString(path, LocalSettings::kSection, key);
}

int readLocalSetting(const std::string& path, const std::string& key) {
  return parseIntOrMinusOne(readLocalSettingString(path, key));
}

void writeLocalSetting(const std::string& path, const std::string& key, int value) {
  // An empty text holds no number and so reads back as -1, which makes "not set" survive the round
  // trip.
  writeLocalSettingString(path, key, value == -1 ? std::string() : std::to_string(value));
}

void writeLocalSettingString(const std::string& path, const std::string& key, const std::string& text) {
  vessaloft::writeIniString(path, LocalSettings::kSection, key, text);
}

namespace {

void readFlag(const std::string& path, const char* key, bool& flag) {
  const int value = readLocalSetting(path, key);
  // Any number but -1 sets the flag: 0 turns it off, and 1 or 2 turns it on.
  if (value != -1) flag = value != 0;
}

void readBpm(const std::string& path, const char* key, int& bpm) {
  const int value = readLocalSetting(path, key);
  if (value != -1 && LocalSettings::isUsableBpm(value)) bpm = value;
}

}  // namespace

void LocalSettings::read(const std::string& path) {
  readFlag(path, kMediaBufferingControlKey, mediaBufferingControlIsEnabled);
  readFlag(path, kAnticipativeFxControlKey, anticipativeFxControlIsEnabled);
  readFlag(path, kGlueBeforeFillKey, glueBeforeFillIsEnabled);
  readFlag(path, kKeyboardControlKey, keyboardControlIsEnabled);
  readBpm(path, kMinBpmKey, minBpm);
  readBpm(path, kMaxBpmKey, maxBpm);
}

void LocalSettings::copyInto(LocalSettings& other) const {
  other.mediaBufferingControlIsEnabled = mediaBufferingControlIsEnabled;
  other.anticipativeFxControlIsEnabled = anticipativeFxControlIsEnabled;
  other.glueBeforeFillIsEnabled = glueBeforeFillIsEnabled;
  other.keyboardControlIsEnabled = keyboardControlIsEnabled;
  // The ordered bounds are copied, not the raw fields: a minimum of 160 with a maximum of 80
  // arrives as 80 and 160.
  other.minBpm = getMinBpm();
  other.maxBpm = getMaxBpm();
}

}  // namespace gridlark
