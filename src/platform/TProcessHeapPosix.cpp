#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ where the C library is the GNU one

#include "platform/TProcessHeap.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace zavoduzad {

#if defined(__linux__) && defined(__GLIBC__)

namespace {

constexpr std::uintptr_t kPage = 4096;

// The block of SkipToLargePages, kept for the life of the process.
void* skippedSpace = nullptr;

bool Unlimited(int resource) {
  rlimit limit{};
  return ::getrlimit(resource, &limit) == 0 && limit.rlim_cur == RLIM_INFINITY;
}

// Takes the heap's free space below `start`, the first 2 MiB boundary
// of the space offered for huge pages, in one block that is never used, so
// that the run's blocks come from huge pages. That space holds no huge page
// (it begins inside one), and the run's first megabyte or so would otherwise
// fill it in 4 KiB pages, a fault each: a few hundred faults, two threads
// taking them at once. The block's pages are never written, so they take no
// memory.
void SkipToLargePages(std::uintptr_t start) {
  void* const probe = std::malloc(64);  // where the next blocks would go
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(probe);
  if (probe == nullptr || at >= start || start - at < kPage) {
    std::free(probe);
    return;
  }
  // The probe borders the free top of the heap, so it grows in place, up to
  // just short of `start`; should it move instead, it lies in the space
  // offered, untouched. Either way it is kept.
  void* const grown = std::realloc(probe, start - at - 64);
  skippedSpace = grown != nullptr ? grown : probe;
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
  if (after > start &&
      ::madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE) == 0) {
    SkipToLargePages(start);
  }
}

#else

void TProcessHeap::PreferLargePages() {}

#endif

}  // namespace zavoduzad
