/*
 * Checks which controller templates a new instance offers, using files written to the simulated
 * REAPER's folders. The files must be in place before GridlarkInstance is created, as the list is
 * read from the instance straight after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/midi/MidiTestSupport.h"

namespace gridlark::test {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

TEST(ControllerTemplateLoading, an_instance_offers_generic_first_then_every_readable_json_file) {
  sim::Reaper reaper;
  const fs::path common = fs::path(reaper.folders().commonAppData()) / "Gridlark" / "controllers";
  const fs::path resource = fs::path(reaper.folders().resource()) / "Gridlark" / "controllers";
  // Both folders hold a pads.json. The id comes from the file name, so the two clash and the one
  // in the common folder wins.
  writeFile(common / "pads.json", R"({"name": "Pads"})");
  writeFile(resource / "pads.json", R"({"name": "Hidden by the earlier folder"})");
  writeFile(resource / "knobs.json", R"({"name": "Knobs", "triggersAreFixed": true})");
  // This file and the next three must be left out: broken JSON, no name, an extension in capitals,
  // and another extension.
  writeFile(resource / "broken.json", R"({"name": )");
  writeFile(resource / "nameless.json", R"({"lights": {}})");
  writeFile(resource / "LOUD.JSON", R"({"name": "Capitals"})");
  writeFile(resource / "notes.txt", R"({"name": "Text"})");

  GridlarkInstance plug;
  std::vector<std::string> names;
  for (const ControllerTemplate& layout : plug->getControllerTemplates()) names.push_back(layout.id + ":" + layout.name);
  // Directory order is not fixed, so the names are sorted. The first is left in place to prove
  // that generic leads.
  std::sort(names.begin() + 1, names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"generic:Generic", "knobs:Knobs", "pads:Pads"}));
  EXPECT_EQ(plug->getActiveControllerTemplate().id, "generic");
}

TEST(ControllerTemplateLoading, without_a_controllers_folder_only_generic_is_offered) {
  sim::Reaper reaper;
  GridlarkInstance plug;
  ASSERT_EQ(plug->getControllerTemplates().size(), 1u);
  EXPECT_EQ(plug->getControllerTemplates()[0].name, "Generic");
}

}  // namespace
}  // namespace gridlark::test
