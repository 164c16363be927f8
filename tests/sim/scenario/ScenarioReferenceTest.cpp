// The scenario language's reference, docs/scenarios.md, lists exactly the
// verbs and checks the player knows: a table row whose first cell is code
// names one, as in "| `expect item ID ...` | ...".
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "sim/scenario/ScenarioContext.h"

namespace {

struct Documented {
  std::set<std::string> verbs;
  std::set<std::string> checks;
  std::set<std::string> absences;
};

// The first cell of a table row ("| ... |", where "\\|" is a pipe inside a
// cell); empty for other lines.
std::string firstCell(const std::string& line) {
  if (!line.starts_with("| ")) return "";
  for (size_t at = 2; at < line.size(); ++at) {
    if (line[at] == '|' && line[at - 1] != '\\') return line.substr(2, at - 2);
  }
  return "";
}

// Every form a row's first cell writes (several are separated by commas).
Documented readReference() {
  std::ifstream in(std::string(GRIDLARK_SOURCE_DIR) + "/docs/scenarios.md");
  EXPECT_TRUE(in.good()) << "docs/scenarios.md is missing";
  Documented found;
  const std::regex form("`([a-z-]+)( ([a-z-]+))?( ([a-z-]+))?[^`]*`");
  std::string line;
  while (std::getline(in, line)) {
    const std::string first = firstCell(line);
    for (std::sregex_iterator it(first.begin(), first.end(), form), end; it != end; ++it) {
      const std::smatch& words = *it;
      found.verbs.insert(words[1]);
      if (words[1] != "expect" || !words[3].matched) continue;
      found.checks.insert(words[3]);
      if (words[3] == "no" && words[5].matched) found.absences.insert(words[5]);
    }
  }
  return found;
}

template <typename Table>
std::set<std::string> namesOf(const Table& table) {
  std::set<std::string> names;
  for (const auto& [name, unused] : table) names.insert(name);
  return names;
}

TEST(ScenarioReference, ListsEveryVerbAndCheckThePlayerKnowsAndNoOther) {
  const Documented documented = readReference();
  EXPECT_EQ(documented.verbs, namesOf(sim::scenarioVerbs()));
  EXPECT_EQ(documented.checks, namesOf(sim::scenarioChecks()));
  EXPECT_EQ(documented.absences, namesOf(sim::scenarioAbsenceChecks()));
}

}  // namespace
