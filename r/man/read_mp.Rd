\name{read_mp}
\alias{read_mp}
\title{Patches and Populations of MP Files}
\description{
  Reads MP files as the commands read them and returns what they hold: the
  patches with their positions, the population of each patch in each year,
  and the scale.
}
\usage{
read_mp(path, start_year, cores = getOption("zavoduzad.cores"),
        on_error = c("stop", "skip"))
}
\arguments{
  \item{path}{paths of MP files (a character vector); see \link[=zavoduzad-package]{Paths}.}
  \item{start_year}{the year of each file's first time step.}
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
  A list:
  \item{patches}{a data frame \code{file}, \code{name}, \code{number},
    \code{x}, \code{y}, one row per distinct patch name, in the order of
    the file's patch list. \code{number} is the patch number, the position
    of the patch's line in that list (1 for the first), which the header
    \samp{Pop. N} of its population block names. A later patch line of the
    same name replaces the earlier one: the patch then has the later line's
    position, number and place in the order.}
  \item{populations}{a long data frame \code{file}, \code{patch},
    \code{year}, \code{population}, patch by patch in the order of
    \code{patches}, year by year. A \code{nan} of the file is \code{NaN}.}
  \item{matrices}{a list, named by path, of one matrix per file: a row per
    patch, a column per year (named by the years), \code{NA} for a patch
    that has no population block.}
  \item{scale}{the scale of each file (the number of its first line holding
    "km"; 1 without one), named by path. It changes no area.}
}
\examples{
file <- system.file("extdata", "twelve_patches.mp", package = "zavoduzad")
run <- read_mp(file, 2000)
run$patches
head(run$populations)
run$matrices[[1]][, 1:5]
run$scale
}
