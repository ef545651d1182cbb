/*
 * Runs the range report over many files through TFileBatch and returns one entry per path, in the
 * order of the paths. Each entry holds the file's table and, when asked for, its picture, or else
 * the failure message. Results from the worker threads go into per-file slots, which are gathered
 * once the batch has returned.
 */
#include "report/TRangeBatch.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "io/TRunReader.h"
#include "report/TRangeReport.h"

namespace zavoduzad {

std::vector<TBatchFile> TRangeBatch::Run(const TSettings& settings) {
  // The request is checked once, before any file is read, so that a bad request throws here rather
  // than once for each file.
  settings.Request.Check();
  TFileBatch::TSettings batch;
  batch.Paths = settings.Paths;
  batch.Parallelism = settings.Parallelism;
  batch.OnFailure = settings.OnFailure;
  batch.Progress = settings.Progress;
  batch.Cancel = settings.Cancel;
  batch.SharedFileBytes = settings.SharedFileBytes;
  // A slot a file, each written by the one thread that takes the file. The
  // run lives only inside the work: it is gone before the thread's next file.
  std::vector<std::optional<TRangeTable>> tables(settings.Paths.size());
  // Like `tables`, this vector is sized to the paths before the work starts, so no thread resizes
  // it while the others write.
  std::vector<std::optional<TRangePicture>> pictures(settings.Paths.size());
  const std::vector<std::optional<std::string>> failures =
      TFileBatch::Run(batch, [&](std::size_t index, TParallelism parallelism) {
        TRangeReport report(TRunReader::Load(settings.Paths[index], settings.StartYear,
                                             TRun::TContent::kPopulations, parallelism),
                            settings.Request, parallelism);
        if (settings.Pictures) {
          // The picture is built from report.Table(), so it is made before TakeTable is called.
          pictures[index] = TRangePicture::Of(report.Table(), report.Run(), settings.Request,
                                              settings.Paths[index], parallelism);
        }
        tables[index] = report.TakeTable();
      });
  std::vector<TBatchFile> files;
  files.reserve(failures.size());
  // `failures` has one entry per path. A failed file gets no table and no picture, and a file that
  // succeeded gets an empty failure text.
  for (std::size_t i = 0; i < failures.size(); ++i) {
    if (failures[i]) {
      files.push_back({settings.Paths[i], std::nullopt, *failures[i], std::nullopt});
    } else {
      files.push_back({settings.Paths[i], std::move(tables[i]), "", std::move(pictures[i])});
    }
  }
  return files;
}

// A missing table marks a failure. The first such file in path order is returned, or null when
// every file succeeded.
const TBatchFile* TRangeBatch::FirstFailure(const std::vector<TBatchFile>& files) {
  for (const TBatchFile& file : files) {
    if (!file.Table) return &file;
  }
  return nullptr;
}

}  // namespace zavoduzad
