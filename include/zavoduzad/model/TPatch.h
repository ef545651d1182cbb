#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/TPoint.h"

namespace zavoduzad {

// One population value of a patch: the year and the population in it.
struct TYearPopulation {
  int32_t Year;
  double Population;
};

// A habitat patch: its name, a free tag, its position and its population per
// year. The populations live in one vector sorted by year, so a patch filled
// in year order costs one append per value and 16 bytes per stored year.
class TPatch {
 public:
  // Bounds reported by a patch that holds no year.
  static constexpr int32_t kNoFirstYear = 99999999;
  static constexpr int32_t kNoLastYear = 0;

  TPatch(std::string name, std::string tag, double x, double y);

  const std::string& Name() const { return name_; }
  const std::string& Tag() const { return tag_; }
  const TPoint& Coordinates() const { return coordinates_; }

  // Every stored year with its population, ascending by year, each year once.
  const std::vector<TYearPopulation>& Populations() const { return populations_; }

  // The smallest and largest stored year; kNoFirstYear and kNoLastYear for a
  // patch without years (so FirstYear() > LastYear() tells it has none).
  int32_t FirstYear() const;
  int32_t LastYear() const;

  bool HasYear(int32_t year) const;
  std::vector<int32_t> GetYearList() const;

  // Stores `population` under `year`, replacing a value stored there.
  void SetYear(int32_t year, double population);

  // The population stored under `year`; throws "Year does not exist" if none.
  double GetYear(int32_t year) const;

  // Stores every year of this patch into `target` through its SetYear; the
  // target keeps its name, tag, position and the years this patch lacks.
  void DeepClone(TPatch& target) const;

  // A copy without populations.
  TPatch ShallowClone() const;

  // A full copy.
  TPatch Clone() const;

  // Makes room for `count` more years, so that filling them allocates once.
  void ReserveYears(std::size_t count);

 private:
  std::vector<TYearPopulation>::const_iterator Find(int32_t year) const;

  std::string name_;
  std::string tag_;
  std::vector<TYearPopulation> populations_;
  TPoint coordinates_;
};

}  // namespace zavoduzad
