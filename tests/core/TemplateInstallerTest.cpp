/*
 * Checks how templates get from the plug-in's data folder into REAPER's resource folder: what is
 * copied, when an existing file is replaced, and what happens when a folder or file is missing.
 * The tests work on fake folders, so a FakeFolders object has to exist before a path is built or
 * an installation runs. Most write a small source file, install it and read the target back; the
 * last one installs the shipped data and parses the result.
 */
#include "core/TemplateInstaller.h"

#include <gtest/gtest.h>

#include <ctime>

#include "framework/Chunk.h"
#include "tests/framework/TestFolders.h"

namespace gridlark {
namespace {

namespace fs = boost::filesystem;
using testing_folders::FakeFolders;
using testing_folders::KnownFolders;
using testing_folders::readFile;
using testing_folders::WorkingFolderGuard;
using testing_folders::writeFile;

const std::string trackTemplate = "TrackTemplates/Gridlark.RTrackTemplate";

// Builds the place where the installer looks for a template; the same relative path is used below
// the resource folder for the target.
fs::path sourceOf(const FakeFolders& folders, const std::string& relativePath) {
  return folders.commonAppData() / "Gridlark" / "REAPER" / relativePath;
}

void setWriteTime(const fs::path& file, std::time_t time) { fs::last_write_time(file, time); }

TEST(TemplateInstallation, aMissingTemplateIsInstalledWithItsFolders) {
  const FakeFolders folders;
  writeFile(sourceOf(folders, trackTemplate), "<TRACK\n>\n");
  installTemplate(trackTemplate);
  EXPECT_EQ(readFile(folders.resource() / trackTemplate), "<TRACK\n>\n");
}

TEST(TemplateInstallation, onlyAnOlderInstalledTemplateIsReplaced) {
  const FakeFolders folders;
  const fs::path source = sourceOf(folders, trackTemplate);
  const fs::path target = folders.resource() / trackTemplate;
  const std::time_t now = std::time(nullptr);
  writeFile(source, "new");
  writeFile(target, "edited by the user");

  // Writing a file sets its time to now, so the times are set afterwards. The target is 50 s newer
  // than the source and has to survive.
  setWriteTime(source, now - 100);
  setWriteTime(target, now - 50);
  installTemplate(trackTemplate);
  EXPECT_EQ(readFile(target), "edited by the user");

  setWriteTime(source, now - 10);
  installTemplate(trackTemplate);
  EXPECT_EQ(readFile(target), "new");

  writeFile(source, "newer still");
  // The source is made old again to show that its age doesn't matter once the target is missing.
  setWriteTime(source, now - 100);
  fs::remove(target);
  installTemplate(trackTemplate);
  EXPECT_EQ(readFile(target), "newer still");
}

TEST(TemplateInstallation, nothingHappensWithoutASourceOrAFolder) {
  // With a folder unknown, a path built from an empty base would be relative and end up in the
  // working folder; the guard shows that nothing was written there.
  const WorkingFolderGuard workingFolder;
  {
    const FakeFolders folders;
    installTemplate(trackTemplate);
    EXPECT_FALSE(fs::exists(folders.resource()));
  }
  for (const KnownFolders known : {KnownFolders{true, false, true, true}, KnownFolders{true, true, false, true}}) {
    const FakeFolders folders(known);
    writeFile(sourceOf(folders, trackTemplate), "<TRACK\n>\n");
    installTemplate(trackTemplate);
    EXPECT_FALSE(fs::exists(folders.resource()));
  }
  EXPECT_TRUE(workingFolder.isEmpty());
}

TEST(TemplateInstallation, aTargetThatCannotBeWrittenIsPassedOverSilently) {
  const FakeFolders folders;
  writeFile(sourceOf(folders, trackTemplate), "<TRACK\n>\n");
  // A file with the folder's name makes it impossible to create the folder, so the copy has to
  // fail.
  writeFile(folders.resource() / "TrackTemplates", "a file where the folder should be");
  EXPECT_NO_THROW(installTemplate(trackTemplate));
  EXPECT_EQ(readFile(folders.resource() / "TrackTemplates"), "a file where the folder should be");
}

// The templates shipped with the plug-in, installed from the data folder the
// build lays out, are each one complete REAPER block naming the plug-in.
TEST(TemplateInstallation, theShippedTemplatesAreInstalledAsCompleteBlocks) {
  const FakeFolders folders;
  fs::create_directories(folders.commonAppData());
  fs::copy(GRIDLARK_DATA_DIR, folders.commonAppData() / "Gridlark", fs::copy_options::recursive);
  installTemplates();
  // The trailing space ends the file name, so a longer name that merely starts the same doesn't
  // match.
  const std::string plugInFile = std::string("Gridlark") + GRIDLARK_PLUGIN_SUFFIX + " ";
  for (const char* relativePath : {"TrackTemplates/Gridlark.RTrackTemplate", "ProjectTemplates/Gridlark.RPP"}) {
    const std::string text = readFile(folders.resource() / relativePath);
    const vessaloft::Chunk chunk(std::make_shared<std::string>(text));
    const auto block = chunk.getWholeRegion().getChildAt(0);
    ASSERT_TRUE(block) << relativePath;
    // One character, the final line break, may follow the block; more text or an unclosed block
    // fails.
    EXPECT_EQ(block->getEndPos() + 1, text.size()) << relativePath;
    const auto chain = chunk.getWholeRegion().findChildByTag(0, "FXCHAIN");
    ASSERT_TRUE(chain) << relativePath;
    const auto vst = chain->findChildByTag(0, "VST");
    ASSERT_TRUE(vst) << relativePath;
    EXPECT_TRUE(vst->getFirstLine().contains(plugInFile)) << relativePath;
  }
}

}  // namespace
}  // namespace gridlark
