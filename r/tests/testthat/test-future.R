# With a future plan other than sequential, the files are spread by it. The
# workers load the package from the libraries of this session, which they
# inherit (R_LIBS, as R CMD check sets it, or .libPaths()).

need_future <- function() {
  skip_if_not_installed("future")
  skip_if_not_installed("future.apply")
}

# The calls whose results a plan must not change, each with its files: good
# ones, and with on_error "skip" some that fail. Returns each call's result,
# or its condition.
planned_reads <- function() {
  good <- c(fixture("range", "moving_north.mp"), example_file(), fixture("range", "outlier.mp"),
            fixture("range", "four_corners.mp"), fixture("range", "edge_point.mp"))
  bad <- fixture("broken", "empty.mp")
  mixed <- c(good[1:2], bad, good[3:5], bad)
  skipping <- function(expr) suppressWarnings(expr, classes = "zavoduzad_skip_warning")
  list(
    range_table = range_table(good, 2000, edges = "0.5,Y,low", shifts = TRUE, wkt = TRUE),
    range_skip = skipping(range_table(mixed, 2000, on_error = "skip")),
    range_stop = condition_of(range_table(mixed, 2000)),
    mcp_areas = mcp_areas(mixed, 2000, on_error = "skip") |> skipping(),
    read_mp = read_mp(good, 2000)
  )
}

test_that("a multisession plan spreads the files with the local result", {
  need_future()
  local <- planned_reads()
  earlier <- future::plan(future::multisession, workers = 2L)
  on.exit(future::plan(earlier))
  expect_identical(future::nbrOfWorkers(), 2L)
  spread <- planned_reads()
  expect_identical(spread, local)
  # No random numbers drawn, so none of future's warnings about them.
  expect_silent(range_table(c(example_file(), example_file()), 2000))
})

test_that("a cluster plan of two workers on localhost gives the local result", {
  need_future()
  local <- planned_reads()
  # Workers on "localhost" start without ssh; they look for packages where
  # this session does.
  earlier <- future::plan(future::cluster, workers = c("localhost", "localhost"),
                          rscript_libs = .libPaths())
  on.exit(future::plan(earlier))
  expect_identical(future::nbrOfWorkers(), 2L)
  expect_identical(planned_reads(), local)
})

test_that("a plan reports progress from its workers, and cores still means local threads", {
  need_future()
  skip_if_not_installed("progressr")
  paths <- rep(c(example_file(), fixture("range", "moving_north.mp")), 3L)
  earlier <- future::plan(future::multisession, workers = 2L)
  on.exit(future::plan(earlier))
  steps <- integer()
  handler <- progressr::make_progression_handler("counting", enable = TRUE, reporter = list(
    update = function(config, state, progression, ...) steps <<- c(steps, state$step)
  ))
  table <- progressr::with_progress(range_table(paths, 2000), handlers = handler, enable = TRUE)
  expect_equal(max(steps), length(paths))
  expect_identical(range_table(paths, 2000, cores = 1), table)
})
