/*
 * Starts Zavoduzad-range by passing its arguments and RunZavoduzadRange to RunProgram.
 */
#include "app/RunProgram.h"
#include "app/RunZavoduzadRange.h"
#include "platform/ProgramMain.h"

int zavoduzad::ProgramMain(const std::vector<std::string>& arguments) {
  return RunProgram(RunZavoduzadRange, arguments);
}
