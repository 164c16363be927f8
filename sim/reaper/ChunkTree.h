// State-chunk text as a tree of lines and blocks: a line that begins with
// "<" opens a block, a line ">" closes it. Leading blanks (REAPER indents
// nested blocks in project files) and empty lines are ignored.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sim {

struct ChunkNode {
  // The line without its "<" for a block.
  std::string line;
  bool block = false;
  std::vector<ChunkNode> children;

  std::vector<std::string> words() const;
  // The first word; "" for an empty line.
  std::string key() const;
};

// The top-level nodes; none, with `error` set, for unbalanced blocks.
std::optional<std::vector<ChunkNode>> parseChunkTree(const std::string& text, std::string& error);

// The node as text, each line ending in "\n".
std::string renderChunkNode(const ChunkNode& node);

// Numbers as the simulator writes them: the shortest text that reads back
// as the same double.
std::string chunkNumber(double value);
std::string chunkInteger(double value);
// The word as a double; `fallback` when it is missing or not a number.
double chunkWordValue(const std::vector<std::string>& words, size_t index, double fallback);

}  // namespace sim
