// Chunk lines of a known form, and the order of lines as a chunk gave them.
//
// A line of a known form (LineForm) is written from the model's values; the
// words the model does not interpret are taken from the line as it was set,
// as are numbers whose value the model did not change (so "1.1" stays "1.1"
// and "2.0" stays "2.0"), and further fields a newer REAPER wrote stay after
// the known ones.
//
// A block's lines, as a chunk set them, are its layout: a layout line whose
// key the model writes stands for the model's line of that key; every other
// layout line is kept as it was, where it stood. Tables of line forms are the
// place to teach the model a new line.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sim/reaper/InfoValues.h"

namespace sim {

using Values = std::vector<std::pair<std::string, double>>;

// A chunk line as REAPER writes it: its key, then one word per field. A field
// is an info value's name, or a word REAPER writes there that this model
// does not interpret ("0" and the like). An optional line has the values of
// its fields while it is not set (`unset`, one per field): it is written only
// when a value differs or the chunk it came from had it, and a text without
// it unsets them.
struct LineForm {
  std::string key;
  std::vector<std::string> fields;
  std::vector<double> unset = {};
};

bool isInfoName(const std::string& field);
bool isOptionalLineSet(const LineForm& form, const InfoValues& info);
void unsetOptionalLines(InfoValues& info, const std::vector<LineForm>& lines);

// The line of that form from the model, with the words of the line it was
// set from (`original`, key first; empty when none) where the model keeps
// them.
std::string renderFormLine(const InfoValues& info, const LineForm& form, const std::vector<std::string>& original);
// The line the model wrote (`modelLine`) with the original line's words where
// they give the same value, and the original's further fields after it.
std::string keepOriginalWords(const std::string& modelLine, const std::vector<std::string>& original);

// The values a line of that form sets; words beyond the known fields, and
// fields that are missing, are left alone.
void readFormLine(const std::vector<std::string>& words, const LineForm& form, Values& out);
// The values a known line sets; false for a key that is not among them.
bool readFormLines(const std::vector<std::string>& words, const std::vector<LineForm>& lines, Values& out);

// The key of a line or block text: its first word, with "<" for a block.
std::string lineKey(const std::string& line);
// The words of the first layout line with that key; empty when none.
std::vector<std::string> layoutWords(const std::vector<std::string>& layout, const std::string& key);

// The model's lines (`model`, in the model's order) in the order of the
// layout: a layout line of a key the model `owns` is replaced by the model's
// next line of that key, or left out when the model writes none; other layout
// lines stay as they are. Model lines the layout lacks come before the next
// model line that the layout has, or at the end. A layout without a line the
// model owns (made by the simulator, not read from a chunk) comes after the
// model's lines.
std::string orderLikeLayout(const std::vector<std::string>& model, const std::vector<std::string>& layout,
                            const std::function<bool(const std::string& key)>& owns);

}  // namespace sim
