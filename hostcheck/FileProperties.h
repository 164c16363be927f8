// What Explorer's Details tab shows of a deliverable's file: the product,
// vendor and version it reports to its host, a description and a copyright.
#pragma once

#include <string>

#include "framework/PlugIdentity.h"
#include "hostcheck/CheckReport.h"

namespace hostcheck {

// Checks the file's version resource against the identity. Where files carry
// no such resource (outside Windows) it only notes that.
void checkFileProperties(const std::string& path, const vessaloft::PlugIdentity& identity, CheckReport& report);

}  // namespace hostcheck
