// A take's source as a "<SOURCE" block of an item chunk:
//
//   <SOURCE WAVE                 a file source (any type but those below)
//   FILE "loop.wav"
//   >
//   <SOURCE MIDI                 MIDI ("MIDI" or "MIDIPOOL"): no file
//   HASDATA 1 960 QN
//   POOLEDEVTS {GUID}            items sharing this GUID share their MIDI data
//   E 960 90 3c 64               events: ticks since the one before, bytes
//   E 2880 b0 7b 00              the last one (all notes off) marks the end
//   >
//   <SOURCE SECTION              a part of the wrapped source
//   LENGTH 1
//   STARTPOS 0.5
//   OVERLAP 0.01
//   <SOURCE WAVE ...>
//   >
//   <SOURCE EMPTY                a take without source
//   >
//
// Read back, a file source is measured from the file when that is a WAV
// file, else from what the simulator remembers of the files it made up
// (StandInFiles); a MIDI source from its events at the project's tempo map.
// A relative file name is looked for in the project's folder, backslashes
// (written on Windows) read as separators. A file neither there as WAV nor
// made up makes an offline source of length 0, and the console names it.
// While a source is unchanged its block is written back line by line as it
// was read. A source a plug-in made writes its block itself, as REAPER asks
// it to: the type its GetType gives, then the lines of its SaveState; the
// simulator's own sources write theirs through SaveState too, for a
// plug-in's source that hands its state on to one of REAPER's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/reaper/ReaperTypes.h"
#include "sim/reaper/ChunkTree.h"

namespace sim {

class Take;
class TimeMap;

struct SourceDescription {
  std::string type;  // "EMPTY" for no source
  std::string fileName;
  double length = 0.0;
  bool lengthKnown = true;
  // Sections.
  double startOffset = 0.0;
  double overlap = 0.0;
  std::unique_ptr<SourceDescription> parent;
  // Further lines of the block, in their order.
  std::vector<std::string> lines;
  // Words after the file name on the "FILE" line ("FILE x.mp3 1").
  std::vector<std::string> fileLineRest;
  // Every line of the block as it was read, the model's lines among them;
  // written instead of the model's lines while the source is unchanged.
  std::vector<std::string> linesAsRead;
  // A plug-in's source: its block holds what its SaveState wrote
  // (linesAsRead), nothing more, as REAPER writes it.
  bool savedBySource = false;

  bool isSection() const { return type == "SECTION"; }
  bool isMidi() const { return type == "MIDI" || type == "MIDIPOOL"; }
  bool isEmpty() const { return type == "EMPTY"; }
};

// The take's current source (null: EMPTY).
SourceDescription describeSource(PCM_source* source, const Take& take);
// A "<SOURCE" block; false with `error` set when it cannot be read.
bool describeSourceBlock(const ChunkNode& block, SourceDescription& out, std::string& error);

std::string renderSourceBlock(const SourceDescription& source);

// A new source owned by the caller; null for EMPTY.
PCM_source* buildSource(const SourceDescription& source, const TimeMap& timeMap);

}  // namespace sim
