#include "app/RunZavoduzadRange.h"

#include <memory>
#include <utility>

#include "app/TArguments.h"
#include "app/TCommand.h"
#include "app/TRangeOptions.h"
#include "app/TRangeReport.h"
#include "app/TRangeSettings.h"
#include "app/TVersion.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

TCommand::TResult Run(const std::vector<std::string>& arguments) {
  TRangeSettings settings;
  try {
    settings = TRangeOptions::Parse(arguments);
  } catch (const TZavoduzadError& error) {
    return {1, std::string(error.what()) + '\n' + TRangeOptions::kUsage, {}};
  }
  if (settings.Help) {
    return {0, "", [](TTextWriter& out) {
              out.Append(TRangeOptions::kUsage);
              out.Append('\n');
              out.Append(TRangeOptions::kOptionList);
            }};
  }
  if (settings.Version) {
    return {0, "", [](TTextWriter& out) {
              out.Append(TVersion::Line());
              out.Append('\n');
            }};
  }
  const TParallelism parallelism = TArguments::Parallelism(settings.Threads);
  // The whole table is computed before the first row is written.
  auto table = std::make_shared<const TRangeTable>(TRangeReport::Make(settings, parallelism));
  return {
      0, TRangeOptions::PercentScaleWarning(settings),
      [table, delimiter = settings.Delimiter](TTextWriter& out) { table->Write(out, delimiter); }};
}

}  // namespace

int RunZavoduzadRange(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err) {
  return TCommand::Run([&] { return Run(arguments); }, out, err);
}

}  // namespace zavoduzad
