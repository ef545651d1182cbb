// The package's door to the library: each function takes typed R vectors,
// reads MP files with the library's engine (one file, or a list of them with
// the library's batch) and hands the numbers to R as plain vectors, which
// the R code turns into data frames. A failure of a file comes back as its
// message in the value (list(error = message) for one file), and the R code
// signals it as a condition of class zavoduzad_error or, when asked to skip
// failed files, lists it; no library exception crosses into R.
#include <Rcpp.h>

#include <algorithm>
#include <atomic>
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
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "analysis/TRunTools.h"
#include "io/TParallelismText.h"
#include "io/TRunReader.h"
#include "model/TRun.h"
#include "model/TShortestText.h"
#include "model/TZavoduzadError.h"
#include "report/TAreaLines.h"
#include "report/TRangeBatch.h"
#include "report/TRangePicture.h"
#include "report/TRangeReport.h"
#include "report/TRangeRequest.h"
#include "report/TRangeTable.h"

namespace {

using namespace zavoduzad;

// The threads as the commands take them from the environment:
// ZAVODUZAD_THREADS when it is set, else every core.
TParallelism ParallelismFromEnvironment() {
  return TParallelismText::FromVariable(std::getenv(TParallelismText::kVariable));
}

// What a job tells R's thread while it runs on a thread of its own: how many
// files it has done, which any of its threads may count, and whether R has
// given it up (after Ctrl-C, or a progress handler that failed), which it
// checks before each file. Shared by the job and R's thread, so that a job
// given up still has it while it ends.
struct TJobSignals {
  std::atomic<std::size_t> FilesDone{0};
  std::atomic<bool> GivenUp{false};
};

// Calls R's `progress` (NULL for none) on R's thread with `amount`, the files
// done since the last call, as a progressr progressor takes it.
class TProgressReport {
 public:
  TProgressReport(SEXP progress, const TJobSignals& signals)
      : progress_(progress), signals_(signals) {}

  void Tell() {
    const std::size_t done = signals_.FilesDone.load();
    if (done == told_ || Rf_isNull(progress_)) return;
    Rcpp::Function progress(progress_);
    progress(Rcpp::Named("amount") = static_cast<double>(done - told_));
    told_ = done;
  }

 private:
  SEXP progress_;
  const TJobSignals& signals_;
  std::size_t told_ = 0;
};

// job() on a thread of its own, while this thread, R's, lets R act on a
// Ctrl-C every 50 ms and tells `progress` of the files done: a read that waits
// (on a pipe that nobody writes, say) or takes long can then be interrupted.
// After an interrupt R gets control back at once; the job, told that it is
// given up, begins no further file, and its result is dropped. The job owns
// everything it uses and never calls R.
template <typename TJob>
auto RunInterruptibly(TJob job, const std::shared_ptr<TJobSignals>& signals,
                      SEXP progress = R_NilValue) {
  using TResult = std::invoke_result_t<TJob&>;
  auto task = std::make_shared<std::packaged_task<TResult()>>(std::move(job));
  std::future<TResult> result = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  struct TGiveUpUnlessDone {
    TJobSignals& Signals;
    bool Done = false;
    ~TGiveUpUnlessDone() {
      if (!Done) Signals.GivenUp = true;
    }
  } giveUp{*signals};
  TProgressReport report(progress, *signals);
  while (result.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    Rcpp::checkUserInterrupt();
    report.Tell();
  }
  giveUp.Done = true;
  report.Tell();
  return result.get();  // the job's value, or its exception
}

// A job of one file, which counts no file.
template <typename TJob>
auto RunInterruptibly(TJob job) {
  return RunInterruptibly(std::move(job), std::make_shared<TJobSignals>());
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

// A column of the range table as an R vector: whole numbers as an integer
// vector when every value fits one (as doubles otherwise), numbers with NA
// for the missing ones, texts (such as the shapes of mcp_wkt) with NA for
// the empty cell.
struct TColumnVector {
  SEXP operator()(const TRangeTable::TWholes& values) const {
    const bool fits = std::all_of(values.begin(), values.end(), [](int64_t value) {
      return value > std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    });
    if (!fits) return Rcpp::NumericVector(values.begin(), values.end());
    return Rcpp::IntegerVector(values.begin(), values.end());
  }
  SEXP operator()(const TRangeTable::TNumbers& values) const { return WithNA(values); }
  SEXP operator()(const TRangeTable::TTexts& cells) const {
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
};

// Corners as a two-column matrix, x and y, a row each.
Rcpp::NumericMatrix CornersOf(const std::vector<TPoint>& corners) {
  Rcpp::NumericMatrix matrix(static_cast<int>(corners.size()), 2);
  for (std::size_t i = 0; i < corners.size(); ++i) {
    matrix(static_cast<int>(i), 0) = corners[i].X;
    matrix(static_cast<int>(i), 1) = corners[i].Y;
  }
  return matrix;
}

// The request of range_table(), from the list that its R code makes of the
// checked arguments: clean (NULL or a whole number), edge_share, edge_axis
// ("X" or "Y") and edge_low (one element per edge), smoothing ("none",
// "median", "sma" or "exp"), window, alpha, shifts, mcp_percent, wkt,
// ellipse, km, baseline (NULL, "first" or a year) and occupied_above.
TRangeRequest RequestOf(const Rcpp::List& arguments) {
  TRangeRequest request;
  if (!Rf_isNull(arguments["clean"])) {
    request.CleanRunLength = static_cast<int64_t>(Rcpp::as<double>(arguments["clean"]));
  }
  const Rcpp::NumericVector shares = arguments["edge_share"];
  const Rcpp::CharacterVector axes = arguments["edge_axis"];
  const Rcpp::LogicalVector lows = arguments["edge_low"];
  for (R_xlen_t i = 0; i < shares.size(); ++i) {
    request.Edges.push_back({shares[i], Rcpp::as<std::string>(axes[i])[0], lows[i] == TRUE});
  }
  const std::string smoothing = Rcpp::as<std::string>(arguments["smoothing"]);
  using TMethod = TRangeRequest::TSmoothingMethod;
  request.Smoothing.Method = smoothing == "median" ? TMethod::kMedian
                             : smoothing == "sma"  ? TMethod::kMovingAverage
                             : smoothing == "exp"  ? TMethod::kExponential
                                                   : TMethod::kNone;
  request.Smoothing.Window = static_cast<int64_t>(Rcpp::as<double>(arguments["window"]));
  request.Smoothing.Alpha = Rcpp::as<double>(arguments["alpha"]);
  request.Shifts = Rcpp::as<bool>(arguments["shifts"]);
  request.McpPercents = Rcpp::as<std::vector<double>>(arguments["mcp_percent"]);
  request.Wkt = Rcpp::as<bool>(arguments["wkt"]);
  request.Ellipse = Rcpp::as<bool>(arguments["ellipse"]);
  request.Km = Rcpp::as<bool>(arguments["km"]);
  // NULL, "first" or a whole number of at most 2^53 in size.
  const SEXP baseline = arguments["baseline"];
  if (!Rf_isNull(baseline)) {
    request.Baseline = TRangeRequest::TBaseline{};
    if (Rf_isNumeric(baseline)) {
      request.Baseline->Year = static_cast<int64_t>(Rcpp::as<double>(baseline));
    }
  }
  request.OccupiedAbove = Rcpp::as<double>(arguments["occupied_above"]);
  return request;
}

// The columns of `table` as a named list of R vectors.
Rcpp::List ColumnsOf(const TRangeTable& table) {
  Rcpp::List columns(table.Columns().size());
  Rcpp::CharacterVector names(table.Columns().size());
  for (std::size_t c = 0; c < table.Columns().size(); ++c) {
    names[c] = table.Columns()[c].Name;
    columns[c] = std::visit(TColumnVector(), table.Columns()[c].Values);
  }
  columns.attr("names") = names;
  return columns;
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
// precision: list(year, mcp_area), or list(error). `smoothing` is "none",
// "sma" or "exp"; `burnIn` is at least 1 and `window` at least 1 for "sma".
// [[Rcpp::export(rng = false)]]
Rcpp::List cpp_mcp_areas(const std::string& path, int startYear, int burnIn,
                         const std::string& smoothing, int window, int threads) {
  return ResultOrError([&] {
    const std::vector<TAreaLines::TLine> lines = RunInterruptibly([=] {
      // Whether each population is above 0 is all that the areas need.
      const TParallelism parallelism(static_cast<unsigned>(threads));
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
    return Rcpp::List::create(Rcpp::Named("year") = years, Rcpp::Named("mcp_area") = areas);
  });
}

// What is wrong with the request of range_table()'s checked arguments (see
// RequestOf): c(choice, message), or character(0) when nothing is.
// [[Rcpp::export(rng = false)]]
Rcpp::CharacterVector cpp_range_request_problem(const Rcpp::List& arguments) {
  const std::optional<TRangeRequest::TProblem> problem = RequestOf(arguments).FindProblem();
  if (!problem) return Rcpp::CharacterVector();
  return Rcpp::CharacterVector::create(problem->Choice, problem->Message);
}

// The warning when every percent of `percents` is at most 1, or "".
// [[Rcpp::export(rng = false)]]
std::string cpp_percent_scale_warning(const std::vector<double>& percents) {
  TRangeRequest request;
  request.McpPercents = percents;
  return request.PercentScaleWarning("'mcp_percent'");
}

// The most threads that a read may be given.
// [[Rcpp::export(rng = false)]]
int cpp_most_threads() { return static_cast<int>(TParallelism::kMostThreads); }

// The threads of a read: those that the environment variable
// ZAVODUZAD_THREADS sets, as for the commands, else every core; or the
// message with which the commands refuse the variable.
// [[Rcpp::export(rng = false)]]
Rcpp::List cpp_thread_count() {
  return ResultOrError([] {
    return Rcpp::List::create(Rcpp::Named("threads") =
                                  static_cast<int>(ParallelismFromEnvironment().Threads()));
  });
}

// A file's baseline shapes: list(year, hull, overlap_year, overlap), the
// baseline's MCP and its overlap with the last year's MCP, each a matrix of
// corners; an empty list for a file without years.
Rcpp::List BaselineShapes(const TRangePicture& picture) {
  if (!picture.BaselineYear || picture.Years.empty()) return Rcpp::List();
  return Rcpp::List::create(Rcpp::Named("year") = *picture.BaselineYear,
                            Rcpp::Named("hull") = CornersOf(picture.BaselineHull),
                            Rcpp::Named("overlap_year") = picture.Years.back(),
                            Rcpp::Named("overlap") = CornersOf(picture.LastOverlap));
}

// The files of `paths` (as the library opens them) read and analysed by the
// library's batch for range_table()'s checked arguments (see RequestOf), on
// `threads` threads: small files each whole on one thread, a large one on
// all. list(results, failed, messages): results holds, for each path, the
// named list of its table's columns, NULL for a file that failed or that
// was left unread after the first failure (unless `keepGoing`); failed the
// 1-based positions of the failed files, in order, and messages their
// messages. `progress` (NULL or an R function) is called on R's thread with
// the number of files newly done. list(error) for a failure of no file.
// With a baseline, each file's list of columns has the attribute
// "baseline" (see BaselineShapes), the shapes that plot() draws.
// [[Rcpp::export(rng = false)]]
Rcpp::List cpp_range_tables(const std::vector<std::string>& paths, int startYear,
                            const Rcpp::List& arguments, int threads, bool keepGoing,
                            SEXP progress) {
  return ResultOrError([&] {
    auto signals = std::make_shared<TJobSignals>();
    TRangeBatch::TSettings settings;
    settings.Paths = paths;
    settings.StartYear = startYear;
    settings.Request = RequestOf(arguments);
    settings.Parallelism = TParallelism(static_cast<unsigned>(threads));
    settings.OnFailure =
        keepGoing ? TRangeBatch::TOnFailure::kKeepGoing : TRangeBatch::TOnFailure::kStop;
    settings.Progress = [signals](std::size_t) { ++signals->FilesDone; };
    settings.Cancel = &signals->GivenUp;
    settings.Pictures = settings.Request.Baseline.has_value();
    const std::vector<TBatchFile> files = RunInterruptibly(
        [signals, settings = std::move(settings)] { return TRangeBatch::Run(settings); }, signals,
        progress);
    Rcpp::List results(paths.size());
    std::vector<int> failed;
    std::vector<std::string> messages;
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (files[i].Table) {
        Rcpp::List columns = ColumnsOf(*files[i].Table);
        if (files[i].Picture) columns.attr("baseline") = BaselineShapes(*files[i].Picture);
        results[i] = columns;
      } else {
        failed.push_back(static_cast<int>(i) + 1);
        messages.push_back(files[i].Error);
      }
    }
    return Rcpp::List::create(Rcpp::Named("results") = results,
                              Rcpp::Named("failed") = Rcpp::wrap(failed),
                              Rcpp::Named("messages") = Rcpp::wrap(messages));
  });
}

// What range_table()'s checked arguments (see RequestOf) give whatever the
// file: list(columns, units), the columns of a table without a year (a named
// list of empty vectors of the columns' types) and c(length, area), the
// units of the lengths and areas.
// [[Rcpp::export(rng = false)]]
Rcpp::List cpp_range_shape(const Rcpp::List& arguments) {
  const TRangeRequest request = RequestOf(arguments);
  // A run without patch has no scale line, which km needs, and no year,
  // which a baseline year needs; neither changes a column.
  TRangeRequest inFileUnits = request;
  inFileUnits.Km = false;
  if (inFileUnits.Baseline) inFileUnits.Baseline->Year.reset();
  const Rcpp::CharacterVector units = Rcpp::CharacterVector::create(
      Rcpp::Named("length") = Rcpp::String(request.LengthUnit(), CE_UTF8),
      Rcpp::Named("area") = Rcpp::String(request.AreaUnit(), CE_UTF8));
  return Rcpp::List::create(
      Rcpp::Named("columns") = ColumnsOf(TRangeReport(TRun(), inFileUnits).Table()),
      Rcpp::Named("units") = units);
}

// The patches and populations of an MP file: list(scale, name, x, y,
// has_block, first_year, populations), or list(error).
// [[Rcpp::export(rng = false)]]
Rcpp::List cpp_read_mp(const std::string& path, int startYear, int threads) {
  return ResultOrError([&] {
    const TRunReader::TNumberedRun numbered = RunInterruptibly([=] {
      return TRunReader::LoadNumbered(path, startYear, TRun::TContent::kPopulations,
                                      TParallelism(static_cast<unsigned>(threads)));
    });
    return RunContents(numbered);
  });
}

// Each number as the commands write it: the shortest text that reads back
// to the same double, "" for NA and NaN, "inf" and "-inf". For the tests,
// which compare the package's numbers with the commands' to the last digit.
// [[Rcpp::export(rng = false)]]
Rcpp::CharacterVector cpp_shortest_text(const Rcpp::NumericVector& values) {
  Rcpp::CharacterVector texts(values.size());
  for (R_xlen_t i = 0; i < values.size(); ++i) {
    texts[i] = std::isnan(values[i]) ? std::string() : TShortestText::Of(values[i]);
  }
  return texts;
}
