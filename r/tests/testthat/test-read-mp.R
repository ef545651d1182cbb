test_that("the bundled example's patches, populations and scale", {
  run <- read_mp(example_file(), 2000)
  expect_named(run, c("patches", "populations", "matrices", "scale"))
  expect_named(run$patches, c("file", "name", "number", "x", "y"))
  # The file's order, not "1", "10", "11", ... as text sorts the names.
  expect_identical(run$patches$name, as.character(1:12))
  expect_identical(run$patches$number, 1:12)
  expect_identical(run$patches$x[10:12], c(30, 5, 15))
  expect_named(run$populations, c("file", "patch", "year", "population"))
  expect_identical(nrow(run$populations), 12L * 13L)
  expect_identical(unique(run$populations$year), 2000:2012)

  matrix <- run$matrices[[example_file()]]
  expect_identical(dim(matrix), c(12L, 13L))
  expect_identical(rownames(matrix), run$patches$name)
  expect_identical(colnames(matrix), as.character(2000:2012))
  expect_identical(as.vector(t(matrix)), run$populations$population)

  # The yearly totals and occupied patches of the range table.
  table <- range_table(example_file(), 2000)
  expect_equal(unname(colSums(matrix)), table$total_population)
  expect_identical(as.integer(colSums(matrix > 0)), table$occupied_patches)
  expect_identical(run$scale, structure(10, names = example_file()))
})

test_that("odd files read as the library reads them", {
  # Two patch lines of one name leave the later patch, with the number of
  # its line, in the file's order of the lines kept; blocks come in any order.
  repeated <- read_mp(fixture("corpus", "repeated_names_and_blocks.mp"), 2000)
  expect_identical(repeated$patches$name, c("A", "B", "C"))
  expect_identical(repeated$patches$number, 2:4)
  expect_identical(repeated$patches$y, c(0, 3, 3))
  expect_identical(repeated$populations$patch, rep(c("A", "B", "C"), each = 2L))
  expect_identical(rownames(repeated$matrices[[1L]]), c("A", "B", "C"))
  expect_identical(repeated$matrices[[1L]]["C", ], c(`2000` = 1, `2001` = 1))
  # A patch list without population section: patches, no populations.
  file <- tempfile(fileext = ".mp")
  on.exit(unlink(file))
  writeLines(c("Patches only", "B,3,4,x.KCH", "A,1,2", "Migration"), file)
  listed <- read_mp(file, 2000)
  expect_identical(listed$patches$name, c("B", "A"))
  expect_identical(listed$patches$number, 1:2)
  expect_identical(listed$patches$x, c(3, 1))
  expect_identical(nrow(listed$populations), 0L)
  expect_identical(dim(listed$matrices[[1L]]), c(2L, 0L))
  # No time step: no year either.
  expect_identical(nrow(read_mp(fixture("corpus", "zero_time_steps.mp"), 2000)$populations), 0L)
  # nan stays a value (not occupied), distinct from the NA of no value.
  nan <- read_mp(fixture("broken", "nan_inf_populations.mp"), 2000)
  expect_true(any(is.nan(nan$populations$population)))
  expect_true(any(nan$populations$population == Inf))
})
