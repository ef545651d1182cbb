\name{plot.zavoduzad_range}
\alias{plot.zavoduzad_range}
\title{Plot a Range Table}
\description{
  Draws a range table in two panels and a legend: the MCP area over the
  years, and a map of the track of the population-weighted centroid with its
  first year (open circle) and last year (filled triangle) marked and
  labelled, and the tracks of the edges that the table holds (its columns
  \code{edge_AXIS_END_SHARE_x} and \code{_y}), each with a symbol of its own
  and named in words in the legend: \code{"northern 10 \% (Y high)"} for
  \code{edge_Y_high_0.1}; the low end of x is western, the high end
  eastern, the low end of y southern. A table of \code{ellipse = TRUE} has
  each year's standard deviational ellipse drawn too, dotted in its file's
  colour, around the weighted centroid as the table holds it (smoothed when
  the table is, so draw the ellipses of a table without smoothing to see
  them about the centroids they belong to).
}
\usage{
\method{plot}{zavoduzad_range}(x, group = NULL, ...)
}
\arguments{
  \item{x}{a table returned by \code{\link{range_table}}, to which columns
    may have been added (such as the scenario of \code{\link{study_files}}).}
  \item{group}{\code{NULL}, or the name of a column of \code{x} with one
    value per file, such as \code{"scenario"}: each value gets a colour and
    each of its files a line type, and the legend lists the files under
    their group's value (in the order of the levels of a factor, else
    sorted). Without it each file gets a colour, and after seven files the
    colours come again with the next line type.}
  \item{...}{not used.}
}
\details{
  The colours are those of Okabe and Ito's palette, which people with the
  common kinds of colour blindness tell apart (its yellow left out); more
  than seven groups take colours of \code{\link[grDevices]{hcl.colors}}.
  The legend names each file by the parts of its path that differ between
  the files of the table, without the folders all of them start with and
  without the extension: \file{runs/warm/replicate_1.mp} and
  \file{runs/cool/replicate_1.mp} are \code{warm/replicate_1} and
  \code{cool/replicate_1}.

  A table made with \code{baseline} (see \code{\link{range_table}}) carries
  the shapes of its change in the attribute \code{baseline_shapes}: the map
  then outlines each file's baseline MCP, dashed, and shades the overlap of
  the file's last year's MCP with it. Subsetting drops the attribute, as it
  drops any.

  \code{merge} returns a plain data frame, which \code{plot} draws as one;
  add columns to a range table with \code{match}, as in the example, or with
  \pkg{dplyr}'s joins, which keep its class.
}
\value{\code{x}, invisibly.}
\seealso{\code{vignette("scenarios", package = "zavoduzad")}, which compares
  the scenarios of a small study.}
\examples{
file <- system.file("extdata", "twelve_patches.mp", package = "zavoduzad")
plot(range_table(file, 2000, edges = c("0.25,Y,high", "0.25,X,low")))

# Two scenarios of two replicates, coloured by scenario.
runs <- file.path(tempdir(), "plot-runs")
for (scenario in c("cool", "warm")) {
  dir.create(file.path(runs, scenario), recursive = TRUE, showWarnings = FALSE)
  file.copy(file, file.path(runs, scenario, paste0("replicate_", 1:2, ".mp")))
}
files <- study_files(runs, parts = c("scenario", "replicate"))
table <- range_table(files$path, 2000)
table$scenario <- files$scenario[match(table$file, files$path)]
plot(table, group = "scenario")
\dontshow{unlink(runs, recursive = TRUE)}
}
