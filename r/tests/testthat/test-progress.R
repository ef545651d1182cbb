# Progress is reported through progressr, whose handler the user chooses: here
# one that records each update.
counting_handler <- function(updates) {
  progressr::make_progression_handler("counting", enable = TRUE, reporter = list(
    update = function(config, state, progression, ...) {
      updates$steps <- c(updates$steps, state$step)
      updates$max_steps <- config$max_steps
    }
  ))
}

test_that("a call on several files reports one step per file through progressr", {
  skip_if_not_installed("progressr")
  paths <- c(fixture("range", "moving_north.mp"), example_file(), fixture("broken", "empty.mp"),
             fixture("range", "outlier.mp"))
  reads <- list(
    function(cores) mcp_areas(paths, 2000, cores = cores, on_error = "skip"),
    function(cores) range_table(paths, 2000, cores = cores, on_error = "skip"),
    function(cores) read_mp(paths, 2000, cores = cores, on_error = "skip")
  )
  for (read in reads) {
    for (cores in 1:2) {
      updates <- new.env()
      result <- suppressWarnings(progressr::with_progress(
        read(cores), handlers = counting_handler(updates), enable = TRUE
      ), classes = "zavoduzad_skip_warning")
      expect_equal(updates$max_steps, length(paths))
      # Every file is a step, the failed one too; none twice.
      expect_equal(max(updates$steps), length(paths))
      expect_false(is.unsorted(updates$steps, strictly = TRUE))
      # The result is the same with progress as without.
      expect_identical(result, suppressWarnings(read(cores), classes = "zavoduzad_skip_warning"))
    }
  }
  # One file reports nothing.
  updates <- new.env()
  progressr::with_progress(range_table(paths[[1L]], 2000), handlers = counting_handler(updates),
                           enable = TRUE)
  expect_null(updates$steps)
})

test_that("progress is silent unless the user asks for it", {
  skip_if_not_installed("progressr")
  paths <- c(fixture("range", "moving_north.mp"), example_file())
  withr_options <- options(progressr.enable = NULL)
  on.exit(options(withr_options))
  expect_silent(range_table(paths, 2000))
})
