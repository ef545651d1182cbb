#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/TRangeSettings.h"

namespace zavoduzad {

// The command line of Zavoduzad-range: options in the GNU long form
// ("--name value" or "--name=value") anywhere among the operands, MPFile...
// and Start_Year; "--" ends the options.
//
// Each option is one row of a table (Options()), from which the parser, the
// usage line and the list that --help prints are all made: an option added
// to the table is read, shown and explained at once.
class TRangeOptions {
 public:
  // One option of the command line.
  struct TOption {
    const char* Name;             // "--edge"
    const char* Value = nullptr;  // what the value looks like, "SHARE,AXIS,END"; none for a flag
    bool Repeats = false;         // may be given more than once, each adding to the request
    const char* ShortName = nullptr;  // a flag's short form, "-h", read only as a word of its own
    // The text beside the option in the --help list, its lines split by
    // '\n', without a final line end.
    const char* Help = "";
    // Puts the value (empty for a flag) into the settings; fails with a
    // message naming the option when the value breaks its rule.
    void (*Apply)(const std::string& value, TRangeSettings& settings) = nullptr;
    bool EndsReading = false;  // --help and --version: the rest of the line is not read
  };

  TRangeOptions() = delete;

  // The name that the usage line and --version begin with.
  static constexpr const char* kProgram = "Zavoduzad-range";

  // Every option, in the order that the usage line and --help show them.
  static std::span<const TOption> Options();

  // The usage line, without its line end: the program, every option in
  // brackets, and the operands.
  static const std::string& Usage();

  // What --help prints: the usage line, what the command does, a line or
  // more for each option, and the exit statuses.
  static const std::string& HelpText();

  // The settings of `arguments` (without the program name). Stops at --help
  // or -h, returning settings with Help set, and at --version, returning
  // settings with Version set. Fails with a message that names the
  // mistake: an unknown option, a missing or malformed value, a missing or
  // extra operand.
  static TRangeSettings Parse(const std::vector<std::string>& arguments);
};

}  // namespace zavoduzad
