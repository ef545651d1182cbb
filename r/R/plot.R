plot.zavoduzad_range <- function(x, ...) {
  needed <- c("file", "year", "mcp_area", "weighted_x", "weighted_y")
  lacking <- setdiff(needed, names(x))
  if (length(lacking) > 0L) {
    stop(simpleError(paste0(
      "'x' lacks the column(s) ", paste(lacking, collapse = ", "),
      " of a range_table() result"
    ), match.call()))
  }
  files <- unique(x$file)
  colours <- if (length(files) == 1L) "#1f4e79" else grDevices::hcl.colors(length(files), "Dark 3")
  by_file <- split(seq_len(nrow(x)), factor(x$file, levels = files))

  old <- graphics::par(mfrow = c(1L, 2L), mar = c(4.5, 4.5, 3, 1))
  on.exit(graphics::par(old))

  # The area over the years, one line per file.
  graphics::plot(finite_range(x$year), finite_range(x$mcp_area), type = "n",
                 xlab = "Year", ylab = "MCP area", main = "Range area")
  graphics::grid()
  for (i in seq_along(files)) {
    rows <- by_file[[i]]
    graphics::lines(x$year[rows], x$mcp_area[rows], col = colours[[i]], lwd = 2)
    graphics::points(x$year[rows], x$mcp_area[rows], col = colours[[i]], pch = 20)
  }
  if (length(files) > 1L) {
    graphics::legend("topleft", legend = basename(files), col = colours, lwd = 2, bty = "n",
                     cex = 0.8)
  }

  # The track of the weighted centroid, first and last year marked.
  graphics::plot(finite_range(x$weighted_x), finite_range(x$weighted_y), type = "n", asp = 1,
                 xlab = "x", ylab = "y", main = "Weighted centroid")
  graphics::grid()
  for (i in seq_along(files)) {
    rows <- by_file[[i]]
    rows <- rows[is.finite(x$weighted_x[rows]) & is.finite(x$weighted_y[rows])]
    if (length(rows) == 0L) next
    graphics::lines(x$weighted_x[rows], x$weighted_y[rows], col = colours[[i]], lwd = 2)
    graphics::points(x$weighted_x[rows], x$weighted_y[rows], col = colours[[i]], pch = 20)
    ends <- c(rows[[1L]], rows[[length(rows)]])
    graphics::points(x$weighted_x[ends], x$weighted_y[ends], col = colours[[i]],
                     pch = c(21L, 24L), bg = c("white", colours[[i]]), cex = 1.6)
    graphics::text(x$weighted_x[ends], x$weighted_y[ends], labels = x$year[ends], pos = 3,
                   col = colours[[i]], cex = 0.85, font = 2)
  }
  graphics::legend("bottomright", legend = c("first year", "last year"), pch = c(21L, 24L),
                   pt.bg = c("white", "grey40"), bty = "n", cex = 0.8)
  invisible(x)
}

# The range of the finite values, or 0 to 1 when there is none.
finite_range <- function(values) {
  values <- values[is.finite(values)]
  if (length(values) == 0L) c(0, 1) else range(values)
}
