range_table <- function(path, start_year, edges = NULL, smooth = NULL, shifts = FALSE,
                        clean = NULL, mcp_percent = NULL, wkt = FALSE,
                        cores = getOption("zavoduzad.cores", 1L)) {
  call <- match.call()
  read_range_table(path, start_year, edges, smooth, shifts, clean, mcp_percent,
                   check_flag(wkt, "wkt", call), cores, call)
}

range_sf <- function(path, start_year, edges = NULL, smooth = NULL, shifts = FALSE,
                     clean = NULL, mcp_percent = NULL, crs = NA,
                     cores = getOption("zavoduzad.cores", 1L)) {
  call <- match.call()
  need_package("sf", "range_sf()", call)
  # Checked before the files are read: sf's own words name a bad one.
  crs <- tryCatch(sf::st_crs(crs), error = function(e) {
    argument_error(paste("'crs' is not a coordinate reference system:", conditionMessage(e)), call)
  })
  table <- read_range_table(path, start_year, edges, smooth, shifts, clean, mcp_percent, TRUE,
                            cores, call)
  # A year without occupied patch has no shape: the empty geometry, whose
  # area is 0 as mcp_area is.
  shapes <- table$mcp_wkt
  shapes[is.na(shapes)] <- "GEOMETRYCOLLECTION EMPTY"
  table$mcp_wkt <- NULL
  class(table) <- "data.frame"
  table$mcp <- sf::st_as_sfc(shapes, crs = crs)
  sf::st_sf(table, sf_column_name = "mcp")
}

# The table of Zavoduzad-range for the arguments of range_table(), checked
# in the name of the user's `call`.
read_range_table <- function(path, start_year, edges, smooth, shifts, clean, mcp_percent, wkt,
                             cores, call) {
  path <- check_paths(path, call)
  start_year <- check_start_year(start_year, call)
  options <- c(
    edge_options(edges, call),
    smooth_option(smooth, call),
    if (check_flag(shifts, "shifts", call)) "--shifts",
    if (!is.null(clean)) c("--clean", as.character(check_whole(clean, "clean", 0L, call))),
    mcp_percent_options(mcp_percent, call),
    if (wkt) "--wkt"
  )
  cores <- check_cores(cores, call)

  results <- read_files(path, cores, function(file) {
    cpp_range_table(c(options, "--", file, as.character(start_year)))
  }, call)
  tables <- lapply(results, `[[`, "columns")
  table <- bind_tables(path, tables, names(tables[[1L]]))
  # Text even when no file has a year.
  if (wkt) table$mcp_wkt <- as.character(table$mcp_wkt)
  class(table) <- c("zavoduzad_range", class(table))
  table
}

# Fails with the command's own words when it refuses `options`, given for
# the argument `name`.
check_range_options <- function(options, name, call) {
  message <- cpp_range_option_error(options)
  if (nzchar(message)) argument_error(sprintf("'%s' is invalid: %s", name, message), call)
}

# The --edge options of `edges`: the command's SHARE,AXIS,END texts, or a
# data frame with the columns share, axis and end.
edge_options <- function(edges, call) {
  if (is.null(edges)) return(character())
  if (is.data.frame(edges)) {
    if (!all(c("share", "axis", "end") %in% names(edges)) || !is.numeric(edges$share)) {
      argument_error(
        "'edges' as a data frame needs the columns share (numbers), axis and end", call
      )
    }
    edges <- paste(full_text(edges$share), as.character(edges$axis), as.character(edges$end),
                   sep = ",")
  }
  if (!is.character(edges) || anyNA(edges)) {
    argument_error(paste0(
      "'edges' must be \"SHARE,AXIS,END\" texts (such as \"0.1,Y,high\") or a data frame ",
      "with the columns share, axis and end, not ", show_value(edges)
    ), call)
  }
  # No edge (character(0), a data frame without rows) adds no column.
  if (length(edges) == 0L) return(character())
  options <- as.vector(rbind("--edge", edges))
  check_range_options(options, "edges", call)
  options
}

smooth_option <- function(smooth, call) {
  if (is.null(smooth)) return(character())
  smooth <- check_string(smooth, "smooth", call)
  options <- c("--smooth", smooth)
  check_range_options(options, "smooth", call)
  options
}

# The --mcp-percent options of `mcp_percent`, numbers above 0 and at most 100.
mcp_percent_options <- function(mcp_percent, call) {
  if (is.null(mcp_percent)) return(character())
  if (!is.numeric(mcp_percent) || length(mcp_percent) == 0L || anyNA(mcp_percent)) {
    argument_error(paste0(
      "'mcp_percent' must be NULL or numbers above 0 and at most 100, not ",
      show_value(mcp_percent)
    ), call)
  }
  options <- as.vector(rbind("--mcp-percent", full_text(mcp_percent)))
  check_range_options(options, "mcp_percent", call)
  warn_percent_scale(mcp_percent, call)
  options
}

# The edge shares run from 0 to 1 and the percents from 0 to 100: when every
# percent is at most 1, a share was most likely meant. The values stand.
warn_percent_scale <- function(mcp_percent, call) {
  if (any(mcp_percent > 1)) return(invisible())
  spoken <- function(texts) {
    if (length(texts) == 1L) return(texts)
    paste(paste(texts[-length(texts)], collapse = ", "), "and", texts[[length(texts)]])
  }
  given <- full_text(mcp_percent)
  warning(simpleWarning(sprintf(
    "'mcp_percent' is on a 0-100 scale: %s %s %s of each year's occupied patches; did you mean %s?",
    spoken(given), if (length(given) == 1L) "keeps" else "keep", spoken(paste(given, "%")),
    spoken(sprintf("%.12g", mcp_percent * 100))
  ), call))
}

# Numbers as text in full precision: the command names its columns after the
# shortest text of the number it reads, which must be the user's number.
full_text <- function(values) {
  text <- as.character(values)
  inexact <- !is.na(values) & suppressWarnings(as.numeric(text)) != values
  text[inexact] <- sprintf("%.17g", values[inexact])
  text
}
