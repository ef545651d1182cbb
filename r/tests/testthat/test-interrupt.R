# Ctrl-C during a read: the reader lets R act on a pending interrupt between
# population blocks (and at the first patch). An interrupt that is already
# pending when the read starts stands for a Ctrl-C pressed during it: R keeps
# it until something checks, and within a read only the reader checks.
# Without the check the read would finish and return its result first.
test_that("a pending interrupt stops a read, and the session reads on afterwards", {
  skip_on_os("windows")
  file <- example_file()
  # Everything that runs between the signal and the reader is loaded first:
  # R may act on an interrupt while it loads a function of the package.
  raise <- zavoduzad:::cpp_raise_interrupt
  read_areas <- zavoduzad:::cpp_mcp_areas
  read_run <- zavoduzad:::cpp_read_mp
  expect_identical(nrow(mcp_areas(file, 2000)), 13L)
  expect_identical(nrow(read_mp(file, 2000)$patches), 12L)
  interrupted <- function(read) {
    tryCatch({
      raise()
      read()
      "finished"
    }, interrupt = function(condition) "interrupted")
  }

  # The glue itself, with no R code between the signal and the reader.
  expect_identical(interrupted(function() read_areas(file, 2000L, 1L, "none", 0L)), "interrupted")
  expect_identical(interrupted(function() read_run(file, 2000L)), "interrupted")
  # The same through the functions of the package.
  result <- NULL
  expect_identical(interrupted(function() result <<- mcp_areas(file, 2000)), "interrupted")
  expect_identical(interrupted(function() result <<- read_mp(file, 2000)), "interrupted")
  expect_null(result)
  expect_identical(nrow(mcp_areas(file, 2000)), 13L)
})
