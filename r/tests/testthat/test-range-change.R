# baseline_squares.mp (worked out by hand in docs/range-table.md and in the
# commands' tests): occupied in 2000 on the square [0, 4]^2 (a b c d, l
# inside), in 2001 on [2, 6]^2 (e f g h, c inside), in 2002 on the triangle
# x + y <= 4 (a b d), in 2003 at one point (k), in 2004 on [4, 8] x [0, 4]
# (b i j c), in 1999 and 2005 nowhere; l holds 3 in 2000 and c 2 in 2001.
squares <- function() fixture("range", "baseline_squares.mp")

test_that("the change against the first occupied year is the worked example", {
  table <- range_table(squares(), 1999, baseline = "first")
  expect_identical(names(table)[-(1:9)],
                   c("patches_gained", "patches_lost", "patches_kept",
                     "occupied_change_percent", "mcp_overlap_area", "mcp_jaccard"))
  expect_identical(table$patches_gained, c(0L, 0L, 4L, 0L, 1L, 2L, 0L))
  expect_identical(table$patches_lost, c(5L, 0L, 4L, 2L, 5L, 3L, 5L))
  expect_identical(table$patches_kept, c(0L, 5L, 1L, 3L, 0L, 2L, 0L))
  expect_identical(table$occupied_change_percent, c(-100, 0, 0, -40, -80, -20, -100))
  # [2, 4]^2 of the crossing squares; the triangle inside; touching squares.
  expect_identical(table$mcp_overlap_area, c(0, 16, 4, 8, 0, 0, 0))
  expect_identical(table$mcp_jaccard, c(0, 1, 4 / 28, 0.5, 0, 0, 0))
  expect_identical(range_table(squares(), 1999, baseline = 2000), table)
})

test_that("occupied_above counts only the patches above it; the weights stay", {
  plain <- range_table(squares(), 1999, baseline = 2000)
  above <- range_table(squares(), 1999, baseline = 2000, occupied_above = 5)
  expect_identical(above$occupied_patches, c(0L, 4L, 4L, 3L, 1L, 4L, 0L))
  expect_identical(above$centroid_x[2:3], c(2, 4))
  expect_identical(above$patches_kept, c(0L, 4L, 0L, 3L, 0L, 2L, 0L))
  expect_identical(above$occupied_change_percent, c(-100, 0, 0, -25, -75, 0, -100))
  for (column in c("total_population", "weighted_x", "weighted_y", "mcp_overlap_area")) {
    expect_identical(above[[column]], plain[[column]], info = column)
  }
  expect_identical(range_table(squares(), 1999, occupied_above = 0),
                   range_table(squares(), 1999))
  shapes <- range_sf(squares(), 1999, baseline = "first", occupied_above = 5)
  expect_identical(shapes$mcp_jaccard, above$mcp_jaccard)
})

test_that("a baseline or threshold that cannot be is refused", {
  failure <- tryCatch(range_table(squares(), 1999, baseline = 1998), error = identity)
  expect_s3_class(failure, "zavoduzad_error")
  expect_identical(conditionMessage(failure),
                   "baseline: the file has no year 1998; its years run from 1999 to 2005")
  expect_error(range_table(squares(), 1999, baseline = "last"),
               "'baseline' must be NULL, \"first\" or a single whole number", fixed = TRUE,
               class = "zavoduzad_argument_error")
  expect_error(range_table(squares(), 1999, baseline = 2000.5), "'baseline' must be",
               class = "zavoduzad_argument_error")
  expect_error(range_table(squares(), 1999, baseline = 3e9),
               paste("'baseline' is invalid: year 3000000000 must be a whole number from",
                     "-2147483648 to 2147483647, or first"), fixed = TRUE,
               class = "zavoduzad_argument_error")
  expect_error(range_table(squares(), 1999, occupied_above = -1),
               "'occupied_above' is invalid: threshold -1 must be a finite number of at least 0",
               fixed = TRUE, class = "zavoduzad_argument_error")
  expect_error(range_table(squares(), 1999, occupied_above = Inf),
               "threshold inf must be a finite number", fixed = TRUE,
               class = "zavoduzad_argument_error")
  expect_error(range_table(squares(), 1999, occupied_above = NA), "'occupied_above' must be",
               class = "zavoduzad_argument_error")
})

test_that("with a baseline, plot() draws its MCP and the overlap of the last year", {
  table <- range_table(squares(), 1999, baseline = 2001)
  shapes <- attr(table, "baseline_shapes")[[squares()]]
  expect_identical(shapes$year, 2001L)
  expect_identical(unname(shapes$hull), matrix(c(2, 6, 6, 2, 2, 2, 6, 6), ncol = 2L))
  # The last year, 2005, has no MCP: nothing to shade.
  expect_identical(nrow(shapes$overlap), 0L)
  file <- tempfile(fileext = ".pdf")
  on.exit(unlink(file))
  grDevices::pdf(file)
  expect_invisible(plot(table))
  grDevices::dev.off()
  expect_gt(file.size(file), 1000)
  # The squares [0, 4]^2 of 2000 and [2, 6]^2 of 2001 overlap in [2, 4]^2.
  two_years <- tempfile(fileext = ".mp")
  on.exit(unlink(two_years), add = TRUE)
  writeLines(c("a,0,0.KCH", "b,4,0", "c,4,4", "d,0,4", "e,2,2", "f,6,2", "g,6,6", "h,2,6",
               "Migration", "Pop. ALL", "t", "t",
               paste0("Pop. ", 1:8, "\n", rep(c("1\n0", "0\n1"), each = 4L))), two_years)
  shapes <- attr(range_table(two_years, 2000, baseline = "first"), "baseline_shapes")[[1L]]
  expect_identical(shapes$overlap_year, 2001L)
  overlap <- shapes$overlap
  expect_equal(sort(unique(overlap[, 1L])), c(2, 4))
  expect_equal(sort(unique(overlap[, 2L])), c(2, 4))
})
