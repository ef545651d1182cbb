/*
 * Answers a command line that asks only about the program itself: Answer matches a single argument
 * against --help, -h and --version and returns the help text or the version line, each ending in a
 * line end, and an empty string for anything else, which the caller takes as a request for a run.
 */
#include "app/TZavoduzadHelp.h"

#include "app/TVersion.h"

namespace zavoduzad {

const char* const TZavoduzadHelp::kText =
    "Zavoduzad MPFile (- for standard input) Start_Year Delimiter [burn-in] "
    "[smoothing_method (sma | exp) window_size]\n"
    "Prints the number of patches of an MP file, then for every year the area of the minimum\n"
    "convex polygon around the patches that hold a population greater than 0.\n"
    "  MPFile            path of the MP file; - reads the standard input\n"
    "  Start_Year        the year of the file's first time step\n"
    "  Delimiter         text printed between year and area, used exactly as typed\n"
    "  burn-in           1-based position of the first year printed (default 1; 0 counts as 1)\n"
    "  smoothing_method  sma (simple moving average) or exp (exponential smoothing)\n"
    "  window_size       sma: the years each mean covers; exp: the weight is\n"
    "                    2 / (window_size + 1)\n"
    "The environment variable ZAVODUZAD_THREADS (a whole number from 1 to 1024) sets the\n"
    "number of threads that read and analyse the file; the default is the number of\n"
    "processors, and the output is the same for every number.\n"
    "Zavoduzad --help (or -h) prints this text; Zavoduzad --version prints the version.\n"
    "Exit status: 0 when the table was printed in full; 1 after the usage line (too few\n"
    "arguments) or a failure, whose message goes to standard error.\n";

std::string TZavoduzadHelp::Answer(const std::vector<std::string>& arguments) {
  // With no argument or with two or more, the result is empty even if one of them is --help;
  // {"-h", "2000", ","}, for example, runs on an MP file named -h.
  if (arguments.size() != 1) return "";
  if (arguments[0] == "--help" || arguments[0] == "-h") return kText;
  if (arguments[0] == "--version") return TVersion::Line("Zavoduzad") + "\n";
  return "";
}

}  // namespace zavoduzad
