#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/TPatch.h"
#include "model/TPoint.h"

namespace zavoduzad {

// The patch set of one MP file: every patch under its name, plus the file's
// scale. Names are ordered byte-wise (unsigned), and every walk over the set
// runs in that order.
class TPatches {
 public:
  using TPatchMap = std::map<std::string, TPatch, std::less<>>;

  double Scale() const { return scale_; }
  void SetScale(double scale) { scale_ = scale; }

  // The patches in name order, for walks that need no copy of the names.
  const TPatchMap& Patches() const { return patches_; }
  std::size_t Size() const { return patches_.size(); }
  bool Empty() const { return patches_.empty(); }

  // Stores the patch under its name; a patch already stored there is replaced.
  void AddPatch(TPatch patch);

  // The patch stored under `name`; throws "Patch does not exist" if none.
  const TPatch& GetPatch(std::string_view name) const;
  TPatch& GetPatch(std::string_view name);

  bool PatchExists(std::string_view name) const;

  // Every name, in name order.
  std::vector<std::string> GetNames() const;

  // The population of `year` of every patch, in name order; throws
  // "Year does not exist" if any patch lacks the year.
  std::vector<double> GetPatchSizes(int32_t year) const;

  // The position of every patch, in name order.
  std::vector<TPoint> GetCoordinates() const;

 private:
  TPatchMap patches_;
  double scale_ = 1.0;
};

}  // namespace zavoduzad
