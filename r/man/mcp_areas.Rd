\name{mcp_areas}
\alias{mcp_areas}
\title{Yearly MCP Areas of MP Files}
\description{
  The area of the minimum convex polygon (MCP) around the patches that hold
  a population greater than 0, for every year of each file, optionally
  smoothed: the numbers that the command \command{Zavoduzad} prints for the
  same arguments, with every digit of the double.
}
\usage{
mcp_areas(path, start_year, burn_in = 1, smoothing = c("none", "sma", "exp"),
          window = NULL, cores = getOption("zavoduzad.cores"),
          on_error = c("stop", "skip"))
}
\arguments{
  \item{path}{paths of MP files (a character vector); see \link[=zavoduzad-package]{Paths}.}
  \item{start_year}{the year of each file's first time step: time step k is
    year \code{start_year} + k.}
  \item{burn_in}{the first row returned is the one at this 1-based position
    of the series (0 counts as 1).}
  \item{smoothing}{\code{"none"}, \code{"sma"} (simple moving average) or
    \code{"exp"} (exponential smoothing).}
  \item{window}{needed with \code{"sma"} and \code{"exp"}: the number of
    years of each mean (at least 1); for \code{"exp"}, the weight is
    2 / (\code{window} + 1).}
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
}
\value{
  A data frame with the columns \code{file} (the path), \code{year}
  (integer) and \code{mcp_area}, the name that \code{\link{range_table}}
  gives the same areas. The name \code{area} of version 0.2 still reads
  \code{mcp_area} with \code{$} and \code{[[}, with a deprecation warning,
  in this version only. With \code{"sma"} each mean is labelled with the
  middle year of its window (the earlier of the two middle years for an even
  window), and the years at either end that no full window covers have no
  row. With \code{"exp"} every year keeps its label.
}
\seealso{\code{\link{range_table}}, whose column \code{mcp_area} holds the
  same unsmoothed areas.}
\examples{
file <- system.file("extdata", "twelve_patches.mp", package = "zavoduzad")
mcp_areas(file, 2000)
mcp_areas(file, 2000, smoothing = "sma", window = 3)
}
