# The texts that a plot wrote into a PDF file made with
# pdf(compress = FALSE, useKerning = FALSE): one per string drawn.
pdf_texts <- function(file) {
  lines <- readLines(file, warn = FALSE)
  texts <- regmatches(lines, regexpr("\\((\\\\.|[^\\\\)])*\\) Tj", lines))
  gsub("\\\\(.)", "\\1", sub("^\\((.*)\\) Tj$", "\\1", texts))
}

# What plot() writes for `table`.
plotted_texts <- function(table, ...) {
  file <- tempfile(fileext = ".pdf")
  on.exit(unlink(file))
  grDevices::pdf(file, width = 10, height = 5, compress = FALSE, useKerning = FALSE)
  result <- withVisible(plot(table, ...))
  grDevices::dev.off()
  expect_false(result$visible)
  expect_identical(result$value, table)
  pdf_texts(file)
}

# Two scenarios of two replicates, every file the bundled example.
study_table <- function(...) {
  runs <- file.path(tempfile("runs"), c("cool", "warm"))
  for (folder in runs) {
    dir.create(folder, recursive = TRUE)
    file.copy(example_file(), file.path(folder, paste0("replicate_", 1:2, ".mp")))
  }
  table <- range_table(sort(file.path(rep(runs, each = 2L), paste0("replicate_", 1:2, ".mp"))),
                       2000, ...)
  table$scenario <- basename(dirname(table$file))
  table
}

test_that("files are labelled by the parts of their paths that differ", {
  cases <- list(
    list(c("runs/a/replicate_1.mp", "runs/b/replicate_1.mp"), c("a/replicate_1", "b/replicate_1")),
    list("/data/runs/warm/replicate_1.mp", "replicate_1"),
    list(c("a/out.mp", "b/out.mp", "b/c/out.mp"), c("a/out", "b/out", "b/c/out")),
    list(c("./a.mp", "b.mp"), c("a", "b")),
    list(c("x/.hidden", "x/y.tar.gz"), c(".hidden", "y.tar")),
    # Only the extension differs: the paths stay whole.
    list(c("run.mp", "run.MP", "other.mp"), c("run.mp", "run.MP", "other"))
  )
  for (case in cases) {
    expect_identical(zavoduzad:::file_labels(case[[1L]]), case[[2L]], info = case[[1L]][[1L]])
  }
})

test_that("edges are named in words", {
  expect_identical(
    zavoduzad:::edge_words(c("edge_Y_high_0.1_x", "edge_Y_low_0.05_y", "edge_X_low_0.5_x",
                             "edge_X_high_0.3333333333333333_x")),
    c("northern 10 % (Y high)", "southern 5 % (Y low)", "western 50 % (X low)",
      "eastern 33.33 % (X high)")
  )
})

test_that("a group gets a colour, and its files line types of their own", {
  table <- study_table()
  styles <- zavoduzad:::file_styles(table, "scenario", NULL)
  expect_identical(styles$group, c("cool", "cool", "warm", "warm"))
  expect_identical(styles$label, c("cool/replicate_1", "cool/replicate_2", "warm/replicate_1",
                                   "warm/replicate_2"))
  expect_identical(styles$colour[[1L]], styles$colour[[2L]])
  expect_false(styles$colour[[1L]] == styles$colour[[3L]])
  expect_identical(styles$lty, c(1L, 2L, 1L, 2L))
  # A factor's levels set the order of the groups.
  table$scenario <- factor(table$scenario, levels = c("warm", "cool"))
  expect_identical(zavoduzad:::file_styles(table, "scenario", NULL)$group,
                   c("warm", "warm", "cool", "cool"))
  # Without a group, eight files take seven colours, the eighth a new line type.
  many <- table[rep(1L, 8L), ]
  many$file <- paste0("run_", 1:8, ".mp")
  alone <- zavoduzad:::file_styles(many, NULL, NULL)
  expect_length(unique(alone$colour), 7L)
  expect_identical(alone$lty, c(rep(1L, 7L), 2L))
})

test_that("plot() draws the files under their groups and the edges in words", {
  table <- study_table(edges = c("0.25,Y,high", "0.5,X,low"))
  texts <- plotted_texts(table, group = "scenario")
  expect_true(all(c("scenario", "cool", "warm", "cool/replicate_1", "cool/replicate_2",
                    "warm/replicate_1", "warm/replicate_2", "northern 25 % (Y high)",
                    "western 50 % (X low)", "weighted centroid") %in% texts))
  expect_false("replicate_1.mp" %in% texts)
  # Without edges there is no edge in the legend.
  plain <- plotted_texts(study_table())
  expect_false(any(grepl("northern|western", plain)))
  expect_true("cool/replicate_1" %in% plain)
})

test_that("a group that is no column, or not one value per file, is refused", {
  table <- study_table()
  for (group in list("nope", 1, c("scenario", "file"), NA_character_)) {
    expect_error(plot(table, group = group),
                 "'group' must be the name of a column of 'x'", class = "zavoduzad_argument_error")
  }
  expect_error(plot(table, group = "year"), "one value per file, but year has 13 in file",
               class = "zavoduzad_argument_error")
})

test_that("a table with ellipses has them drawn about the weighted centroid", {
  # moving_ellipse.mp 2001: semi-axes 2 and 1, the major one at the bearing
  # 45 (north-east), around (3, 4).
  outline <- ellipse_outline(2, 1, 45, 3, 4)
  expect_length(outline$x, 73L)
  expect_equal(c(outline$x[[1L]], outline$y[[1L]]), c(3 + sqrt(2), 4 + sqrt(2)))
  expect_equal(c(outline$x[[73L]], outline$y[[73L]]), c(outline$x[[1L]], outline$y[[1L]]))
  # Every corner on the ellipse: in its own axes (u / 2)^2 + v^2 = 1.
  u <- ((outline$x - 3) + (outline$y - 4)) / sqrt(2)
  v <- ((outline$y - 4) - (outline$x - 3)) / sqrt(2)
  expect_equal((u / 2)^2 + v^2, rep(1, 73L))
  expect_null(ellipse_outline(0, 0, NA, 3, -4))
  expect_null(ellipse_outline(NA, NA, NA, NA, NA))
  table <- range_table(fixture("range", "moving_ellipse.mp"), 2000, ellipse = TRUE)
  expect_true("2001" %in% plotted_texts(table))
})
