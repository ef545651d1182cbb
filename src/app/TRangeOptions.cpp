#include "app/TRangeOptions.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/TArguments.h"
#include "io/TMessageText.h"
#include "io/TParallelismText.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

const char* const TRangeOptions::kUsage =
    "Zavoduzad-range [--delimiter STR] [--clean K] [--edge SHARE,AXIS,END]... "
    "[--smooth median:W | sma:W | exp:ALPHA] [--shifts] [--mcp-percent P]... [--wkt] [--svg FILE] "
    "[--threads N] [--help | -h] [--version] "
    "MPFile (- for standard input) "
    "Start_Year";

const char* const TRangeOptions::kOptionList =
    "Prints one row per year of the MP file: total population, occupied patches, MCP area,\n"
    "centroid of the occupied patches and population-weighted centroid.\n"
    "  --delimiter STR        text between the columns (default \",\")\n"
    "  --clean K              analyse only the patches occupied in K successive years\n"
    "  --edge SHARE,AXIS,END  add the weighted centroid of the share SHARE (above 0, at most 1)\n"
    "                         of the population at the END (low or high) of AXIS (X or Y);\n"
    "                         repeatable\n"
    "  --smooth median:W | sma:W | exp:ALPHA\n"
    "                         smooth the centroid columns (running median or mean of W years,\n"
    "                         or exponential smoothing with weight ALPHA)\n"
    "  --shifts               add the yearly shift of the weighted centroid and its drift since\n"
    "                         the first year\n"
    "  --mcp-percent P        add the MCP area of the P % (above 0, at most 100) of each year's\n"
    "                         occupied patches nearest to their centroid; repeatable\n"
    "  --wkt                  add each year's MCP as Well-Known Text (POLYGON, LINESTRING or\n"
    "                         POINT)\n"
    "  --svg FILE             also draw the range over the years as an SVG picture in FILE\n"
    "  --threads N            read and analyse on N threads (1 to 1024; default: the environment\n"
    "                         variable ZAVODUZAD_THREADS, or else the number of processors);\n"
    "                         the table is the same for every N\n"
    "  --help, -h             print this text\n"
    "  --version              print the version\n"
    "Exit status: 0 when the table (or this text) was printed in full; 1 after a mistake on\n"
    "the command line or a failure, whose message goes to standard error.\n";

namespace {

// The whole of `text` as a number, or nothing: no blanks, no sign "+", no
// trailing characters. A number in full that a double cannot hold fails with
// a message that says so, `what` naming it, rather than being called no
// number at all.
std::optional<double> ParseWholeDouble(std::string_view text, const std::string& what,
                                       const std::string& value) {
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (end != text.data() + text.size()) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    // strtod tells which way the number left the range: towards 0 or beyond
    // the largest double.
    const bool tooSmall = std::fabs(std::strtod(std::string(text).c_str(), nullptr)) < 1;
    throw TZavoduzadError(what + (tooSmall ? " is too small" : " is too large") +
                          " for a double: " + TMessageText::Excerpt(value));
  }
  if (error != std::errc()) return std::nullopt;
  return number;
}

std::optional<int32_t> ParseWholeInt32(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string ShortestText(double value) {
  char digits[32];
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

TRangeSettings::TEdge ParseEdge(const std::string& value) {
  const std::size_t firstComma = value.find(',');
  const std::size_t secondComma =
      firstComma == std::string::npos ? std::string::npos : value.find(',', firstComma + 1);
  if (secondComma == std::string::npos || value.find(',', secondComma + 1) != std::string::npos) {
    throw TZavoduzadError("--edge needs SHARE,AXIS,END (for example 0.1,Y,high): " +
                          TMessageText::Excerpt(value));
  }
  const std::string_view text(value);
  const std::string_view share = text.substr(0, firstComma);
  const std::string_view axis = text.substr(firstComma + 1, secondComma - firstComma - 1);
  const std::string_view end = text.substr(secondComma + 1);

  TRangeSettings::TEdge edge;
  const std::optional<double> number = ParseWholeDouble(share, "--edge SHARE", value);
  if (!number) {
    throw TZavoduzadError("--edge SHARE is not a number: " + TMessageText::Excerpt(value));
  }
  if (!(*number > 0 && *number <= 1)) {
    throw TZavoduzadError("--edge SHARE must be greater than 0 and at most 1: " +
                          TMessageText::Excerpt(value));
  }
  edge.Share = *number;
  edge.ShareText = ShortestText(*number);
  if (axis != "X" && axis != "Y") {
    throw TZavoduzadError("--edge AXIS must be X or Y: " + TMessageText::Excerpt(value));
  }
  edge.Axis = axis[0];
  if (end != "low" && end != "high") {
    throw TZavoduzadError("--edge END must be low or high: " + TMessageText::Excerpt(value));
  }
  edge.FromLow = end == "low";
  return edge;
}

void AddEdge(const std::string& value, TRangeSettings& settings) {
  const TRangeSettings::TEdge edge = ParseEdge(value);
  for (const TRangeSettings::TEdge& earlier : settings.Edges) {
    if (earlier.Share == edge.Share && earlier.Axis == edge.Axis &&
        earlier.FromLow == edge.FromLow) {
      throw TZavoduzadError("--edge " + TMessageText::Excerpt(value) + " is given twice");
    }
  }
  settings.Edges.push_back(edge);
}

void AddMcpPercent(const std::string& value, TRangeSettings& settings) {
  const std::optional<double> percent = ParseWholeDouble(value, "--mcp-percent P", value);
  if (!percent) {
    throw TZavoduzadError("--mcp-percent P is not a number: " + TMessageText::Excerpt(value));
  }
  if (!(*percent > 0 && *percent <= 100)) {
    throw TZavoduzadError("--mcp-percent P must be greater than 0 and at most 100: " +
                          TMessageText::Excerpt(value));
  }
  for (const TRangeSettings::TMcpPercent& earlier : settings.McpPercents) {
    if (earlier.Percent == *percent) {
      throw TZavoduzadError("--mcp-percent " + TMessageText::Excerpt(value) + " is given twice");
    }
  }
  settings.McpPercents.push_back({*percent, ShortestText(*percent)});
}

void SetSmoothing(const std::string& value, TRangeSettings& settings) {
  const std::size_t colon = value.find(':');
  const std::string method = value.substr(0, colon);
  const std::string_view parameter =
      colon == std::string::npos ? std::string_view() : std::string_view(value).substr(colon + 1);
  if (colon == std::string::npos || (method != "median" && method != "sma" && method != "exp")) {
    throw TZavoduzadError("--smooth needs median:W, sma:W or exp:ALPHA: " +
                          TMessageText::Excerpt(value));
  }
  if (method == "exp") {
    const std::optional<double> alpha = ParseWholeDouble(parameter, "--smooth exp: ALPHA", value);
    if (!alpha) {
      throw TZavoduzadError("--smooth exp: ALPHA is not a number: " + TMessageText::Excerpt(value));
    }
    settings.Smoothing = TRangeSettings::TSmoothingMethod::kExponential;
    settings.Alpha = *alpha;
    return;
  }
  const std::optional<int32_t> window = ParseWholeInt32(parameter);
  if (!window || *window < 1) {
    throw TZavoduzadError(
        "--smooth " + method +
        ": W must be a whole number from 1 to 2147483647: " + TMessageText::Excerpt(value));
  }
  settings.Smoothing = method == "median" ? TRangeSettings::TSmoothingMethod::kMedian
                                          : TRangeSettings::TSmoothingMethod::kMovingAverage;
  settings.Window = *window;
}

void SetCleanRunLength(const std::string& value, TRangeSettings& settings) {
  const std::optional<int32_t> runLength = ParseWholeInt32(value);
  if (!runLength || *runLength < 0) {
    throw TZavoduzadError("--clean K must be a whole number from 0 to 2147483647: " +
                          TMessageText::Excerpt(value));
  }
  settings.CleanRunLength = *runLength;
}

bool IsValueOption(const std::string& name) {
  return name == "--delimiter" || name == "--clean" || name == "--edge" || name == "--smooth" ||
         name == "--mcp-percent" || name == "--svg" || name == "--threads";
}

// Applies one of the options that IsValueOption accepts.
void ApplyValueOption(const std::string& name, const std::string& value, TRangeSettings& settings) {
  if (name == "--delimiter") {
    if (value.empty()) throw TZavoduzadError("--delimiter must not be empty");
    settings.Delimiter = value;
  } else if (name == "--clean") {
    SetCleanRunLength(value, settings);
  } else if (name == "--edge") {
    AddEdge(value, settings);
  } else if (name == "--mcp-percent") {
    AddMcpPercent(value, settings);
  } else if (name == "--threads") {
    settings.Threads = TParallelismText::Parse(name, value);
  } else if (name == "--svg") {
    if (value.empty()) throw TZavoduzadError("--svg FILE must not be empty");
    settings.SvgFile = value;
  } else {
    SetSmoothing(value, settings);
  }
}

// The texts joined as a list reads aloud: "a", "a and b", "a, b and c".
std::string SpokenList(const std::vector<std::string>& texts) {
  std::string list;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) list += i + 1 == texts.size() ? " and " : ", ";
    list += texts[i];
  }
  return list;
}

}  // namespace

std::string TRangeOptions::PercentScaleWarning(const TRangeSettings& settings) {
  if (settings.McpPercents.empty()) return "";
  std::vector<std::string> given;
  std::vector<std::string> percents;
  std::vector<std::string> meant;
  for (const TRangeSettings::TMcpPercent& mcp : settings.McpPercents) {
    if (mcp.Percent > 1) return "";
    given.push_back(mcp.Text);
    percents.push_back(mcp.Text + " %");
    // Twelve digits drop the last-bit noise of the product (0.57 * 100 is
    // 56.99999999999999) and keep every digit that a share is written with.
    char digits[32];
    const std::to_chars_result result = std::to_chars(
        digits, digits + sizeof digits, mcp.Percent * 100, std::chars_format::general, 12);
    meant.push_back(std::string(digits, result.ptr));
  }
  return "Warning: --mcp-percent P is on a 0-100 scale: " + SpokenList(given) +
         (given.size() == 1 ? " keeps " : " keep ") + SpokenList(percents) +
         " of each year's occupied patches; did you mean " + SpokenList(meant) + "?";
}

TRangeSettings TRangeOptions::Parse(const std::vector<std::string>& arguments) {
  TRangeSettings settings;
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // -h, the usual short form of --help, is the one short option; a single
    // "-" or a negative Start_Year such as "-5" is an operand.
    if (!optionsEnded && argument == "-h") {
      settings.Help = true;
      return settings;
    }
    if (optionsEnded || argument.rfind("--", 0) != 0) {
      operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    if (name == "--help" || name == "--version" || name == "--shifts" || name == "--wkt") {
      if (equals != std::string::npos) {
        throw TZavoduzadError("Option " + name +
                              " takes no value: " + TMessageText::Excerpt(argument));
      }
      if (name == "--help") {
        settings.Help = true;
        return settings;
      }
      if (name == "--version") {
        settings.Version = true;
        return settings;
      }
      (name == "--wkt" ? settings.Wkt : settings.Shifts) = true;
      continue;
    }
    if (!IsValueOption(name)) {
      throw TZavoduzadError("Unknown option: " + TMessageText::Excerpt(name));
    }
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];  // taken as the value even when it starts with "--"
    } else {
      throw TZavoduzadError("Option " + name + " needs a value");
    }
    ApplyValueOption(name, value, settings);
  }
  if (operands.empty()) throw TZavoduzadError("MPFile and Start_Year are missing");
  if (operands.size() == 1) throw TZavoduzadError("Start_Year is missing");
  if (operands.size() > 2) {
    throw TZavoduzadError("Unexpected argument: " + TMessageText::Excerpt(operands[2]));
  }
  settings.MPFile = operands[0];
  settings.StartYear = TArguments::ParseWholeInt32Argument("Start_Year", operands[1]);
  return settings;
}

}  // namespace zavoduzad
