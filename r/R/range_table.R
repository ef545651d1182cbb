range_table <- function(path, start_year, edges = NULL,
                        smoothing = c("none", "median", "sma", "exp"), window = NULL,
                        alpha = NULL, shifts = FALSE, clean = NULL, mcp_percent = NULL,
                        wkt = FALSE, km = FALSE, cores = getOption("zavoduzad.cores"),
                        on_error = c("stop", "skip"), smooth = NULL, ellipse = FALSE,
                        baseline = NULL, occupied_above = 0) {
  call <- match.call()
  smoothing <- smoothing_choice(smoothing, window, alpha, smooth, call)
  table <- read_range_table(path, start_year, edges, smoothing, shifts, clean, mcp_percent,
                            check_flag(wkt, "wkt", call), km, cores, on_error, call, ellipse,
                            baseline, occupied_above)
  warn_failures(table, path, call)
}

range_sf <- function(path, start_year, edges = NULL,
                     smoothing = c("none", "median", "sma", "exp"), window = NULL,
                     alpha = NULL, shifts = FALSE, clean = NULL, mcp_percent = NULL, crs = NA,
                     km = FALSE, cores = getOption("zavoduzad.cores"),
                     on_error = c("stop", "skip"), smooth = NULL, ellipse = FALSE,
                     baseline = NULL, occupied_above = 0) {
  call <- match.call()
  need_package("sf", "range_sf()", call)
  smoothing <- smoothing_choice(smoothing, window, alpha, smooth, call)
  # Checked before the files are read: sf's own words name a bad one.
  crs <- tryCatch(sf::st_crs(crs), error = function(e) {
    argument_error(paste("'crs' is not a coordinate reference system:", conditionMessage(e)), call)
  })
  table <- read_range_table(path, start_year, edges, smoothing, shifts, clean, mcp_percent, TRUE,
                            km, cores, on_error, call, ellipse, baseline, occupied_above)
  units <- attr(table, "units")
  failures <- attr(table, "failures")
  # A year without occupied patch has no shape: the empty geometry, whose
  # area is 0 as mcp_area is.
  shapes <- table$mcp_wkt
  shapes[is.na(shapes)] <- "GEOMETRYCOLLECTION EMPTY"
  table$mcp_wkt <- NULL
  # The ellipses, when asked for, as a second geometry column; the MCP stays
  # the active one.
  ellipses <- table$ellipse_wkt
  table$ellipse_wkt <- NULL
  class(table) <- "data.frame"
  if (!is.null(ellipses)) {
    ellipses[is.na(ellipses)] <- "GEOMETRYCOLLECTION EMPTY"
    table$ellipse <- sf::st_as_sfc(ellipses, crs = crs)
  }
  table$mcp <- sf::st_as_sfc(shapes, crs = crs)
  shapes <- sf::st_sf(table, sf_column_name = "mcp")
  if (!is.null(units)) attr(shapes, "units") <- units
  attr(shapes, "failures") <- failures
  warn_failures(shapes, path, call)
}

# The range table of every file for the arguments of range_table(), checked
# in the name of the user's `call`; `smoothing` as smoothing_choice() gives it.
# With `km`, the attribute units says that the lengths and the areas are in
# km and km² (the column names stay the same); without, the table is in the
# file's coordinate units and has no such attribute. With on_error "skip",
# the files that failed are in the attribute failures (see keep_failures).
read_range_table <- function(path, start_year, edges, smoothing, shifts, clean, mcp_percent, wkt,
                             km, cores, on_error, call, ellipse = FALSE, baseline = NULL,
                             occupied_above = 0) {
  path <- check_paths(path, call)
  start_year <- check_start_year(start_year, call)
  edges <- edge_vectors(edges, call)
  request <- list(
    clean = if (!is.null(clean)) check_whole(clean, "clean", 0L, call),
    edge_share = edges$share, edge_axis = edges$axis, edge_low = edges$low,
    smoothing = smoothing$method, window = smoothing$window, alpha = smoothing$alpha,
    shifts = check_flag(shifts, "shifts", call),
    mcp_percent = check_percents(mcp_percent, call),
    wkt = wkt,
    km = check_flag(km, "km", call),
    ellipse = check_flag(ellipse, "ellipse", call),
    baseline = check_baseline(baseline, call),
    occupied_above = check_number(occupied_above, "occupied_above", call)
  )
  problem <- cpp_range_request_problem(request)
  if (length(problem) > 0L) {
    argument_error(sprintf("'%s' is invalid: %s", problem[[1L]], problem[[2L]]), call)
  }
  warn_percent_scale(request$mcp_percent, call)
  cores <- check_cores(cores, call)
  on_error <- check_choice(on_error, c("stop", "skip"), "on_error", call)

  files <- read_files(path, cores, on_error, range_batch(start_year, request), call)
  # The columns and units of the request, whichever file was read.
  shape <- cpp_range_shape(request)
  table <- bind_tables(files$paths, files$results, names(shape$columns), shape$columns)
  # Text even when no file has a year.
  if (wkt) table$mcp_wkt <- as.character(table$mcp_wkt)
  if (wkt && request$ellipse) table$ellipse_wkt <- as.character(table$ellipse_wkt)
  class(table) <- c("zavoduzad_range", class(table))
  # Only with km: a table in the file's own units stays as it always was.
  if (request$km) attr(table, "units") <- shape$units
  # With a baseline, the shapes that plot() draws: per file, the baseline's
  # MCP and its overlap with the last year's (corner matrices).
  if (!is.null(request$baseline)) {
    shapes <- lapply(files$results, attr, "baseline")
    names(shapes) <- files$paths
    attr(table, "baseline_shapes") <- shapes[lengths(shapes) > 0L]
  }
  keep_failures(table, files)
}

# The reader of range tables for read_files(): a function of its own whose
# environment holds nothing but the request, since a future plan sends it
# to its workers.
range_batch <- function(start_year, request) {
  force(start_year)
  force(request)
  function(paths, threads, keep_going, progress) {
    cpp_range_tables(paths, start_year, request, threads, keep_going, progress)
  }
}

# The edges as three vectors, share, axis ("X" or "Y") and low (TRUE for the
# low end), from "SHARE,AXIS,END" texts such as "0.1,Y,high" or from a data
# frame with the columns share, axis and end.
edge_vectors <- function(edges, call) {
  none <- list(share = numeric(), axis = character(), low = logical())
  if (is.null(edges)) return(none)
  if (is.data.frame(edges)) {
    if (!all(c("share", "axis", "end") %in% names(edges)) || !is.numeric(edges$share)) {
      argument_error(
        "'edges' as a data frame needs the columns share (numbers), axis and end", call
      )
    }
    parts <- list(share = edges$share, axis = as.character(edges$axis),
                  end = as.character(edges$end), text = NULL)
  } else if (is.character(edges) && !anyNA(edges)) {
    pieces <- strsplit(edges, ",", fixed = TRUE)
    # "0.1,Y," splits into two pieces: a missing END.
    whole <- vapply(pieces, length, integer(1L)) == 3L & !endsWith(edges, ",")
    if (!all(whole)) {
      argument_error(sprintf(
        "'edges' is invalid: an edge is SHARE,AXIS,END (such as 0.1,Y,high), not %s",
        show_value(edges[!whole][[1L]])
      ), call)
    }
    share_text <- vapply(pieces, `[[`, "", 1L)
    share <- suppressWarnings(as.numeric(share_text))
    # Only the forms of a number that C++ reads: no blanks, no sign "+".
    number <- grepl("^-?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?$", share_text)
    if (!all(number & !is.na(share))) {
      argument_error(sprintf("'edges' is invalid: share %s is not a number",
                             show_value(share_text[!(number & !is.na(share))][[1L]])), call)
    }
    parts <- list(share = share, axis = vapply(pieces, `[[`, "", 2L),
                  end = vapply(pieces, `[[`, "", 3L))
  } else {
    argument_error(paste0(
      "'edges' must be \"SHARE,AXIS,END\" texts (such as \"0.1,Y,high\") or a data frame ",
      "with the columns share, axis and end, not ", show_value(edges)
    ), call)
  }
  if (anyNA(parts$share) || !all(parts$axis %in% c("X", "Y")) ||
      !all(parts$end %in% c("low", "high"))) {
    argument_error(
      "'edges' is invalid: each share must be a number, each axis X or Y, each end low or high",
      call
    )
  }
  list(share = as.numeric(parts$share), axis = parts$axis, low = parts$end == "low")
}

# The baseline of the change columns: NULL (none), "first" (the first year
# with an occupied patch) or a year, a whole number (as a double, which the
# library checks against the years a table can have).
check_baseline <- function(baseline, call) {
  if (is.null(baseline) || identical(baseline, "first")) return(baseline)
  if (!is.numeric(baseline) || length(baseline) != 1L || !is.finite(baseline) ||
      baseline != round(baseline) || abs(baseline) > 2^53) {
    argument_error(paste0(
      "'baseline' must be NULL, \"first\" or a single whole number (a year), not ",
      show_value(baseline)
    ), call)
  }
  as.numeric(baseline)
}

# The percents of the percent MCPs: NULL or numbers, as doubles.
check_percents <- function(mcp_percent, call) {
  if (is.null(mcp_percent)) return(numeric())
  if (!is.numeric(mcp_percent) || length(mcp_percent) == 0L || anyNA(mcp_percent)) {
    argument_error(paste0(
      "'mcp_percent' must be NULL or numbers above 0 and at most 100, not ",
      show_value(mcp_percent)
    ), call)
  }
  as.numeric(mcp_percent)
}

# The edge shares run from 0 to 1 and the percents from 0 to 100: when every
# percent is at most 1, a share was most likely meant. The values stand.
warn_percent_scale <- function(mcp_percent, call) {
  message <- cpp_percent_scale_warning(mcp_percent)
  if (nzchar(message)) warning(simpleWarning(message, call))
}
