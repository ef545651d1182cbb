/*
 * Turns the command line of Zavoduzad-range into TRangeSettings, and builds the usage line and
 * --help text from the same option table. Parse walks the arguments once: a short form or a "--"
 * word is looked up in kOptions and its Apply function writes the value into the settings, while
 * every other word is an operand, the last of which is Start_Year. The Apply functions share the
 * number parsers at the top, which accept only a whole argument as a number, and refuse a value
 * that breaks the rule of its option with a message quoting it. Usage() and HelpText() are built
 * once on first use and kept.
 */
#include "app/TRangeOptions.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/TArguments.h"
#include "io/TMessageText.h"
#include "io/TParallelismText.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

// The whole of `text` as a number, or nothing: no blanks, no sign "+", no
// trailing characters. A number in full that a double cannot hold fails with
// a message that says so, `what` naming it, rather than being called no
// number at all.
std::optional<double> ParseWholeDouble(std::string_view text, const std::string& what,
                                       const std::string& value) {
  double number = 0;
  // from_chars takes no leading blanks and no "+", so "+1" or " 1" stop at once and are no number.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Checked before the error, so that "1e400x" is no number rather than out of range; a full match
  // that overflows leaves `end` at the text's end and reaches the next check.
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
  // Rejects "+5", "5.0", "5 " and anything beyond int32_t; "-5" is a number.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

TRangeRequest::TEdge ParseEdge(const std::string& value) {
  const std::size_t firstComma = value.find(',');
  const std::size_t secondComma =
      firstComma == std::string::npos ? std::string::npos : value.find(',', firstComma + 1);
  // Exactly two commas are needed: "0.1,Y" and "0.1,Y,high,x" both fail here.
  if (secondComma == std::string::npos || value.find(',', secondComma + 1) != std::string::npos) {
    throw TZavoduzadError("--edge needs SHARE,AXIS,END (for example 0.1,Y,high): " +
                          TMessageText::Excerpt(value));
  }
  const std::string_view text(value);
  const std::string_view share = text.substr(0, firstComma);
  // The text between the commas, e.g. "0.1,Y,high" gives share "0.1", axis "Y" and end "high".
  const std::string_view axis = text.substr(firstComma + 1, secondComma - firstComma - 1);
  const std::string_view end = text.substr(secondComma + 1);

  TRangeRequest::TEdge edge;
  const std::optional<double> number = ParseWholeDouble(share, "--edge SHARE", value);
  if (!number) {
    throw TZavoduzadError("--edge SHARE is not a number: " + TMessageText::Excerpt(value));
  }
  // The message takes its wording from kShareRule, so the text and the IsShare check are kept in
  // one place.
  if (!TRangeRequest::IsShare(*number)) {
    throw TZavoduzadError(std::string("--edge SHARE ") + TRangeRequest::kShareRule + ": " +
                          TMessageText::Excerpt(value));
  }
  edge.Share = *number;
  if (axis != "X" && axis != "Y") {
    throw TZavoduzadError("--edge AXIS must be X or Y: " + TMessageText::Excerpt(value));
  }
  // Only "X" or "Y" get here, so the first character is the whole axis.
  edge.Axis = axis[0];
  if (end != "low" && end != "high") {
    throw TZavoduzadError("--edge END must be low or high: " + TMessageText::Excerpt(value));
  }
  edge.FromLow = end == "low";
  return edge;
}

void AddEdge(const std::string& value, TRangeSettings& settings) {
  const TRangeRequest::TEdge edge = ParseEdge(value);
  for (const TRangeRequest::TEdge& earlier : settings.Request.Edges) {
    // Compared with TEdge's ==, after parsing, so the edge is matched by its parsed value, not by
    // the text as typed.
    if (earlier == edge) {
      throw TZavoduzadError("--edge " + TMessageText::Excerpt(value) + " is given twice");
    }
  }
  settings.Request.Edges.push_back(edge);
}

void AddMcpPercent(const std::string& value, TRangeSettings& settings) {
  const std::optional<double> percent = ParseWholeDouble(value, "--mcp-percent P", value);
  if (!percent) {
    throw TZavoduzadError("--mcp-percent P is not a number: " + TMessageText::Excerpt(value));
  }
  if (!TRangeRequest::IsPercent(*percent)) {
    throw TZavoduzadError(std::string("--mcp-percent P ") + TRangeRequest::kPercentRule + ": " +
                          TMessageText::Excerpt(value));
  }
  for (const double earlier : settings.Request.McpPercents) {
    // Compared as doubles, so "50" and "50.0" count as the same percent and the second is refused.
    if (earlier == *percent) {
      throw TZavoduzadError("--mcp-percent " + TMessageText::Excerpt(value) + " is given twice");
    }
  }
  settings.Request.McpPercents.push_back(*percent);
}

void SetSmoothing(const std::string& value, TRangeSettings& settings) {
  // With no colon, `method` is the whole value and the check below refuses it.
  const std::size_t colon = value.find(':');
  const std::string method = value.substr(0, colon);
  const std::string_view parameter =
      colon == std::string::npos ? std::string_view() : std::string_view(value).substr(colon + 1);
  // "median:5" gives method "median" and parameter "5"; "mean:5" or "median" alone fail here.
  if (colon == std::string::npos || (method != "median" && method != "sma" && method != "exp")) {
    throw TZavoduzadError("--smooth needs median:W, sma:W or exp:ALPHA: " +
                          TMessageText::Excerpt(value));
  }
  if (method == "exp") {
    const std::optional<double> alpha = ParseWholeDouble(parameter, "--smooth exp: ALPHA", value);
    if (!alpha) {
      throw TZavoduzadError("--smooth exp: ALPHA is not a number: " + TMessageText::Excerpt(value));
    }
    // The exponential method has no window, so its window is 0.
    settings.Request.Smoothing = {TRangeRequest::TSmoothingMethod::kExponential, 0, *alpha};
    return;
  }
  // "sma:3:4" keeps "3:4" as the parameter, which is no whole number and fails.
  const std::optional<int32_t> window = ParseWholeInt32(parameter);
  if (!window || !TRangeRequest::IsWindow(*window)) {
    throw TZavoduzadError("--smooth " + method + ": W " + TRangeRequest::kWindowRule + ": " +
                          TMessageText::Excerpt(value));
  }
  // The window methods have no alpha, so it is 0; a later --smooth replaces an earlier one.
  settings.Request.Smoothing = {method == "median"
                                    ? TRangeRequest::TSmoothingMethod::kMedian
                                    : TRangeRequest::TSmoothingMethod::kMovingAverage,
                                *window, 0};
}

void SetCleanRunLength(const std::string& value, TRangeSettings& settings) {
  const std::optional<int32_t> runLength = ParseWholeInt32(value);
  // A value that is no int32_t and one that breaks the run-length rule share one message.
  if (!runLength || !TRangeRequest::IsRunLength(*runLength)) {
    throw TZavoduzadError(std::string("--clean K ") + TRangeRequest::kCleanRule + ": " +
                          TMessageText::Excerpt(value));
  }
  settings.Request.CleanRunLength = *runLength;
}

void SetBaseline(const std::string& value, TRangeSettings& settings) {
  if (value == "first") {
    // An empty baseline means the first year with an occupied patch, as the help text says.
    settings.Request.Baseline = TRangeRequest::TBaseline{};
    return;
  }
  // Any int32_t is taken as a year here, negative ones included.
  const std::optional<int32_t> year = ParseWholeInt32(value);
  if (!year) {
    throw TZavoduzadError(std::string("--baseline YEAR ") + TRangeRequest::kBaselineRule + ": " +
                          TMessageText::Excerpt(value));
  }
  settings.Request.Baseline = TRangeRequest::TBaseline{*year};
}

void SetOccupiedAbove(const std::string& value, TRangeSettings& settings) {
  const std::optional<double> threshold = ParseWholeDouble(value, "--occupied-above N", value);
  if (!threshold) {
    throw TZavoduzadError("--occupied-above N is not a number: " + TMessageText::Excerpt(value));
  }
  if (!TRangeRequest::IsOccupiedAbove(*threshold)) {
    throw TZavoduzadError(std::string("--occupied-above N ") + TRangeRequest::kOccupiedAboveRule +
                          ": " + TMessageText::Excerpt(value));
  }
  // Like every setter here, it overwrites: the last --occupied-above given wins.
  settings.Request.OccupiedAbove = *threshold;
}

void SetDelimiter(const std::string& value, TRangeSettings& settings) {
  // Refused here: an empty value can come from "--delimiter=".
  if (value.empty()) throw TZavoduzadError("--delimiter must not be empty");
  settings.Delimiter = value;
}

void SetSvgFile(const std::string& value, TRangeSettings& settings) {
  if (value.empty()) throw TZavoduzadError("--svg FILE must not be empty");
  settings.SvgFile = value;
}

void SetFilesFrom(const std::string& value, TRangeSettings& settings) {
  if (value.empty()) throw TZavoduzadError("--files-from LIST must not be empty");
  settings.FilesFrom = value;
}

void SetThreads(const std::string& value, TRangeSettings& settings) {
  // The range 1 to 1024 and its message are left to TParallelismText.
  settings.Threads = TParallelismText::Parse("--threads", value);
}

using TOption = TRangeOptions::TOption;

// The help texts are wrapped by hand, so that the --help list stays within
// 91 columns.
const TOption kOptions[] = {
    {.Name = "--delimiter",
     .Value = "STR",
     .Help = "text between the columns (default \",\")",
     .Apply = SetDelimiter},
    {.Name = "--clean",
     .Value = "K",
     .Help = "analyse only the patches occupied in K successive years",
     .Apply = SetCleanRunLength},
    {.Name = "--edge",
     .Value = "SHARE,AXIS,END",
     .Repeats = true,
     .Help = "add the weighted centroid of the share SHARE (above 0, at most 1)\n"
             "of the population at the END (low or high) of AXIS (X or Y);\n"
             "repeatable",
     .Apply = AddEdge},
    {.Name = "--smooth",
     .Value = "median:W | sma:W | exp:ALPHA",
     .Help = "smooth the centroid columns (running median or mean of W years,\n"
             "or exponential smoothing with weight ALPHA)",
     .Apply = SetSmoothing},
    {.Name = "--shifts",
     .Help = "add the yearly shift of the weighted centroid and its drift since\n"
             "the first year, as x and y and as distance and bearing",
     .Apply = [](const std::string&, TRangeSettings& settings) { settings.Request.Shifts = true; }},
    {.Name = "--ellipse",
     .Help = "add each year's standard deviational ellipse of the population\n"
             "(semi-axes, bearing of the major axis, area)",
     .Apply = [](const std::string&,
                 TRangeSettings& settings) { settings.Request.Ellipse = true; }},
    {.Name = "--mcp-percent",
     .Value = "P",
     .Repeats = true,
     .Help = "add the MCP area of the P % (above 0, at most 100) of each year's\n"
             "occupied patches nearest to their centroid; repeatable",
     .Apply = AddMcpPercent},
    {.Name = "--baseline",
     .Value = "YEAR | first",
     .Help = "add the patches gained, lost and kept since YEAR (first: the first\n"
             "year with an occupied patch), the change in occupied patches and\n"
             "the overlap of each year's MCP with YEAR's",
     .Apply = SetBaseline},
    {.Name = "--occupied-above",
     .Value = "N",
     .Help = "count a patch as occupied only with a population above N (default\n"
             "0) in the areas, counts, centroid, baseline and cleaning; the\n"
             "weighted measures keep every population",
     .Apply = SetOccupiedAbove},
    {.Name = "--wkt",
     .Help = "add each year's MCP (and with --ellipse, the ellipse) as\n"
             "Well-Known Text (POLYGON, LINESTRING or POINT)",
     .Apply = [](const std::string&, TRangeSettings& settings) { settings.Request.Wkt = true; }},
    {.Name = "--km",
     .Help = "give lengths in km and areas in square km: every coordinate times\n"
             "the cell size of the file's scale line (\"Cell size 2.5 km\")",
     .Apply = [](const std::string&, TRangeSettings& settings) { settings.Request.Km = true; }},
    {.Name = "--svg",
     .Value = "FILE",
     .Help = "also draw the range over the years as an SVG picture in FILE",
     .Apply = SetSvgFile},
    {.Name = "--files-from",
     .Value = "LIST",
     .Help = "also analyse the MP files named in LIST, one path a line (- for\n"
             "standard input), after those given as operands",
     .Apply = SetFilesFrom},
    {.Name = "--keep-going",
     .Help = "go on after a file that fails: its path and message go to standard\n"
             "error, the other files' rows are printed, and the exit status is 1",
     .Apply = [](const std::string&, TRangeSettings& settings) { settings.KeepGoing = true; }},
    {.Name = "--threads",
     .Value = "N",
     .Help = "read and analyse on N threads (1 to 1024; default: the environment\n"
             "variable ZAVODUZAD_THREADS, or else the number of processors);\n"
             "the table is the same for every N",
     .Apply = SetThreads},
    {.Name = "--help",
     .ShortName = "-h",
     .Help = "print this text",
     .Apply = [](const std::string&, TRangeSettings& settings) { settings.Help = true; },
     .EndsReading = true},
    {.Name = "--version",
     .Help = "print the version",
     .Apply = [](const std::string&, TRangeSettings& settings) { settings.Version = true; },
     .EndsReading = true},
};

// Start_Year stands last, as Parse takes the last operand for it.
const char* const kOperands = "MPFile... (- for standard input) Start_Year";

const char* const kDescription =
    "Prints one row per year of the MP file: total population, occupied patches, MCP area,\n"
    "centroid of the occupied patches and population-weighted centroid. With more than one\n"
    "file, or with --files-from, each row begins with the column \"file\", the path as given.\n";

const char* const kExitStatus =
    "Exit status: 0 when the table (or this text) was printed in full; 1 after a mistake on\n"
    "the command line or a failure, whose message goes to standard error (with\n"
    "--keep-going, once every file that could be read is printed).\n";

// The column where the help texts of the --help list begin; an option whose
// name and value reach within two blanks of it stands on a line of its own.
constexpr std::size_t kHelpColumn = 25;

// Gives e.g. "Zavoduzad-range [--delimiter STR] ... [--edge SHARE,AXIS,END]... [--help | -h] ...
// MPFile... (- for standard input) Start_Year", in table order.
std::string MakeUsage() {
  std::string usage = TRangeOptions::kProgram;
  for (const TOption& option : kOptions) {
    usage += std::string(" [") + option.Name;
    if (option.ShortName != nullptr) usage += std::string(" | ") + option.ShortName;
    if (option.Value != nullptr) usage += std::string(" ") + option.Value;
    usage += option.Repeats ? "]..." : "]";
  }
  return usage + " " + kOperands;
}

std::string MakeOptionList() {
  std::string list;
  for (const TOption& option : kOptions) {
    std::string line = std::string("  ") + option.Name;
    if (option.ShortName != nullptr) line += std::string(", ") + option.ShortName;
    if (option.Value != nullptr) line += std::string(" ") + option.Value;
    // "  --edge SHARE,AXIS,END" is 23 characters and keeps its help beside it, since 25 is not
    // above the column; "  --smooth median:W | sma:W | exp:ALPHA" is 39 and gets a line of its
    // own.
    if (line.size() + 2 > kHelpColumn) {
      list += line + '\n';
      line.clear();
    }
    std::string_view help = option.Help;
    while (true) {
      const std::size_t lineEnd = help.find('\n');
      // Pads the name, or an empty line, with blanks up to the help column; a kept name is never
      // longer than it, so nothing is cut.
      line.resize(kHelpColumn, ' ');
      list += line;
      // For the last help line lineEnd is npos, and substr gives the rest of the text.
      list += help.substr(0, lineEnd);
      list += '\n';
      if (lineEnd == std::string_view::npos) break;
      help.remove_prefix(lineEnd + 1);
      line.clear();
    }
  }
  return list;
}

// Exact match only: Parse cuts any "=value" off before looking up the name.
const TOption* FindOption(std::string_view name) {
  for (const TOption& option : kOptions) {
    if (name == option.Name) return &option;
  }
  return nullptr;
}

const TOption* FindShortOption(std::string_view word) {
  for (const TOption& option : kOptions) {
    if (option.ShortName != nullptr && word == option.ShortName) return &option;
  }
  return nullptr;
}

// The option that `arguments[at]` names in the long form, and its value: the
// text after "=", or else the next argument, which `at` then moves to.
const TOption& ReadLongOption(const std::vector<std::string>& arguments, std::size_t& at,
                              std::string& value) {
  const std::string& argument = arguments[at];
  // "--delimiter=;" gives the name "--delimiter" and the value ";"; "--delimiter=" gives an empty
  // value, which the option's Apply then judges.
  const std::size_t equals = argument.find('=');
  const std::string name = argument.substr(0, equals);
  const TOption* const option = FindOption(name);
  if (option == nullptr) throw TZavoduzadError("Unknown option: " + TMessageText::Excerpt(name));
  // A flag takes no value, so "--km=yes" is refused rather than ignored.
  if (option->Value == nullptr) {
    if (equals != std::string::npos) {
      throw TZavoduzadError("Option " + name +
                            " takes no value: " + TMessageText::Excerpt(argument));
    }
  } else if (equals != std::string::npos) {
    value = argument.substr(equals + 1);
  } else if (at + 1 < arguments.size()) {
    // Moving `at` makes Parse's loop skip the value, so it is never read as an option or operand.
    value = arguments[++at];  // taken as the value even when it starts with "--"
  } else {
    throw TZavoduzadError("Option " + name + " needs a value");
  }
  return *option;
}

}  // namespace

// The span covers the whole array, so an option added to kOptions is returned at once.
std::span<const TRangeOptions::TOption> TRangeOptions::Options() { return kOptions; }

const std::string& TRangeOptions::Usage() {
  // A function-local static is built once, on the first call, and every later call returns the
  // same string.
  static const std::string usage = MakeUsage();
  return usage;
}

const std::string& TRangeOptions::HelpText() {
  // Usage() has no line end of its own, hence the '\n' before the description.
  static const std::string text = Usage() + '\n' + kDescription + MakeOptionList() + kExitStatus;
  return text;
}

TRangeSettings TRangeOptions::Parse(const std::vector<std::string>& arguments) {
  TRangeSettings settings;
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!optionsEnded) {
      // After "--", words such as "--km" or "-h" are operands.
      if (argument == "--") {
        optionsEnded = true;
        continue;
      }
      // A short form (-h) counts only as a word of its own: a single "-" or
      // a negative Start_Year such as "-5" is an operand.
      const TOption* option = FindShortOption(argument);
      std::string value;
      // rfind at position 0 is a starts-with test: only words beginning "--" are read as long
      // options, and an unknown one is an error, not an operand.
      if (option == nullptr && argument.rfind("--", 0) == 0) {
        option = &ReadLongOption(arguments, i, value);
      }
      if (option != nullptr) {
        option->Apply(value, settings);
        // Returns before the operand checks, so "--help" alone is enough, and any arguments after
        // it are not read.
        if (option->EndsReading) return settings;
        continue;
      }
    }
    operands.push_back(argument);
  }
  // A list may name every file: then Start_Year can stand alone.
  if (operands.empty()) {
    throw TZavoduzadError(settings.FilesFrom.empty() ? "MPFile and Start_Year are missing"
                                                     : "Start_Year is missing");
  }
  // One operand is Start_Year alone, which is enough only with --files-from: "list.txt" plus
  // "2000" is fine, "a.mp" alone is not.
  if (operands.size() == 1 && settings.FilesFrom.empty()) {
    throw TZavoduzadError("Start_Year is missing");
  }
  // "a.mp b.mp 2000" gives Start_Year 2000 and the files a.mp and b.mp, in the order given.
  settings.StartYear = TArguments::ParseWholeInt32Argument("Start_Year", operands.back());
  operands.pop_back();
  settings.MPFiles = std::move(operands);
  return settings;
}

}  // namespace zavoduzad
