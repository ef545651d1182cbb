/*
 * Checks a range request and turns its parts into text. FindProblem tests the choices in a fixed
 * order and returns only the first problem found, naming the choice and its broken rule; Check
 * throws that problem as an error. The other methods build column names, words and units for
 * edges, smoothing and percents. PercentScaleWarning flags MCP percents that all look like shares
 * of 1 rather than of 100.
 */
#include "report/TRangeRequest.h"

#include <charconv>
#include <cstddef>

#include "model/TShortestText.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

// The texts joined as a list reads aloud: "a", "a and b", "a, b and c".
std::string SpokenList(const std::vector<std::string>& texts) {
  std::string list;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Only the last separator is " and ", so three texts give "a, b and c"; an empty list gives
    // "".
    if (i > 0) list += i + 1 == texts.size() ? " and " : ", ";
    list += texts[i];
  }
  return list;
}

// Each edge is checked for its share, then its axis, then repeats; the first edge that fails
// decides the message.
std::optional<TRangeRequest::TProblem> EdgeProblem(const std::vector<TRangeRequest::TEdge>& edges) {
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const TRangeRequest::TEdge& edge = edges[i];
    if (!TRangeRequest::IsShare(edge.Share)) {
      return TRangeRequest::TProblem{
          "edges", "share " + TShortestText::Of(edge.Share) + " " + TRangeRequest::kShareRule};
    }
    if (edge.Axis != 'X' && edge.Axis != 'Y') {
      return TRangeRequest::TProblem{"edges", "axis must be X or Y"};
    }
    // Only earlier edges are compared, so a repeated edge is reported where it appears for the
    // second time.
    for (std::size_t earlier = 0; earlier < i; ++earlier) {
      if (edges[earlier] == edge) {
        return TRangeRequest::TProblem{
            "edges", "edge " + TShortestText::Of(edge.Share) + "," + std::string(1, edge.Axis) +
                         (edge.FromLow ? ",low" : ",high") + " is given twice"};
      }
    }
  }
  return std::nullopt;
}

std::optional<TRangeRequest::TProblem> PercentProblem(const std::vector<double>& percents) {
  for (std::size_t i = 0; i < percents.size(); ++i) {
    if (!TRangeRequest::IsPercent(percents[i])) {
      return TRangeRequest::TProblem{"mcp_percent", "percent " + TShortestText::Of(percents[i]) +
                                                        " " + TRangeRequest::kPercentRule};
    }
    for (std::size_t earlier = 0; earlier < i; ++earlier) {
      // Exact double equality: percents that differ in the last bit count as two.
      if (percents[earlier] == percents[i]) {
        return TRangeRequest::TProblem{
            "mcp_percent", "percent " + TShortestText::Of(percents[i]) + " is given twice"};
      }
    }
  }
  return std::nullopt;
}

}  // namespace

// The order of the checks sets which problem is reported when several exist, since each one
// returns at once.
std::optional<TRangeRequest::TProblem> TRangeRequest::FindProblem() const {
  if (CleanRunLength && !IsRunLength(*CleanRunLength)) {
    return TProblem{"clean", "run length " + std::to_string(*CleanRunLength) + " " + kCleanRule};
  }
  if (std::optional<TProblem> problem = EdgeProblem(Edges)) return problem;
  // Only the windowed methods are checked for their window; exponential smoothing's Alpha is not
  // checked here.
  const bool windowed = Smoothing.Method == TSmoothingMethod::kMedian ||
                        Smoothing.Method == TSmoothingMethod::kMovingAverage;
  if (windowed && !IsWindow(Smoothing.Window)) {
    return TProblem{"smoothing", "window " + std::to_string(Smoothing.Window) + " " + kWindowRule};
  }
  if (std::optional<TProblem> problem = PercentProblem(McpPercents)) return problem;
  // A baseline without a year passes; its year is chosen later from the data.
  if (Baseline && Baseline->Year && !IsBaselineYear(*Baseline->Year)) {
    return TProblem{"baseline", "year " + std::to_string(*Baseline->Year) + " " + kBaselineRule};
  }
  if (!IsOccupiedAbove(OccupiedAbove)) {
    return TProblem{"occupied_above",
                    "threshold " + TShortestText::Of(OccupiedAbove) + " " + kOccupiedAboveRule};
  }
  return std::nullopt;
}

void TRangeRequest::Check() const {
  if (const std::optional<TProblem> problem = FindProblem()) {
    throw TZavoduzadError(problem->Choice + ": " + problem->Message);
  }
}

// Axis 'Y' with FromLow false gives "edge_Y_high_" followed by the share's shortest text.
std::string TRangeRequest::EdgeName(const TEdge& edge) {
  return std::string("edge_")
      .append(1, edge.Axis)
      .append(edge.FromLow ? "_low_" : "_high_")
      .append(TShortestText::Of(edge.Share));
}

std::string TRangeRequest::EdgeWords(const TEdge& edge) {
  // The low end of Y is taken as south and the low end of X as west.
  const char* const side = edge.Axis == 'Y' ? (edge.FromLow ? "southern" : "northern")
                                            : (edge.FromLow ? "western" : "eastern");
  return std::string(side) + " " + PercentText(edge.Share) + " % (" + std::string(1, edge.Axis) +
         (edge.FromLow ? " low)" : " high)");
}

std::string TRangeRequest::PercentText(double share) {
  // Twelve digits drop the last-bit noise of the product (0.57 * 100 is
  // 56.99999999999999) and keep every digit that a share is written with.
  char digits[32];
  // At 12 significant digits, a share of 0.57 gives "57", and an exponent still fits the 32-char
  // buffer.
  const std::to_chars_result result =
      std::to_chars(digits, digits + sizeof digits, share * 100, std::chars_format::general, 12);
  return std::string(digits, result.ptr);
}

std::string TRangeRequest::SmoothingWords() const {
  switch (Smoothing.Method) {
    case TSmoothingMethod::kMedian:
      return "running median of " + std::to_string(Smoothing.Window) + " years";
    case TSmoothingMethod::kMovingAverage:
      return "running mean of " + std::to_string(Smoothing.Window) + " years";
    case TSmoothingMethod::kExponential:
      return "exponential smoothing, weight " + TShortestText::Of(Smoothing.Alpha);
    case TSmoothingMethod::kNone:
      break;
  }
  // Without smoothing the words are empty.
  return "";
}

std::string TRangeRequest::LengthUnit() const { return Km ? "km" : "coordinate units"; }

std::string TRangeRequest::AreaUnit() const { return Km ? "km²" : "square coordinate units"; }

std::string TRangeRequest::PercentScaleWarning(const std::string& percentName) const {
  if (McpPercents.empty()) return "";
  std::vector<std::string> given;
  std::vector<std::string> percents;
  std::vector<std::string> meant;
  for (const double percent : McpPercents) {
    // Any percent above 1 shows the 0-100 scale is meant, so there is no warning at all.
    if (percent > 1) return "";
    given.push_back(TShortestText::Of(percent));
    percents.push_back(given.back() + " %");
    // Each value appears as given, with " %", and times 100, so 0.95 is suggested as 95.
    meant.push_back(PercentText(percent));
  }
  return percentName + " is on a 0-100 scale: " + SpokenList(given) +
         (given.size() == 1 ? " keeps " : " keep ") + SpokenList(percents) +
         " of each year's occupied patches; did you mean " + SpokenList(meant) + "?";
}

}  // namespace zavoduzad
