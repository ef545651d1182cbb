read_mp <- function(path, start_year, cores = getOption("zavoduzad.cores"),
                    on_error = c("stop", "skip")) {
  call <- match.call()
  path <- check_paths(path, call)
  start_year <- check_start_year(start_year, call)
  cores <- check_cores(cores, call)
  on_error <- check_choice(on_error, c("stop", "skip"), "on_error", call)

  files <- read_files(path, cores, on_error, run_batch(start_year), call)
  runs <- files$results
  read <- files$paths
  matrices <- lapply(runs, function(run) {
    populations <- run$populations
    years <- run$first_year + seq_len(ncol(populations)) - 1L
    dimnames(populations) <- list(run$name, as.character(years))
    populations
  })
  long <- lapply(runs, function(run) {
    held <- run$populations[run$has_block, , drop = FALSE]
    years <- run$first_year + seq_len(ncol(held)) - 1L
    list(
      patch = rep(run$name[run$has_block], each = ncol(held)),
      year = rep(years, times = nrow(held)),
      population = as.vector(t(held))
    )
  })
  run <- list(
    patches = bind_tables(read, runs, c("name", "number", "x", "y"),
                          list(name = character(), number = integer(), x = numeric(),
                               y = numeric())),
    populations = bind_tables(read, long, c("patch", "year", "population"),
                              list(patch = character(), year = integer(), population = numeric())),
    matrices = `names<-`(matrices, read),
    scale = `names<-`(vapply(runs, `[[`, numeric(1L), "scale"), read)
  )
  warn_failures(keep_failures(run, files), path, call)
}

# The reader of runs for read_files(), as area_batch() is of MCP areas.
run_batch <- function(start_year) {
  force(start_year)
  one_by_one(function(path, threads) cpp_read_mp(path, start_year, threads))
}
