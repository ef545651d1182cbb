test_that("the bundled example gives its hand-checked areas", {
  areas <- mcp_areas(example_file(), 2000)
  expect_named(areas, c("file", "year", "mcp_area"))
  expect_identical(areas$file, rep(example_file(), 13L))
  expect_identical(areas$year, 2000:2012)
  expect_equal(areas$mcp_area, c(0, 0, 0, 0, 400, 400, 500, 200, 250, 50, 200, 162.5, 0))
})

test_that("burn-in and smoothing label the years as the command does", {
  file <- example_file()
  full <- mcp_areas(file, 2000)$mcp_area
  cases <- list(
    list(args = list(burn_in = 5), year = 2004:2012, area = full[5:13]),
    list(args = list(burn_in = 0), year = 2000:2012, area = full),
    list(args = list(burn_in = 14), year = integer(), area = numeric()),
    # A window of 3 is labelled with its middle year, 4 with the earlier one.
    list(args = list(smoothing = "sma", window = 3), year = 2001:2011,
         area = (full[1:11] + full[2:12] + full[3:13]) / 3),
    list(args = list(smoothing = "sma", window = 4, burn_in = 3), year = 2003:2010,
         area = ((full[1:10] + full[2:11] + full[3:12] + full[4:13]) / 4)[3:10]),
    list(args = list(smoothing = "exp", window = 1), year = 2000:2012, area = full)
  )
  for (case in cases) {
    areas <- do.call(mcp_areas, c(list(file, 2000), case$args))
    label <- paste(names(case$args), case$args, collapse = " ")
    expect_identical(areas$year, case$year, info = label)
    expect_equal(areas$mcp_area, case$area, info = label)
  }
  # Exponential smoothing of weight 2 / (3 + 1) = 0.5.
  halves <- mcp_areas(file, 2000, smoothing = "exp", window = 3)$mcp_area
  expect_equal(halves[6], halves[5] + (full[6] - halves[5]) / 2)
})

test_that("the areas keep every digit: those of the range table", {
  for (file in all_mp_files()) {
    areas <- tryCatch(mcp_areas(file, 2000), zavoduzad_error = function(e) NULL)
    if (is.null(areas)) next
    expect_identical(areas$mcp_area, range_table(file, 2000)$mcp_area, info = file)
  }
})

test_that("the areas are the numbers that Zavoduzad prints, to its six digits", {
  binary <- command("Zavoduzad")
  settings <- list(
    list(command = character(), r = list()),
    list(command = "3", r = list(burn_in = 3)),
    list(command = c("1", "sma", "3"), r = list(smoothing = "sma", window = 3)),
    list(command = c("2", "sma", "2"), r = list(burn_in = 2, smoothing = "sma", window = 2)),
    list(command = c("1", "exp", "4"), r = list(smoothing = "exp", window = 4))
  )
  compare_with_command(
    binary, settings, function(file, options) c(file, "2000", ",", options), mcp_areas,
    function(areas, out, label) {
      # The command writes C++'s "inf" and "nan" (with the sign of the NaN);
      # R writes "Inf" and "NaN".
      six_digits <- sprintf("%.6g", areas$mcp_area)
      six_digits <- sub("^(-?)Inf$", "\\1inf", sub("^NaN$", "nan", six_digits))
      expect_identical(sprintf("%d,%s", areas$year, six_digits),
                       sub(",-nan$", ",nan", out[-1L]), info = label)
    }
  )
})

test_that("the column area of version 0.2 still reads mcp_area, with a deprecation warning", {
  areas <- mcp_areas(example_file(), 2000)
  expect_warning(old <- areas$area, "'area' of mcp_areas\\(\\) is now 'mcp_area'")
  expect_identical(old, areas$mcp_area)
  expect_warning(expect_identical(areas[["area"]], areas$mcp_area), "now 'mcp_area'")
  expect_null(areas$no_such_column)
})

test_that("smooth = \"sma:W\" of version 0.2 still works, with a deprecation warning", {
  file <- example_file()
  expect_warning(old <- range_table(file, 2000, smooth = "sma:3"),
                 "use smoothing = \"sma\", window = 3")
  expect_identical(old, range_table(file, 2000, smoothing = "sma", window = 3))
  # Given in the place of smoothing, as range_table(file, 2000, NULL, "exp:0.5").
  expect_warning(old <- range_table(file, 2000, NULL, "exp:0.5"), "alpha = 0.5")
  expect_identical(old, range_table(file, 2000, smoothing = "exp", alpha = 0.5))
})
