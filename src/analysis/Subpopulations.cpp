/*
 * Finds, for each year, the centroid of the share of a population lying first (or last) along the
 * X or Y axis. RanksOnOrdinate ranks patches by one coordinate, and SortOnOrdinate turns those
 * ranks into names. GetSubpopulation walks a given name order for one year and clones the walked
 * members into a new patch set. The two Means methods do all years in one pass instead: a
 * TAscendingYearReader reads populations year by year, SumsOverSpan gives each year's total, and
 * one scratch buffer is reused across the years.
 */
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/PatchSetSums.h"
#include "analysis/SubpopulationWalk.h"
#include "analysis/TCentroidTools.h"

namespace zavoduzad {

namespace {

// The name ranks of the patches in the order of SortOnOrdinate.
std::vector<std::size_t> RanksOnOrdinate(const TPatches& patches, char axis) {
  std::vector<double> keys;
  keys.reserve(patches.Size());
  // A rank is a place in Patches() iteration order, so patchByRank and nameByRank below must be
  // filled in this same order for the ranks to name the right patches.
  for (const auto& [name, patch] : patches.Patches()) {
    keys.push_back(axis == 'X' ? patch.Coordinates().X : patch.Coordinates().Y);
  }
  return SortRanksOnOrdinate(std::move(keys));
}

// Reads the populations of year after year, the years asked in ascending
// order: each patch's years are passed over once in all, instead of being
// searched again every year.
class TAscendingYearReader {
 public:
  explicit TAscendingYearReader(const std::vector<const TPatch*>& patches)
      : patches_(patches), next_(patches.size(), 0) {}

  std::optional<double> PopulationOf(std::size_t patch, int32_t year) {
    const std::vector<TYearPopulation>& entries = patches_[patch]->Populations();
    // next is a reference into next_, so it keeps its place from call to call. A patch's entries
    // are read as sorted by year, and years must be asked in ascending order. With entries for
    // 2000 and 2002, asking for 2001 stops at 2002 and returns nothing, and asking for 2002 then
    // finds it at once.
    std::size_t& next = next_[patch];
    while (next < entries.size() && entries[next].Year < year) ++next;
    if (next < entries.size() && entries[next].Year == year) return entries[next].Population;
    return std::nullopt;
  }

 private:
  // Only a reference is kept, so the vector passed in must outlive the reader.
  const std::vector<const TPatch*>& patches_;
  std::vector<std::size_t> next_;
};

// The centroid of every year's subpopulation along the ordinate order. Works
// on the members of each year rather than on cloned patch sets, summed as the
// subpopulation set would sum them (SubpopulationCentroid).
TCentroids SubpopulationCentroids(const TPatches& patches, double share, char axis, bool fromFirst,
                                  bool weighted) {
  std::vector<const TPatch*> patchByRank;
  patchByRank.reserve(patches.Size());
  for (const auto& [name, patch] : patches.Patches()) patchByRank.push_back(&patch);
  const std::vector<std::size_t> rankAt = RanksOnOrdinate(patches, axis);
  const std::vector<int32_t> years = TCentroidTools::MakeYearList(patches);
  // sums[i] is read for years[i], one entry per year of the span.
  const std::vector<TCentroidSums> sums = SumsOverSpan(patches, years);
  TAscendingYearReader reader(patchByRank);
  auto positionAt = [&](std::size_t rank) { return patchByRank[rank]->Coordinates(); };

  TCentroids centroids;
  TWalkScratch scratch;
  for (std::size_t i = 0; i < years.size(); ++i) {
    // Built anew each year, so the reader is asked years[i] only in ascending order.
    auto populationAt = [&](std::size_t rank) { return reader.PopulationOf(rank, years[i]); };
    centroids.SetCoords(
        years[i], SubpopulationCentroid(rankAt, populationAt, positionAt, sums[i].Total, share,
                                        fromFirst, weighted, scratch));
  }
  return centroids;
}

}  // namespace

std::vector<std::string> TCentroidTools::SortOnOrdinate(const TPatches& patches, char axis) {
  std::vector<const std::string*> nameByRank;
  nameByRank.reserve(patches.Size());
  for (const auto& [name, patch] : patches.Patches()) nameByRank.push_back(&name);
  std::vector<std::string> names;
  names.reserve(patches.Size());
  for (std::size_t rank : RanksOnOrdinate(patches, axis)) names.push_back(*nameByRank[rank]);
  return names;
}

TPatches TCentroidTools::GetSubpopulation(const TPatches& patches,
                                          const std::vector<std::string>& order, double share,
                                          int32_t year, bool fromFirst) {
  // For example, a total of 200 and a share of 0.25 give a target of 50.
  const double target = SumPopulations(patches, year) * share;
  auto populationAt = [&](std::size_t index) -> std::optional<double> {
    const TPatch& patch = patches.GetPatch(order[index]);
    // A patch without the year gives no value, which is not the same as a population of 0.
    if (!patch.HasYear(year)) return std::nullopt;
    return patch.GetYear(year);
  };
  std::vector<TMember> members;
  WalkSubpopulation(order.size(), populationAt, target, fromFirst, members);
  TPatches subpopulation;
  for (const TMember& member : members) {
    TPatch clone = patches.GetPatch(order[member.Index]).ShallowClone();
    // The clone holds, for this year only, the population that the walk recorded for the member.
    clone.SetYear(year, member.Population);
    subpopulation.AddPatch(std::move(clone));
  }
  return subpopulation;
}

TCentroids TCentroidTools::GetSubpopulationWeightedMeans(const TPatches& patches, double share,
                                                         char axis, bool fromFirst) {
  return SubpopulationCentroids(patches, share, axis, fromFirst, true);
}

TCentroids TCentroidTools::GetSubpopulationMeans(const TPatches& patches, double share, char axis,
                                                 bool fromFirst) {
  return SubpopulationCentroids(patches, share, axis, fromFirst, false);
}

}  // namespace zavoduzad
