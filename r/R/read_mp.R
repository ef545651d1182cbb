read_mp <- function(path, start_year, cores = getOption("zavoduzad.cores", 1L)) {
  call <- match.call()
  path <- check_paths(path, call)
  start_year <- check_start_year(start_year, call)
  cores <- check_cores(cores, call)

  runs <- read_files(path, cores, function(file, threads) cpp_read_mp(file, start_year, threads), call)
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
  list(
    patches = bind_tables(path, runs, c("name", "number", "x", "y")),
    populations = bind_tables(path, long, c("patch", "year", "population")),
    matrices = `names<-`(matrices, path),
    scale = `names<-`(vapply(runs, `[[`, numeric(1L), "scale"), path)
  )
}
