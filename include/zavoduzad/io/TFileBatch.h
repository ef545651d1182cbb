#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/TParallelism.h"

namespace zavoduzad {

// Work on many files, one call a file, on the threads of one process: the
// schedule of TRangeBatch, for any analysis of a file (the yearly areas, a
// read alone) that a front end runs on a list of files.
//
// A large file is worked on with all the threads, one such file at a time,
// before the others; every other file is worked on whole on one thread, the
// threads taking such files one after another in list order. A file is
// large from kSharedFileBytes on, or when it holds at least a thread's share
// of the batch's bytes (so a batch of one file, or of fewer files than
// threads, runs as a single file does). Which thread takes which file never
// changes a result, as long as the work on a file gives the same for every
// number of threads, as the library's readers and analyses do.
class TFileBatch {
 public:
  // From this size on (in bytes, as the file system gives it) a file is
  // worked on with all the threads rather than whole on one. Below it, one
  // thread a file keeps every thread busy with no sharing at all, while a
  // file of this size takes long enough on one thread (a quarter of a second
  // or more) that it would hold up the end of a batch; its own read and
  // analyses split it well.
  static constexpr uint64_t kSharedFileBytes = uint64_t{32} << 20;

  // What happens after a file fails.
  enum class TOnFailure {
    kStop,       // the first failure in list order ends the batch
    kKeepGoing,  // every file is tried; the failures come back with their files
  };

  // The message of the failure that Run throws when `Cancel` is seen set.
  static constexpr const char* kCancelledMessage = "Cancelled";

  struct TSettings {
    std::vector<std::string> Paths;  // "-" reads the standard input (at most once)
    TParallelism Parallelism;        // the threads of the whole batch
    TOnFailure OnFailure = TOnFailure::kStop;
    // Called once each time a file is done, with a result or a failure, with
    // the number done so far (files left out after a failure in kStop are
    // never done). It may be called from any of the batch's threads, and from
    // several at once, so the caller makes it safe for that (an atomic
    // counter, say); the numbers may arrive out of order. It must not throw.
    // Empty: no progress is told.
    std::function<void(std::size_t filesDone)> Progress;
    // When set and found true (it is read before each file is begun), no
    // further file is begun, and Run throws TZavoduzadError with
    // kCancelledMessage once the files under way are done. A file shared by
    // all the threads is not stopped in its middle.
    const std::atomic<bool>* Cancel = nullptr;
    // The size from which a file is large in any batch (see above); tests
    // set it to 0 to share every file between the threads.
    uint64_t SharedFileBytes = kSharedFileBytes;
  };

  // The work on the file at `index` of the paths, on the threads of
  // `parallelism`: it keeps its result where its caller reads it (a slot of
  // its own for each index), and fails with a TZavoduzadError, or
  // std::bad_alloc, when the file fails. It is called from several threads
  // at once, for different files.
  using TWork = std::function<void(std::size_t index, TParallelism parallelism)>;

  TFileBatch() = delete;

  // Calls `work` for the files of `settings.Paths` and gives, for each file
  // in list order, its failure's message (the message of the file alone,
  // "Out of memory" for std::bad_alloc), or nothing when it succeeded. With
  // kStop the list ends at the first file in list order that failed, all
  // before it having succeeded; the files after it may or may not have been
  // worked on. With kKeepGoing the list has every file. A failure of any
  // other kind is thrown once every thread is done.
  static std::vector<std::optional<std::string>> Run(const TSettings& settings, const TWork& work);
};

}  // namespace zavoduzad
