test_that("a file that cannot be read is a zavoduzad_error with the command's message", {
  missing <- file.path(tempdir(), "no_such_file.mp")
  folder <- tempdir()
  cases <- list(
    list(missing, paste0("Cannot open MP file \"", missing, "\": No such file or directory")),
    list(folder, paste0("Cannot read MP file \"", folder, "\": it is a directory")),
    list(fixture("broken", "empty.mp"), paste0(
      "Not an MP file: no patch list (\".KCH\", \"Pop\" or \".DCH\") and no population ",
      "section (\"Pop. ALL\") found"
    )),
    list(fixture("broken", "block_cut_short.mp"),
         "Line 10: the population block of patch \"A\" ends after 1 of 2 values"),
    list(fixture("broken", "control_bytes_in_name_cut_inside_block.mp"),
         "The MP file ends inside the population block of patch \"B???\" after 1 of 3 values"),
    list(fixture("broken", "header_unknown_patch.mp"), "Line 9: Patch does not exist"),
    list(fixture("broken", "short_patch_line.mp"),
         "Line 3: patch line needs a name, x and y separated by commas: \"B,1\"")
  )
  for (case in cases) {
    for (read in list(mcp_areas, range_table, read_mp)) {
      failure <- condition_of(read(case[[1L]], 2000))
      expect_s3_class(failure, "zavoduzad_error")
      expect_identical(conditionMessage(failure), case[[2L]])
      expect_identical(failure$file, case[[1L]])
    }
  }
  # Years beyond the 32-bit year type.
  failure <- condition_of(mcp_areas(fixture("broken", "three_years.mp"), 2147483646))
  expect_identical(conditionMessage(failure),
                   "Start_Year 2147483646 with 3 time steps gives years beyond 2147483647")
})

test_that("every broken file and every file of the fuzz corpus gives a result or its message", {
  binary <- Sys.getenv("ZAVODUZAD_BIN_DIR")
  for (file in all_mp_files()) {
    for (read in list(mcp_areas, range_table, read_mp)) {
      failure <- condition_of(read(file, 2000))
      if (!is.null(failure)) {
        expect_s3_class(failure, "zavoduzad_error")
        expect_true(nzchar(conditionMessage(failure)), info = file)
      }
    }
  }
})

test_that("a bad argument is an R error that names it", {
  file <- example_file()
  cases <- list(
    list(quote(mcp_areas(1, 2000)), "'path' must be a character vector"),
    list(quote(mcp_areas(character(), 2000)), "'path' must be a character vector"),
    list(quote(mcp_areas(NA_character_, 2000)), "'path' must be a character vector"),
    list(quote(mcp_areas(file, "2000")), "'start_year' must be a single whole number"),
    list(quote(mcp_areas(file, 2000.5)), "'start_year' must be a single whole number"),
    list(quote(mcp_areas(file, 3e9)), "'start_year' must be a single whole number"),
    list(quote(mcp_areas(file, c(2000, 2001))), "'start_year' must be a single whole number"),
    list(quote(mcp_areas(file, 2000, burn_in = -2)), "'burn_in' must be a single whole number from 0"),
    list(quote(mcp_areas(file, 2000, smoothing = "SMA", window = 3)), "'smoothing' must be one of"),
    list(quote(mcp_areas(file, 2000, smoothing = "sma")), "'window' is needed"),
    list(quote(mcp_areas(file, 2000, window = 3)), "'window' is used only with"),
    list(quote(mcp_areas(file, 2000, smoothing = "sma", window = 0)), "'window' must be a single whole number from 1"),
    list(quote(mcp_areas(file, 2000, cores = 0)),
         "'cores' must be NULL or a single whole number from 1 to 1024, not 0"),
    list(quote(range_table(file, 2000, cores = 1025)), "'cores' must be NULL or a single whole"),
    list(quote(read_mp(file, 2000, cores = "2")), "'cores' must be NULL or a single whole"),
    list(quote(range_table(file, 2000, on_error = "ignore")),
         "'on_error' must be \"stop\" or \"skip\", not \"ignore\""),
    list(quote(mcp_areas(file, 2000, on_error = NA)), "'on_error' must be \"stop\" or \"skip\""),
    list(quote(range_table(file, 2000, edges = "0.1x,Y,high")),
         "'edges' is invalid: share \"0.1x\" is not a number"),
    list(quote(range_table(file, 2000, edges = c("0.1,Y,high", ".1,Y,high"))),
         "'edges' is invalid: edge 0.1,Y,high is given twice"),
    list(quote(range_table(file, 2000, edges = data.frame(share = 2, axis = "Y", end = "high"))),
         "'edges' is invalid: share 2 must be greater than 0 and at most 1"),
    list(quote(range_table(file, 2000, edges = data.frame(share = 0.5, axis = "Z", end = "high"))),
         "'edges' is invalid: each share must be a number, each axis X or Y"),
    list(quote(range_table(file, 2000, edges = "0.1,Y")),
         "'edges' is invalid: an edge is SHARE,AXIS,END"),
    list(quote(range_table(file, 2000, edges = data.frame(share = 0.1, axis = "Y"))),
         "'edges' as a data frame needs the columns share"),
    list(quote(range_table(file, 2000, edges = 0.1)), "'edges' must be \"SHARE,AXIS,END\" texts"),
    list(quote(range_table(file, 2000, smoothing = "median", window = 0)),
         "'window' must be a single whole number from 1"),
    list(quote(range_table(file, 2000, smoothing = c("sma", "exp"))),
         "'smoothing' must be a single string"),
    list(quote(range_table(file, 2000, smoothing = "exp")), "'alpha' is needed"),
    list(quote(range_table(file, 2000, smoothing = "exp", window = 3)), "'window' is used only with"),
    list(quote(range_table(file, 2000, smoothing = "sma", window = 3, alpha = 0.5)),
         "'alpha' is used only with"),
    list(quote(range_table(file, 2000, smoothing = "loess")), "'smoothing' must be one of"),
    list(quote(range_table(file, 2000, smooth = "sma:x")), "'smooth' must be \"median:W\""),
    list(quote(range_table(file, 2000, shifts = NA)), "'shifts' must be TRUE or FALSE"),
    list(quote(range_table(file, 2000, clean = -1)), "'clean' must be a single whole number from 0"),
    list(quote(range_table(file, 2000, mcp_percent = 0)),
         "'mcp_percent' is invalid: percent 0 must be greater than 0 and at most 100"),
    list(quote(range_table(file, 2000, mcp_percent = c(95, 95))),
         "'mcp_percent' is invalid: percent 95 is given twice"),
    list(quote(range_table(file, 2000, mcp_percent = "95")), "'mcp_percent' must be NULL or numbers"),
    list(quote(range_table(file, 2000, mcp_percent = c(95, NA))), "'mcp_percent' must be NULL or numbers"),
    list(quote(range_table(file, 2000, wkt = "yes")), "'wkt' must be TRUE or FALSE"),
    list(quote(read_mp(file, NULL)), "'start_year' must be a single whole number")
  )
  for (case in cases) {
    failure <- condition_of(eval(case[[1L]]))
    expect_s3_class(failure, "zavoduzad_argument_error")
    expect_false(inherits(failure, "zavoduzad_error"))
    expect_true(startsWith(conditionMessage(failure), case[[2L]]),
                info = paste(deparse(case[[1L]]), "gave:", conditionMessage(failure)))
    # The error names the user's call, not an internal one.
    expect_identical(conditionCall(failure)[[1L]], case[[1L]][[1L]])
  }
})
