// The POSIX entry point of a program: the arguments are bytes already, and
// the streams write them as they are.
#include "platform/ProgramMain.h"

int main(int argc, char** argv) {
  return zavoduzad::ProgramMain(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
