#pragma once

#include <stdexcept>
#include <string>

namespace zavoduzad {

// The one failure type of the system. It carries only its message; the
// command line prints that message on standard error and exits with status 1.
class TZavoduzadError : public std::runtime_error {
 public:
  explicit TZavoduzadError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zavoduzad
