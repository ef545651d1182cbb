test_that("the bundled example gives its hand-checked areas", {
  areas <- mcp_areas(example_file(), 2000)
  expect_named(areas, c("file", "year", "area"))
  expect_identical(areas$file, rep(example_file(), 13L))
  expect_identical(areas$year, 2000:2012)
  expect_equal(areas$area, c(0, 0, 0, 0, 400, 400, 500, 200, 250, 50, 200, 162.5, 0))
})

test_that("burn-in and smoothing label the years as the command does", {
  file <- example_file()
  full <- mcp_areas(file, 2000)$area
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
    expect_equal(areas$area, case$area, info = label)
  }
  # Exponential smoothing of weight 2 / (3 + 1) = 0.5.
  halves <- mcp_areas(file, 2000, smoothing = "exp", window = 3)$area
  expect_equal(halves[6], halves[5] + (full[6] - halves[5]) / 2)
})

test_that("the areas keep every digit: those of the range table", {
  for (file in all_mp_files()) {
    areas <- tryCatch(mcp_areas(file, 2000), zavoduzad_error = function(e) NULL)
    if (is.null(areas)) next
    expect_identical(areas$area, range_table(file, 2000)$mcp_area, info = file)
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
      six_digits <- sprintf("%.6g", areas$area)
      six_digits <- sub("^(-?)Inf$", "\\1inf", sub("^NaN$", "nan", six_digits))
      expect_identical(sprintf("%d,%s", areas$year, six_digits),
                       sub(",-nan$", ",nan", out[-1L]), info = label)
    }
  )
})
