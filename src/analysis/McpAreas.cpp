#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "analysis/TCentroidTools.h"
#include "geometry/TPointTools.h"

namespace zavoduzad {

namespace {

double AreaOfHull(const std::vector<TPoint>& hull) {
  return hull.empty() ? 0.0 : TPointTools::FindConvexPolygonArea(hull);
}

// A patch as the yearly scan sees it: its position, its rank in name order
// (which decides the hull's start point among equally low points) and a
// cursor into its populations, which the scan walks forward year by year.
struct TSite {
  TPoint Position;
  std::size_t NameRank;
  const TYearPopulation* Next;
  const TYearPopulation* End;
};

bool SiteBefore(const TSite& a, const TSite& b) {
  return a.Position.X < b.Position.X ||
         (a.Position.X == b.Position.X && a.Position.Y < b.Position.Y);
}

// Occupancy bits of a block of consecutive years: one row of bits per year,
// bit j of a row set when the site at sorted position j is occupied.
constexpr std::size_t kBitsPerWord = 64;
constexpr std::size_t kBlockWordBudget = std::size_t{1} << 20;  // 8 MiB of bits at most

}  // namespace

double TCentroidTools::Hullroll(const TPatches& patches, int32_t year) {
  return AreaOfHull(TPointTools::FindConvexHull(GetNonzeroPoints(patches, year)));
}

// Same result as Hullroll year by year. The patches are sorted by position
// once; each year's occupied patches are then gathered in that order from a
// bit row, so that the hull of a year costs time linear in its points.
std::vector<double> TCentroidTools::Zavoduzad(const TPatches& patches) {
  const std::vector<int32_t> years = MakeYearList(patches);
  std::vector<double> areas;
  if (years.empty()) return areas;
  areas.reserve(years.size());

  std::vector<TSite> sites;
  sites.reserve(patches.Size());
  std::size_t nameRank = 0;
  for (const auto& [name, patch] : patches.Patches()) {
    const std::vector<TYearPopulation>& populations = patch.Populations();
    const TPoint& position = patch.Coordinates();
    // A patch without a position cannot be part of a hull (as in FindConvexHull).
    if (!std::isnan(position.X) && !std::isnan(position.Y)) {
      sites.push_back(
          {position, nameRank, populations.data(), populations.data() + populations.size()});
    }
    ++nameRank;
  }
  std::stable_sort(sites.begin(), sites.end(), SiteBefore);

  const std::size_t wordsPerYear = (sites.size() + kBitsPerWord - 1) / kBitsPerWord;
  const std::size_t blockYears = std::max<std::size_t>(1, kBlockWordBudget / wordsPerYear);
  std::vector<uint64_t> bits;
  std::vector<TPoint> occupied;
  occupied.reserve(sites.size());

  for (std::size_t blockStart = 0; blockStart < years.size(); blockStart += blockYears) {
    const std::size_t blockSize = std::min(blockYears, years.size() - blockStart);
    const int64_t blockFirstYear = years[blockStart];
    const int64_t blockLastYear = blockFirstYear + static_cast<int64_t>(blockSize) - 1;
    bits.assign(blockSize * wordsPerYear, 0);
    for (std::size_t j = 0; j < sites.size(); ++j) {
      TSite& site = sites[j];
      for (; site.Next != site.End && site.Next->Year <= blockLastYear; ++site.Next) {
        if (site.Next->Population > 0) {
          const std::size_t row = static_cast<std::size_t>(site.Next->Year - blockFirstYear);
          bits[row * wordsPerYear + j / kBitsPerWord] |= uint64_t{1} << (j % kBitsPerWord);
        }
      }
    }
    for (std::size_t row = 0; row < blockSize; ++row) {
      occupied.clear();
      const TSite* start = nullptr;
      const uint64_t* rowBits = bits.data() + row * wordsPerYear;
      for (std::size_t w = 0; w < wordsPerYear; ++w) {
        for (uint64_t word = rowBits[w]; word != 0; word &= word - 1) {
          const TSite& site = sites[w * kBitsPerWord + std::countr_zero(word)];
          occupied.push_back(site.Position);
          if (start == nullptr || site.Position.Y < start->Position.Y ||
              (site.Position.Y == start->Position.Y && site.NameRank < start->NameRank)) {
            start = &site;
          }
        }
      }
      areas.push_back(start == nullptr ? 0.0
                                       : AreaOfHull(TPointTools::FindConvexHullOfSorted(
                                             occupied, start->Position)));
    }
  }
  return areas;
}

}  // namespace zavoduzad
