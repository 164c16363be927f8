/*
 * Brings each template into REAPER's resource folder by one path: check the folders, the source,
 * the target's status, then copy. File system errors land in an error code instead of being
 * thrown.
 */
#include "core/TemplateInstaller.h"

#include <boost/filesystem/operations.hpp>

#include "common/ResourcePaths.h"
#include "framework/Paths.h"

namespace gridlark {

namespace fs = boost::filesystem;

namespace {

bool isOutdated(const fs::path& target, const fs::path& source, boost::system::error_code& error) {
  const std::time_t targetTime = fs::last_write_time(target, error);
  if (error) {
    return false;
  }
  // An unreadable time counts as not outdated, and so do equal times, so the existing file stays.
  const std::time_t sourceTime = fs::last_write_time(source, error);
  return !error && targetTime < sourceTime;
}

}  // namespace

void installTemplates() {
  installTemplate("TrackTemplates/Gridlark.RTrackTemplate");
  installTemplate("ProjectTemplates/Gridlark.RPP");
}

void installTemplate(const std::string& relativePath) {
  const fs::path commonFolder = vessaloft::getCommonAppDataPath();
  const fs::path resourceFolder = vessaloft::getReaperResourcePath();
  // With an empty folder the joined path would be relative to the current directory.
  if (commonFolder.empty() || resourceFolder.empty()) {
    return;
  }
  const fs::path source = commonFolder / productFolderName / "REAPER" / relativePath;
  const fs::path target = resourceFolder / relativePath;
  boost::system::error_code error;
  if (!fs::is_regular_file(source, error)) {
    return;
  }
  const fs::file_status targetStatus = fs::status(target, error);
  // The type is tested, not the error code, because a missing target may set that too and must go
  // on to the first copy.
  if (targetStatus.type() == fs::status_error) {
    return;
  }
  if (!fs::exists(targetStatus)) {
    fs::create_directories(target.parent_path(), error);
    if (!error) {
      fs::copy_file(source, target, error);
    }
    return;
  }
  if (isOutdated(target, source, error)) {
    // Without this option copy_file fails when the target exists.
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
  }
}

}  // namespace gridlark
