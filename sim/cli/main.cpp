#include <iostream>
#include <string>
#include <vector>

#include "sim/cli/CommandLine.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Each piece of output reaches a file or pipe at once: a run that is
  // killed keeps every line it printed.
  std::cout << std::unitbuf;
  return sim::runCommandLine(args, GRIDLARK_SIM_DEFAULT_PLUGIN, std::cout, std::cerr);
}
