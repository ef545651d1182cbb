mcp_areas <- function(path, start_year, burn_in = 1, smoothing = c("none", "sma", "exp"),
                      window = NULL, cores = getOption("zavoduzad.cores"),
                      on_error = c("stop", "skip")) {
  call <- match.call()
  path <- check_paths(path, call)
  start_year <- check_start_year(start_year, call)
  # As the command: the first year printed is the one at position burn_in,
  # and 0 counts as 1.
  burn_in <- max(1L, check_whole(burn_in, "burn_in", 0L, call))
  if (identical(smoothing, c("none", "sma", "exp"))) smoothing <- "none"
  smoothing <- check_string(smoothing, "smoothing", call)
  if (!smoothing %in% c("none", "sma", "exp")) {
    argument_error(sprintf(
      "'smoothing' must be one of \"none\", \"sma\" or \"exp\", not %s", show_value(smoothing)
    ), call)
  }
  if (smoothing == "none") {
    if (!is.null(window)) {
      argument_error("'window' is used only with smoothing \"sma\" or \"exp\"", call)
    }
    window <- 0L
  } else if (is.null(window)) {
    argument_error(sprintf("'window' is needed with smoothing \"%s\"", smoothing), call)
  } else {
    # "exp" takes any window, as the command does: its weight is
    # 2 / (window + 1).
    window <- check_whole(window, "window", if (smoothing == "sma") 1L else -.Machine$integer.max,
                          call)
  }
  cores <- check_cores(cores, call)
  on_error <- check_choice(on_error, c("stop", "skip"), "on_error", call)

  files <- read_files(path, cores, on_error, area_batch(start_year, burn_in, smoothing, window),
                      call)
  table <- bind_tables(files$paths, files$results, c("year", "mcp_area"),
                       list(year = integer(), mcp_area = numeric()))
  class(table) <- c("zavoduzad_areas", class(table))
  warn_failures(keep_failures(table, files), path, call)
}

# The reader of MCP areas for read_files(): one file after the other, each
# on all the threads (the library's batch makes range tables only). A
# function of its own whose environment holds nothing but the arguments,
# since a future plan sends it to its workers.
area_batch <- function(start_year, burn_in, smoothing, window) {
  force(start_year)
  force(burn_in)
  force(smoothing)
  force(window)
  one_by_one(function(path, threads) {
    cpp_mcp_areas(path, start_year, burn_in, smoothing, window, threads)
  })
}

# The column `area` of version 0.2 is mcp_area, as in range_table(): the old
# name still reads it for one version, with a deprecation warning.
deprecated_column <- function(x, name) {
  if (identical(name, "area") && !"area" %in% names(x)) {
    warning(simpleWarning(
      "the column 'area' of mcp_areas() is now 'mcp_area'; 'area' will be removed in the next version",
      sys.call(-1L)
    ))
    return("mcp_area")
  }
  name
}

`$.zavoduzad_areas` <- function(x, name) {
  x[[deprecated_column(x, name)]]
}

`[[.zavoduzad_areas` <- function(x, i, ...) {
  if (is.character(i) && length(i) == 1L) i <- deprecated_column(x, i)
  class(x) <- setdiff(class(x), "zavoduzad_areas")
  x[[i, ...]]
}
