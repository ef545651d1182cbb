// Writes a synthetic MP file for benchmarking Zavoduzad.
//
// Usage:
//   generate_mp --patches N --years T --layout uniform|grid|circle --occupied SHARE
//               [--seed S] [--numbers K] OUTPUT_PATH
//
// With --years 0 the file holds the patch list alone, without a population section.
//
// The output depends only on the arguments: numbers come from std::mt19937_64 with the
// given seed (default 1), turned into values by plain integer arithmetic rather than by
// std::uniform_*_distribution, whose results differ between standard libraries.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr std::size_t kBufferSize = std::size_t{8} << 20;
constexpr std::uint64_t kMaxValue = 500;
constexpr std::uint64_t kMaxCells = std::uint64_t{2} << 30;
constexpr std::uint64_t kMaxNumbers = 64;

enum class Layout { kUniform, kGrid, kCircle };

struct Options {
  std::uint64_t patches = 0;
  std::uint64_t years = 0;
  Layout layout = Layout::kUniform;
  double occupied = -1.0;
  std::uint64_t seed = 1;
  std::uint64_t numbers = 2;  // blank-separated numbers on each value line
  std::string output;
};

void PrintUsage(std::FILE* out) {
  std::fputs(
      "Usage: generate_mp --patches N --years T --layout uniform|grid|circle\n"
      "                   --occupied SHARE [--seed S] [--numbers K] OUTPUT_PATH\n"
      "\n"
      "Writes a synthetic MP file with N patches and T time steps.\n"
      "  --patches N      number of patches, N >= 1\n"
      "  --years T        number of time steps; 0 writes the patch list alone, without\n"
      "                   a population section\n"
      "  --layout L       uniform: x and y uniform in [0, 1000) with 3 decimals\n"
      "                   grid:    ceil(sqrt(N)) columns, spacing 10, row-major\n"
      "                   circle:  evenly spaced on a circle of radius 1000 around (0,0)\n"
      "  --occupied SHARE probability in [0, 1] that a patch is occupied in a year\n"
      "  --seed S         seed of the random generator (default 1)\n"
      "  --numbers K      numbers on each value line, 1 to 64 (default 2): the value, a\n"
      "                   companion, then lower and upper bounds in turn with 3 decimals\n",
      out);
}

bool ParseUnsigned(std::string_view text, std::uint64_t& value) {
  if (text.empty()) return false;
  const char* last = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), last, value);
  return ec == std::errc() && ptr == last;
}

bool ParseShare(std::string_view text, double& value) {
  if (text.empty()) return false;
  const char* last = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), last, value);
  return ec == std::errc() && ptr == last && value >= 0.0 && value <= 1.0;
}

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  bool have_patches = false;
  bool have_years = false;
  bool have_layout = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      PrintUsage(stdout);
      std::exit(0);
    }
    if (arg.size() > 2 && arg.substr(0, 2) == "--") {
      std::string_view name = arg;
      std::string_view value;
      if (const auto eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        std::fprintf(stderr, "generate_mp: %.*s needs a value\n", static_cast<int>(arg.size()),
                     arg.data());
        return std::nullopt;
      }
      bool ok = true;
      if (name == "--patches") {
        ok = ParseUnsigned(value, options.patches) && options.patches > 0;
        have_patches = true;
      } else if (name == "--years") {
        ok = ParseUnsigned(value, options.years);
        have_years = true;
      } else if (name == "--layout") {
        have_layout = true;
        if (value == "uniform") {
          options.layout = Layout::kUniform;
        } else if (value == "grid") {
          options.layout = Layout::kGrid;
        } else if (value == "circle") {
          options.layout = Layout::kCircle;
        } else {
          ok = false;
        }
      } else if (name == "--occupied") {
        ok = ParseShare(value, options.occupied);
      } else if (name == "--seed") {
        ok = ParseUnsigned(value, options.seed);
      } else if (name == "--numbers") {
        ok = ParseUnsigned(value, options.numbers) && options.numbers >= 1 &&
             options.numbers <= kMaxNumbers;
      } else {
        std::fprintf(stderr, "generate_mp: unknown option %.*s\n", static_cast<int>(name.size()),
                     name.data());
        return std::nullopt;
      }
      if (!ok) {
        std::fprintf(stderr, "generate_mp: bad value '%.*s' for %.*s\n",
                     static_cast<int>(value.size()), value.data(), static_cast<int>(name.size()),
                     name.data());
        return std::nullopt;
      }
    } else if (options.output.empty()) {
      options.output = std::string(arg);
    } else {
      std::fprintf(stderr, "generate_mp: more than one output path given\n");
      return std::nullopt;
    }
  }
  if (!have_patches || !have_years || !have_layout || options.occupied < 0.0 ||
      options.output.empty()) {
    std::fprintf(stderr,
                 "generate_mp: --patches, --years, --layout, --occupied and an output path are "
                 "required\n");
    return std::nullopt;
  }
  if (options.years > 0 && options.patches > kMaxCells / options.years) {
    std::fprintf(stderr, "generate_mp: patches x years is too large\n");
    return std::nullopt;
  }
  return options;
}

// Buffered writer: appends into a large buffer and hands it to fwrite when nearly full.
class Writer {
 public:
  explicit Writer(std::FILE* file) : file_(file), buffer_(kBufferSize) {}

  bool Ok() const { return ok_; }

  void Text(std::string_view text) {
    Reserve(text.size());
    std::memcpy(buffer_.data() + used_, text.data(), text.size());
    used_ += text.size();
  }

  void Char(char c) {
    Reserve(1);
    buffer_[used_++] = c;
  }

  void Unsigned(std::uint64_t value) {
    Reserve(24);
    char* first = buffer_.data() + used_;
    const auto result = std::to_chars(first, first + 24, value);
    used_ += static_cast<std::size_t>(result.ptr - first);
  }

  // Writes thousandths / 1000 with exactly three decimals.
  void Thousandths(std::uint64_t thousandths) {
    Unsigned(thousandths / 1000);
    const auto rest = static_cast<unsigned>(thousandths % 1000);
    Reserve(4);
    buffer_[used_++] = '.';
    buffer_[used_++] = static_cast<char>('0' + rest / 100);
    buffer_[used_++] = static_cast<char>('0' + rest / 10 % 10);
    buffer_[used_++] = static_cast<char>('0' + rest % 10);
  }

  void Fixed(double value, int decimals) {
    Reserve(64);
    char* first = buffer_.data() + used_;
    const auto result = std::to_chars(first, first + 64, value, std::chars_format::fixed, decimals);
    used_ += static_cast<std::size_t>(result.ptr - first);
  }

  bool Flush() {
    if (used_ > 0 && std::fwrite(buffer_.data(), 1, used_, file_) != used_) ok_ = false;
    used_ = 0;
    return ok_;
  }

 private:
  void Reserve(std::size_t size) {
    if (used_ + size > buffer_.size()) Flush();
    if (size > buffer_.size()) buffer_.resize(size);
  }

  std::FILE* file_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  bool ok_ = true;
};

// Uniform double in [0, 1) from the top 53 bits of the engine output.
double UnitInterval(std::mt19937_64& engine) {
  return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

// Uniform integer in [0, bound); the modulo bias is below 1e-13 for the bounds used here.
std::uint64_t Below(std::mt19937_64& engine, std::uint64_t bound) { return engine() % bound; }

// Second column of a value line: a slightly smaller, realistic companion number.
std::uint64_t Companion(std::uint64_t value) { return value - value / 16; }

// The numbers after the first on a value line of `value`, as models write a
// mean with its bounds: a companion, then a lower and an upper bound in turn
// (value -+ an eighth, three decimals). Drawn from nothing random, so the
// first number of every line is the same whatever the count.
void WriteMoreNumbers(Writer& out, std::uint64_t value, std::uint64_t companion,
                      std::uint64_t numbers) {
  for (std::uint64_t k = 1; k < numbers; ++k) {
    out.Char(' ');
    if (k == 1) {
      out.Unsigned(companion);
    } else {
      const std::uint64_t spread = value * 1000 / 8;
      out.Thousandths(k % 2 == 0 ? value * 1000 - spread : value * 1000 + spread);
    }
  }
}

// Rounds to nine decimals and turns a negative zero into zero, so that "-0.000000000" is
// never written.
double RoundedCoordinate(double value) { return std::round(value * 1e9) / 1e9 + 0.0; }

void WritePatches(const Options& options, std::mt19937_64& engine, Writer& out) {
  const std::uint64_t n = options.patches;
  std::uint64_t side = 1;
  while (side * side < n) ++side;
  for (std::uint64_t i = 0; i < n; ++i) {
    out.Char('P');
    out.Unsigned(i + 1);
    out.Char(',');
    switch (options.layout) {
      case Layout::kUniform:
        out.Thousandths(Below(engine, 1000000));
        out.Char(',');
        out.Thousandths(Below(engine, 1000000));
        break;
      case Layout::kGrid:
        out.Unsigned(i % side * 10);
        out.Char(',');
        out.Unsigned(i / side * 10);
        break;
      case Layout::kCircle: {
        // Nine decimals keep neighbouring points strictly convex even for many patches.
        const double angle =
            2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        out.Fixed(RoundedCoordinate(1000.0 * std::cos(angle)), 9);
        out.Char(',');
        out.Fixed(RoundedCoordinate(1000.0 * std::sin(angle)), 9);
        break;
      }
    }
    out.Text(",100,hab.KCH\n");
  }
}

// The population section: the totals block, then a block a patch.
void WritePopulations(const Options& options, std::mt19937_64& engine, Writer& out) {
  const std::uint64_t n = options.patches;
  const std::uint64_t t = options.years;
  // Values are drawn patch by patch, year by year; the totals block comes first in the file,
  // so all values are kept (two bytes each) until they are written.
  std::vector<std::uint16_t> values(n * t);
  std::vector<std::uint64_t> totals(t, 0);
  std::vector<std::uint64_t> companion_totals(t, 0);
  for (std::uint64_t p = 0; p < n; ++p) {
    std::uint16_t* row = values.data() + p * t;
    for (std::uint64_t y = 0; y < t; ++y) {
      const bool occupied = UnitInterval(engine) < options.occupied;
      const std::uint64_t value = occupied ? 1 + Below(engine, kMaxValue) : 0;
      row[y] = static_cast<std::uint16_t>(value);
      totals[y] += value;
      companion_totals[y] += Companion(value);
    }
  }

  out.Text("Pop. ALL\n");
  for (std::uint64_t y = 0; y < t; ++y) {
    out.Unsigned(totals[y]);
    WriteMoreNumbers(out, totals[y], companion_totals[y], options.numbers);
    out.Char('\n');
  }
  for (std::uint64_t p = 0; p < n; ++p) {
    out.Text("Pop. ");
    out.Unsigned(p + 1);
    out.Char('\n');
    const std::uint16_t* row = values.data() + p * t;
    for (std::uint64_t y = 0; y < t; ++y) {
      if (row[y] == 0 && options.numbers == 2) {
        out.Text("0 0\n");
      } else {
        out.Unsigned(row[y]);
        WriteMoreNumbers(out, row[y], Companion(row[y]), options.numbers);
        out.Char('\n');
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> parsed = ParseArguments(argc, argv);
  if (!parsed) {
    PrintUsage(stderr);
    return 1;
  }
  const Options& options = *parsed;

  std::FILE* file = std::fopen(options.output.c_str(), "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "generate_mp: cannot open %s for writing: %s\n", options.output.c_str(),
                 std::strerror(errno));
    return 1;
  }
  std::mt19937_64 engine(options.seed);
  Writer out(file);

  out.Text("Synthetic MP file\nCell size 1 km\n");
  WritePatches(options, engine, out);
  out.Text("Migration\n0.1,0.2\n");
  if (options.years > 0) WritePopulations(options, engine, out);

  const bool written = out.Flush();
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    std::fprintf(stderr, "generate_mp: error writing %s\n", options.output.c_str());
    return 1;
  }
  return 0;
}
