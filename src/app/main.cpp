/*
 * Starts Zavoduzad by passing its arguments and RunZavoduzad to RunProgram.
 */
#include "app/RunProgram.h"
#include "app/RunZavoduzad.h"
#include "platform/ProgramMain.h"

int zavoduzad::ProgramMain(const std::vector<std::string>& arguments) {
  return RunProgram(RunZavoduzad, arguments);
}
