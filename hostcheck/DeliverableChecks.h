// What a host sees of a deliverable, checked against what the code says the
// deliverable is: its entries, identity, audio and saved state.
#pragma once

#include <string>

#include "framework/PlugIdentity.h"
#include "hostcheck/CheckReport.h"

namespace hostcheck {

// Loads the module at `path`, and checks both entries, the identity of an
// instance, that audio passes through unchanged (when the deliverable has
// inputs), and that its chunks load back into a second instance unchanged.
void checkDeliverable(const std::string& path, const vessaloft::PlugIdentity& identity, CheckReport& report);

}  // namespace hostcheck
