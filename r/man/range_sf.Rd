\name{range_sf}
\alias{range_sf}
\title{Yearly Range of MP Files as Simple Features}
\description{
  The range table of \code{\link{range_table}} as an \pkg{sf} object whose
  geometry, the column \code{mcp}, is each year's minimum convex polygon
  around the occupied patches: a polygon, a line string when the occupied
  patches lie on one line, a point for one place, and an empty geometry
  when no patch is occupied. It needs the package \pkg{sf}, which the
  package suggests but does not require.
}
\usage{
range_sf(path, start_year, edges = NULL,
         smoothing = c("none", "median", "sma", "exp"), window = NULL,
         alpha = NULL, shifts = FALSE, clean = NULL, mcp_percent = NULL, crs = NA,
         km = FALSE, cores = getOption("zavoduzad.cores"),
         on_error = c("stop", "skip"), smooth = NULL, ellipse = FALSE,
         baseline = NULL, occupied_above = 0)
}
\arguments{
  \item{path, start_year, edges, smoothing, window, alpha, shifts, clean, mcp_percent, km, cores, on_error, smooth, ellipse, baseline, occupied_above}{as
    for \code{\link{range_table}}.}
  \item{crs}{the coordinate reference system of the shapes, anything that
    \code{sf::st_crs()} takes: an EPSG code such as \code{3035}, a text
    such as \code{"EPSG:3035"} or WKT, or a \code{crs} object. The
    default \code{NA} sets none. It names the system that the file's
    coordinates are in; nothing is transformed.}
}
\value{
  An \pkg{sf} data frame with the columns of \code{\link{range_table}}
  (\code{file} first) and the geometry column \code{mcp} in place of the
  text column \code{mcp_wkt}, read from the same Well-Known Text. With
  \code{ellipse = TRUE}, also a second geometry column, \code{ellipse},
  each year's standard deviational ellipse as a polygon of 72 corners, in
  the place of \code{ellipse_wkt}; \code{mcp} stays the active geometry. The
  coordinates are those of the MP file, in the coordinate reference system
  \code{crs} (none by default, so that a file written with
  \code{sf::st_write()} has an undefined one); for a system in metres or
  none, \code{sf::st_area()} of each shape is the year's \code{mcp_area}.
  Without \pkg{sf}, or with a \code{crs} that \pkg{sf} does not know, the
  call stops with an error of class \code{zavoduzad_argument_error}.
}
\seealso{\code{\link{range_table}}}
\examples{
if (requireNamespace("sf", quietly = TRUE)) {
  file <- system.file("extdata", "twelve_patches.mp", package = "zavoduzad")
  ranges <- range_sf(file, 2000)
  ranges[ranges$year == 2004, ]
  # The outline of each year's range, coloured by year, the later on top.
  outlines <- sf::st_boundary(ranges[ranges$mcp_area > 0, ])
  colours <- hcl.colors(nrow(outlines), "viridis")
  plot(sf::st_geometry(outlines), col = colours, lwd = 2, axes = TRUE,
       main = "Range outline by year")
  legend("topright", legend = outlines$year, col = colours, lwd = 2,
         cex = 0.7, bty = "n")
  # Coordinates in a known system, here metres of the European grid.
  sf::st_crs(range_sf(file, 2000, crs = 3035))$input
}
}
