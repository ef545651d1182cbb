mcp_areas <- function(path, start_year, burn_in = 1, smoothing = c("none", "sma", "exp"),
                      window = NULL, cores = getOption("zavoduzad.cores", 1L)) {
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

  results <- read_files(path, cores, function(file, threads) {
    cpp_mcp_areas(file, start_year, burn_in, smoothing, window, threads)
  }, call)
  table <- bind_tables(path, results, c("year", "mcp_area"))
  class(table) <- c("zavoduzad_areas", class(table))
  table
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
