# Printing and summarising a range table. Both work on whatever the user
# holds: a subset of rows, a table without some columns, a table without
# rows. A study's table has hundreds of rows per file, so print() shows its
# size, its files and the first rows only.

print.zavoduzad_range <- function(x, n = 10, ...) {
  n <- check_row_count(n, match.call())
  rows <- nrow(x)
  files <- if ("file" %in% names(x)) unique(x$file)
  cat(sprintf("A range table: %s, %s, %s\n", count_of(rows, "row"), count_of(length(x), "column"),
              if ("file" %in% names(x)) count_of(length(files), "file") else "no column file"))
  if (length(files) > 0L) cat(files_line(files), sep = "\n")
  failures <- attr(x, "failures")
  if (!is.null(failures)) {
    cat(sprintf("Left out: %s that could not be read (attr(x, \"failures\") lists them)\n",
                count_of(nrow(failures), "file")))
  }
  shown <- min(n, rows)
  # The plain data frame, so that this method is not called again.
  plain <- as.data.frame(x)
  if (shown > 0L) {
    print(plain[seq_len(shown), , drop = FALSE], ...)
  } else if (length(x) > 0L) {
    cat(strwrap(paste("Columns:", paste(names(x), collapse = ", ")), exdent = 2L), sep = "\n")
  }
  if (shown < rows) {
    cat(sprintf("... and %s: print(x, n = Inf) or as.data.frame(x) shows them all\n",
                count_of(rows - shown, "more row")))
  }
  invisible(x)
}

# "1 file", "3 files".
count_of <- function(count, thing) {
  sprintf("%d %s%s", count, thing, if (count == 1L) "" else "s")
}

# The first few files of a table, wrapped to the console's width.
files_line <- function(files) {
  shown <- files[seq_len(min(5L, length(files)))]
  text <- paste(shown, collapse = ", ")
  if (length(files) > length(shown)) {
    text <- sprintf("%s and %d more (unique(x$file) lists them all)", text,
                    length(files) - length(shown))
  }
  strwrap(paste(if (length(files) == 1L) "File:" else "Files:", text), exdent = 2L)
}

check_row_count <- function(n, call) {
  if (!is.numeric(n) || length(n) != 1L || is.na(n) || n < 0 ||
      (is.finite(n) && n != round(n))) {
    argument_error(sprintf("'n' must be a single whole number of at least 0, or Inf, not %s",
                           show_value(n)), call)
  }
  n
}

# Fails unless the table `x`, passed as the argument `name`, holds the
# columns `needed` of a range_table() result.
need_range_columns <- function(x, needed, name, call) {
  lacking <- setdiff(needed, names(x))
  if (length(lacking) > 0L) {
    argument_error(paste0(
      "'", name, "' lacks the column(s) ", paste(lacking, collapse = ", "),
      " of a range_table() result"
    ), call)
  }
}

summary.zavoduzad_range <- function(object, ...) {
  need_range_columns(object, c("file", "year", "occupied_patches", "mcp_area", "weighted_x",
                               "weighted_y"), "object", match.call())
  files <- unique(object$file)
  # Each file's rows in the order of the years, whatever order a subset
  # left them in; a stable order keeps the first of two rows of one year.
  groups <- lapply(split(seq_len(nrow(object)), factor(object$file, levels = files)),
                   function(rows) rows[order(object$year[rows], method = "radix")])
  # One row number per file, NA where the file has none such: the first
  # and last years, the year of the largest area (the earliest of equal
  # ones) and the first and last years with a weighted centroid.
  pick <- function(rows_of) vapply(groups, function(rows) rows_of(rows)[1L], integer(1L))
  first <- pick(function(rows) rows)
  last <- pick(rev)
  largest <- pick(function(rows) rows[which.max(object$mcp_area[rows])])
  centred <- function(rows) rows[!is.na(object$weighted_x[rows]) & !is.na(object$weighted_y[rows])]
  from <- pick(centred)
  to <- pick(function(rows) rev(centred(rows)))

  drift_x <- object$weighted_x[to] - object$weighted_x[from]
  drift_y <- object$weighted_y[to] - object$weighted_y[from]
  result <- data.frame(
    file = files,
    first_year = object$year[first],
    last_year = object$year[last],
    years = vapply(groups, function(rows) length(unique(object$year[rows])), integer(1L)),
    first_occupied_patches = object$occupied_patches[first],
    last_occupied_patches = object$occupied_patches[last],
    first_mcp_area = object$mcp_area[first],
    last_mcp_area = object$mcp_area[last],
    largest_mcp_area = object$mcp_area[largest],
    largest_mcp_area_year = object$year[largest],
    drift_x = drift_x,
    drift_y = drift_y,
    drift_distance = sqrt(drift_x^2 + drift_y^2),
    stringsAsFactors = FALSE
  )
  rownames(result) <- NULL
  class(result) <- c("summary.zavoduzad_range", "data.frame")
  result
}

print.summary.zavoduzad_range <- function(x, digits = max(3L, getOption("digits") - 3L), ...) {
  cat(sprintf("Summary of a range table: %s\n", count_of(nrow(x), "file")))
  shown <- c("file", "first_year", "last_year", "years", "first_occupied_patches",
             "last_occupied_patches", "first_mcp_area", "last_mcp_area", "largest_mcp_area",
             "largest_mcp_area_year", "drift_x", "drift_y", "drift_distance")
  if (nrow(x) == 0L || !all(shown %in% names(x))) {
    if (nrow(x) > 0L) print(as.data.frame(x), digits = digits, ...)
    return(invisible(x))
  }
  number <- function(values) vapply(values, format, "", digits = digits)
  print(data.frame(
    file = x$file,
    years = sprintf("%s-%s (%s)", x$first_year, x$last_year, x$years),
    `occupied patches` = paste(x$first_occupied_patches, "->", x$last_occupied_patches),
    `MCP area` = paste(number(x$first_mcp_area), "->", number(x$last_mcp_area)),
    `largest area` = paste(number(x$largest_mcp_area), "in", x$largest_mcp_area_year),
    drift = sprintf("%s (dx %s, dy %s)", number(x$drift_distance), number(x$drift_x),
                    number(x$drift_y)),
    check.names = FALSE, stringsAsFactors = FALSE
  ), right = FALSE, row.names = FALSE, ...)
  invisible(x)
}
