/*
 * Shared helpers that find a test plug-in, load the fixture and fetch its report.
 */
#pragma once

#include <memory>
#include <string>

#include "sim/host/Host.h"
#include "sim/host/Plugin.h"
#include "tests/sim/fixture/FixtureProtocol.h"

namespace simtest {

inline std::string pluginPath(const std::string& file) { return std::string(GRIDLARK_PLUGIN_DIR) + "/" + file; }

inline std::unique_ptr<sim::Plugin> loadFixture(sim::Host& host) {
  return sim::Plugin::load(host, pluginPath("SimFixturePlug.so"));
}

// Needs an open plug-in, because dispatch throws after closing. The report is a copy.
inline fixture::Report reportOf(sim::Plugin& plugin) {
  fixture::Report report{};
  plugin.dispatch(effVendorSpecific, fixture::kGetReport, 0, &report);
  return report;
}

}  // namespace simtest
