/*
 * Turns chunk text into nested nodes and back, and converts between numbers and chunk words.
 * Parsing keeps a stack of open blocks whose last entry receives the next node; rendering recurses
 * through the tree and puts back the brackets that parsing took off.
 */
#include "sim/reaper/ChunkTree.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "sim/reaper/StateText.h"

namespace sim {

std::vector<std::string> ChunkNode::words() const { return splitWords(line); }

std::string ChunkNode::key() const {
  const std::vector<std::string> all = words();
  return all.empty() ? std::string() : all.front();
}

std::optional<std::vector<ChunkNode>> parseChunkTree(const std::string& text, std::string& error) {
  ChunkNode root;
  // These pointers stay valid because a children vector grows only while its owner is the
  // innermost open block, when nothing on the stack points into that vector.
  std::vector<ChunkNode*> open{&root};
  for (const std::string& line : trimmedLines(text)) {
    if (line == ">") {
      // The root is the first entry and must stay, so a close needs a second one.
      if (open.size() < 2) {
        error = "a block closes that was never opened";
        return std::nullopt;
      }
      open.pop_back();
      continue;
    }
    ChunkNode node;
    node.block = line[0] == '<';
    node.line = node.block ? line.substr(1) : line;
    open.back()->children.push_back(std::move(node));
    if (open.back()->children.back().block) open.push_back(&open.back()->children.back());
  }
  if (open.size() != 1) {
    error = "a block is not closed";
    return std::nullopt;
  }
  return std::move(root.children);
}

std::string renderChunkNode(const ChunkNode& node) {
  if (!node.block) return node.line + "\n";
  std::string out = "<" + node.line + "\n";
  for (const ChunkNode& child : node.children) out += renderChunkNode(child);
  return out + ">\n";
}

std::string chunkNumber(double value) {
  if (!std::isfinite(value)) value = 0.0;
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string chunkInteger(double value) {
  if (!std::isfinite(value)) value = 0.0;
  // The cast drops the fraction: 2.9 gives "2" and -2.9 gives "-2".
  return std::to_string(static_cast<long long>(value));
}

double chunkWordValue(const std::vector<std::string>& words, size_t index, double fallback) {
  if (index >= words.size()) return fallback;
  const char* begin = words[index].c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  // A leading number is enough: "12abc" gives 12, while "abc" gives the fallback.
  return end == begin ? fallback : value;
}

}  // namespace sim
