test_that("print shows the size, the files and the first rows of any part of a table", {
  paths <- c(example_file(), fixture("range", "moving_north.mp"))
  table <- range_table(paths, 2000)
  total <- nrow(table)
  columns <- paste(names(table), collapse = ", ")
  rows_of <- function(x, k) {
    utils::capture.output(print(as.data.frame(x)[seq_len(k), , drop = FALSE]))
  }
  header <- c(sprintf("A range table: %d rows, 9 columns, 2 files", total),
              strwrap(paste("Files:", paste(paths, collapse = ", ")), exdent = 2L))
  column_list <- strwrap(paste("Columns:", columns), exdent = 2L)
  # A table or part of one, the rows to show, and the lines above them.
  cases <- list(
    list(table, 10, header),
    list(table, Inf, header),
    list(table, 0, c(header, column_list)),
    list(table[3:5, ], 10, c("A range table: 3 rows, 9 columns, 1 file",
                             strwrap(paste("File:", example_file()), exdent = 2L))),
    list(table[total:1, c("year", "mcp_area")], 4,
         sprintf("A range table: %d rows, 2 columns, no column file", total)),
    list(table[0, ], 10, c("A range table: 0 rows, 9 columns, 0 files", column_list))
  )
  for (case in cases) {
    x <- case[[1L]]
    printed <- utils::capture.output(shown <- withVisible(print(x, n = case[[2L]])))
    expect_false(shown$visible)
    expect_identical(shown$value, x)
    k <- min(case[[2L]], nrow(x))
    hidden <- nrow(x) - k
    expect_identical(printed, c(
      case[[3L]], if (k > 0L) rows_of(x, k),
      if (hidden > 0L) sprintf(
        "... and %d more row%s: print(x, n = Inf) or as.data.frame(x) shows them all",
        hidden, if (hidden == 1L) "" else "s"
      )
    ), info = paste(printed[[1L]], "n =", case[[2L]]))
  }
  # Autoprint takes the same method.
  expect_identical(utils::capture.output(table), utils::capture.output(print(table)))
  expect_s3_class(condition_of(print(table, n = -1)), "zavoduzad_argument_error")
  expect_match(conditionMessage(condition_of(print(table, n = 2.5))), "^'n' must be a single whole")
})

test_that("print lists the first five files and says how many more there are", {
  folder <- tempfile("files")
  dir.create(folder)
  on.exit(unlink(folder, recursive = TRUE))
  paths <- file.path(folder, sprintf("run_%d.mp", 1:7))
  file.copy(example_file(), paths)
  printed <- utils::capture.output(print(range_table(paths, 2000)))
  # The lines as one text, without the wrapping.
  listed <- gsub(" +", " ", paste(printed[-1L], collapse = " "))
  expect_match(listed, paste0("^Files: ", paste(paths[1:5], collapse = ", ")))
  expect_match(listed, "and 2 more \\(unique\\(x\\$file\\) lists them all\\)")
  expect_false(grepl(paths[[6L]], listed, fixed = TRUE))
})

test_that("summary gives each file's years, first and last values, largest area and drift", {
  paths <- c(example_file(), fixture("range", "moving_north.mp"))
  table <- range_table(paths, 2000)
  example <- table[table$file == paths[[1L]], ]
  north <- table[table$file == paths[[2L]], ]
  result <- summary(table)
  expect_s3_class(result, c("summary.zavoduzad_range", "data.frame"))
  expected <- data.frame(
    file = paths, first_year = c(2000L, 2000L), last_year = c(2012L, 2004L),
    years = c(13L, 5L),
    first_occupied_patches = c(0L, north$occupied_patches[[1L]]),
    last_occupied_patches = c(4L, north$occupied_patches[[5L]]),
    first_mcp_area = c(0, north$mcp_area[[1L]]), last_mcp_area = c(0, north$mcp_area[[5L]]),
    largest_mcp_area = c(500, max(north$mcp_area)),
    largest_mcp_area_year = c(2006L, north$year[which.max(north$mcp_area)]),
    # The example has no centroid in 2000: its drift starts in 2001.
    drift_x = c(example$weighted_x[[13L]] - 10, north$weighted_x[[5L]] - north$weighted_x[[1L]]),
    drift_y = c(example$weighted_y[[13L]] - 10, north$weighted_y[[5L]] - north$weighted_y[[1L]]),
    stringsAsFactors = FALSE
  )
  expected$drift_distance <- sqrt(expected$drift_x^2 + expected$drift_y^2)
  expect_identical(as.data.frame(result), expected)
  expect_gt(expected$drift_y[[2L]], 0)  # the population moves north

  # Rows in any order and any subset of the columns that it reads.
  shuffled <- table[c(3L, 18L, 14L, 1L, 16L, 2L, 17L, 4:13, 15L),
                    c("weighted_y", "mcp_area", "file", "year", "weighted_x", "occupied_patches")]
  expect_identical(summary(shuffled), result)

  # Cut down to a few years, to years without a centroid, or to no row.
  one <- summary(example[example$year %in% c(2000L, 2001L), ])
  expect_identical(c(one$years, one$drift_x, one$drift_y, one$drift_distance), c(2, 0, 0, 0))
  none <- summary(example[example$year == 2000L, ])
  expect_true(all(is.na(c(none$drift_x, none$drift_y, none$drift_distance))))
  expect_identical(none$largest_mcp_area_year, 2000L)
  empty <- summary(table[0, ])
  expect_identical(nrow(empty), 0L)
  expect_identical(names(empty), names(result))
  expect_identical(vapply(empty, typeof, ""), vapply(result, typeof, ""))

  # A smoothed table's centroids are the smoothed ones.
  smoothed <- range_table(paths[[1L]], 2000, smoothing = "sma", window = 3)
  kept <- smoothed[!is.na(smoothed$weighted_x), ]
  expect_identical(summary(smoothed)$drift_x,
                   kept$weighted_x[[nrow(kept)]] - kept$weighted_x[[1L]])

  failure <- condition_of(summary(table[, c("file", "year", "mcp_area")]))
  expect_s3_class(failure, "zavoduzad_argument_error")
  expect_identical(conditionMessage(failure), paste(
    "'object' lacks the column(s) occupied_patches, weighted_x, weighted_y",
    "of a range_table() result"
  ))
})

test_that("the printed summary shows each file in one line", {
  table <- range_table(example_file(), 2000)
  printed <- utils::capture.output(shown <- withVisible(print(summary(table), digits = 3)))
  expect_false(shown$visible)
  expect_identical(printed[[1L]], "Summary of a range table: 1 file")
  text <- paste(printed[-1L], collapse = "\n")
  for (part in c("2000-2012 (13)", "0 -> 4", "0 -> 0", "500 in 2006",
                 sprintf("%s (dx %s, dy 0)", format(table$weighted_x[[13L]] - 10, digits = 3),
                         format(table$weighted_x[[13L]] - 10, digits = 3)))) {
    expect_true(grepl(part, text, fixed = TRUE), info = part)
  }
  expect_identical(utils::capture.output(summary(table[0, ])), "Summary of a range table: 0 files")
})
