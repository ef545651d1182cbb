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
