#pragma once

#include <string>

namespace zavoduzad {

// The pieces of text that the range picture's parts write into SVG: numbers
// as attribute values, any text as character data, colours of the year ramp.
class TSvgText {
 public:
  TSvgText() = delete;

  // A coordinate in pixels with two decimals, whole for any double.
  static std::string Number(double value);

  // Text as XML character data or an attribute's value: bytes that are no
  // UTF-8, control bytes and the non-characters U+FFFE and U+FFFF (a file's
  // name in Latin-1, say) shown as the messages show them, markup escaped.
  static std::string Escaped(const std::string& text);

  // The colour of the year ramp at t from 0 (dark, the first year) to 1
  // (bright, the last), as "#rrggbb": viridis, perceptually uniform.
  static std::string RampColour(double t);

  // The number of stops that the ramp interpolates between.
  static constexpr int kRampStops = 9;
};

}  // namespace zavoduzad
