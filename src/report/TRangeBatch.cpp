#include "report/TRangeBatch.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "io/TFileSource.h"
#include "io/TRunReader.h"
#include "model/TZavoduzadError.h"
#include "platform/THelperThread.h"
#include "report/TRangeReport.h"

namespace zavoduzad {

namespace {

using TOnFailure = TRangeBatch::TOnFailure;

// The size that decides how a file is run: that of a regular file, found
// without opening it (a named pipe would block), or 0 for anything else,
// which then runs on one thread, where its read fails or streams alone.
uint64_t SchedulingSize(const std::string& path) {
  if (path == TFileSource::kStandardInput) return 0;
  std::error_code error;
  const std::filesystem::path name(std::u8string(path.begin(), path.end()));  // paths are UTF-8
  if (!std::filesystem::is_regular_file(name, error)) return 0;
  const std::uintmax_t size = std::filesystem::file_size(name, error);
  return error ? 0 : static_cast<uint64_t>(size);
}

// The batch's work in progress, shared by its threads.
class TBatchWork {
 public:
  explicit TBatchWork(const TRangeBatch::TSettings& settings)
      : settings_(settings),
        files_(settings.Paths.size()),
        unexpected_(settings.Paths.size()),
        firstFailure_(settings.Paths.size()) {}

  // Reads and analyses the file at `index` on the threads of `parallelism`,
  // unless the batch is cancelled or, stopping at the first failure, an
  // earlier file failed. Never throws: a failure of any other kind than a
  // file's is kept for Finish.
  void RunFile(std::size_t index, TParallelism parallelism) {
    if (settings_.Cancel != nullptr && settings_.Cancel->load()) {
      cancelled_ = true;
      return;
    }
    if (settings_.OnFailure == TOnFailure::kStop && index > firstFailure_.load()) return;
    try {
      files_[index] = Analyse(settings_.Paths[index], parallelism);
    } catch (...) {
      unexpected_[index] = std::current_exception();
      return;
    }
    if (!files_[index]->Table) LowerFirstFailure(index);
    const std::size_t done = ++filesDone_;
    if (settings_.Progress) settings_.Progress(done);
  }

  // The entries as Run gives them.
  std::vector<TBatchFile> Finish() {
    for (const std::exception_ptr& failure : unexpected_) {
      if (failure) std::rethrow_exception(failure);
    }
    if (cancelled_) throw TZavoduzadError(TRangeBatch::kCancelledMessage);
    const std::size_t end = settings_.OnFailure == TOnFailure::kStop
                                ? std::min(files_.size(), firstFailure_.load() + 1)
                                : files_.size();
    std::vector<TBatchFile> files;
    files.reserve(end);
    for (std::size_t i = 0; i < end; ++i) files.push_back(std::move(*files_[i]));
    return files;
  }

 private:
  // The file's table, or its failure. The run lives only inside: it is gone
  // before the next file is begun.
  TBatchFile Analyse(const std::string& path, TParallelism parallelism) const {
    TBatchFile file{path, std::nullopt, {}};
    try {
      TRangeReport report(
          TRunReader::Load(path, settings_.StartYear, TRun::TContent::kPopulations, parallelism),
          settings_.Request, parallelism);
      file.Table = report.TakeTable();
    } catch (const TZavoduzadError& error) {
      file.Error = error.what();
    } catch (const std::bad_alloc&) {
      file.Table.reset();
      file.Error = "Out of memory";
    }
    return file;
  }

  void LowerFirstFailure(std::size_t index) {
    std::size_t first = firstFailure_.load();
    while (index < first && !firstFailure_.compare_exchange_weak(first, index)) {
    }
  }

  const TRangeBatch::TSettings& settings_;
  std::vector<std::optional<TBatchFile>> files_;  // by index, each written by one thread
  std::vector<std::exception_ptr> unexpected_;    // by index
  std::atomic<std::size_t> firstFailure_;         // the list's size while none failed
  std::atomic<std::size_t> filesDone_{0};
  std::atomic<bool> cancelled_{false};
};

// Runs takeFiles() on up to `threads` threads, the calling one among them,
// and returns when all have returned.
void OnThreads(std::size_t threads, const std::function<void()>& takeFiles) {
  std::vector<std::unique_ptr<THelperThread>> helpers;
  try {
    while (helpers.size() + 1 < threads) {
      helpers.push_back(std::make_unique<THelperThread>(takeFiles));
    }
  } catch (const std::system_error&) {
    // No more threads to be had: those started and this one take every file.
  }
  takeFiles();
  helpers.clear();  // joins them
}

}  // namespace

std::vector<TBatchFile> TRangeBatch::Run(const TSettings& settings) {
  settings.Request.Check();
  std::vector<uint64_t> sizes;
  uint64_t total = 0;
  for (const std::string& path : settings.Paths) {
    sizes.push_back(SchedulingSize(path));
    total += sizes.back();
  }
  // A file of a thread's share of the bytes or more, run whole on one
  // thread, would leave the others idle at the end.
  const uint64_t threadShare = total / settings.Parallelism.Threads();
  std::vector<std::size_t> shared;
  std::vector<std::size_t> whole;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const bool large = sizes[i] >= settings.SharedFileBytes || sizes[i] >= threadShare;
    (large ? shared : whole).push_back(i);
  }
  TBatchWork work(settings);
  for (const std::size_t index : shared) work.RunFile(index, settings.Parallelism);
  // Each thread takes the next file not yet taken, so that a thread slowed
  // by other work on its processor takes fewer.
  std::atomic<std::size_t> next{0};
  OnThreads(std::min<std::size_t>(settings.Parallelism.Threads(), whole.size()), [&] {
    for (std::size_t k = next++; k < whole.size(); k = next++) work.RunFile(whole[k], {});
  });
  return work.Finish();
}

const TBatchFile* TRangeBatch::FirstFailure(const std::vector<TBatchFile>& files) {
  for (const TBatchFile& file : files) {
    if (!file.Table) return &file;
  }
  return nullptr;
}

}  // namespace zavoduzad
