\name{range_table}
\alias{range_table}
\title{Yearly Range Table of MP Files}
\description{
  The yearly range table of the command \command{Zavoduzad-range}: total
  population, occupied patches, MCP area, centroid of the occupied patches
  and population-weighted centroid, optionally the weighted centroids of the
  leading or trailing part of the population, smoothing and shifts. Same
  column names, same numbers to the last digit.
}
\usage{
range_table(path, start_year, edges = NULL, smooth = NULL, shifts = FALSE,
            clean = NULL, cores = getOption("zavoduzad.cores", 1L))
}
\arguments{
  \item{path}{paths of MP files (a character vector).}
  \item{start_year}{the year of each file's first time step.}
  \item{edges}{\code{NULL}, or the edges to add: texts
    \code{"SHARE,AXIS,END"} as the command's \option{--edge} takes them
    (\code{"0.1,Y,high"}: the weighted centroid of the 10 \% of each year's
    population met walking from the highest y), or a data frame with the
    columns \code{share} (above 0, at most 1), \code{axis} (\code{"X"} or
    \code{"Y"}) and \code{end} (\code{"low"} or \code{"high"}). Each edge adds
    the columns \code{edge_AXIS_END_SHARE_x} and \code{_y}.}
  \item{smooth}{\code{NULL}, or \code{"median:W"}, \code{"sma:W"} or
    \code{"exp:ALPHA"}: replaces the centroid, weighted and edge columns by
    their running median or mean over W years, or by exponential smoothing
    of weight ALPHA.}
  \item{shifts}{\code{TRUE} adds \code{shift_x}, \code{shift_y} (the yearly
    shift of the weighted centroid) and \code{drift_x}, \code{drift_y} (its
    shift since the first year with a centroid).}
  \item{clean}{\code{NULL}, or a run length K: only the patches that hold a
    population other than 0 in K successive years are analysed.}
  \item{cores}{the number of files read at a time (see
    \link[=zavoduzad-package]{Several files}).}
}
\value{
  A data frame of class \code{"zavoduzad_range"}: the column \code{file},
  then the columns of the command's table (\code{year}, \code{total_population},
  \code{occupied_patches}, \code{mcp_area}, \code{centroid_x}, \code{centroid_y},
  \code{weighted_x}, \code{weighted_y}, then the edge, shift and drift columns
  asked for). \code{year} and \code{occupied_patches} are integers. A value
  that does not exist (the centroid of a year without population, a year
  that a smoothed series does not cover) is \code{NA}, an empty cell in the
  command's output. The README of the project describes every column.
}
\seealso{\code{\link{plot.zavoduzad_range}}}
\examples{
file <- system.file("extdata", "twelve_patches.mp", package = "zavoduzad")
range_table(file, 2000)
range_table(file, 2000, edges = "0.25,Y,high", smooth = "median:3", shifts = TRUE)
range_table(file, 2000, edges = data.frame(share = 0.5, axis = "X", end = "low"))
}
