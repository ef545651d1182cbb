\name{study_files}
\alias{study_files}
\title{The MP Files of a Study, with the Parts of Their Paths}
\description{
  Lists the MP files of a study, given as a folder or a glob, and returns
  their paths with the parts that the user names (such as scenario and
  replicate) as columns. Joined to a table of \code{\link{range_table}} by
  its column \code{file}, it gives each row its scenario and replicate.
}
\usage{
study_files(path, parts = NULL, sep = NULL, pattern = NULL, recursive = TRUE)
}
\arguments{
  \item{path}{a single string: a folder, whose files are listed, or a glob
    such as \code{"runs/*/*.mp"} (\code{\link{Sys.glob}}) or the path of a
    file.}
  \item{parts}{\code{NULL}, or the names of the columns that the last parts
    of each path give, the last name for the file's name: the folders above
    the file and the stem of its name (the name without its extension), or
    with \code{sep} the pieces of the stem. \code{NA} leaves a part out.
    With a folder, only the folders below it count.}
  \item{sep}{\code{NULL}, or the text (not a regular expression) that splits
    the stem into pieces; every stem must give as many pieces.}
  \item{pattern}{with a folder, a regular expression that the names of the
    files to list match (as \code{\link{list.files}} takes it); \code{NULL}
    takes the names ending in \file{.mp} in any case.}
  \item{recursive}{with a folder, \code{TRUE} also lists the files of its
    folders.}
}
\details{
  The path of each file is in \code{path}, the exact text to pass to
  \code{\link{range_table}}, whose column \code{file} holds the paths as
  given; so the two join on \code{file = path}, by \code{merge} (which
  sorts the rows by the key and returns a plain data frame) or by
  \pkg{dplyr}'s joins (which keep the table's rows in order). The files
  are sorted by their paths, byte by byte, the same in every locale and on
  every platform: \file{replicate_10.mp} comes before
  \file{replicate_2.mp}. The parts are text; \code{as.integer} makes
  numbers of them.

  A path with fewer parts than \code{parts} names, a \code{sep} that splits
  the stems unevenly, a folder without matching files and a glob without
  any are errors that name the argument, so that no file gets a part of
  another kind.
}
\value{
  A data frame with the column \code{path} and one text column per name of
  \code{parts}, one row per file.
}
\seealso{\code{\link{range_table}}, \code{\link{summary.zavoduzad_range}}}
\examples{
# A study of 2 scenarios x 3 replicates: runs/<scenario>/replicate_<n>.mp.
example <- system.file("extdata", "twelve_patches.mp", package = "zavoduzad")
runs <- file.path(tempdir(), "runs")
for (scenario in c("cool", "warm")) {
  dir.create(file.path(runs, scenario), recursive = TRUE, showWarnings = FALSE)
  file.copy(example, file.path(runs, scenario, paste0("replicate_", 1:3, ".mp")))
}

files <- study_files(runs, parts = c("scenario", NA, "replicate"), sep = "_")
files
table <- merge(range_table(files$path, 2000), files, by.x = "file", by.y = "path")
aggregate(mcp_area ~ scenario, data = table[table$year >= 2010, ], FUN = mean)

# One row per replicate, with its scenario, and the drift of each scenario.
replicates <- merge(summary(range_table(files$path, 2000)), files,
                    by.x = "file", by.y = "path")
aggregate(drift_distance ~ scenario, data = replicates, FUN = mean)

# A glob and the stem as one part: replicate is "replicate_1".
study_files(file.path(runs, "*", "*.mp"), parts = c("scenario", "replicate"))

# With dplyr, which keeps the table's rows in order:
#   dplyr::left_join(range_table(files$path, 2000), files, by = c(file = "path"))
\dontshow{unlink(runs, recursive = TRUE)}
}
