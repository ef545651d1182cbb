\name{zavoduzad-package}
\alias{zavoduzad-package}
\alias{zavoduzad}
\alias{zavoduzad_error}
\docType{package}
\title{Yearly Range Dynamics of Spatially Structured Population Models}
\description{
  Reads MP files, the text output of spatially structured population models,
  with the C++ library of the command-line tools \command{Zavoduzad} and
  \command{Zavoduzad-range}, and returns their numbers as data frames:
  \code{\link{mcp_areas}} gives the yearly areas of the minimum convex
  polygon (MCP) around the occupied patches, \code{\link{range_table}} the
  yearly range table (totals, occupied patches, MCP area, centroids,
  population-weighted centroids, edge centroids, shifts, the MCP of a share
  of the patches, the MCP as Well-Known Text), \code{\link{range_sf}} the
  same table with each year's MCP as an \pkg{sf} geometry, and
  \code{\link{read_mp}} the patches and populations themselves.
  \code{\link{plot.zavoduzad_range}} draws a range table and
  \code{\link[=summary.zavoduzad_range]{summary}} sums it up per file;
  \code{\link{study_files}} lists a study's files with the parts of their
  paths, such as scenario and replicate. The vignette
  \code{vignette("scenarios", package = "zavoduzad")} goes from the MP
  files of a small study to the comparison of its scenarios.
}
\section{Several files}{
  Every function takes a vector of paths and returns one data frame whose
  first column, \code{file}, holds the path of each row's file, so that the
  replicates and scenarios of a study are read and compared in one call
  (\code{\link{study_files}} gives each path its scenario and replicate). The
  argument \code{cores} (default \code{getOption("zavoduzad.cores", 1)})
  reads that many files at a time in forked processes
  (\code{\link[parallel]{mclapply}}; one at a time on Windows). The result
  does not depend on it. A file read alone is read and analysed on as many
  threads as the commands use: the environment variable
  \code{ZAVODUZAD_THREADS} (a whole number from 1 to 1024) when it is set,
  every core the process may use otherwise; each forked process keeps to one
  thread.
}
\section{Paths}{
  A path is read as R's own file functions read it: a leading \code{~} is
  the home folder (\code{\link{path.expand}}), and \code{"-"} is the file
  named \file{-} in the working folder, never the standard input (which the
  commands read for \code{-}); a message about it names \file{./-}. The
  column \code{file} and the element \code{file} of an error hold the path as
  given.
}
\section{Errors}{
  A file that cannot be read (missing, a folder, not an MP file, cut short,
  damaged) stops the call with a condition of class \code{zavoduzad_error}
  (and \code{error}). Its message is the one that the commands print for the
  file, line numbers included; its element \code{file} is the path of the
  file, the first failing one in the order given. A bad argument is an error
  of class \code{zavoduzad_argument_error} whose message names the argument;
  so is a value of \code{ZAVODUZAD_THREADS} that the commands refuse, before
  any file is read and whatever \code{cores} is.
  A read can be interrupted with Ctrl-C (Escape in R's GUIs): R gets
  control back at once, while the read given up goes on to its end in the
  background and then frees its memory.
}
\section{The MP file}{
  The file is read as the commands read it. Its format is described in
  \code{system.file("doc", "file-format.md", package = "zavoduzad")}, and
  the package in its guide,
  \code{system.file("doc", "zavoduzad.md", package = "zavoduzad")}. Years are \code{start_year} plus the position of
  the time step, counted from 0. Areas are in the square of the unit of the
  patch coordinates; the scale line of the file changes no number.
}
\examples{
file <- system.file("extdata", "twelve_patches.mp", package = "zavoduzad")
mcp_areas(file, 2000)
tryCatch(mcp_areas(tempdir(), 2000),
         zavoduzad_error = function(e) conditionMessage(e))
}
\keyword{package}
