# Drawing a range table: the area over the years, the map of the weighted
# centroid's track with the edge tracks the table holds, and a legend beside
# them. A study has several scenarios of several replicates: each group (a
# column such as scenario) gets a colour of a palette whose colours stay
# apart, and each file of a group a line type of its own.

plot.zavoduzad_range <- function(x, group = NULL, ...) {
  call <- match.call()
  need_range_columns(x, c("file", "year", "mcp_area", "weighted_x", "weighted_y"), "x", call)
  styles <- file_styles(x, group, call)
  edges <- edge_tracks(names(x))
  by_file <- split(seq_len(nrow(x)), factor(x$file, levels = styles$file))

  old <- graphics::par(no.readonly = TRUE)
  on.exit(graphics::par(old))
  graphics::layout(matrix(1:3, nrow = 1L), widths = c(1, 1, 0.55))
  graphics::par(mar = c(4.5, 4.5, 3, 1))

  # The area over the years, one line per file.
  graphics::plot(finite_range(x$year), finite_range(x$mcp_area), type = "n",
                 xlab = "Year", ylab = "MCP area", main = "Range area")
  graphics::grid()
  for (i in seq_len(nrow(styles))) {
    rows <- by_file[[i]]
    graphics::lines(x$year[rows], x$mcp_area[rows], col = styles$colour[[i]],
                    lty = styles$lty[[i]], lwd = 2)
    graphics::points(x$year[rows], x$mcp_area[rows], col = styles$colour[[i]], pch = 20)
  }

  # The track of the weighted centroid, its first and last year marked, the
  # edge tracks, each edge with a symbol of its own, and the ellipses.
  # With a baseline (range_table(baseline = )), each file's baseline MCP,
  # dashed, and its overlap with the last year's MCP, shaded.
  shapes <- attr(x, "baseline_shapes")
  shapes <- shapes[names(shapes) %in% styles$file]
  map_x <- c(x$weighted_x, unlist(x[edges$x_column]), unlist(lapply(shapes, function(s) s$hull[, 1L])))
  map_y <- c(x$weighted_y, unlist(x[edges$y_column]), unlist(lapply(shapes, function(s) s$hull[, 2L])))
  # The ellipses, when the table has them, within the map too.
  ellipses <- all(c("ellipse_major", "ellipse_minor", "ellipse_bearing") %in% names(x))
  if (ellipses) {
    map_x <- c(map_x, x$weighted_x - x$ellipse_major, x$weighted_x + x$ellipse_major)
    map_y <- c(map_y, x$weighted_y - x$ellipse_major, x$weighted_y + x$ellipse_major)
  }
  graphics::plot(finite_range(map_x), finite_range(map_y), type = "n", asp = 1,
                 xlab = "x", ylab = "y",
                 main = if (nrow(edges) > 0L) "Weighted centroid and edges" else "Weighted centroid")
  graphics::grid()
  for (file in names(shapes)) {
    colour <- styles$colour[[match(file, styles$file)]]
    overlap <- shapes[[file]]$overlap
    if (nrow(overlap) > 0L) {
      graphics::polygon(overlap[, 1L], overlap[, 2L], col = grDevices::adjustcolor(colour, 0.3),
                        border = NA)
    }
    hull <- shapes[[file]]$hull
    if (nrow(hull) > 0L) graphics::polygon(hull[, 1L], hull[, 2L], border = colour, lty = 2L)
  }
  for (i in seq_len(nrow(styles))) {
    colour <- styles$colour[[i]]
    for (edge in seq_len(nrow(edges))) {
      draw_track(x[[edges$x_column[[edge]]]], x[[edges$y_column[[edge]]]], by_file[[i]],
                 col = colour, lty = styles$lty[[i]], lwd = 1, pch = edges$pch[[edge]], cex = 0.7)
    }
    if (ellipses) draw_ellipses(x, by_file[[i]], col = colour, lty = 3L, lwd = 1)
    rows <- draw_track(x$weighted_x, x$weighted_y, by_file[[i]], col = colour,
                       lty = styles$lty[[i]], lwd = 2, pch = 20)
    if (length(rows) == 0L) next
    ends <- c(rows[[1L]], rows[[length(rows)]])
    graphics::points(x$weighted_x[ends], x$weighted_y[ends], col = colour, pch = c(21L, 24L),
                     bg = c("white", colour), cex = 1.6)
    graphics::text(x$weighted_x[ends], x$weighted_y[ends], labels = x$year[ends], pos = 3,
                   col = colour, cex = 0.85, font = 2)
  }

  draw_legend(styles, group, edges, baseline = length(shapes) > 0L)
  invisible(x)
}

# The ellipse of each of the rows `rows` of `x` around the row's weighted
# centroid as the table holds it, a dotted outline; nothing for a year
# without one or with axes of 0.
draw_ellipses <- function(x, rows, ...) {
  for (row in rows) {
    outline <- ellipse_outline(x$ellipse_major[[row]], x$ellipse_minor[[row]],
                               x$ellipse_bearing[[row]], x$weighted_x[[row]], x$weighted_y[[row]])
    if (!is.null(outline)) graphics::lines(outline$x, outline$y, ...)
  }
}

# The 72 corners of the ellipse of semi-axes `major` and `minor` whose major
# axis points to `bearing` (degrees clockwise from north; NA for a circle)
# around (centre_x, centre_y), the first repeated at the end, from the end
# of the major axis counter-clockwise; NULL when there is none to draw.
ellipse_outline <- function(major, minor, bearing, centre_x, centre_y) {
  if (!all(is.finite(c(major, minor, centre_x, centre_y))) || major == 0) return(NULL)
  turn <- if (is.na(bearing)) 0 else bearing * pi / 180
  angle <- seq(0, 2 * pi, length.out = 73L)
  along <- major * cos(angle)
  across <- minor * sin(angle)
  list(x = centre_x + along * sin(turn) - across * cos(turn),
       y = centre_y + along * cos(turn) + across * sin(turn))
}

# The line of the points (track_x, track_y) of the rows `rows` that have
# both; returns those rows.
draw_track <- function(track_x, track_y, rows, pch, cex = 1, ...) {
  rows <- rows[is.finite(track_x[rows]) & is.finite(track_y[rows])]
  if (length(rows) > 0L) {
    graphics::lines(track_x[rows], track_y[rows], ...)
    graphics::points(track_x[rows], track_y[rows], pch = pch, cex = cex, ...)
  }
  rows
}

# The files of `x` in the order of their groups, each with its label, its
# group (NA without one), its colour and its line type. Colours come from
# Okabe and Ito's palette, whose colours people with any common colour
# vision tell apart (its yellow, too pale on white, left out); past its seven
# colours, groups take colours of an HCL palette, and files without a group
# take the seven colours again with the next line type.
file_styles <- function(x, group, call) {
  files <- unique(x$file)
  palette <- grDevices::palette.colors(palette = "Okabe-Ito")[c(6L, 7L, 4L, 8L, 2L, 3L, 1L)]
  palette <- unname(palette)
  if (is.null(group)) {
    position <- seq_along(files) - 1L
    return(data.frame(file = files, label = file_labels(files), group = rep(NA_character_, length(files)),
                      colour = palette[position %% length(palette) + 1L],
                      lty = position %/% length(palette) %% 6L + 1L, stringsAsFactors = FALSE))
  }
  if (!is.character(group) || length(group) != 1L || is.na(group) || !group %in% names(x)) {
    argument_error(sprintf("'group' must be the name of a column of 'x', not %s",
                           show_value(group)), call)
  }
  values <- x[[group]]
  levels <- if (is.factor(values)) levels(values) else sort(unique(as.character(values)),
                                                            method = "radix", na.last = TRUE)
  values <- as.character(values)
  of_file <- lapply(split(values, factor(x$file, levels = files)), unique)
  mixed <- lengths(of_file) > 1L
  if (any(mixed)) {
    argument_error(sprintf(
      "'group' must name a column with one value per file, but %s has %d in file %s",
      group, length(of_file[mixed][[1L]]), quoted(files[mixed][[1L]])
    ), call)
  }
  groups <- vapply(of_file, function(value) value[1L], "")
  # NA, even where a factor has no such level, is a group of its own.
  levels <- unique(c(levels, NA))
  levels <- levels[levels %in% groups]
  order <- order(match(groups, levels), method = "radix")
  files <- files[order]
  groups <- groups[order]
  index <- match(groups, levels)
  colours <- if (length(levels) <= length(palette)) palette else {
    grDevices::hcl.colors(length(levels), "Dark 3")
  }
  # The line type of each file: its place within its group.
  place <- sequence(rle(index)$lengths)
  data.frame(file = files, label = file_labels(files), group = unname(groups),
             colour = colours[index], lty = (place - 1L) %% 6L + 1L, stringsAsFactors = FALSE)
}

# Short labels for the paths of files: the parts of the paths that differ
# between them, without the folders that every path starts with and without
# the file names' extensions. "runs/a/replicate_1.mp" and
# "runs/b/replicate_1.mp" are "a/replicate_1" and "b/replicate_1"; one file
# is its name. Paths that would give the same label keep their whole text.
file_labels <- function(paths) {
  if (length(paths) == 0L) return(character())
  separators <- if (.Platform$OS.type == "windows") "[/\\\\]" else "/"
  parts <- strsplit(paths, separators)
  parts <- lapply(parts, function(part) part[nzchar(part) & part != "."])
  parts <- lapply(parts, function(part) {
    if (length(part) > 0L) part[[length(part)]] <- sub("(.)\\.[^.]*$", "\\1", part[[length(part)]])
    part
  })
  # The leading folders that every path shares; a file's name stays.
  shared <- 0L
  shortest <- min(lengths(parts))
  while (shared < shortest - 1L &&
         length(unique(vapply(parts, `[[`, "", shared + 1L))) == 1L) {
    shared <- shared + 1L
  }
  labels <- vapply(parts, function(part) paste(part[seq_along(part) > shared], collapse = "/"), "")
  unclear <- !nzchar(labels) | labels %in% labels[duplicated(labels)]
  labels[unclear] <- paths[unclear]
  labels
}

# The edge columns of a table (edge_<AXIS>_<END>_<SHARE>_x and _y), one row
# per edge with both columns, its label in words and its plotting symbol.
edge_tracks <- function(columns) {
  pattern <- "^edge_([XY])_(low|high)_(.+)_x$"
  x_columns <- grep(pattern, columns, value = TRUE)
  y_columns <- sub("_x$", "_y", x_columns)
  x_columns <- x_columns[y_columns %in% columns]
  y_columns <- y_columns[y_columns %in% columns]
  symbols <- c(2L, 6L, 0L, 5L, 1L, 3L, 4L, 8L)
  data.frame(x_column = x_columns, y_column = y_columns, label = edge_words(x_columns),
             pch = symbols[(seq_along(x_columns) - 1L) %% length(symbols) + 1L],
             stringsAsFactors = FALSE)
}

# "edge_Y_high_0.1_x" is "northern 10 % (Y high)": the high end of y is the
# north, of x the east.
edge_words <- function(columns) {
  pattern <- "^edge_([XY])_(low|high)_(.+)_[xy]$"
  axis <- sub(pattern, "\\1", columns)
  end <- sub(pattern, "\\2", columns)
  share <- as.numeric(sub(pattern, "\\3", columns))
  side <- ifelse(axis == "Y", ifelse(end == "high", "northern", "southern"),
                 ifelse(end == "high", "eastern", "western"))
  sprintf("%s %s %% (%s %s)", side, format_share(share), axis, end)
}

format_share <- function(share) {
  vapply(100 * share, function(percent) format(percent, digits = 4L), "")
}

# The legend panel: the files, under their groups' names when grouped, and
# the symbols of the map.
draw_legend <- function(styles, group, edges, baseline = FALSE) {
  graphics::par(mar = c(0.5, 0, 3, 0))
  graphics::plot.new()
  labels <- styles$label
  colours <- styles$colour
  types <- styles$lty
  fonts <- rep(1L, nrow(styles))
  if (!is.null(group)) {
    # Each group's name in bold above its files.
    heads <- !duplicated(styles$group)
    at <- cumsum(heads) + seq_len(nrow(styles))
    size <- nrow(styles) + sum(heads)
    labels <- insert_heads(labels, styles$group[heads], at, heads, size)
    colours <- insert_heads(colours, NA, at, heads, size)
    types <- insert_heads(types, 0L, at, heads, size)
    fonts <- insert_heads(fonts, 2L, at, heads, size)
    labels[is.na(labels)] <- "NA"
  }
  cex <- if (length(labels) > 24L) 0.6 else 0.75
  below <- graphics::par("usr")[[4L]]
  if (length(labels) > 0L) {
    files <- graphics::legend("topleft", legend = labels, col = colours, lty = types, lwd = 2,
                              text.font = fonts, bty = "n", cex = cex, seg.len = 2.5,
                              title = if (is.null(group)) "file" else group, title.adj = 0)
    below <- files$rect$top - files$rect$h
  }
  map <- graphics::legend(graphics::par("usr")[[1L]], below,
                   legend = c("weighted centroid", edges$label, "first year", "last year"),
                   pch = c(20L, edges$pch, 21L, 24L),
                   lty = c(1L, rep(1L, nrow(edges)), NA, NA), lwd = c(2, rep(1, nrow(edges)), 1, 1),
                   pt.bg = c(NA, rep(NA, nrow(edges)), "white", "grey40"), col = "grey20",
                   bty = "n", cex = cex, seg.len = 2.5, title = "map", title.adj = 0)
  if (baseline) {
    graphics::legend(graphics::par("usr")[[1L]], map$rect$top - map$rect$h,
                     legend = c("MCP of the baseline year", "its overlap with the last year's MCP"),
                     lty = c(2L, NA), pch = c(NA, 15L), pt.cex = 2, col = c("grey20", "grey70"),
                     bty = "n", cex = cex, seg.len = 2.5)
  }
}

# `values` of the files with the heads' `head` values put in before each
# group's first file: `at` holds the places of the files in the result.
insert_heads <- function(values, head, at, heads, size) {
  result <- rep(head, length.out = size)
  result[at] <- values
  result[at[heads] - 1L] <- head
  result
}

# The range of the finite values, or 0 to 1 when there is none.
finite_range <- function(values) {
  values <- values[is.finite(values)]
  if (length(values) == 0L) c(0, 1) else range(values)
}
