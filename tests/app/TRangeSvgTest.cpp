// The picture's choices that its end-to-end tests cannot see whole: which
// years get a hull, and text that XML must not take as markup.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/TRangeSvg.h"

namespace zavoduzad {
namespace {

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

TEST(TRangeSvgTest, TextIsEscaped) {
  TRangePicture picture;
  picture.Title = "a<b & \"c\"\x01.mp";
  picture.Years = {2000};
  picture.Patches = {{1, 2}};
  picture.Hulls = {{{1, 2}}};
  picture.Track = {2000, {{1, 2}}};
  picture.Edges = {{"edge<", {2000, {{1, 2}}}}};
  picture.Areas = {0};
  picture.Totals = {5};
  const std::string svg = TRangeSvg::Draw(picture);
  EXPECT_NE(svg.find("<title>a&lt;b &amp; &quot;c&quot;?.mp</title>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("data-edge=\"edge&lt;\""), std::string::npos);
  EXPECT_EQ(svg.find("a<b"), std::string::npos);
}

}  // namespace
}  // namespace zavoduzad
