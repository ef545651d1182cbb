/*
 * Sets up the process (unsynchronised C++ streams, a large-page heap preference) and then runs one
 * command on the standard streams.
 */
#include "app/RunProgram.h"

#include <iostream>

#include "platform/TProcessHeap.h"

namespace zavoduzad {

int RunProgram(TCommandMain command, const std::vector<std::string>& arguments) {
  std::ios::sync_with_stdio(false);
  TProcessHeap::PreferLargePages();
  return command(arguments, std::cout, std::cerr);
}

}  // namespace zavoduzad
