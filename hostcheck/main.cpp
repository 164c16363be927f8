// gridlark-hostcheck FOLDER: loads both deliverables from FOLDER as a plain
// VST 2.4 host (not REAPER) and checks what any host relies on. The last line
// says "N passed, M failed"; the exit status is 0 only when all passed.
#include <iostream>
#include <utility>

#include "hostcheck/DeliverableChecks.h"
#include "hostcheck/FileProperties.h"
#include "hostcheck/PluginModule.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gridlark-hostcheck FOLDER\n";
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  hostcheck::CheckReport report(std::cout);
  for (const auto& [file, identity] : {std::pair{"Gridlark", vessaloft::kGridlarkIdentity},
                                       std::pair{"GridlarkWorker", vessaloft::kGridlarkWorkerIdentity}}) {
    const std::string path = folder + hostcheck::pluginFileName(file);
    hostcheck::checkDeliverable(path, identity, report);
    hostcheck::checkFileProperties(path, identity, report);
  }
  report.printSummary();
  return report.allPassed() ? 0 : 1;
}
