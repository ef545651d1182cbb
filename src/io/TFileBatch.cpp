#include "io/TFileBatch.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

#include "io/TFileSource.h"
#include "model/TZavoduzadError.h"
#include "platform/THelperThread.h"

namespace zavoduzad {

namespace {

using TOnFailure = TFileBatch::TOnFailure;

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
class TFileBatchState {
 public:
  TFileBatchState(const TFileBatch::TSettings& settings, const TFileBatch::TWork& work)
      : settings_(settings),
        work_(work),
        failures_(settings.Paths.size()),
        unexpected_(settings.Paths.size()),
        firstFailure_(settings.Paths.size()) {}

  // Works on the file at `index` on the threads of `parallelism`, unless the
  // batch is cancelled or, stopping at the first failure, an earlier file
  // failed. Never throws: a failure of another kind than a file's is kept
  // for Finish.
  void RunFile(std::size_t index, TParallelism parallelism) {
    if (settings_.Cancel != nullptr && settings_.Cancel->load()) {
      cancelled_ = true;
      return;
    }
    if (settings_.OnFailure == TOnFailure::kStop && index > firstFailure_.load()) return;
    try {
      try {
        work_(index, parallelism);
      } catch (const TZavoduzadError& error) {
        failures_[index] = error.what();
      } catch (const std::bad_alloc&) {
        failures_[index] = "Out of memory";
      }
    } catch (...) {
      unexpected_[index] = std::current_exception();
      return;
    }
    if (failures_[index]) LowerFirstFailure(index);
    const std::size_t done = ++filesDone_;
    if (settings_.Progress) settings_.Progress(done);
  }

  // The failures as Run gives them.
  std::vector<std::optional<std::string>> Finish() {
    for (const std::exception_ptr& failure : unexpected_) {
      if (failure) std::rethrow_exception(failure);
    }
    if (cancelled_) throw TZavoduzadError(TFileBatch::kCancelledMessage);
    if (settings_.OnFailure == TOnFailure::kStop && firstFailure_.load() < failures_.size()) {
      failures_.resize(firstFailure_.load() + 1);
    }
    return std::move(failures_);
  }

 private:
  void LowerFirstFailure(std::size_t index) {
    std::size_t first = firstFailure_.load();
    while (index < first && !firstFailure_.compare_exchange_weak(first, index)) {
    }
  }

  const TFileBatch::TSettings& settings_;
  const TFileBatch::TWork& work_;
  std::vector<std::optional<std::string>> failures_;  // by index, each written by one thread
  std::vector<std::exception_ptr> unexpected_;        // by index
  std::atomic<std::size_t> firstFailure_;             // the list's size while none failed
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

std::vector<std::optional<std::string>> TFileBatch::Run(const TSettings& settings,
                                                        const TWork& work) {
  std::vector<uint64_t> sizes;
  uint64_t total = 0;
  for (const std::string& path : settings.Paths) {
    sizes.push_back(SchedulingSize(path));
    total += sizes.back();
  }
  // A file of a thread's share of the bytes or more, worked on whole by one
  // thread, would leave the others idle at the end.
  const uint64_t threadShare = total / settings.Parallelism.Threads();
  std::vector<std::size_t> shared;
  std::vector<std::size_t> whole;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const bool large = sizes[i] >= settings.SharedFileBytes || sizes[i] >= threadShare;
    (large ? shared : whole).push_back(i);
  }
  TFileBatchState state(settings, work);
  for (const std::size_t index : shared) state.RunFile(index, settings.Parallelism);
  // Each thread takes the next file not yet taken, so that a thread slowed
  // by other work on its processor takes fewer.
  std::atomic<std::size_t> next{0};
  OnThreads(std::min<std::size_t>(settings.Parallelism.Threads(), whole.size()), [&] {
    for (std::size_t k = next++; k < whole.size(); k = next++) state.RunFile(whole[k], {});
  });
  return state.Finish();
}

}  // namespace zavoduzad
