/*
 * Turns a template's name for a parameter into a number. The global table is derived from the
 * parameter table and yields whole parameter indices; the cell tables are written out here and
 * yield offsets, which still need the base of the cell's block added.
 */
#include "core/ParameterNameTables.h"

#include "core/CellParameterBlock.h"
#include "core/GlobalParameterTable.h"

namespace gridlark {

namespace {

// Parameters without a template name are left out. If two share a name, emplace keeps the first.
KeywordTable buildGlobalTriggerTargets() {
  KeywordTable table;
  for (const GlobalParameterInfo& info : globalParameterTable()) {
    if (info.templateName && *info.templateName) table.emplace(info.templateName, info.index);
  }
  return table;
}

}  // namespace

// Filled during static initialization, so globalParameterTable() must not rely on another source
// file's global being ready.
const KeywordTable GLOBAL_TRIGGER_TARGETS = buildGlobalTriggerTargets();

const KeywordTable SLOT_ACTIONS = {
    {"trigger", SlotParam::Trigger},
    {"record", SlotParam::Record},
    {"fillWithSelectedItem", SlotParam::FillWithSelectedItem},
    {"clearAndKeepItem", SlotParam::ClearAndKeepItem},
    {"fillWithCopyOfSelectedItem", SlotParam::FillWithCopyOfSelectedItem},
    {"clearAndDeleteItem", SlotParam::ClearAndDeleteItem},
};

const KeywordTable SCENE_ACTIONS = {
    {"trigger", SceneParam::Trigger},
};

const KeywordTable GROUP_ACTIONS = {
    {"untrigger", GroupParam::Untrigger},
    {"useSelectedTrack", GroupParam::UseSelectedTrack},
    {"clearTrack", GroupParam::ClearTrack},
};

// Names match exactly, case included: "Trigger" is not "trigger".
int lookUpKeyword(const KeywordTable& table, const std::string& name) {
  const auto found = table.find(name);
  return found != table.end() ? found->second : -1;
}

const KeywordTable* cellActionTable(int cellKind) {
  switch (cellKind) {
    case CellParamType::Slot:
      return &SLOT_ACTIONS;
    case CellParamType::Scene:
      return &SCENE_ACTIONS;
    case CellParamType::Group:
      return &GROUP_ACTIONS;
    default:
      return nullptr;
  }
}

// The kind decides: "trigger" is found for slots and scenes, but gives -1 for a group.
int lookUpCellAction(const std::string& name, int cellKind) {
  const KeywordTable* table = cellActionTable(cellKind);
  return table ? lookUpKeyword(*table, name) : -1;
}

}  // namespace gridlark
