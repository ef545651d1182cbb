/*
 * Checks TWorkers::ForRanges, which splits the indexes from 0 to count into ranges and runs a
 * callback on each from worker threads. The tests cover four things: every index falls in exactly
 * one range, the lowest failing range's error is rethrown, ranges run at the same time, and a
 * held-up thread's ranges go to the others. RangesOf gathers the ranges under a mutex because
 * callbacks run on several threads, and sorts them so the checks do not depend on the order in
 * which they finish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "model/TWorkers.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {
namespace {

std::vector<std::pair<std::size_t, std::size_t>> RangesOf(std::size_t count, unsigned threads,
                                                          std::size_t grain) {
  std::mutex mutex;
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  TWorkers::ForRanges(count, TParallelism(threads), grain, [&](std::size_t begin, std::size_t end) {
    std::lock_guard<std::mutex> lock(mutex);
    ranges.emplace_back(begin, end);
  });
  std::sort(ranges.begin(), ranges.end());
  return ranges;
}

TEST(TWorkersTest, RangesCoverEveryIndexOnce) {
  struct TCase {
    std::size_t Count;
    unsigned Threads;
    std::size_t Grain;
    std::size_t Ranges;
  };
  // One thread, or one grain, gives the whole as one range; more threads
  // give up to TWorkers::kRangesPerThread ranges each.
  for (const TCase& c : std::vector<TCase>{{0, 4, 1, 0},
                                           {1, 4, 1, 1},
                                           {10, 0, 1, 1},
                                           {10, 1, 1, 1},
                                           {10, 3, 1, 10},
                                           {10, 2, 2, 5},
                                           {10, 7, 4, 2},
                                           {10, 7, 100, 1},
                                           {1000003, 7, 1, 28}}) {
    // A thread count of 0 acts as one thread, as TParallelism(0) does, so the case {10, 0, 1, 1}
    // gives one range.
    const auto ranges = RangesOf(c.Count, c.Threads, c.Grain);
    ASSERT_EQ(ranges.size(), c.Ranges) << c.Count << " " << c.Threads;
    std::size_t next = 0;
    for (const auto& [begin, end] : ranges) {
      // The sorted ranges must be non-empty, touch each other with no gap or overlap, and end at
      // count. A count of 0 gives no ranges at all.
      EXPECT_EQ(begin, next);
      EXPECT_LT(begin, end);
      next = end;
    }
    EXPECT_EQ(next, c.Count);
  }
}

TEST(TWorkersTest, RethrowsTheFailureOfTheFirstFailedRange) {
  // The test is repeated because which range fails first in time changes from run to run.
  for (int attempt = 0; attempt < 20; ++attempt) {
    try {
      TWorkers::ForRanges(8, TParallelism(4), 1, [](std::size_t begin, std::size_t) {
        if (begin >= 2) throw TZavoduzadError("range from " + std::to_string(begin));
      });
      FAIL() << "no failure";
    } catch (const TZavoduzadError& error) {
      // Whichever range throws first in time, the error from the lowest failing range, the one
      // from 2, is rethrown.
      EXPECT_STREQ(error.what(), "range from 2");
    }
  }
}

TEST(TWorkersTest, RunsRangesAtTheSameTime) {
  // Two ranges that each wait for the other finish only when both run at once.
  std::atomic<int> arrived{0};
  // This would spin forever if the two ranges ran one after the other.
  TWorkers::ForRanges(2, TParallelism(2), 1, [&](std::size_t, std::size_t) {
    ++arrived;
    while (arrived.load() < 2) std::this_thread::yield();
  });
  EXPECT_EQ(arrived.load(), 2);
}

TEST(TWorkersTest, AThreadHeldUpLeavesItsShareToTheOthers) {
  // The range that a thread takes first holds it until every other range is
  // done: the other thread takes all of them meanwhile.
  constexpr std::size_t kRanges = 2 * TWorkers::kRangesPerThread;
  std::atomic<std::size_t> done{0};
  std::mutex mutex;
  std::vector<std::thread::id> takers(kRanges);
  // takers is indexed by begin, with one entry per index of the count.
  TWorkers::ForRanges(kRanges, TParallelism(2), 1, [&](std::size_t begin, std::size_t end) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      takers[begin] = std::this_thread::get_id();
    }
    if (begin == 0) {
      while (done.load() < kRanges - 1) std::this_thread::yield();
    }
    done += end - begin;
  });
  EXPECT_EQ(done.load(), kRanges);
  // Every range but range 0 was taken by the thread that was not held up.
  for (std::size_t range = 1; range < kRanges; ++range) EXPECT_NE(takers[range], takers[0]);
}

}  // namespace
}  // namespace zavoduzad
