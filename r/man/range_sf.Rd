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
range_sf(path, start_year, edges = NULL, smooth = NULL, shifts = FALSE,
         clean = NULL, mcp_percent = NULL, cores = getOption("zavoduzad.cores", 1L))
}
\arguments{
  \item{path, start_year, edges, smooth, shifts, clean, mcp_percent, cores}{as
    for \code{\link{range_table}}.}
}
\value{
  An \pkg{sf} data frame with the columns of \code{\link{range_table}}
  (\code{file} first) and the geometry column \code{mcp} in place of the
  text column \code{mcp_wkt}, read from the same Well-Known Text. The
  coordinates are those of the MP file, with no coordinate reference system
  (set one with \code{sf::st_set_crs()}); \code{sf::st_area()} of each shape
  is the year's \code{mcp_area}. Without \pkg{sf} the call stops with an
  error of class \code{zavoduzad_argument_error}.
}
\seealso{\code{\link{range_table}}}
\examples{
if (requireNamespace("sf", quietly = TRUE)) {
  file <- system.file("extdata", "twelve_patches.mp", package = "zavoduzad")
  ranges <- range_sf(file, 2000)
  ranges[ranges$year == 2004, ]
  plot(ranges["year"])
}
}
