# Running one reader over several MP files, and the errors of a file.

# The condition of a file that cannot be read: its message is the one that
# the commands print for it; `file` is the path as given.
zavoduzad_error <- function(message, file, call) {
  structure(
    class = c("zavoduzad_error", "error", "condition"),
    list(message = message, call = call, file = file)
  )
}

# The paths as the library is to open them: "~" expanded, as R's own file
# functions expand it, and "-" the file of that name in the working folder,
# since in R a path names a file (the commands read the standard input for
# "-", which in an R session is the console or the script).
library_paths <- function(paths) {
  paths <- path.expand(paths)
  paths[paths == "-"] <- "./-"
  paths
}

# read_one(path, threads) for every path, on `cores` forked processes where
# the platform forks (not on Windows), one after the other otherwise.
# read_one returns the list of the C++ glue, which holds `error` when the
# file failed. The results come back in the order of `paths`, and the first
# file that failed, in that order, is the error: nothing depends on `cores`.
# A file read alone is read and analysed on the threads that the commands
# use (the variable ZAVODUZAD_THREADS, else every core); each forked process
# keeps to one, since the processes share the cores already. A bad
# ZAVODUZAD_THREADS is refused first, whatever `cores` is: no file is to
# blame for it.
read_files <- function(paths, cores, read_one, call) {
  threads <- thread_count(call)
  opened <- library_paths(paths)
  results <- if (cores > 1L && length(paths) > 1L && .Platform$OS.type == "unix") {
    parallel::mclapply(opened, read_one, threads = 1L, mc.cores = cores)
  } else {
    lapply(opened, read_one, threads = threads)
  }
  for (i in seq_along(paths)) {
    result <- results[[i]]
    if (inherits(result, "try-error")) stop(attr(result, "condition"))
    if (is.null(result)) {
      stop(simpleError(sprintf(
        "the process that read \"%s\" ended before it returned its result", paths[[i]]
      ), call))
    }
    if (!is.null(result$error)) stop(zavoduzad_error(result$error, paths[[i]], call))
  }
  results
}

# One data frame of the columns `names` of the per-file lists `tables` (in
# each, those columns are equally long), with the column `file` first.
bind_tables <- function(paths, tables, names) {
  rows <- vapply(tables, function(table) length(table[[names[[1L]]]]), integer(1L))
  columns <- list(file = rep(paths, times = rows))
  for (name in names) {
    columns[[name]] <- unlist(lapply(tables, `[[`, name), use.names = FALSE)
  }
  as.data.frame(columns, stringsAsFactors = FALSE, optional = TRUE)
}
