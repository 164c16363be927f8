/*
 * Compares the version resource of a deliverable's file with its identity. The resource is read
 * into one block, and each query then returns a pointer into that block, so the block must outlive
 * the values taken from it. On other systems a note replaces the checks, which leaves the pass and
 * fail counts as they were.
 */
#include "hostcheck/FileProperties.h"

#if defined(_WIN32)
#include <windows.h>

#include <vector>
#endif

namespace hostcheck {

#if defined(_WIN32)
namespace {

std::string dottedVersion(int vendorVersion) {
  // For example, 0x00010203 becomes "1.2.3".
  return std::to_string(vendorVersion >> 16) + "." + std::to_string((vendorVersion >> 8) & 0xFF) + "." +
         std::to_string(vendorVersion & 0xFF);
}

// One string of the US English, Unicode block the resource script writes.
std::string fileString(std::vector<char>& block, const char* key) {
  char* value = nullptr;
  UINT length = 0;
  const std::string path = std::string("\\StringFileInfo\\040904B0\\") + key;
  // A missing key yields an empty string, so the comparison with the expected text fails instead
  // of reading through null.
  if (!VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || !value) return {};
  // The length includes the terminating null: "1.2.3" is reported as 6 and cut to 5 characters.
  return std::string(value, length > 0 ? length - 1 : 0);
}

}  // namespace

void checkFileProperties(const std::string& path, const vessaloft::PlugIdentity& identity, CheckReport& report) {
  const std::string name = identity.effectName;
  DWORD ignored = 0;
  // The size is 0 when the file has no version resource; the check below tests for that before
  // reading.
  std::vector<char> block(GetFileVersionInfoSizeA(path.c_str(), &ignored));
  if (!report.check(
          !block.empty() && GetFileVersionInfoA(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()),
          name + ": file has version information"))
    return;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The root query gives the fixed, binary part. The pointer stays null if it fails, and is tested
  // before use.
  VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length);
  // The fixed version holds four 16-bit fields, two in each word. 0x00010203 gives 0x00010002 here
  // and 0x00030000 in the low word, whose last field is expected to be 0.
  const DWORD wantedHigh =
      static_cast<DWORD>(((identity.vendorVersion >> 16) << 16) | ((identity.vendorVersion >> 8) & 0xFF));
  const DWORD wantedLow = static_cast<DWORD>((identity.vendorVersion & 0xFF) << 16);
  report.check(fixed && fixed->dwFileVersionMS == wantedHigh && fixed->dwFileVersionLS == wantedLow,
               name + ": file version number");
  const std::string version = dottedVersion(identity.vendorVersion);
  report.check(fileString(block, "FileVersion") == version, name + ": file version " + version,
               "saw " + fileString(block, "FileVersion"));
  report.check(fileString(block, "ProductVersion") == version, name + ": product version " + version);
  report.check(fileString(block, "ProductName") == "Gridlark", name + ": product name",
               "saw " + fileString(block, "ProductName"));
  report.check(fileString(block, "CompanyName") == identity.vendorName, name + ": vendor",
               "saw " + fileString(block, "CompanyName"));
  report.check(!fileString(block, "FileDescription").empty(), name + ": file description",
               "saw " + fileString(block, "FileDescription"));
  const std::string copyright = fileString(block, "LegalCopyright");
  report.check(copyright.find(identity.vendorName) != std::string::npos, name + ": copyright line", "saw " + copyright);
}

#else

void checkFileProperties(const std::string&, const vessaloft::PlugIdentity& identity, CheckReport& report) {
  report.note(std::string(identity.effectName) + ": file properties are a Windows resource; not checked here");
}

#endif

}  // namespace hostcheck
