test_that("the bundled example gives the command's columns and numbers", {
  table <- range_table(example_file(), 2000)
  expect_s3_class(table, c("zavoduzad_range", "data.frame"))
  expect_named(table, c("file", "year", "total_population", "occupied_patches", "mcp_area",
                        "centroid_x", "centroid_y", "weighted_x", "weighted_y"))
  expect_identical(table$year, 2000:2012)
  expect_identical(table$occupied_patches, c(0L, 1L, 2L, 3L, 4L, 9L, 5L, 4L, 3L, 4L, 4L, 3L, 4L))
  # The rows that the README shows, to the last digit; no centroid in 2000.
  rows <- as_command_rows(table[, -1L])
  expect_identical(rows[[1L]], "2000,0,0,0,,,,")
  expect_identical(rows[[3L]], "2002,51,2,0,10,0,10.980392156862745,0")
  expect_identical(rows[[5L]],
                   "2004,181,4,400,10,10,10.828729281767956,13.03867403314917")
  expect_true(is.na(table$centroid_x[[1L]]))
  expect_false(is.nan(table$centroid_x[[1L]]))
})

test_that("edges given as texts or as a data frame give the same columns", {
  file <- example_file()
  from_texts <- range_table(file, 2000, edges = c("0.25,Y,high", "0.5,X,low"), shifts = TRUE)
  from_frame <- range_table(file, 2000, shifts = TRUE, edges = data.frame(
    share = c(0.25, 0.5), axis = c("Y", "X"), end = c("high", "low")
  ))
  expect_identical(from_frame, from_texts)
  expect_identical(names(from_texts)[10:17], c(
    "edge_Y_high_0.25_x", "edge_Y_high_0.25_y", "edge_X_low_0.5_x", "edge_X_low_0.5_y",
    "shift_x", "shift_y", "drift_x", "drift_y"
  ))
  # The README's 2002 with the edge 0.25,Y,high and the shifts ends in these six cells.
  row <- as_command_rows(from_texts[3L, c("edge_Y_high_0.25_x", "edge_Y_high_0.25_y",
                                         "shift_x", "shift_y", "drift_x", "drift_y")])
  expect_identical(row, "20,0,0.9803921568627452,-10,0.9803921568627452,-10")
  # A share that is no short decimal names its column in its shortest text.
  third <- range_table(file, 2000, edges = data.frame(share = 1 / 3, axis = "Y", end = "low"))
  expect_true("edge_Y_low_0.3333333333333333_x" %in% names(third))
})

test_that("no edges, as an empty vector or a data frame without rows, add no column", {
  file <- example_file()
  plain <- range_table(file, 2000, shifts = TRUE)
  expect_identical(range_table(file, 2000, shifts = TRUE, edges = character()), plain)
  expect_identical(range_table(file, 2000, shifts = TRUE, edges = data.frame(
    share = numeric(), axis = character(), end = character()
  )), plain)
})

# What the command prints for each file and each set of options, compared
# cell by cell as text: every number to its last digit. The cases, command
# lines beside R arguments, are the project's (ZAVODUZAD_RANGE_CASES).
test_that("the table is Zavoduzad-range's, to the last digit", {
  binary <- command("Zavoduzad-range")
  cases <- Sys.getenv("ZAVODUZAD_RANGE_CASES")
  if (!nzchar(cases)) skip("ZAVODUZAD_RANGE_CASES does not name the file of the cases")
  source(cases, local = TRUE)
  compare_with_command(
    binary, range_table_cases, function(file, options) c(options, file, "2000"),
    function(...) suppressWarnings(range_table(...)),
    function(table, out, label) {
      expect_identical(paste(names(table)[-1L], collapse = ","), out[[1L]], info = label)
      expect_identical(as_command_rows(table[, -1L, drop = FALSE]), out[-1L], info = label)
    }
  )
})

test_that("plot() draws the area and the track of one file or several", {
  table <- range_table(c(example_file(), fixture("range", "moving_north.mp")), 2000)
  file <- tempfile(fileext = ".pdf")
  on.exit(unlink(file))
  grDevices::pdf(file)
  expect_identical(plot(table[table$file == example_file(), ]), table[table$file == example_file(), ])
  expect_invisible(plot(table))
  # A table without any centroid draws empty panels rather than failing.
  expect_invisible(plot(table[table$year == 2000 & table$file == example_file(), ]))
  grDevices::dev.off()
  expect_gt(file.size(file), 1000)
  expect_error(plot(table[, c("file", "year")]), "lacks the column\\(s\\) mcp_area")
})

test_that("km = TRUE gives lengths in km and areas in square km, and says so", {
  file <- example_file()  # cells of 10 km
  cells <- range_table(file, 2000, edges = "0.25,Y,high", wkt = TRUE)
  km <- range_table(file, 2000, edges = "0.25,Y,high", wkt = TRUE, km = TRUE)
  expect_null(attr(cells, "units"))
  expect_identical(attr(km, "units"), c(length = "km", area = "km\u00b2"))
  expect_identical(names(km), names(cells))
  expect_equal(km$mcp_area, cells$mcp_area * 100)
  expect_equal(km$edge_Y_high_0.25_y, cells$edge_Y_high_0.25_y * 10)
  expect_identical(km$total_population, cells$total_population)
  expect_identical(km$mcp_wkt[[5L]], "POLYGON ((0 0, 200 0, 200 200, 0 200, 0 0))")
  unscaled <- tempfile(fileext = ".mp")
  on.exit(unlink(unscaled))
  writeLines(c("A,0,0.KCH", "B,1,1", "Migration", "Pop. ALL", "t", "Pop. 1", "1", "Pop. 2", "1"),
             unscaled)
  expect_error(range_table(unscaled, 2000, km = TRUE), "the file has no scale line",
               class = "zavoduzad_error")
  expect_error(range_table(file, 2000, km = NA), "'km'")
  skip_if_not_installed("sf")
  shapes <- range_sf(file, 2000, km = TRUE)
  expect_identical(attr(shapes, "units"), attr(km, "units"))
  expect_equal(as.numeric(sf::st_area(shapes$mcp)), km$mcp_area)
})
