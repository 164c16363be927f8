// The part of the simulated REAPER that the main plug-in's core relies on:
// REAPER's clock, undo blocks, and the check of parameter-list notices.
#pragma once

namespace sim {

class Reaper;

// Installs the API functions time_precise, Undo_BeginBlock2 and
// Undo_EndBlock2, and the host's parameter-list check.
//
// Undo_EndBlock2 records a check failure when the calling thread holds a
// plug-in's lock, as REAPER may call back into the plug-in while it records
// the undo point. The simulator cannot see the locks themselves; it asks the
// window system how many critical sections the thread holds, and the only
// critical sections in the plug-ins are their instance locks (and the entry
// lock, held while an instance is constructed). So it cannot tell which
// instance's lock is held, only that one is.
//
// A parameter-list notice {first, count} must describe a change the effect
// has already made: an insertion must lie within the effect's parameters, a
// removal must start within them, and the effect's count must have moved by
// `count` since its previous notice.
void installCoreModel(Reaper& reaper);

}  // namespace sim
