#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/TParallelism.h"
#include "report/TRangeRequest.h"
#include "report/TRangeTable.h"

namespace zavoduzad {

// One file of a batch: its range table, or the message of the failure that
// left it without one.
struct TBatchFile {
  std::string Path;                  // as it was given
  std::optional<TRangeTable> Table;  // set when the file was read and analysed
  std::string Error;  // when Table is not set: what reading or analysing it alone would say
};

// The range tables of many MP files, read and analysed on the threads of one
// process: a study of hundreds of files in one call, without a process or a
// fork for each.
//
// A large file is read and analysed on all the threads, one such file at a
// time, before the others; every other file is read and analysed whole on
// one thread, the threads taking such files one after another in list order.
// A file is large from kSharedFileBytes on, or when it holds at least a
// thread's share of the batch's bytes (so a batch of one file, or of fewer
// files than threads, runs as a single file does). Which thread takes which file never changes a
// result: each table is the one TRangeReport makes of the file read alone by
// TRunReader, on any number of threads.
//
// Memory: each thread holds at most one run, and a run is dropped as soon as
// its table is made; so a batch needs no more than the largest file needs on
// each thread, plus the tables.
class TRangeBatch {
 public:
  // From this size on (in bytes, as the file system gives it) a file is read
  // and analysed on all the threads rather than whole on one. Below it, one
  // thread a file keeps every thread busy with no sharing at all, while a
  // file of this size takes long enough on one thread that it would hold up
  // the end of a batch; its own read and analyses split it well.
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
    int32_t StartYear = 0;           // the year of every file's first time step
    TRangeRequest Request;           // the same request for every file
    TParallelism Parallelism;        // the threads of the whole batch
    TOnFailure OnFailure = TOnFailure::kStop;
    // Called once each time a file is done, with a table or a failure, with
    // the number done so far (files left out after a failure in kStop are
    // never done). It may
    // be called from any of the batch's threads, and from several at once, so
    // the caller makes it safe for that (an atomic counter, say); the numbers
    // may arrive out of order. It must not throw. Empty: no progress is told.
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

  TRangeBatch() = delete;

  // The files of `settings.Paths`, one entry each, in that order, and the
  // same for every number of threads. A failure of a file (a TZavoduzadError,
  // or "Out of memory") is kept in its entry, with the message of the file
  // alone, without its path. With kStop the list ends at the first file in
  // list order that failed, all before it having their tables; whether the
  // files after it were analysed or not, they are left out. With kKeepGoing
  // the list has every file. A request that breaks a rule fails at once, as
  // TRangeRequest::Check does, before any file is read.
  static std::vector<TBatchFile> Run(const TSettings& settings);

  // The entry of the first failed file, or nullptr when every file has its
  // table.
  static const TBatchFile* FirstFailure(const std::vector<TBatchFile>& files);
};

}  // namespace zavoduzad
