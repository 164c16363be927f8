/*
 * Reads and writes settings by key in the file at settingsFilePath and carries changes over to the
 * other instances. Each setter changes this instance's localSettings first, because
 * propagateLocalSettings copies from there, and then writes its one key to the file. Switches are
 * stored as 1 or 0.
 */
#include "core/Gridlark.h"

namespace gridlark {

std::string Gridlark::readLocalSettingString(const std::string& key) const {
  // The namespace qualifier is needed: the unqualified name would find this member function
  // instead of the free function that takes a path.
  return gridlark::readLocalSettingString(settingsFilePath, key);
}

int Gridlark::readLocalSetting(const std::string& key) const {
  return gridlark::readLocalSetting(settingsFilePath, key);
}

void Gridlark::readLocalSettings() { localSettings.read(settingsFilePath); }

void Gridlark::writeLocalSetting(const std::string& key, int value) const {
  gridlark::writeLocalSetting(settingsFilePath, key, value);
}

void Gridlark::writeLocalSettingString(const std::string& key, const std::string& text) const {
  gridlark::writeLocalSettingString(settingsFilePath, key, text);
}

void Gridlark::propagateLocalSettings() {
  // The source is this instance's whole settings object, so it must already hold the new value
  // when this runs.
  for (Gridlark* other : getOtherInstances(this)) localSettings.copyInto(other->localSettings);
}

void Gridlark::setMediaBufferingControlEnabled(bool enabled) {
  localSettings.mediaBufferingControlIsEnabled = enabled;
  propagateLocalSettings();
  writeLocalSetting(LocalSettings::kMediaBufferingControlKey, enabled ? 1 : 0);
}

void Gridlark::setAnticipativeFxControlEnabled(bool enabled) {
  localSettings.anticipativeFxControlIsEnabled = enabled;
  propagateLocalSettings();
  writeLocalSetting(LocalSettings::kAnticipativeFxControlKey, enabled ? 1 : 0);
}

void Gridlark::setGlueBeforeFillEnabled(bool enabled) {
  localSettings.glueBeforeFillIsEnabled = enabled;
  propagateLocalSettings();
  writeLocalSetting(LocalSettings::kGlueBeforeFillKey, enabled ? 1 : 0);
}

void Gridlark::setKeyboardControlEnabled(bool enabled) {
  localSettings.keyboardControlIsEnabled = enabled;
  propagateLocalSettings();
  writeLocalSetting(LocalSettings::kKeyboardControlKey, enabled ? 1 : 0);
}

void Gridlark::setMinBpm(int bpm) {
  // An unusable tempo is dropped before anything changes, leaving memory, the other instances and
  // the file at the old value.
  if (!LocalSettings::isUsableBpm(bpm)) return;
  localSettings.minBpm = bpm;
  propagateLocalSettings();
  writeLocalSetting(LocalSettings::kMinBpmKey, bpm);
}

void Gridlark::setMaxBpm(int bpm) {
  if (!LocalSettings::isUsableBpm(bpm)) return;
  localSettings.maxBpm = bpm;
  propagateLocalSettings();
  writeLocalSetting(LocalSettings::kMaxBpmKey, bpm);
}

}  // namespace gridlark
