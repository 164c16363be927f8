/*
 * Cuts a scenario line into words and hands them out one after another, converted to the type the
 * caller asks for. splitScenarioLine builds the list and marks the quoted words; a Words object
 * then walks it with next_, which only moves forward. The typed readers go through text() and
 * take(), so a missing word throws there, while accept() and peek() let a caller test for optional
 * words. A caller ends with finish() or rest(), or extra words go unnoticed. Malformed input
 * raises ScenarioError.
 */
#include "sim/scenario/ScenarioWords.h"

#include <cmath>
#include <cstdlib>

#include "sim/scenario/ScenarioError.h"

namespace sim {

std::vector<Word> splitScenarioLine(const std::string& line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // Counting the carriage return as a blank keeps it out of the last word when the line ends in
    // CR LF.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      Word word{"", true};
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word.text += line[i++];
        } else {
          word.text += d;
        }
      }
      if (!closed) throw ScenarioError("unterminated quoted word");
      words.push_back(std::move(word));
    } else {
      Word word;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        if (line[i] == '"') throw ScenarioError("a quote inside a word: \"" + line.substr(i) + "\"");
        word.text += line[i++];
      }
      words.push_back(std::move(word));
    }
  }
  return words;
}

const Word& Words::peek() const {
  // Static, because peek() returns a reference that must outlive the call.
  static const Word none;
  return done() ? none : words_[next_];
}

const Word& Words::take(const char* what) {
  if (done()) throw ScenarioError(std::string("missing ") + what);
  return words_[next_++];
}

bool Words::accept(const char* keyword) {
  // A quoted word never matches a keyword, so "right" in quotes can still be passed as a name.
  if (done() || words_[next_].quoted || words_[next_].text != keyword) return false;
  ++next_;
  return true;
}

void Words::expect(const char* keyword) {
  if (!accept(keyword)) {
    throw ScenarioError(std::string("expected \"") + keyword + "\"" +
                        (done() ? std::string(" at the end of the line") : ", found \"" + peek().text + "\""));
  }
}

double parseNumber(const std::string& text, const char* what) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // strtod also takes hexadecimal, infinity and NaN, which are refused here; 1e999 overflows to
  // infinity and fails too.
  if (text.empty() || *end != '\0' || !std::isfinite(value) || text.find_first_of("xXnN") != std::string::npos) {
    throw ScenarioError(std::string(what) + " \"" + text + "\" is not a decimal number");
  }
  return value;
}

double Words::number(const char* what) { return parseNumber(text(what), what); }

int Words::integer(const char* what) {
  const std::string word = text(what);
  const double value = parseNumber(word, what);
  // The limit lies below the largest int, so the cast is defined. "1e3" gives 1000; "2.5" is
  // refused.
  if (value != std::floor(value) || std::fabs(value) > 2e9) {
    throw ScenarioError(std::string(what) + " \"" + word + "\" is not a whole number");
  }
  return static_cast<int>(value);
}

int Words::byte(const char* what) {
  const std::string word = text(what);
  long value = -1;
  char* end = nullptr;
  // A bare "0x" falls to the decimal branch, which stops at the x and is refused. Base 10 reads
  // "010" as ten, not octal.
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    value = std::strtol(word.c_str() + 2, &end, 16);
  } else {
    value = std::strtol(word.c_str(), &end, 10);
  }
  if (word.empty() || *end != '\0' || value < 0 || value > 255) {
    throw ScenarioError(std::string(what) + " \"" + word + "\" is not a byte (0..255)");
  }
  return static_cast<int>(value);
}

void Words::fraction(const char* what, int* numerator, int* denominator) {
  const std::string word = text(what);
  auto wholeNumber = [](const std::string& digits) -> long {
    // Six digits at most keep stol from overflowing; -1 marks anything that is not plain digits.
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stol(digits);
  };
  const size_t slash = word.find('/');
  const long n = slash == std::string::npos ? -1 : wholeNumber(word.substr(0, slash));
  const long d = slash == std::string::npos ? -1 : wholeNumber(word.substr(slash + 1));
  if (n < 1 || n > 255 || d < 1 || d > 256) throw ScenarioError(std::string(what) + " \"" + word + "\" is not N/D");
  *numerator = static_cast<int>(n);
  *denominator = static_cast<int>(d);
}

void Words::finish() {
  if (!done()) throw ScenarioError("unexpected \"" + peek().text + "\"");
}

std::vector<Word> Words::rest() {
  std::vector<Word> left(words_.begin() + static_cast<std::ptrdiff_t>(next_), words_.end());
  // Moves the cursor to the end, so a later finish() passes.
  next_ = words_.size();
  return left;
}

}  // namespace sim
