#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/THullScratch.h"
#include "model/TPoint.h"

namespace zavoduzad {

// Which patches are occupied in which year of a run of years, one bit per
// patch and year, with the patches kept in order of position (X, then Y).
// A year's occupied positions then come out already sorted, so its minimum
// convex polygon costs time linear in them: one sort per file instead of one
// per year. Areas are exactly those of TPointTools::FindConvexHull on the
// occupied positions in name order.
class TOccupancyGrid {
 public:
  struct TSite {
    TPoint Position;
    std::size_t NameRank;  // the patch's place in name order; decides ties for the start point
  };

  // `sites` in the caller's numbering (site i is sites[i]); `years` rows, all
  // unoccupied. Sites with a NaN coordinate have no position and never count.
  TOccupancyGrid(const std::vector<TSite>& sites, std::size_t years);

  std::size_t Years() const { return years_; }

  // Clears every bit and sets the number of rows.
  void Reset(std::size_t years);

  void SetOccupied(std::size_t year, std::size_t site, bool occupied) {
    const std::size_t position = positionOf_[site];
    if (position == kNoPosition) return;
    uint64_t& word = bits_[year * wordsPerYear_ + position / kBitsPerWord];
    const uint64_t bit = uint64_t{1} << (position % kBitsPerWord);
    word = occupied ? (word | bit) : (word & ~bit);
  }

  // The bits of one site in every row, for a walk over the site's years.
  class TColumn {
   public:
    // Marks the site occupied in `row` when `occupied` says so, without a
    // branch on it: rows start unoccupied (Reset), and a mark only adds.
    void Mark(std::size_t row, bool occupied) {
      first_[row * stride_] |= uint64_t{occupied} << shift_;
    }

   private:
    friend class TOccupancyGrid;
    TColumn(uint64_t* first, std::size_t stride, unsigned shift)
        : first_(first), stride_(stride), shift_(shift) {}

    uint64_t* first_;  // the word of the site in row 0
    std::size_t stride_;
    unsigned shift_;
  };

  // The column of `site`; nothing for a site without a position.
  std::optional<TColumn> Column(std::size_t site) {
    const std::size_t position = positionOf_[site];
    if (position == kNoPosition) return std::nullopt;
    return TColumn(bits_.data() + position / kBitsPerWord, wordsPerYear_,
                   static_cast<unsigned>(position % kBitsPerWord));
  }

  // The area of the minimum convex polygon around the sites occupied in row
  // `year`; 0 for none, one, two or any number on one line.
  double Area(std::size_t year);

  // The corners of that polygon, as TPointTools::FindConvexHull gives them
  // for the occupied positions in name order; empty for none.
  std::vector<TPoint> Hull(std::size_t year);

  // Calls visit(site) for every site occupied in row `year`, in order of
  // position.
  template <typename Visit>
  void ForEachOccupied(std::size_t year, Visit visit) const;

  // The hull of `sites`, given in order of position, as FindConvexHull gives
  // it for their positions in name order; empty for none. `scratch` is the
  // caller's working memory, kept from hull to hull.
  static std::vector<TPoint> HullOfSorted(const std::vector<TSite>& sites, THullScratch& scratch);

  // Calls visit(grid, row, yearIndex) for each of `years` years of `sites`,
  // the row holding the occupied sites of the year at `yearIndex`. The grid
  // holds a block of years at a time, which bounds its memory for many years
  // of many sites: fill(grid, first, count) sets the occupied sites of the
  // years `first` to `first + count - 1` in the grid's rows 0 to count - 1.
  template <typename FillBlock, typename Visit>
  static void ForEachYear(const std::vector<TSite>& sites, std::size_t years, FillBlock fill,
                          Visit visit);

  // The same for the years `begin` to `end` - 1 only, on a copy of `grid`,
  // whose sites are placed already (its rows are replaced), holding at most
  // `gridWords` words of bits at a time: the years of one thread's range.
  // Rows are still filled and visited by year index, not by place in the
  // range.
  template <typename FillBlock, typename Visit>
  static void ForEachYearOfRange(TOccupancyGrid grid, std::size_t begin, std::size_t end,
                                 std::size_t gridWords, FillBlock fill, Visit visit);

  // Rows of the grid filled at a time: about 8 MB of bits at the most.
  static constexpr std::size_t kMaxGridWords = std::size_t{1} << 20;

  // The area of each of `years` years of `sites`: the yearly areas of the
  // library, whatever holds the populations. The grid holds a block of years
  // at a time, which bounds its memory for many years of many sites:
  // fill(grid, first, count) sets the occupied sites of the years `first` to
  // `first + count - 1` in the grid's rows 0 to count - 1.
  template <typename FillBlock>
  static std::vector<double> YearlyAreas(const std::vector<TSite>& sites, std::size_t years,
                                         FillBlock fill);

 private:
  static constexpr std::size_t kNoPosition = static_cast<std::size_t>(-1);
  static constexpr std::size_t kBitsPerWord = 64;

  std::vector<TSite> sorted_;            // sites by position
  std::vector<std::size_t> positionOf_;  // site number -> index in sorted_
  std::size_t wordsPerYear_ = 0;
  std::size_t years_ = 0;
  std::vector<uint64_t> bits_;
  std::vector<TPoint> occupied_;  // scratch for Hull, kept to reuse its memory
  THullScratch hullScratch_;
};

template <typename Visit>
void TOccupancyGrid::ForEachOccupied(std::size_t year, Visit visit) const {
  const uint64_t* row = bits_.data() + year * wordsPerYear_;
  for (std::size_t w = 0; w < wordsPerYear_; ++w) {
    for (uint64_t word = row[w]; word != 0; word &= word - 1) {
      visit(sorted_[w * kBitsPerWord + static_cast<std::size_t>(std::countr_zero(word))]);
    }
  }
}

template <typename FillBlock, typename Visit>
void TOccupancyGrid::ForEachYear(const std::vector<TSite>& sites, std::size_t years, FillBlock fill,
                                 Visit visit) {
  ForEachYearOfRange(TOccupancyGrid(sites, 0), 0, years, kMaxGridWords, fill, visit);
}

template <typename FillBlock, typename Visit>
void TOccupancyGrid::ForEachYearOfRange(TOccupancyGrid grid, std::size_t begin, std::size_t end,
                                        std::size_t gridWords, FillBlock fill, Visit visit) {
  const std::size_t blockYears =
      std::max<std::size_t>(1, gridWords / std::max<std::size_t>(1, grid.wordsPerYear_));
  for (std::size_t first = begin; first < end; first += blockYears) {
    const std::size_t count = std::min(blockYears, end - first);
    grid.Reset(count);
    fill(grid, first, count);
    for (std::size_t row = 0; row < count; ++row) visit(grid, row, first + row);
  }
}

template <typename FillBlock>
std::vector<double> TOccupancyGrid::YearlyAreas(const std::vector<TSite>& sites, std::size_t years,
                                                FillBlock fill) {
  std::vector<double> areas;
  areas.reserve(years);
  ForEachYear(sites, years, fill, [&](TOccupancyGrid& grid, std::size_t row, std::size_t) {
    areas.push_back(grid.Area(row));
  });
  return areas;
}

}  // namespace zavoduzad
