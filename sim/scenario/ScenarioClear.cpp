// `clear`: forgets what a log recorded so far, so that later checks see
// only what happens from here on.
#include "sim/host/Plugin.h"
#include "sim/reaper/ActionModel.h"
#include "sim/scenario/ScenarioContext.h"
#include "sim/scenario/ScenarioError.h"

namespace sim {

void clearVerb(ScenarioContext& c) {
  const std::string kind = c.words.text("what to clear");
  if (kind == "midi-out") {
    Plugin& plugin = c.session.plugin(c.words.text("fx name"));
    c.words.finish();
    plugin.clearMidiOut();
  } else if (kind == "console") {
    c.words.finish();
    c.session.reaper().clearConsole();
  } else if (kind == "actions") {
    c.words.finish();
    c.session.reaper().actions().clearLog();
  } else {
    throw ScenarioError("clear midi-out NAME, clear console or clear actions");
  }
}

}  // namespace sim
