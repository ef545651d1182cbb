test_that("the bundled example's patches, populations and scale", {
  run <- read_mp(example_file(), 2000)
  expect_named(run, c("patches", "populations", "matrices", "scale"))
  expect_named(run$patches, c("file", "name", "x", "y"))
  expect_identical(nrow(run$patches), 12L)
  # Name order, byte by byte, as every walk of the library runs.
  expect_identical(run$patches$name, sort(run$patches$name, method = "radix"))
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
  # Two patch lines of one name leave the later patch.
  repeated <- read_mp(fixture("corpus", "repeated_names_and_blocks.mp"), 2000)
  expect_false(anyDuplicated(repeated$patches$name) > 0L)
  # A patch list without population section: patches, no populations.
  file <- tempfile(fileext = ".mp")
  on.exit(unlink(file))
  writeLines(c("Patches only", "B,3,4,x.KCH", "A,1,2", "Migration"), file)
  listed <- read_mp(file, 2000)
  expect_identical(listed$patches$name, c("A", "B"))
  expect_identical(listed$patches$x, c(1, 3))
  expect_identical(nrow(listed$populations), 0L)
  expect_identical(dim(listed$matrices[[1L]]), c(2L, 0L))
  # No time step: no year either.
  expect_identical(nrow(read_mp(fixture("corpus", "zero_time_steps.mp"), 2000)$populations), 0L)
  # nan stays a value (not occupied), distinct from the NA of no value.
  nan <- read_mp(fixture("broken", "nan_inf_populations.mp"), 2000)
  expect_true(any(is.nan(nan$populations$population)))
  expect_true(any(nan$populations$population == Inf))
})
