/*
 * Reads chunk lines into named info values and writes them back, guided by forms that pair a key
 * with its fields. When writing, a word of the original line is kept while it still gives the
 * model's value, so unchanged values keep their spelling. orderLikeLayout arranges finished lines
 * in the order of an earlier layout and passes through the lines its caller does not own.
 */
#include "sim/reaper/ChunkLines.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

#include "sim/reaper/ChunkTree.h"
#include "sim/reaper/StateText.h"

namespace sim {

namespace {

// The entire word must be a number, not an integral one: "1.5" passes, "1.5x" and an empty word do
// not.
std::optional<double> wholeNumber(const std::string& word) {
  if (word.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  if (end != word.c_str() + word.size()) return std::nullopt;
  return value;
}

// Goes by spelling and expects a word that already parsed as a number: "2" qualifies, "2.0" does
// not.
bool isIntegerText(const std::string& word) { return word.find_first_of(".eE") == std::string::npos; }

// Whether the original word gives the value the model writes: the same
// number in another form, or a fraction the model keeps as its integer part
// (a fade shape "1.1" read into a char).
bool sameValue(const std::string& original, const std::string& model) {
  if (original == model) return true;
  const std::optional<double> was = wholeNumber(original);
  const std::optional<double> is = wholeNumber(model);
  if (!was || !is) return false;
  // Truncation is towards zero, so "-1.7" stays for a model's "-1"; against "-1.0" it would count
  // as changed.
  return *was == *is || (isIntegerText(model) && std::trunc(*was) == *is);
}

// The first letter picks the format: D and F names are written as fractions, the others as
// integers.
bool isIntegral(const std::string& name) { return name[0] != 'D' && name[0] != 'F'; }

std::string valueText(const InfoValues& info, const std::string& field) {
  const double value = info.get(field);
  return isIntegral(field) ? chunkInteger(value) : chunkNumber(value);
}

std::string joinWords(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    line += quoteWord(word);
  }
  return line;
}

}  // namespace

// A field such as I_AUTOMODE names an info value; one without the underscore in second place is
// literal text, which still takes up a word of the line.
bool isInfoName(const std::string& field) { return field.size() > 2 && field[1] == '_'; }

// One field away from its unset value is enough. The unset values belong to the leading fields, so
// a form must not have more of them than fields; a form with none counts as set.
bool isOptionalLineSet(const LineForm& form, const InfoValues& info) {
  for (size_t i = 0; i < form.unset.size(); ++i) {
    if (info.get(form.fields[i]) != form.unset[i]) return true;
  }
  return form.unset.empty();
}

void unsetOptionalLines(InfoValues& info, const std::vector<LineForm>& lines) {
  for (const LineForm& form : lines) {
    for (size_t i = 0; i < form.unset.size(); ++i) info.set(form.fields[i], form.unset[i]);
  }
}

std::string renderFormLine(const InfoValues& info, const LineForm& form, const std::vector<std::string>& original) {
  std::string line = form.key;
  for (size_t i = 0; i < form.fields.size(); ++i) {
    const std::string& field = form.fields[i];
    // Word 0 of the original is the key, so field i stands in word i + 1. An empty original leaves
    // every field unknown, and the form's own text and the model's values are written.
    const bool known = i + 1 < original.size();
    if (!isInfoName(field)) {
      line += " " + (known ? quoteWord(original[i + 1]) : field);
      continue;
    }
    const std::string value = valueText(info, field);
    line += " " + (known && sameValue(original[i + 1], value) ? quoteWord(original[i + 1]) : value);
  }
  // Words beyond the form's fields are carried over: with two fields, those from index 3 on.
  for (size_t i = form.fields.size() + 1; i < original.size(); ++i) line += " " + quoteWord(original[i]);
  return line;
}

std::string keepOriginalWords(const std::string& modelLine, const std::vector<std::string>& original) {
  if (original.empty()) return modelLine;
  std::vector<std::string> words = splitWords(modelLine);
  for (size_t i = 1; i < words.size() && i < original.size(); ++i) {
    if (sameValue(original[i], words[i])) words[i] = original[i];
  }
  // Surplus original words are appended: model "K 1 2" with original "K 1.0 3 7" gives "K 1.0 2
  // 7".
  for (size_t i = words.size(); i < original.size(); ++i) words.push_back(original[i]);
  return joinWords(words);
}

// A line shorter than its form adds nothing for the missing fields, rather than zeros.
void readFormLine(const std::vector<std::string>& words, const LineForm& form, Values& out) {
  for (size_t i = 0; i < form.fields.size() && i + 1 < words.size(); ++i) {
    if (isInfoName(form.fields[i])) out.emplace_back(form.fields[i], chunkWordValue(words, i + 1, 0.0));
  }
}

bool readFormLines(const std::vector<std::string>& words, const std::vector<LineForm>& lines, Values& out) {
  for (const LineForm& form : lines) {
    // Expects at least one word; the first form with this key takes the line.
    if (words[0] != form.key) continue;
    readFormLine(words, form, out);
    return true;
  }
  return false;
}

std::string lineKey(const std::string& line) {
  // Stopping at a newline too gives a multi-line entry the key of its first line; with no
  // separator the whole line is the key.
  const size_t end = line.find_first_of(" \t\n");
  return line.substr(0, end);
}

std::vector<std::string> layoutWords(const std::vector<std::string>& layout, const std::string& key) {
  for (const std::string& line : layout) {
    if (lineKey(line) == key) return splitWords(line);
  }
  // Given this empty answer, renderFormLine and keepOriginalWords use the model's text alone.
  return {};
}

std::string orderLikeLayout(const std::vector<std::string>& model, const std::vector<std::string>& layout,
                            const std::function<bool(const std::string& key)>& owns) {
  std::string out;
  std::vector<bool> written(model.size(), false);
  auto writeModelLine = [&](size_t index) {
    out += model[index] + "\n";
    written[index] = true;
  };
  bool layoutFromChunk = false;
  for (const std::string& line : layout) layoutFromChunk = layoutFromChunk || owns(lineKey(line));
  // When the layout has no owned line there is no order to follow: the model's lines come first,
  // in their own order, and the layout's lines after them.
  if (!layoutFromChunk) {
    for (size_t i = 0; i < model.size(); ++i) writeModelLine(i);
  }
  std::set<std::string> layoutKeys;
  for (const std::string& line : layout) layoutKeys.insert(lineKey(line));
  for (const std::string& line : layout) {
    const std::string key = lineKey(line);
    if (!owns(key)) {
      out += line + "\n";
      continue;
    }
    for (size_t i = 0; i < model.size(); ++i) {
      if (written[i] || lineKey(model[i]) != key) continue;
      // Model lines whose key the layout lacks go in just before the next model line that has a
      // place: model A, N, B and layout A, X, B, with X not owned, give A, X, N, B.
      for (size_t before = 0; before < i; ++before) {
        if (!written[before] && !layoutKeys.count(lineKey(model[before]))) writeModelLine(before);
      }
      writeModelLine(i);
      // One model line per layout line, so repeated keys pair up in order; an owned layout line
      // with no model line left is dropped.
      break;
    }
  }
  // What remains are new lines after the last placed one and repeats beyond those in the layout.
  for (size_t i = 0; i < model.size(); ++i) {
    if (!written[i]) writeModelLine(i);
  }
  return out;
}

}  // namespace sim
