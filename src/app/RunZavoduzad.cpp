/*
 * Runs the Zavoduzad command on positional arguments: it reads the settings, loads the MP file for
 * occupancy only, and prints a count line and one year/area line per year. ReadSettings turns the
 * arguments into TSettings. Run loads the file and builds all of the text as one string.
 * TCommand::Run then writes that string, or the message of a failure. A help or version request,
 * and a call with too few arguments, are handled before Run is reached.
 */
#include "app/RunZavoduzad.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "analysis/TRunTools.h"
#include "app/TArguments.h"
#include "app/TCommand.h"
#include "app/TZavoduzadHelp.h"
#include "io/TMessageText.h"
#include "io/TRunReader.h"
#include "model/TZavoduzadError.h"
#include "report/TAreaLines.h"

namespace zavoduzad {

const char* const kZavoduzadUsage =
    "Zavoduzad MPFile (- for standard input) Start_Year Delimiter [burn-in] "
    "[smoothing_method (sma | exp) window_size]";

namespace {

using TSmoothing = TAreaLines::TSmoothing;

struct TSettings {
  std::string MPFile;
  int32_t StartYear = 0;
  std::string Delimiter;
  // 1 when the argument is absent; a given 0 is turned into 1 below as well.
  int32_t BurnIn = 1;
  TSmoothing Smoothing = TSmoothing::kNone;
  int32_t WindowSize = 0;
};

// The settings, or nothing when the usage line is due.
std::optional<TSettings> ReadSettings(const std::vector<std::string>& arguments) {
  TSettings settings;
  // Indexes 0 to 2 exist because RunZavoduzad refuses fewer than three arguments before Run is
  // called.
  settings.MPFile = arguments[0];
  settings.StartYear = TArguments::ParseInt32Argument("Start_Year", arguments[1]);
  settings.Delimiter = arguments[2];
  if (arguments.size() > 3) {
    settings.BurnIn = TArguments::ParseInt32Argument("burn-in", arguments[3]);
    if (settings.BurnIn < 0) {
      throw TZavoduzadError("burn-in must not be negative: " + TMessageText::Excerpt(arguments[3]));
    }
    if (settings.BurnIn == 0) settings.BurnIn = 1;
  }
  if (arguments.size() > 4) {
    if (arguments[4] == "sma") {
      settings.Smoothing = TSmoothing::kMovingAverage;
    } else if (arguments[4] == "exp") {
      settings.Smoothing = TSmoothing::kExponential;
    } else {
      throw TZavoduzadError("Unknown moving average");
    }
    // A method given without its window_size yields the usage line, not an error; e.g. "file 1990
    // , 5 sma".
    if (arguments.size() == 5) return std::nullopt;  // a method needs its window_size
    settings.WindowSize = TArguments::ParseInt32Argument("window_size", arguments[5]);
    // Only sma needs a window of at least 1; exp accepts any value that parsed.
    if (settings.Smoothing == TSmoothing::kMovingAverage && settings.WindowSize < 1) {
      throw TZavoduzadError("window_size must be at least 1 for sma: " +
                            TMessageText::Excerpt(arguments[5]));
    }
  }
  return settings;
}

// A double as a stream writes it by default: general notation, six
// significant digits.
void AppendDouble(std::string& text, double value) {
  char digits[64];
  // 64 characters leave ample room for six significant digits in general notation, so to_chars has
  // space for any double.
  const std::to_chars_result result =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
  text.append(digits, result.ptr);
}

std::string FormatYearLines(const TSettings& settings, std::vector<double> areas) {
  std::string text;
  for (const TAreaLines::TLine& line :
       TAreaLines::Of(std::move(areas), settings.StartYear, settings.BurnIn, settings.Smoothing,
                      settings.WindowSize)) {
    text += std::to_string(line.Year);
    text += settings.Delimiter;
    AppendDouble(text, line.Area);
    text += '\n';
  }
  return text;
}

// Reads the file for its occupancy only, the fast path of the yearly areas,
// on the threads that ZAVODUZAD_THREADS asks for (the positional arguments
// leave no room for an option), and computes every line before the first is
// written.
TCommand::TResult Run(const std::vector<std::string>& arguments) {
  const std::optional<TSettings> settings = ReadSettings(arguments);
  // Status 1, the usage line as the error text, and no output.
  if (!settings) return {1, kZavoduzadUsage, {}};
  const TParallelism parallelism = TArguments::ParallelismFromEnvironment();
  const TRun run = TRunReader::Load(settings->MPFile, settings->StartYear,
                                    TRun::TContent::kOccupancy, parallelism);
  std::string text =
      "Num patches loaded" + settings->Delimiter + std::to_string(run.PatchCount()) + "\n";
  text += FormatYearLines(*settings, TRunTools::YearlyMcpAreas(run, parallelism));
  // The closure owns the finished text, so writing it after Run returns needs no other state.
  return {0, "", [text = std::move(text)](TTextWriter& out) { out.Append(text); }};
}

}  // namespace

int RunZavoduzad(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // A non-empty answer means help or the version was asked for; it is written as normal output
  // through TCommand::Run.
  if (std::string answer = TZavoduzadHelp::Answer(arguments); !answer.empty()) {
    return TCommand::Run(
        [&]() -> TCommand::TResult {
          return {0, "", [&answer](TTextWriter& writer) { writer.Append(answer); }};
        },
        out, err);
  }
  // Checked here, outside TCommand::Run, so that ReadSettings can index the three required
  // arguments.
  if (arguments.size() < 3) {
    err << kZavoduzadUsage << std::endl;
    return 1;
  }
  return TCommand::Run([&] { return Run(arguments); }, out, err);
}

}  // namespace zavoduzad
