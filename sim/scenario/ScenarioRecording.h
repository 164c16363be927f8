// Scenario verbs and checks for recording: REAPER's configuration variables,
// the MIDI editor, the MIDI a clip holds, the files a recording wrote, and
// message boxes that must not appear.
#pragma once

#include <string>

#include "platform/reaper/ReaperTypes.h"

namespace sim {

struct ScenarioContext;

// The words `ID` or `slot NAME ROW COL`: the item named ID, or the item that
// the slot holds.
MediaItem* itemWord(ScenarioContext& c);

// `config NAME VALUE`: an integer configuration variable, or a text one
// ("projdefrecpath") when VALUE is quoted.
void configVerb(ScenarioContext& c);
// `close midi-editor`: the user closes REAPER's MIDI editor.
void closeVerb(ScenarioContext& c);
// `expect no box`: no message box was shown (the words after "box").
void expectNoBox(ScenarioContext& c);
// `expect no memory-source`: no take of any item plays a source a plug-in
// made that names no file (the words after "memory-source").
void expectNoMemorySource(ScenarioContext& c);

}  // namespace sim
