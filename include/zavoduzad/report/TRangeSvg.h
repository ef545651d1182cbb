#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "report/TRangePicture.h"

namespace zavoduzad {

// Draws the range over the years as one self-contained SVG document: on the
// left the map (the patches as grey dots, those occupied in the last year
// darker, each drawn year's hull outlined in the colour of its year, dark and
// faded for the first and bright for the last, the later on top, a colour
// bar of the years, the weighted-centroid track through year-coloured
// points, the edge tracks named in words, coordinate axes at equal scale in
// the picture's units), on the right the MCP area and the total population
// over the years and a legend (TRangeLegend). Elements that tests and
// readers may count carry classes: "hull" (one per drawn year with an
// occupied patch), "track-point" (one per year with a centroid),
// "edge-track", "patches", "occupied-patches", "legend".
class TRangeSvg {
 public:
  TRangeSvg() = delete;

  // At most this many hulls are drawn; with more years, this many evenly
  // spaced ones, the first and the last among them, and the picture says so.
  static constexpr std::size_t kMaxHulls = 100;

  // The positions (indices into the years) of the years whose hulls are
  // drawn, ascending.
  static std::vector<std::size_t> DrawnYears(std::size_t yearCount);

  static std::string Draw(const TRangePicture& picture);

  // Draws `picture` into the file at `path`, whole or not at all
  // (TOutputFile::Replace); fails with a message naming the file when it
  // cannot be written.
  static void Write(const std::string& path, const TRangePicture& picture);
};

}  // namespace zavoduzad
