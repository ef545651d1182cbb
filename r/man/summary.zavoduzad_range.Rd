\name{summary.zavoduzad_range}
\alias{summary.zavoduzad_range}
\alias{print.zavoduzad_range}
\alias{print.summary.zavoduzad_range}
\title{Print and Summarise a Range Table}
\description{
  \code{print} shows a range table's size (rows, columns and files), its
  files and its first rows. \code{summary} gives one row per file: its
  years, its occupied patches and MCP area in the first and the last year,
  its largest MCP area, and the drift of its population-weighted centroid.
}
\usage{
\method{print}{zavoduzad_range}(x, n = 10, ...)

\method{summary}{zavoduzad_range}(object, ...)

\method{print}{summary.zavoduzad_range}(x, digits = max(3L, getOption("digits") - 3L), ...)
}
\arguments{
  \item{x}{a table returned by \code{\link{range_table}}, or its summary.}
  \item{n}{the number of rows to show: a whole number of at least 0, or
    \code{Inf} for every row.}
  \item{object}{a table returned by \code{\link{range_table}}, or a part of
    one that keeps the columns \code{file}, \code{year},
    \code{occupied_patches}, \code{mcp_area}, \code{weighted_x} and
    \code{weighted_y}.}
  \item{digits}{the significant digits of the numbers shown.}
  \item{...}{passed on to \code{\link{print.data.frame}}; not used by
    \code{summary}.}
}
\details{
  A range table stays a data frame: \code{as.data.frame(x)} (or
  \code{print(x, n = Inf)}) shows every row, and the rows and columns
  taken from it (\code{x[x$year > 2050, ]}) print in the same way. The
  files are listed as given to \code{\link{range_table}}, the first five of
  them; \code{unique(x$file)} lists all. A table read with
  \code{on_error = "skip"} that left files out says how many, which its
  attribute \code{failures} lists.

  \code{summary} reads each file's rows in the order of their years,
  whatever order they are in. It takes the columns as they are: the
  centroids of a smoothed table are the smoothed ones, and a table cut to
  some years is summarised over those years.
}
\value{
  \code{print} returns \code{x}, invisibly.

  \code{summary} returns a data frame of class
  \code{"summary.zavoduzad_range"}, one row per file in the order of the
  table, with the columns
  \describe{
    \item{\code{file}}{the path, as in the table;}
    \item{\code{first_year}, \code{last_year}, \code{years}}{the first and
      the last year, and the number of years;}
    \item{\code{first_occupied_patches}, \code{last_occupied_patches}}{the
      occupied patches in the first and the last year;}
    \item{\code{first_mcp_area}, \code{last_mcp_area}}{the MCP area in the
      first and the last year;}
    \item{\code{largest_mcp_area}, \code{largest_mcp_area_year}}{the largest
      MCP area and its year (the earliest of equal ones);}
    \item{\code{drift_x}, \code{drift_y}, \code{drift_distance}}{the shift
      of the weighted centroid from the first to the last year with a
      centroid, and its length; 0 with one such year, \code{NA} without
      any.}
  }
  Its \code{print} method shows these in a few columns; as a data frame it
  joins the parts of a study's paths (see \code{\link{study_files}}) and
  feeds \code{\link{aggregate}} or \pkg{dplyr}.
}
\seealso{\code{\link{range_table}}, \code{\link{study_files}},
  \code{\link{plot.zavoduzad_range}}}
\examples{
file <- system.file("extdata", "twelve_patches.mp", package = "zavoduzad")
table <- range_table(file, 2000)
table
print(table, n = 3)
table[table$year >= 2010, c("year", "occupied_patches", "mcp_area")]

summary(table)
summary(table[table$year >= 2005, ])$drift_distance
}
