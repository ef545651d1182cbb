#pragma once

#include <cstddef>
#include <string>

#include "report/TRangePicture.h"

namespace zavoduzad {

// The key to the range picture's map: a row for each kind of symbol (the
// patches, those occupied in the last year, the hulls, the centroid track,
// each edge track in its words), then notes on the smoothing and the units.
// The map draws its symbols in the styles kept here, so that the key and
// the map agree.
class TRangeLegend {
 public:
  TRangeLegend() = delete;

  static constexpr const char* kPatchColour = "#a8a8a8";
  static constexpr const char* kOccupiedColour = "#303030";
  static constexpr const char* kTrackColour = "#222";
  static constexpr const char* kBaselineColour = "#111";    // the baseline's MCP, dashed
  static constexpr const char* kOverlapColour = "#e08214";  // its overlap with the last year
  static constexpr double kRowHeight = 18;

  // The colour of the edge track at `index`, distinct for the first six.
  static std::string EdgeColour(std::size_t index);

  // The height that Draw takes for `picture`.
  static double Height(const TRangePicture& picture);

  // The legend as SVG elements in a group of class "legend", its top left
  // corner at (`left`, `top`); `dotSize` is the diameter of the map's patch
  // dots, shown larger where they are small.
  static std::string Draw(const TRangePicture& picture, double left, double top, double dotSize);
};

}  // namespace zavoduzad
