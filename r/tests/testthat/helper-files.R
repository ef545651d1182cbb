# Files and commands that the tests compare the package with.

example_file <- function() system.file("extdata", "twelve_patches.mp", package = "zavoduzad")

# A file brought in by scripts/build-r-package.sh from tests/fixtures and
# fuzz/corpus/mp of the repository.
fixture <- function(...) {
  path <- test_path("fixtures", ...)
  if (!file.exists(path)) skip("the fixtures are brought in by scripts/build-r-package.sh")
  path
}

# Every MP file of the fixtures, bundled example first.
all_mp_files <- function() {
  c(example_file(), sort(list.files(fixture(), pattern = "\\.mp$", recursive = TRUE,
                                    full.names = TRUE)))
}

# A built command, from the folder that ZAVODUZAD_BIN_DIR names (the release
# build's build/release/src); the test is skipped without it.
command <- function(name) {
  folder <- Sys.getenv("ZAVODUZAD_BIN_DIR")
  if (!nzchar(folder)) skip("ZAVODUZAD_BIN_DIR does not name the folder of the built commands")
  path <- file.path(folder, name)
  if (!file.exists(path)) skip(paste(path, "is not built"))
  path
}

# Runs a command: its status and both streams, each as its lines.
run_command <- function(binary, arguments) {
  out <- tempfile()
  err <- tempfile()
  on.exit(unlink(c(out, err)))
  status <- system2(binary, shQuote(arguments), stdout = out, stderr = err)
  lines <- function(file) {
    text <- rawToChar(readBin(file, "raw", file.size(file)))
    if (!nzchar(text)) character() else strsplit(text, "\n", fixed = TRUE)[[1L]]
  }
  list(status = status, out = lines(out), err = lines(err))
}

# The condition that `expr` signals, or NULL when it signals none.
condition_of <- function(expr) {
  tryCatch({
    force(expr)
    NULL
  }, error = function(condition) condition)
}

# A table's rows as a command writes them: cells joined by commas, every
# number in its shortest round-trip text, text quoted as CSV quotes it, an
# empty cell for NA.
as_command_rows <- function(table) {
  cells <- lapply(table, function(column) {
    if (is.character(column)) {
      ifelse(is.na(column), "", paste0("\"", gsub("\"", "\"\"", column, fixed = TRUE), "\""))
    } else if (is.integer(column)) {
      ifelse(is.na(column), "", as.character(column))
    } else {
      zavoduzad:::cpp_shortest_text(column)
    }
  })
  do.call(paste, c(cells, sep = ","))
}

# For every MP file of the fixtures and every setting, runs the command
# `binary` with arguments(file, setting$command) and the package's function
# `read` with (file, 2000, setting$r...). Where the command fails, `read` must
# stop with a zavoduzad_error of the command's message; elsewhere
# expect_same(result, lines of the command's output, label) compares them.
compare_with_command <- function(binary, settings, arguments, read, expect_same) {
  for (file in all_mp_files()) {
    for (setting in settings) {
      command_arguments <- arguments(file, setting$command)
      label <- paste(command_arguments, collapse = " ")
      run <- run_command(binary, command_arguments)
      failure <- condition_of(result <- do.call(read, c(list(file, 2000), setting$r)))
      if (run$status != 0L) {
        expect_s3_class(failure, "zavoduzad_error")
        expect_identical(conditionMessage(failure), run$err, info = label)
        next
      }
      expect_null(failure, info = label)
      expect_same(result, run$out, label)
    }
  }
}
