#pragma once

namespace zavoduzad {

// How the commands' heap grows. A command is a short run that takes most of
// its memory once, in many blocks of a few kilobytes to a few megabytes, and
// frees it at the end. Backed by 4 KiB pages, each page costs a page fault on
// its first use: thousands of them on a file of tens of megabytes, and on a
// virtual machine those cost more than the reading of the file. Backed by
// 2 MiB pages they are a few dozen. TProcessHeapPosix.cpp holds the form for
// POSIX systems and TProcessHeapWindows.cpp the one for Windows, which
// leaves the heap as it is.
class TProcessHeap {
 public:
  TProcessHeap() = delete;

  // On Linux with the GNU C library: every thread allocates from the one heap,
  // blocks up to 32 MiB come from it, it grows in steps of 64 MiB of address
  // space (memory is taken only where it is used) and is not given back before
  // the end, and its first 80 MiB are offered to the kernel for transparent huge
  // pages, where the blocks of the run then begin. Where the address space or
  // the data size is limited (ulimit -v, ulimit -d), or elsewhere, the heap is
  // left as it is, so that a limit that a run fits in today still fits it. To be
  // called once, before the work starts; the library itself never changes the
  // heap of the program that links it.
  static void PreferLargePages();
};

}  // namespace zavoduzad
