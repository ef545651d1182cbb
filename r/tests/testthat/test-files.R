test_that("several paths give one data frame, file column first, in the order given", {
  paths <- c(fixture("range", "moving_north.mp"), example_file(), fixture("range", "moving_north.mp"))
  for (read in list(
    function(paths, ...) mcp_areas(paths, 2000, ...),
    function(paths, ...) range_table(paths, 2000, edges = "0.5,Y,low", ...),
    function(paths, ...) read_mp(paths, 2000, ...)$populations
  )) {
    together <- read(paths)
    apart <- lapply(paths, read)
    expect_identical(names(together)[[1L]], "file")
    expect_identical(unique(together$file), unique(paths))
    expect_identical(nrow(together), sum(vapply(apart, nrow, integer(1L))))
    stacked <- do.call(rbind, apart)
    rownames(stacked) <- NULL
    expect_equal(as.data.frame(together), as.data.frame(stacked))
    # The same result on one thread and on two.
    expect_identical(read(paths, cores = 1), together)
    expect_identical(read(paths, cores = 2), together)
  }
  run <- read_mp(paths[1:2], 2000)
  expect_identical(names(run$matrices), paths[1:2])
  expect_identical(names(run$scale), paths[1:2])
  expect_identical(unique(run$patches$file), paths[1:2])
})

test_that("the first failing file, in the order given, is the error on any number of cores", {
  paths <- c(example_file(), fixture("broken", "empty.mp"), fixture("broken", "missing_block.mp"))
  for (cores in 1:2) {
    failure <- condition_of(range_table(paths, 2000, cores = cores))
    expect_s3_class(failure, "zavoduzad_error")
    expect_identical(failure$file, paths[[2L]])
    expect_match(conditionMessage(failure), "^Not an MP file")
  }
})

test_that("a file read alone takes the commands' threads: the same result on any number", {
  path <- fixture("range", "moving_north.mp")
  earlier <- Sys.getenv("ZAVODUZAD_THREADS", unset = NA)
  on.exit(if (is.na(earlier)) Sys.unsetenv("ZAVODUZAD_THREADS") else
    Sys.setenv(ZAVODUZAD_THREADS = earlier))
  read_all <- function() {
    list(mcp_areas(path, 2000), range_table(path, 2000, edges = "0.5,Y,low", shifts = TRUE),
         read_mp(path, 2000))
  }
  Sys.setenv(ZAVODUZAD_THREADS = "1")
  one <- read_all()
  Sys.setenv(ZAVODUZAD_THREADS = "7")
  expect_identical(read_all(), one)
})

test_that("a bad ZAVODUZAD_THREADS is an argument error of its own, whatever cores is", {
  paths <- c(fixture("range", "moving_north.mp"), example_file())
  earlier <- Sys.getenv("ZAVODUZAD_THREADS", unset = NA)
  on.exit(if (is.na(earlier)) Sys.unsetenv("ZAVODUZAD_THREADS") else
    Sys.setenv(ZAVODUZAD_THREADS = earlier))
  # A value that the commands refuse is refused here too, with their words,
  # before any file is read, and is no file's fault.
  Sys.setenv(ZAVODUZAD_THREADS = "none")
  for (cores in 1:2) {
    for (read in list(mcp_areas, range_table, read_mp)) {
      failure <- condition_of(read(paths, 2000, cores = cores))
      expect_s3_class(failure, "zavoduzad_argument_error")
      expect_false(inherits(failure, "zavoduzad_error"))
      expect_null(failure$file)
      expect_identical(conditionMessage(failure),
                       "ZAVODUZAD_THREADS must be a whole number from 1 to 1024: none")
    }
  }
})

test_that("a path is a file's: \"~\" is the home folder, \"-\" the file of that name", {
  skip_on_os("windows")  # the way from the home folder below is written with "/"
  home <- normalizePath(path.expand("~"), mustWork = FALSE)
  if (!dir.exists(home)) skip("the home folder does not exist")
  folder <- tempfile("paths")
  dir.create(folder)
  on.exit(unlink(folder, recursive = TRUE))
  file <- file.path(normalizePath(folder), "run.mp")
  file.copy(example_file(), file)
  # "~", then up from the home folder to the root, then down to the file.
  steps <- length(strsplit(home, "/", fixed = TRUE)[[1L]]) - 1L
  from_home <- paste0("~", strrep("/..", steps), file)
  expect_true(file.exists(from_home))
  earlier <- setwd(folder)
  on.exit(setwd(earlier), add = TRUE, after = FALSE)
  reads <- list(
    function(path) mcp_areas(path, 2000),
    function(path) range_table(path, 2000, shifts = TRUE),
    function(path) read_mp(path, 2000)$populations
  )
  for (read in reads) {
    expected <- read(file)
    for (path in c(from_home, "-")) {
      if (path == "-") file.copy(file, "-")
      result <- read(path)
      expect_identical(unique(result$file), path)
      result$file <- expected$file
      expect_identical(result, expected)
      unlink("-")
    }
    # Without a file named "-", "-" is a missing file, never the standard input.
    failure <- condition_of(read("-"))
    expect_s3_class(failure, "zavoduzad_error")
    expect_identical(failure$file, "-")
    expect_identical(conditionMessage(failure),
                     "Cannot open MP file \"./-\": No such file or directory")
  }
})

test_that("on_error = \"skip\" keeps the files that were read, in order, and lists the others", {
  good <- c(fixture("range", "moving_north.mp"), example_file(), fixture("range", "outlier.mp"))
  bad <- c(fixture("broken", "empty.mp"), file.path(tempdir(), "no_such_file.mp"))
  # Failures first, between and last, each stopping a call that does not skip.
  paths <- c(bad[[1L]], good[[1L]], good[[2L]], bad[[2L]], good[[3L]], bad[[1L]])
  reads <- list(
    mcp_areas = function(paths, ...) mcp_areas(paths, 2000, ...),
    range_table = function(paths, ...) range_table(paths, 2000, shifts = TRUE, ...),
    read_mp = function(paths, ...) read_mp(paths, 2000, ...)
  )
  for (name in names(reads)) {
    read <- reads[[name]]
    for (cores in 1:2) {
      warnings <- list()
      result <- withCallingHandlers(
        read(paths, cores = cores, on_error = "skip"),
        warning = function(w) {
          warnings[[length(warnings) + 1L]] <<- w
          invokeRestart("muffleWarning")
        }
      )
      failures <- attr(result, "failures")
      expect_identical(failures$file, paths[c(1L, 4L, 6L)], info = name)
      expect_identical(failures$message, vapply(paths[c(1L, 4L, 6L)], function(path) {
        conditionMessage(condition_of(read(path)))
      }, "", USE.NAMES = FALSE), info = name)
      # One warning that counts the failures and says where they are.
      expect_length(warnings, 1L)
      expect_s3_class(warnings[[1L]], "zavoduzad_skip_warning")
      expect_identical(conditionMessage(warnings[[1L]]), paste(
        "3 of 6 files could not be read and are left out:",
        "attr(<result>, \"failures\") gives their files and messages"
      ))
      expect_identical(conditionCall(warnings[[1L]])[[1L]], as.name(name))
      if (name == "range_table") {
        expect_match(capture.output(print(result)),
                     "^Left out: 3 files that could not be read \\(attr\\(x, \"failures\"\\) lists them\\)$",
                     all = FALSE)
      }
      # The rest as the good files alone give it.
      attr(result, "failures") <- NULL
      expect_identical(result, read(good, cores = cores), info = name)
    }
    # Nothing failed: no attribute, no warning.
    expect_null(attr(expect_silent(read(good, on_error = "skip")), "failures"))
    # "stop" is the error of the first failure, as without on_error.
    failure <- condition_of(read(paths[-1L], on_error = "stop"))
    expect_s3_class(failure, "zavoduzad_error")
    expect_identical(failure$file, bad[[2L]])
  }
})

test_that("on_error = \"skip\" with every file failing gives the columns without rows", {
  bad <- c(fixture("broken", "empty.mp"), fixture("broken", "three_years.mp"))
  quietly <- function(expr) suppressWarnings(expr, classes = "zavoduzad_skip_warning")
  file <- example_file()
  table <- quietly(range_table(bad, 2147483647, edges = "0.5,Y,low", mcp_percent = 50, wkt = TRUE,
                               km = TRUE, on_error = "skip"))
  expected <- range_table(file, 2000, edges = "0.5,Y,low", mcp_percent = 50, wkt = TRUE, km = TRUE)
  expect_identical(attr(table, "failures")$file, bad)
  attr(table, "failures") <- NULL
  expect_identical(table, expected[0L, ])
  expect_identical(attr(table, "units"), attr(expected, "units"))
  areas <- quietly(mcp_areas(bad, 2147483647, on_error = "skip"))
  attr(areas, "failures") <- NULL
  expect_identical(as.data.frame(areas), as.data.frame(mcp_areas(file, 2000))[0L, ])
  run <- quietly(read_mp(bad, 2147483647, on_error = "skip"))
  expect_identical(attr(run, "failures")$file, bad)
  expected <- read_mp(file, 2000)
  expect_identical(run$patches, expected$patches[0L, ])
  expect_identical(run$populations, expected$populations[0L, ])
  expect_length(run$matrices, 0L)
  expect_length(run$scale, 0L)
})
