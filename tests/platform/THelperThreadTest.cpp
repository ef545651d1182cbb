#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <optional>

#include "platform/THelperThread.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <sched.h>
#endif

namespace zavoduzad {
namespace {

TEST(THelperThreadTest, RunsTheWorkBeforeItIsDestroyed) {
  std::atomic<int> runs{0};
  {
    THelperThread helper([&] { ++runs; });
  }
  EXPECT_EQ(runs.load(), 1);
}

#if defined(__linux__) && defined(__GLIBC__)
// The thread starts away from its starter's processor but may then go
// wherever the starter may: a placement that stuck would bind every helper
// to fewer processors than the process has.
TEST(THelperThreadTest, WorkRunsOnEveryProcessorItsStarterMay) {
  cpu_set_t starter;
  ASSERT_EQ(sched_getaffinity(0, sizeof(starter), &starter), 0);
  std::optional<cpu_set_t> seen;
  {
    THelperThread helper([&] {
      cpu_set_t own;
      if (sched_getaffinity(0, sizeof(own), &own) == 0) seen = own;
    });
  }
  ASSERT_TRUE(seen.has_value());
  EXPECT_TRUE(CPU_EQUAL(&*seen, &starter));
}
#endif

}  // namespace
}  // namespace zavoduzad
