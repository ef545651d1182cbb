#include "app/RunZavoduzadRange.h"

#include <new>

#include "app/TRangeOptions.h"
#include "app/TRangeReport.h"
#include "app/TRangeSettings.h"
#include "app/TVersion.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

void Write(std::ostream& out, const std::string& text) {
  out << text << std::flush;
  if (!out) throw TZavoduzadError("Cannot write to standard output");
}

}  // namespace

int RunZavoduzadRange(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err) {
  TRangeSettings settings;
  try {
    settings = TRangeOptions::Parse(arguments);
  } catch (const TZavoduzadError& error) {
    err << error.what() << '\n' << TRangeOptions::kUsage << std::endl;
    return 1;
  }
  try {
    if (settings.Help) {
      Write(out,
            std::string(TRangeOptions::kUsage).append("\n").append(TRangeOptions::kOptionList));
      return 0;
    }
    if (settings.Version) {
      Write(out, TVersion::Line() + "\n");
      return 0;
    }
    // The whole table is made before the first row is written, so a failure
    // never leaves a partial table behind.
    Write(out, TRangeReport::Make(settings).Format(settings.Delimiter));
  } catch (const TZavoduzadError& error) {
    err << error.what() << std::endl;
    return 1;
  } catch (const std::bad_alloc&) {
    err << "Out of memory" << std::endl;
    return 1;
  }
  return 0;
}

}  // namespace zavoduzad
