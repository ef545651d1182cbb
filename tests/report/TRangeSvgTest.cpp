// The picture's choices that its end-to-end tests cannot see whole: which
// years get a hull, text that XML must not take as markup or refuse, values
// at the ends of the doubles, and the charts of one or two years.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "report/TRangeSvg.h"
#include "report/TWktText.h"

namespace zavoduzad {
namespace {

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// Every year up to 100; beyond, 100 distinct years, evenly spaced, from the
// first to the last.
TEST(TRangeSvgTest, DrawnYearsAreEvenlySpacedAndAtMostAHundred) {
  for (std::size_t years : {0u, 1u, 2u, 99u, 100u, 101u, 199u, 250u, 2000000u}) {
    const std::vector<std::size_t> drawn = TRangeSvg::DrawnYears(years);
    ASSERT_EQ(drawn.size(), std::min<std::size_t>(years, TRangeSvg::kMaxHulls)) << years;
    if (years == 0) continue;
    EXPECT_EQ(drawn.front(), 0u) << years;
    EXPECT_EQ(drawn.back(), years - 1) << years;
    const double step = static_cast<double>(years - 1) / static_cast<double>(drawn.size() - 1);
    for (std::size_t k = 1; k < drawn.size(); ++k) {
      EXPECT_LT(drawn[k - 1], drawn[k]) << years;
      EXPECT_LE(std::abs(static_cast<double>(drawn[k]) - k * step), 0.5) << years << " " << k;
    }
  }
}

// A picture of the patches `patches` with a hull of all of them and the
// track `track`, one year per point of the track from 2000 on.
TRangePicture PictureOf(const std::vector<TPoint>& patches, const std::vector<TPoint>& track) {
  TRangePicture picture;
  picture.Title = "test.mp";
  for (std::size_t i = 0; i < track.size(); ++i) {
    picture.Years.push_back(static_cast<int32_t>(2000 + i));
  }
  picture.Patches = patches;
  picture.Hulls.assign(track.size(), patches);
  picture.Track = {2000, track};
  picture.Edges = {{"edge_X_low_0.5", "western 50 % (X low)", {2000, track}}};
  picture.Areas.assign(track.size(), 1);
  picture.Totals.assign(track.size(), 5);
  return picture;
}

// Bytes that XML refuses are shown as the messages show them: a file's name
// in Latin-1, control bytes, U+FFFE and U+FFFF; markup is escaped.
TEST(TRangeSvgTest, TextIsEscaped) {
  TRangePicture picture = PictureOf({{1, 2}}, {{1, 2}});
  picture.Title =
      "a<b & \"c\"\x01 donn\xe9"
      "es \xEF\xBF\xBE\xEF\xBF\xBF Zürich.mp";
  picture.Edges = {{"edge<", "a<b", {2000, {{1, 2}}}}};
  const std::string svg = TRangeSvg::Draw(picture);
  const std::string shown = "a&lt;b &amp; &quot;c&quot;? donn?es ?? Zürich.mp";
  EXPECT_NE(svg.find("<title>" + shown + "</title>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">" + shown + "</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("data-edge=\"edge&lt;\""), std::string::npos);
  EXPECT_NE(svg.find(">a&lt;b</text>"), std::string::npos);
  EXPECT_EQ(svg.find("a<b"), std::string::npos);
}

// The numbers of the attributes that place things, in order of appearance:
// coordinates, lists of points and path data.
std::vector<std::string> PlacingNumbers(const std::string& svg) {
  static const std::regex attribute(R"re(\s(?:x|y|x1|y1|x2|y2|cx|cy|d|points)="([^"]*)")re");
  static const std::regex number(R"([-+0-9.eEinfa]+)");
  std::vector<std::string> numbers;
  for (std::sregex_iterator a(svg.begin(), svg.end(), attribute), end; a != end; ++a) {
    const std::string value = (*a)[1];
    for (std::sregex_iterator n(value.begin(), value.end(), number); n != end; ++n) {
      numbers.push_back(n->str());
    }
  }
  return numbers;
}

// Patches and centroids at the ends of the doubles: every coordinate written
// is a finite number, in full, near the picture (not cut short, as text of
// 1e30 pixels in a small buffer was), and the patches fall within the map.
TEST(TRangeSvgTest, ExtremeValuesGiveFiniteCoordinates) {
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kTiny = std::numeric_limits<double>::denorm_min();
  const struct {
    const char* what;
    std::vector<TPoint> patches;
    std::vector<TPoint> track;
  } cases[] = {
      {"the whole range of the doubles",
       {{-kMax, -kMax}, {kMax, kMax}, {kMax, -kMax}},
       {{0, 0}, {kMax / 2, -kMax}}},
      {"subnormal extents",
       {{1e-310, 1e-310}, {3e-310, 2e-310}, {2e-310, 3e-310}},
       {{2e-310, 2e-310}}},
      {"the smallest extent", {{0, 0}, {kTiny, kTiny}}, {{kTiny, 0}, {0, kTiny}}},
      {"a centroid far off the patches", {{0, 0}, {1, 0}, {0, 1}}, {{0.5, 0.5}, {-1e30, 0.5}}},
      {"a centroid at the end of the doubles", {{0, 0}, {1e-300, 1e-300}}, {{0, 0}, {-kMax, kMax}}},
      {"one patch at the largest double", {{kMax, -kMax}}, {{kMax, -kMax}, {kMax, -kMax}}},
      {"a narrow span of large values",
       {{1e300, 5}, {std::nextafter(1e300, kMax), 5}},
       {{1e300, 5}}},
  };
  for (const auto& c : cases) {
    TRangePicture picture = PictureOf(c.patches, c.track);
    // Ellipses about the track, one as wide as the doubles reach.
    for (const TPoint& centre : c.track) picture.Ellipses.push_back({centre, kMax, kMax / 4, 30});
    picture.Ellipses[0].Major = 1e-300;
    picture.Areas[0] = kMax;
    picture.Totals.back() = -kMax;
    const std::string svg = TRangeSvg::Draw(picture);
    const std::vector<std::string> numbers = PlacingNumbers(svg);
    ASSERT_GT(numbers.size(), 50u) << c.what;
    for (const std::string& text : numbers) {
      char* end = nullptr;
      const double value = std::strtod(text.c_str(), &end);
      EXPECT_EQ(*end, '\0') << c.what << ": " << text;
      EXPECT_TRUE(std::isfinite(value)) << c.what << ": " << text;
      EXPECT_LT(std::fabs(value - 600), 800) << c.what << ": " << text;
    }
    // The patches' dots: "M<x> <y>h0" each.
    const std::size_t patches = svg.find("class=\"patches\" d=\"");
    ASSERT_NE(patches, std::string::npos);
    const std::string dots = svg.substr(patches, svg.find('>', patches) - patches);
    static const std::regex dot(R"(M([^ ]+) ([^h]+)h0)");
    std::size_t count = 0;
    for (std::sregex_iterator d(dots.begin(), dots.end(), dot), end; d != end; ++d, ++count) {
      EXPECT_GE(std::stod((*d)[1]), 80) << c.what;
      EXPECT_LE(std::stod((*d)[1]), 660) << c.what;
      EXPECT_GE(std::stod((*d)[2]), 60) << c.what;
      EXPECT_LE(std::stod((*d)[2]), 560) << c.what;
    }
    EXPECT_EQ(count, c.patches.size()) << c.what;
  }
}

// A line to a centroid far off the map keeps its direction up to the
// frame's surroundings, where it is cut: here level, at the height of the
// other point.
TEST(TRangeSvgTest, LineToAFarPointIsCutAlongIt) {
  const std::string svg =
      TRangeSvg::Draw(PictureOf({{0, 0}, {1, 0}, {0, 1}}, {{0.5, 0.5}, {-1e30, 0.5}}));
  const std::size_t track = svg.find("class=\"track\" d=\"");
  ASSERT_NE(track, std::string::npos);
  const std::vector<std::string> numbers =
      PlacingNumbers(svg.substr(track - 1, svg.find('>', track) - track));
  ASSERT_EQ(numbers.size(), 4u) << svg.substr(track, 200);
  EXPECT_EQ(numbers[1], numbers[3]);
  // Beyond the map's left edge, near it.
  EXPECT_LT(std::stod(numbers[2]), 80);
  EXPECT_GT(std::stod(numbers[2]), -1000);
}

// The tick labels of the year axes of the charts, in order.
std::vector<std::string> YearTicks(const std::string& svg) {
  static const std::regex tick(R"re(y="(?:269|529)\.00" text-anchor="middle">([^<]*)<)re");
  std::vector<std::string> labels;
  for (std::sregex_iterator t(svg.begin(), svg.end(), tick), end; t != end; ++t) {
    labels.push_back((*t)[1]);
  }
  return labels;
}

// One year shows in each chart as a dot, two years as a line; the year
// axes are marked at whole years only.
TEST(TRangeSvgTest, ChartsOfOneOrTwoYears) {
  const std::string one = TRangeSvg::Draw(PictureOf({{0, 0}, {1, 1}}, {{0.5, 0.5}}));
  EXPECT_EQ(Count(one, "class=\"area-line-point\""), 1u);
  EXPECT_EQ(Count(one, "class=\"total-line-point\""), 1u);
  EXPECT_EQ(YearTicks(one),
            (std::vector<std::string>{"1999", "2000", "2001", "1999", "2000", "2001"}));
  const std::string two = TRangeSvg::Draw(PictureOf({{0, 0}, {1, 1}}, {{0.5, 0.5}, {0, 0}}));
  EXPECT_EQ(Count(two, "class=\"area-line-point\""), 0u);
  EXPECT_NE(two.find("class=\"area-line\" d=\" M810.00 "), std::string::npos);
  EXPECT_EQ(YearTicks(two), (std::vector<std::string>{"2000", "2001", "2000", "2001"}));
  const std::string three =
      TRangeSvg::Draw(PictureOf({{0, 0}, {1, 1}}, {{0.5, 0.5}, {0, 0}, {1, 1}}));
  EXPECT_EQ(YearTicks(three),
            (std::vector<std::string>{"2000", "2001", "2002", "2000", "2001", "2002"}));
}

// The year labels of the colour bar, in order.
std::vector<std::string> ColourBarTicks(const std::string& svg) {
  static const std::regex tick(R"re(<text x="[0-9.]+" y="652\.00">([^<]*)<)re");
  std::vector<std::string> labels;
  for (std::sregex_iterator t(svg.begin(), svg.end(), tick), end; t != end; ++t) {
    labels.push_back((*t)[1]);
  }
  return labels;
}

// The ticks of every year axis end at the last year, where round ticks stop
// short of it: in place of the last round one when they would meet.
TEST(TRangeSvgTest, YearTicksReachTheLastYear) {
  const struct {
    std::size_t years;
    std::vector<std::string> ticks;
  } cases[] = {
      {150, {"2000", "2050", "2100", "2149"}},
      {13, {"2000", "2002", "2004", "2006", "2008", "2010", "2012"}},
      {12, {"2000", "2002", "2004", "2006", "2008", "2011"}},
  };
  for (const auto& c : cases) {
    const std::string svg =
        TRangeSvg::Draw(PictureOf({{0, 0}, {1, 1}}, std::vector<TPoint>(c.years, {0.5, 0.5})));
    std::vector<std::string> both = c.ticks;
    both.insert(both.end(), c.ticks.begin(), c.ticks.end());
    EXPECT_EQ(YearTicks(svg), both) << c.years;
    EXPECT_EQ(ColourBarTicks(svg), c.ticks) << c.years;
  }
}

// The legend names every symbol, the last year's occupied patches, each
// edge in its words, the smoothing and the units; the map's axes and the
// area chart say the units too.
TEST(TRangeSvgTest, LegendAndUnitsTellWhatIsDrawn) {
  TRangePicture picture = PictureOf({{0, 0}, {1, 1}, {0, 1}}, {{0.5, 0.5}, {0, 0}, {1, 1}});
  picture.OccupiedLastYear = {{1, 1}};
  const std::string plain = TRangeSvg::Draw(picture);
  for (const char* words :
       {">patch<", ">patch occupied in 2002<", ">MCP (hull) of a year, outlined in the year",
        ">weighted centroid by year; its first and last year written<",
        ">weighted centroid of the western 50 % (X low) edge<",
        ">lengths in coordinate units, areas in square coordinate units<", ">x (coordinate units)<",
        ">y (coordinate units)<", ">MCP area over the years (square coordinate units)<"}) {
    EXPECT_EQ(Count(plain, words), 1u) << words;
  }
  EXPECT_EQ(Count(plain, "smoothed"), 0u);
  EXPECT_EQ(Count(plain, "class=\"occupied-patches\" d=\"M"), 1u);
  // The edge's track is labelled with its words, not its column's name.
  EXPECT_EQ(Count(plain, ">western 50 % (X low)</text>"), 1u);
  EXPECT_EQ(Count(plain, ">edge_X_low_0.5<"), 0u);

  picture.Smoothing = "running median of 3 years";
  picture.LengthUnit = "km";
  picture.AreaUnit = "km²";
  const std::string km = TRangeSvg::Draw(picture);
  for (const char* words : {">centroids and edges smoothed: running median of 3 years<",
                            ">lengths in km, areas in km²<", ">x (km)<", ">y (km)<",
                            ">MCP area over the years (km²)<"}) {
    EXPECT_EQ(Count(km, words), 1u) << words;
  }
  EXPECT_EQ(Count(km, "coordinate units"), 0u);
  EXPECT_EQ(Count(km, "ellipse"), 0u);
}

// The ellipses of the drawn years, dotted in the year's colour: a polygon,
// a line where the minor axis is 0, nothing for one place or none; and a
// row of the legend.
TEST(TRangeSvgTest, EllipsesOfTheDrawnYears) {
  TRangePicture picture = PictureOf({{0, 0}, {4, 0}, {0, 4}}, {{1, 1}, {2, 2}, {1, 2}, {3, 3}});
  picture.Ellipses = {
      {{1, 1}, 2, 1, 45}, {{2, 2}, 1, 0, 90}, {{1, 2}, 0, 0, TEllipse::kMissing}, TEllipse()};
  const std::string svg = TRangeSvg::Draw(picture);
  EXPECT_EQ(Count(svg, "<polygon class=\"ellipse\" data-year=\"2000\""), 1u) << svg;
  EXPECT_EQ(Count(svg, "<polyline class=\"ellipse\" data-year=\"2001\""), 1u);
  EXPECT_EQ(Count(svg, "class=\"ellipse\""), 2u);
  EXPECT_EQ(Count(svg, ">standard deviational ellipse of a year, dotted<"), 1u);
  const std::size_t polygon = svg.find("<polygon class=\"ellipse\"");
  const std::string points = svg.substr(polygon, svg.find("/>", polygon) - polygon);
  EXPECT_EQ(Count(points, ","), static_cast<std::size_t>(TWktText::kEllipseCorners)) << points;
}

}  // namespace
}  // namespace zavoduzad
