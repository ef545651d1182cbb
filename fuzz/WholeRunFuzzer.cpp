// The whole command on a file of arbitrary bytes: the reader, the yearly
// areas and a smoother, as Zavoduzad runs them. The areas read through the
// occupancy sink must be those of the patch set, bit for bit, and the command
// must print them, or print the reader's message on standard error with
// status 1 and nothing on standard output.
#include <unistd.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "analysis/TCentroidTools.h"
#include "app/RunZavoduzad.h"
#include "app/TMcpAreaSink.h"
#include "io/TMPParser.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad::fuzz {
namespace {

// One file for the whole run, rewritten for every input, removed at exit.
const std::string& InputPath() {
  static const std::string path = [] {
    std::string made = (std::filesystem::temp_directory_path() /
                        ("zavoduzad-fuzz-" + std::to_string(::getpid()) + ".mp"))
                           .string();
    static std::string removed;
    removed = made;
    std::atexit([] { std::remove(removed.c_str()); });
    return made;
  }();
  return path;
}

enum class TSmoothing { kNone, kMovingAverage, kExponential };

struct TSettings {
  int32_t StartYear;
  int32_t BurnIn;
  TSmoothing Smoothing;
  int32_t WindowSize;
};

// Settings from the input's hash, so that the bytes stay an MP file.
TSettings SettingsOf(unsigned long long hash) {
  const int32_t kStartYears[] = {2000, -7, std::numeric_limits<int32_t>::max() - 2};
  TSettings settings{};
  settings.StartYear = kStartYears[hash % 3];
  settings.BurnIn = static_cast<int32_t>((hash >> 4) % 4);
  settings.Smoothing = static_cast<TSmoothing>((hash >> 8) % 3);
  // sma takes windows from 1; exp takes any, -1 and 0 included.
  settings.WindowSize = settings.Smoothing == TSmoothing::kMovingAverage
                            ? static_cast<int32_t>(1 + (hash >> 12) % 5)
                            : static_cast<int32_t>((hash >> 12) % 7) - 1;
  return settings;
}

std::vector<std::string> ArgumentsOf(const std::string& path, const TSettings& settings) {
  std::vector<std::string> arguments{path, std::to_string(settings.StartYear), ",",
                                     std::to_string(settings.BurnIn)};
  if (settings.Smoothing != TSmoothing::kNone) {
    arguments.push_back(settings.Smoothing == TSmoothing::kMovingAverage ? "sma" : "exp");
    arguments.push_back(std::to_string(settings.WindowSize));
  }
  return arguments;
}

struct TRead {
  std::string Error;  // empty when the read succeeded
  std::size_t PatchCount = 0;
  std::vector<double> Areas;
};

TRead ThroughTheSink(const std::string& text, int32_t startYear) {
  TRead read;
  try {
    std::istringstream stream(text);
    TMcpAreaSink sink;
    TMPParser::ReadMP(stream, startYear, sink);
    read.PatchCount = sink.PatchCount();
    read.Areas = sink.Areas();
  } catch (const TZavoduzadError& error) {
    read.Error = error.what();
  }
  return read;
}

TRead ThroughThePatchSet(const std::string& text, int32_t startYear) {
  TRead read;
  try {
    std::istringstream stream(text);
    const TPatches patches = TMPParser::LoadMP(stream, startYear);
    read.PatchCount = patches.Size();
    read.Areas = TCentroidTools::Zavoduzad(patches);
  } catch (const TZavoduzadError& error) {
    read.Error = error.what();
  }
  return read;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::bit_cast<uint64_t>(a[i]) != std::bit_cast<uint64_t>(b[i])) return false;
  }
  return true;
}

// The table the command prints, written the way a stream writes numbers by
// default (six significant digits).
std::string ExpectedTable(const TSettings& settings, const TRead& read) {
  std::vector<double> series = read.Areas;
  int64_t shift = 0;
  if (settings.Smoothing == TSmoothing::kMovingAverage) {
    series = TCentroidTools::MovingAverageSmoothing(series, settings.WindowSize);
    shift = (settings.WindowSize - 1) / 2;
  } else if (settings.Smoothing == TSmoothing::kExponential) {
    series = TCentroidTools::ExponentialSmoothing(series, 2.0 / (settings.WindowSize + 1.0));
  }
  std::ostringstream table;
  table << "Num patches loaded," << read.PatchCount << "\n";
  const std::size_t first = static_cast<std::size_t>(settings.BurnIn > 0 ? settings.BurnIn - 1 : 0);
  for (std::size_t i = first; i < series.size(); ++i) {
    table << settings.StartYear + shift + static_cast<int64_t>(i) << "," << series[i] << "\n";
  }
  return table.str();
}

}  // namespace
}  // namespace zavoduzad::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zavoduzad;
  using namespace zavoduzad::fuzz;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const TSettings settings = SettingsOf(HashOf(data, size));

  const TRead sink = ThroughTheSink(text, settings.StartYear);
  const TRead set = ThroughThePatchSet(text, settings.StartYear);
  Check(sink.Error == set.Error, "the sink and the patch set fail differently");
  Check(sink.PatchCount == set.PatchCount, "the sink and the patch set count different patches");
  Check(SameBits(sink.Areas, set.Areas), "the sink and the patch set give different areas");

  const std::string& path = InputPath();
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    Check(static_cast<bool>(file.flush()), "cannot write the input file");
  }
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunZavoduzad(ArgumentsOf(path, settings), out, err);
  if (set.Error.empty()) {
    Check(status == 0, "a file that reads fails to run");
    Check(err.str().empty(), "a run that succeeds writes to standard error");
    Check(out.str() == ExpectedTable(settings, set), "the run prints another table");
  } else {
    Check(status == 1, "a file that fails to read does not give status 1");
    Check(out.str().empty(), "a failed run writes to standard output");
    Check(err.str() == set.Error + "\n", "the run reports another failure than the reader");
  }
  return 0;
}
