# Ctrl-C: each function reads on a thread of its own while R's thread checks
# for an interrupt every 50 ms. A read from a named pipe that nobody writes
# waits for ever, so only that check can end it; a SIGINT sent to the R
# process, as the terminal sends it for Ctrl-C, is the interrupt.
test_that("Ctrl-C stops a read that waits, and the session reads on afterwards", {
  skip_on_os("windows")
  skip_if(!nzchar(Sys.which("mkfifo")), "mkfifo is missing")
  for (read in list(mcp_areas, range_table, read_mp)) {
    pipe <- tempfile(fileext = ".mp")
    system2("mkfifo", pipe)
    outcome <- tryCatch({
      # In the background as a whole: R ignores SIGINT while system() waits.
      system(sprintf("(sleep 0.5; kill -INT %d)", Sys.getpid()), wait = FALSE)
      read(pipe, 2000)
      "finished"
    }, interrupt = function(condition) "interrupted")
    expect_identical(outcome, "interrupted")
    # The read that was given up waits on: open the pipe and close it empty,
    # so that it ends.
    try(close(fifo(pipe, "w")), silent = TRUE)
    unlink(pipe)
  }
  expect_identical(nrow(mcp_areas(example_file(), 2000)), 13L)
})
