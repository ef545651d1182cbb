# The MP files of a study, with the parts of their paths (scenario,
# replicate, ...) as columns: the table that, joined by path, gives each row
# of a range table its scenario and replicate.

study_files <- function(path, parts = NULL, sep = NULL, pattern = NULL, recursive = TRUE) {
  call <- match.call()
  path <- check_string(path, "path", call)
  parts <- check_part_names(parts, call)
  if (!is.null(sep)) {
    sep <- check_string(sep, "sep", call)
    if (!nzchar(sep) || is.null(parts)) {
      argument_error("'sep' must be a non-empty string and is used only with 'parts'", call)
    }
  }
  recursive <- check_flag(recursive, "recursive", call)

  if (dir.exists(path)) {
    below <- folder_files(path, pattern, recursive, call)
    # The path as list.files(full.names = TRUE) writes it, without the
    # doubled "/" of a folder given as "runs/".
    paths <- paste0(if (grepl("[/\\\\]$", path)) path else paste0(path, "/"), below)
  } else {
    if (!is.null(pattern)) argument_error("'pattern' is used only when 'path' is a folder", call)
    paths <- Sys.glob(path)
    paths <- paths[!dir.exists(paths)]
    if (length(paths) == 0L) {
      argument_error(sprintf("'path' is neither a folder nor a glob that matches a file: %s",
                             quoted(path)), call)
    }
    below <- paths
  }
  # In the order of the bytes, which no locale changes.
  order <- order(paths, method = "radix")
  paths <- paths[order]
  files <- data.frame(path = paths, stringsAsFactors = FALSE)
  if (is.null(parts)) return(files)

  components <- path_components(below[order], sep, call)
  count <- length(parts)
  short <- lengths(components) < count
  if (any(short)) {
    argument_error(sprintf(
      paste0("'parts' names %d parts, but %s has %d (%s): its folders%s and the %s of its ",
             "name; a narrower 'path' or 'pattern' leaves such files out"),
      count, quoted(paths[short][[1L]]), length(components[short][[1L]]),
      paste(quoted(components[short][[1L]]), collapse = ", "),
      if (dir.exists(path)) " below 'path'" else "", if (is.null(sep)) "stem" else "pieces"
    ), call)
  }
  for (i in which(!is.na(parts))) {
    files[[parts[[i]]]] <- vapply(components, function(parts_of_file) {
      parts_of_file[[length(parts_of_file) - count + i]]
    }, "")
  }
  files
}

# A path or a part of one in a message, whole and in quotes.
quoted <- function(text) encodeString(text, quote = "\"")

check_part_names <- function(parts, call) {
  if (is.null(parts)) return(NULL)
  named <- if (is.character(parts)) parts[!is.na(parts)]
  if (!is.character(parts) || length(parts) == 0L || !all(nzchar(named)) ||
      anyDuplicated(named) > 0L || "path" %in% named) {
    argument_error(paste0(
      "'parts' must be names of columns (NA for a part to leave out), none twice and none ",
      "\"path\", not ", show_value(parts)
    ), call)
  }
  parts
}

# The files below the folder `path` whose names match `pattern` (by default
# those ending in ".mp" in any case), as paths from that folder.
folder_files <- function(path, pattern, recursive, call) {
  below <- list.files(path, recursive = recursive)
  below <- below[!dir.exists(file.path(path, below))]
  names <- basename(below)
  matches <- if (is.null(pattern)) {
    grepl("\\.mp$", names, ignore.case = TRUE)
  } else {
    pattern <- check_string(pattern, "pattern", call)
    tryCatch(grepl(pattern, names), error = function(e) {
      argument_error(paste("'pattern' is not a regular expression:", conditionMessage(e)), call)
    }, warning = function(w) {
      argument_error(paste("'pattern' is not a regular expression:", conditionMessage(w)), call)
    })
  }
  if (!any(matches)) {
    argument_error(sprintf(
      "'path' is a folder that holds no file%s whose name %s: %s",
      if (recursive) "" else " (not looking into its folders)",
      if (is.null(pattern)) "ends in \".mp\"" else paste("matches", quoted(pattern)), quoted(path)
    ), call)
  }
  below[matches]
}

# Each path as its folders and the stem of its name (the name without its
# extension), the stem split at `sep` when given. "" and "." are no folder.
# Every stem must split into as many pieces, so that a part is the same
# piece of every file.
path_components <- function(paths, sep, call) {
  separators <- if (.Platform$OS.type == "windows") "[/\\\\]" else "/"
  components <- strsplit(paths, separators)
  stems <- sub("\\.[^.]*$", "", vapply(components, function(parts) parts[[length(parts)]], ""))
  # With sep added, strsplit keeps a last empty piece ("a_" is "a" and "").
  pieces <- if (is.null(sep)) as.list(stems) else strsplit(paste0(stems, sep), sep, fixed = TRUE)
  counts <- lengths(pieces)
  if (length(unique(counts)) > 1L) {
    other <- match(TRUE, counts != counts[[1L]])
    argument_error(sprintf(
      "'sep' splits the file names into different numbers of pieces: %s into %d, %s into %d",
      quoted(stems[[1L]]), counts[[1L]], quoted(stems[[other]]), counts[[other]]
    ), call)
  }
  lapply(seq_along(components), function(i) {
    folders <- components[[i]][-length(components[[i]])]
    c(folders[!folders %in% c("", ".")], pieces[[i]])
  })
}
