range_table <- function(path, start_year, edges = NULL, smooth = NULL, shifts = FALSE,
                        clean = NULL, cores = getOption("zavoduzad.cores", 1L)) {
  call <- match.call()
  path <- check_paths(path, call)
  start_year <- check_start_year(start_year, call)
  options <- c(
    edge_options(edges, call),
    smooth_option(smooth, call),
    if (check_flag(shifts, "shifts", call)) "--shifts",
    if (!is.null(clean)) c("--clean", as.character(check_whole(clean, "clean", 0L, call)))
  )
  cores <- check_cores(cores, call)

  results <- read_files(path, cores, function(file) {
    cpp_range_table(c(options, "--", file, as.character(start_year)))
  }, call)
  tables <- lapply(results, `[[`, "columns")
  table <- bind_tables(path, tables, names(tables[[1L]]))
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
    # The share in full precision: the command names the columns after the
    # shortest text of the number it reads.
    share <- as.character(edges$share)
    inexact <- !is.na(edges$share) & suppressWarnings(as.numeric(share)) != edges$share
    share[inexact] <- sprintf("%.17g", edges$share[inexact])
    edges <- paste(share, as.character(edges$axis), as.character(edges$end), sep = ",")
  }
  if (!is.character(edges) || anyNA(edges)) {
    argument_error(paste0(
      "'edges' must be \"SHARE,AXIS,END\" texts (such as \"0.1,Y,high\") or a data frame ",
      "with the columns share, axis and end, not ", show_value(edges)
    ), call)
  }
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
