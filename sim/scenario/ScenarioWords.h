// The words of one scenario line, and a cursor over them for the verbs.
//
// Words are separated by blanks (spaces and tabs). A double-quoted word may
// hold blanks; inside it, \" is a quote and \\ a backslash. `#` at the start
// of a word starts a comment that runs to the end of the line; inside a word
// it is part of the word ("Clips#2" names the second item on track Clips).
#pragma once

#include <string>
#include <vector>

namespace sim {

struct Word {
  std::string text;
  bool quoted = false;
};

// Throws ScenarioError for an unterminated quoted word.
std::vector<Word> splitScenarioLine(const std::string& line);

class Words {
 public:
  explicit Words(std::vector<Word> words) : words_(std::move(words)) {}

  bool done() const { return next_ >= words_.size(); }
  // The next word without taking it; empty at the end.
  const Word& peek() const;
  // Takes the next word; `what` names it in the error when there is none.
  const Word& take(const char* what);
  std::string text(const char* what) { return take(what).text; }
  // Takes the next word when it is exactly `keyword`.
  bool accept(const char* keyword);
  void expect(const char* keyword);

  double number(const char* what);
  int integer(const char* what);
  // A byte: decimal or 0x hexadecimal, 0..255.
  int byte(const char* what);
  // "N/D" with positive integers.
  void fraction(const char* what, int* numerator, int* denominator);
  // Throws when words are left over.
  void finish();
  // Takes every word left.
  std::vector<Word> rest();

 private:
  std::vector<Word> words_;
  size_t next_ = 0;
};

double parseNumber(const std::string& text, const char* what);

}  // namespace sim
