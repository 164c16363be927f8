// An item's state chunk as REAPER writes it, rendered from the model, and
// the same text applied back to an item.
//
// Rendered shape, in REAPER's order (the first take's lines follow the
// item's; every further take begins with "TAKE", the active one with
// "TAKE SEL"):
//   <ITEM
//   POSITION 0 / SNAPOFFS 0 / LENGTH 2 / LOOP 1 / ALLTAKES 0
//   FADEIN shape length autolength direction 0 0 0 / FADEOUT (the same)
//   MUTE 0 0 / SEL 0
//   LOCK, BEAT, GROUP, COLOR, YPOS   only when set
//   IGUID {GUID} / IID 1
//   ...                            item lines this model does not interpret
//   NAME "take"
//   VOLPAN itemvolume pan volume panlaw   the first take; later ones
//                                  TAKEVOLPAN pan volume panlaw
//   SOFFS 0 / PLAYRATE rate preservepitch pitch pitchmode 0 0.0025
//   CHANMODE 0 / TAKECOLOR         only when set
//   GUID {GUID}
//   <SOURCE ...>                   see SourceBlocks.h
//   <VOLENV                        take envelopes: VOLENV, PANENV, MUTEENV,
//   ACT 1 -1 ...                   PITCHENV; their other lines kept
//   PT time value shape [0 selected 0 tension]
//   >
//   ...                            take lines this model does not interpret
//   TAKE SEL
//   ...                            the next take
//   >
//
// A reader takes any number form and any further fields. Envelopes of other
// names (only tests make them) stay outside the text. An item or take set
// from a chunk is written back in that chunk's order with every line and
// field the model does not interpret where it stood (ChunkLines.h); a take
// given without lines ("TAKE NULL", or no lines before the item's first
// "TAKE") is written so again while it has no source.
//
// Applying a chunk replaces the item's state as a whole. Takes and take
// envelopes keep their handles by position and by name, and a take keeps
// its source object while the chunk describes that source unchanged.
#pragma once

#include <functional>
#include <string>

#include "platform/reaper/ReaperTypes.h"

namespace sim {

class Item;
class Project;

std::string renderItemChunk(Item& item);

// False, with nothing changed and `error` set, for text that is not an item
// chunk (no "<ITEM" block, unbalanced blocks, a source block that cannot be
// read). New takes without a GUID line get one from `newGuid`.
bool applyItemChunk(Item& item, Project& project, const std::function<GUID()>& newGuid, const std::string& text,
                    std::string& error);

}  // namespace sim
