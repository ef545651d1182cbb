# A study in a temporary folder: `files` are paths below it, each a copy of
# the bundled example. Returns the folder.
make_study <- function(files) {
  folder <- tempfile("study")
  for (file in file.path(folder, files)) {
    dir.create(dirname(file), recursive = TRUE, showWarnings = FALSE)
    file.copy(example_file(), file)
  }
  folder
}

test_that("the parts of the paths of a study become the columns that parts names", {
  study <- make_study(c("high/replicate_1.mp", "high/replicate_2.mp", "high/replicate_10.mp",
                        "low/replicate_1.MP", "low/notes.txt", "flat/wolf_base_rep1.mp",
                        "flat/wolf_warm_rep1.mp"))
  on.exit(unlink(study, recursive = TRUE))
  nested <- c("high/replicate_1.mp", "high/replicate_10.mp", "high/replicate_2.mp",
              "low/replicate_1.MP")
  flat <- c("flat/wolf_base_rep1.mp", "flat/wolf_warm_rep1.mp")
  frame <- function(paths, ...) data.frame(path = paths, ..., stringsAsFactors = FALSE)
  # A call, and the data frame that it must give.
  cases <- list(
    list(study_files(study),
         frame(file.path(study, c(flat, nested)))),
    list(study_files(paste0(study, "/"), pattern = "^rep", parts = c("scenario", "replicate")),
         frame(file.path(study, nested), scenario = c("high", "high", "high", "low"),
               replicate = c("replicate_1", "replicate_10", "replicate_2", "replicate_1"))),
    list(study_files(study, pattern = "^rep", parts = c("scenario", NA, "replicate"), sep = "_"),
         frame(file.path(study, nested), scenario = c("high", "high", "high", "low"),
               replicate = c("1", "10", "2", "1"))),
    list(study_files(file.path(study, "flat"), parts = c("species", "scenario", "replicate"),
                     sep = "_"),
         frame(file.path(study, flat), species = "wolf", scenario = c("base", "warm"),
               replicate = "rep1")),
    list(study_files(file.path(study, "*", "wolf_*.mp"), parts = c("folder", "species", NA, NA),
                     sep = "_"),
         frame(file.path(study, flat), folder = "flat", species = "wolf")),
    list(study_files(file.path(study, "low", "replicate_1.MP"), parts = "replicate"),
         frame(file.path(study, "low", "replicate_1.MP"), replicate = "replicate_1")),
    list(study_files(file.path(study, "high"), recursive = FALSE),
         frame(file.path(study, nested[1:3])))
  )
  for (case in cases) expect_identical(case[[1L]], case[[2L]])
})

test_that("the paths are sorted byte by byte, as in every locale and on every platform", {
  names <- c("a2.mp", "_x.mp", "a10.mp", "B.mp", "a.mp")
  study <- make_study(names)
  on.exit(unlink(study, recursive = TRUE))
  expect_identical(study_files(study)$path,
                   file.path(study, c("B.mp", "_x.mp", "a.mp", "a10.mp", "a2.mp")))
})

test_that("the paths join a study's range tables to their scenario and replicate", {
  study <- make_study(c("cool/replicate_1.mp", "cool/replicate_2.mp", "warm/replicate_1.mp"))
  on.exit(unlink(study, recursive = TRUE))
  earlier <- setwd(study)
  on.exit(setwd(earlier), add = TRUE, after = FALSE)
  # A relative folder gives relative paths, exactly as range_table() keeps them.
  files <- study_files(".", parts = c("scenario", NA, "replicate"), sep = "_")
  expect_identical(files$path, c("./cool/replicate_1.mp", "./cool/replicate_2.mp",
                                 "./warm/replicate_1.mp"))
  table <- range_table(files$path, 2000)
  joined <- merge(table, files, by.x = "file", by.y = "path")
  expect_identical(nrow(joined), nrow(table))
  expect_identical(table(joined$scenario, joined$replicate),
                   table(rep(c("cool", "cool", "warm"), each = 13L),
                         rep(c("1", "2", "1"), each = 13L)))
  by_scenario <- merge(summary(table), files, by.x = "file", by.y = "path")
  expect_identical(by_scenario$scenario, c("cool", "cool", "warm"))
})

test_that("a bad argument or a study that does not fit the parts is an error naming it", {
  study <- make_study(c("high/replicate_1.mp", "high/rep_1_b.mp", "loose.mp"))
  on.exit(unlink(study, recursive = TRUE))
  dir.create(file.path(study, "high", "empty"))
  cases <- list(
    list(quote(study_files(c(study, study))), "'path' must be a single string"),
    list(quote(study_files(file.path(study, "none"))),
         "'path' is neither a folder nor a glob that matches a file"),
    list(quote(study_files(file.path(study, "*.csv"))),
         "'path' is neither a folder nor a glob that matches a file"),
    list(quote(study_files(study, pattern = "\\.csv$")),
         "'path' is a folder that holds no file whose name matches \"\\\\.csv$\""),
    list(quote(study_files(file.path(study, "high"), pattern = "^x", recursive = FALSE)),
         "'path' is a folder that holds no file (not looking into its folders) whose name matches"),
    list(quote(study_files(file.path(study, "high", "empty"))),
         "'path' is a folder that holds no file whose name ends in \".mp\""),
    list(quote(study_files(file.path(study, "*.mp"), pattern = "x")),
         "'pattern' is used only when 'path' is a folder"),
    list(quote(study_files(study, pattern = "[")), "'pattern' is not a regular expression"),
    list(quote(study_files(study, parts = c("a", "a"))), "'parts' must be names of columns"),
    list(quote(study_files(study, parts = c("path", "b"))), "'parts' must be names of columns"),
    list(quote(study_files(study, parts = c("a", ""))), "'parts' must be names of columns"),
    list(quote(study_files(study, parts = 1)), "'parts' must be names of columns"),
    list(quote(study_files(study, sep = "_")), "'sep' must be a non-empty string"),
    list(quote(study_files(study, parts = "a", sep = "")), "'sep' must be a non-empty string"),
    list(quote(study_files(study, recursive = NA)), "'recursive' must be TRUE or FALSE"),
    list(quote(study_files(study, parts = c("scenario", "replicate"))), paste0(
      "'parts' names 2 parts, but \"", file.path(study, "loose.mp"), "\" has 1 (\"loose\"): ",
      "its folders below 'path' and the stem of its name"
    )),
    list(quote(study_files(file.path(study, "high"), parts = c("a", "b"), sep = "_")),
         paste("'sep' splits the file names into different numbers of pieces:",
               "\"rep_1_b\" into 3, \"replicate_1\" into 2"))
  )
  for (case in cases) {
    failure <- condition_of(eval(case[[1L]]))
    expect_s3_class(failure, "zavoduzad_argument_error")
    expect_true(startsWith(conditionMessage(failure), case[[2L]]),
                info = paste(deparse(case[[1L]]), "gave:", conditionMessage(failure)))
    expect_identical(conditionCall(failure)[[1L]], quote(study_files))
  }
})
