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
    # The same result on two cores.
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
