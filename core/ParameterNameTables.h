// The names by which controller templates address parameters: global targets
// by their index, cell actions by their offset in the cell's block. Built
// once at program start, read-only afterwards.
#pragma once

#include <string>
#include <unordered_map>

namespace gridlark {

using KeywordTable = std::unordered_map<std::string, int>;

extern const KeywordTable GLOBAL_TRIGGER_TARGETS;
extern const KeywordTable SLOT_ACTIONS;
extern const KeywordTable SCENE_ACTIONS;
extern const KeywordTable GROUP_ACTIONS;

// The stored int, or -1 when the name is absent.
int lookUpKeyword(const KeywordTable& table, const std::string& name);
// The table of a cell kind (0 slot, 1 scene, 2 group); null for other kinds.
const KeywordTable* cellActionTable(int cellKind);
// -1 for an unknown name or a cell kind without actions.
int lookUpCellAction(const std::string& name, int cellKind);

}  // namespace gridlark
