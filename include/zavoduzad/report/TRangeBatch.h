#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "io/TFileBatch.h"
#include "model/TParallelism.h"
#include "report/TRangePicture.h"
#include "report/TRangeRequest.h"
#include "report/TRangeTable.h"

namespace zavoduzad {

// One file of a batch: its range table, or the message of the failure that
// left it without one.
struct TBatchFile {
  std::string Path;                  // as it was given
  std::optional<TRangeTable> Table;  // set when the file was read and analysed
  std::string Error;  // when Table is not set: what reading or analysing it alone would say
  // The picture of the file (TRangePicture::Of), made beside the table when
  // the batch's settings ask for pictures: the shapes that a front end draws
  // (the baseline's MCP and its overlap), with no second read.
  std::optional<TRangePicture> Picture;
};

// The range tables of many MP files, read and analysed on the threads of one
// process: a study of hundreds of files in one call, without a process or a
// fork for each. The files are spread over the threads as TFileBatch
// spreads them; each table is the one TRangeReport makes of the file read
// alone by TRunReader, on any number of threads.
//
// Memory: each thread holds at most one run, and a run is dropped as soon as
// its table is made; so a batch needs no more than the largest file needs on
// each thread, plus the tables.
class TRangeBatch {
 public:
  static constexpr uint64_t kSharedFileBytes = TFileBatch::kSharedFileBytes;
  using TOnFailure = TFileBatch::TOnFailure;
  static constexpr const char* kCancelledMessage = TFileBatch::kCancelledMessage;

  struct TSettings {
    std::vector<std::string> Paths;  // "-" reads the standard input (at most once)
    int32_t StartYear = 0;           // the year of every file's first time step
    TRangeRequest Request;           // the same request for every file
    TParallelism Parallelism;        // the threads of the whole batch
    TOnFailure OnFailure = TOnFailure::kStop;
    // As TFileBatch::TSettings has them: progress, cancel and the size from
    // which a file is shared by the threads.
    std::function<void(std::size_t filesDone)> Progress;
    const std::atomic<bool>* Cancel = nullptr;
    uint64_t SharedFileBytes = kSharedFileBytes;
    // Whether each file's entry also holds its picture.
    bool Pictures = false;
  };

  TRangeBatch() = delete;

  // The files of `settings.Paths`, one entry each, in that order, and the
  // same for every number of threads. A failure of a file (a TZavoduzadError,
  // or "Out of memory") is kept in its entry, with the message of the file
  // alone, without its path. With kStop the list ends at the first file in
  // list order that failed, all before it having their tables; whether the
  // files after it were analysed or not, they are left out. With kKeepGoing
  // the list has every file. A request that breaks a rule fails at once, as
  // TRangeRequest::Check does, before any file is read. A cancel fails as
  // TFileBatch::Run does, with kCancelledMessage.
  static std::vector<TBatchFile> Run(const TSettings& settings);

  // The entry of the first failed file, or nullptr when every file has its
  // table.
  static const TBatchFile* FirstFailure(const std::vector<TBatchFile>& files);
};

}  // namespace zavoduzad
