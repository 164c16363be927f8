/*
 * Writes each result as it arrives and counts it, so the summary and allPassed cover the checks
 * made so far.
 */
#include "hostcheck/CheckReport.h"

namespace hostcheck {

bool CheckReport::check(bool passed, const std::string& what, const std::string& detail) {
  ++(passed ? m_passed : m_failed);
  m_out << (passed ? "ok      " : "FAILED  ") << what;
  if (!detail.empty()) m_out << " (" << detail << ")";
  m_out << "\n";
  return passed;
}

void CheckReport::note(const std::string& text) { m_out << "        " << text << "\n"; }

// endl also flushes the stream.
void CheckReport::printSummary() { m_out << m_passed << " passed, " << m_failed << " failed" << std::endl; }

}  // namespace hostcheck
