#include "app/TProcessHeap.h"

#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ where the C library is the GNU one

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace zavoduzad {

#if defined(__linux__) && defined(__GLIBC__)

namespace {

bool Unlimited(int resource) {
  rlimit limit{};
  return ::getrlimit(resource, &limit) == 0 && limit.rlim_cur == RLIM_INFINITY;
}

}  // namespace

void TProcessHeap::PreferLargePages() {
  if (!Unlimited(RLIMIT_AS) || !Unlimited(RLIMIT_DATA)) return;
  constexpr int kMostFromHeap = 32 << 20;  // the most that mallopt allows
  constexpr int kGrowthStep = 64 << 20;
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  // One heap for all threads: the readers' and analyses' threads would
  // otherwise each start an arena of their own, in 4 KiB pages.
  ::mallopt(M_ARENA_MAX, 1);
  ::mallopt(M_MMAP_THRESHOLD, kMostFromHeap);
  ::mallopt(M_TRIM_THRESHOLD, 4 * kGrowthStep);
  ::mallopt(M_TOP_PAD, kGrowthStep);
  // A block taken and given back makes the heap grow by one step now, so
  // that the space is there to be offered. `volatile` keeps the compiler
  // from dropping the pair.
  const std::uintptr_t before = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  void* volatile block = std::malloc(kGrowthStep / 4);
  std::free(block);
  const std::uintptr_t after = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  const std::uintptr_t start = (before + kLargePage - 1) & ~(kLargePage - 1);
  // Refused (no transparent huge pages in this kernel): 4 KiB pages, as before.
  if (after > start) ::madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE);
}

#else

void TProcessHeap::PreferLargePages() {}

#endif

}  // namespace zavoduzad
