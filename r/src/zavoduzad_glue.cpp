// The package's door to the library: each function reads one MP file with
// the library and hands the numbers to R as plain vectors, which the R code
// turns into data frames. A failure of the file comes back as the value
// list(error = message), and the R code signals it as a condition of class
// zavoduzad_error; no library exception crosses into R.
#include <Rcpp.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

#include "TCancellableSink.h"
#include "analysis/TCentroidTools.h"
#include "app/TMcpAreaSink.h"
#include "app/TRangeOptions.h"
#include "app/TRangeReport.h"
#include "app/TRangeSettings.h"
#include "app/TRangeTable.h"
#include "io/TMPParser.h"
#include "io/TMPSink.h"
#include "model/TZavoduzadError.h"

namespace {

using namespace zavoduzad;

// job(cancelled) on a thread of its own, while this thread, R's, lets R act
// on a Ctrl-C every 50 ms: a read that waits (on a pipe that nobody writes,
// say) or takes long can then be interrupted. After an interrupt, R gets
// control back at once, `cancelled` is set, and the job, left to end by
// itself, stops at its next check (or, without one, at its end); its result
// is dropped. The job owns everything it uses and never calls R.
template <typename TJob>
auto RunInterruptibly(TJob job) {
  using TResult = std::invoke_result_t<TJob&, const std::atomic<bool>&>;
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  auto task = std::make_shared<std::packaged_task<TResult()>>(
      [job = std::move(job), cancelled]() mutable { return job(*cancelled); });
  std::future<TResult> result = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  while (result.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    try {
      Rcpp::checkUserInterrupt();
    } catch (...) {
      cancelled->store(true);
      throw;
    }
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

// The year lines of Zavoduzad: a label and an area each.
struct TAreaRows {
  std::vector<int> Years;
  std::vector<double> Areas;
};

// Keeps what read_mp() returns: each patch's name, position and populations
// by slot, without building a patch set.
class TRunCollector : public TMPSink {
 public:
  void SetScale(double scale) override { scale_ = scale; }

  void AddPatch(std::size_t slot, TPatch patch) override {
    if (slot == names_.size()) {
      names_.push_back(patch.Name());
      xs_.push_back(0);
      ys_.push_back(0);
      populations_.emplace_back();
    }
    // A repeated name replaces the earlier patch, as in a patch set.
    xs_[slot] = patch.Coordinates().X;
    ys_[slot] = patch.Coordinates().Y;
  }

  void BeginPopulations(int32_t firstYear, int64_t timeSteps) override {
    firstYear_ = firstYear;
    timeSteps_ = static_cast<std::size_t>(timeSteps);
  }

  // The reader hands over whole blocks, every year from the first: a later
  // block of the same patch replaces the earlier one.
  void SetPopulations(std::size_t slot, int32_t, const std::vector<double>& populations) override {
    populations_[slot] = populations;
  }

  // The patches in name order, as a patch set walks them; the matrix has a
  // row per patch and a column per time step, NA for a patch without block.
  Rcpp::List Result() const {
    std::vector<std::size_t> order(names_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return names_[a] < names_[b]; });
    const std::size_t patches = order.size();
    const std::size_t years = patches == 0 ? 0 : timeSteps_;
    Rcpp::CharacterVector names(patches);
    Rcpp::NumericVector xs(patches);
    Rcpp::NumericVector ys(patches);
    Rcpp::LogicalVector hasBlock(patches);
    Rcpp::NumericMatrix populations(static_cast<int>(patches), static_cast<int>(years));
    for (std::size_t row = 0; row < patches; ++row) {
      const std::size_t slot = order[row];
      names[row] = names_[slot];
      xs[row] = xs_[slot];
      ys[row] = ys_[slot];
      hasBlock[row] = !populations_[slot].empty();
      for (std::size_t year = 0; year < years; ++year) {
        populations(row, year) = populations_[slot].empty() ? NA_REAL : populations_[slot][year];
      }
    }
    return Rcpp::List::create(
        Rcpp::Named("scale") = scale_, Rcpp::Named("name") = names, Rcpp::Named("x") = xs,
        Rcpp::Named("y") = ys, Rcpp::Named("has_block") = hasBlock,
        Rcpp::Named("first_year") = firstYear_, Rcpp::Named("populations") = populations);
  }

 private:
  double scale_ = 1.0;  // a patch set's scale when the file has no "km" line
  std::vector<std::string> names_;
  std::vector<double> xs_;
  std::vector<double> ys_;
  std::vector<std::vector<double>> populations_;
  int32_t firstYear_ = 0;
  std::size_t timeSteps_ = 0;
};

}  // namespace

// The yearly MCP areas that Zavoduzad prints for the same arguments, at full
// precision: list(year, area), or list(error). `smoothing` is "none", "sma"
// or "exp"; `burnIn` is at least 1 and `window` at least 1 for "sma".
// [[Rcpp::export]]
Rcpp::List cpp_mcp_areas(const std::string& path, int startYear, int burnIn,
                         const std::string& smoothing, int window) {
  return ResultOrError([&] {
    const TAreaRows rows = RunInterruptibly([=](const std::atomic<bool>& cancelled) {
      TMcpAreaSink areas;
      TCancellableSink sink(areas, cancelled);
      TMPParser::ReadMP(path, startYear, sink);
      std::vector<double> series = areas.Areas();
      int64_t labelShift = 0;
      if (smoothing == "sma") {
        series = TCentroidTools::MovingAverageSmoothing(series, window);
        // Each mean stands at the middle year of its window.
        labelShift = (window - 1) / 2;
      } else if (smoothing == "exp") {
        series = TCentroidTools::ExponentialSmoothing(series, 2.0 / (window + 1.0));
      }
      TAreaRows kept;
      for (std::size_t i = static_cast<std::size_t>(burnIn - 1); i < series.size(); ++i) {
        kept.Years.push_back(static_cast<int>(startYear + labelShift + static_cast<int64_t>(i)));
        kept.Areas.push_back(series[i]);
      }
      return kept;
    });
    return Rcpp::List::create(Rcpp::Named("year") = rows.Years, Rcpp::Named("area") = rows.Areas);
  });
}

// The message with which Zavoduzad-range refuses `options` (its arguments
// without the operands), or "" when it takes them.
// [[Rcpp::export]]
std::string cpp_range_option_error(std::vector<std::string> options) {
  options.insert(options.end(), {"--", "file.mp", "0"});
  try {
    TRangeOptions::Parse(options);
  } catch (const TZavoduzadError& error) {
    return error.what();
  }
  return "";
}

// The table that Zavoduzad-range prints for `arguments`, its command line
// without the program name: list(columns = named list of columns), or
// list(error).
// [[Rcpp::export]]
Rcpp::List cpp_range_table(const std::vector<std::string>& arguments) {
  return ResultOrError([&] {
    // The command makes the table from its settings and reads the file
    // itself: the read has no sink here, and ends by itself after Ctrl-C.
    const TRangeTable table =
        RunInterruptibly([settings = TRangeOptions::Parse(arguments)](const std::atomic<bool>&) {
          return TRangeReport::Make(settings);
        });
    Rcpp::List columns(table.Columns().size());
    Rcpp::CharacterVector names(table.Columns().size());
    for (std::size_t c = 0; c < table.Columns().size(); ++c) {
      const TRangeTable::TColumn& column = table.Columns()[c];
      names[c] = column.Name;
      columns[c] = column.Whole ? WholeColumn(column.Values) : SEXP(WithNA(column.Values));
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
    const TRunCollector run = RunInterruptibly([=](const std::atomic<bool>& cancelled) {
      TRunCollector collector;
      TCancellableSink sink(collector, cancelled);
      TMPParser::ReadMP(path, startYear, sink);
      return collector;
    });
    return run.Result();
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
