/*
 * Runs the option-driven Zavoduzad-range command. It parses the options and gathers MP paths from
 * the command line and an optional --files-from list. Then it produces either one file's range
 * table, with an optional SVG picture, or the rows of many files, each led by its path. RunOneFile
 * and RunFiles compute every table first and return a writer closure, which TCommand::Run calls
 * only when nothing was thrown. A percent-scale warning goes to standard error, ahead of the
 * output.
 */
#include "app/RunZavoduzadRange.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/TArguments.h"
#include "app/TCommand.h"
#include "app/TFileList.h"
#include "app/TRangeOptions.h"
#include "app/TRangeSettings.h"
#include "app/TRangeTableText.h"
#include "app/TVersion.h"
#include "io/TFileSource.h"
#include "io/TMessageText.h"
#include "io/TOutputFile.h"
#include "io/TRunReader.h"
#include "model/TZavoduzadError.h"
#include "report/TRangeBatch.h"
#include "report/TRangePicture.h"
#include "report/TRangeReport.h"
#include "report/TRangeSvg.h"

namespace zavoduzad {

namespace {

// Standard input can be read once: by the list or by one MP file.
void CheckStandardInput(const std::vector<std::string>& files, const std::string& filesFrom) {
  // Counts how often "-" appears among the MP paths; e.g. ["-", "a.mp", "-"] gives 2 and is
  // refused.
  const auto named = std::count(files.begin(), files.end(), TFileSource::kStandardInput);
  if (named > 0 && filesFrom == TFileSource::kStandardInput) {
    throw TZavoduzadError(
        "Standard input (-) holds the file list of --files-from: it cannot be an MP file too");
  }
  if (named > 1) {
    throw TZavoduzadError("Standard input (-) can be read once, but is named " +
                          std::to_string(named) + " times as an MP file");
  }
}

// One file without the column "file": its table, and its picture when asked.
TCommand::TResult RunOneFile(const TRangeSettings& settings, TParallelism parallelism,
                             std::string warning) {
  const std::string& path = settings.MPFiles.front();
  const bool drawing = !settings.SvgFile.empty();
  // Refused before the file is read: the picture would take its place.
  if (drawing && TOutputFile::IsInput(settings.SvgFile, path)) {
    throw TZavoduzadError("Cannot write SVG file " + TMessageText::Quote(settings.SvgFile) +
                          ": it is the MP file");
  }
  // The run is loaded with its populations (TContent::kPopulations), not for occupancy only.
  TRangeReport report(
      TRunReader::Load(path, settings.StartYear, TRun::TContent::kPopulations, parallelism),
      settings.Request, parallelism);
  if (drawing) {
    // The picture is drawn and written before the closure is built, so anything it throws reaches
    // TCommand::Run while standard output is still untouched.
    TRangeSvg::Write(settings.SvgFile, TRangePicture::Of(report.Table(), report.Run(),
                                                         settings.Request, path, parallelism));
  }
  // The whole table is computed before the first row is written.
  auto table = std::make_shared<const TRangeTable>(report.TakeTable());
  // The table is held in a shared_ptr so that the returned std::function, which must be copyable,
  // carries it without copying the table.
  return {0, std::move(warning), [table, delimiter = settings.Delimiter](TTextWriter& out) {
            TRangeTableText::Write(*table, out, delimiter);
          }};
}

// A failure of one of many files, after its path: the whole path, not an
// excerpt, since it is what ties the failure to its file.
std::string FileFailure(const TBatchFile& file) {
  return '"' + TMessageText::Legible(file.Path) + "\": " + file.Error;
}

// Many files, each row after the column "file". Every table is computed
// before the first row is written; without --keep-going the first failure
// in the list's order ends the run with nothing written.
TCommand::TResult RunFiles(const TRangeSettings& settings, std::vector<std::string> files,
                           TParallelism parallelism, std::string warning) {
  TRangeBatch::TSettings batch;
  batch.Paths = std::move(files);
  batch.StartYear = settings.StartYear;
  batch.Request = settings.Request;
  batch.Parallelism = parallelism;
  batch.OnFailure =
      settings.KeepGoing ? TRangeBatch::TOnFailure::kKeepGoing : TRangeBatch::TOnFailure::kStop;
  auto tables = std::make_shared<const std::vector<TBatchFile>>(TRangeBatch::Run(batch));
  std::size_t failures = 0;
  // The warning, if any, leads the messages, and each failure follows on its own line.
  std::string messages = warning;
  for (const TBatchFile& file : *tables) {
    if (file.Table) continue;
    if (!settings.KeepGoing) throw TZavoduzadError(FileFailure(file));
    if (!messages.empty()) messages += '\n';
    messages += FileFailure(file);
    ++failures;
  }
  if (failures > 0) {
    // E.g. 2 failures among 5 files add "2 of 5 MP files failed"; the status is then 1, but the
    // good tables are still written.
    messages += '\n' + std::to_string(failures) + " of " + std::to_string(tables->size()) +
                " MP files failed";
  }
  return {failures > 0 ? 1 : 0, std::move(messages),
          [tables, delimiter = settings.Delimiter](TTextWriter& out) {
            // The header comes from the first successful table only, with "file" and the delimiter
            // before its columns; later tables add rows only.
            bool headed = false;
            for (const TBatchFile& file : *tables) {
              if (!file.Table) continue;
              if (!headed)
                TRangeTableText::WriteHeader(*file.Table, out, delimiter, "file" + delimiter);
              headed = true;
              // Each row starts with its file's path, quoted when the delimiter calls for it, so
              // that rows of different files stay apart.
              TRangeTableText::WriteRows(
                  *file.Table, out, delimiter,
                  TRangeTableText::QuotedWhenNeeded(file.Path, delimiter) + delimiter);
            }
          }};
}

TCommand::TResult Run(const std::vector<std::string>& arguments) {
  TRangeSettings settings;
  try {
    settings = TRangeOptions::Parse(arguments);
  } catch (const TZavoduzadError& error) {
    // An option mistake is returned with the usage text after its message and status 1, rather
    // than rethrown, so that the usage is attached.
    return {1, std::string(error.what()) + '\n' + TRangeOptions::Usage(), {}};
  }
  if (settings.Help) {
    return {0, "", [](TTextWriter& out) { out.Append(TRangeOptions::HelpText()); }};
  }
  if (settings.Version) {
    return {0, "", [](TTextWriter& out) {
              out.Append(TVersion::Line(TRangeOptions::kProgram));
              out.Append('\n');
            }};
  }
  // Paths named on the command line come first, then those of the list, in list order.
  std::vector<std::string> files = settings.MPFiles;
  if (!settings.FilesFrom.empty()) {
    std::vector<std::string> listed = TFileList::Read(settings.FilesFrom);
    // An empty list is refused only when no file was named on the command line either.
    if (files.empty() && listed.empty()) {
      throw TZavoduzadError("The file list " + TMessageText::Quote(settings.FilesFrom) +
                            " names no MP file");
    }
    files.insert(files.end(), std::make_move_iterator(listed.begin()),
                 std::make_move_iterator(listed.end()));
  }
  // Checked after the merge, so a "-" inside the list counts too.
  CheckStandardInput(files, settings.FilesFrom);
  const TParallelism parallelism = TArguments::Parallelism(settings.Threads);
  std::string warning = settings.Request.PercentScaleWarning("--mcp-percent P");
  if (!warning.empty()) warning = "Warning: " + warning;
  if (!settings.HasFileColumn()) return RunOneFile(settings, parallelism, std::move(warning));
  if (!settings.SvgFile.empty()) {
    throw TZavoduzadError(
        "--svg draws the range of one MP file: it cannot be used with more than one file or with "
        "--files-from");
  }
  return RunFiles(settings, std::move(files), parallelism, std::move(warning));
}

}  // namespace

int RunZavoduzadRange(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err) {
  return TCommand::Run([&] { return Run(arguments); }, out, err);
}

}  // namespace zavoduzad
