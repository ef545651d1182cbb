/*
 * Writes the key to the range picture as SVG: one row per kind of symbol, the symbol centred near
 * left+14 and its words at left+36, then the notes in italics. `y` follows the middle of the
 * current row. The symbol of a row is drawn first, and the call that writes its words then moves
 * `y` down one row. Height counts the same rows that Draw writes, through SymbolRows and
 * LegendNotes, so a row added to Draw needs its count there too.
 */
#include "report/TRangeLegend.h"

#include <algorithm>
#include <array>
#include <vector>

#include "report/TSvgText.h"

namespace zavoduzad {

namespace {

// The notes below the symbols: how the centroids were smoothed, and what
// the numbers of the axes count.
std::vector<std::string> LegendNotes(const TRangePicture& picture) {
  std::vector<std::string> notes;
  if (!picture.Smoothing.empty()) {
    notes.push_back("centroids and edges smoothed: " + picture.Smoothing);
  }
  notes.push_back("lengths in " + picture.LengthUnit + ", areas in " + picture.AreaUnit);
  return notes;
}

// Three rows are always there (patch, hulls, centroid track). The rest depends on the picture: one
// for the occupied patches when there are years, one per edge, one for ellipses and two for a
// baseline. Years, two edges, no ellipses and a baseline give 4+2+0+2 = 8.
std::size_t SymbolRows(const TRangePicture& picture) {
  return (picture.Years.empty() ? 3 : 4) + picture.Edges.size() +
         (picture.Ellipses.empty() ? 0 : 1) + (picture.BaselineYear ? 2 : 0);
}

}  // namespace

std::string TRangeLegend::EdgeColour(std::size_t index) {
  static constexpr std::array<const char*, 6> kColours{"#d62728", "#ff7f0e", "#e377c2",
                                                       "#8c564b", "#17becf", "#7f7f7f"};
  // The colours repeat: index 6 takes the first colour again.
  return kColours[index % kColours.size()];
}

double TRangeLegend::Height(const TRangePicture& picture) {
  // Eight symbol rows and two notes give 18 × 10 = 180.
  return kRowHeight * static_cast<double>(SymbolRows(picture) + LegendNotes(picture).size());
}

std::string TRangeLegend::Draw(const TRangePicture& picture, double left, double top,
                               double dotSize) {
  using N = TSvgText;
  std::string svg = "<g class=\"legend\" font-size=\"12\" fill=\"#333\">\n";
  // The words' y is `y` + 4, which puts the 12-pixel text level with the symbol drawn at `y`.
  double y = top + kRowHeight / 2;   // the middle of the row
  dotSize = std::max(dotSize, 7.0);  // the map's smallest dots would be lost here
  const double symbol = left + 14;   // the middle of the symbols
  auto text = [&](const std::string& words) {
    svg += "<text x=\"" + N::Number(left + 36) + "\" y=\"" + N::Number(y + 4) + "\">" +
           N::Escaped(words) + "</text>\n";
    y += kRowHeight;
  };
  // Unlike `text`, a dot leaves `y` alone, so several dots can share one row.
  auto dot = [&](const char* colour, double size) {
    svg += "<circle cx=\"" + N::Number(symbol) + "\" cy=\"" + N::Number(y) + "\" r=\"" +
           N::Number(size / 2) + "\" fill=\"" + colour + "\"/>";
  };
  dot(kPatchColour, dotSize);
  text("patch");
  if (!picture.Years.empty()) {
    dot(kPatchColour, dotSize);
    // The occupied symbol is a patch dot with a smaller, darker dot on top of it.
    dot(kOccupiedColour, dotSize * 0.7);
    text("patch occupied in " + std::to_string(picture.Years.back()));
  }
  // Three outlines, first, middle and last year's colours, later ones on top.
  for (int k = 0; k < 3; ++k) {
    // With k from 0 to 2, each outline sits 6 to the right of and 2 below the one before. They
    // take the ramp's colours at 0, 0.5 and 1, and the later ones are drawn over the earlier.
    svg += "<rect x=\"" + N::Number(symbol - 12 + 6 * k) + "\" y=\"" + N::Number(y - 6 + 2 * k) +
           "\" width=\"12\" height=\"8\" fill=\"none\" stroke=\"" + N::RampColour(k / 2.0) +
           "\" stroke-width=\"1.3\"/>";
  }
  text("MCP (hull) of a year, outlined in the year's colour");
  if (!picture.Ellipses.empty()) {
    svg += "<ellipse cx=\"" + N::Number(symbol) + "\" cy=\"" + N::Number(y) +
           "\" rx=\"11\" ry=\"5\" fill=\"none\" stroke=\"" + N::RampColour(1) +
           "\" stroke-width=\"1.2\" stroke-dasharray=\"2 2\"/>";
    text("standard deviational ellipse of a year, dotted");
  }
  // A short slanted line of the track colour with a dot on it in the ramp's middle colour.
  svg += "<path d=\"M" + N::Number(symbol - 12) + " " + N::Number(y + 3) + " L" +
         N::Number(symbol + 12) + " " + N::Number(y - 3) + "\" stroke=\"" + kTrackColour +
         "\" stroke-width=\"1.2\"/><circle cx=\"" + N::Number(symbol) + "\" cy=\"" + N::Number(y) +
         "\" r=\"3\" fill=\"" + N::RampColour(0.5) + "\" stroke=\"" + kTrackColour +
         "\" stroke-width=\"0.5\"/>";
  text("weighted centroid by year; its first and last year written");
  if (picture.BaselineYear) {
    svg += "<rect x=\"" + N::Number(symbol - 12) + "\" y=\"" + N::Number(y - 5) +
           "\" width=\"24\" height=\"10\" fill=\"none\" stroke=\"" + kBaselineColour +
           "\" stroke-width=\"1.6\" stroke-dasharray=\"6 3\"/>";
    text("MCP of the baseline year, " + std::to_string(*picture.BaselineYear) + ", dashed");
    // The overlap row uses a rectangle of the same size, filled and translucent instead of
    // outlined.
    svg += "<rect x=\"" + N::Number(symbol - 12) + "\" y=\"" + N::Number(y - 5) +
           "\" width=\"24\" height=\"10\" fill=\"" + kOverlapColour + "\" fill-opacity=\"0.35\"/>";
    text("overlap of " + std::to_string(picture.Years.back()) + "'s MCP with the baseline's");
  }
  for (std::size_t i = 0; i < picture.Edges.size(); ++i) {
    // Edge i's row takes EdgeColour(i), the same function that gives the edge tracks their
    // colours.
    svg += "<path d=\"M" + N::Number(symbol - 12) + " " + N::Number(y) + " h24\" stroke=\"" +
           EdgeColour(i) + "\" stroke-width=\"1.5\" stroke-dasharray=\"5 3\"/>";
    text("weighted centroid of the " + picture.Edges[i].Words + " edge");
  }
  svg += "<g font-style=\"italic\">\n";
  for (const std::string& note : LegendNotes(picture)) {
    // The notes start at `left` rather than `left` + 36, since they have no symbol.
    svg += "<text class=\"legend-note\" x=\"" + N::Number(left) + "\" y=\"" + N::Number(y + 4) +
           "\">" + N::Escaped(note) + "</text>\n";
    y += kRowHeight;
  }
  svg += "</g>\n</g>\n";
  return svg;
}

}  // namespace zavoduzad
