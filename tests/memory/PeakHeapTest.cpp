// How much heap the commands and the engine take at their peak, counted by
// this program's own operator new and delete: every byte asked for, so the
// figures are the same on every run and machine.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/TRunTools.h"
#include "app/RunZavoduzad.h"
#include "app/RunZavoduzadRange.h"
#include "io/TRunReader.h"

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

// Each block starts with its size, in a header that keeps the block aligned.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  const std::size_t live = liveBytes.fetch_add(size) + size;
  std::size_t peak = peakBytes.load();
  while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void* AllocateOrNull(std::size_t size) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void Release(void* pointer) noexcept {
  if (pointer == nullptr) return;
  void* block = static_cast<char*>(pointer) - kHeader;
  liveBytes.fetch_sub(*static_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size);
}
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }

namespace zavoduzad {
namespace {

// The most heap that `work` holds at once beyond what was held before it.
std::size_t PeakBytesOf(const std::function<void()>& work) {
  const std::size_t before = liveBytes.load();
  peakBytes.store(before);
  work();
  return peakBytes.load() - before;
}

constexpr std::size_t kPatches = 20000;

// A patch list of kPatches lines, named as models number them ("P1" ...),
// and no population section. Each test writes its own file, named after it:
// ctest runs the tests of the suite side by side.
std::string WritePatchList() {
  const std::string path = testing::TempDir() + "peak_heap_patch_list_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + ".mp";
  std::ofstream file(path, std::ios::binary);
  file << "Patches only\nCell size 1 km\n";
  for (std::size_t i = 1; i <= kPatches; ++i) {
    file << 'P' << i << ',' << i % 997 << '.' << i % 89 << ',' << i % 991 << ".5,100,hab.KCH\n";
  }
  file << "Migration\n";
  return path;
}

// Both commands read a long patch list without populations in at most 100
// bytes a patch.
TEST(PeakHeapTest, CommandsOnAPatchListWithoutPopulations) {
  const std::string path = WritePatchList();
  struct TCase {
    const char* Command;
    int (*Run)(const std::vector<std::string>&, std::ostream&, std::ostream&);
    std::vector<std::string> Arguments;
    std::string Out;
  };
  const std::vector<TCase> cases = {
      {"Zavoduzad", RunZavoduzad, {path, "2000", ","}, "Num patches loaded,20000\n"},
      {"Zavoduzad-range", RunZavoduzadRange, {path, "2000"}, ""},
  };
  for (const TCase& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    int status = -1;
    const std::size_t peak = PeakBytesOf([&] { status = c.Run(c.Arguments, out, err); });
    EXPECT_EQ(status, 0) << c.Command << ": " << err.str();
    if (!c.Out.empty()) {
      EXPECT_EQ(out.str(), c.Out) << c.Command;
    }
    EXPECT_LE(peak, 100 * kPatches) << c.Command << ": " << peak / kPatches << " bytes a patch";
  }
}

// A run without years has nothing to analyse: no analysis takes memory for
// each of its patches.
TEST(PeakHeapTest, AnalysesOfARunWithoutYearsTakeNothingAPatch) {
  const std::string path = WritePatchList();
  for (const TRun::TContent content : {TRun::TContent::kOccupancy, TRun::TContent::kPopulations}) {
    const TRun run = TRunReader::Load(path, 2000, content);
    ASSERT_EQ(run.PatchCount(), kPatches);
    ASSERT_EQ(run.YearCount(), 0u);
    const TParallelism two(2);
    const std::vector<std::pair<const char*, std::function<void()>>> analyses = {
        {"areas", [&] { TRunTools::YearlyMcpAreas(run, two); }},
        {"hulls", [&] { TRunTools::YearlyMcpHulls(run, two); }},
        {"percent areas",
         [&] { TRunTools::YearlyMcpAreasOfPercent(run, TPointSeries(), 50, two); }},
        {"sums", [&] { TRunTools::Sums(run, two); }},
    };
    for (const auto& [name, analysis] : analyses) {
      EXPECT_LT(PeakBytesOf(analysis), kPatches) << name;
    }
    if (content == TRun::TContent::kOccupancy) continue;  // edges weigh populations
    EXPECT_LT(PeakBytesOf([&] {
                TRunTools::EdgeCentroids(run, std::vector<double>(), 0.1, 'Y', false, two);
              }),
              kPatches)
        << "edges";
  }
}

}  // namespace
}  // namespace zavoduzad
