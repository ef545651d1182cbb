#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/TPoint.h"

namespace zavoduzad {

// A labelled series of at most one point per year, such as yearly centroids
// or the shifts between them. Years need not be consecutive.
class TCentroids {
 public:
  explicit TCentroids(std::string label = "") : label_(std::move(label)) {}

  const std::string& Label() const { return label_; }
  const std::map<int32_t, TPoint>& Points() const { return points_; }
  std::size_t Size() const { return points_.size(); }

  bool YearExists(int32_t year) const { return points_.contains(year); }

  // Every year with a point, ascending.
  std::vector<int32_t> GetYearList() const;

  // A copy of the point of `year`; throws "Year does not exist." if none.
  TPoint GetCoords(int32_t year) const;

  // Stores `point` under `year`, replacing a point stored there.
  void SetCoords(int32_t year, TPoint point) { points_.insert_or_assign(year, point); }

 private:
  std::map<int32_t, TPoint> points_;
  std::string label_;
};

}  // namespace zavoduzad
