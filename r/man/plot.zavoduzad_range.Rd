\name{plot.zavoduzad_range}
\alias{plot.zavoduzad_range}
\title{Plot a Range Table}
\description{
  Draws a range table in two panels: the MCP area over the years, and the
  track of the population-weighted centroid with its first year (open
  circle) and last year (filled triangle) marked and labelled. Each file of
  the table gets its own colour.
}
\usage{
\method{plot}{zavoduzad_range}(x, ...)
}
\arguments{
  \item{x}{a table returned by \code{\link{range_table}}.}
  \item{...}{not used.}
}
\value{\code{x}, invisibly.}
\examples{
file <- system.file("extdata", "twelve_patches.mp", package = "zavoduzad")
plot(range_table(file, 2000))
}
