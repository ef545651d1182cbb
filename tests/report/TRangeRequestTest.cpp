/*
 * Tests TRangeRequest's checking and wording. FindProblem reports the first broken rule as a
 * choice and a message, and Check throws TZavoduzadError with the same text. PercentScaleWarning
 * flags percents given as fractions. EdgeWords, SmoothingWords and the unit methods give the words
 * a reader sees.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "model/TZavoduzadError.h"
#include "report/TRangeRequest.h"

namespace zavoduzad {
namespace {

using TMethod = TRangeRequest::TSmoothingMethod;

// Joins Choice and Message with ": " so each case compares one string; an empty string means
// FindProblem found nothing.
std::string ProblemOf(const TRangeRequest& request) {
  const std::optional<TRangeRequest::TProblem> problem = request.FindProblem();
  return problem ? problem->Choice + ": " + problem->Message : "";
}

// The first broken rule, in the order of the request's members, named by
// its choice; the values in their shortest form.
TEST(TRangeRequestTest, FindsTheFirstProblem) {
  TRangeRequest request;
  EXPECT_EQ(ProblemOf(request), "");
  request.OccupiedAbove = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(ProblemOf(request),
            "occupied_above: threshold nan must be a finite number of at least 0");
  request.OccupiedAbove = -0.5;
  EXPECT_EQ(ProblemOf(request),
            "occupied_above: threshold -0.5 must be a finite number of at least 0");
  // Earlier bad values stay set, so each newly reported problem shows that its member is checked
  // before those already broken. The year -2147483649 is one below the int32 minimum.
  request.Baseline = TRangeRequest::TBaseline{int64_t{-2147483649}};
  EXPECT_EQ(ProblemOf(request),
            "baseline: year -2147483649 must be a whole number from -2147483648 to 2147483647, "
            "or first");
  // The repeat of 95 is reported, although 0.5 on its own is an allowed percent.
  request.McpPercents = {95, 0.5, 95};
  EXPECT_EQ(ProblemOf(request), "mcp_percent: percent 95 is given twice");
  request.McpPercents = {100.5};
  EXPECT_EQ(ProblemOf(request),
            "mcp_percent: percent 100.5 must be greater than 0 and at most 100");
  request.Smoothing = {TMethod::kMovingAverage, 0, 0};
  EXPECT_EQ(ProblemOf(request), "smoothing: window 0 must be a whole number from 1 to 2147483647");
  // 0.1 and 0.10 are the same double, so these edges count as one given twice; false prints as
  // "high".
  request.Edges = {{0.1, 'Y', false}, {0.10, 'Y', false}};
  EXPECT_EQ(ProblemOf(request), "edges: edge 0.1,Y,high is given twice");
  // Only the low or high flag differs between the first two, so they are distinct, and 1.5 is then
  // the problem.
  request.Edges = {{0.1, 'Y', false}, {0.1, 'Y', true}, {1.5, 'X', true}};
  EXPECT_EQ(ProblemOf(request), "edges: share 1.5 must be greater than 0 and at most 1");
  // 2147483648 is one past the int32 maximum.
  request.CleanRunLength = int64_t{2147483648};
  EXPECT_EQ(ProblemOf(request),
            "clean: run length 2147483648 must be a whole number from 0 to 2147483647");
  // ADD_FAILURE records a failure if Check returns without throwing.
  try {
    request.Check();
    ADD_FAILURE();
  } catch (const TZavoduzadError& error) {
    EXPECT_EQ(std::string(error.what()), ProblemOf(request));
  }
}

// Exponential smoothing takes any weight, and a window is a median's or a
// mean's alone.
TEST(TRangeRequestTest, WindowsAreCheckedForTheMethodsThatUseThem) {
  TRangeRequest request;
  request.Smoothing = {TMethod::kExponential, 0, -2};
  EXPECT_EQ(ProblemOf(request), "");
  // 2147483647, the int32 maximum, is still an accepted window.
  request.Smoothing = {TMethod::kMedian, 2147483647, 0};
  EXPECT_EQ(ProblemOf(request), "");
}

TEST(TRangeRequestTest, PercentScaleWarningOnlyWhenEveryPercentIsAtMostOne) {
  TRangeRequest request;
  EXPECT_EQ(request.PercentScaleWarning("'mcp_percent'"), "");
  request.McpPercents = {0.95};
  EXPECT_EQ(request.PercentScaleWarning("'mcp_percent'"),
            "'mcp_percent' is on a 0-100 scale: 0.95 keeps 0.95 % of each year's occupied "
            "patches; did you mean 95?");
  // Each suggestion is the percent times 100 (0.57 gives 57), and the lists are joined with commas
  // and "and".
  request.McpPercents = {0.5, 0.57, 1};
  EXPECT_EQ(request.PercentScaleWarning("P"),
            "P is on a 0-100 scale: 0.5, 0.57 and 1 keep 0.5 %, 0.57 % and 1 % of each year's "
            "occupied patches; did you mean 50, 57 and 100?");
  // A single value above 1 silences the warning for the whole list.
  request.McpPercents = {0.5, 50};
  EXPECT_EQ(request.PercentScaleWarning("P"), "");
}

// What a reader is told of a request: edges as compass sides and percents,
// the smoothing in words, the units.
TEST(TRangeRequestTest, WordsForTheReader) {
  // False means the high side (Y high is northern, X high is eastern), and the share is shown
  // times 100 (0.255 gives 25.5 %).
  EXPECT_EQ(TRangeRequest::EdgeWords({0.1, 'Y', false}), "northern 10 % (Y high)");
  EXPECT_EQ(TRangeRequest::EdgeWords({0.07, 'Y', true}), "southern 7 % (Y low)");
  EXPECT_EQ(TRangeRequest::EdgeWords({0.255, 'X', false}), "eastern 25.5 % (X high)");
  EXPECT_EQ(TRangeRequest::EdgeWords({1, 'X', true}), "western 100 % (X low)");
  TRangeRequest request;
  EXPECT_EQ(request.SmoothingWords(), "");
  EXPECT_EQ(request.LengthUnit(), "coordinate units");
  EXPECT_EQ(request.AreaUnit(), "square coordinate units");
  request.Smoothing = {TMethod::kMedian, 3, 0};
  EXPECT_EQ(request.SmoothingWords(), "running median of 3 years");
  request.Smoothing = {TMethod::kMovingAverage, 5, 0};
  EXPECT_EQ(request.SmoothingWords(), "running mean of 5 years");
  request.Smoothing = {TMethod::kExponential, 0, 0.3};
  EXPECT_EQ(request.SmoothingWords(), "exponential smoothing, weight 0.3");
  request.Km = true;
  EXPECT_EQ(request.LengthUnit(), "km");
  EXPECT_EQ(request.AreaUnit(), "km²");
}

}  // namespace
}  // namespace zavoduzad
