// The package's door to the library: each function reads one MP file with
// the library's engine and hands the numbers to R as plain vectors, which
// the R code turns into data frames. A failure of the file comes back as the
// value list(error = message), and the R code signals it as a condition of
// class zavoduzad_error; no library exception crosses into R.
#include <Rcpp.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "analysis/TRunTools.h"
#include "app/TAreaLines.h"
#include "app/TRangeOptions.h"
#include "app/TRangeReport.h"
#include "app/TRangeTable.h"
#include "io/TParallelismText.h"
#include "io/TRunReader.h"
#include "model/TRun.h"
#include "model/TZavoduzadError.h"

namespace {

using namespace zavoduzad;

// The threads as the commands take them from the environment:
// ZAVODUZAD_THREADS when it is set, else every core.
TParallelism ParallelismFromEnvironment() {
  return TParallelismText::FromVariable(std::getenv(TParallelismText::kVariable));
}

// job() on a thread of its own, while this thread, R's, lets R act on a
// Ctrl-C every 50 ms: a read that waits (on a pipe that nobody writes, say)
// or takes long can then be interrupted. After an interrupt R gets control
// back at once; the job, left to itself, ends with its read, and its result
// is dropped. The job owns everything it uses and never calls R.
template <typename TJob>
auto RunInterruptibly(TJob job) {
  using TResult = std::invoke_result_t<TJob&>;
  auto task = std::make_shared<std::packaged_task<TResult()>>(std::move(job));
  std::future<TResult> result = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  while (result.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    Rcpp::checkUserInterrupt();
  }
  return result.get();  // the job's value, or its exception
}

// make() as R gets it: its list, or list(error = message) after a failure,
// with the message that the commands print for it.
template <typename TMake>
Rcpp::List ResultOrError(TMake make) {
  std::string message;
  try {
    return make();
  } catch (const TZavoduzadError& error) {
    message = error.what();
  } catch (const std::bad_alloc&) {
    message = "Out of memory";
  }
  return Rcpp::List::create(Rcpp::Named("error") = message);
}

// The message with which check() fails, or "" when it passes.
template <typename TCheck>
std::string RefusalOf(TCheck check) {
  try {
    check();
  } catch (const TZavoduzadError& error) {
    return error.what();
  }
  return "";
}

// NaN, the empty cell of the commands, as R's NA.
Rcpp::NumericVector WithNA(const std::vector<double>& values) {
  Rcpp::NumericVector column(values.begin(), values.end());
  for (double& value : column) {
    if (std::isnan(value)) value = NA_REAL;
  }
  return column;
}

// A column of whole numbers as an R integer vector when every value fits
// one, as doubles otherwise.
SEXP WholeColumn(const std::vector<double>& values) {
  const bool fits = std::all_of(values.begin(), values.end(), [](double value) {
    return value > std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
  });
  if (!fits) return WithNA(values);
  return Rcpp::IntegerVector(values.begin(), values.end());
}

// A column of text, such as the shapes of mcp_wkt, with NA for the empty
// cell.
Rcpp::CharacterVector TextColumn(const std::vector<std::string>& cells) {
  Rcpp::CharacterVector column(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].empty()) {
      column[i] = NA_STRING;
    } else {
      column[i] = cells[i];
    }
  }
  return column;
}

// What read_mp() returns of a run: the patches in the order of the file's
// patch list, each with its patch number, the N of its block "Pop. N" (a
// name on several lines counts as its last line, which gives its position),
// and a matrix with a row per patch and a column per year, NA for a patch
// without population block.
Rcpp::List RunContents(const TRunReader::TNumberedRun& numbered) {
  const TRun& run = numbered.Run;
  std::vector<std::size_t> slots(run.PatchCount());
  std::iota(slots.begin(), slots.end(), std::size_t{0});
  std::sort(slots.begin(), slots.end(), [&](std::size_t a, std::size_t b) {
    return numbered.PatchNumbers[a] < numbered.PatchNumbers[b];
  });
  const std::size_t years = run.YearCount();
  Rcpp::CharacterVector names(slots.size());
  // A patch list of more lines than an R integer holds would not fit memory.
  Rcpp::IntegerVector numbers(slots.size());
  Rcpp::NumericVector xs(slots.size());
  Rcpp::NumericVector ys(slots.size());
  Rcpp::LogicalVector hasBlock(slots.size());
  Rcpp::NumericMatrix populations(static_cast<int>(slots.size()), static_cast<int>(years));
  std::vector<double> row(years);
  for (std::size_t r = 0; r < slots.size(); ++r) {
    const std::size_t slot = slots[r];
    names[r] = std::string(run.Name(slot));
    numbers[r] = static_cast<int>(numbered.PatchNumbers[slot]);
    xs[r] = run.Position(slot).X;
    ys[r] = run.Position(slot).Y;
    hasBlock[r] = run.HoldsYears(slot);
    if (run.HoldsYears(slot)) {
      run.LoadPopulations(slot, 0, years, row.data());
    } else {
      std::fill(row.begin(), row.end(), NA_REAL);
    }
    for (std::size_t year = 0; year < years; ++year) populations(r, year) = row[year];
  }
  return Rcpp::List::create(Rcpp::Named("scale") = run.Scale(), Rcpp::Named("name") = names,
                            Rcpp::Named("number") = numbers, Rcpp::Named("x") = xs,
                            Rcpp::Named("y") = ys, Rcpp::Named("has_block") = hasBlock,
                            Rcpp::Named("first_year") = run.FirstYear(),
                            Rcpp::Named("populations") = populations);
}

}  // namespace

// The yearly MCP areas that Zavoduzad prints for the same arguments, at full
// precision: list(year, area), or list(error). `smoothing` is "none", "sma"
// or "exp"; `burnIn` is at least 1 and `window` at least 1 for "sma".
// [[Rcpp::export]]
Rcpp::List cpp_mcp_areas(const std::string& path, int startYear, int burnIn,
                         const std::string& smoothing, int window) {
  return ResultOrError([&] {
    const std::vector<TAreaLines::TLine> lines = RunInterruptibly([=] {
      // Whether each population is above 0 is all that the areas need.
      const TParallelism parallelism = ParallelismFromEnvironment();
      const TRun run = TRunReader::Load(path, startYear, TRun::TContent::kOccupancy, parallelism);
      const TAreaLines::TSmoothing method =
          smoothing == "sma"   ? TAreaLines::TSmoothing::kMovingAverage
          : smoothing == "exp" ? TAreaLines::TSmoothing::kExponential
                               : TAreaLines::TSmoothing::kNone;
      return TAreaLines::Of(TRunTools::YearlyMcpAreas(run, parallelism), startYear, burnIn, method,
                            window);
    });
    // The years are those of the run, which fit a 32-bit year.
    Rcpp::IntegerVector years(lines.size());
    Rcpp::NumericVector areas(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      years[i] = static_cast<int>(lines[i].Year);
      areas[i] = lines[i].Area;
    }
    return Rcpp::List::create(Rcpp::Named("year") = years, Rcpp::Named("area") = areas);
  });
}

// The message with which Zavoduzad-range refuses `options` (its arguments
// without the operands), or "" when it takes them.
// [[Rcpp::export]]
std::string cpp_range_option_error(std::vector<std::string> options) {
  options.insert(options.end(), {"--", "file.mp", "0"});
  return RefusalOf([&] { TRangeOptions::Parse(options); });
}

// The message with which the commands refuse the environment variable
// ZAVODUZAD_THREADS, or "" when they take it or it is not set.
// [[Rcpp::export]]
std::string cpp_threads_variable_error() {
  return RefusalOf([] { ParallelismFromEnvironment(); });
}

// The table that Zavoduzad-range prints for `arguments`, its command line
// without the program name: list(columns = named list of columns), or
// list(error).
// [[Rcpp::export]]
Rcpp::List cpp_range_table(const std::vector<std::string>& arguments) {
  return ResultOrError([&] {
    // The threads as the command takes them: --threads, else ZAVODUZAD_THREADS,
    // else every core.
    const TRangeTable table = RunInterruptibly([settings = TRangeOptions::Parse(arguments)] {
      return TRangeReport::Make(
          settings, settings.Threads ? *settings.Threads : ParallelismFromEnvironment());
    });
    Rcpp::List columns(table.Columns().size());
    Rcpp::CharacterVector names(table.Columns().size());
    for (std::size_t c = 0; c < table.Columns().size(); ++c) {
      const TRangeTable::TColumn& column = table.Columns()[c];
      names[c] = column.Name;
      if (!column.Texts.empty()) {
        columns[c] = TextColumn(column.Texts);
      } else {
        columns[c] = column.Whole ? WholeColumn(column.Values) : SEXP(WithNA(column.Values));
      }
    }
    columns.attr("names") = names;
    return Rcpp::List::create(Rcpp::Named("columns") = columns);
  });
}

// The patches and populations of an MP file: list(scale, name, x, y,
// has_block, first_year, populations), or list(error).
// [[Rcpp::export]]
Rcpp::List cpp_read_mp(const std::string& path, int startYear) {
  return ResultOrError([&] {
    const TRunReader::TNumberedRun numbered = RunInterruptibly([=] {
      return TRunReader::LoadNumbered(path, startYear, TRun::TContent::kPopulations,
                                      ParallelismFromEnvironment());
    });
    return RunContents(numbered);
  });
}

// Each number as the commands write it: the shortest text that reads back
// to the same double, "" for NA and NaN, "inf" and "-inf". For the tests,
// which compare the package's numbers with the commands' to the last digit.
// [[Rcpp::export]]
Rcpp::CharacterVector cpp_shortest_text(const Rcpp::NumericVector& values) {
  Rcpp::CharacterVector texts(values.size());
  for (R_xlen_t i = 0; i < values.size(); ++i) {
    if (std::isnan(values[i])) {
      texts[i] = "";
      continue;
    }
    char digits[32];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, values[i]);
    texts[i] = std::string(digits, result.ptr);
  }
  return texts;
}
