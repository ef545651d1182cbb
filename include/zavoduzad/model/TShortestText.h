#pragma once

#include <cstdint>
#include <string>

namespace zavoduzad {

// The shortest text of a number that reads back to the same double: the form
// in which every number reaches a user (table cells, shapes, column names,
// messages), so that the commands and the R package agree to the last digit.
// Infinities are "inf" and "-inf", NaN is "nan".
class TShortestText {
 public:
  TShortestText() = delete;

  static std::string Of(double value);
  static void Append(std::string& text, double value);
  static void AppendWhole(std::string& text, int64_t value);
};

}  // namespace zavoduzad
