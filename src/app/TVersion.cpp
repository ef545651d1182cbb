#include "app/TVersion.h"

// The build passes the version of the CMake project, so that the number is
// written in one place only.
#ifndef ZAVODUZAD_VERSION
#error "ZAVODUZAD_VERSION must be defined by the build"
#endif

namespace zavoduzad {

const char* TVersion::Number() { return ZAVODUZAD_VERSION; }

std::string TVersion::Line(const std::string& program) { return program + " " + Number(); }

}  // namespace zavoduzad
