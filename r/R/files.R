# Reading several MP files in one call, and the errors of a file.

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

# Every file of `paths` read by read_batch(paths, threads, keep_going,
# progress), which reads a list of files on `threads` threads (a function of
# the C++ glue that runs the library's batch: small files each on one
# thread, a large one on all; or one_by_one()) and returns list(results,
# failed, messages): one result per path (NULL for a file that failed or
# that a stop left unread), the positions of the failed files in order, and
# their messages; or list(error) for a failure of no file. `progress`, NULL
# or a function whose argument `amount` is the number of files newly done,
# is called on R's thread only.
#
# `cores` NULL is the default: spread by the user's future plan when one is
# set (see read_by_plan), else on the threads that the commands use (the
# variable ZAVODUZAD_THREADS, else every core). A number is that many threads
# here, whatever the plan. A bad ZAVODUZAD_THREADS is refused first,
# whatever `cores` is: no file is to blame for it.
#
# With on_error "stop", the first file that failed in the order of `paths` is
# the error, on any number of threads or workers. With "skip", the files that
# failed are left out: list(paths, results, failures) holds the others in
# order, and failures the data frame of the failed files' `file` and
# `message`, which keep_failures() hands to the user.
read_files <- function(paths, cores, on_error, read_batch, call) {
  threads <- thread_count(call)
  opened <- library_paths(paths)
  keep_going <- on_error == "skip"
  # One file is done at once: progress is worth showing for several.
  progress <- if (length(paths) > 1L) file_progress(length(paths))
  batch <- if (is.null(cores) && length(paths) > 1L && plan_spreads(call)) {
    read_by_plan(opened, read_batch, keep_going, progress)
  } else {
    read_batch(opened, if (is.null(cores)) threads else cores, keep_going, progress)
  }
  if (!is.null(batch$error)) stop(simpleError(batch$error, call))
  failed <- batch$failed
  if (length(failed) > 0L && !keep_going) {
    stop(zavoduzad_error(batch$messages[[1L]], paths[[failed[[1L]]]], call))
  }
  kept <- setdiff(seq_along(paths), failed)
  list(
    paths = paths[kept],
    results = batch$results[kept],
    failures = data.frame(file = paths[failed], message = as.character(batch$messages),
                          stringsAsFactors = FALSE)
  )
}

# `result` with the attribute failures, the data frame of the files that
# read_files() left out under on_error = "skip"; `result` as it is when every
# file was read.
keep_failures <- function(result, files) {
  if (nrow(files$failures) > 0L) attr(result, "failures") <- files$failures
  result
}

# `result`, after one warning that counts the files of its attribute
# failures, if it has one, of the `paths` given. The warning's class, zavoduzad_skip_warning, lets
# a caller who expects failures muffle it.
warn_failures <- function(result, paths, call) {
  failures <- attr(result, "failures")
  if (is.null(failures)) return(result)
  warning(structure(
    class = c("zavoduzad_skip_warning", "warning", "condition"),
    list(message = sprintf(paste(
      "%d of %d files could not be read and are left out:",
      "attr(<result>, \"failures\") gives their files and messages"
     ), nrow(failures), length(paths)), call = call)
  ))
  result
}

# A progressr progressor of `steps` files when progressr is installed, else
# NULL. progressr leaves the choice of the handler, and whether progress is
# shown at all, to the user: by default it shows none outside an interactive
# session.
file_progress <- function(steps) {
  if (!requireNamespace("progressr", quietly = TRUE)) return(NULL)
  progressr::progressor(steps = steps, envir = parent.frame())
}

# Whether the user has set a future plan other than sequential, by which the
# files are then spread. A plan needs the package future, loaded by whoever
# set it; without future.apply the plan cannot be followed, which a warning
# says, and the files are read here.
plan_spreads <- function(call) {
  if (!isNamespaceLoaded("future") || inherits(future::plan("next"), "sequential")) {
    return(FALSE)
  }
  if (!requireNamespace("future.apply", quietly = TRUE)) {
    warning(simpleWarning(paste(
      "the future plan is not followed: spreading the files by it needs the package",
      "'future.apply', which is not installed; the files are read in this process"
    ), call))
    return(FALSE)
  }
  TRUE
}

# read_batch's result for `paths` spread by the future plan: the paths in as
# many runs of successive files as the plan has workers, each run read on one
# thread of its worker (a machine's cores are its workers, as future counts
# them), and the results put back in order. Each run stops at its own first
# failure unless `keep_going`; the first failure of the earliest run that
# failed is then the first in the order of the paths, as in one local call.
# Nothing uses random numbers.
read_by_plan <- function(paths, read_batch, keep_going, progress) {
  runs <- min(length(paths), future::nbrOfWorkers())
  run_of <- split(seq_along(paths), ceiling(seq_along(paths) * runs / length(paths)))
  parts <- future.apply::future_lapply(
    run_of, read_run, paths = paths, read_batch = read_batch, keep_going = keep_going,
    progress = progress, future.seed = FALSE, future.scheduling = 1
  )
  results <- vector("list", length(paths))
  failed <- integer()
  messages <- character()
  for (i in seq_along(run_of)) {
    results[run_of[[i]]] <- parts[[i]]$results
    failed <- c(failed, run_of[[i]][parts[[i]]$failed])
    messages <- c(messages, parts[[i]]$messages)
  }
  list(results = results, failed = failed, messages = messages)
}

# A run of files that read_by_plan gives a worker.
read_run <- function(files, paths, read_batch, keep_going, progress) {
  read_batch(paths[files], 1L, keep_going, progress)
}

# A read_batch for read_files() from read_one(path, threads), a function of
# the glue that reads one file on `threads` threads and returns its list, or
# list(error) when the file failed: the files one after the other, each on
# all the threads.
one_by_one <- function(read_one) {
  force(read_one)
  function(paths, threads, keep_going, progress) {
    results <- vector("list", length(paths))
    failed <- integer()
    messages <- character()
    for (i in seq_along(paths)) {
      result <- read_one(paths[[i]], threads)
      if (!is.null(progress)) progress()
      if (is.null(result$error)) {
        results[[i]] <- result
        next
      }
      failed <- c(failed, i)
      messages <- c(messages, result$error)
      if (!keep_going) break
    }
    list(results = results, failed = failed, messages = messages)
  }
}

# One data frame of the columns `names` of the per-file lists `tables` (in
# each, those columns are equally long), with the column `file` first.
# `empty` gives the columns of a table without file, all the files having
# failed: a list of zero-length vectors of their types.
bind_tables <- function(paths, tables, names, empty = NULL) {
  if (length(tables) == 0L) {
    return(as.data.frame(c(list(file = character()), empty[names]),
                         stringsAsFactors = FALSE, optional = TRUE))
  }
  rows <- vapply(tables, function(table) length(table[[names[[1L]]]]), integer(1L))
  columns <- list(file = rep(paths, times = rows))
  for (name in names) {
    columns[[name]] <- unlist(lapply(tables, `[[`, name), use.names = FALSE)
  }
  as.data.frame(columns, stringsAsFactors = FALSE, optional = TRUE)
}
