/*
 * Checks how TCentroidTools takes a subpopulation from one edge of a patch set. SortOnOrdinate
 * orders patch names on x or y, and GetSubpopulation walks that order from one end, taking one
 * year's populations until a share of that year's total is reached. The series functions repeat
 * the walk for each year and take centroids. Small hand-built sets pin each rule of the sort and
 * the walk, and a reference selection sort checks ties and NaN keys. Random sets require the
 * yearly series to equal the centroids of the subpopulation built year by year, bit for bit.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "TestPoints.h"
#include "analysis/TCentroidTools.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

using Names = std::vector<std::string>;
using Populations = std::map<std::string, double>;

constexpr int32_t kYear = 2000;
// A NaN population in AlongX marks a patch that lacks kYear.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Patches p0, p1, ... at x = 0, 1, ... (y = 10 - x), holding the given
// populations in kYear; a NaN population means the patch lacks the year.
TPatches AlongX(const std::vector<double>& populations) {
  TPatches patches;
  for (std::size_t i = 0; i < populations.size(); ++i) {
    TPatch patch(std::string("p").append(std::to_string(i)), "tag", static_cast<double>(i),
                 10.0 - i);
    // Every patch also holds kYear - 1. PopulationsOf expects only kYear in each clone, so this
    // extra year checks that the walk copies just the year it analyses.
    patch.SetYear(kYear - 1, 1);
    if (!std::isnan(populations[i])) patch.SetYear(kYear, populations[i]);
    patches.AddPatch(std::move(patch));
  }
  return patches;
}

Populations PopulationsOf(const TPatches& subpopulation) {
  Populations result;
  for (const auto& [name, patch] : subpopulation.Patches()) {
    // A clone must carry exactly the analysed year, with its population after any cut.
    EXPECT_EQ(patch.GetYearList(), std::vector<int32_t>{kYear}) << name;
    result[name] = patch.GetYear(kYear);
  }
  return result;
}

// The selection sort as the ordinate order is defined, on its own.
Names ReferenceSelectionSort(Names names, std::vector<double> keys) {
  // Comparisons are strict, so among equal keys the first one found stays the minimum. NaN
  // compares false both ways, so it is never picked but stays where it is when it starts position
  // i. The swap moves the displaced name to where the minimum was, so the sort is not stable.
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    std::size_t minimum = i;
    for (std::size_t j = i + 1; j < keys.size(); ++j) {
      if (keys[j] < keys[minimum]) minimum = j;
    }
    std::swap(keys[i], keys[minimum]);
    std::swap(names[i], names[minimum]);
  }
  return names;
}

// Compares bit patterns, so 0 and -0 differ and two identical NaNs count as equal, which == would
// not do.
bool SameBits(const TPoint& a, const TPoint& b) {
  return std::bit_cast<uint64_t>(a.X) == std::bit_cast<uint64_t>(b.X) &&
         std::bit_cast<uint64_t>(a.Y) == std::bit_cast<uint64_t>(b.Y);
}

TEST(SubpopulationsTest, SortOnOrdinateSelectsByAxisCharacter) {
  TPatches patches;
  patches.AddPatch(TPatch("A", "", 1, 0));
  patches.AddPatch(TPatch("B", "", 1, 2));
  patches.AddPatch(TPatch("C", "", 0, 1));
  struct Case {
    char axis;
    Names order;
  } cases[] = {{'X', {"C", "B", "A"}},  // the exchange carries A behind B
               {'x', {"A", "C", "B"}},  // every character but 'X' orders on y
               {'Y', {"A", "C", "B"}}};
  for (const Case& c : cases) {
    EXPECT_EQ(TCentroidTools::SortOnOrdinate(patches, c.axis), c.order) << c.axis;
  }
  EXPECT_TRUE(TCentroidTools::SortOnOrdinate(TPatches(), 'X').empty());
}

TEST(SubpopulationsTest, SortOnOrdinateMatchesSelectionSortOnTiesAndNaN) {
  // Few distinct keys, -0 beside 0, and NaN keys, which are never taken as
  // a minimum but stay in place when a position starts with one.
  const double keyChoices[] = {0, -0.0, 1, 2, -3, kNaN};
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(keyChoices) - 1);
  // Names n100 to n140 all have three digits, so their name order is their numeric and insertion
  // order.
  for (std::size_t count = 0; count <= 40; ++count) {
    for (int round = 0; round < 5; ++round) {
      TPatches patches;
      Names names;
      std::vector<double> keys;
      for (std::size_t i = 0; i < count; ++i) {
        names.push_back(
            std::string("n").append(std::to_string(100 + i)));  // name order is insertion order
        keys.push_back(keyChoices[pick(random)]);
        patches.AddPatch(TPatch(names.back(), "", keys.back(), 0));
      }
      // The stress mixes -0 with 0, which tie under <, and NaN keys, which show where a NaN stays.
      EXPECT_EQ(TCentroidTools::SortOnOrdinate(patches, 'X'), ReferenceSelectionSort(names, keys))
          << count << "/" << round;
    }
  }
}

TEST(SubpopulationsTest, WalkTakesOneEndUpToTheShare) {
  const Names order = {"p0", "p1", "p2", "p3"};
  struct Case {
    const char* what;
    std::vector<double> populations;
    double share;
    bool fromFirst;
    Populations expected;
  } cases[] = {
      {"from first", {10, 10, 10}, 0.5, true, {{"p0", 10}, {"p1", 5}}},
      {"from last", {10, 10, 10}, 0.5, false, {{"p2", 10}, {"p1", 5}}},
      {"stops when reached", {10, 20, 0}, 1, true, {{"p0", 10}, {"p1", 20}}},
      {"share above 1", {10, 20, 0, kNaN}, 2, true, {{"p0", 10}, {"p1", 20}, {"p2", 0}}},
      {"lacking patch skipped", {10, kNaN, 10}, 0.75, true, {{"p0", 10}, {"p2", 5}}},
      {"non-positive met",
       {2, -1, 0, 10},
       0.5,
       true,
       {{"p0", 2}, {"p1", -1}, {"p2", 0}, {"p3", 4.5}}},
      {"share 0", {10, 10}, 0, true, {}},
      {"no population", {0, 0, 0}, 0.5, true, {}},
      {"negative total", {-4, 1}, 0.5, true, {}},
  };
  for (const Case& c : cases) {
    const TPatches patches = AlongX(c.populations);
    // Each case walks only the first names of the order, one per patch.
    const Names walked(order.begin(), order.begin() + c.populations.size());
    const TPatches subpopulation =
        TCentroidTools::GetSubpopulation(patches, walked, c.share, kYear, c.fromFirst);
    EXPECT_EQ(PopulationsOf(subpopulation), c.expected) << c.what;
  }
}

TEST(SubpopulationsTest, SubpopulationHoldsShallowClonesInANewSet) {
  TPatches patches = AlongX({10, 10, 10});
  patches.SetScale(3.5);
  const TPatches subpopulation =
      TCentroidTools::GetSubpopulation(patches, {"p2", "p1", "p0"}, 0.5, kYear, true);
  // The scale of the analysed set does not carry over: the subpopulation is a new set with scale
  // 1.
  EXPECT_EQ(subpopulation.Scale(), 1.0);
  const TPatch& clone = subpopulation.GetPatch("p1");
  EXPECT_EQ(clone.Tag(), "tag");
  EXPECT_EQ(clone.Coordinates(), (TPoint{1, 9}));
  EXPECT_EQ(patches.GetPatch("p1").GetYear(kYear), 10);  // the analysed set is untouched
}

TEST(SubpopulationsTest, WalkReadsTheOrderOnlyAsFarAsItGoes) {
  const TPatches patches = AlongX({10, 10, 10});
  for (bool fromFirst : {true, false}) {
    EXPECT_EQ(TCentroidTools::GetSubpopulation(patches, {}, 0.5, kYear, fromFirst).Size(), 0u);
  }
  const Names order = {"p0", "p1", "nowhere", "p2"};
  // With a target of 15, the walk from the front is done at p1, so it never reads "nowhere".
  EXPECT_EQ(TCentroidTools::GetSubpopulation(patches, order, 0.5, kYear, true).Size(), 2u);
  try {
    // From the back, the walk takes p2 and then meets "nowhere" before reaching 15, so it throws.
    TCentroidTools::GetSubpopulation(patches, order, 0.5, kYear, false);
    FAIL() << "no failure";
  } catch (const TZavoduzadError& error) {
    EXPECT_EQ(std::string(error.what()), "Patch does not exist");
  }
}

TEST(SubpopulationsTest, SeriesGiveTheCentroidsOfEachYearsSubpopulation) {
  TPatches patches;
  for (int i = 0; i < 3; ++i) {
    TPatch patch(std::string("p").append(std::to_string(i)), "", i, 0);
    patch.SetYear(kYear, 10);
    patch.SetYear(kYear + 1, 0);
    patches.AddPatch(std::move(patch));
  }
  struct Case {
    bool fromFirst;
    double weightedX;
    double meanX;
  } cases[] = {{true, 1.0 / 3, 0.5}, {false, 5.0 / 3, 1.5}};
  for (const Case& c : cases) {
    const TCentroids weighted =
        TCentroidTools::GetSubpopulationWeightedMeans(patches, 0.5, 'X', c.fromFirst);
    const TCentroids means = TCentroidTools::GetSubpopulationMeans(patches, 0.5, 'X', c.fromFirst);
    for (const TCentroids* series : {&weighted, &means}) {
      EXPECT_EQ(series->Label(), "");
      EXPECT_EQ(series->GetYearList(), (std::vector<int32_t>{kYear, kYear + 1}));
      EXPECT_TRUE(std::isnan(series->GetCoords(kYear + 1).X));  // total 0: nobody
    }
    EXPECT_DOUBLE_EQ(weighted.GetCoords(kYear).X, c.weightedX) << c.fromFirst;
    EXPECT_DOUBLE_EQ(means.GetCoords(kYear).X, c.meanX) << c.fromFirst;
  }
  EXPECT_EQ(TCentroidTools::GetSubpopulationWeightedMeans(TPatches(), 0.5, 'X', true).Size(), 0u);
  EXPECT_EQ(TCentroidTools::GetSubpopulationMeans(TPatches(), 0.5, 'X', false).Size(), 0u);
}

// A set whose name order differs from every ordinate order, with populations
// of many magnitudes, zeros, negatives and missing years, so that summing in
// any order but the subpopulation set's name order shows in the last bits.
TPatches RandomPatches(std::mt19937& random) {
  std::uniform_real_distribution<double> coordinate(-1000, 1000);
  std::uniform_real_distribution<double> exponent(-3, 6);
  std::uniform_int_distribution<int> kind(0, 9);
  TPatches patches;
  // With 60 names drawn from 100000 values, name order seldom matches any coordinate order. Kind 0
  // leaves a year out, 1 gives zero, 2 gives a negative, and the rest give a positive magnitude
  // from 10^-3 to 10^6.
  for (int i = 0; i < 60; ++i) {
    TPatch patch("patch" + std::to_string(random() % 100000), "", coordinate(random),
                 coordinate(random));
    for (int32_t year = 1990; year < 2000; ++year) {
      const int k = kind(random);
      if (k == 0) continue;
      const double magnitude = std::pow(10.0, exponent(random));
      patch.SetYear(year, k == 1 ? 0.0 : k == 2 ? -magnitude / 10 : magnitude);
    }
    patches.AddPatch(std::move(patch));
  }
  return patches;
}

TEST(SubpopulationsTest, SeriesMatchTheCentroidsOfTheBuiltSubpopulationBitForBit) {
  std::mt19937 random(11);
  for (int round = 0; round < 4; ++round) {
    const TPatches patches = RandomPatches(random);
    for (char axis : {'X', 'Y'}) {
      for (bool fromFirst : {true, false}) {
        // A share of 1.5 exceeds every total, so it covers taking every patch that holds the year.
        for (double share : {0.3, 0.5, 1.0, 1.5}) {
          const Names order = TCentroidTools::SortOnOrdinate(patches, axis);
          const TCentroids weighted =
              TCentroidTools::GetSubpopulationWeightedMeans(patches, share, axis, fromFirst);
          const TCentroids means =
              TCentroidTools::GetSubpopulationMeans(patches, share, axis, fromFirst);
          ASSERT_EQ(weighted.GetYearList(), TCentroidTools::MakeYearList(patches));
          ASSERT_EQ(means.GetYearList(), TCentroidTools::MakeYearList(patches));
          // Each year the expected centroid comes from an explicitly built subpopulation, so the
          // series must do the same sums in the same order.
          for (int32_t year : weighted.GetYearList()) {
            const TPatches subpopulation =
                TCentroidTools::GetSubpopulation(patches, order, share, year, fromFirst);
            const TPoint expectedWeighted = TCentroidTools::WeightedMeans(subpopulation, year);
            const TPoint expectedMeans = TCentroidTools::Means(subpopulation, year);
            EXPECT_TRUE(SameBits(weighted.GetCoords(year), expectedWeighted)) << year;
            EXPECT_TRUE(SameBits(means.GetCoords(year), expectedMeans)) << year;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zavoduzad
