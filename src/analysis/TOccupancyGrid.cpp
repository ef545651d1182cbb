#include "analysis/TOccupancyGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "geometry/TPointTools.h"

namespace zavoduzad {

namespace {

// Whether `site` is a better start point for the hull than `start` (none
// yet: nullptr): lower, or as low and earlier in name order.
bool StartsBefore(const TOccupancyGrid::TSite& site, const TOccupancyGrid::TSite* start) {
  return start == nullptr || site.Position.Y < start->Position.Y ||
         (site.Position.Y == start->Position.Y && site.NameRank < start->NameRank);
}

}  // namespace

TOccupancyGrid::TOccupancyGrid(const std::vector<TSite>& sites, std::size_t years)
    : positionOf_(sites.size(), kNoPosition) {
  // Sorted by position, equal positions in the caller's order: each site's
  // position travels with its number, so that the sort compares without a
  // look elsewhere.
  struct TPlaced {
    TPoint Position;
    std::size_t Site;
  };
  std::vector<TPlaced> order;
  order.reserve(sites.size());
  for (std::size_t i = 0; i < sites.size(); ++i) {
    const TPoint& p = sites[i].Position;
    if (!std::isnan(p.X) && !std::isnan(p.Y)) order.push_back({p, i});
  }
  std::sort(order.begin(), order.end(), [](const TPlaced& a, const TPlaced& b) {
    if (a.Position.X != b.Position.X) return a.Position.X < b.Position.X;
    if (a.Position.Y != b.Position.Y) return a.Position.Y < b.Position.Y;
    return a.Site < b.Site;
  });
  sorted_.reserve(order.size());
  for (const TPlaced& placed : order) {
    positionOf_[placed.Site] = sorted_.size();
    sorted_.push_back(sites[placed.Site]);
  }
  wordsPerYear_ = (sorted_.size() + kBitsPerWord - 1) / kBitsPerWord;
  Reset(years);
}

void TOccupancyGrid::Reset(std::size_t years) {
  years_ = years;
  bits_.assign(years * wordsPerYear_, 0);
}

double TOccupancyGrid::Area(std::size_t year) {
  const std::vector<TPoint> hull = Hull(year);
  return hull.empty() ? 0.0 : TPointTools::FindConvexPolygonArea(hull);
}

std::vector<TPoint> TOccupancyGrid::Hull(std::size_t year) {
  occupied_.clear();
  // The start point is the lowest occupied position, the first in name order
  // among equally low ones: the point that FindConvexHull starts from.
  const TSite* start = nullptr;
  ForEachOccupied(year, [&](const TSite& site) {
    occupied_.push_back(site.Position);
    if (StartsBefore(site, start)) start = &site;
  });
  if (start == nullptr) return {};
  return TPointTools::FindConvexHullOfSorted(occupied_, start->Position, hullScratch_);
}

std::vector<TPoint> TOccupancyGrid::HullOfSorted(const std::vector<TSite>& sites,
                                                 THullScratch& scratch) {
  std::vector<TPoint> positions;
  positions.reserve(sites.size());
  const TSite* start = nullptr;
  for (const TSite& site : sites) {
    positions.push_back(site.Position);
    if (StartsBefore(site, start)) start = &site;
  }
  if (start == nullptr) return {};
  return TPointTools::FindConvexHullOfSorted(positions, start->Position, scratch);
}

}  // namespace zavoduzad
