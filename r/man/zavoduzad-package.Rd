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
  result never depends on how the files are spread.

  \code{cores} is a number of threads of the R process. \code{range_table}
  and \code{range_sf} read and analyse the files with the library's batch,
  as \command{Zavoduzad-range} does: each file whole on one thread, a large
  file on all of them. \code{mcp_areas} and \code{read_mp}
  read one file after the other, each on all the threads. The default,
  \code{getOption("zavoduzad.cores")}, is \code{NULL} unless that option is
  set: the threads that the commands use, the environment variable
  \code{ZAVODUZAD_THREADS} (a whole number from 1 to 1024) when it is set,
  every core the process may use otherwise. A number of cores asks for that
  many threads.

  With the default \code{cores = NULL} and more than one file, a plan of
  the package \pkg{future} other than sequential spreads the files by it:
  \code{future::plan(future::multisession)} on this machine,
  \code{plan(cluster, workers = c("node1", "node2"))} on several,
  \code{plan(future.batchtools::batchtools_slurm)} as jobs of a Slurm
  cluster. The files are cut into as many runs of successive files as the
  plan has workers (\code{future::nbrOfWorkers()}), each worker reads its run
  on one thread, so that a machine's cores are used by giving it as many
  workers, and the results come back in order, identical to those of a call
  in this process. Spreading by a plan needs the suggested package
  \pkg{future.apply} (without it a warning says that the plan is not
  followed); the workers need this package installed where they look for
  packages. No random numbers are drawn. A number given as \code{cores}
  reads in this process whatever the plan.

  A call on several files reports its progress, a step per file done,
  through the package \pkg{progressr} when it is installed, so that the user
  chooses how it is shown, or whether at all: by default nothing is shown
  outside an interactive session, and
  \code{progressr::with_progress(range_table(paths, 2000))} or
  \code{progressr::handlers(global = TRUE)} shows it. The steps of the
  workers of a future plan are relayed as they come.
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
  file, the first failing one in the order given. With \code{on_error =
  "skip"} such files are left out instead: the result holds the others, in
  the order given, and its attribute \code{failures} is a data frame of the
  \code{file} and the \code{message} of each file left out, which one
  warning (of class \code{zavoduzad_skip_warning}) counts. A result without
  such a file has no attribute \code{failures}. A bad argument is an error
  of class \code{zavoduzad_argument_error} whose message names the argument;
  so is a value of \code{ZAVODUZAD_THREADS} that the commands refuse, before
  any file is read and whatever \code{cores} is.
  A read can be interrupted with Ctrl-C (Escape in R's GUIs): R gets
  control back at once, while the files under way go on to their end in the
  background and then free their memory; no further file is begun.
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
areas <- suppressWarnings(mcp_areas(c(file, tempdir()), 2000, on_error = "skip"))
attr(areas, "failures")
}
\keyword{package}
