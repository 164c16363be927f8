// The results of a run, one line each, and the closing count a test runner reads.
#pragma once

#include <ostream>
#include <string>

namespace hostcheck {

class CheckReport {
public:
  explicit CheckReport(std::ostream& out) : m_out(out) {}

  // Records one check; returns whether it passed.
  bool check(bool passed, const std::string& what, const std::string& detail = {});
  void note(const std::string& text);
  // "N passed, M failed", alone on the last line.
  void printSummary();
  bool allPassed() const { return m_failed == 0 && m_passed > 0; }

private:
  std::ostream& m_out;
  int m_passed = 0;
  int m_failed = 0;
};

}  // namespace hostcheck
