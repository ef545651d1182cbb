#include "app/RunZavoduzadRange.h"

#include <memory>
#include <utility>

#include "app/TArguments.h"
#include "app/TCommand.h"
#include "app/TRangeOptions.h"
#include "app/TRangeSettings.h"
#include "app/TRangeTableText.h"
#include "app/TVersion.h"
#include "io/TMessageText.h"
#include "io/TOutputFile.h"
#include "io/TRunReader.h"
#include "model/TZavoduzadError.h"
#include "report/TRangePicture.h"
#include "report/TRangeReport.h"
#include "report/TRangeSvg.h"

namespace zavoduzad {

namespace {

TCommand::TResult Run(const std::vector<std::string>& arguments) {
  TRangeSettings settings;
  try {
    settings = TRangeOptions::Parse(arguments);
  } catch (const TZavoduzadError& error) {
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
  const TParallelism parallelism = TArguments::Parallelism(settings.Threads);
  const bool drawing = !settings.SvgFile.empty();
  // Refused before the file is read: the picture would take its place.
  if (drawing && TOutputFile::IsInput(settings.SvgFile, settings.MPFile)) {
    throw TZavoduzadError("Cannot write SVG file " + TMessageText::Quote(settings.SvgFile) +
                          ": it is the MP file");
  }
  TRangeReport report(TRunReader::Load(settings.MPFile, settings.StartYear,
                                       TRun::TContent::kPopulations, parallelism),
                      settings.Request, parallelism);
  if (drawing) {
    TRangeSvg::Write(settings.SvgFile,
                     TRangePicture::Of(report.Table(), report.Run(), settings.Request,
                                       settings.MPFile, parallelism));
  }
  // The whole table is computed before the first row is written.
  auto table = std::make_shared<const TRangeTable>(report.TakeTable());
  std::string warning = settings.Request.PercentScaleWarning("--mcp-percent P");
  if (!warning.empty()) warning = "Warning: " + warning;
  return {0, warning, [table, delimiter = settings.Delimiter](TTextWriter& out) {
            TRangeTableText::Write(*table, out, delimiter);
          }};
}

}  // namespace

int RunZavoduzadRange(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err) {
  return TCommand::Run([&] { return Run(arguments); }, out, err);
}

}  // namespace zavoduzad
