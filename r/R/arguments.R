# Checks of the arguments that R users pass. A bad argument is an R error
# that names the argument and says what it must be, signalled in the call of
# the exported function that received it.

argument_error <- function(message, call) {
  stop(structure(
    class = c("zavoduzad_argument_error", "error", "condition"),
    list(message = message, call = call)
  ))
}

show_value <- function(value) {
  text <- paste(deparse(value, nlines = 1L, width.cutoff = 40L), collapse = " ")
  if (nchar(text) > 40L) paste0(substr(text, 1L, 37L), "...") else text
}

check_paths <- function(path, call) {
  if (!is.character(path) || length(path) == 0L || anyNA(path)) {
    argument_error(paste0(
      "'path' must be a character vector of MP file paths without NA, not ",
      show_value(path)
    ), call)
  }
  path
}

# A single whole number from `lowest` to the largest R integer, as an integer.
check_whole <- function(value, name, lowest, call) {
  if (!is.numeric(value) || length(value) != 1L || is.na(value) ||
      value != round(value) || value < lowest || value > .Machine$integer.max) {
    argument_error(sprintf(
      "'%s' must be a single whole number from %s to %d, not %s",
      name, format(lowest, scientific = FALSE), .Machine$integer.max, show_value(value)
    ), call)
  }
  as.integer(value)
}

check_start_year <- function(start_year, call) {
  check_whole(start_year, "start_year", -.Machine$integer.max, call)
}

# NULL (the default: the user's future plan, else the commands' threads) or
# a number of threads, at most as many as the commands start.
check_cores <- function(cores, call) {
  most <- cpp_most_threads()
  if (is.null(cores)) return(NULL)
  if (!is.numeric(cores) || length(cores) != 1L || is.na(cores) || cores != round(cores) ||
      cores < 1 || cores > most) {
    argument_error(sprintf(
      "'cores' must be NULL or a single whole number from 1 to %d, not %s", most, show_value(cores)
    ), call)
  }
  as.integer(cores)
}

# One of `choices`, the first when `value` is all of them (the default of
# the argument `name`).
check_choice <- function(value, choices, name, call) {
  if (identical(value, choices)) return(choices[[1L]])
  if (!is.character(value) || length(value) != 1L || is.na(value) || !value %in% choices) {
    argument_error(sprintf(
      "'%s' must be %s, not %s", name,
      paste(paste0("\"", choices, "\""), collapse = " or "), show_value(value)
    ), call)
  }
  value
}

# The threads that the commands use: those that the environment variable
# ZAVODUZAD_THREADS sets, else every core. A value that the commands refuse
# is refused in their words.
thread_count <- function(call) {
  result <- cpp_thread_count()
  if (!is.null(result$error)) argument_error(result$error, call)
  result$threads
}

check_flag <- function(value, name, call) {
  if (!is.logical(value) || length(value) != 1L || is.na(value)) {
    argument_error(sprintf("'%s' must be TRUE or FALSE, not %s", name, show_value(value)), call)
  }
  value
}

# A single number, not NA (infinities pass).
check_number <- function(value, name, call) {
  if (!is.numeric(value) || length(value) != 1L || is.na(value)) {
    argument_error(sprintf("'%s' must be a single number, not %s", name, show_value(value)), call)
  }
  as.numeric(value)
}

check_string <- function(value, name, call) {
  if (!is.character(value) || length(value) != 1L || is.na(value)) {
    argument_error(sprintf("'%s' must be a single string, not %s", name, show_value(value)), call)
  }
  value
}

# Fails unless the suggested package `package`, which `what` needs, is
# installed.
need_package <- function(package, what, call) {
  if (!requireNamespace(package, quietly = TRUE)) {
    argument_error(sprintf(
      "%s needs the package '%s', which is not installed: install.packages(\"%s\")",
      what, package, package
    ), call)
  }
}
