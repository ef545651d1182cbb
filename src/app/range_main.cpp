#include "app/RunProgram.h"
#include "app/RunZavoduzadRange.h"

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
  return zavoduzad::RunProgram(zavoduzad::RunZavoduzadRange, argc, argv);
}
