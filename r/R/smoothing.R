# The smoothing of range_table() and range_sf(): `smoothing` names the method,
# `window` the years of a running median or mean ("median", "sma") and
# `alpha` the weight of exponential smoothing ("exp"). Returns list(method,
# window, alpha), 0 for the parameter a method does not take.
#
# The form of version 0.2, smooth = "sma:5" (also given as `smoothing`),
# still works for one version, with a deprecation warning.
smoothing_choice <- function(smoothing, window, alpha, smooth, call) {
  methods <- c("none", "median", "sma", "exp")
  if (identical(smoothing, methods)) smoothing <- "none"
  if (is.character(smoothing) && length(smoothing) == 1L && !is.na(smoothing) &&
      grepl(":", smoothing, fixed = TRUE)) {
    smooth <- smoothing
    smoothing <- "none"
  }
  if (!is.null(smooth)) {
    if (smoothing != "none" || !is.null(window) || !is.null(alpha)) {
      argument_error("'smooth' is replaced by 'smoothing', 'window' and 'alpha': give only those",
                     call)
    }
    return(deprecated_smooth(smooth, call))
  }
  smoothing <- check_string(smoothing, "smoothing", call)
  if (!smoothing %in% methods) {
    argument_error(sprintf(
      "'smoothing' must be one of \"none\", \"median\", \"sma\" or \"exp\", not %s",
      show_value(smoothing)
    ), call)
  }
  takes_window <- smoothing %in% c("median", "sma")
  if (!is.null(window) && !takes_window) {
    argument_error("'window' is used only with smoothing \"median\" or \"sma\"", call)
  }
  if (!is.null(alpha) && smoothing != "exp") {
    argument_error("'alpha' is used only with smoothing \"exp\"", call)
  }
  if (takes_window && is.null(window)) {
    argument_error(sprintf("'window' is needed with smoothing \"%s\"", smoothing), call)
  }
  if (smoothing == "exp" && is.null(alpha)) {
    argument_error("'alpha' is needed with smoothing \"exp\"", call)
  }
  list(
    method = smoothing,
    window = if (takes_window) check_whole(window, "window", 1L, call) else 0L,
    alpha = if (smoothing == "exp") check_number(alpha, "alpha", call) else 0
  )
}

# smooth = "median:W", "sma:W" or "exp:ALPHA", as range_table() took it in
# version 0.2.
deprecated_smooth <- function(smooth, call) {
  smooth <- check_string(smooth, "smooth", call)
  method <- sub(":.*", "", smooth)
  parameter <- sub("^[^:]*:", "", smooth)
  value <- suppressWarnings(as.numeric(parameter))
  if (!grepl(":", smooth, fixed = TRUE) || !method %in% c("median", "sma", "exp") ||
      is.na(value)) {
    argument_error(sprintf(
      "'smooth' must be \"median:W\", \"sma:W\" or \"exp:ALPHA\", not %s", show_value(smooth)
    ), call)
  }
  replacement <- if (method == "exp") {
    sprintf("smoothing = \"exp\", alpha = %s", parameter)
  } else {
    sprintf("smoothing = \"%s\", window = %s", method, parameter)
  }
  warning(simpleWarning(sprintf(
    "'smooth' is deprecated and will be removed in the next version: use %s", replacement
  ), call))
  if (method == "exp") {
    return(list(method = method, window = 0L, alpha = value))
  }
  list(method = method, window = check_whole(value, "window", 1L, call), alpha = 0)
}
