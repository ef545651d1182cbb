/*
 * Turns values into text for SVG. Numbers get two decimals. Text is made legible by TMessageText
 * and then escaped for markup. A place on the year ramp becomes a colour blended between the two
 * nearest of the nine stops in kRamp.
 */
#include "report/TSvgText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "io/TMessageText.h"

namespace zavoduzad {

namespace {

// Viridis at nine evenly spaced stops, from dark violet through blue and
// green to yellow.
constexpr std::array<std::array<double, 3>, TSvgText::kRampStops> kRamp{{{68, 1, 84},
                                                                         {71, 44, 122},
                                                                         {59, 81, 139},
                                                                         {44, 113, 142},
                                                                         {33, 144, 141},
                                                                         {39, 173, 129},
                                                                         {92, 200, 99},
                                                                         {170, 220, 50},
                                                                         {253, 231, 37}}};

}  // namespace

std::string TSvgText::Number(double value) {
  // The buffer holds "%.2f" of any double.
  char text[std::numeric_limits<double>::max_exponent10 + 10];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string TSvgText::Escaped(const std::string& text) {
  std::string escaped;
  // Escaping runs over Legible's output, so whatever Legible writes for a byte is escaped as well.
  for (char c : TMessageText::Legible(text)) {
    switch (c) {
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '&':
        escaped += "&amp;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string TSvgText::RampColour(double t) {
  // NaN and both infinities become 0, the first stop. Other values outside 0 to 1 are clamped to
  // the ends.
  t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0);
  const double place = t * static_cast<double>(kRamp.size() - 1);
  // At t = 1 place is 8, and the min keeps low at 7 with part 1, so low + 1 stays inside the nine
  // stops. At t = 0.5 place is 4 and part 0, which gives exactly the fifth stop.
  const std::size_t low = std::min(static_cast<std::size_t>(place), kRamp.size() - 2);
  const double part = place - static_cast<double>(low);
  char text[8];
  int channels[3];
  for (std::size_t c = 0; c < 3; ++c) {
    channels[c] =
        static_cast<int>(std::lround(kRamp[low][c] + (kRamp[low + 1][c] - kRamp[low][c]) * part));
  }
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channels[0], channels[1], channels[2]);
  return text;
}

}  // namespace zavoduzad
