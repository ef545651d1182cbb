#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/TNameList.h"
#include "model/TPoint.h"
#include "model/TPopulationRows.h"

namespace zavoduzad {

// What one read of an MP file holds, kept compactly: the distinct patches by
// slot (the order in which their names first appear), each with its name and
// position, the scale, and each patch's populations in the fewest bytes that
// hold them exactly (TPopulationRows). Every analysis of the engine
// (TRunTools) runs on it; none needs a patch set, which takes 16 bytes a
// value.
//
// A patch holds either every year of the run or none (no population block):
// the year span is FirstYear() to FirstYear() + YearCount() - 1 when any patch
// holds years, and empty otherwise, as TCentroidTools::MakeYearList gives it
// for the patch set of the same file.
//
// A run read for its occupancy only (TRun::TContent::kOccupancy) keeps one
// bit a value: it gives the yearly areas, but no population.
class TRun {
 public:
  enum class TContent { kPopulations, kOccupancy };

  TRun() = default;

  // Patches `names` (distinct) at `positions`, by slot; `rows` has one row
  // per slot, each as long as the run has years from `firstYear` on. `scale`
  // is that of the file's scale line, nothing for a file without one.
  TRun(TNameList names, std::vector<TPoint> positions, std::optional<double> scale,
       int32_t firstYear, TPopulationRows rows);
  TRun(const std::vector<std::string>& names, std::vector<TPoint> positions,
       std::optional<double> scale, int32_t firstYear, TPopulationRows rows);

  std::size_t PatchCount() const { return names_.Size(); }
  std::string_view Name(std::size_t slot) const { return names_[slot]; }
  const TPoint& Position(std::size_t slot) const { return positions_[slot]; }
  // The length of one coordinate cell in km, from the file's scale line
  // ("Cell size 2.5 km"); 1.0 without one, as for a patch set.
  double Scale() const { return scale_.value_or(1.0); }
  // Whether the file has a scale line.
  bool HasScale() const { return scale_.has_value(); }

  // Every slot, in byte-wise order of the names: the order in which the
  // library walks a patch set.
  const std::vector<std::size_t>& SlotsByName() const { return slotsByName_; }

  // The year span.
  int32_t FirstYear() const { return firstYear_; }
  std::size_t YearCount() const { return yearCount_; }
  std::vector<int32_t> Years() const;

  // Whether the patch in `slot` holds the years of the span.
  bool HoldsYears(std::size_t slot) const { return yearCount_ > 0 && rows_.Has(slot); }

  // Whether the run gives its populations back (it was not read for its
  // occupancy only, or holds no year).
  bool KeepsPopulations() const;

  // The population of the patch in `slot`, which HoldsYears(), in the year at
  // `yearIndex` of the span. Needs KeepsPopulations().
  double Population(std::size_t slot, std::size_t yearIndex) const {
    return rows_.Value(slot, yearIndex);
  }

  // Writes the populations of `slot`, which HoldsYears(), in the years at
  // `first` to `first + count - 1` of the span to out[0] ... out[count - 1].
  // Needs KeepsPopulations().
  void LoadPopulations(std::size_t slot, std::size_t first, std::size_t count, double* out) const {
    rows_.Load(slot, first, count, out);
  }

  // The population that a patch must exceed to count as occupied: 0 unless
  // WithOccupiedAbove set another.
  double OccupiedAbove() const { return occupiedAbove_; }

  // Whether a patch with `population` counts as occupied: the one rule of
  // every measure that counts or encloses occupied patches (areas, counts,
  // unweighted centroids). NaN is never occupied.
  bool IsOccupied(double population) const { return population > occupiedAbove_; }

  // Calls mark(yearIndex, occupied) for every year index from `first` to
  // `first + count - 1`, ascending, `occupied` saying whether the patch in
  // `slot` is occupied then (IsOccupied; TPopulationRows::ForEachOccupancy).
  template <typename Mark>
  void ForEachYearOccupancy(std::size_t slot, std::size_t first, std::size_t count,
                            Mark mark) const {
    OccupancyRows().ForEachOccupancy(slot, first, count, mark);
  }

  // Calls visit(yearIndex) for every year index from `first` to
  // `first + count - 1` in which the patch in `slot` is occupied
  // (IsOccupied), ascending.
  template <typename Visit>
  void ForEachOccupiedYear(std::size_t slot, std::size_t first, std::size_t count,
                           Visit visit) const {
    OccupancyRows().ForEachOccupied(slot, first, count, visit);
  }

  // The run whose patches count as occupied only with a population above
  // `threshold` (finite, at least 0) rather than above 0; the populations
  // themselves stay. A threshold above 0 keeps one more bit a value, which
  // the yearly areas read instead of the values; 0 costs nothing. Throws for
  // a threshold above 0 on a run read for its occupancy only.
  static TRun WithOccupiedAbove(TRun run, double threshold);

  // The run of the patches in `slots` (distinct, ascending) only; `run`
  // gives its memory up to it.
  static TRun Select(TRun run, const std::vector<std::size_t>& slots);

  // The run with every position multiplied by Scale(): coordinates in km
  // where they count cells of the scale line's size. Every length measured
  // on it comes out in km and every area in km².
  static TRun InScaleUnits(TRun run);

 private:
  // The run of the given parts whose slots by name are known already.
  TRun(TNameList names, std::vector<TPoint> positions, std::vector<std::size_t> slotsByName,
       std::optional<double> scale, int32_t firstYear, TPopulationRows rows);

  TNameList names_;
  std::vector<TPoint> positions_;
  std::vector<std::size_t> slotsByName_;
  std::optional<double> scale_;
  int32_t firstYear_ = 0;
  std::size_t yearCount_ = 0;
  // The rows that say which values are occupied: those of the threshold
  // when there is one above 0, else the populations themselves.
  const TPopulationRows& OccupancyRows() const {
    return occupiedAbove_ > 0 ? thresholdOccupancy_ : rows_;
  }

  TPopulationRows rows_;
  double occupiedAbove_ = 0;
  TPopulationRows
      thresholdOccupancy_;  // with occupiedAbove_ above 0: whether each value exceeds it
};

}  // namespace zavoduzad
