\name{range_table}
\alias{range_table}
\title{Yearly Range Table of MP Files}
\description{
  The yearly range table of the command \command{Zavoduzad-range}: total
  population, occupied patches, MCP area, centroid of the occupied patches
  and population-weighted centroid, optionally the weighted centroids of the
  leading or trailing part of the population, smoothing, shifts, the MCP of
  a share of the patches, each year's standard deviational ellipse and each
  year's MCP as Well-Known Text. Same
  column names, same numbers to the last digit, same text.
}
\usage{
range_table(path, start_year, edges = NULL,
            smoothing = c("none", "median", "sma", "exp"), window = NULL,
            alpha = NULL, shifts = FALSE, clean = NULL, mcp_percent = NULL,
            wkt = FALSE, km = FALSE, cores = getOption("zavoduzad.cores"),
            on_error = c("stop", "skip"), smooth = NULL, ellipse = FALSE,
            baseline = NULL, occupied_above = 0)
}
\arguments{
  \item{path}{paths of MP files (a character vector); see \link[=zavoduzad-package]{Paths}.}
  \item{start_year}{the year of each file's first time step.}
  \item{edges}{\code{NULL}, or the edges to add: texts
    \code{"SHARE,AXIS,END"}
    (\code{"0.1,Y,high"}: the weighted centroid of the 10 \% of each year's
    population met walking from the highest y), or a data frame with the
    columns \code{share} (above 0, at most 1), \code{axis} (\code{"X"} or
    \code{"Y"}) and \code{end} (\code{"low"} or \code{"high"}). Each edge adds
    the columns \code{edge_AXIS_END_SHARE_x} and \code{_y}; no texts
    (\code{character(0)}) or a data frame without rows add none.}
  \item{smoothing}{\code{"none"} (the default), \code{"median"},
    \code{"sma"} or \code{"exp"}: replaces the centroid, weighted and edge
    columns by their running median or mean over \code{window} years, or by
    exponential smoothing of weight \code{alpha}, as \code{\link{mcp_areas}}
    takes its smoothing.}
  \item{window}{the years of a running median or mean: a whole number of at
    least 1, given with \code{"median"} and \code{"sma"} only.}
  \item{alpha}{the weight of exponential smoothing, given with \code{"exp"}
    only.}
  \item{shifts}{\code{TRUE} adds \code{shift_x}, \code{shift_y} (the yearly
    shift of the weighted centroid) and \code{drift_x}, \code{drift_y} (its
    shift since the first year with a centroid), then the same moves as
    distance and bearing: \code{shift_distance}, \code{shift_bearing},
    \code{drift_distance} and \code{drift_bearing}. The distance is the
    hypotenuse of the two differences; the bearing is in degrees clockwise
    from +y (north), from 0 up to but not including 360, \code{NA} where the
    distance is 0 or a centroid is missing. A move from (0, 0) to (3, 4) has
    the distance 5 and the bearing atan2(3, 4) = 36.87; one from (3, -4) to
    (0, 0) the bearing 360 - 36.87 = 323.13.}
  \item{clean}{\code{NULL}, or a run length K: only the patches that hold a
    population other than 0 in K successive years are analysed.}
  \item{mcp_percent}{\code{NULL}, or numbers P above 0 and at most 100, as
    the command takes them: each adds the column
    \code{mcp_area_P} (such as \code{mcp_area_95}) after \code{mcp_area},
    the area of the MCP of the P \% of each year's occupied patches nearest
    to their centroid (the number kept is P \% of them rounded up, the
    earlier name first among equally near ones; fewer than three kept
    patches give 0). \code{100} gives \code{mcp_area}. When every value
    is at most 1, a share (0 to 1, as in \code{edges}) was most likely
    meant: the call warns that the scale is 0 to 100 and names the percents
    meant (95 for 0.95), and computes the values as given.}
  \item{wkt}{\code{TRUE} adds the last column, \code{mcp_wkt}: each year's
    MCP as Well-Known Text, the text of the command
    (\code{"POLYGON ((x y, ...))"}, \code{"LINESTRING (...)"} when the
    occupied patches lie on one line, \code{"POINT (x y)"} for one place,
    \code{NA} when no patch is occupied). \code{\link{range_sf}} gives the
    shapes as an \pkg{sf} object.}
  \item{km}{\code{TRUE} gives every length in km and every area in square
    km: each coordinate is multiplied by the cell size of the file's scale
    line (its first line holding "km", such as \code{"Cell size 2.5 km"}),
    so that every x and y column, the distances, the semi-axes and the shapes
    are in km and the \code{mcp_area} columns and \code{ellipse_area} in
    square km. This assumes that the coordinates
    count cells of that size. A file without a scale line, or one whose line
    gives no positive size, fails with a \code{zavoduzad_error}.}
  \item{cores}{\code{NULL} (the default, unless the option
    \code{zavoduzad.cores} is set): spread the files by the user's future
    plan when one other than sequential is set, else read on as many threads
    as the commands use; or a number of threads of this process, from 1 to
    1024, whatever the plan (see \link[=zavoduzad-package]{Several files}).}
  \item{on_error}{\code{"stop"} (the default): a file that cannot be read
    stops the call with a \code{zavoduzad_error}; \code{"skip"}: the files
    that cannot be read are left out and listed in the result's attribute
    \code{failures}, with one warning (see
    \link[=zavoduzad-package]{Errors}).}
  \item{ellipse}{\code{TRUE} adds each year's standard deviational ellipse
    of the population: \code{ellipse_major} and \code{ellipse_minor}, its
    semi-axes; \code{ellipse_bearing}, the direction of the major axis in
    degrees clockwise from +y, from 0 up to but not including 180
    (\code{NA} for a circle); and \code{ellipse_area}, pi times the two. It
    is centred on the weighted centroid, never smoothed, and its axes are
    the standard deviations (one, without correction) of the occupied
    patches' positions along its own axes, from their covariance about the
    centre with each patch weighted by its population and the sum divided
    by the populations' total. One occupied place gives 0 axes and an
    \code{NA} bearing, places on one line a minor axis of 0. Patches at
    (2, 0), (-2, 0), (0, 1) and (0, -1) holding 1 each have the variances
    (4 + 4) / 4 = 2 along x and (1 + 1) / 4 = 0.5 along y: semi-axes
    sqrt(2) and sqrt(0.5), bearing 90, area pi. With \code{wkt = TRUE}, the
    column \code{ellipse_wkt} after \code{mcp_wkt} gives each ellipse as a
    polygon of 72 corners (a line string of the major axis when the minor
    one is 0, a point when both are).}
  \item{baseline}{\code{NULL}, a year of the table, or \code{"first"} (the
    table's first year with an occupied patch): adds the change of every year
    against that year, the columns \code{patches_gained} (occupied this year,
    not in the baseline), \code{patches_lost} (the reverse),
    \code{patches_kept} (occupied in both), \code{occupied_change_percent}
    (100 (occupied - occupied in the baseline) / occupied in the baseline,
    \code{NA} when the baseline has none), \code{mcp_overlap_area} (the area
    of the intersection of the year's MCP with the baseline's: 0 for MCPs
    that only touch, or for a point or a segment; a hull inside the other
    overlaps it by its own area) and \code{mcp_jaccard} (overlap / (area +
    baseline area - overlap), \code{NA} when that is 0). For example, the
    squares [0, 4]² and [2, 6]² overlap in [2, 4]², 4, a Jaccard index of
    4 / (16 + 16 - 4) = 1/7 (the fixture \file{baseline_squares.mp} of the
    project's tests, worked out in its guide). A year that the file does not
    have fails with a \code{zavoduzad_error}.}
  \item{occupied_above}{a patch counts as occupied when its population is
    above this number (finite, at least 0; 0 by default). It applies to
    every measure that counts or encloses occupied patches:
    \code{occupied_patches}, the MCP areas and shapes, the centroid, the
    change against \code{baseline} and \code{clean}; the weighted measures
    (\code{total_population}, the weighted centroid, the edges, the shifts,
    the ellipse) keep every population as its weight.}
  \item{smooth}{deprecated: the form of version 0.2, \code{"median:W"},
    \code{"sma:W"} or \code{"exp:ALPHA"}, which still works in this version
    with a warning that names the \code{smoothing}, \code{window} and
    \code{alpha} to give instead. Given in the place of \code{smoothing},
    such a text is taken the same way.}
}
\value{
  A data frame of class \code{"zavoduzad_range"}: the column \code{file},
  then the columns of the command's table (\code{year}, \code{total_population},
  \code{occupied_patches}, \code{mcp_area}, the \code{mcp_area_P} columns
  asked for, \code{centroid_x}, \code{centroid_y}, \code{weighted_x},
  \code{weighted_y}, then the edge, shift, drift and ellipse columns asked
  for, the change against \code{baseline}, and \code{mcp_wkt} and
  \code{ellipse_wkt} last). \code{year} and \code{occupied_patches} are
  integers, \code{mcp_wkt} and \code{ellipse_wkt} are text. With \code{km = TRUE} the attribute
  \code{units}, \code{c(length = "km", area = "km²")}, says so (the
  column names are the same; subsetting drops the attribute, as it drops
  any); without it, lengths are in the file's coordinate units and areas in
  their square. A value
  that does not exist (the centroid of a year without population, a year
  that a smoothed series does not cover) is \code{NA}, an empty cell in the
  command's output. The guide installed with the package describes every
  column: \code{system.file("doc", "zavoduzad.md", package = "zavoduzad")}.
}
\seealso{\code{vignette("scenarios", package = "zavoduzad")}, from the MP
  files of a study to the comparison of its scenarios;
  \code{\link{summary.zavoduzad_range}} (and \code{print}),
  \code{\link{plot.zavoduzad_range}}, \code{\link{range_sf}},
  \code{\link{study_files}}}
\examples{
file <- system.file("extdata", "twelve_patches.mp", package = "zavoduzad")
range_table(file, 2000)
range_table(file, 2000, edges = "0.25,Y,high", smoothing = "median", window = 3,
            shifts = TRUE)
range_table(file, 2000, edges = data.frame(share = 0.5, axis = "X", end = "low"))
range_table(file, 2000, mcp_percent = c(95, 50), wkt = TRUE)
range_table(file, 2000, ellipse = TRUE)
range_table(file, 2000, baseline = "first", occupied_above = 5)
}
