/*
 * A patch holds a name, a tag, coordinates and year/population entries kept sorted by year, with
 * at most one entry a year. SetYear keeps that order, and Find, HasYear and GetYear depend on it
 * for binary search. FirstYear and LastYear read the two ends of the vector and give the sentinels
 * when it is empty.
 */
#include "model/TPatch.h"

#include <algorithm>
#include <utility>

#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

bool YearBefore(const TYearPopulation& entry, int32_t year) { return entry.Year < year; }

}  // namespace

TPatch::TPatch(std::string name, std::string tag, double x, double y)
    : name_(std::move(name)), tag_(std::move(tag)), coordinates_{x, y} {}

int32_t TPatch::FirstYear() const {
  return populations_.empty() ? kNoFirstYear : populations_.front().Year;
}

int32_t TPatch::LastYear() const {
  return populations_.empty() ? kNoLastYear : populations_.back().Year;
}

std::vector<TYearPopulation>::const_iterator TPatch::Find(int32_t year) const {
  // lower_bound gives the first entry whose year is not before `year`. It counts as found only if
  // its year is equal; otherwise end() means missing.
  auto it = std::lower_bound(populations_.begin(), populations_.end(), year, YearBefore);
  return (it != populations_.end() && it->Year == year) ? it : populations_.end();
}

bool TPatch::HasYear(int32_t year) const { return Find(year) != populations_.end(); }

std::vector<int32_t> TPatch::GetYearList() const {
  std::vector<int32_t> years;
  years.reserve(populations_.size());
  for (const TYearPopulation& entry : populations_) years.push_back(entry.Year);
  return years;
}

// With entries for 2000 and 2002: SetYear(2003) appends, SetYear(2002) overwrites, and
// SetYear(2001) inserts between them.
void TPatch::SetYear(int32_t year, double population) {
  // Readers fill years in ascending order: that case is a plain append.
  if (populations_.empty() || populations_.back().Year < year) {
    populations_.push_back({year, population});
    return;
  }
  auto it = std::lower_bound(populations_.begin(), populations_.end(), year, YearBefore);
  if (it != populations_.end() && it->Year == year) {
    it->Population = population;
  } else {
    populations_.insert(it, {year, population});
  }
}

double TPatch::GetYear(int32_t year) const {
  auto it = Find(year);
  if (it == populations_.end()) throw TZavoduzadError("Year does not exist");
  return it->Population;
}

// Copies each year into target through SetYear, so target keeps its other years and matching years
// are overwritten; name, tag and coordinates are not copied.
void TPatch::DeepClone(TPatch& target) const {
  if (&target == this) return;
  for (const TYearPopulation& entry : populations_) target.SetYear(entry.Year, entry.Population);
}

// Same name, tag and coordinates as this patch, with no years.
TPatch TPatch::ShallowClone() const { return TPatch(name_, tag_, coordinates_.X, coordinates_.Y); }

TPatch TPatch::Clone() const { return *this; }

// Reserves room for count more entries on top of those already held.
void TPatch::ReserveYears(std::size_t count) { populations_.reserve(populations_.size() + count); }

}  // namespace zavoduzad
